/*
 * Collects the Alt-letter marks shown on buttons, group-box titles and labels that have a buddy,
 * and checks them. marksUnder walks every descendant of each root that would be visible with the
 * root, takes its letter with mnemonicOf, and records it twice: in owners under the letter, as the
 * name of the control the letter reaches (a label's buddy rather than the label), and in letters
 * under that name. checkMarks then fails on any letter with more than one owner, and on any
 * required name that has no letter.
 */
#include "support/mnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace zvtest {

QChar mnemonicOf(const QString& text)
{
    // The loop stops one character before the end, so a trailing "&" marks nothing. For "Save &&
    // &quit" the "&&" pair is skipped and 'q' is returned.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        if (text.at(i) == QLatin1Char('&'))
            ++i; // "&&" is a plain "&"
    }
    return QChar();
}

// The Qt::Key codes for the letters A to Z are the upper-case character codes, so upper-casing the
// letter gives its key.
Qt::Key letterKey(QChar letter) { return Qt::Key(letter.toUpper().unicode()); }

Marks marksUnder(const QList<QWidget*>& roots)
{
    Marks marks;
    for (QWidget* root : roots) {
        for (QWidget* c : root->findChildren<QWidget*>()) {
            // isVisibleTo(root) keeps controls that are hidden only because the root itself is not
            // shown.
            if (!c->isVisibleTo(root))
                continue;
            QString text;
            QString target = c->objectName();
            if (auto* button = qobject_cast<QAbstractButton*>(c)) {
                text = button->text();
            } else if (auto* group = qobject_cast<QGroupBox*>(c)) {
                text = group->title();
            } else if (auto* label = qobject_cast<QLabel*>(c); label && label->buddy()) {
                text = label->text();
                target = label->buddy()->objectName();
            }
            const QChar letter = mnemonicOf(text);
            if (letter.isNull())
                continue;
            // A letter that reaches two targets, or the same target found twice, leaves two names
            // under that letter, and checkMarks reports both.
            marks.owners[letter] << target;
            marks.letters.insert(target, letter);
        }
    }
    return marks;
}

void checkMarks(const Marks& marks, const QStringList& required, const QString& where)
{
    // Each letter must have exactly one name. The message lists all of them, for example "Foods:
    // Alt+s on Save, Search".
    for (auto o = marks.owners.cbegin(); o != marks.owners.cend(); ++o)
        QVERIFY2(
            o.value().size() == 1,
            qPrintable(
                QStringLiteral("%1: Alt+%2 on %3").arg(where, QString(o.key()), o.value().join(QStringLiteral(", ")))));
    for (const QString& name : required)
        QVERIFY2(marks.letters.contains(name),
                 qPrintable(QStringLiteral("%1 has no Alt+letter on %2").arg(name, where)));
}

} // namespace zvtest
