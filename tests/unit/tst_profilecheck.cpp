// What Save on My Data refuses, in its order, and the profile it stores otherwise.

#include "core/translation.h"
#include "profile/core/profilecheck.h"

#include <QTest>

using namespace zv::profile;

namespace {

// The fields of a profile that passes; each case spoils what it tests.
ProfileInput validInput()
{
    // Each text is what a masked line edit hands over: digits right-aligned in their places with
    // leading blanks, and four blanks in the own-budget field for no own budget. With a gender
    // set, this input passes every check, which lets each refused row blame only the field it
    // spoils.
    return {QStringLiteral("Ana"),
            QStringLiteral("165"),
            QStringLiteral(" 30"),
            QStringLiteral(" 90"),
            QStringLiteral(" 65"),
            QStringLiteral(" 70"),
            true,
            QStringLiteral("    ")}; // the own budget's masked "!9999" field, left empty
}

} // namespace

// The data-driven slots run once per row that their _data twin adds. The language test switches
// the whole application to Serbian and back, so it returns to English before any comparison that
// could end it early.
class TestProfileCheck : public QObject {
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
    void accepted_data();
    void accepted();
    void genderTitleIsNotTranslated();
};

// Each row names the field checkProfile must report. A row may spoil several fields to pin down
// the order in which they are checked.
void TestProfileCheck::refused_data()
{
    QTest::addColumn<ProfileInput>("input");
    QTest::addColumn<ProfileField>("field");

    const QString untouched = QStringLiteral("   "); // a masked "!999" field nobody typed into
    // Every row starts from a fresh copy of validInput, so what one row spoils never reaches the
    // next. Lambdas that use untouched capture it by reference.
    const auto with = [](auto change) {
        ProfileInput input = validInput();
        change(input);
        return input;
    };
    QTest::newRow("name empty") << with([](ProfileInput& i) { i.name.clear(); }) << ProfileField::Name;
    QTest::newRow("name of blanks") << with([](ProfileInput& i) { i.name = QStringLiteral("   "); })
                                    << ProfileField::Name;
    QTest::newRow("height empty") << with([&](ProfileInput& i) { i.height = untouched; }) << ProfileField::Height;
    // A padded zero still reads as 0, and the height must be above 0, unlike the other numbers
    // (see the smallest-values row).
    QTest::newRow("height 0") << with([](ProfileInput& i) { i.height = QStringLiteral("  0"); })
                              << ProfileField::Height;
    // A blank between digits is not padding: the field is refused rather than read as 15 or as 1.
    QTest::newRow("height with a blank between digits")
        << with([](ProfileInput& i) { i.height = QStringLiteral("1 5"); }) << ProfileField::Height;
    QTest::newRow("age empty") << with([&](ProfileInput& i) { i.age = untouched; }) << ProfileField::Age;
    QTest::newRow("start empty") << with([&](ProfileInput& i) { i.startWeight = untouched; })
                                 << ProfileField::StartWeight;
    QTest::newRow("goal empty") << with([&](ProfileInput& i) { i.goalWeight = untouched; }) << ProfileField::GoalWeight;
    QTest::newRow("current empty") << with([&](ProfileInput& i) { i.currentWeight = untouched; })
                                   << ProfileField::CurrentWeight;
    QTest::newRow("current with a blank between digits")
        << with([](ProfileInput& i) { i.currentWeight = QStringLiteral("7 0"); }) << ProfileField::CurrentWeight;
    // Resetting the optional means that no gender was chosen.
    QTest::newRow("no gender") << with([](ProfileInput& i) { i.isFemale.reset(); }) << ProfileField::Gender;
    // An own budget outside 500-9999 kcal is a slip, never a budget.
    QTest::newRow("own budget 0") << with([](ProfileInput& i) { i.ownBudget = QStringLiteral("   0"); })
                                  << ProfileField::OwnBudget;
    QTest::newRow("own budget 499") << with([](ProfileInput& i) { i.ownBudget = QStringLiteral(" 499"); })
                                    << ProfileField::OwnBudget;
    // Five digits, one above the top of the range.
    QTest::newRow("own budget 10000") << with([](ProfileInput& i) { i.ownBudget = QStringLiteral("10000"); })
                                      << ProfileField::OwnBudget;
    // Refused for the blank inside the number, as with height and current weight.
    QTest::newRow("own budget with a blank between digits")
        << with([](ProfileInput& i) { i.ownBudget = QStringLiteral("2 00"); }) << ProfileField::OwnBudget;

    // The first failing field in the order of the page's checks is the one reported.
    QTest::newRow("name before height") << with([&](ProfileInput& i) {
        i.name.clear();
        i.height = untouched;
    }) << ProfileField::Name;
    QTest::newRow("height before age") << with([&](ProfileInput& i) {
        // Age is spoiled before height here, yet height is reported: the report follows the order
        // of the checks, not the order of the changes.
        i.age = untouched;
        i.height = untouched;
    }) << ProfileField::Height;
    QTest::newRow("start before goal and current") << with([&](ProfileInput& i) {
        i.currentWeight = untouched;
        i.goalWeight = untouched;
        i.startWeight = untouched;
    }) << ProfileField::StartWeight;
    // Gender is checked after every field, current weight included, so a missing gender is only
    // reported on an otherwise complete form.
    QTest::newRow("every field before the gender") << with([&](ProfileInput& i) {
        i.currentWeight = untouched;
        i.isFemale.reset();
    }) << ProfileField::CurrentWeight;
    QTest::newRow("own budget before the gender") << with([&](ProfileInput& i) {
        // Fifty lies below the 500 floor, so the budget is refused. Since it is reported ahead of
        // the missing gender, the budget check comes before the gender one.
        i.ownBudget = QStringLiteral("  50");
        i.isFemale.reset();
    }) << ProfileField::OwnBudget;
}

