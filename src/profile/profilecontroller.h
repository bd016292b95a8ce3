#pragma once

#include "profile/core/bodymetrics.h"

#include <QObject>
#include <QString>

class QLabel;
class QProgressBar;

namespace zv {
class IniFile;
}
namespace zv::ui {
class MaskedEdit;
}

namespace zv::profile {

class IdealWeightPage;
class MyDataPage;
class ProfileStatusBar;

// The behaviour of the My Data and Ideal Weight pages and of the status bar: loading the profile at start,
// the gender choice, the kilogram and pound partner fields, the two Save buttons, and the body-metric panels.
// It owns none of the widgets and none of the shared state; the main window hands both in.
class ProfileController : public QObject {
    Q_OBJECT

public:
    struct Wiring {
        QString appDir;
        QString idealWeightAuthor; // empty: a translated stand-in
        UserProfile* profile = nullptr;
        BodyMetrics* metrics = nullptr;
        MyDataPage* myData = nullptr;
        IdealWeightPage* idealWeight = nullptr;
        ProfileStatusBar* statusBar = nullptr;
        ui::MaskedEdit* activityWeight = nullptr; // Edit_Vasa_Tezina
        QLabel* budgetLabel = nullptr;             // Label_BMR
        QProgressBar* budgetBar = nullptr;         // AdvProgressBar1
    };

    ProfileController(Wiring wiring, QObject* parent = nullptr);

    QString settingsPath() const;

    // Start-up: the profile and the Settings panel from the settings file, and the status bar cells.
    void loadGender(const IniFile& ini, bool fileExists); // only with a settings file
    void loadLifeStyle(const IniFile& ini);
    void loadProfileFields(const IniFile& ini);
    void loadSettingsPanel(const IniFile& ini, bool* startMaximized);
    void loadStatusBar(const IniFile& ini);

    void Edit1Change();
    void RadioButton_ZenaClick();
    void RadioButton_MuskaracClick();
    void MaskEdit1Exit();
    void MaskEdit2Exit();
    void MaskEdit3Exit();
    void MaskEdit7Exit();
    void MaskEdit8Exit();
    void MaskEdit9Exit();
    void Button_MojiPodaciPrimeniClick();
    void Button_MojePostavkeZapamtiClick();
    void UpdateBmiPanel();
    void UpdateBmrPanel(int lifestyleIndex);
    void ComboBoxEx1Change();
    void AdvOfficePage4Show();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectGender(bool female);
    void showProgress(int start, int goal, int current);

    Wiring w;
};

} // namespace zv::profile
