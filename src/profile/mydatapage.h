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

// The "My Data" page: the user's profile, the Settings panel, and the BMI and BMR panels. Layout only; the
// profile controller gives the controls their behaviour.
class MyDataPage : public QWidget {
    Q_OBJECT

public:
    explicit MyDataPage(QWidget* parent = nullptr);

private:
    // Layout only: the controller that owns the page gives the controls their behaviour.
    friend class ProfileController;

    ui::HeaderPanel* acHeaderPanel_MojMorvin = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Image2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QRadioButton* RadioButton_Zena = nullptr;
    QRadioButton* RadioButton_Muskarac = nullptr;
    ui::MaskedEdit* MaskEdit6 = nullptr; // age
    ui::MaskedEdit* MaskEdit5 = nullptr; // height
    ui::MaskedEdit* MaskEdit1 = nullptr; // start weight, kg
    ui::MaskedEdit* MaskEdit2 = nullptr; // goal weight, kg
    ui::MaskedEdit* MaskEdit3 = nullptr; // current weight, kg
    ui::MaskedEdit* MaskEdit7 = nullptr; // start weight, lb
    ui::MaskedEdit* MaskEdit8 = nullptr; // goal weight, lb
    ui::MaskedEdit* MaskEdit9 = nullptr; // current weight, lb
    QPushButton* Button_MojiPodaciPrimeni = nullptr;

    ui::HeaderPanel* acHeaderPanel_MojePostavke = nullptr;
    QCheckBox* CheckBox_IscrtajSlike = nullptr;
    ui::MaskedEdit* MaskEdit4 = nullptr; // fat level
    QLabel* Image_FatLowLegend = nullptr;
    QLabel* Image_FatHiLegend = nullptr;
    QCheckBox* CheckBox_StartMaximized = nullptr;
    QComboBox* ComboBox1 = nullptr; // theme
    QPushButton* Button_MojePostavkeZapamti = nullptr;

    ui::HeaderPanel* acHeaderPanel_BMI = nullptr;
    QLabel* Label_MoreAboutBMI = nullptr;
    ui::HeaderPanel* acHeaderPanel_BMR = nullptr;
    QComboBox* ComboBoxEx1 = nullptr; // lifestyle
    QLabel* Label_MoreAboutBMR = nullptr;

    // The pictures beside the fat level and the gender picture come from the program folder.
    void loadPictures(const Paths& paths);
};

} // namespace zv::profile
