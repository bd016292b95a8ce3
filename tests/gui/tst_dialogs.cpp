/*
 * Tests Dialogs, the program's single entry point for message boxes and file dialogs, mostly in
 * scripted mode. Here, replies queued with setNextAnswer and setNextFileName are used in order by
 * message, saveFileName and openFileName. These calls record what they would have shown in
 * lastShown and lastFileDialog instead of opening a window. Answers and file names are kept in
 * separate queues. A call that finds no reply of its own kind returns Closed or an empty name and
 * passes a description to the unanswered handler, which init points at a list each test can
 * inspect. Other tests cover converting pipe-style filters to Qt's form, the extension and replace
 * question on save, and the real QMessageBox used when no handler is set.
 */
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using zv::ui::Dialogs;

// This declaration lets Dialogs::Buttons be used directly as a QTest data column and read back
// with QFETCH.
Q_DECLARE_METATYPE(Dialogs::Buttons)

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void answersComeInOrder();
    void recordsWhatItWouldShow_data();
    void recordsWhatItWouldShow();
    void forgottenAnswerDoesNotBlock();
    void fileNames();
    void forgottenFileNameDoesNotBlock();
    void savedNameIsTheWrittenOne_data();
    void savedNameIsTheWrittenOne();
    void filterConversion_data();
    void filterConversion();
    void realBoxAnswers_data();
    void realBoxAnswers();
};

namespace {
// What the handler was told of boxes nobody answered.
QStringList unanswered;
} // namespace

void TestDialogs::init()
{
    // Each test starts with empty queues, no recorded dialogs and a handler that collects
    // descriptions. realBoxAnswers is the only test that removes the handler.
    Dialogs::reset();
    unanswered.clear();
    Dialogs::setUnansweredHandler([](const QString& what) { unanswered << what; });
}

void TestDialogs::answersComeInOrder()
{
    Dialogs::setNextAnswer(Dialogs::Result::Yes);
    Dialogs::setNextAnswer(Dialogs::Result::No);
    Dialogs::setNextAnswer(Dialogs::Result::Cancel);
    // pendingAnswers counts queued answers that have not been used yet.
    QCOMPARE(Dialogs::pendingAnswers(), 3);

    QCOMPARE(Dialogs::message(nullptr, Dialogs::Kind::Confirmation, QStringLiteral("Quit?"), Dialogs::Buttons::YesNo),
             Dialogs::Result::Yes);
    QCOMPARE(Dialogs::message(nullptr, Dialogs::Kind::Confirmation, QStringLiteral("Sure?"), Dialogs::Buttons::YesNo),
             Dialogs::Result::No);
    // Two of the three answers are used. lastShown holds only the most recent box, the second one.
    QCOMPARE(Dialogs::pendingAnswers(), 1);
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Sure?"));
    QCOMPARE(Dialogs::message(nullptr, Dialogs::Kind::Warning, QStringLiteral("Go on?"), Dialogs::Buttons::OkCancel),
             Dialogs::Result::Cancel);
    QCOMPARE(Dialogs::pendingAnswers(), 0);

    // A queued file name is not an answer to a message box, and the other way round.
    Dialogs::setNextFileName(QStringLiteral("a.morvina"));
    // The file name queued just before is not used by a message box. Information with no buttons
    // given returns Closed and is reported, and the name stays queued.
    QCOMPARE(Dialogs::message(nullptr, Dialogs::Kind::Information, QStringLiteral("Done.")), Dialogs::Result::Closed);
    // The handler receives the dialog's kind and its text in quotes, for example message box
    // "Done.".
    QCOMPARE(unanswered, QStringList{QStringLiteral("message box \"Done.\"")});
    QCOMPARE(Dialogs::pendingFileNames(), 1);
}

void TestDialogs::recordsWhatItWouldShow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Dialogs::Buttons>("buttons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expectedTitle");

    // An empty title is recorded as the default "Zelvora". A title that is given is kept as it is.
    QTest::newRow("error, default title")
        << int(Dialogs::Kind::Error) << Dialogs::Buttons::Ok << QString() << "Zelvora";
    QTest::newRow("confirmation, own title")
        << int(Dialogs::Kind::Confirmation) << Dialogs::Buttons::YesNo << "Localization problem"
        << "Localization problem";
    QTest::newRow("information") << int(Dialogs::Kind::Information) << Dialogs::Buttons::OkCancel << QString()
                                 << "Zelvora";
}

void TestDialogs::recordsWhatItWouldShow()
{
    QFETCH(int, kind);
    QFETCH(Dialogs::Buttons, buttons);
    QFETCH(QString, title);
    QFETCH(QString, expectedTitle);

    // Nothing has been recorded yet, because init reset Dialogs.
    QVERIFY(!Dialogs::lastShown());
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    // The text contains markup so the check below confirms it is recorded exactly as passed.
    const QString text = QStringLiteral("Are you sure you want to delete <b>Jogging</b>?");
    QCOMPARE(Dialogs::message(nullptr, Dialogs::Kind(kind), text, buttons, title), Dialogs::Result::Ok);
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(int(Dialogs::lastShown()->kind), kind);
    QCOMPARE(Dialogs::lastShown()->buttons, buttons);
    QCOMPARE(Dialogs::lastShown()->title, expectedTitle);
    QCOMPARE(Dialogs::lastShown()->text, text);
    // Nothing was put on screen.
    QVERIFY(!QApplication::activeModalWidget());
    Dialogs::clearLastShown();
    QVERIFY(!Dialogs::lastShown());
}

