/*
 * Builds the splash window and two helpers it uses. At start the splash window reads the saved
 * language, switches the catalog to it and shows a step text beside a busy indicator. Later, as
 * the About box, it hides that progress and shows a CreditsPanel. CreditsPanel keeps a label
 * inside a viewport widget, moves it up one pixel per timer tick, and lays the text out only while
 * the panel is shown. PleaseWaitWindow is a separate small frameless window with an endless
 * progress strip and an optional Cancel button whose click is passed on as cancelRequested.
 */
#include "app/splashscreen.h"

#include "core/inifile.h"
#include "core/paths.h"
#include "core/translation.h"
#include "core/version.h"
#include "ui/dialogs.h"
#include "ui/pictures.h"
#include "ui/translatewindow.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using zv::_;

namespace {

// What the About box credits: the program and its makers, and where its pictures and data come from.
QString creditsHtml()
{
    // Every string goes through toHtmlEscaped, so a translation that holds < or & shows as text
    // and cannot break the markup around it.
    const auto line = [](const QString& text) { return text.toHtmlEscaped() + QStringLiteral("<br>"); };
    const auto small = [](const QString& text) {
        return QStringLiteral("<small><i>") + text.toHtmlEscaped() + QStringLiteral("</i></small><br>");
    };
    // The version is put in after translation, so catalogs carry only the %1 placeholder.
    return QStringLiteral("<div align=\"center\"><b>") + _("Zelvora Planner").toHtmlEscaped()
        + QStringLiteral("</b><br>") + small(_("Version %1").arg(QLatin1String(zv::version::kShort)))
        + small(_("Made by the Zelvora team")) + QStringLiteral("<br>") + line(_("Programming:"))
        + small(_("The Zelvora developers")) + QStringLiteral("<br>") + line(_("This product includes:"))
        + small(_("Pictures: our own drawings"))
        + small(_("Foods: USDA National Nutrient Database for Standard Reference, Release 21 (public domain)"))
        + small(_("Activities: MET values of the 2011 Compendium of Physical Activities (Ainsworth et al.)"))
        + QStringLiteral("</div>");
}

} // namespace

CreditsPanel::CreditsPanel(QWidget* parent)
    : QFrame(parent), m_viewport(new QWidget(this)), m_text(new QLabel(m_viewport)), m_timer(new QTimer(this))
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_text->setObjectName(QStringLiteral("CreditsText"));
    m_text->setTextFormat(Qt::RichText);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_text->setWordWrap(true);
    // A click anywhere on the credits belongs to the box, which closes the window.
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The viewport lets clicks through as well, so a release over the credits lands on the
    // CreditsPanel itself, which SplashScreen filters.
    m_viewport->setAttribute(Qt::WA_TransparentForMouseEvents);
    // At 40 ms per one-pixel step, the text moves 25 pixels a second.
    m_timer->setInterval(40);
    connect(m_timer, &QTimer::timeout, this, &CreditsPanel::step);
}

// The credits are set and laid out when the box is first shown: laying out rich text costs more than a tenth of
// the program's start, and most runs never open the About box.
void CreditsPanel::setHtml(const QString& html)
{
    m_html = html;
    // Clearing the label makes layOutText see the new html as different and set it at the next
    // layout.
    m_text->clear();
    if (isVisible())
        layOutText();
}

void CreditsPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    layOutText();
}

void CreditsPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (isVisible())
        layOutText();
}

void CreditsPanel::layOutText()
{
    // Setting rich text is skipped when the label already holds it, so a resize does not lay the
    // same text out again.
    if (m_text->text() != m_html)
        m_text->setText(m_html);
    m_viewport->setGeometry(contentsRect());
    // This leaves four pixels on each side. With a viewport W wide, the label is W-8 wide, and
    // setScrollPosition centres it at x = (W - (W-8)) / 2 = 4.
    const int width = m_viewport->width() - 8;
    // The height is what the wrapped text needs at that width; step uses it to tell when the text
    // has fully left the box.
    m_text->resize(width, m_text->heightForWidth(width));
    // Reapplies the stored position, so a resize or a new showing keeps the scroll where it was.
    setScrollPosition(m_position);
}

