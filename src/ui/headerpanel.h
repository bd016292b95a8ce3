#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace zv::ui {

// A panel with a title bar (caption on the left, right caption on the right) over a body painted as a vertical
// gradient with a flat border. The body shows a text written with bracket tags ("[B]", "[I]", "[BU]", "[BI]",
// "[S]", a colour name such as "[red]", "[]" back to plain; a line feed breaks the line; the escape character
// U+001B shows the character after it as it stands, see zv::panelLiteral) and may hold controls
// below that text. Every piece of text is escaped before the tags become markup, so "<b>" shows as typed.
class HeaderPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString rightCaption READ rightCaption WRITE setRightCaption)
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit HeaderPanel(QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    QString rightCaption() const;
    void setRightCaption(const QString& caption);
    // The bracket-tag text as last set.
    QString text() const;
    void setText(const QString& text);

    void setColors(const QColor& gradientFrom, const QColor& gradientTo, const QColor& border);
    QColor gradientFrom() const;
    QColor gradientTo() const;
    QColor borderColor() const;

    // Controls placed in the body go into this layout, under the text.
    QVBoxLayout* bodyLayout() const;
    QLabel* textLabel() const;
    // The colour of the captions, chosen to stand out from the title band of the current colours.
    QColor titleTextColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateColours();

    QString m_text;
    QColor m_from{0x49, 0x49, 0x49};
    QColor m_to{0xC0, 0xC0, 0xC0};
    QColor m_border{0x8C, 0xA3, 0xE6};
    QLabel* m_caption = nullptr;
    QLabel* m_rightCaption = nullptr;
    QLabel* m_textLabel = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_titleBar = nullptr;
    QWidget* m_bodyWidget = nullptr;
};

// A dynamic property: a panel that has it set to true keeps the colours it was built with when the window's
// colour style changes.
inline constexpr char KeepsDesignedColours[] = "keepsDesignedColours";

// Turns bracket-tag text into escaped rich text (HTML) for a QLabel.
QString bracketTagsToHtml(const QString& text);

} // namespace zv::ui
