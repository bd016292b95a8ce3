#pragma once

#include <QColor>
#include <QList>
#include <QPointer>

#include <optional>

class QMainWindow;
class QWidget;

namespace zv::ui {
class LazyPage;
}

namespace zv::app {

// The looks a colour style picks for the status bar, the page tabs and the tool bar. Each is drawn with a
// palette and a style sheet of its own.
enum class Look { Office2003Silver, Office2003Classic, Whidbey, Office2007Obsidian };

// One colour style of the main window.
struct ColorStyle {
    Look statusBarLook;
    QColor panelFrom, panelTo, panelBorder;
    Look tabLook;
    // Only the custom tab look has colours of its own: the selected tab's background runs between them.
    bool customTabs = false;
    QColor tabFrom, tabTo;
    Look toolBarLook;
    QColor toolBarFrom, toolBarTo;
};

// The styles in the order of the theme list: 0 "Vista", 1 "The funny thing", 2 "Ubuntu"; any other index is
// "Ubuntu".
ColorStyle colorStyle(int index);

// Colours the main window: its status bar, tool bar and page tabs, and every header panel in it, on whichever
// page, but one that carries the property ui::KeepsDesignedColours. It needs nothing of the features: a page
// that makes its controls at its first showing (a ui::LazyPage) has its panels coloured then.
class Appearance {
public:
    // The window's pages are in place.
    explicit Appearance(QMainWindow* window);
    ~Appearance();
    Appearance(const Appearance&) = delete;
    Appearance& operator=(const Appearance&) = delete;

    void applyColorStyle(int index);

private:
    void watchLazyPages();
    void paintStatusBar(Look look);
    // Every header panel under `under` but the ones that keep their designed colours.
    void paintPanels(QWidget* under, const ColorStyle& style);
    void setTabLook(const ColorStyle& style);
    void setToolBarLook(const ColorStyle& style);

    QMainWindow* m_window;
    // The style applied last; none before the first.
    std::optional<ColorStyle> m_style;
    QList<QPointer<ui::LazyPage>> m_watched;
};

} // namespace zv::app
