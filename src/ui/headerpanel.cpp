#include "ui/headerpanel.h"

#include "ui/contrast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace zv::ui {

namespace {

// Space between the panel's border and the light inner area that carries the text, and the padding inside it.
constexpr int CardInset = 4;
constexpr int CardPadding = 7;
// The card's corners are rounded with this radius; each is drawn in a square of one pixel more.
constexpr int CardRadius = 3;
constexpr int CardCorner = CardRadius + 1;

// A caption label that shortens its text with "..." instead of widening the panel: a long food or activity
// name in the right caption must not push the window wider.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override
    {
        const QSize hint = QLabel::minimumSizeHint();
        return {qMin(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("M...")) + margin() * 2),
                hint.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(area, int(alignment()) | Qt::TextSingleLine, shown);
    }
};

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(const QColor& colour)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

const QColor LightTitle(Qt::white);
// The light inner area that carries the body's text, laid over the panel's gradient.
const QColor CardInside(255, 255, 255, 232);
const QColor DarkTitle(0x1E, 0x1E, 0x1E);
constexpr int SheenFactor = 112;

// `top`, at its own opacity, laid over the opaque `below`.
QColor laidOver(const QColor& top, const QColor& below)
{
    const int alpha = top.alpha();
    const auto mix = [alpha](int over, int under) { return (over * alpha + under * (255 - alpha) + 127) / 255; };
    return QColor(mix(top.red(), below.red()), mix(top.green(), below.green()), mix(top.blue(), below.blue()));
}

// The title band starts from the darker end of the gradient, so it reads as the panel's head on every style,
// and is then darkened (under white captions) or lightened (under dark ones) until the captions stand out
// clearly over the whole band, its lighter sheen included.
QColor titleBand(const QColor& from, const QColor& to)
{
    QColor band = luminance(from) <= luminance(to) ? from : to;
    const bool whiteText = contrast(LightTitle, band) >= contrast(DarkTitle, band);
    for (int step = 0; step < 30; ++step) {
        const QColor sheen = band.lighter(SheenFactor);
        if (whiteText ? contrast(LightTitle, sheen) >= 4.5 : contrast(DarkTitle, band) >= 4.5)
            break;
        band = whiteText ? band.darker(106) : band.lighter(104);
    }
    return band;
}

QColor titleText(const QColor& band)
{
    return contrast(LightTitle, band) >= contrast(DarkTitle, band) ? LightTitle : DarkTitle;
}

const QColor BodyText(0x20, 0x20, 0x20);

struct TagStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString colour;

    bool plain() const { return !bold && !italic && !underline && !strikeOut && colour.isEmpty(); }
    bool operator==(const TagStyle&) const = default;

    QString css() const
    {
        QString css;
        if (bold)
            css += QLatin1String("font-weight:bold;");
        if (italic)
            css += QLatin1String("font-style:italic;");
        if (underline || strikeOut) {
            css += QLatin1String("text-decoration:");
            if (underline)
                css += QLatin1String(" underline");
            if (strikeOut)
                css += QLatin1String(" line-through");
            css += QLatin1Char(';');
        }
        if (!colour.isEmpty())
            css += QLatin1String("color:") + colour + QLatin1Char(';');
        return css;
    }
};

// A colour tag is a plain colour word ("red", "teal") or a "#" code; anything with blanks or other signs is text.
bool isColourTag(const QString& name)
{
    static const QRegularExpression shape(QStringLiteral("^(?:[A-Za-z]+|#[0-9A-Fa-f]{3,12})$"));
    return shape.match(name).hasMatch() && QColor::isValidColorName(name);
}

bool isStyleTag(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (c != u'B' && c != u'I' && c != u'U' && c != u'S')
            return false;
    }
    return true;
}

} // namespace

