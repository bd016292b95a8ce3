#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QLineEdit>

namespace zv::ui {

// A line edit with a fixed mask in the classic form "!999;1;_": "9" an optional digit place, "." a fixed
// literal point, "!" right alignment with leading blanks, ";1" literals kept in the text, "_" the character shown
// for an empty place while editing. QLineEdit::text() is exactly what the field holds: " 60" for 60 in "!999",
// " 5.994" in "!99.999", "  .5" with only a decimal digit in "!99.9", "   " when empty (trimmed: empty).
// The masks in use: "!999;1;_", "!9999;1;_", "!99;1;_", "!999.9;1;_", "!99.999;1;_", "!99.9;1;_".
//
// Typing works like a calculator: digits fill the whole-number part from the right, "." or "," moves to the
// decimal part, whose digits fill from the left; Backspace takes back the last digit of the part being typed
// (in an empty decimal part it steps back to the whole-number part); Delete empties the field. A digit typed
// when the whole-number places are full goes on into the decimal places (2 2 0 5 in "!999.9" is "220.5"); a
// leading zero keeps its place but shows blank (0 5 9 9 4 in "!99.999" is " 5.994"). A digit into full
// decimals, a letter or a point where the mask has none is refused with a beep and keyRefused(). The text is always in the form above: the
// whole-number part right-aligned with leading blanks, the decimal part left-aligned with trailing blanks, so
// no blank ever sits between digits. Text put in with QLineEdit::setText() is read as a value (setValue()).
class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEdit(const QString& mask, QWidget* parent = nullptr);

    QString mask() const { return m_mask; }
    // Places a value into the mask: "60" becomes " 60" in "!999"; "5.994" becomes " 5.994" in "!99.999".
    // Digits beyond the places are dropped; an empty value empties every place.
    // Dropped are the digits beyond each part's places, the first ones kept ("1234" in "!999" gives
    // "123", "5.994" in "!99.9" gives " 5.9"; decimals are cut, not rounded). Signs and other characters are
    // ignored, "," counts as the decimal point, and decimals of a mask without a point are dropped.
    void setValue(const QString& value);
    void clearValue();
    // setValue() for a value whose whole-number part fits the places, so a converted weight is never cut to its
    // first digits (1102.3 lb read as 110.3); false, and the field unchanged, for one that does not.
    bool setValueIfWhole(const QString& value);

    // The mark the field shows at its point: "," in a language that writes decimals with a comma. Only the look
    // changes; text() keeps "." at the point, as every reader of the field expects.
    void setDecimalMark(QChar mark);
    QChar decimalMark() const { return m_decimalMark; }

    int integerPlaces() const { return m_intPlaces; }
    int decimalPlaces() const { return m_decPlaces; }
    QChar blankChar() const { return m_blank; }

    QSize sizeHint() const override;

signals:
    // A typed key changed nothing (a full field, a letter); the field has beeped.
    void keyRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Cells {
        QRect area;    // where the text is drawn
        int left = 0;  // x of the first place
        int digit = 0; // width of a digit place
        int point = 0; // width of the literal point
    };

    QString formatted() const;
    void assign(const QString& value);
    void showValue();
    void userEdited();
    void typeText(const QString& text);
    bool typeDigit(QChar digit);
    void toDecimalPart();
    void refuse();
    void backspace();
    void clearByUser();
    void copyValue();
    void pasteFrom(QClipboard::Mode mode);
    void syncFromText(const QString& text);
    void restartCaret();
    Cells cells() const;

    QString m_mask;
    int m_intPlaces = 0;
    int m_decPlaces = 0;
    bool m_hasPoint = false;
    QChar m_blank = u'_';
    QChar m_decimalMark = u'.';
    QString m_int;            // digits of the whole-number part, as typed
    QString m_dec;            // digits of the decimal part, as typed
    bool m_inDecimal = false; // typing goes into the decimal part
    bool m_syncing = false;   // our own setText() is running
    bool m_caretOn = true;
    QBasicTimer m_blink;
};

} // namespace zv::ui
