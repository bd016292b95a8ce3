#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace zv::ui {

// Message boxes and file dialogs go through here, so tests can answer them without a modal loop: queue an answer
// with setNextAnswer() (or a file name with setNextFileName()) and the next call returns it at once and records
// what it would have shown. Button texts are translated through the program's catalog.
class Dialogs {
public:
    enum class Kind { Information, Warning, Error, Confirmation };
    enum class Buttons { Ok, YesNo, OkCancel };
    enum class Result { Ok, Yes, No, Cancel, Closed };

    struct Shown {
        Kind kind;
        QString title;
        QString text;
        Buttons buttons;
    };

    // What a file dialog would have shown (the filter already in Qt's form).
    struct FileShown {
        bool save;
        QString title;
        QString filter;
    };

    static Result message(QWidget* parent, Kind kind, const QString& text, Buttons buttons = Buttons::Ok,
                          const QString& title = QString());
    // Empty when cancelled. filter is in the form "ZV activity files (*.morvina)|*.morvina". A saved name gets the
    // extension of the first filter in place of any other ("notes.txt" -> "notes.morvina"), and only then, when
    // that file exists, the user is asked whether to replace it (a queued name gets the same; No cancels it).
    static QString saveFileName(QWidget* parent, const QString& title, const QString& filter);
    static QString openFileName(QWidget* parent, const QString& title, const QString& filter);

    // Test seam.
    static void setNextAnswer(Result answer);
    static void setNextFileName(const QString& fileName);
    static const std::optional<Shown>& lastShown();
    static void clearLastShown();
    static int pendingAnswers();
    static int pendingFileNames();
    static const std::optional<FileShown>& lastFileDialog();
    // Forgets every queued answer and record, so one test's leftovers cannot answer the next. The handler stays.
    static void reset();
    // Tests: when a handler is set, a box or file dialog with no queued answer is not shown; the handler gets a
    // description with its text (a test fails there) and the call answers Closed, or no file name. Without a
    // handler, which is how the program runs, the real dialog is shown, on every platform.
    static void setUnansweredHandler(std::function<void(const QString& what)> handler);

    // "ZV activity files (*.morvina)|*.morvina" -> "ZV activity files (*.morvina)"; several pairs joined by "|"
    // become several filters, and a description without its pattern gets it appended.
    static QString toQtFilter(const QString& filter);
};

} // namespace zv::ui
