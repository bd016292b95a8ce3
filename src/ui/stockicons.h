#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace zv::ui {

// The platform's style, with the few stock pictures the windows show from the start drawn here: the find boxes'
// clear button, the calendars' month arrows, the reset button and the tool bar's "more" button. The style's own come from the desktop's icon
// theme, whose index files it reads on first use (a tenth of a start), and from picture files it decodes
// through every image plugin it has. Every other stock picture is the style's.
class StockIconStyle : public QProxyStyle {
    Q_OBJECT

public:
    StockIconStyle();

    // Makes it the application's style; nothing when it already is. Call before the first window is made, so no
    // window is polished twice.
    static void install();

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    QIcon m_clear;
    QIcon m_left;
    QIcon m_right;
    QIcon m_reload;
    QIcon m_moreRight;
    QIcon m_moreDown;
};

} // namespace zv::ui
