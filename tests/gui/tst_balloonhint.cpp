/*
 * Tests BalloonHint, the pop-up hint window tied to an anchor widget, through its static show and
 * current calls. Each test gets a fresh window holding one line edit from init, shows balloons
 * against that field or the window, and checks what a user would see by searching the visible
 * top-level windows named "BalloonHint". cleanup destroys the window and waits until no balloon is
 * visible, so a balloon left over from one test is never counted by the next. The checks cover
 * placement under the anchor and on the screen, expiry, replacement by a newer balloon, closing by
 * click or with the window, following a moving window, and the fade-in.
 */
#include "ui/balloonhint.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using zv::ui::BalloonHint;

namespace {

// The balloons a user could see right now, found the way a user finds them: among the visible windows.
QList<QWidget*> visibleBalloons()
{
    // Only top-level widgets are searched, because the tests expect a balloon to be a window of
    // its own and not a child of the window it points at.
    QList<QWidget*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The visibility check matters: a balloon that is hidden but not yet deleted still exists
        // as a top-level widget and must not count as seen.
        if (window->objectName() == QLatin1String("BalloonHint") && window->isVisible())
            found << window;
    }
    return found;
}

} // namespace

class TestBalloonHint : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsAtItsAnchor_data();
    void showsAtItsAnchor();
    void staysOnTheScreen();
    void goesAfterItsTime();
    void newBalloonReplacesTheOld();
    void closesOnClick_data();
    void closesOnClick();
    void closesWithItsWindow();
    void followsItsWindow();
    void fadesIn();

private:
    // Owns the test window and, through Qt parenting, the field and layout. Resetting it in
    // cleanup deletes all of them.
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window, so it dangles between cleanup and the next init and must only be used
    // inside a test.
    QLineEdit* m_field = nullptr;
};

void TestBalloonHint::init()
{
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_field = new QLineEdit(m_window.get());
    m_field->setObjectName(QStringLiteral("Edit_Vasa_Tezina"));
    layout->addWidget(m_field);
    layout->addStretch();
    // A fixed geometry makes balloon positions predictable. staysOnTheScreen moves it elsewhere.
    m_window->setGeometry(100, 100, 320, 240);
    m_window->show();
    // Waiting for exposure ensures mapToGlobal returns real screen coordinates before any balloon
    // is placed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestBalloonHint::cleanup()
{
    m_window.reset();
    // The wait allows a balloon closed by its window's destruction to finish hiding through later
    // events. The test fails if one stays visible.
    QTRY_VERIFY(visibleBalloons().isEmpty());
}

void TestBalloonHint::showsAtItsAnchor_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("iconName");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("text");

    // The icon is carried as an int so the column works without declaring the enum as a metatype.
    // iconName is the expected value of the balloon's "icon" property.
    QTest::newRow("error") << int(BalloonHint::Icon::Error) << "error"
                           << "Error"
                           << "Enter valid data into fields.";
    QTest::newRow("information") << int(BalloonHint::Icon::Information) << "information"
                                 << "Before you begin..."
                                 << "Please, enter your details.";
    // Tags and an ampersand in the text check that the label shows them literally instead of
    // rendering them.
    QTest::newRow("warning, markup shown as typed") << int(BalloonHint::Icon::Warning) << "warning"
                                                    << "Announcement"
                                                    << "<b>To add</b> a meal & more";
    // Two copies of two paragraphs force several wrapped lines, which tests the height checks
    // below.
    QTest::newRow("long paragraphs") << int(BalloonHint::Icon::Information) << "information"
                                     << "In more detail..."
                                     << QString("The coefficient is the number of kilocalories burnt in one hour "
                                                "per kilogram of body weight.\n\nExample: a coefficient of 5.994 "
                                                "for a person of 70 kg over 60 minutes gives 420 kcal.")
                                            .repeated(2);
}

