#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zv {
class Paths;
}
namespace zv::ui {
class HeaderPanel;
class MaskedEdit;
} // namespace zv::ui

namespace zv::profile {

// The "My Data" page: the user's profile with an own daily budget, the Settings panel, the BMI and BMR panels, and
// the steps of the budget's computation. Layout only; the
// profile controller gives the controls their behaviour.
class MyDataPage : public QWidget {
    Q_OBJECT

public:
    explicit MyDataPage(QWidget* parent = nullptr);

private:
    // Layout only: the controller that owns the page gives the controls their behaviour.
    friend class ProfileController;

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

    // The pictures beside the fat level and the gender picture come from the program folder.
    void loadPictures(const Paths& paths);
};

} // namespace zv::profile
