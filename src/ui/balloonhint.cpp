/*
 * Shows one balloon popup at a time. show() closes the previous balloon, which it finds through a
 * guarded static pointer, then builds the new widget, places it and starts the fade from zero.
 * place() puts the balloon below or above the anchor and clamps it to the screen's available area.
 * It also records where the pointer sits and masks the window to outline(), the same path
 * paintEvent() draws, so the window's shape and its paint agree. The balloon is deleted when it
 * closes, which happens on its timer, a click, its close button, or the anchor's window hiding or
 * closing. Moves and resizes of that window run place() again through the event queue.
 */
#include "ui/balloonhint.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace zv::ui {

namespace {

// Used both as the widget's maximum width and as the upper bound of sizeForContent(), so the
// computed width never exceeds what the widget accepts.
constexpr int MaxWidth = 270;
constexpr int FadeInMs = 500;
// The pointer is a triangle PointerHeight tall and twice PointerHalfWidth wide; place() keeps its
// centre at least Radius + PointerHalfWidth from either side edge, clear of the rounded corners.
constexpr int PointerHeight = 9;
constexpr int PointerHalfWidth = 8;
constexpr int Radius = 6;
constexpr int Padding = 9;
constexpr int IconSize = 20;

// A thin cross in the text colour: the style's title-bar close icon is too heavy at this size.
QIcon closeGlyph(const QColor& colour)
{
    // The pixmap is sized in device pixels so the 10 by 10 logical cross stays sharp: at a ratio
    // of 2 it is 20 by 20 pixels.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(10, 10) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap));
    // Ending the strokes 1.5 from each edge keeps the 1.5 wide round caps inside the 10 px square.
    painter.drawLine(QPointF(1.5, 1.5), QPointF(8.5, 8.5));
    painter.drawLine(QPointF(8.5, 1.5), QPointF(1.5, 8.5));
    return QIcon(pixmap);
}

// A function-local QPointer that turns null by itself once the balloon is deleted on close, so
// show() and current() never hold a dangling pointer.
QPointer<BalloonHint>& currentBalloon()
{
    static QPointer<BalloonHint> balloon;
    return balloon;
}

} // namespace

BalloonHint* BalloonHint::show(QWidget* anchor, const QString& header, const QString& text, Icon icon, int timeMs)
{
    // The record is cleared before the old balloon closes; closing deletes it, since
    // WA_DeleteOnClose is set, so only the new balloon stays recorded.
    if (BalloonHint* old = currentBalloon()) {
        currentBalloon() = nullptr;
        old->close();
    }
    auto* balloon = new BalloonHint(anchor, header, text, icon, timeMs);
    currentBalloon() = balloon;
    // Placed before it is shown so it first appears at its final geometry, and set to fade 0 so
    // the first frame is transparent where opacity works.
    balloon->place();
    balloon->setFade(0.0);
    balloon->QWidget::show();
    balloon->m_fade->start();
    return balloon;
}

BalloonHint* BalloonHint::current()
{
    BalloonHint* balloon = currentBalloon();
    // A balloon that has closed but is not yet deleted counts as none.
    return balloon && balloon->isVisible() ? balloon : nullptr;
}

