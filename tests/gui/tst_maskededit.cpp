/*
 * Checks how MaskedEdit turns typed keys, values set in code, pastes, cuts, selections and mouse
 * clicks into masked text, and which signals it sends. Each expected text has one character per
 * mask place, with digits right-aligned in the whole part and left-aligned after the point. Tests
 * that press keys build the field through focusedField, which shows and focuses it first. The rest
 * use a bare field and call its methods directly. Many rows first set "77" so that a refused value
 * visibly leaves the old one in place.
 */
#include "ui/maskededit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using zv::ui::MaskedEdit;

// In the key columns below, "\b" is Backspace.
class TestMaskedEdit : public QObject {
    Q_OBJECT

private slots:
    // Each _data slot fills rows for the slot of the same name without the suffix, and QtTest runs
    // that slot once per row.
    void typing_data();
    void typing();
    void setValue_data();
    void setValue();
    void setValueIfWhole_data();
    void setValueIfWhole();
    void paste_data();
    void paste();
    void selectionIsReplacedOrCleared();
    void setTextGoesThroughTheMask();
    void signalsFollowUserEdits();
    void clickPicksThePart();
    void refusedKeysAreSignalled_data();
    void refusedKeysAreSignalled();
    void windowKeysPassThrough();

private:
    // A shown, focused field, as the user meets it.
    std::unique_ptr<MaskedEdit> focusedField(const QString& mask, const QString& value = QString());
};

// The window is activated and focused because QTest key clicks reach the widget through focus. If
// activation times out, only a warning is printed, and the row then fails at its compare.
std::unique_ptr<MaskedEdit> TestMaskedEdit::focusedField(const QString& mask, const QString& value)
{
    auto edit = std::make_unique<MaskedEdit>(mask);
    edit->setValue(value);
    edit->show();
    edit->activateWindow();
    edit->setFocus();
    if (!QTest::qWaitForWindowActive(edit.get()))
        qWarning("field window not active");
    return edit;
}

