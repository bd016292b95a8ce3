#include "profile/profilecontroller.h"

#include "core/error.h"
#include "core/inifile.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "profile/core/metricstexts.h"
#include "profile/idealweightpage.h"
#include "profile/mydatapage.h"
#include "profile/statusbar.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/headerpanel.h"
#include "ui/keypreviewdialog.h"
#include "ui/maskededit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>
#include <optional>

namespace zv::profile {
namespace {

using settings::Morvin;
using settings::Settings;

QString digits(int value) { return QString::number(value); }

} // namespace

ProfileController::ProfileController(Wiring wiring, QObject* parent) : QObject(parent), w(std::move(wiring))
{
    MyDataPage* p = w.myData;
    QWidget* parentWidget = p;
    const auto guard = [this, parentWidget](void (ProfileController::*handler)()) {
        return ui::guardedSlot(parentWidget, [this, handler] { (this->*handler)(); });
    };
    connect(p->Edit1, &QLineEdit::textChanged, this, guard(&ProfileController::Edit1Change));
    connect(p->RadioButton_Zena, &QRadioButton::toggled, this, [this, parentWidget](bool on) {
        if (on)
            ui::guarded(parentWidget, [this] { RadioButton_ZenaClick(); });
    });
    connect(p->RadioButton_Muskarac, &QRadioButton::toggled, this, [this, parentWidget](bool on) {
        if (on)
            ui::guarded(parentWidget, [this] { RadioButton_MuskaracClick(); });
    });
    connect(p->Button_MojiPodaciPrimeni, &QPushButton::clicked, this,
            guard(&ProfileController::Button_MojiPodaciPrimeniClick));
    connect(p->Button_MojePostavkeZapamti, &QPushButton::clicked, this,
            guard(&ProfileController::Button_MojePostavkeZapamtiClick));
    // Only a choice the user makes runs the handler; setting the index at start does not write the file.
    connect(p->ComboBoxEx1, &QComboBox::activated, this, guard(&ProfileController::ComboBoxEx1Change));
    for (QWidget* field : {static_cast<QWidget*>(p->MaskEdit1), static_cast<QWidget*>(p->MaskEdit2),
                           static_cast<QWidget*>(p->MaskEdit3), static_cast<QWidget*>(p->MaskEdit7),
                           static_cast<QWidget*>(p->MaskEdit8), static_cast<QWidget*>(p->MaskEdit9)})
        field->installEventFilter(this);
}

QString ProfileController::settingsPath() const { return settings::path(w.appDir); }

bool ProfileController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && ui::isFieldEnterOrLeave(static_cast<QFocusEvent*>(event))) {
        MyDataPage* p = w.myData;
        void (ProfileController::*handler)() = nullptr;
        if (watched == p->MaskEdit1)
            handler = &ProfileController::MaskEdit1Exit;
        else if (watched == p->MaskEdit2)
            handler = &ProfileController::MaskEdit2Exit;
        else if (watched == p->MaskEdit3)
            handler = &ProfileController::MaskEdit3Exit;
        else if (watched == p->MaskEdit7)
            handler = &ProfileController::MaskEdit7Exit;
        else if (watched == p->MaskEdit8)
            handler = &ProfileController::MaskEdit8Exit;
        else if (watched == p->MaskEdit9)
            handler = &ProfileController::MaskEdit9Exit;
        if (handler)
            ui::guarded(p, [&] { (this->*handler)(); });
    }
    return QObject::eventFilter(watched, event);
}

// --- start-up ----------------------------------------------------------------------------------------------

void ProfileController::loadGender(const IniFile& ini, bool fileExists)
{
    if (!fileExists)
        return;
    if (ini.readBool(Morvin, QStringLiteral("Gender"), true))
        w.myData->RadioButton_Zena->setChecked(true);
    else
        w.myData->RadioButton_Muskarac->setChecked(true);
}

void ProfileController::loadLifeStyle(const IniFile& ini)
{
    const int index = ini.readInteger(Morvin, QStringLiteral("LifeStyle"), 0);
    w.myData->ComboBoxEx1->setCurrentIndex(index >= 0 && index < w.myData->ComboBoxEx1->count() ? index : -1);
    w.profile->lifeStyle = index;
}

void ProfileController::loadProfileFields(const IniFile& ini)
{
    UserProfile& u = *w.profile;
    MyDataPage* p = w.myData;
    u.name = ini.readString(Morvin, QStringLiteral("ime"), QString());
    p->Edit1->setText(u.name);
    u.startWeight = ini.readInteger(Morvin, QStringLiteral("tezina-start"), 100);
    p->MaskEdit1->setValue(digits(u.startWeight));
    u.goalWeight = ini.readInteger(Morvin, QStringLiteral("tezina-cilj"), 70);
    p->MaskEdit2->setValue(digits(u.goalWeight));
    u.currentWeight = ini.readInteger(Morvin, QStringLiteral("tezina-trenutna"), 100);
    p->MaskEdit3->setValue(digits(u.currentWeight));
    if (w.activityWeight)
        w.activityWeight->setValue(digits(u.currentWeight));
    u.height = ini.readInteger(Morvin, QStringLiteral("Visina"), 180);
    p->MaskEdit5->setValue(digits(u.height));
    u.isFemale = ini.readBool(Morvin, QStringLiteral("Gender"), true);
    u.age = ini.readInteger(Morvin, QStringLiteral("Age"), 18);
    p->MaskEdit6->setValue(digits(u.age));
}

