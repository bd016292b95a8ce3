/*
 * Qt Test suite for the header panel widget and for bracketTagsToHtml, which turns bracket-tagged
 * text into rich text. The data-driven bracketTags test converts each input row and checks that
 * the spans in the HTML are balanced. It then lays the HTML out in a QTextDocument and compares a
 * compact style notation from rendered() with the expected string. The other tests build a
 * HeaderPanel, show it and wait until it is exposed before checking properties, label formats,
 * painted colours and layout. The colour checks use the luminance and contrast helpers below.
 */
#include "core/paneltext.h"
#include "ui/headerpanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

using zv::ui::bracketTagsToHtml;
using zv::ui::HeaderPanel;

namespace {

// What rich text looks like to the reader: the text, with "{styles}" written wherever the style changes
// (B bold, I italic, U underline, S strikeout, ":#rrggbb" a colour) and "\n" for a line break.
QString rendered(const QString& html)
{
    // Letting QTextDocument parse the HTML means the test checks what Qt will show, not the exact
    // markup string.
    QTextDocument document;
    document.setHtml(html);
    QString out;
    QString current;
    // A "\n" goes between blocks but not before the first, so two paragraphs "x" and "y" give
    // "x\ny".
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            out += u'\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            QString style;
            // Any weight above normal counts as bold, so a demibold run would also show as B.
            if (format.fontWeight() > QFont::Normal)
                style += u'B';
            if (format.fontItalic())
                style += u'I';
            if (format.fontUnderline())
                style += u'U';
            if (format.fontStrikeOut())
                style += u'S';
            // Only an explicitly set foreground brush adds a colour; default-coloured text gets no
            // ":" part.
            if (format.foreground().style() != Qt::NoBrush)
                style += u':' + format.foreground().color().name();
            // A marker is written only when the style differs from the previous fragment, even
            // across blocks, and current starts empty, so leading plain text gets none. Example:
            // "[B]x[]y" gives B "x" then plain "y", hence "{B}x{}y".
            if (style != current) {
                out += u'{' + style + u'}';
                current = style;
            }
            QString text = fragment.text();
            // Line separators and non-breaking spaces are mapped back so expected strings can use
            // ordinary newlines and blanks, whichever form the HTML uses.
            text.replace(QChar::LineSeparator, u'\n');
            text.replace(QChar::Nbsp, u' ');
            out += text;
        }
    }
    return out;
}

// Counts "<span" openings and "</span>" closings at every index; it fails as soon as a close has
// no open, or at the end if any span is left open.
bool spansBalanced(const QString& html)
{
    int depth = 0;
    for (qsizetype i = 0; i < html.size(); ++i) {
        if (QStringView(html).mid(i).startsWith(u"<span"))
            ++depth;
        else if (QStringView(html).mid(i).startsWith(u"</span>") && --depth < 0)
            return false;
    }
    return depth == 0;
}

// sRGB relative luminance: each 0..1 channel is linearised, then weighted with green heaviest;
// white gives 1.0 and black 0.0.
double luminance(const QColor& colour)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// Lighter over darker luminance, each plus 0.05, so it runs from 1 for equal colours to 21 for
// black on white (1.05 / 0.05), whatever the argument order.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

// QTest runs each private slot as a test, and a slot with a matching _data slot runs once per row.
class TestHeaderPanel : public QObject {
    Q_OBJECT

private slots:
    void bracketTags_data();
    void bracketTags();
    void panelShowsTaggedText();
    void propertiesRoundTrip();
    void textReadableOnEveryStyle_data();
    void textReadableOnEveryStyle();
    void controlsSitUnderTheText();
};