void TestBalloonHint::showsAtItsAnchor()
{
    QFETCH(int, icon);
    QFETCH(QString, iconName);
    QFETCH(QString, header);
    QFETCH(QString, text);

    // A 5000 ms lifetime is long enough that the balloon cannot expire while the checks run.
    BalloonHint* shown = BalloonHint::show(m_field, header, text, BalloonHint::Icon(icon), 5000);
    const QList<QWidget*> balloons = visibleBalloons();
    QCOMPARE(balloons.size(), 1);
    QWidget* balloon = balloons.first();
    QCOMPARE(balloon, shown);
    QCOMPARE(BalloonHint::current(), shown);
    QVERIFY(balloon->isWindow());
    QCOMPARE(balloon->property("header").toString(), header);
    QCOMPARE(balloon->property("text").toString(), text);
    QCOMPARE(balloon->property("icon").toString(), iconName);
    QCOMPARE(shown->anchor(), m_field);

    // The balloon is never wider than 270 px, however long the text. The long row depends on
    // wrapping to stay within it.
    QVERIFY2(balloon->width() <= 270, qPrintable(QString::number(balloon->width())));
    // What the user reads: the header and the text as given, line feeds and all, never taken as markup.
    auto* headerLabel = balloon->findChild<QLabel*>(QStringLiteral("BalloonHintHeader"));
    auto* textLabel = balloon->findChild<QLabel*>(QStringLiteral("BalloonHintText"));
    QVERIFY(headerLabel && textLabel);
    QCOMPARE(headerLabel->text(), header);
    QCOMPARE(textLabel->text(), text);
    QCOMPARE(textLabel->textFormat(), Qt::PlainText);
    // Everything fits: the text is not cut off at the bottom.
    QVERIFY(textLabel->geometry().bottom() < balloon->height());
    // The label is at least as tall as its wrapped text needs at its current width, so no line is
    // clipped.
    QVERIFY(textLabel->height() >= textLabel->heightForWidth(textLabel->width()));

    // Under the field, pointing at it.
    const QRect field(m_field->mapToGlobal(QPoint(0, 0)), m_field->size());
    // A 4 px tolerance allows for a small offset or pointer between the field's bottom edge and
    // the balloon's top.
    QVERIFY2(qAbs(balloon->geometry().top() - field.bottom()) <= 4,
             qPrintable(
                 QStringLiteral("balloon top %1, field bottom %2").arg(balloon->geometry().top()).arg(field.bottom())));
    // Together with the next check, this requires the balloon to overlap the field horizontally,
    // starting no further right than its centre.
    QVERIFY(balloon->geometry().left() <= field.center().x());
    QVERIFY(balloon->geometry().right() >= field.left());
}

void TestBalloonHint::staysOnTheScreen()
{
    const QRect screen = m_window->screen()->availableGeometry();
    // A field at the bottom right corner of the screen: the balloon opens above it and stays on the screen.
    m_window->setGeometry(screen.right() - 120, screen.bottom() - 80, 120, 40);
    BalloonHint::show(m_field, QStringLiteral("Error"), QStringLiteral("Enter some valid number, please."),
                      BalloonHint::Icon::Error, 5000);
    QWidget* balloon = BalloonHint::current();
    QVERIFY(balloon);
    QVERIFY2(screen.contains(balloon->geometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(balloon->x())
                            .arg(balloon->y())
                            .arg(balloon->width())
                            .arg(balloon->height())));
    const QRect field(m_field->mapToGlobal(QPoint(0, 0)), m_field->size());
    // This confirms the precondition that the field really lies within the bottom 80 px of the
    // screen, so the next check tests flipping above it.
    QVERIFY(field.bottom() > screen.bottom() - 80);
    QVERIFY(balloon->geometry().bottom() <= field.top() + 4);
}