void ProfileController::loadSettingsPanel(const IniFile& ini, bool* startMaximized)
{
    MyDataPage* p = w.myData;
    p->MaskEdit4->setValue(ini.readString(Settings, QStringLiteral("FatLevel"), QStringLiteral("30")).trimmed());
    p->CheckBox_IscrtajSlike->setChecked(ini.readBool(Settings, QStringLiteral("LoadImages"), true));
    const bool maximized = ini.readBool(Settings, QStringLiteral("StartMaximized"), false);
    p->CheckBox_StartMaximized->setChecked(maximized);
    if (startMaximized)
        *startMaximized = maximized;
}

void ProfileController::loadStatusBar(const IniFile& ini)
{
    showProgress(ini.readInteger(Morvin, QStringLiteral("tezina-start"), 100),
                 ini.readInteger(Morvin, QStringLiteral("tezina-cilj"), 70),
                 ini.readInteger(Morvin, QStringLiteral("tezina-trenutna"), 100));
    w.statusBar->setCellText(1, ini.readString(Morvin, QStringLiteral("Ime"), QString()));
    w.statusBar->setCellText(4, startCellText(ini.readString(Morvin, QStringLiteral("tezina-start"), QStringLiteral("100"))));
    w.statusBar->setCellText(6, goalCellText(ini.readString(Morvin, QStringLiteral("tezina-cilj"), QStringLiteral("70"))));
}

void ProfileController::showProgress(int start, int goal, int current)
{
    w.statusBar->progressCell()->setRange(start, goal);
    w.statusBar->progressCell()->setPosition(current);
}

// --- handlers ----------------------------------------------------------------------------------------------

void ProfileController::Edit1Change() { w.statusBar->setCellText(1, w.myData->Edit1->text()); }

void ProfileController::selectGender(bool female)
{
    const QPixmap picture(w.appDir + (female ? QStringLiteral("images/users-female.png")
                                             : QStringLiteral("images/users-male.png")));
    w.myData->Image2->setPixmap(picture);
    w.statusBar->animationCell()->setFrames(female ? QStringLiteral("female") : QStringLiteral("male"),
                                            ProfileStatusBar::framesFrom(picture));
    w.profile->isFemale = female;
}

void ProfileController::RadioButton_ZenaClick() { selectGender(true); }
void ProfileController::RadioButton_MuskaracClick() { selectGender(false); }

namespace {

// Puts a converted weight into its partner field, refusing one the field cannot hold whole (a field would
// otherwise keep only its first digits: 1102.3 lb would read as 110.3).
void putInto(ui::MaskedEdit* field, const QString& value)
{
    const int wholeDigits = int(value.section(QLatin1Char('.'), 0, 0).size());
    if (wholeDigits > field->integerPlaces())
        throw zv::Error(_("The value %1 is too large for this field.").arg(value));
    field->setValue(value);
}

} // namespace

void ProfileController::MaskEdit1Exit() { putInto(w.myData->MaskEdit7, kgToLbText(w.myData->MaskEdit1->text())); }
void ProfileController::MaskEdit2Exit() { putInto(w.myData->MaskEdit8, kgToLbText(w.myData->MaskEdit2->text())); }
void ProfileController::MaskEdit3Exit() { putInto(w.myData->MaskEdit9, kgToLbText(w.myData->MaskEdit3->text())); }
void ProfileController::MaskEdit7Exit() { putInto(w.myData->MaskEdit1, lbToKgText(w.myData->MaskEdit7->text())); }
void ProfileController::MaskEdit8Exit() { putInto(w.myData->MaskEdit2, lbToKgText(w.myData->MaskEdit8->text())); }
void ProfileController::MaskEdit9Exit() { putInto(w.myData->MaskEdit3, lbToKgText(w.myData->MaskEdit9->text())); }