// The rows pin down the tag rules: capital B, I, U, S combine until "[]" resets them. A colour
// name or #hex sets a colour independently of style. Any other bracketed word, including
// lower-case letters or words with blanks, stays literal text. HTML in the input is shown as
// typed, and CR LF becomes one break.
void TestHeaderPanel::bracketTags_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "Hello"
                           << "Hello";
    QTest::newRow("bold then reset") << "[B]x[]y"
                                     << "{B}x{}y";
    QTest::newRow("bold underlined") << "[BU]x"
                                     << "{BU}x";
    QTest::newRow("bold italic") << "[BI]x[]"
                                 << "{BI}x";
    QTest::newRow("all four") << "[BIUS]x"
                              << "{BIUS}x";
    QTest::newRow("strikeout") << "a[S]b"
                               << "a{S}b";
    QTest::newRow("letters add up") << "[B]a[I]b[]c"
                                    << "{B}a{BI}b{}c";
    QTest::newRow("markup shows as typed") << "<b>Tom & Jerry</b> &amp;"
                                           << "<b>Tom & Jerry</b> &amp;";
    QTest::newRow("markup inside a tag run") << "[B]<i>"
                                             << "{B}<i>";
    QTest::newRow("colour") << "a[red]b[]c"
                            << "a{:#ff0000}b{}c";
    QTest::newRow("colour keeps style") << "[B][teal]x"
                                        << "{B:#008080}x";
    QTest::newRow("style keeps colour") << "[green]x[U]y"
                                        << "{:#008000}x{U:#008000}y";
    QTest::newRow("hex colour") << "[#0000ff]x"
                                << "{:#0000ff}x";
    QTest::newRow("unknown word") << "[x1]"
                                  << "[x1]";
    QTest::newRow("lower-case letter") << "[b]x"
                                       << "[b]x";
    QTest::newRow("words with a blank") << "[Foo Bar]"
                                        << "[Foo Bar]";
    QTest::newRow("lone opening bracket") << "a [ b"
                                          << "a [ b";
    QTest::newRow("lone closing bracket") << "a]b"
                                          << "a]b";
    QTest::newRow("bracket before a tag") << "[[B]x]"
                                          << "[{B}x]";
    QTest::newRow("line feed") << "a\nb"
                               << "a\nb";
    QTest::newRow("two line feeds in bold") << "[B]a\n\nb"
                                            << "{B}a\n\nb";
    QTest::newRow("CR LF") << "a\r\nb"
                           << "a\nb";
    QTest::newRow("blanks kept") << "a  b"
                                 << "a  b";
    // The trailing tag opens a style with no text after it, so nothing of it renders.
    QTest::newRow("tag at the end") << "x[B]"
                                    << "x";
    QTest::newRow("nothing") << ""
                             << "";
    // The escape character shows the next one as it stands.
    QTest::newRow("escaped tag") << "\x1B[B]x"
                                 << "[B]x";
    // The escape also works inside a styled run: the escaped "[]" stays literal and bold continues
    // over "b".
    QTest::newRow("escaped reset in bold") << "[B]a\x1B[]b"
                                           << "{B}a[]b";
    // An escape with nothing after it disappears from the output.
    QTest::newRow("escape at the end") << "x\x1B"
                                       << "x";
    // panelLiteral must escape every bracket of its argument, so the name shows literally inside
    // the surrounding bold while the outer "[]" still resets.
    QTest::newRow("a name through panelLiteral") << QStringLiteral("[B]")
            + zv::panelLiteral(QStringLiteral("Run [B]fast[] [red]now [[I]"))
            + QStringLiteral("[]") << "{B}Run [B]fast[] [red]now [[I]";
}

void TestHeaderPanel::bracketTags()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const QString html = bracketTagsToHtml(input);
    // Rendering alone would not reveal an unclosed or stray span, so the raw HTML is checked first
    // and printed on failure.
    QVERIFY2(spansBalanced(html), qPrintable(html));
    QCOMPARE(rendered(html), expected);
}

void TestHeaderPanel::panelShowsTaggedText()
{
    HeaderPanel panel;
    const QString text = QStringLiteral(
        "[B]Jogging, 60 min[]\n\nYou have burnt [B]420 kcal[]\nor 1758 kJ <of> energy.");
    panel.setText(text);
    panel.resize(300, 200);
    panel.show();
    // Waiting for exposure makes visibility and layout reflect the shown window before the label
    // is inspected.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    // text() gives back the tagged source unchanged, while the label holds the converted rich
    // text.
    QCOMPARE(panel.text(), text);
    QLabel* label = panel.textLabel();
    QVERIFY(label->isVisible());
    QCOMPARE(label->textFormat(), Qt::RichText);
    QVERIFY(label->wordWrap());
    QCOMPARE(rendered(label->text()),
             QStringLiteral("{B}Jogging, 60 min{}\n\nYou have burnt {B}420 kcal{}\nor 1758 kJ <of> energy."));
    // The plain text shows that the tags vanished and that "<of>" survived as literal text, so its
    // angle brackets were escaped.
    QTextDocument document;
    document.setHtml(label->text());
    QCOMPARE(document.toPlainText(),
             QStringLiteral("Jogging, 60 min\n\nYou have burnt 420 kcal\nor 1758 kJ <of> energy."));
}

void TestHeaderPanel::propertiesRoundTrip()
{
    HeaderPanel panel;
    // setProperty returns true only for names declared with Q_PROPERTY, so each check proves the
    // property is declared and not merely dynamic.
    QVERIFY(panel.setProperty("caption", QStringLiteral("Calculator")));
    QVERIFY(panel.setProperty("rightCaption", QStringLiteral("Jogging <fast> & far")));
    QVERIFY(panel.setProperty("text", QStringLiteral("[B]x[] y")));
    QCOMPARE(panel.property("caption").toString(), QStringLiteral("Calculator"));
    QCOMPARE(panel.property("rightCaption").toString(), QStringLiteral("Jogging <fast> & far"));
    QCOMPARE(panel.property("text").toString(), QStringLiteral("[B]x[] y"));

    // The captions are shown as plain text, never read as markup.
    auto* right = panel.findChild<QLabel*>(QStringLiteral("HeaderPanelRightCaption"));
    // The caption labels are found by object name.
    QVERIFY(right);
    QCOMPARE(right->text(), QStringLiteral("Jogging <fast> & far"));
    QCOMPARE(right->textFormat(), Qt::PlainText);
    auto* caption = panel.findChild<QLabel*>(QStringLiteral("HeaderPanelCaption"));
    QVERIFY(caption);
    QVERIFY(caption->font().bold());

    // Clearing both properties must leave the label empty, with no stray markup left from empty
    // input.
    panel.setRightCaption(QString());
    QCOMPARE(panel.rightCaption(), QString());
    panel.setText(QString());
    QCOMPARE(panel.textLabel()->text(), QString());
}

