#include "ui/pagekit.h"

#include "core/translation.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace zv::ui {

namespace {

QTreeWidgetItem* topLevelOf(QTreeWidgetItem* item)
{
    while (item && item->parent())
        item = item->parent();
    return item;
}

// Tells the picks of one tree; lives as long as the tree.
class TreePickWatcher : public QObject {
public:
    TreePickWatcher(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> picked)
        : QObject(tree), m_tree(tree), m_picked(std::move(picked))
    {
        tree->viewport()->installEventFilter(this);
        connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
            // A press makes its node current too; the release tells that pick, once.
            if (!m_buttonDown && current)
                m_picked(current);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_tree->viewport()) {
            // Any mouse button: a right click picks a node as well.
            if (event->type() == QEvent::MouseButtonPress) {
                m_buttonDown = true;
                m_pressOnNode = m_tree->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != nullptr;
            } else if (event->type() == QEvent::MouseButtonRelease) {
                m_buttonDown = false;
                QTreeWidgetItem* node = m_pressOnNode
                    ? m_tree->currentItem()
                    : m_tree->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
                m_pressOnNode = false;
                m_picked(node);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeWidget* m_tree;
    std::function<void(QTreeWidgetItem*)> m_picked;
    bool m_buttonDown = false;
    bool m_pressOnNode = false;
};

} // namespace

void watchTreePicks(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> picked)
{
    new TreePickWatcher(tree, std::move(picked));
}

void setUpCatalogTree(QTreeWidget* tree)
{
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setIndentation(20);
    tree->setIconSize(QSize(24, 24));
    tree->setFrameShape(QFrame::NoFrame);
    tree->setUniformRowHeights(true);
    tree->setAnimated(false);
    // Hot tracking, in the platform's item-view look: the row under the pointer and the selected row are marked
    // whole, from the branch lines to the right edge.
    tree->setMouseTracking(true);
    tree->viewport()->setAttribute(Qt::WA_Hover);
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setStyleSheet(
        QStringLiteral("QTreeView { show-decoration-selected: 1; }"
                       "QTreeView::item:hover, QTreeView::branch:hover { background: palette(midlight); }"
                       "QTreeView::item:selected, QTreeView::branch:selected { background: palette(highlight);"
                       " color: palette(highlighted-text); }"));

    // Single-expand mode: only the branch of the node picked last stays open.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [tree](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                         QTreeWidgetItem* open = topLevelOf(previous);
                         QTreeWidgetItem* next = topLevelOf(current);
                         if (open && open != next)
                             tree->collapseItem(open);
                         for (QTreeWidgetItem* item = current; item; item = item->parent())
                             tree->expandItem(item);
                     });
}

SideColumn::SideColumn(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // A container, not a control: Tab goes to the controls in it, and the column scrolls to the one it reaches.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setWidget(content);
    // The page's background shows through, so the column does not look like a separate box.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
}

int SideColumn::columnWidth(int contentWidth) const
{
    // Room for the scroll bar is kept at all times, so showing it never squeezes the content.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return contentWidth + bar + frameWidth() * 2;
}

QSize SideColumn::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    const QSize content = widget()->sizeHint().expandedTo(widget()->minimumSize());
    return {columnWidth(content.width()), content.height() + frameWidth() * 2};
}

QSize SideColumn::minimumSizeHint() const
{
    if (!widget())
        return QScrollArea::minimumSizeHint();
    const int width = qMax(widget()->minimumSizeHint().width(), widget()->minimumWidth());
    return {columnWidth(width), QScrollArea::minimumSizeHint().height()};
}