// The anchor's window as parent with Qt::ToolTip gives a top-level popup tied to that window;
// without an anchor it has no parent.
BalloonHint::BalloonHint(QWidget* anchor, const QString& header, const QString& text, Icon icon, int timeMs)
    : QWidget(anchor ? anchor->window() : nullptr, Qt::ToolTip | Qt::FramelessWindowHint), m_anchor(anchor),
      m_header(header), m_text(text), m_icon(icon)
{
    setObjectName(QStringLiteral("BalloonHint"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Showing without activation keeps keyboard focus in the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setMaximumWidth(MaxWidth);

    // The labels paint with WindowText, so it is set to the tooltip's text colour to make them
    // read like a tooltip.
    QPalette palette = QApplication::palette("QToolTip");
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    setPalette(palette);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(7);
    layout->setVerticalSpacing(5);

    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("BalloonHintIcon"));
    iconLabel->setPixmap(style()->standardIcon(standardPixmap()).pixmap(IconSize, IconSize));
    iconLabel->setFixedSize(IconSize, IconSize);

    auto* headerLabel = new QLabel(this);
    headerLabel->setObjectName(QStringLiteral("BalloonHintHeader"));
    // Plain text, so a header or text that looks like markup is shown literally.
    headerLabel->setTextFormat(Qt::PlainText);
    headerLabel->setText(header);
    headerLabel->setWordWrap(true);
    QFont bold = headerLabel->font();
    bold.setBold(true);
    headerLabel->setFont(bold);

    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("BalloonHintClose"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    // Alpha 170 of 255 makes the cross softer than the text.
    QColor crossColour = palette.color(QPalette::ToolTipText);
    crossColour.setAlpha(170);
    close->setIcon(closeGlyph(crossColour));
    close->setIconSize(QSize(10, 10));
    close->setFixedSize(18, 18);
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &QWidget::close);

    auto* textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("BalloonHintText"));
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setText(text);
    textLabel->setWordWrap(true);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Row 0 holds icon, header and close button, row 1 the text across all three columns; column 1
    // stretches so the close button stays at the right edge.
    layout->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    layout->addWidget(headerLabel, 0, 1, Qt::AlignVCenter);
    layout->addWidget(close, 0, 2, Qt::AlignTop | Qt::AlignRight);
    layout->addWidget(textLabel, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    // Hidden labels take no space in the grid, so an empty header or text leaves no gap.
    if (header.isEmpty())
        headerLabel->hide();
    if (text.isEmpty())
        textLabel->hide();

    // Animates the "fade" property, so each animation step goes through setFade(); parented to the
    // balloon so it is deleted with it.
    m_fade = new QPropertyAnimation(this, "fade", this);
    m_fade->setDuration(FadeInMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setEasingCurve(QEasingCurve::OutCubic);

    // With timeMs 0 or less the balloon stays until something closes it; the timer is tied to the
    // balloon, so it does not fire after the balloon is gone.
    if (timeMs > 0)
        QTimer::singleShot(timeMs, this, &QWidget::close);

    // Follow the window the anchor lives in: a balloon must not float over a window that went away or moved.
    if (anchor)
        anchor->window()->installEventFilter(this);
}

BalloonHint::~BalloonHint() = default;

void BalloonHint::setFade(qreal level)
{
    // Kept even where opacity is not applied, so fade() still reports the animation's progress.
    m_fadeLevel = level;
    // Window opacity is a window-system feature: the X11 and desktop platforms have it, the headless ones and
    // Wayland do not (and complain at every step), so there the balloon simply appears.
    static const bool hasOpacity = QGuiApplication::platformName() == QLatin1String("xcb")
        || QGuiApplication::platformName() == QLatin1String("windows")
        || QGuiApplication::platformName() == QLatin1String("cocoa");
    if (hasOpacity)
        setWindowOpacity(level);
}

QString BalloonHint::iconName() const
{
    switch (m_icon) {
    case Icon::Error:
        return QStringLiteral("error");
    case Icon::Information:
        return QStringLiteral("information");
    case Icon::Warning:
        return QStringLiteral("warning");
    }
    // Reached only for a value outside the three enumerators.
    return QString();
}

QStyle::StandardPixmap BalloonHint::standardPixmap() const
{
    // Information shares the fallback below with any other value.
    switch (m_icon) {
    case Icon::Error:
        return QStyle::SP_MessageBoxCritical;
    case Icon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case Icon::Information:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

QSize BalloonHint::sizeForContent() const
{
    // Wide enough for the longest unbroken line, but never wider than the limit; the height follows the
    // wrapping at that width.
    const QFontMetrics text(font());
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const QMargins margins = layout()->contentsMargins();
    // Width of the header row: icon 20, spacing 7, header text, spacing 7, close button 18; a 100
    // px header gives 152.
    int natural = IconSize + 7 + bold.horizontalAdvance(m_header) + 7 + 18;
    for (const QString& line : m_text.split(u'\n'))
        natural = qMax(natural, text.horizontalAdvance(line));
    // Example: natural 152 plus margins 9 + 9 gives 170, inside 120 to 270; a 400 px line gives
    // 270 and the text label wraps.
    const int width = qBound(120, natural + margins.left() + margins.right(), MaxWidth);
    // The word-wrapped labels make the layout height-for-width, so the height is that of the
    // wrapped text at the chosen width.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->totalSizeHint().height();
    return {width, height};
}

void BalloonHint::place()
{
    // Margins leave room for the pointer on the side facing the anchor; start with the balloon below it.
    layout()->setContentsMargins(Padding, Padding + PointerHeight, Padding, Padding);
    QSize size = sizeForContent();

    // Stays invalid when no screen is found, which turns off the flip and the clamping below.
    QRect screenArea;
    QPoint tip;
    if (m_anchor) {
        QScreen* screen = m_anchor->screen();
        screenArea = screen ? screen->availableGeometry() : QRect();
        // The tip sits at the anchor's middle but at most 40 px in, 2 px above its bottom: a 200
        // px button gives 40, a 30 px one 15.
        const int tipX = qMin(m_anchor->width() / 2, 40);
        tip = m_anchor->mapToGlobal(QPoint(tipX, m_anchor->height() - 2));
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        screenArea = screen->availableGeometry();
        // Without an anchor the balloon opens below the centre of the primary screen and never
        // flips, since the flip needs an anchor.
        tip = screenArea.center();
    }

    m_pointerDown = false;
    // Example: tip at y 1000, balloon 120 tall, screen bottom 1079: 1120 is past the bottom, so it
    // flips.
    if (screenArea.isValid() && tip.y() + size.height() > screenArea.bottom() && m_anchor) {
        // No room below: open above the anchor, pointing down.
        m_pointerDown = true;
        layout()->setContentsMargins(Padding, Padding, Padding, Padding + PointerHeight);
        size = sizeForContent();
        tip = m_anchor->mapToGlobal(QPoint(qMin(m_anchor->width() / 2, 40), 2));
    }

    // Puts the tip Radius + PointerHalfWidth + 6 = 20 px from the balloon's left edge before
    // clamping.
    int x = tip.x() - (Radius + PointerHalfWidth + 6);
    int y = m_pointerDown ? tip.y() - size.height() : tip.y();
    if (screenArea.isValid()) {
        // qMax keeps the upper bound at or above the lower one, so a balloon larger than the
        // screen aligns to the left or top edge.
        x = qBound(screenArea.left(), x, qMax(screenArea.left(), screenArea.right() + 1 - size.width()));
        y = qBound(screenArea.top(), y, qMax(screenArea.top(), screenArea.bottom() + 1 - size.height()));
    }
    // Clamping the balloon moves the pointer instead: if x was pushed 30 px left, the tip lands at
    // 50; bounds keep it between 14 and width minus 14.
    m_pointerX = qBound(Radius + PointerHalfWidth, tip.x() - x, size.width() - Radius - PointerHalfWidth);
    // Geometry is set before the mask because outline() reads rect() and m_pointerX.
    setGeometry(QRect(QPoint(x, y), size));
    // Without a compositing window manager the transparent corners would show black: clip the window to its
    // outline so it looks right on every desktop.
    setMask(QRegion(outline().toFillPolygon().toPolygon(), Qt::WindingFill));
    // Repaints, since a queued re-placement can change the side and the pointer position.
    update();
}

QPainterPath BalloonHint::outline() const
{
    // The body leaves a PointerHeight strip free on the pointer's side; the half-pixel insets put
    // the 1 px pen on pixel centres.
    const QRectF box = QRectF(rect()).adjusted(0.5, m_pointerDown ? 0.5 : PointerHeight + 0.5, -0.5,
                                               m_pointerDown ? -PointerHeight - 0.5 : -0.5);
    QPainterPath path;
    path.addRoundedRect(box, Radius, Radius);
    QPainterPath pointer;
    const double x = m_pointerX;
    if (m_pointerDown) {
        // The pointer's base starts 1 px inside the body so the two shapes overlap and leave no
        // seam.
        pointer.moveTo(x - PointerHalfWidth, box.bottom() - 1);
        pointer.lineTo(x, box.bottom() + PointerHeight);
        pointer.lineTo(x + PointerHalfWidth, box.bottom() - 1);
    } else {
        pointer.moveTo(x - PointerHalfWidth, box.top() + 1);
        pointer.lineTo(x, box.top() - PointerHeight);
        pointer.lineTo(x + PointerHalfWidth, box.top() + 1);
    }
    pointer.closeSubpath();
    // Union and simplification give one outline, so the stroke does not cross the pointer's base.
    return path.united(pointer).simplified();
}

void BalloonHint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = palette().color(QPalette::ToolTipBase);
    QLinearGradient fill(0, 0, 0, height());
    // The fill runs from a slightly lighter top to the plain tooltip base at the bottom.
    fill.setColorAt(0, base.lighter(104));
    fill.setColorAt(1, base);
    QColor edge = palette().color(QPalette::ToolTipText);
    edge.setAlpha(110);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawPath(outline());
}

void BalloonHint::mousePressEvent(QMouseEvent* event)
{
    // A press anywhere on the balloon closes it; the event is accepted so it goes no further.
    event->accept();
    close();
}

bool BalloonHint::eventFilter(QObject* watched, QEvent* event)
{
    // m_anchor is a QPointer and turns null if the anchor is destroyed, so the window check is
    // skipped then.
    if (m_anchor && watched == m_anchor->window()) {
        switch (event->type()) {
        case QEvent::Hide:
        case QEvent::Close:
            close();
            break;
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            // Later, once the window system has settled the window where it is going.
            QMetaObject::invokeMethod(this, &BalloonHint::place, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    // The event is passed on: the balloon watches the window without filtering its events out.
    return QWidget::eventFilter(watched, event);
}

} // namespace zv::ui