void TestMaskedEdit::typing_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");

    // An empty field's text is one blank per place, so "!999" gives three spaces; the "_" of the
    // mask never appears in text().
    QTest::newRow("empty") << "!999;1;_"
                           << ""
                           << "   ";
    // Digits fill the whole part from the right: "6" gives "  6", then "0" shifts it left to "
    // 60".
    QTest::newRow("weight 60") << "!999;1;_"
                               << "60"
                               << " 60";
    QTest::newRow("three digits") << "!999;1;_"
                                  << "100"
                                  << "100";
    // The fourth digit finds all three places taken and is dropped, without changing what is
    // already there.
    QTest::newRow("full part refuses") << "!999;1;_"
                                       << "1234"
                                       << "123";
    // Only the 6 and the 0 land; the letters, the minus sign and the space are dropped.
    QTest::newRow("letters refused") << "!999;1;_"
                                     << "6a-0 x"
                                     << " 60";
    QTest::newRow("zero") << "!999;1;_"
                          << "0"
                          << "  0";
    QTest::newRow("point refused without decimals") << "!999;1;_"
                                                    << "7."
                                                    << "  7";
    QTest::newRow("backspace") << "!999;1;_"
                               << "605\b"
                               << " 60";
    QTest::newRow("backspace to empty") << "!999;1;_"
                                        << "6\b\b"
                                        << "   ";
    QTest::newRow("four places") << "!9999;1;_"
                                 << "75"
                                 << "  75";
    QTest::newRow("two places") << "!99;1;_"
                                << "5"
                                << " 5";
    QTest::newRow("two places full") << "!99;1;_"
                                     << "305"
                                     << "30";
    QTest::newRow("pounds") << "!999.9;1;_"
                            << "220.5"
                            << "220.5";
    // A whole number typed alone still shows the point and a blank decimal place.
    QTest::newRow("pounds, whole only") << "!999.9;1;_"
                                        << "5"
                                        << "  5. ";
    QTest::newRow("pounds, decimal only") << "!999.9;1;_"
                                          << ".5"
                                          << "   .5";
    // A comma is taken as the decimal point.
    QTest::newRow("comma as point") << "!999.9;1;_"
                                    << "7,5"
                                    << "  7.5";
    QTest::newRow("decimal part full") << "!999.9;1;_"
                                       << "1.23"
                                       << "  1.2";
    QTest::newRow("coefficient") << "!99.999;1;_"
                                 << "5.994"
                                 << " 5.994";
    // Decimals fill from the left, so "12.5" leaves two blanks after the 5.
    QTest::newRow("coefficient, decimals left-aligned") << "!99.999;1;_"
                                                        << "12.5"
                                                        << "12.5  ";
    // Full whole-number places: further digits go on into the decimal places, as the places on screen show.
    QTest::newRow("coefficient, no point typed") << "!99.999;1;_"
                                                 << "5994"
                                                 << "59.94 ";
    // A leading zero takes a whole-number place but shows as a blank. With "05994", the 0 and 5
    // fill both places, so 9, 9 and 4 go into the decimals; without the zero, "59" fills them.
    QTest::newRow("coefficient, leading zero") << "!99.999;1;_"
                                               << "05994"
                                               << " 5.994";
    QTest::newRow("coefficient, full") << "!99.999;1;_"
                                       << "1234567"
                                       << "12.345";
    // A zero typed just before the point stays visible, unlike a leading zero followed by more
    // whole digits.
    QTest::newRow("coefficient, zero point") << "!99.999;1;_"
                                             << "0.5"
                                             << " 0.5  ";
    QTest::newRow("pounds, no point typed") << "!999.9;1;_"
                                            << "2205"
                                            << "220.5";
    QTest::newRow("pounds, leading zero") << "!999.9;1;_"
                                          << "0705"
                                          << " 70.5";
    QTest::newRow("pounds, full") << "!999.9;1;_"
                                  << "22057"
                                  << "220.5";
    QTest::newRow("food value, no point typed") << "!99.9;1;_"
                                                << "125"
                                                << "12.5";
    QTest::newRow("food value, leading zeros") << "!99.9;1;_"
                                               << "005"
                                               << " 0.5";
    QTest::newRow("leading zero, whole number") << "!999;1;_"
                                                << "060"
                                                << " 60";
    QTest::newRow("four places full") << "!9999;1;_"
                                      << "123456"
                                      << "1234";
    QTest::newRow("four places, leading zero") << "!9999;1;_"
                                               << "0250"
                                               << " 250";
    QTest::newRow("two places, leading zero") << "!99;1;_"
                                              << "07"
                                              << " 7";
    // Trace of the keys: "5994" gives "59.94 ". The backspaces remove 4 and 9, cross the point,
    // and remove the second 9, leaving " 5.". The 3 then joins the whole part as "53.".
    QTest::newRow("coefficient, back from overflow") << "!99.999;1;_"
                                                     << "5994\b\b\b\b3"
                                                     << "53.   ";
    QTest::newRow("coefficient, nothing") << "!99.999;1;_"
                                          << ""
                                          << "  .   ";
    QTest::newRow("backspace in decimals") << "!99.999;1;_"
                                           << "5.99\b4"
                                           << " 5.94 ";
    // The third backspace only moves back over the point and deletes nothing, so the 4 joins the
    // whole part.
    QTest::newRow("backspace leaves the decimals") << "!99.999;1;_"
                                                   << "5.99\b\b\b4"
                                                   << "54.   ";
    // 3 is removed, the point is crossed, and then 2 is removed, leaving "1" right-aligned.
    QTest::newRow("backspace through both parts") << "!99.9;1;_"
                                                  << "12.3\b\b\b"
                                                  << " 1. ";
    QTest::newRow("food value") << "!99.9;1;_"
                                << "6.6"
                                << " 6.6";
    QTest::newRow("food value, decimal only") << "!99.9;1;_"
                                              << ".5"
                                              << "  .5";
    // Once typing is in the decimals, a second point is ignored; the refusal rows show it is also
    // not signalled.
    QTest::newRow("second point harmless") << "!99.9;1;_"
                                           << "1..2"
                                           << " 1.2";
}

void TestMaskedEdit::typing()
{
    QFETCH(QString, mask);
    QFETCH(QString, keys);
    QFETCH(QString, expected);

    auto edit = focusedField(mask);
    QTest::keyClicks(edit.get(), keys);
    QCOMPARE(edit->text(), expected);
}

