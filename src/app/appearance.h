#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QMainWindow;
class QTreeView;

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

// The thirteen header panels a style colours, in the order they are painted.
const QStringList& styledPanelNames();

// Colours the main window. The window is found by the objectNames of its controls, so this needs nothing of the
// features but the names their pages give them.
class Appearance {
public:
    explicit Appearance(QMainWindow* window) : m_window(window) {}

    void applyColorStyle(int index);
    void paintPanels(Look statusBarLook, const QColor& from, const QColor& to, const QColor& border);

    // The item-view look of the platform: hovering and selecting mark the whole row.
    static void applyExplorerTheme(QTreeView* tree);

private:
    void setTabLook(const ColorStyle& style);
    void setToolBarLook(const ColorStyle& style);

    QMainWindow* m_window;
};

} // namespace zv::app