QString CreditsPanel::html() const { return m_html; }

void CreditsPanel::setScrollPosition(int position)
{
    m_position = position;
    // A position p puts the label's top p pixels above the viewport's top, so StartPosition -55
    // starts it 55 pixels below.
    m_text->move((m_viewport->width() - m_text->width()) / 2, -m_position);
}

// For example, with text 300 high, position 300 means its bottom has just passed the top edge. The
// next step sets minus the viewport height, which puts the text's top at the box's bottom edge.
void CreditsPanel::step()
{
    // Once the text has left the box at the top it comes back in at the bottom.
    setScrollPosition(m_position >= m_text->height() ? -m_viewport->height() : m_position + 1);
}

void CreditsPanel::startScrolling() { m_timer->start(); }
bool CreditsPanel::isScrolling() const { return m_timer->isActive(); }

void CreditsPanel::hideEvent(QHideEvent* event)
{
    // Scrolling stops whenever the panel hides, so a closed About box does not keep ticking;
    // showAsAbout starts it again.
    m_timer->stop();
    QFrame::hideEvent(event);
}

// Hands over to the Paths constructor, with the program folder built from appDir.
SplashScreen::SplashScreen(const QString& appDir, QWidget* parent)
    : SplashScreen(zv::Paths::programFolder(appDir), parent)
{ }

