#pragma once

#include "ui/pagecontroller.h"

#include <QObject>
#include <QString>

namespace zv {
class IniFile;
class Session;
} // namespace zv

namespace zv::profile {

class IdealWeightPage;
class MyDataPage;
class ProfileStatusBar;

// The behaviour of the My Data and Ideal Weight pages and of the status bar: loading the profile at start,
// the gender choice, the kilogram and pound partner fields, the two Save buttons, and the body-metric panels.
// It owns the two pages and the status bar (the frame places them) and publishes the stored profile and the
// body metrics through the session.
class ProfileController : public QObject, public ui::PageController {
    Q_OBJECT

public:
    explicit ProfileController(Session& session, QObject* parent = nullptr);
    ~ProfileController() override;

    MyDataPage* myDataPage() const { return m_myData; }
    IdealWeightPage* idealWeightPage() const { return m_idealWeight; }
    ProfileStatusBar* statusBar() const { return m_statusBar; }

    // Start-up: the profile, the Settings panel and the status bar from the settings file (one read of it).
    void load(const IniFile& ini);
    bool startMaximized() const;
    // The picture switch as the Settings panel shows it.
    bool loadImages() const;
    // The theme list lives on My Data; the frame applies the styles.
    int colorStyleIndex() const;
    void setColorStyleIndex(int index);

    // First show: greets a user without a name, shows BMI and BMR, fills the pound fields.
    bool isFirstRun() const;
    void greetFirstRun();
    void showMetrics();
    void fillPoundFields();

    // Every showing of the Ideal Weight page fills its panel from the profile as it stands.
    void pageShown(QWidget* page) override;

signals:
    // The user chose another colour style in the theme list.
    void colorStyleChosen(int index);
    // A link asks for a web page; the frame opens it in the browser.
    void webPageRequested(const QString& address);

private:
    void nameChanged();
    // Both run on every change of the pair; only the button that became selected acts.
    void femaleToggled();
    void maleToggled();
    // Leaving a weight field writes its value in the other unit into its partner.
    void startWeightKgLeft();
    void goalWeightKgLeft();
    void currentWeightKgLeft();
    void startWeightLbLeft();
    void goalWeightLbLeft();
    void currentWeightLbLeft();
    void saveMyData();
    void saveSettings();
    void showBmi();
    void showBmr(int lifestyleIndex);
    void lifestyleChosen();
    void selectGender(bool female);
    void showProgress(int start, int goal, int current);
    void showWeightCells(int start, int goal);

    Session& m_session;
    MyDataPage* m_myData;
    IdealWeightPage* m_idealWeight;
    ProfileStatusBar* m_statusBar;
};

} // namespace zv::profile