void TestMaskedEdit::setValue_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // setValue uses the same alignment rules as typing, without the per-key refusals.
    QTest::newRow("60") << "!999;1;_"
                        << "60"
                        << " 60";
    // A value already padded as the field shows it is taken unchanged.
    QTest::newRow("as shown") << "!999;1;_"
                              << " 18"
                              << " 18";
    QTest::newRow("empty") << "!999;1;_"
                           << ""
                           << "   ";
    QTest::newRow("empty with point") << "!99.9;1;_"
                                      << ""
                                      << "  . ";
    QTest::newRow("coefficient") << "!99.999;1;_"
                                 << "5.994"
                                 << " 5.994";
    QTest::newRow("comma") << "!99.999;1;_"
                           << "5,994"
                           << " 5.994";
    QTest::newRow("whole number into decimals") << "!999.9;1;_"
                                                << "220"
                                                << "220. ";
    // Extra decimals are cut off, so 5.994 keeps 5.9 and does not round to 6.0.
    QTest::newRow("decimals cut, not rounded") << "!99.9;1;_"
                                               << "5.994"
                                               << " 5.9";
    QTest::newRow("decimals dropped without point") << "!999;1;_"
                                                    << "5.5"
                                                    << "  5";
    // Unlike setValueIfWhole, setValue keeps the first digits that fit, so 1234 becomes 123.
    QTest::newRow("too many whole digits") << "!999;1;_"
                                           << "1234"
                                           << "123";
    QTest::newRow("decimal only") << "!99.9;1;_"
                                  << ".5"
                                  << "  .5";
}

void TestMaskedEdit::setValue()
{
    QFETCH(QString, mask);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    MaskedEdit edit(mask);
    // Setting "77" first checks that every row replaces a previous value, the empty value
    // included.
    edit.setValue(QStringLiteral("77"));
    edit.setValue(value);
    QCOMPARE(edit.text(), expected);
    edit.clearValue();
    // clearValue leaves only blanks, plus the point for masks with decimal places, which trimmed
    // gives "." or an empty string.
    QCOMPARE(edit.text().trimmed(), edit.decimalPlaces() ? QStringLiteral(".") : QString());
}

void TestMaskedEdit::setValueIfWhole_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("taken");
    // The text after the call shows whether the earlier "77" was kept.
    QTest::addColumn<QString>("expected"); // the text after the call

    QTest::newRow("fits") << "!999.9;1;_"
                          << "220.5" << true << "220.5";
    // A converted weight cut to its first digits would read as another weight.
    QTest::newRow("one whole digit too many") << "!999.9;1;_"
                                              << "1102.3" << false << " 77. ";
    // Decimals only cut, never refuse: 5.5 into "!999" is taken as 5.
    QTest::newRow("decimals are no reason to refuse") << "!999;1;_"
                                                      << "5.5" << true << "  5";
    // An empty value counts as taken and blanks the field.
    QTest::newRow("empty") << "!999;1;_"
                           << "" << true << "   ";
}

void TestMaskedEdit::setValueIfWhole()
{
    QFETCH(QString, mask);
    QFETCH(QString, value);
    QFETCH(bool, taken);
    QFETCH(QString, expected);

    MaskedEdit edit(mask);
    edit.setValue(QStringLiteral("77"));
    // Both the return value and the resulting text are checked: a refusal must leave " 77. "
    // untouched.
    QCOMPARE(edit.setValueIfWhole(value), taken);
    QCOMPARE(edit.text(), expected);
}

void TestMaskedEdit::paste_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    QTest::newRow("number") << "!999;1;_"
                            << ""
                            << "75"
                            << " 75";
    QTest::newRow("replaces the value") << "!999;1;_"
                                        << "100"
                                        << "75"
                                        << " 75";
    QTest::newRow("coefficient") << "!99.999;1;_"
                                 << ""
                                 << "5.994"
                                 << " 5.994";
    // Surrounding blanks are trimmed and the comma is read as the point before the text goes
    // through the mask.
    QTest::newRow("with blanks and comma") << "!999.9;1;_"
                                           << ""
                                           << "  220,5 "
                                           << "220.5";
    // A clipboard text with no usable digits leaves the start value in place instead of clearing
    // it.
    QTest::newRow("a word changes nothing") << "!999;1;_"
                                            << "60"
                                            << "abc"
                                            << " 60";
}

