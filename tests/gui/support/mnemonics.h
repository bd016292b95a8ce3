#pragma once

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class QWidget;

namespace zvtest {

// The letter a control's text marks for Alt (the one after a single "&", lower case); none when it marks none.
QChar mnemonicOf(const QString& text);
// The key of that letter, as Alt+letter presses it.
Qt::Key letterKey(QChar letter);

// The marks shown under some widgets: each letter with the controls it reaches (a field through its label, a
// group's first field through the group's title), and each control's letter.
struct Marks {
    QHash<QChar, QStringList> owners;
    QHash<QString, QChar> letters;
};
Marks marksUnder(const QList<QWidget*>& roots);

// No letter reaches two controls, and each of `required` has one; `where` names the window in a failure.
void checkMarks(const Marks& marks, const QStringList& required, const QString& where);

} // namespace zvtest
