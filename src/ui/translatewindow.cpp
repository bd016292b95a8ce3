#include "ui/translatewindow.h"

#include "core/translation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace zv {

namespace {

constexpr const char* NoTranslate = "zvNoTranslate";

// Calls the setter only when the catalog gives another text: an empty text is never a message id (the empty id
// is the catalog's header), and leaving untouched texts alone spares relayouts.
template <typename Setter> void replace(const QString& text, Setter&& set)
{
    if (text.isEmpty())
        return;
    const QString translated = _(text);
    if (translated != text)
        set(translated);
}

class Walker {
public:
    void widget(QWidget* w);

private:
    void action(QAction* a);
    void ownTexts(QWidget* w);

    QSet<const QObject*> m_seen;
};

// Widgets whose inner parts are Qt's own: their texts come from Qt (and its translator) or from the locale.
bool innerPartsAreQts(const QWidget* w)
{
    return qobject_cast<const QCalendarWidget*>(w) != nullptr || qobject_cast<const QAbstractSpinBox*>(w) != nullptr
        || qobject_cast<const QComboBox*>(w) != nullptr;
}

void Walker::widget(QWidget* w)
{
    if (w == nullptr || m_seen.contains(w))
        return;
    m_seen.insert(w);
    if (w->property(NoTranslate).toBool())
        return;
    // What a screen reader says of the control, on every control, the item views too.
    replace(w->accessibleName(), [w](const QString& t) { w->setAccessibleName(t); });
    replace(w->accessibleDescription(), [w](const QString& t) { w->setAccessibleDescription(t); });
    // Item views show data, and grids keep their English column headers.
    if (qobject_cast<QAbstractItemView*>(w) != nullptr)
        return;

    // Children before the widget itself: a header panel's own caption labels are then met while they still
    // hold the English text, and the panel sets them again from its translated properties afterwards, so no
    // text is ever looked up a second time after it has been translated.
    if (!innerPartsAreQts(w)) {
        for (QObject* child : w->children()) {
            if (auto* childWidget = qobject_cast<QWidget*>(child))
                widget(childWidget);
            else if (auto* childAction = qobject_cast<QAction*>(child))
                action(childAction);
        }
    }
    for (QAction* a : w->actions())
        action(a);
    if (auto* button = qobject_cast<QPushButton*>(w))
        widget(button->menu());
    else if (auto* toolButton = qobject_cast<QToolButton*>(w))
        widget(toolButton->menu());

    ownTexts(w);
}

void Walker::action(QAction* a)
{
    if (a == nullptr || m_seen.contains(a))
        return;
    m_seen.insert(a);
    if (a->property(NoTranslate).toBool())
        return;

    if (!a->isSeparator()) {
        // The tool tip and the icon text follow the text unless they were set on their own; only those set on
        // their own are still the old English text after the text has changed.
        const QString toolTip = a->toolTip();
        const QString iconText = a->iconText();
        replace(a->text(), [a](const QString& t) { a->setText(t); });
        if (a->toolTip() == toolTip)
            replace(toolTip, [a](const QString& t) { a->setToolTip(t); });
        if (a->iconText() == iconText)
            replace(iconText, [a](const QString& t) { a->setIconText(t); });
        replace(a->statusTip(), [a](const QString& t) { a->setStatusTip(t); });
        replace(a->whatsThis(), [a](const QString& t) { a->setWhatsThis(t); });
    }
    widget(a->menu<QMenu*>());
}

void Walker::ownTexts(QWidget* w)
{
    if (w->isWindow() || qobject_cast<QDockWidget*>(w) != nullptr)
        replace(w->windowTitle(), [w](const QString& t) { w->setWindowTitle(t); });
    replace(w->toolTip(), [w](const QString& t) { w->setToolTip(t); });
    replace(w->statusTip(), [w](const QString& t) { w->setStatusTip(t); });
    replace(w->whatsThis(), [w](const QString& t) { w->setWhatsThis(t); });

    if (auto* label = qobject_cast<QLabel*>(w)) {
        replace(label->text(), [label](const QString& t) { label->setText(t); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        replace(button->text(), [button](const QString& t) { button->setText(t); });
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        replace(group->title(), [group](const QString& t) { group->setTitle(t); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            replace(combo->itemText(i), [combo, i](const QString& t) { combo->setItemText(i, t); });
        replace(combo->placeholderText(), [combo](const QString& t) { combo->setPlaceholderText(t); });
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        // A tab widget keeps its tab texts and tab tool tips in its tab bar.
        for (int i = 0; i < tabs->count(); ++i) {
            replace(tabs->tabText(i), [tabs, i](const QString& t) { tabs->setTabText(i, t); });
            replace(tabs->tabToolTip(i), [tabs, i](const QString& t) { tabs->setTabToolTip(i, t); });
            replace(tabs->tabWhatsThis(i), [tabs, i](const QString& t) { tabs->setTabWhatsThis(i, t); });
        }
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
        replace(menu->title(), [menu](const QString& t) { menu->setTitle(t); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The text itself is the user's.
        replace(edit->placeholderText(), [edit](const QString& t) { edit->setPlaceholderText(t); });
    } else if (auto* textEdit = qobject_cast<QTextEdit*>(w)) {
        replace(textEdit->placeholderText(), [textEdit](const QString& t) { textEdit->setPlaceholderText(t); });
    } else if (auto* plainEdit = qobject_cast<QPlainTextEdit*>(w)) {
        replace(plainEdit->placeholderText(), [plainEdit](const QString& t) { plainEdit->setPlaceholderText(t); });
    } else if (w->inherits("zv::ui::HeaderPanel")) {
        // Each of the panel's texts is one message, bracket tags and line feeds included.
        for (const char* property : {"caption", "rightCaption", "text"})
            replace(w->property(property).toString(), [w, property](const QString& t) { w->setProperty(property, t); });
    }
}

} // namespace

void translateWindow(QWidget* window) { Walker().widget(window); }

} // namespace zv