void ProfileController::Button_MojiPodaciPrimeniClick()
{
    MyDataPage* p = w.myData;
    const auto refuse = [p] {
        ui::BalloonHint::show(p->Shape1, _("Error"), _("Please, enter valid data."), ui::BalloonHint::Icon::Error,
                              3500);
    };
    if (p->Edit1->text().trimmed().isEmpty())
        return refuse();
    // Height first, then age and the three weights: each must be a whole number; a height of 0 would make every
    // body measure undefined, so it is refused here like an empty field.
    const std::optional<int> height = wholeNumber(p->MaskEdit5->text());
    if (!height || *height <= 0)
        return refuse();
    const std::optional<int> age = wholeNumber(p->MaskEdit6->text());
    if (!age)
        return refuse();
    const std::optional<int> start = wholeNumber(p->MaskEdit1->text());
    if (!start)
        return refuse();
    const std::optional<int> goal = wholeNumber(p->MaskEdit2->text());
    if (!goal)
        return refuse();
    const std::optional<int> current = wholeNumber(p->MaskEdit3->text());
    if (!current)
        return refuse();
    if (!p->RadioButton_Zena->isChecked() && !p->RadioButton_Muskarac->isChecked()) {
        ui::BalloonHint::show(p->RadioButton_Zena, QStringLiteral("Error"), _("Please tell us your gender..."),
                              ui::BalloonHint::Icon::Error, 3500);
        return;
    }

    const IniFile ini(settingsPath());
    const bool female = p->RadioButton_Zena->isChecked();
    ini.writeString(Morvin, QStringLiteral("ime"), p->Edit1->text());
    ini.writeInteger(Morvin, QStringLiteral("tezina-start"), *start);
    ini.writeInteger(Morvin, QStringLiteral("tezina-cilj"), *goal);
    ini.writeBool(Morvin, QStringLiteral("Gender"), female);
    ini.writeInteger(Morvin, QStringLiteral("tezina-trenutna"), *current);
    ini.writeInteger(Morvin, QStringLiteral("visina"), *height);
    ini.writeInteger(Morvin, QStringLiteral("Age"), *age);

    UserProfile& u = *w.profile;
    u.name = p->Edit1->text();
    u.startWeight = *start;
    u.goalWeight = *goal;
    u.currentWeight = *current;
    u.height = *height;
    u.age = *age;
    u.isFemale = female;

    showProgress(*start, *goal, *current);
    w.statusBar->setCellText(4, startCellText(ini.readString(Morvin, QStringLiteral("tezina-start"), QString())));
    w.statusBar->setCellText(6, goalCellText(ini.readString(Morvin, QStringLiteral("tezina-cilj"), QString())));
    if (w.activityWeight)
        w.activityWeight->setValue(digits(*current));
    UpdateBmiPanel();
    UpdateBmrPanel(p->ComboBoxEx1->currentIndex());
    ui::BalloonHint::show(p->Shape1, _("Success"), _("Successfully completed."), ui::BalloonHint::Icon::Information,
                          3500);
}

void ProfileController::Button_MojePostavkeZapamtiClick()
{
    MyDataPage* p = w.myData;
    if (p->MaskEdit4->text().trimmed().isEmpty()) {
        ui::BalloonHint::show(p->MaskEdit4, _("Error"), _("Enter some valid number."), ui::BalloonHint::Icon::Error,
                              2500);
        return;
    }
    const IniFile ini(settingsPath());
    ini.writeString(Settings, QStringLiteral("FatLevel"), p->MaskEdit4->text());
    ini.writeBool(Settings, QStringLiteral("LoadImages"), p->CheckBox_IscrtajSlike->isChecked());
    ini.writeBool(Settings, QStringLiteral("StartMaximized"), p->CheckBox_StartMaximized->isChecked());
    ui::Dialogs::message(p, ui::Dialogs::Kind::Information,
                         _("The changes will be made after you restart the programme."));
}

void ProfileController::UpdateBmiPanel()
{
    const std::optional<double> value = bmi(w.profile->currentWeight, w.profile->height);
    w.myData->acHeaderPanel_BMI->setText(bmiPanelText(value));
    w.statusBar->setCellText(2, bmiStatusText(value));
}

void ProfileController::UpdateBmrPanel(int lifestyleIndex)
{
    *w.metrics = computeBodyMetrics(*w.profile, lifestyleIndex);
    const qint64 budget = w.metrics->budget;
    w.myData->acHeaderPanel_BMR->setText(bmrPanelText(budget));
    w.statusBar->setCellText(3, bmrStatusText(budget));
    if (w.budgetLabel)
        w.budgetLabel->setText(QString::number(budget));
    if (w.budgetBar)
        w.budgetBar->setMaximum(int(std::clamp<qint64>(budget, 0, std::numeric_limits<int>::max())));
}

void ProfileController::ComboBoxEx1Change()
{
    const int index = w.myData->ComboBoxEx1->currentIndex();
    IniFile(settingsPath()).writeInteger(Morvin, QStringLiteral("LifeStyle"), index);
    w.profile->lifeStyle = index;
    UpdateBmrPanel(index);
}

void ProfileController::AdvOfficePage4Show()
{
    const QString author = w.idealWeightAuthor.isEmpty() ? _("The author of this formula") : w.idealWeightAuthor;
    w.idealWeight->acHeaderPanel_IdealWeight->setRightCaption(author);
    w.idealWeight->acHeaderPanel_IdealWeight->setText(
        idealWeightPanelText(idealBmi(*w.profile), idealWeight(*w.profile), author));
}

} // namespace zv::profile