void TestMaskedEdit::paste()
{
    QFETCH(QString, mask);
    QFETCH(QString, start);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    auto edit = focusedField(mask, start);
    // The system clipboard is shared by every row, so each row sets its own text before pasting.
    QApplication::clipboard()->setText(clipboard);
    QTest::keySequence(edit.get(), QKeySequence::Paste);
    QCOMPARE(edit->text(), expected);
}

void TestMaskedEdit::selectionIsReplacedOrCleared()
{
    auto edit = focusedField(QStringLiteral("!999;1;_"), QStringLiteral("60"));

    // After select all, typed digits replace the whole value instead of being refused by a full
    // field.
    QTest::keySequence(edit.get(), QKeySequence::SelectAll);
    QVERIFY(edit->hasSelectedText());
    QTest::keyClicks(edit.get(), QStringLiteral("75"));
    QCOMPARE(edit->text(), QStringLiteral(" 75"));

    QTest::keySequence(edit.get(), QKeySequence::SelectAll);
    // Cut empties the field and puts the trimmed value "75" on the clipboard, not the padded "
    // 75".
    QTest::keySequence(edit.get(), QKeySequence::Cut);
    QCOMPARE(edit->text(), QStringLiteral("   "));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("75"));

    QTest::keyClicks(edit.get(), QStringLiteral("8"));
    QTest::keyClick(edit.get(), Qt::Key_Delete);
    // Delete right after typing "8" leaves the field empty again.
    QCOMPARE(edit->text(), QStringLiteral("   "));

    auto coefficient = focusedField(QStringLiteral("!99.999;1;_"), QStringLiteral("5.994"));
    QTest::keySequence(coefficient.get(), QKeySequence::SelectAll);
    QTest::keyClick(coefficient.get(), Qt::Key_Backspace);
    // Backspace over a selection clears both parts but keeps the point.
    QCOMPARE(coefficient->text(), QStringLiteral("  .   "));
}

void TestMaskedEdit::setTextGoesThroughTheMask()
{
    MaskedEdit edit(QStringLiteral("!999;1;_"));
    // setText goes through the mask like setValue, so "60" is right-aligned.
    edit.setText(QStringLiteral("60"));
    QCOMPARE(edit.text(), QStringLiteral(" 60"));
    edit.setText(QStringLiteral("100"));
    QCOMPARE(edit.text(), QStringLiteral("100"));
    // clear() leaves blanks, as an empty value does.
    edit.clear();
    QCOMPARE(edit.text(), QStringLiteral("   "));

    MaskedEdit pounds(QStringLiteral("!999.9;1;_"));
    pounds.setText(QStringLiteral("154.3"));
    QCOMPARE(pounds.text(), QStringLiteral("154.3"));
}

void TestMaskedEdit::signalsFollowUserEdits()
{
    auto edit = focusedField(QStringLiteral("!999;1;_"));
    // The spies are created after focusedField, so the start value set there is not counted.
    QSignalSpy edited(edit.get(), &QLineEdit::textEdited);
    QSignalSpy changed(edit.get(), &QLineEdit::textChanged);
    QSignalSpy finished(edit.get(), &QLineEdit::editingFinished);

    QTest::keyClicks(edit.get(), QStringLiteral("6x0"));
    // The refused "x" sends nothing, so only the 6 and the 0 count as edits. The signals carry the
    // masked texts "  6" and " 60".
    QCOMPARE(edited.size(), 2);
    QCOMPARE(edited.at(0).at(0).toString(), QStringLiteral("  6"));
    QCOMPARE(edited.at(1).at(0).toString(), QStringLiteral(" 60"));
    QCOMPARE(changed.size(), 2);
    QVERIFY(edit->isModified());

    // Refused keys and values set in code are no user edits.
    QTest::keyClicks(edit.get(), QStringLiteral("12"));
    // After " 60", the "1" fills the last place and counts as the third edit; the "2" is refused.
    QCOMPARE(edited.size(), 3);
    QTest::keyClicks(edit.get(), QStringLiteral("3"));
    // The "3" is refused because the field is full, so no edit is counted.
    QCOMPARE(edited.size(), 3);
    edit->setValue(QStringLiteral("18"));
    QCOMPARE(edited.size(), 3);
    // The four changes are the 6, the 0, the 1 and the setValue call, which changes the text
    // without counting as a user edit.
    QCOMPARE(changed.size(), 4);
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral(" 18"));

    // Leaving the field after typing is what the pages' exit handlers listen to.
    QCOMPARE(finished.size(), 0);
    // Losing focus after an edit sends editingFinished once.
    edit->clearFocus();
    QCOMPARE(finished.size(), 1);
}