void TestDialogs::forgottenAnswerDoesNotBlock()
{
    // With nothing queued, the warning returns Closed instead of waiting for a user. With no
    // buttons given, the recorded box has only Ok.
    QCOMPARE(Dialogs::message(nullptr, Dialogs::Kind::Warning, QStringLiteral("Nothing is selected.")),
             Dialogs::Result::Closed);
    // The test is told, with the box's text: an unexpected box fails the test that met it.
    QCOMPARE(unanswered.size(), 1);
    QVERIFY(unanswered.first().contains(QStringLiteral("Nothing is selected.")));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Warning);
    QCOMPARE(Dialogs::lastShown()->buttons, Dialogs::Buttons::Ok);
}

void TestDialogs::fileNames()
{
    // The filter is in "description|pattern" form. The recorded filter is expected in Qt's form.
    const QString filter = QStringLiteral("ZV activity files (*.morvina)|*.morvina");
    Dialogs::setNextFileName(QStringLiteral("list.morvina"));
    // An empty queued name stands for the user cancelling, so the second call returns an empty
    // string.
    Dialogs::setNextFileName(QString());
    Dialogs::setNextFileName(QStringLiteral("in.morvinn"));

    QCOMPARE(Dialogs::saveFileName(nullptr, QStringLiteral("Save a morvin file"), filter),
             QStringLiteral("list.morvina"));
    QVERIFY(Dialogs::lastFileDialog());
    QVERIFY(Dialogs::lastFileDialog()->save);
    QCOMPARE(Dialogs::lastFileDialog()->title, QStringLiteral("Save a morvin file"));
    QCOMPARE(Dialogs::lastFileDialog()->filter, QStringLiteral("ZV activity files (*.morvina)"));

    // An empty queued name is the user cancelling.
    QCOMPARE(Dialogs::openFileName(nullptr, QStringLiteral("Load a morvin file"), filter), QString());
    QVERIFY(!Dialogs::lastFileDialog()->save);
    QCOMPARE(Dialogs::lastFileDialog()->title, QStringLiteral("Load a morvin file"));

    QCOMPARE(Dialogs::openFileName(nullptr, QStringLiteral("Load a morvin file"),
                                   QStringLiteral("ZV foodstuff files (*.morvinn)|*.morvinn")),
             QStringLiteral("in.morvinn"));
    QCOMPARE(Dialogs::lastFileDialog()->filter, QStringLiteral("ZV foodstuff files (*.morvinn)"));
    QCOMPARE(Dialogs::pendingFileNames(), 0);
    // File dialogs are recorded only in lastFileDialog, never in lastShown.
    QVERIFY(!Dialogs::lastShown());
}

void TestDialogs::forgottenFileNameDoesNotBlock()
{
    // A queued answer cannot satisfy a file dialog. The save returns empty, is reported, and
    // leaves the answer queued.
    Dialogs::setNextAnswer(Dialogs::Result::Yes);
    QCOMPARE(Dialogs::saveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("All (*.*)|*.*")), QString());
    QCOMPARE(unanswered, QStringList{QStringLiteral("file dialog \"Save\"")});
    QCOMPARE(Dialogs::pendingAnswers(), 1);
}

void TestDialogs::savedNameIsTheWrittenOne_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("asksAbout"); // the file the replace question names; empty: no question
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("expected");

    const int yes = int(Dialogs::Result::Yes);
    const int no = int(Dialogs::Result::No);
    const int closed = int(Dialogs::Result::Closed);
    // notes.txt exists but the name written is notes.morvina, which does not, so there is no
    // replace question and the changed name is returned.
    QTest::newRow("other extension, only it exists")
        << "notes.txt" << QStringList{"notes.txt"} << "" << yes << "notes.morvina";
    QTest::newRow("other extension, the written file exists, yes")
        << "notes.txt" << QStringList{"notes.txt", "notes.morvina"} << "notes.morvina" << yes << "notes.morvina";
    // Answering No to replacing notes.morvina cancels the save, and the call returns an empty
    // name.
    QTest::newRow("other extension, the written file exists, no")
        << "notes.txt" << QStringList{"notes.morvina"} << "notes.morvina" << no << "";
    QTest::newRow("no extension, the written file exists")
        << "list" << QStringList{"list.morvina"} << "list.morvina" << yes << "list.morvina";
    // A file named list without an extension does not count as list.morvina, so no question is
    // asked.
    QTest::newRow("own extension, new") << "list.morvina" << QStringList{"list"} << "" << yes << "list.morvina";
    QTest::newRow("own extension, exists, closed")
        << "list.morvina" << QStringList{"list.morvina"} << "list.morvina" << closed << "";
    // An empty typed name is a cancelled dialog: no question and an empty result.
    QTest::newRow("cancelled") << "" << QStringList{} << "" << yes << "";
}