void TestProfileCheck::refused()
{
    QFETCH(ProfileInput, input);
    QFETCH(ProfileField, field);
    // A default-constructed previous profile is enough, as every row here must be refused whatever
    // was stored.
    const ProfileCheck check = checkProfile(input, zv::UserProfile{});
    QVERIFY(!check.ok());
    QCOMPARE(check.refusal().kind, field);
    // In English every kind of refusal carries the same title.
    QCOMPARE(refusalTitle(check.refusal().kind), QStringLiteral("Error"));
    // The text fields share one generic message; only gender and own budget have their own, so the
    // expected text is picked by the reported field.
    QString message = QStringLiteral("Please, enter valid data.");
    if (field == ProfileField::Gender)
        message = QStringLiteral("Please tell us your gender...");
    else if (field == ProfileField::OwnBudget)
        message = QStringLiteral("Enter your own daily budget as a whole number from 500 to 9999 kcal, or leave the "
                                 "field empty to use the computed budget.");
    QCOMPARE(check.refusal().message, message);
}

void TestProfileCheck::accepted_data()
{
    QTest::addColumn<ProfileInput>("input");
    QTest::addColumn<zv::UserProfile>("stored");

    // The way of life is not on the page: it stays as stored (accepted() stores 3).
    zv::UserProfile ana;
    ana.lifeStyle = 3;
    ana.name = QStringLiteral(" Ana Jović "); // as typed
    ana.isFemale = true;
    ana.height = 165;
    ana.age = 30;
    ana.startWeight = 90;
    ana.goalWeight = 65;
    ana.currentWeight = 70;
    ProfileInput input = validInput();
    input.name = ana.name;
    QTest::newRow("name kept with its blanks") << input << ana;

    zv::UserProfile marko = ana;
    marko.name = QStringLiteral("Marko");
    marko.isFemale = false;
    // input is changed in place and reused by the own-budget rows below, so they all carry this
    // name and the male gender.
    input.name = marko.name;
    input.isFemale = false;
    QTest::newRow("male") << input << marko;

    // Only the height must be above 0; digits padded or not read alike.
    zv::UserProfile smallest = marko;
    smallest.height = 1;
    smallest.age = 0;
    smallest.startWeight = 0;
    smallest.goalWeight = 0;
    smallest.currentWeight = 0;
    // Blanks on either side of a digit pass, as current weight's " 0 " shows. A null own-budget
    // field counts as empty, like four blanks.
    QTest::newRow("smallest values") << ProfileInput{marko.name,
                                                     QStringLiteral("  1"),
                                                     QStringLiteral("0"),
                                                     QStringLiteral("  0"),
                                                     QStringLiteral("000"),
                                                     QStringLiteral(" 0 "),
                                                     false,
                                                     QString()}
                                     << smallest;
    zv::UserProfile largest = marko;
    // The chained assignment sets all five numbers to 999, the most that three masked places can
    // hold.
    largest.height = largest.age = largest.startWeight = largest.goalWeight = largest.currentWeight = 999;
    QTest::newRow("largest values") << ProfileInput{marko.name,
                                                    QStringLiteral("999"),
                                                    QStringLiteral("999"),
                                                    QStringLiteral("999"),
                                                    QStringLiteral("999"),
                                                    QStringLiteral("999"),
                                                    false,
                                                    QString()}
                                    << largest;

    // An own budget at either end of its range is kept; an empty field takes a stored one away (accepted() stores
    // 1800 before).
    zv::UserProfile ownLow = marko;
    ownLow.ownBudget = 500;
    // The blank comes from the four-place mask. 500 is the lowest budget kept, while 499 is
    // refused above.
    input.ownBudget = QStringLiteral(" 500");
    QTest::newRow("own budget 500") << input << ownLow;
    zv::UserProfile ownHigh = marko;
    ownHigh.ownBudget = 9999;
    input.ownBudget = QStringLiteral("9999");
    QTest::newRow("own budget 9999") << input << ownHigh;
    input.ownBudget = QStringLiteral("    ");
    // The expected profile is the male one with its default own budget, so the 1800 in the
    // previous profile must not survive a blank field.
    QTest::newRow("own budget cleared") << input << marko;
}