bool SideColumn::eventFilter(QObject* watched, QEvent* event)
{
    // A translated text changes what the content needs: let the page's layout ask again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

zv::ui::HeaderPanel* makeHeaderPanel(const char* objectName, const QString& caption, QWidget* parent)
{
    auto* panel = new zv::ui::HeaderPanel(parent);
    panel->setObjectName(QString::fromLatin1(objectName));
    panel->setCaption(caption);
    return panel;
}

HeaderPanel* makeCustomEntriesPanel(const char* objectName, const QString& caption,
                                    const std::array<const char*, 4>& buttonNames, QWidget* parent,
                                    CustomEntryButtons* buttons, const std::array<const char*, 4>& buttonTexts)
{
    HeaderPanel* panel = makeHeaderPanel(objectName, caption, parent);
    const auto text = [&buttonTexts](std::size_t i, const char* plain) {
        return buttonTexts[i] ? buttonTexts[i] : plain;
    };
    buttons->add = makeButton(buttonNames[0], text(0, N_("Add")), parent);
    buttons->remove = makeButton(buttonNames[1], text(1, N_("Remove")), parent);
    buttons->exportButton = makeButton(buttonNames[2], text(2, N_("Export")), parent);
    buttons->importButton = makeButton(buttonNames[3], text(3, N_("Import")), parent);
    buttons->remove->setEnabled(false);
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    grid->addWidget(buttons->add, 0, 0);
    grid->addWidget(buttons->remove, 0, 1);
    grid->addWidget(buttons->exportButton, 1, 0);
    grid->addWidget(buttons->importButton, 1, 1);
    panel->bodyLayout()->addLayout(grid);
    return panel;
}

namespace {

// Keeps the room of a header panel's text while the text is empty (the panel then hides its text label).
class TextRoom : public QObject {
public:
    TextRoom(zv::ui::HeaderPanel* panel, int lines) : QObject(panel), m_panel(panel)
    {
        QLabel* text = panel->textLabel();
        m_room = QFontMetrics(text->font()).lineSpacing() * lines + 2;
        text->setMinimumHeight(m_room);
        text->installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            update();
        return QObject::eventFilter(watched, event);
    }

private:
    void update()
    {
        m_panel->setMinimumHeight(0);
        if (m_panel->textLabel()->isHidden()) {
            // Measured without the text, so the kept room is exactly the text's. Measured once, while the panel
            // is new: a panel that has shown a text still reports the size it had with it when the text is hidden
            // again, and the emptied panel grew by the room it keeps, pushing everything below it down.
            if (m_emptyHeight < 0)
                m_emptyHeight = m_panel->minimumSizeHint().height() + m_room;
            m_panel->setMinimumHeight(m_emptyHeight);
        }
    }

    zv::ui::HeaderPanel* m_panel;
    int m_room = 0;
    int m_emptyHeight = -1;
};

} // namespace

void reserveTextLines(zv::ui::HeaderPanel* panel, int lines)
{
    if (panel->textLabel())
        new TextRoom(panel, lines);
}

QLabel* makeLabel(const char* objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

QPushButton* makeButton(const char* objectName, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QTableView* makeDataGrid(const char* objectName, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moving from cell to cell would keep a keyboard user inside the grid for good: its cells are read, not
    // typed into, and the arrow keys already move between its rows.
    grid->setTabKeyNavigation(false);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

namespace {

class ColumnDropper : public QSortFilterProxyModel {
public:
    ColumnDropper(int column, QObject* parent) : QSortFilterProxyModel(parent), m_column(column) { }

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex&) const override { return sourceColumn != m_column; }

private:
    int m_column;
};

} // namespace

namespace {

class DateFieldTab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ControlModifier);
        const bool backward = key->key() == Qt::Key_Backtab && !(key->modifiers() & Qt::ControlModifier);
        if (!forward && !backward)
            return QObject::eventFilter(watched, event);
        auto* field = static_cast<QWidget*>(watched);
        // The next (or previous) control of the window's focus chain that Tab may stop at.
        for (QWidget* w = forward ? field->nextInFocusChain() : field->previousInFocusChain(); w && w != field;
             w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
            if (w->window() == field->window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
                && !field->isAncestorOf(w) && w->focusProxy() == nullptr) {
                w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void tabLeavesDateField(QWidget* dateField) { dateField->installEventFilter(new DateFieldTab(dateField)); }

QAbstractItemModel* withoutColumn(QAbstractItemModel* source, int column, QObject* parent)
{
    auto* proxy = new ColumnDropper(column, parent);
    proxy->setSourceModel(source);
    return proxy;
}

zv::ui::MaskedEdit* makeNumberField(const char* objectName, const QString& mask, QWidget* parent)
{
    auto* edit = new zv::ui::MaskedEdit(mask, parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    // The field knows the width of its places; it keeps it, so the unit label sits right beside it.
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return edit;
}

void LazyPage::build()
{
    if (m_built)
        return;
    m_built = true;
    makeControls();
    emit built();
}

void LazyPage::setVisible(bool visible)
{
    // Made and filled while the page is still hidden, the controls are shown with it and laid out once, at the
    // page's size and with their content. Made when it is already showing, each would be shown and laid out on
    // its own, its content then laying it out again: a chart does all its layout work each time.
    if (visible)
        build();
    QWidget::setVisible(visible);
}

void bringPageToFront(QWidget* page)
{
    // A page of a QTabWidget sits in its QStackedWidget; the tab widget's current index is what the tabs show.
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            if (tabs->indexOf(page) >= 0) {
                tabs->setCurrentWidget(page);
                return;
            }
        }
}

} // namespace zv::ui
