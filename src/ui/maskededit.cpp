/*
 * Implements a numeric line edit with a fixed mask, whose real state is m_int and m_dec, the typed
 * digits of each part, and m_inDecimal, the part typing goes into; QLineEdit's text is only
 * formatted() from them. Keys, input-method commits, pastes and the context menu change those
 * members and then call userEdited(), which redraws through showValue() and emits textEdited()
 * only if the text changed. A setText() from outside reaches syncFromText() through textChanged
 * and is read as a value, while m_syncing stops the field's own setText() being read back.
 * paintEvent() draws each place in a fixed-width cell, with its own caret blinking on m_blink.
 */
#include "ui/maskededit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDebug>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

namespace zv::ui {

namespace {

// QLineEdit keeps these margins between its frame and its text.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

// Accepts '.', ',' and the first character of the default locale's decimal point, so either mark
// moves typing into the decimals.
bool isDecimalPoint(QChar c) { return c == u'.' || c == u',' || c == QLocale().decimalPoint().front(); }

// Keeps only the ASCII digits in order, so signs, spaces and separators vanish: "-1 2" gives "12".
QString digitsOf(QStringView text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

} // namespace

// Places come from the first ';' field and the blank from the first character of the third; the
// second field is not read. A '9' or '0' counts toward the whole part until the first '.', toward
// the decimals after it, and a second '.' or anything else but '!' is only warned about.
// "!99.999;1;_" gives 2 whole places, 3 decimal places, a point and '_'.
MaskedEdit::MaskedEdit(const QString& mask, QWidget* parent) : QLineEdit(parent), m_mask(mask)
{
    const QStringList fields = mask.split(u';');
    const QString places = fields.value(0);
    if (fields.size() > 2 && !fields.at(2).isEmpty())
        m_blank = fields.at(2).front();
    for (QChar c : places) {
        if (c == u'9' || c == u'0') {
            (m_hasPoint ? m_decPlaces : m_intPlaces) += 1;
        } else if (c == u'.' && !m_hasPoint) {
            m_hasPoint = true;
        } else if (c != u'!') {
            qWarning() << "MaskedEdit: unsupported mask character" << c << "in" << mask;
        }
    }

    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The formatted text always has exactly this length: 2 + 1 + 3 = 6 for "!99.999".
    setMaxLength(m_intPlaces + (m_hasPoint ? 1 + m_decPlaces : 0));
    setAcceptDrops(false);
    setDragEnabled(false);
    setInputMethodHints(m_hasPoint ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    // Routes setText() and clear() from outside through syncFromText().
    connect(this, &QLineEdit::textChanged, this, &MaskedEdit::syncFromText);
    // Fills the still empty field with its blanks, "   " for "!999".
    showValue();
}

QString MaskedEdit::formatted() const
{
    // A leading zero fills its place while typing (0 5 9 9 4 is 05.994) but is shown blank, as on paper.
    QStringView whole(m_int);
    while (whole.size() > 1 && whole.front() == u'0')
        whole = whole.mid(1);
    // Never negative, because assign() and typeDigit() keep m_int within m_intPlaces and m_dec
    // within m_decPlaces. At least one digit stays, so m_int "00" in "!99" shows " 0"; m_int "05"
    // with m_dec "9" in "!99.999" gives " 5.9  ".
    QString text = QString(m_intPlaces - whole.size(), u' ') + whole.toString();
    if (m_hasPoint)
        text += u'.' + m_dec + QString(m_decPlaces - m_dec.size(), u' ');
    return text;
}

void MaskedEdit::assign(const QString& value)
{
    // Splits at the first point character only; later ones are dropped by digitsOf() like any
    // other non-digit.
    qsizetype point = -1;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (isDecimalPoint(value.at(i))) {
            point = i;
            break;
        }
    }
    const QStringView all(value);
    m_int = digitsOf(point < 0 ? all : all.left(point)).left(m_intPlaces);
    m_dec = point < 0 ? QString() : digitsOf(all.mid(point + 1)).left(m_decPlaces);
    // A value with decimals leaves typing in the decimal part, so the caret goes after the last
    // decimal; a mask without a point never enters it.
    m_inDecimal = m_hasPoint && !m_dec.isEmpty();
}

void MaskedEdit::setValue(const QString& value)
{
    assign(value);
    showValue();
}

void MaskedEdit::clearValue() { setValue(QString()); }

// Counts every character before the first '.', signs and blanks included, and only '.' splits
// here, not ','. "1102.3" in "!999.9" has 4 > 3 and is refused.
bool MaskedEdit::setValueIfWhole(const QString& value)
{
    if (int(value.section(QLatin1Char('.'), 0, 0).size()) > m_intPlaces)
        return false;
    setValue(value);
    return true;
}

void MaskedEdit::showValue()
{
    const QString text = formatted();
    // Setting the same text again is skipped; m_syncing marks the field's own setText() so that
    // syncFromText() does not read it back as a new value.
    if (QLineEdit::text() != text) {
        m_syncing = true;
        QLineEdit::setText(text);
        m_syncing = false;
    }
    // QLineEdit's cursor stays where the painted caret stands: after the typed decimals, else
    // right after the whole-number places. " 5.9  " in "!99.999" puts it at 2 + 1 + 1 = 4.
    setCursorPosition(m_inDecimal ? m_intPlaces + 1 + int(m_dec.size()) : m_intPlaces);
    // Every change shows the caret at once and restarts its blinking.
    restartCaret();
}

// Compares the text around showValue() so that modified and textEdited() follow only visible
// changes: a second '0' typed into "!999" makes m_int "00", still shown as "  0", and emits
// nothing.
void MaskedEdit::userEdited()
{
    const QString before = QLineEdit::text();
    showValue();
    const QString after = QLineEdit::text();
    if (after != before) {
        setModified(true);
        emit textEdited(after);
    }
}

// setText("12.5") on "!99.9" shows "12.5"; setText("abc") empties every place, since no digits
// remain.
void MaskedEdit::syncFromText(const QString& text)
{
    // Someone called setText() (or clear()) directly: read what they gave as a value and show it masked.
    if (m_syncing)
        return;
    const QString copy = text;
    setValue(copy);
}

// Returns false when the chosen part is full, which typeText() turns into a refusal. In "!99.999"
// with m_int "12", typing 3 switches to the decimals and gives m_dec "3"; in a mask without a
// point, a full whole part refuses every digit.
bool MaskedEdit::typeDigit(QChar digit)
{
    // With the whole-number places full the next digit goes on into the decimal places, as the places on
    // screen suggest: 2 2 0 5 in "!999.9" is 220.5.
    if (!m_inDecimal && m_hasPoint && m_int.size() >= m_intPlaces)
        m_inDecimal = true;
    QString& part = m_inDecimal ? m_dec : m_int;
    const int places = m_inDecimal ? m_decPlaces : m_intPlaces;
    if (part.size() >= places)
        return false;
    part += digit;
    return true;
}

void MaskedEdit::toDecimalPart()
{
    if (m_hasPoint)
        m_inDecimal = true;
}

// Each character is handled on its own: bad ones are skipped and the rest still typed, then one
// redraw and at most one beep follow. "1a2" into "!999" gives "12" and a beep.
void MaskedEdit::typeText(const QString& text)
{
    if (isReadOnly() || text.isEmpty())
        return;
    bool accepted = false;
    bool refused = false;
    for (QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        // A point in a mask without one is refused like a letter.
        if (!digit && !(isDecimalPoint(c) && m_hasPoint)) {
            refused = true;
            continue;
        }
        // Typing over a selection replaces it, as in any line edit.
        if (hasSelectedText()) {
            // Only the first accepted character clears the selection, since deselect() removes it;
            // a refused character leaves it in place.
            deselect();
            m_int.clear();
            m_dec.clear();
            m_inDecimal = false;
            accepted = true;
        }
        if (!digit) {
            toDecimalPart();
            accepted = true;
        } else if (typeDigit(c)) {
            accepted = true;
        } else {
            refused = true;
        }
    }
    if (accepted)
        userEdited();
    if (refused)
        refuse();
}

void MaskedEdit::refuse()
{
    // A key that changes nothing must not pass unnoticed: the user would go on typing into a full field.
    QApplication::beep();
    emit keyRefused();
}

// In an empty decimal part Backspace only steps back to the whole part: " 5.   " keeps its 5 and
// the next Backspace removes it. On an empty field nothing changes and userEdited() emits nothing.
void MaskedEdit::backspace()
{
    if (m_inDecimal) {
        if (m_dec.isEmpty())
            m_inDecimal = false;
        else
            m_dec.chop(1);
    } else if (!m_int.isEmpty()) {
        m_int.chop(1);
    }
    userEdited();
}

void MaskedEdit::clearByUser()
{
    deselect();
    m_int.clear();
    m_dec.clear();
    m_inDecimal = false;
    userEdited();
}

// The mark sets the width of the point cell in cells(), so the size and the painting are redone;
// the text keeps '.'.
void MaskedEdit::setDecimalMark(QChar mark)
{
    if (mark == m_decimalMark)
        return;
    m_decimalMark = mark;
    updateGeometry();
    update();
}

// trimmed() drops blank places, so a selected " 5.9  " copies "5.9", with '.' whatever mark is
// shown; a selection of blanks only copies nothing.
void MaskedEdit::copyValue()
{
    const QString selected = selectedText().trimmed();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

// The whole value is replaced whatever the selection covers, by setValue()'s cutting rules:
// "12.57" into "!99.9" gives "12.5". A paste without digits is ignored without a beep.
void MaskedEdit::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode).trimmed();
    // Only a number replaces the field; pasting a word changes nothing.
    if (digitsOf(pasted).isEmpty())
        return;
    deselect();
    assign(pasted);
    userEdited();
}

// Every key is accepted unless it reaches the end, and QLineEdit::keyPressEvent() runs only for
// Return and Enter, so its own editing never touches the text.
void MaskedEdit::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event == QKeySequence::SelectAll) {
        selectAll();
        update();
        return;
    }
    if (event == QKeySequence::Copy) {
        copyValue();
        return;
    }
    if (event == QKeySequence::Cut) {
        copyValue();
        if (!isReadOnly() && hasSelectedText())
            clearByUser();
        return;
    }
    if (event == QKeySequence::Paste) {
        pasteFrom(QClipboard::Clipboard);
        return;
    }
    // The field keeps no history, so Undo and Redo are swallowed.
    if (event == QKeySequence::Undo || event == QKeySequence::Redo)
        return;

    switch (event->key()) {
    case Qt::Key_Backspace:
        if (isReadOnly())
            return;
        if (hasSelectedText())
            clearByUser();
        else
            backspace();
        return;
    case Qt::Key_Delete:
        if (!isReadOnly())
            clearByUser();
        return;
    // The caret moves by part, not by place: Left and Home go to the whole-number part, Right and
    // End to the decimals, which changes nothing without a point.
    case Qt::Key_Left:
    case Qt::Key_Home:
        deselect();
        m_inDecimal = false;
        showValue();
        return;
    case Qt::Key_Right:
    case Qt::Key_End:
        deselect();
        toDecimalPart();
        showValue();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Lets QLineEdit emit returnPressed()/editingFinished() and pass the key on to a default button.
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }

    const QString text = event->text();
    // Ctrl or Meta combinations that are no shortcut above are left to the window rather than
    // typed.
    if (!text.isEmpty() && text.front().isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        typeText(text);
        return;
    }
    // Escape, function keys and the like belong to the window.
    event->ignore();
}