void TestHeaderPanel::textReadableOnEveryStyle_data()
{
    // Each row is passed straight to setColors(from, to, border).
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<QColor>("border");
    // The three colour styles of the program.
    QTest::newRow("Vista") << QColor(0x494949) << QColor(0xC0C0C0) << QColor(0x8CA3E6);
    QTest::newRow("light") << QColor(0xD9D9CA) << QColor(0xFBFBF7) << QColor(0xC0C0A9);
    QTest::newRow("orange") << QColor(0xC44F00) << QColor(0xF6C04B) << QColor(0xCE8945);
}

void TestHeaderPanel::textReadableOnEveryStyle()
{
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(QColor, border);

    HeaderPanel panel;
    panel.setCaption(QStringLiteral("Calculator"));
    panel.setText(QStringLiteral("You have burnt [B]420 kcal[]"));
    panel.setColors(from, to, border);
    panel.resize(260, 160);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // grab() paints the widget into a pixmap, so the pixel reads see exactly what was drawn.
    const QImage image = panel.grab().toImage();

    // The left-edge midpoint and the bottom-right corner must be exactly the border colour, so the
    // border occupies the outermost pixel.
    QCOMPARE(image.pixelColor(0, image.height() / 2), border);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), border);

    // The caption against the title band at the panel's right end (beyond the caption's text).
    auto* caption = panel.findChild<QLabel*>(QStringLiteral("HeaderPanelCaption"));
    const QColor captionColour = caption->palette().color(QPalette::WindowText);
    const QRect captionRect(caption->mapTo(&panel, QPoint(0, 0)), caption->size());
    // The sample is taken 4 px from the right edge at the caption's vertical centre, past its
    // text, so it hits the band rather than a glyph.
    const QColor band = image.pixelColor(panel.width() - 4, captionRect.center().y());
    // 4.5 is the common minimum contrast ratio for normal-size text.
    QVERIFY2(contrast(captionColour, band) >= 4.5,
             qPrintable(QStringLiteral("caption %1 on %2").arg(captionColour.name(), band.name())));

    // The body text against what lies behind it, at the top and at the bottom of the body.
    QLabel* label = panel.textLabel();
    const QColor textColour = label->palette().color(QPalette::WindowText);
    const QRect labelRect(label->mapTo(&panel, QPoint(0, 0)), label->size());
    // Two samples: one near the label's top-right corner and one in the middle, 10 px above the
    // panel's bottom, so both the top and the bottom of the body are tested.
    for (const QPoint& p :
         {QPoint(labelRect.right() - 2, labelRect.top() + 1), QPoint(panel.width() / 2, panel.height() - 10)}) {
        const QColor behind = image.pixelColor(p);
        QVERIFY2(contrast(textColour, behind) >= 4.5,
                 qPrintable(QStringLiteral("text %1 on %2").arg(textColour.name(), behind.name())));
    }
}

void TestHeaderPanel::controlsSitUnderTheText()
{
    HeaderPanel panel;
    panel.setText(QStringLiteral("A line of text that is long enough to wrap in a narrow panel, twice or more."));
    // No parent is given; adding the button to bodyLayout reparents it into the panel, which then
    // deletes it.
    auto* button = new QPushButton(QStringLiteral("Calculate"));
    panel.bodyLayout()->addWidget(button);
    panel.resize(180, 260);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    // The button's parent is a body container inside the panel, so the panel is its grandparent.
    QCOMPARE(button->parentWidget()->parentWidget(), &panel);
    QVERIFY(button->isVisible());
    const QRect label = panel.textLabel()->geometry();
    // Both geometries are compared as given, each in its parent's coordinates.
    QVERIFY2(button->geometry().top() >= label.bottom(), "the control overlaps the text");
    // At a width of 180 px the text must take more than two lines; otherwise the overlap check
    // would test almost nothing.
    QVERIFY2(label.height() > panel.textLabel()->fontMetrics().height() * 2, "the text did not wrap");
    // The button's bottom-right corner, mapped into panel coordinates, must lie inside the panel,
    // so the button is not pushed out of view.
    QVERIFY(panel.rect().contains(button->mapTo(&panel, button->rect().bottomRight())));
}

// QTEST_MAIN supplies main() with the application object, and the moc include is needed because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestHeaderPanel)
#include "tst_headerpanel.moc"