void TestMaskedEdit::clickPicksThePart()
{
    auto edit = focusedField(QStringLiteral("!999.9;1;_"), QStringLiteral("220"));
    // A fixed width of 120 pixels gives the click positions below a known layout.
    edit->resize(120, edit->height());
    // The decimal place sits at the right edge; the whole number left of the point.
    QTest::mouseClick(edit.get(), Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
    QTest::keyClicks(edit.get(), QStringLiteral("5"));
    QCOMPARE(edit->text(), QStringLiteral("220.5"));

    // A click near the left edge lands in the whole part. The Backspace then removes that part's
    // last digit, so "220" becomes " 22" while the ".5" stays.
    QTest::mouseClick(edit.get(), Qt::LeftButton, {}, QPoint(8, edit->height() / 2));
    QTest::keyClick(edit.get(), Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral(" 22.5"));
}

void TestMaskedEdit::refusedKeysAreSignalled_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("keys");
    // The number of keyRefused signals expected for the keys of each row.
    QTest::addColumn<int>("refusals");

    QTest::newRow("accepted digits") << "!999;1;_"
                                     << "60" << 0;
    // Only the fourth digit is refused, so one signal is expected.
    QTest::newRow("full field") << "!999;1;_"
                                << "1234" << 1;
    QTest::newRow("letter") << "!999;1;_"
                            << "6a" << 1;
    QTest::newRow("point without decimals") << "!999;1;_"
                                            << "7." << 1;
    QTest::newRow("four places full") << "!9999;1;_"
                                      << "12345" << 1;
    QTest::newRow("two places full") << "!99;1;_"
                                     << "123" << 1;
    // With "59948", the 5 and 9 fill the whole part and 9, 4, 8 fill the three decimals, so no key
    // is refused.
    QTest::newRow("overflow into decimals is no refusal") << "!99.999;1;_"
                                                          << "59948" << 0;
    // 1 and 2 fill the whole part and 3, 4, 5 fill the decimals; only the 6 is refused.
    QTest::newRow("coefficient full") << "!99.999;1;_"
                                      << "123456" << 1;
    // The single decimal place takes the 5, so only the 7 is refused.
    QTest::newRow("pounds full") << "!999.9;1;_"
                                 << "220.57" << 1;
    QTest::newRow("food value, letter") << "!99.9;1;_"
                                        << "x" << 1;
    QTest::newRow("second point harmless") << "!99.9;1;_"
                                           << "1..2" << 0;
}

void TestMaskedEdit::refusedKeysAreSignalled()
{
    QFETCH(QString, mask);
    QFETCH(QString, keys);
    QFETCH(int, refusals);

    auto edit = focusedField(mask);
    // Only keys pressed after the spy is attached are counted.
    QSignalSpy refused(edit.get(), &MaskedEdit::keyRefused);
    QTest::keyClicks(edit.get(), keys);
    QCOMPARE(refused.size(), refusals);
}

void TestMaskedEdit::windowKeysPassThrough()
{
    // Escape closes dialogs and Return presses their default button: the field must not swallow them.
    MaskedEdit edit(QStringLiteral("!999;1;_"));
    // F1 stands for a function key with no text; Escape and Return are the dialog keys named
    // above.
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_F1)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QApplication::sendEvent(&edit, &press);
        // An accepted event would stop the dialog from seeing the key; the failure message gives
        // the key code in hex.
        QVERIFY2(!press.isAccepted(), qPrintable(QString::number(key, 16)));
    }
}

// QTEST_MAIN creates the QApplication that the widgets, focus handling and clipboard need before
// any slot runs.
QTEST_MAIN(TestMaskedEdit)
#include "tst_maskededit.moc"