// Only committed text is typed; the pre-edit string is not shown.
void MaskedEdit::inputMethodEvent(QInputMethodEvent* event)
{
    typeText(event->commitString());
    event->accept();
}

// Each place is as wide as the widest digit, so the places line up in any font; the point cell is
// the mark's width plus 2. With 7-pixel digits and a 4-pixel mark, "!99.999" spans 7 × 5 + 6 = 41
// pixels, ending one pixel left of the area's right edge.
MaskedEdit::Cells MaskedEdit::cells() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    Cells cells;
    cells.area = style()
                     ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                     .marginsRemoved(textMargins())
                     .adjusted(HorizontalMargin, VerticalMargin, -HorizontalMargin, -VerticalMargin);
    const QFontMetrics metrics = fontMetrics();
    for (char c = '0'; c <= '9'; ++c)
        cells.digit = qMax(cells.digit, metrics.horizontalAdvance(QLatin1Char(c)));
    cells.point = m_hasPoint ? metrics.horizontalAdvance(m_decimalMark) + 2 : 0;
    const int width = cells.digit * (m_intPlaces + m_decPlaces) + cells.point;
    // Right-aligned, one pixel kept free for the caret after the last place.
    cells.left = cells.area.right() - 1 - width;
    return cells;
}

// Paints everything itself over the style's frame, instead of QLineEdit's text. Blanks appear as
// m_blank only while the field has focus and is editable, faded to 45% unless selected, and the
// character at the point index is drawn as m_decimalMark.
void MaskedEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);

    const Cells c = cells();
    painter.setClipRect(c.area);
    const QFontMetrics metrics = fontMetrics();
    const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
        : isActiveWindow()                          ? QPalette::Active
                                                    : QPalette::Inactive;
    const QPalette& colours = palette();
    const QColor textColour = colours.color(group, QPalette::Text);
    QColor blankColour = textColour;
    blankColour.setAlphaF(0.45f);
    // Centres one text line vertically in the area, rounding an odd gap upward.
    const int top = c.area.top() + (c.area.height() - metrics.height() + 1) / 2;

    const QString text = QLineEdit::text();
    const int selStart = hasSelectedText() ? selectionStart() : -1;
    const int selEnd = hasSelectedText() ? selectionEnd() : -1;
    const bool editing = hasFocus() && !isReadOnly();
    int x = c.left;
    int caretX = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const bool point = m_hasPoint && i == m_intPlaces;
        const int width = point ? c.point : c.digit;
        const QRect cell(x, top, width, metrics.height());
        QColor pen = textColour;
        if (i >= selStart && i < selEnd) {
            painter.fillRect(cell, colours.color(group, QPalette::Highlight));
            pen = colours.color(group, QPalette::HighlightedText);
        }
        if (ch != u' ') {
            painter.setPen(pen);
            painter.drawText(cell, Qt::AlignCenter, QString(point ? m_decimalMark : ch));
        } else if (editing) {
            painter.setPen(i >= selStart && i < selEnd ? pen : blankColour);
            painter.drawText(cell, Qt::AlignCenter, QString(m_blank));
        }
        // The caret stands right of the last whole-number place, or right of the last typed
        // decimal, which is the point cell when none is typed.
        if (!m_inDecimal && i == m_intPlaces - 1)
            caretX = x + width;
        if (m_inDecimal && i == m_intPlaces + int(m_dec.size()))
            caretX = x + width;
        x += width;
    }
    // With no whole-number places, the loop sets no caret outside the decimals, so the caret goes
    // before the first place.
    if (m_intPlaces == 0 && !m_inDecimal)
        caretX = c.left;

    if (editing && m_caretOn && !hasSelectedText() && caretX >= 0) {
        const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
        painter.fillRect(QRect(caretX, top, qMax(1, caretWidth), metrics.height()), textColour);
    }
}

