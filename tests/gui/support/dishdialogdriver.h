#pragma once

#include <QString>
#include <QStringList>

class QListWidget;
class QTableWidget;
class QWidget;

namespace zvtest {

// The dish editor driven as a user drives it; `d` is its dialog.

// Types into a named field as a user does: the focus there, the field emptied, the text typed key by key (letters
// beyond ASCII too, as a keyboard layout sends them).
void typeKeys(QWidget* d, const char* name, const QString& text);

QListWidget* matchesOf(QWidget* d);
QTableWidget* gridOf(QWidget* d);
// The row of the find box's list that shows `name` (each match is "name (kind)"); -1 when none.
int matchRow(QWidget* d, const QString& name);

enum class AddBy { EnterInGrams, AddButton, DoubleClick, EnterInList };
// Finds `name` in the find box, picks it among the matches and adds `grams` of it the way `by` says.
void addFood(QWidget* d, const QString& name, const QString& grams, AddBy by = AddBy::EnterInGrams);
// Types into the grams cell of ingredient `row`: the cell's editor opened, the text replaced key by key; `commit`
// ends the edit with Enter.
void typeGrams(QWidget* d, int row, const QString& grams, bool commit = true);
// The texts of one column of the ingredients, top to bottom.
QStringList gridColumn(QWidget* d, int column);
// One value per 100 g as shown ("Energy", "Protein", ... as the value labels are named), and its note.
QString dishValue(QWidget* d, const char* role);
QString dishValueNote(QWidget* d, const char* role);
void saveDish(QWidget* d);

} // namespace zvtest