QString bracketTagsToHtml(const QString& text)
{
    QString html;
    html.reserve(text.size() * 2);
    TagStyle style;
    TagStyle openStyle;
    bool spanOpen = false;
    bool lineStart = true;
    bool afterSpace = false;

    // Spans open lazily, at the first character written in a style, so a tag followed by nothing leaves no
    // empty span and the output stays balanced whatever the input.
    auto ensureSpan = [&] {
        if (spanOpen && openStyle == style)
            return;
        if (spanOpen) {
            html += QLatin1String("</span>");
            spanOpen = false;
        }
        if (!style.plain()) {
            html += QLatin1String("<span style=\"") + style.css() + QLatin1String("\">");
            spanOpen = true;
            openStyle = style;
        }
    };
    auto lineBreak = [&] {
        ensureSpan();
        html += QLatin1String("<br>");
        lineStart = true;
        afterSpace = false;
    };
    auto put = [&](QChar c) {
        ensureSpan();
        if (c == u' ') {
            // Rich text folds runs of blanks into one; keep the blanks the text was written with.
            html += (lineStart || afterSpace) ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            afterSpace = true;
        } else {
            html += QString(c).toHtmlEscaped();
            afterSpace = false;
        }
        lineStart = false;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            lineBreak();
            continue;
        }
        if (c == u'\n') {
            lineBreak();
            continue;
        }
        if (c == u'\x1B') {
            // The escape character shows the next one as it stands: how a name with brackets is written into a
            // panel text (zv::panelLiteral).
            if (i + 1 < text.size())
                put(text.at(++i));
            continue;
        }
        if (c == u'[') {
            const qsizetype close = text.indexOf(u']', i + 1);
            if (close > i) {
                const QString name = text.mid(i + 1, close - i - 1);
                bool tag = true;
                if (name.isEmpty()) {
                    style = TagStyle();
                } else if (isStyleTag(name)) {
                    style.bold = style.bold || name.contains(u'B');
                    style.italic = style.italic || name.contains(u'I');
                    style.underline = style.underline || name.contains(u'U');
                    style.strikeOut = style.strikeOut || name.contains(u'S');
                } else if (isColourTag(name)) {
                    style.colour = QColor::fromString(name).name();
                } else {
                    tag = false;
                }
                if (tag) {
                    i = close;
                    continue;
                }
            }
        }
        put(c);
    }
    if (spanOpen)
        html += QLatin1String("</span>");
    return html;
}

