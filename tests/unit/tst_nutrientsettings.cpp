// My Data's daily nutrient settings: what the page shows for a settings file (the language's reference when none
// is chosen), and what a Save writes or why it refuses.

#include "core/inifile.h"
#include "core/settingskeys.h"
#include "profile/core/nutrientsettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using zv::IniFile;
using zv::profile::NutrientSettingsForm;
using zv::profile::ReferenceChoice;

// ReferenceChoice is registered so QTest data columns can hold it.
Q_DECLARE_METATYPE(ReferenceChoice)

class TestNutrientSettings : public QObject {
    Q_OBJECT

private:
    // One temporary directory serves the whole test. Every iniWith call rewrites the same zv.ini
    // inside it.
    QTemporaryDir m_dir;

    // Returns the file's path, or an empty string when the file can't be opened or not every byte
    // is written.
    QString iniWith(const QByteArray& content) const
    {
        const QString path = m_dir.filePath(QStringLiteral("zv.ini"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            return {};
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // With no reference in the file, the Serbian flag gives the EU reference and otherwise US. A
    // stored US wins over the Serbian flag, NutrientReferenceScaled=1 turns scaling on, and
    // OwnProtein=65 shows as "65". A protein of 5000 shows as an empty field.
    void formOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("serbian");
        QTest::addColumn<ReferenceChoice>("reference");
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<QString>("protein");
        QTest::newRow("nothing chosen, English")
            << QByteArray() << false << ReferenceChoice::UsDailyValues << false << "";
        QTest::newRow("nothing chosen, Serbian")
            << QByteArray() << true << ReferenceChoice::EuReferenceIntakes << false << "";
        QTest::newRow("US chosen, Serbian") << QByteArray("[Settings]\nNutrientReference=US\n") << true
                                            << ReferenceChoice::UsDailyValues << false << "";
        QTest::newRow("EU scaled, own protein")
            << QByteArray("[Settings]\nNutrientReference=EU\nNutrientReferenceScaled=1\n[Morvin]\nOwnProtein=65\n")
            << false << ReferenceChoice::EuReferenceIntakes << true << "65";
        QTest::newRow("an own target out of range reads as none")
            << QByteArray("[Morvin]\nOwnProtein=5000\n") << false << ReferenceChoice::UsDailyValues << false << "";
    }

    void formOfTheFile()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, serbian);
        QFETCH(ReferenceChoice, reference);
        QFETCH(bool, scaled);
        QFETCH(QString, protein);
        const NutrientSettingsForm form = zv::profile::nutrientSettingsForm(IniFile(iniWith(ini)), serbian);
        QCOMPARE(form.reference, reference);
        QCOMPARE(form.scaledToBudget, scaled);
        QCOMPARE(form.ownTargets[3], protein); // protein is the fourth
    }

    // field indexes ownTargets, where 3 is protein. refused is the index expected back in
    // refusedField. An empty field and protein 65 are written. Protein 1000 is refused, as are 0
    // and digits with a blank between them.
    void save_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("refused"); // -1: written
        QTest::newRow("empty is the reference's") << 3 << "" << -1;
        QTest::newRow("protein 65 g") << 3 << "65" << -1;
        QTest::newRow("protein 1000 g is beyond its field") << 3 << "1000" << 3;
        QTest::newRow("sodium 1500 mg") << 4 << "1500" << -1;
        QTest::newRow("0 is no target") << 6 << "0" << 6;
        QTest::newRow("blank between digits") << 8 << "1 0" << 8;
    }

    // The form has EU and scaling set. nutrientSettingsEntries either returns entries or refuses,
    // naming the field through refusedField.
    void save()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(int, refused);
        NutrientSettingsForm form;
        form.reference = ReferenceChoice::EuReferenceIntakes;
        form.scaledToBudget = true;
        form.ownTargets[std::size_t(field)] = typed;
        int refusedField = -1;
        const auto entries = zv::profile::nutrientSettingsEntries(form, &refusedField);
        QCOMPARE(entries.ok(), refused < 0);
        if (!entries) {
            QCOMPARE(refusedField, refused);
            QVERIFY(!entries.refusal().message.isEmpty());
            return;
        }
        // Passing empty content truncates the shared file, so nothing from an earlier row is read
        // back.
        const QString path = iniWith({});
        IniFile(path).write(*entries);
        // Reading back with the English flag would give US if no reference were stored. Comparing
        // the whole form therefore shows the saved EU choice, the scaling and the own target all
        // survive the round trip.
        const NutrientSettingsForm back = zv::profile::nutrientSettingsForm(IniFile(path), false);
        QCOMPARE(back, form);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestNutrientSettings)
#include "tst_nutrientsettings.moc"