void TestDialogs::savedNameIsTheWrittenOne()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, existing);
    QFETCH(QString, asksAbout);
    QFETCH(int, answer);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    for (const QString& name : existing) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString filter = QStringLiteral("ZV activity files (*.morvina)|*.morvina");
    // An empty entry queues an empty name, which means cancel. Otherwise the full path inside the
    // temporary folder is queued.
    Dialogs::setNextFileName(typed.isEmpty() ? QString() : dir.filePath(typed));
    // An answer is queued only when a question is expected. An unexpected question would then be
    // reported, and a missing one would leave the answer pending.
    if (!asksAbout.isEmpty())
        Dialogs::setNextAnswer(Dialogs::Result(answer));
    const QString chosen = Dialogs::saveFileName(nullptr, QStringLiteral("Save a morvin file"), filter);
    QCOMPARE(chosen, expected.isEmpty() ? QString() : dir.filePath(expected));
    QVERIFY2(unanswered.isEmpty(), qPrintable(unanswered.join(u'\n')));
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    if (asksAbout.isEmpty()) {
        QVERIFY(!Dialogs::lastShown());
    } else {
        QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Confirmation);
        QCOMPARE(Dialogs::lastShown()->buttons, Dialogs::Buttons::YesNo);
        // The question names the written file as a native path followed by a space.
        QVERIFY2(Dialogs::lastShown()->text.startsWith(QDir::toNativeSeparators(dir.filePath(asksAbout)) + u' '),
                 qPrintable(Dialogs::lastShown()->text));
    }
    // Opening neither changes the name nor asks.
    Dialogs::clearLastShown();
    Dialogs::setNextFileName(dir.filePath(QStringLiteral("notes.txt")));
    // Opening returns notes.txt unchanged even though the filter asks for .morvina, and asks
    // nothing.
    QCOMPARE(Dialogs::openFileName(nullptr, QStringLiteral("Load"), filter), dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(!Dialogs::lastShown());
}

void TestDialogs::filterConversion_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");

    QTest::newRow("activities") << "ZV activity files (*.morvina)|*.morvina"
                                << "ZV activity files (*.morvina)";
    QTest::newRow("foods") << "ZV foodstuff files (*.morvinn)|*.morvinn"
                           << "ZV foodstuff files (*.morvinn)";
    // When the description does not already contain the pattern, the pattern is added in
    // parentheses.
    QTest::newRow("pattern not in the description") << "Text files|*.txt"
                                                    << "Text files (*.txt)";
    // Patterns separated by semicolons become space-separated, and each description-pattern pair
    // is joined with ";;".
    QTest::newRow("several patterns and filters") << "Pictures|*.png;*.bmp|All files (*.*)|*.*"
                                                  << "Pictures (*.png *.bmp);;All files (*.*)";
    // A filter with no pipe is already in Qt's form and passes through unchanged.
    QTest::newRow("already Qt's form") << "Text files (*.txt)"
                                       << "Text files (*.txt)";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDialogs::filterConversion()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(Dialogs::toQtFilter(filter), expected);
}

void TestDialogs::realBoxAnswers_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("clickDefault"); // click the default button, or close the box by its close box
    QTest::addColumn<int>("expected");
    QTest::newRow("OK clicked") << int(Dialogs::Buttons::Ok) << true << int(Dialogs::Result::Ok);
    QTest::newRow("OK-only box closed") << int(Dialogs::Buttons::Ok) << false << int(Dialogs::Result::Closed);
    QTest::newRow("Yes clicked") << int(Dialogs::Buttons::YesNo) << true << int(Dialogs::Result::Yes);
    QTest::newRow("Yes/No box closed") << int(Dialogs::Buttons::YesNo) << false << int(Dialogs::Result::Closed);
}

void TestDialogs::realBoxAnswers()
{
    QFETCH(int, buttons);
    QFETCH(bool, clickDefault);
    QFETCH(int, expected);
    // Without a handler the real box comes up, as in the program, whatever the platform. It is answered once
    // it is there, however late that is; a box that never comes up leaves the timer running and the call
    // below never returns, which the test's time limit reports.
    Dialogs::setUnansweredHandler({});
    // The timer fires inside that event loop, checking every 10 ms until the box is up, because
    // the call below does not return until the box is answered.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&poll, clickDefault] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The active modal widget may not be the box yet, or the box may not be shown yet, so the
        // timer waits for the next tick.
        if (!box || !box->isVisible())
            return;
        // Stopping first makes sure the box is answered only once, even if another tick is already
        // pending.
        poll.stop();
        if (clickDefault)
            box->defaultButton()->click();
        else
            box->close();
    });
    poll.start();
    const auto result = Dialogs::message(nullptr, Dialogs::Kind::Confirmation, QStringLiteral("Restart?"),
                                         Dialogs::Buttons(buttons));
    QCOMPARE(int(result), expected);
    // With no handler installed, nothing is reported even though a real box was shown.
    QVERIFY(unanswered.isEmpty());
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
