/*
 * Colours the main window's status bar, tool bar, page tabs and header panels from one of three
 * styles. colorStyle turns a theme index into a ColorStyle, colorsOf expands each Look it names
 * into the colours of a bar, and gradient and textOn build the style-sheet pieces. applyColorStyle
 * stores the style and then paints each part in turn. A page that makes its controls later reports
 * this through its built signal, and its panels are then painted with the stored style.
 */
#include "app/appearance.h"

#include "ui/headerpanel.h"
#include "ui/pagekit.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace zv::app {
namespace {

// QColor(QRgb) ignores the alpha bits, so every colour in the tables is opaque.
QColor rgb(QRgb value) { return QColor(value); }

// The colours one look draws with. Bars run from `from` at the top to `to` at the bottom.
struct LookColors {
    // colorsOf fills these twelve fields by position in the order they are declared here, so
    // reordering them silently swaps colours in every look.
    QColor from, to, text, line;
    QColor tabFrom, tabTo, tabText;
    QColor selectedFrom, selectedTo, selectedText;
    QColor hover, hoverLine;
};

// The final return only runs for a Look value outside the four named ones. It falls back to
// Whidbey, whose own case ends the recursion.
LookColors colorsOf(Look look)
{
    switch (look) {
    case Look::Office2003Silver:
        return {rgb(0xF7F7FA), rgb(0xC6C6D6), rgb(0x1E1E32), rgb(0x9D9DB0), rgb(0xEDEDF3), rgb(0xC9C9D8),
                rgb(0x1E1E32), rgb(0xFFFFFF), rgb(0xE3E3EC), rgb(0x000000), rgb(0xFFE6A0), rgb(0x4B4B6F)};
    case Look::Office2003Classic:
        return {rgb(0xF5F4F0), rgb(0xD4D0C8), rgb(0x000000), rgb(0x808080), rgb(0xECE9E2), rgb(0xD4D0C8),
                rgb(0x000000), rgb(0xFFFFFF), rgb(0xF5F4F0), rgb(0x000000), rgb(0xFFEEC2), rgb(0x000080)};
    case Look::Whidbey:
        return {rgb(0xFBFAF5), rgb(0xE2DECD), rgb(0x333333), rgb(0xACA899), rgb(0xF7F6EF), rgb(0xE0DDCE),
                rgb(0x333333), rgb(0xFFFFFF), rgb(0xFAF9F3), rgb(0x000000), rgb(0xC1D2EE), rgb(0x316AC5)};
    case Look::Office2007Obsidian:
        return {rgb(0x6A6A6A), rgb(0x2F2F2F), rgb(0xF0F0F0), rgb(0x1E1E1E), rgb(0x6E6E6E), rgb(0x404040),
                rgb(0xF0F0F0), rgb(0xE4E4E4), rgb(0xA9A9A9), rgb(0x000000), rgb(0xFFD55A), rgb(0xC2A14F)};
    }
    return colorsOf(Look::Whidbey);
}

// The gradient is horizontal (x2:1, y2:0, left to right) or vertical (x2:0, y2:1, top to bottom).
// For example, gradient(false, white, black) gives "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0
// #ffffff, stop:1 #000000)".
QString gradient(bool horizontal, const QColor& from, const QColor& to)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:%1, y2:%2, stop:0 %3, stop:1 %4)")
        .arg(horizontal ? 1 : 0)
        .arg(horizontal ? 0 : 1)
        .arg(from.name(), to.name());
}

// Text that stays readable on a background running between two colours.
QColor textOn(const QColor& from, const QColor& to)
{
    // Uses integer division on lightness values from 0 to 255. Lightnesses 40 and 200 average to
    // 120, which is below 128, so the text is white.
    return (from.lightness() + to.lightness()) / 2 < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

// The braces fill ColorStyle by position. The empty {} tab colours are invalid QColors, and
// setTabLook reads them only when customTabs is true.
ColorStyle colorStyle(int index)
{
    switch (index) {
    case 0: // "Vista": the colours the window is designed with
        return {Look::Office2003Silver,
                rgb(0x494949),
                rgb(0xC0C0C0),
                rgb(0x8CA3E6),
                Look::Office2007Obsidian,
                false,
                {},
                {},
                Look::Office2007Obsidian,
                rgb(0x7E7E7E),
                rgb(0x535353)};
    case 1: // "The funny thing"
        return {Look::Whidbey, rgb(0xD9D9CA), rgb(0xFBFBF7), rgb(0xC0C0A9), Look::Whidbey, false, {}, {},
                Look::Whidbey, rgb(0xC4C4AD), rgb(0x9D9D85)};
    default: // "Ubuntu"
        return {Look::Office2003Classic, rgb(0xC44F00), rgb(0xF6C04B),           rgb(0xCE8945), Look::Whidbey, true,
                rgb(0xC44F00),           rgb(0xF6C04B), Look::Office2003Classic, rgb(0xF6C04B), rgb(0xC44F00)};
    }
}

// The constructor runs when the pages already exist, so lazy pages are connected before their
// first showing can build them.
Appearance::Appearance(QMainWindow* window) : m_window(window) { watchLazyPages(); }

Appearance::~Appearance() = default;

void Appearance::watchLazyPages()
{
    // A page that makes its controls later takes the style in force when it makes them.
    m_watched.removeAll(nullptr);
    // Pages that are already built get their panels painted through paintPanels(m_window). Pages
    // already in the list are skipped so that a repeated call never connects a page twice. The
    // removeAll above drops pointers to pages that no longer exist.
    for (ui::LazyPage* page : m_window->findChildren<ui::LazyPage*>()) {
        if (page->isBuilt() || m_watched.contains(page))
            continue;
        m_watched.append(page);
        // Before the first applyColorStyle m_style is empty, and a page built then stays unpainted
        // until that first call paints the whole window.
        QObject::connect(page, &ui::LazyPage::built, m_window, [this, page] {
            if (m_style)
                paintPanels(page, *m_style);
        });
    }
}

void Appearance::applyColorStyle(int index)
{
    // Watches again first, so that lazy pages added since construction also follow this style.
    watchLazyPages();
    m_style = colorStyle(index);
    paintStatusBar(m_style->statusBarLook);
    paintPanels(m_window, *m_style);
    setToolBarLook(*m_style);
    setTabLook(*m_style);
}

void Appearance::paintStatusBar(Look look)
{
    if (QStatusBar* bar = m_window->statusBar()) {
        const LookColors c = colorsOf(look);
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, c.to);
        pal.setColor(QPalette::WindowText, c.text);
        bar->setPalette(pal);
        // %2 (the line colour) is used both for the top border and for the separators between
        // items.
        bar->setStyleSheet(QStringLiteral("QStatusBar { background: %1; border-top: 1px solid %2; }"
                                          "QStatusBar::item { border: none; border-right: 1px solid %2; }"
                                          "QStatusBar QLabel { color: %3; background: transparent; }")
                               .arg(gradient(false, c.from, c.to), c.line.name(), c.text.name()));
    }
}

