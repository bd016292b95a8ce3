#pragma once

#include "ui/pagecontroller.h"

#include <QObject>
#include <QString>

namespace zv {
class IniFile;
class Session;
struct UserProfile;
} // namespace zv

namespace zv::profile {

class IdealWeightPage;
class MyDataPage;
class ProfileStatusBar;

// The behaviour of the My Data and Ideal Weight pages and of the status bar: loading the profile at start,
// the gender choice, the two Save buttons, and the body-metric panels. It owns the two pages and the status bar
// (the frame places them), follows the pages' intents and tells them what to show, and publishes the stored
// profile and the body metrics through the session.
class ProfileController : public QObject, public ui::PageController {
    Q_OBJECT

public:
    explicit ProfileController(Session& session, QObject* parent = nullptr);
    ~ProfileController() override;

    QList<Page> pages() const override;
    QStatusBar* statusBar() const override;

    // Start: the profile, the Settings panel and the status bar from the settings file (one read of it).
    void start(const IniFile& ini) override;
    // First show: brings My Data to the front and greets a user without a name, shows BMI and BMR, fills the
    // pound fields.
    void firstShow() override;
    // Every showing of the Ideal Weight page fills its panel from the profile as it stands.
    void pageShown(QWidget* page) override;

private:
    void showMetrics();
    void nameChanged(const QString& name);
    void saveMyData();
    void colorStyleChosen(int index);
    void saveSettings();
    // The daily nutrients panel's Save: the reference, its scaling and the own targets in one replace of the file.
    void saveNutrientSettings();
    void showBmi();
    void showBmr(int lifestyleIndex);
    void lifestyleChosen(int index);
    void selectGender(bool female);
    void showProgress(int start, int goal, double current);
    void showWeightCells(int start, int goal);
    // The profile as the session announces it (at start, after Save, after a weighing): the current weight's
    // fields, the status bar and, once they have been shown, BMI and BMR.
    void showProfile(const UserProfile& profile);

    Session& m_session;
    MyDataPage* m_myData;
    IdealWeightPage* m_idealWeight;
    ProfileStatusBar* m_statusBar;
    bool m_metricsShown = false;
};

} // namespace zv::profile
