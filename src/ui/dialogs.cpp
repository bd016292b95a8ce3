#include "ui/dialogs.h"

#include "core/translation.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <deque>

namespace zv::ui {

namespace {

struct State {
    std::deque<Dialogs::Result> answers;
    std::deque<QString> fileNames;
    std::optional<Dialogs::Shown> lastShown;
    std::optional<Dialogs::FileShown> lastFileDialog;
    QString lastDirectory;
    std::function<void(const QString&)> unanswered;
};

State& state()
{
    static State s;
    return s;
}

// Tests answer every box through the seam; one they did not expect goes to their handler instead of a modal
// loop nobody would end.
bool reportedUnanswered(const QString& what)
{
    if (!state().unanswered)
        return false;
    state().unanswered(what);
    return true;
}

QMessageBox::Icon iconOf(Dialogs::Kind kind)
{
    switch (kind) {
    case Dialogs::Kind::Information:
        return QMessageBox::Information;
    case Dialogs::Kind::Warning:
        return QMessageBox::Warning;
    case Dialogs::Kind::Error:
        return QMessageBox::Critical;
    case Dialogs::Kind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The extension a saved file must have: the one of the first filter, when it names one ("*.morvina").
QString requiredSuffix(const QString& filter)
{
    const QString first = filter.section(u'|', 1, 1).section(u';', 0, 0).trimmed();
    if (first.startsWith(QLatin1String("*.")) && first.indexOf(u'*', 1) < 0 && first.indexOf(u'?') < 0)
        return first.mid(2);
    return QString();
}

// "notes" and "notes.txt" become "notes.morvina": the name is made the one that will be written before anyone is
// asked whether to replace it.
QString withSuffix(const QString& name, const QString& suffix)
{
    if (name.isEmpty() || suffix.isEmpty())
        return name;
    const qsizetype slash = qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > slash ? name.left(dot) : name;
    return stem + u'.' + suffix;
}

// The file dialog's own question would name what the user typed, not what is written; this one names the file
// that is replaced.
bool mayReplace(QWidget* parent, const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    const QString question =
        zv::_("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path));
    return Dialogs::message(parent, Dialogs::Kind::Confirmation, question, Dialogs::Buttons::YesNo)
        == Dialogs::Result::Yes;
}

QString fileDialog(QWidget* parent, bool save, const QString& title, const QString& filter)
{
    State& s = state();
    const QString qtFilter = Dialogs::toQtFilter(filter);
    const QString suffix = save ? requiredSuffix(filter) : QString();
    s.lastFileDialog = Dialogs::FileShown{save, title, qtFilter};
    if (!s.fileNames.empty()) {
        // A queued name is what the user typed: it goes through the same suffix and question as a real one, and
        // a No cancels.
        QString name = s.fileNames.front();
        s.fileNames.pop_front();
        if (!save)
            return name;
        name = withSuffix(name, suffix);
        return name.isEmpty() || mayReplace(parent, name) ? name : QString();
    }
    if (reportedUnanswered(QStringLiteral("file dialog \"%1\"").arg(title)))
        return QString();

    QFileDialog dialog(parent, title, s.lastDirectory, qtFilter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!suffix.isEmpty())
            dialog.setDefaultSuffix(suffix);
    }
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        s.lastDirectory = dialog.directory().absolutePath();
        const QString name = save ? withSuffix(dialog.selectedFiles().value(0), suffix)
                                  : dialog.selectedFiles().value(0);
        // No to the question goes back to the dialog, as its own question would.
        if (!save || mayReplace(parent, name))
            return name;
        dialog.selectFile(QFileInfo(name).fileName());
    }
}

} // namespace

Dialogs::Result Dialogs::message(QWidget* parent, Kind kind, const QString& text, Buttons buttons, const QString& title)
{
    State& s = state();
    const QString shownTitle = title.isEmpty() ? QStringLiteral("Zelvora") : title;
    s.lastShown = Shown{kind, shownTitle, text, buttons};
    if (!s.answers.empty()) {
        const Result answer = s.answers.front();
        s.answers.pop_front();
        return answer;
    }
    if (reportedUnanswered(QStringLiteral("message box \"%1\"").arg(text)))
        return Result::Closed;

    QMessageBox box(iconOf(kind), shownTitle, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* accept = nullptr;
    QPushButton* reject = nullptr;
    Result acceptResult = Result::Ok;
    Result rejectResult = Result::Closed;
    switch (buttons) {
    case Buttons::Ok:
        accept = box.addButton(zv::_("OK"), QMessageBox::AcceptRole);
        box.setEscapeButton(accept);
        break;
    case Buttons::YesNo:
        accept = box.addButton(zv::_("Yes"), QMessageBox::YesRole);
        reject = box.addButton(zv::_("No"), QMessageBox::NoRole);
        acceptResult = Result::Yes;
        rejectResult = Result::No;
        break;
    case Buttons::OkCancel:
        accept = box.addButton(zv::_("OK"), QMessageBox::AcceptRole);
        reject = box.addButton(zv::_("Cancel"), QMessageBox::RejectRole);
        rejectResult = Result::Cancel;
        break;
    }
    if (reject)
        box.setEscapeButton(reject);
    box.setDefaultButton(accept);
    // Closing the box by its close box reports its escape button as clicked (for an OK-only box, OK); only a
    // real click on a button counts as that button's answer.
    const QAbstractButton* clicked = nullptr;
    QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&clicked](QAbstractButton* b) { clicked = b; });
    box.exec();

    if (clicked == accept)
        return acceptResult;
    if (reject && clicked == reject)
        return rejectResult;
    return Result::Closed;
}

QString Dialogs::saveFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return fileDialog(parent, true, title, filter);
}

QString Dialogs::openFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return fileDialog(parent, false, title, filter);
}

QString Dialogs::toQtFilter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter.trimmed();
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        const QString patterns = parts.value(i + 1).split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        if (patterns.isEmpty()) {
            if (!description.isEmpty())
                filters << description;
            continue;
        }
        const QString inParentheses = u'(' + patterns + u')';
        if (description.isEmpty())
            description = inParentheses;
        else if (!description.endsWith(inParentheses))
            description += u' ' + inParentheses;
        filters << description;
    }
    return filters.join(QLatin1String(";;"));
}

void Dialogs::setNextAnswer(Result answer) { state().answers.push_back(answer); }

void Dialogs::setNextFileName(const QString& fileName) { state().fileNames.push_back(fileName); }

const std::optional<Dialogs::Shown>& Dialogs::lastShown() { return state().lastShown; }

void Dialogs::clearLastShown() { state().lastShown.reset(); }

int Dialogs::pendingAnswers() { return int(state().answers.size()); }

int Dialogs::pendingFileNames() { return int(state().fileNames.size()); }

const std::optional<Dialogs::FileShown>& Dialogs::lastFileDialog() { return state().lastFileDialog; }

void Dialogs::reset()
{
    State& s = state();
    s.answers.clear();
    s.fileNames.clear();
    s.lastShown.reset();
    s.lastFileDialog.reset();
}

void Dialogs::setUnansweredHandler(std::function<void(const QString&)> handler)
{
    state().unanswered = std::move(handler);
}

} // namespace zv::ui