void TestProfileCheck::accepted()
{
    QFETCH(ProfileInput, input);
    QFETCH(zv::UserProfile, stored);
    // The previous profile differs from what each row expects in name, gender and own budget
    // (1800). A value carried over from it, instead of read from the input, therefore fails a
    // comparison.
    zv::UserProfile previous;
    previous.name = QStringLiteral("Old");
    previous.lifeStyle = 3;
    previous.ownBudget = 1800;
    previous.isFemale = !stored.isFemale;
    const ProfileCheck check = checkProfile(input, previous);
    QVERIFY(check.ok());
    const zv::UserProfile& p = check.value();
    QCOMPARE(p.name, stored.name);
    QCOMPARE(p.isFemale, stored.isFemale);
    QCOMPARE(p.height, stored.height);
    QCOMPARE(p.age, stored.age);
    QCOMPARE(p.startWeight, stored.startWeight);
    QCOMPARE(p.goalWeight, stored.goalWeight);
    QCOMPARE(p.currentWeight, stored.currentWeight);
    // Life style is the one value expected from the previous profile rather than from the input.
    QCOMPARE(p.lifeStyle, 3);
    QCOMPARE(p.ownBudget, stored.ownBudget);
}

// In Serbian the field refusal is translated whole, while the gender balloon keeps its English title.
void TestProfileCheck::genderTitleIsNotTranslated()
{
    // The test stops here if the Serbian translation cannot be loaded from ZV_TEST_APPDIR.
    QVERIFY(zv::translation::useLanguage(QStringLiteral(ZV_TEST_APPDIR), QStringLiteral("sr")));
    ProfileInput noName = validInput();
    noName.name.clear();
    ProfileInput noGender = validInput();
    noGender.isFemale.reset();
    const ProfileCheck field = checkProfile(noName, zv::UserProfile{});
    const ProfileCheck gender = checkProfile(noGender, zv::UserProfile{});
    QVERIFY(!field.ok());
    QVERIFY(!gender.ok());
    // Both titles are asked for while Serbian is active, because English is restored before
    // comparing.
    const QString fieldTitle = refusalTitle(field.refusal().kind);
    const QString genderTitle = refusalTitle(gender.refusal().kind);
    // English comes back before any comparison, because a failing QCOMPARE returns from the slot
    // at once and would leave the later tests in Serbian.
    QVERIFY(zv::translation::useLanguage(QStringLiteral(ZV_TEST_APPDIR), QStringLiteral("en_US")));

    QCOMPARE(fieldTitle, QStringLiteral("Greška"));
    // The message was set when the check ran, so it is still Serbian after English is back.
    QCOMPARE(field.refusal().message, QStringLiteral("Molimo vas, unesite ispravne podatke."));
    QCOMPARE(genderTitle, QStringLiteral("Error"));
    QCOMPARE(gender.refusal().message, QStringLiteral("Molimo vas, izaberite svoj pol..."));
}

QTEST_GUILESS_MAIN(TestProfileCheck)
#include "tst_profilecheck.moc"