void Appearance::paintPanels(QWidget* under, const ColorStyle& s)
{
    for (ui::HeaderPanel* panel : under->findChildren<ui::HeaderPanel*>()) {
        // A panel marked to keep its designed colours is left untouched, and so are its buttons.
        if (panel->property(ui::KeepsDesignedColours).toBool())
            continue;
        panel->setColors(s.panelFrom, s.panelTo, s.panelBorder);
        // Controls without a background of their own show the panel behind them; they repaint with it.
        for (QAbstractButton* control : panel->findChildren<QAbstractButton*>())
            control->update();
    }
}

void Appearance::setToolBarLook(const ColorStyle& s)
{
    // The tool bar is found by object name. If no bar has that name, nothing changes.
    auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("AdvToolBar1"));
    if (!bar)
        return;
    const LookColors c = colorsOf(s.toolBarLook);
    // The button text contrasts with the style's own tool-bar gradient, not with the colours of
    // the Look.
    const QColor text = textOn(s.toolBarFrom, s.toolBarTo);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, s.toolBarTo);
    pal.setColor(QPalette::ButtonText, text);
    bar->setPalette(pal);
    // %5 frames both the hover and the pressed state. The pressed background is the hover colour
    // darkened by 15 %.
    bar->setStyleSheet(
        QStringLiteral("QToolBar#AdvToolBar1 { background: %1; border: none; border-bottom: 1px solid %2;"
                       " spacing: 2px; padding: 2px; }"
                       "QToolBar#AdvToolBar1 QToolButton { color: %3; background: transparent;"
                       " border: 1px solid transparent; border-radius: 3px; padding: 3px 6px; }"
                       "QToolBar#AdvToolBar1 QToolButton:hover { color: #000000; background: %4;"
                       " border: 1px solid %5; }"
                       "QToolBar#AdvToolBar1 QToolButton:pressed { color: #000000; background: %6;"
                       " border: 1px solid %5; }"
                       "QToolBar#AdvToolBar1::separator { background: %2; width: 1px; margin: 4px 3px; }")
            .arg(gradient(false, s.toolBarFrom, s.toolBarTo), c.line.name(), text.name(), c.hover.name(),
                 c.hoverLine.name(), c.hover.darker(115).name()));
}

void Appearance::setTabLook(const ColorStyle& s)
{
    auto* pager = m_window->findChild<QTabWidget*>(QStringLiteral("AdvOfficePager1"));
    if (!pager)
        return;
    const LookColors c = colorsOf(s.tabLook);
    // Only the selected tab takes the style's own colours. The other tabs keep those of the Look.
    const QColor selectedFrom = s.customTabs ? s.tabFrom : c.selectedFrom;
    const QColor selectedTo = s.customTabs ? s.tabTo : c.selectedTo;
    const QColor selectedText = s.customTabs ? textOn(s.tabFrom, s.tabTo) : c.selectedText;
    // The tabs stand on the left, so their colours run across them, from the outer edge to the page.
    pager->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: %1; color: %2; border: 1px solid %3; border-right: none;"
                       " padding: 8px 6px; margin: 1px 0px; }"
                       "QTabBar::tab:hover { background: %4; }"
                       "QTabBar::tab:selected { background: %5; color: %6; font-weight: bold; }")
            .arg(gradient(true, c.tabFrom, c.tabTo), c.tabText.name(), c.line.name(), c.hover.name(),
                 gradient(true, selectedFrom, selectedTo), selectedText.name()));
    // The palette is read from the pager but set on its tab bar.
    QPalette pal = pager->palette();
    pal.setColor(QPalette::Window, c.tabTo);
    pager->tabBar()->setPalette(pal);
}

} // namespace zv::app
