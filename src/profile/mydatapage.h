#pragma once

#include "profile/core/nutrientsettings.h"
#include "profile/core/profilecheck.h"
#include "ui/balloonhint.h"

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QRadioButton;

namespace zv {
class Paths;
struct UserProfile;
} // namespace zv
namespace zv::ui {
class HeaderPanel;
class MaskedEdit;
} // namespace zv::ui

namespace zv::profile {

// The "My Data" page: the user's profile with an own daily budget, the Settings panel, the BMI and BMR panels, and
// the steps of the budget's computation. It tells what the user asks for through its signals and shows what the
// profile controller hands it. A weight field the user leaves writes its value in the other unit into its
// partner field, which is the page's own business.
class MyDataPage : public QWidget {
    Q_OBJECT

public:
    explicit MyDataPage(QWidget* parent = nullptr);

    // The pictures beside the fat level and the gender picture come from the program folder.
    void loadPictures(const Paths& paths);

    // The stored profile as read at start, the gender aside: the way of life, name, height, age, the start and
    // goal weights and the own budget.
    void showStoredProfile(const UserProfile& profile);
    // Checks the gender's button, which shows its picture through genderChosen().
    void checkGender(bool female);
    void showGenderPicture(const QPixmap& picture);
    // The current weight in whole kilograms, with its pound partner; the field counts as not typed in since.
    void showCurrentWeight(int kg);
    // Every pound field from its kilogram partner.
    void fillPoundFields();
    // The Settings panel as stored; a colour style out of the list's range shows none.
    void showSettings(const QString& fatLevel, bool drawPictures, bool startMaximized, int colorStyle);
    void showBmi(const QString& panelText);
    void showBmr(const QString& panelText, const QString& budgetSteps);

    // The profile's fields as they stand, for Save.
    ProfileInput profileInput() const;
    // The user typed in a current weight field since it last showed the current weight: a Save states it.
    bool currentWeightTyped() const { return m_currentWeightTyped; }
    int lifestyleIndex() const;
    QString fatLevelText() const;
    bool drawPicturesTicked() const;
    bool startMaximizedTicked() const;

    // The daily nutrients panel: the reference, its scaling and the own targets as the settings hold them, and
    // back what the fields hold now.
    void showNutrientSettings(const NutrientSettingsForm& form);
    NutrientSettingsForm nutrientSettings() const;
    // A balloon at the own-target field of nutrient `index` (in the order of nutrientTargetFields()).
    void showBalloonAtNutrientTarget(int index, const QString& header, const QString& text, ui::BalloonHint::Icon icon,
                                     int timeMs);

    // The controls a balloon of the page points at.
    enum class Anchor { Picture, Gender, OwnBudget, CurrentWeight, FatLevel };
    void showBalloonAt(Anchor anchor, const QString& header, const QString& text, ui::BalloonHint::Icon icon,
                       int timeMs);

signals:
    void nameChanged(const QString& name);
    // The gender button that became checked, by a click or by checkGender().
    void genderChosen(bool female);
    void saveProfileRequested();
    void saveSettingsRequested();
    // The daily nutrients panel's Save.
    void saveNutrientSettingsRequested();
    // Only a choice the user makes; setting the index does not announce it.
    void lifestyleChosen(int index);
    void colorStyleChosen(int index);
    // A click on the BMI or the BMR panel's "Learn more".
    void bmiArticleRequested();
    void bmrArticleRequested();
    // The two tree settings as they stand on screen, at each edit.
    void fatLevelEdited(const QString& text);
    void drawPicturesToggled(bool ticked);

private:
    // The signals of the controls turned into the page's.
    void wireControls();

    ui::HeaderPanel* myDataPanel = nullptr;
    QFrame* pictureFrame = nullptr;
    QLabel* genderPicture = nullptr;
    QLineEdit* nameField = nullptr;
    QRadioButton* femaleButton = nullptr;
    QRadioButton* maleButton = nullptr;
    ui::MaskedEdit* ageField = nullptr;
    ui::MaskedEdit* heightField = nullptr;
    ui::MaskedEdit* startWeightKgField = nullptr;
    ui::MaskedEdit* goalWeightKgField = nullptr;
    ui::MaskedEdit* currentWeightKgField = nullptr;
    ui::MaskedEdit* startWeightLbField = nullptr;
    ui::MaskedEdit* goalWeightLbField = nullptr;
    ui::MaskedEdit* currentWeightLbField = nullptr;
    // Empty: the computed budget counts.
    ui::MaskedEdit* ownBudgetField = nullptr;
    QPushButton* saveMyDataButton = nullptr;

    ui::HeaderPanel* settingsPanel = nullptr;
    QCheckBox* drawPicturesBox = nullptr;
    ui::MaskedEdit* fatLevelField = nullptr;
    QLabel* fatLowPicture = nullptr;
    QLabel* fatHighPicture = nullptr;
    QCheckBox* startMaximizedBox = nullptr;
    QComboBox* themeList = nullptr;
    QPushButton* saveSettingsButton = nullptr;

    ui::HeaderPanel* bmiPanel = nullptr;
    QLabel* bmiLink = nullptr;
    ui::HeaderPanel* bmrPanel = nullptr;
    QComboBox* lifestyleList = nullptr;
    QLabel* bmrLink = nullptr;
    // How the budget comes about, with the user's own numbers.
    ui::HeaderPanel* budgetStepsPanel = nullptr;

    ui::HeaderPanel* nutrientsPanel = nullptr;
    QComboBox* nutrientReferenceList = nullptr;
    QCheckBox* nutrientScaledBox = nullptr;
    std::array<ui::MaskedEdit*, kNutrientTargetCount> ownTargetFields{};
    QPushButton* saveNutrientsButton = nullptr;

    bool m_currentWeightTyped = false;
};

} // namespace zv::profile