// Leaves room for every place plus two more digit cells, the point and the margins; the style then
// adds its frame, and the height stays QLineEdit's. ensurePolished() makes the style and font
// final before measuring.
QSize MaskedEdit::sizeHint() const
{
    ensurePolished();
    const Cells c = cells();
    const QMargins margins = textMargins();
    const int contentWidth = c.digit * (m_intPlaces + m_decPlaces + 2) + c.point + 2 * HorizontalMargin + margins.left()
        + margins.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize base = QLineEdit::sizeHint();
    const int width = style()
                          ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(contentWidth, fontMetrics().height()),
                                             this)
                          .width();
    return {width, base.height()};
}

// Other buttons are swallowed, so QLineEdit moves no cursor and starts no selection.
void MaskedEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // A click picks the part to type into: left of the point the whole number, right of it the decimals.
    const Cells c = cells();
    deselect();
    // The boundary lies half way across the point cell.
    m_inDecimal = m_hasPoint && event->position().x() >= c.left + c.digit * m_intPlaces + c.point / 2;
    showValue();
    event->accept();
}

// Swallowed, so dragging selects nothing.
void MaskedEdit::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void MaskedEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // Pastes the primary selection on the middle button where the platform has one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection())
        pasteFrom(QClipboard::Selection);
    event->accept();
}

void MaskedEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A left double-click selects the whole field; there are no words to pick.
    if (event->button() == Qt::LeftButton)
        selectAll();
    update();
    event->accept();
}

void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The caret goes to the end of what the field holds.
    m_inDecimal = m_hasPoint && !m_dec.isEmpty();
    // Starts the blink now that the field has focus.
    restartCaret();
}

void MaskedEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Stopping the blink and repainting hides the caret and the blanks, which are drawn only while
    // editing.
    m_blink.stop();
    update();
}

void MaskedEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // QLineEdit's own menu would edit the text behind the mask's back; these entries go through the mask. The
    // texts are QLineEdit's, so Qt's translations apply.
    QMenu menu(this);
    // Select All and Delete are offered only while some digit is held.
    const bool hasValue = !m_int.isEmpty() || !m_dec.isEmpty();
    const bool canPaste = !isReadOnly() && QGuiApplication::clipboard()->mimeData()
        && QGuiApplication::clipboard()->mimeData()->hasText();
    auto entry = [&](const char* text, QKeySequence::StandardKey key, bool enabled) {
        QString label = QCoreApplication::translate("QLineEdit", text);
        const QKeySequence sequence(key);
        if (!sequence.isEmpty())
            label += u'\t' + sequence.toString(QKeySequence::NativeText);
        QAction* action = menu.addAction(label);
        action->setEnabled(enabled);
        return action;
    };
    QAction* cut = entry("Cu&t", QKeySequence::Cut, !isReadOnly() && hasSelectedText());
    QAction* copy = entry("&Copy", QKeySequence::Copy, hasSelectedText());
    QAction* paste = entry("&Paste", QKeySequence::Paste, canPaste);
    // UnknownKey gives an empty sequence, so Delete's label gets no shortcut text.
    QAction* clear = entry("Delete", QKeySequence::UnknownKey, !isReadOnly() && hasValue);
    menu.addSeparator();
    QAction* all = entry("Select All", QKeySequence::SelectAll, hasValue);

    // exec() blocks until a choice; a dismissed menu returns null and matches no entry.
    QAction* chosen = menu.exec(event->globalPos());
    // Cut clears the whole value, not only the selected places.
    if (chosen == cut) {
        copyValue();
        clearByUser();
    } else if (chosen == copy) {
        copyValue();
    } else if (chosen == paste) {
        pasteFrom(QClipboard::Clipboard);
    } else if (chosen == clear) {
        clearByUser();
    } else if (chosen == all) {
        selectAll();
        update();
    }
    event->accept();
}

// A flash time of zero or less, or a field without focus, keeps the caret on without blinking;
// otherwise each phase lasts half the flash time, 500 ms for 1000.
void MaskedEdit::restartCaret()
{
    m_caretOn = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
    update();
}

void MaskedEdit::timerEvent(QTimerEvent* event)
{
    // Any other timer belongs to QLineEdit.
    if (event->timerId() == m_blink.timerId()) {
        m_caretOn = !m_caretOn;
        update();
        return;
    }
    QLineEdit::timerEvent(event);
}

} // namespace zv::ui
