/*
 * Drives the dish dialog `d` with simulated keys and clicks, finding each control by its object
 * name through child(), which fails the test when a control is missing. addFood follows a user's
 * steps: typeKeys fills the find box, matchRow finds the match whose text starts with the name and
 * " (", a click selects it, typeKeys fills the grams field, and the chosen AddBy way adds it.
 * typeGrams edits the grams in column 2 of the ingredient grid through its named editor.
 * gridColumn, dishValue and dishValueNote read back what the dialog shows.
 */
#include "support/dishdialogdriver.h"

#include "support/programfolder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace zvtest {

void typeKeys(QWidget* d, const char* name, const QString& text)
{
    auto* field = child<QLineEdit>(d, name);
    QApplication::setActiveWindow(d);
    field->setFocus();
    field->selectAll();
    // Delete on the selected text empties the field first, so no earlier text stays in front of
    // the typed text.
    QTest::keyClick(field, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QListWidget* matchesOf(QWidget* d) { return child<QListWidget>(d, "DishFindResults"); }
QTableWidget* gridOf(QWidget* d) { return child<QTableWidget>(d, "DishIngredients"); }

int matchRow(QWidget* d, const QString& name)
{
    QListWidget* list = matchesOf(d);
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->text().startsWith(name + QStringLiteral(" (")))
            return r;
    return -1;
}

void addFood(QWidget* d, const QString& name, const QString& grams, AddBy by)
{
    typeKeys(d, "DishFind", name);
    QListWidget* list = matchesOf(d);
    const int row = matchRow(d, name);
    // On failure QVERIFY2 returns from addFood, so nothing is clicked when there is no match.
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("not found: ") + name));
    QListWidgetItem* item = list->item(row);
    // Scrolling first makes visualItemRect give a rectangle inside the viewport for the click.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    // Confirms that the click selected the row that was found.
    QCOMPARE(list->currentRow(), row);
    typeKeys(d, "DishAddGrams", grams);
    switch (by) {
    case AddBy::EnterInGrams:
        QTest::keyClick(child<QLineEdit>(d, "DishAddGrams"), Qt::Key_Return);
        break;
    case AddBy::AddButton:
        QTest::mouseClick(child<QPushButton>(d, "DishAdd"), Qt::LeftButton);
        break;
    case AddBy::DoubleClick:
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        break;
    case AddBy::EnterInList:
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        break;
    }
}

void typeGrams(QWidget* d, int row, const QString& grams, bool commit)
{
    QTableWidget* grid = gridOf(d);
    grid->setFocus();
    grid->setCurrentCell(row, 2);
    // Column 2 holds the grams. Opening the editor here lets the editor be found by name among the
    // grid's children.
    grid->edit(grid->model()->index(row, 2));
    auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("DishGramsEditor"));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, grams);
    // Without commit the editor stays open with the typed text, so a test can check an edit that
    // is still in progress.
    if (!commit)
        return;
    // The grid takes the cell's text and closes its editor when the event loop comes round.
    QTest::keyClick(editor, Qt::Key_Return);
    // The check runs again with the event loop turning until the editor is gone, so the new value
    // is in the cell before the caller reads it.
    QTRY_VERIFY(!grid->findChild<QLineEdit*>(QStringLiteral("DishGramsEditor")));
}

QStringList gridColumn(QWidget* d, int column)
{
    QStringList texts;
    QTableWidget* grid = gridOf(d);
    for (int r = 0; r < grid->rowCount(); ++r)
        texts.append(grid->item(r, column)->text());
    return texts;
}

QString dishValue(QWidget* d, const char* role)
{
    // The label's name is "DishValue" followed by the role, so "Energy" reads the control
    // "DishValueEnergy".
    return textOf(d, qPrintable(QStringLiteral("DishValue") + QLatin1String(role)));
}

QString dishValueNote(QWidget* d, const char* role)
{
    // The note is the tooltip of the same value label.
    return child<QLabel>(d, qPrintable(QStringLiteral("DishValue") + QLatin1String(role)))->toolTip();
}

void saveDish(QWidget* d) { QTest::mouseClick(child<QPushButton>(d, "DishSave"), Qt::LeftButton); }

} // namespace zvtest