void TestBalloonHint::goesAfterItsTime()
{
    // QPointer lets the test see the balloon being deleted. The 300 ms lifetime makes it expire
    // quickly.
    QPointer<BalloonHint> balloon = BalloonHint::show(m_field, QStringLiteral("Success"),
                                                      QStringLiteral("Successfully completed."),
                                                      BalloonHint::Icon::Information, 300);
    QVERIFY(balloon->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(visibleBalloons().isEmpty(), 5000);
    QVERIFY(!BalloonHint::current());
    // Becoming null shows the expired balloon is deleted, not only hidden. Deletion may come in a
    // later event, hence the retry.
    QTRY_VERIFY(balloon.isNull());
}

void TestBalloonHint::newBalloonReplacesTheOld()
{
    QPointer<BalloonHint> first = BalloonHint::show(m_field, QStringLiteral("Error"), QStringLiteral("First"),
                                                    BalloonHint::Icon::Error, 50000);
    // The second balloon has a different anchor, the window itself, and still replaces the first,
    // so only one balloon exists at a time.
    BalloonHint* second = BalloonHint::show(m_window.get(), QStringLiteral("Note"), QStringLiteral("Second"),
                                            BalloonHint::Icon::Information, 50000);
    QCOMPARE(visibleBalloons(), QList<QWidget*>{second});
    QCOMPARE(BalloonHint::current(), second);
    QTRY_VERIFY(first.isNull());
    QCOMPARE(BalloonHint::current()->text(), QStringLiteral("Second"));
}

void TestBalloonHint::closesOnClick_data()
{
    QTest::addColumn<bool>("onCloseButton");
    QTest::newRow("close button") << true;
    QTest::newRow("the balloon itself") << false;
}

void TestBalloonHint::closesOnClick()
{
    QFETCH(bool, onCloseButton);
    QPointer<BalloonHint> balloon = BalloonHint::show(m_field, QStringLiteral("Note"), QStringLiteral("Click me"),
                                                      BalloonHint::Icon::Information, 50000);
    // The balloon must be exposed before mouse events sent to it are delivered.
    QVERIFY(QTest::qWaitForWindowExposed(balloon));
    if (onCloseButton) {
        auto* close = balloon->findChild<QToolButton*>(QStringLiteral("BalloonHintClose"));
        QVERIFY(close);
        QVERIFY(close->isVisible());
        // The close button must lie wholly inside the balloon so a user can reach it.
        QVERIFY(balloon->rect().contains(close->geometry()));
        QTest::mouseClick(close, Qt::LeftButton);
    } else {
        QTest::mouseClick(balloon, Qt::LeftButton, {}, balloon->rect().center());
    }
    // Checked at once, without retrying: the click hides the balloon and clears current
    // synchronously, while deletion may wait for the event loop.
    QVERIFY(visibleBalloons().isEmpty());
    QVERIFY(!BalloonHint::current());
    QTRY_VERIFY(balloon.isNull());
}

void TestBalloonHint::closesWithItsWindow()
{
    QPointer<BalloonHint> balloon = BalloonHint::show(m_field, QStringLiteral("Error"), QStringLiteral("x"),
                                                      BalloonHint::Icon::Error, 50000);
    // Hiding the anchor's window must take the balloon away at once, before it is deleted.
    m_window->hide();
    QVERIFY(visibleBalloons().isEmpty());
    QTRY_VERIFY(balloon.isNull());
}

void TestBalloonHint::followsItsWindow()
{
    // Shown while its window is still hidden (a greeting at start-up), then the window appears and moves.
    m_window->hide();
    // The window is moved while hidden, so the balloon's first position is computed before the
    // window has its final place on screen.
    m_window->move(200, 150);
    BalloonHint* balloon = BalloonHint::show(m_field, QStringLiteral("Before you begin..."),
                                             QStringLiteral("Please, enter your details."),
                                             BalloonHint::Icon::Information, 50000);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Retried because showing and moving a window take effect asynchronously. The target is the
    // global y just below the field.
    QTRY_VERIFY(qAbs(balloon->geometry().top() - m_field->mapToGlobal(QPoint(0, m_field->height())).y()) <= 4);
    // A shift of 60 by 40 px checks that the balloon follows a window that moves after it is
    // shown.
    m_window->move(m_window->pos() + QPoint(60, 40));
    QTRY_VERIFY(qAbs(balloon->geometry().top() - m_field->mapToGlobal(QPoint(0, m_field->height())).y()) <= 4);
    QVERIFY(balloon->isVisible());
}

void TestBalloonHint::fadesIn()
{
    BalloonHint* balloon = BalloonHint::show(m_field, QStringLiteral("Note"), QStringLiteral("Fading"),
                                             BalloonHint::Icon::Information, 50000);
    // No event has run yet, so the 500 ms fade has not gone anywhere.
    QVERIFY(balloon->property("fade").toReal() < 0.5);
    // The fade must reach exactly 1.0, fully opaque, and the balloon must still be visible
    // afterwards.
    QTRY_COMPARE(balloon->property("fade").toReal(), 1.0);
    QVERIFY(balloon->isVisible());
}

QTEST_MAIN(TestBalloonHint)
#include "tst_balloonhint.moc"