SplashScreen::SplashScreen(const zv::Paths& paths, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));

    // The one place where the catalog language is chosen: every window made after this one is translated in it.
    m_language = zv::IniFile(paths.settingsFile()).read(zv::keys::Language);
    // useLanguage fills refusal when it declines the catalog. The warning text is built from it,
    // and its title is a fixed English string.
    zv::translation::CatalogRefusal refusal;
    m_localizationOk = zv::translation::useLanguage(paths, m_language, &refusal);
    if (!m_localizationOk)
        zv::ui::Dialogs::message(nullptr, zv::ui::Dialogs::Kind::Warning, zv::translation::refusalMessage(refusal),
                                 zv::ui::Dialogs::Buttons::Ok, QStringLiteral("Localization problem"));

    // The fixed size matches the picture label below, which is stretched over the whole window.
    setFixedSize(305, 320);
    // StrongFocus lets the window take the keyboard focus, which keyPressEvent needs to see
    // Escape.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setGeometry(0, 0, 305, 320);
    m_picture->setPixmap(zv::ui::picture(paths.picture(QStringLiteral("splash.bmp"))));
    m_picture->setScaledContents(true);
    // The picture and the credits panel both pass their events through eventFilter, where a mouse
    // release closes the window.
    m_picture->installEventFilter(this);

    m_credits = new CreditsPanel(this);
    m_credits->setObjectName(QStringLiteral("HTMLCredit1"));
    m_credits->setGeometry(10, 10, 285, 120);
    m_credits->setHtml(creditsHtml());
    // The credits and the separator stay hidden during start; showAsAbout reveals them.
    m_credits->hide();
    m_credits->installEventFilter(this);
    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("Bevel1"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    m_separator->setGeometry(10, 134, 285, 4);
    m_separator->hide();

    m_loadingLabel = new QLabel(QStringLiteral(N_("Loading...")), this);
    m_loadingLabel->setObjectName(QStringLiteral("LoadingLabel"));
    m_loadingLabel->setStyleSheet(QStringLiteral("color: #1d7a1d; font-weight: bold; background: transparent;"));
    m_loadingLabel->setGeometry(14, 288, 180, 20);
    m_busyIndicator = new QProgressBar(this);
    m_busyIndicator->setObjectName(QStringLiteral("BusyIndicator"));
    // A range of 0 to 0 turns the bar into an endless busy animation instead of a percentage.
    m_busyIndicator->setRange(0, 0);
    m_busyIndicator->setTextVisible(false);
    m_busyIndicator->setGeometry(215, 292, 76, 12);

    zv::translateWindow(this);

    // Centred on the primary screen's available area; with no screen, the window keeps its default
    // place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashScreen::showStep(const QString& text)
{
    m_loadingLabel->setText(text);
    // Up to the busy indicator on one line; a longer text wraps upwards, over the picture's foot.
    const QRect place = m_loadingLabel->geometry();
    // The label runs from its left edge to 6 pixels short of the busy indicator: 215 - 14 - 6 =
    // 195 pixels.
    const int width = m_busyIndicator->x() - place.x() - 6;
    m_loadingLabel->setWordWrap(true);
    // Never lower than the label's present height; taller when the wrapped text needs it.
    const int height = std::max(place.height(), m_loadingLabel->heightForWidth(width));
    // The bottom edge stays fixed. With bottom 307 and a needed height of 40, the top moves to 308
    // - 40 = 268, so the text grows upward, and later calls keep the same bottom.
    m_loadingLabel->setGeometry(place.x(), place.bottom() + 1 - height, width, height);
    m_loadingLabel->show();
}

void SplashScreen::showAsAbout()
{
    m_loadingLabel->hide();
    m_busyIndicator->hide();
    m_credits->show();
    // The position is reset before the window shows, and the layout in the panel's showEvent then
    // reapplies this start position.
    m_credits->setScrollPosition(CreditsPanel::StartPosition);
    m_credits->startScrolling();
    m_separator->show();
    show();
    raise();
    activateWindow();
    // Escape reaches the window only while it has the focus.
    setFocus(Qt::ActiveWindowFocusReason);
}

void SplashScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window; other keys go to the base handler.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only releases over the picture or the credits panel count; the event is consumed once the
    // window is closed.
    if ((watched == m_picture || watched == m_credits) && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

PleaseWaitWindow::PleaseWaitWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_PleaseWait"));
    // The window appears without becoming active, so the focus stays where the user is working.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(230, 72);
    // The selector names this object only, so the border and background do not spread to the
    // label, the strip and the button.
    setStyleSheet(QStringLiteral("QWidget#Form_PleaseWait { background: #fff8dc; border: 2px solid #8a7f5a; }"));
    // A plain QWidget paints a style-sheet background only when WA_StyledBackground is set.
    setAttribute(Qt::WA_StyledBackground);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 10, 14, 12);
    auto* text = new QLabel(QStringLiteral("Please wait..."), this);
    text->setObjectName(QStringLiteral("PleaseWaitLabel"));
    text->setStyleSheet(QStringLiteral("font-weight: bold; background: transparent;"));
    text->setAlignment(Qt::AlignCenter);
    auto* strip = new QProgressBar(this);
    strip->setObjectName(QStringLiteral("PleaseWaitProgress"));
    strip->setRange(0, 0);
    strip->setTextVisible(false);
    strip->setFixedHeight(12);
    v->addWidget(text);
    v->addWidget(strip);
    m_cancel = new QPushButton(_("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("PleaseWaitCancel"));
    // Stays hidden until setCancelable(true); its clicks are passed on as cancelRequested.
    m_cancel->hide();
    v->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &PleaseWaitWindow::cancelRequested);
}

void PleaseWaitWindow::setCancelable(bool cancelable)
{
    m_cancel->setVisible(cancelable);
    // When the button shows, the window grows by the button's height plus the layout spacing; when
    // it hides, it goes back to 72.
    setFixedSize(230, cancelable ? 72 + m_cancel->sizeHint().height() + layout()->spacing() : 72);
}

void PleaseWaitWindow::showOver(QWidget* window)
{
    // With a null window, the please-wait window shows wherever it last was.
    if (window)
        move(window->geometry().center() - rect().center());
    show();
    raise();
}
