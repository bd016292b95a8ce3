/*
 * Gives tab bars a screen reader interface of their own through an accessibility factory that is
 * installed once. The bar's interface makes one child interface per tab index on demand, registers
 * it with Qt's accessibility cache and keeps its id by index, so a reader that asks twice for a
 * tab gets the same interface. Each child reads its name, tool tip, rectangle and state from the
 * bar at the moment it is asked, and its press action makes the tab current. The bar's interface
 * follows currentChanged and sends a state change for the tab left and for the tab taken.
 */
#include "ui/tabaccessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace zv::ui {

namespace {

// A tab's text as a reader says it: without the mark of its Alt+letter.
QString spokenText(QString text)
{
    // Example: "Save && &Quit" loses the first '&' of the pair at index 5, steps over the one
    // left, then loses the '&' before Q, giving "Save & Quit".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1); // "&&" leaves one "&", which the loop then steps over
    }
    return text;
}

// Stands for a tab index, not a tab object, so object() is null. The QPointer makes the interface
// invalid once the bar is deleted.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar* bar, int index) : m_bar(bar), m_index(index) { }

    // An index left behind after tabs were removed makes the interface invalid.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar && m_bar->window() ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            // A name set with setAccessibleTabName wins over the shown text.
            const QString own = m_bar->accessibleTabName(m_index);
            return own.isEmpty() ? spokenText(m_bar->tabText(m_index)) : own;
        }
        case QAccessible::Description:
            return m_bar->tabToolTip(m_index);
        case QAccessible::Accelerator: {
            const QString text = m_bar->tabText(m_index);
            // "&&" is skipped whole by the ++i below. In "Save && &quit" the pair at 5 is passed
            // over, and the '&' at 8 with 'q' gives "Alt+Q". A trailing '&' has no letter and is
            // ignored.
            for (qsizetype i = 0; i + 1 < text.size(); ++i) {
                if (text.at(i) == QLatin1Char('&') && text.at(i + 1) != QLatin1Char('&'))
                    return QStringLiteral("Alt+") + text.at(i + 1).toUpper();
                if (text.at(i) == QLatin1Char('&'))
                    ++i;
            }
            return {};
        }
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = m_bar->tabRect(m_index);
        // tabRect is in bar coordinates, and readers want screen coordinates.
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.checkable = true;
        // Only the current tab is selected and checked. It counts as focused only while the bar
        // itself has the keyboard focus.
        const bool current = m_index == m_bar->currentIndex();
        s.selected = current;
        s.checked = current;
        s.focused = current && m_bar->hasFocus();
        s.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        // A tab scrolled out of the bar's visible area is offscreen.
        s.offscreen = !m_bar->rect().intersects(m_bar->tabRect(m_index));
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; any other kind is null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // Making the tab current emits currentChanged, so the bar's interface announces the move.
        if (isValid() && name == pressAction())
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList)
    {
        // Seeds the "tab left" for the first change after this interface is made.
        m_lastCurrent = bar->currentIndex();
        // Qt tells a reader that the selection moved; the tabs' own states say which tab it moved from and to.
        m_watch = QObject::connect(bar, &QTabBar::currentChanged, bar, [this](int index) {
            // std::exchange hands over the old index and stores the new one. A move from 0 to 2
            // announces tab 0, then tab 2.
            announce(std::exchange(m_lastCurrent, index));
            announce(index);
        });
    }
    ~TabBarAccessible() override
    {
        // The lambda holds this and lives as long as the bar, so it must be cut here. The
        // registered tab interfaces are deleted through Qt's cache, which owns them.
        QObject::disconnect(m_watch);
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return tabBar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= tabBar()->count())
            return nullptr;
        // One interface per index, made at the first ask, so ids stay stable between asks.
        if (const auto found = m_tabs.constFind(index); found != m_tabs.cend())
            return QAccessible::accessibleInterface(found.value());
        auto* tab = new TabAccessible(tabBar(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // uniqueId takes a non-const pointer. The search is linear over the cached tabs.
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it) {
            if (it.value() == id)
                return it.key();
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // tabAt gives -1 off any tab, and child() turns that into null.
        return child(tabBar()->tabAt(tabBar()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override
    {
        return tabBar()->hasFocus() ? child(tabBar()->currentIndex()) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        QString own = QAccessibleWidget::text(t);
        // A tab bar without a name of its own is called after its shown tab, as Qt's own interface does.
        if (t == QAccessible::Name && own.isEmpty() && tabBar()->currentIndex() >= 0)
            own = spokenText(tabBar()->tabText(tabBar()->currentIndex()));
        return own;
    }

private:
    QTabBar* tabBar() const { return static_cast<QTabBar*>(widget()); }

    // Marks "selected" and "checked" as the changed states. The reader then asks the tab's state()
    // for the new values. An index of -1 or one past the tabs sends nothing.
    void announce(int index) const
    {
        QAccessibleInterface* tab = child(index);
        if (!tab)
            return;
        QAccessible::State changed;
        changed.selected = true;
        changed.checked = true;
        QAccessibleStateChangeEvent event(tab, changed);
        QAccessible::updateAccessibility(&event);
    }

    // Mutable because the const child() fills it.
    mutable QHash<int, QAccessible::Id> m_tabs;
    QMetaObject::Connection m_watch;
    int m_lastCurrent = -1;
};

QAccessibleInterface* tabBarFactory(const QString& className, QObject* object)
{
    // Answers only for the class name QTabBar. A null return leaves the object to other factories.
    if (className == QLatin1String("QTabBar") && object && object->isWidgetType())
        return new TabBarAccessible(static_cast<QTabBar*>(object));
    return nullptr;
}

} // namespace

void installTabAccessibility()
{
    static bool installed = false;
    // The first call sets the flag and goes on, because exchange returns the old value, false.
    // Later calls return here.
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(tabBarFactory);
}

} // namespace zv::ui