HeaderPanel::HeaderPanel(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("HeaderPanelTitleBar"));
    m_titleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* title = new QHBoxLayout(m_titleBar);
    title->setContentsMargins(8, 4, 8, 4);
    title->setSpacing(12);

    m_caption = new ElidedLabel(m_titleBar);
    m_caption->setObjectName(QStringLiteral("HeaderPanelCaption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);

    m_rightCaption = new ElidedLabel(m_titleBar);
    m_rightCaption->setObjectName(QStringLiteral("HeaderPanelRightCaption"));
    m_rightCaption->setTextFormat(Qt::PlainText);
    m_rightCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The caption keeps its room; the right caption takes what is left and shortens first.
    m_rightCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->addWidget(m_caption);
    title->addWidget(m_rightCaption, 1);
    outer->addWidget(m_titleBar);

    m_bodyWidget = new QWidget(this);
    m_bodyWidget->setObjectName(QStringLiteral("HeaderPanelBody"));
    m_body = new QVBoxLayout(m_bodyWidget);
    m_body->setContentsMargins(CardInset + CardPadding, CardInset + CardPadding - 2, CardInset + CardPadding,
                               CardInset + CardPadding - 2);
    m_body->setSpacing(6);

    m_textLabel = new QLabel(m_bodyWidget);
    m_textLabel->setObjectName(QStringLiteral("HeaderPanelText"));
    m_textLabel->setTextFormat(Qt::RichText);
    m_textLabel->setWordWrap(true);
    m_textLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_textLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_textLabel->hide();
    m_body->addWidget(m_textLabel);
    outer->addWidget(m_bodyWidget, 1);

    updateColours();
}

QString HeaderPanel::caption() const { return m_caption->text(); }

void HeaderPanel::setCaption(const QString& caption) { m_caption->setText(caption); }

QString HeaderPanel::rightCaption() const { return m_rightCaption->text(); }

void HeaderPanel::setRightCaption(const QString& caption) { m_rightCaption->setText(caption); }

QString HeaderPanel::text() const { return m_text; }

void HeaderPanel::setText(const QString& text)
{
    m_text = text;
    m_textLabel->setText(bracketTagsToHtml(text));
    // An empty text takes no room, so controls in the body sit at its top.
    m_textLabel->setVisible(!text.isEmpty());
}

void HeaderPanel::setColors(const QColor& gradientFrom, const QColor& gradientTo, const QColor& border)
{
    m_from = gradientFrom;
    m_to = gradientTo;
    m_border = border;
    updateColours();
    update();
}

QColor HeaderPanel::gradientFrom() const { return m_from; }

QColor HeaderPanel::gradientTo() const { return m_to; }

QColor HeaderPanel::borderColor() const { return m_border; }

QVBoxLayout* HeaderPanel::bodyLayout() const { return m_body; }

QLabel* HeaderPanel::textLabel() const { return m_textLabel; }

QColor HeaderPanel::titleTextColor() const { return titleText(titleBand(m_from, m_to)); }

void HeaderPanel::updateColours()
{
    QPalette title = m_titleBar->palette();
    title.setColor(QPalette::WindowText, titleTextColor());
    m_titleBar->setPalette(title);

    // The body's text and the controls placed on it sit on the light inner area: dark text whatever the style.
    QPalette body = m_bodyWidget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        body.setColor(group, QPalette::WindowText, BodyText);
    // A disabled text is greyed, and still read on the card where its gradient is darkest.
    const QColor cardFrom = laidOver(CardInside, m_from);
    const QColor cardTo = laidOver(CardInside, m_to);
    // (A rich text label draws its disabled text in the Text role, a plain one in WindowText.)
    const QColor greyed = readableGrey(luminance(cardFrom) < luminance(cardTo) ? cardFrom : cardTo, BodyText);
    body.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
    body.setColor(QPalette::Disabled, QPalette::Text, greyed);
    m_bodyWidget->setPalette(body);
}

void HeaderPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect();
    const QRect band(1, 1, width() - 2, m_titleBar->geometry().bottom());
    const QRect body(1, band.bottom() + 1, width() - 2, height() - band.bottom() - 2);

    // Body: the style's vertical gradient.
    QLinearGradient gradient(body.topLeft(), body.bottomLeft());
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter.fillRect(body, gradient);

    // Title band: the darker end of the gradient with a faint sheen, closed by a rule in the border colour.
    const QColor bandColour = titleBand(m_from, m_to);
    QLinearGradient sheen(band.topLeft(), band.bottomLeft());
    sheen.setColorAt(0, bandColour.lighter(SheenFactor));
    sheen.setColorAt(1, bandColour);
    painter.fillRect(band, sheen);
    painter.fillRect(QRect(band.left(), band.bottom(), band.width(), 1), m_border);

    // Inner area under the text and the controls, light enough for dark text on any gradient: a card with a
    // one-pixel translucent edge and rounded corners. Its straight edges and its inside are filled as rectangles
    // in their colours laid over the body's gradient beforehand, and only the corners are drawn as translucent
    // curves: a translucent fill or an antialiased outline as tall as the panel is blended line by line, handed
    // out to the painting threads, which cost more than the rest of the panel's painting.
    const QRect card = body.adjusted(CardInset, CardInset, -CardInset, -CardInset);
    if (card.width() > 2 * CardCorner && card.height() > 2 * CardCorner) {
        const QColor& inside = CardInside;
        QColor edge = m_border;
        edge.setAlpha(150);
        const auto laidOnBody = [&](const QColor& colour) {
            QLinearGradient laid(body.topLeft(), body.bottomLeft());
            laid.setColorAt(0, laidOver(colour, m_from));
            laid.setColorAt(1, laidOver(colour, m_to));
            return QBrush(laid);
        };
        const QBrush insideBrush = laidOnBody(inside);
        const QBrush edgeBrush = laidOnBody(edge);
        const int straightWidth = card.width() - 2 * CardCorner;
        const int straightHeight = card.height() - 2 * CardCorner;
        painter.fillRect(QRect(card.left() + CardCorner, card.top() + 1, straightWidth, card.height() - 2),
                         insideBrush);
        painter.fillRect(QRect(card.left() + 1, card.top() + CardCorner, CardCorner - 1, straightHeight), insideBrush);
        painter.fillRect(QRect(card.right() - CardCorner + 1, card.top() + CardCorner, CardCorner - 1, straightHeight),
                         insideBrush);
        painter.fillRect(QRect(card.left() + CardCorner, card.top(), straightWidth, 1), edgeBrush);
        painter.fillRect(QRect(card.left() + CardCorner, card.bottom(), straightWidth, 1), edgeBrush);
        painter.fillRect(QRect(card.left(), card.top() + CardCorner, 1, straightHeight), edgeBrush);
        painter.fillRect(QRect(card.right(), card.top() + CardCorner, 1, straightHeight), edgeBrush);
        // Each corner: a small rounded rectangle in the corner's place, its edge on the same half pixels as the
        // straight ones, clipped to the corner's square.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(inside);
        constexpr int size = 2 * CardCorner;
        for (const QPoint& corner : {card.topLeft(), QPoint(card.right() - size + 1, card.top()),
                                     QPoint(card.left(), card.bottom() - size + 1),
                                     QPoint(card.right() - size + 1, card.bottom() - size + 1)}) {
            const QRect square(corner.x() + (corner.x() == card.left() ? 0 : CardCorner),
                               corner.y() + (corner.y() == card.top() ? 0 : CardCorner), CardCorner, CardCorner);
            painter.setClipRect(square);
            painter.drawRoundedRect(QRectF(corner, QSizeF(size, size)).adjusted(0.5, 0.5, -0.5, -0.5), CardRadius,
                                    CardRadius);
        }
        painter.setClipping(false);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    // The flat one-pixel border.
    painter.setPen(m_border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

} // namespace zv::ui
