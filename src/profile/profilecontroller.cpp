#include "profile/profilecontroller.h"

#include "core/error.h"
#include "core/inifile.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "profile/core/bodymetrics.h"
#include "profile/core/metricstexts.h"
#include "profile/idealweightpage.h"
#include "profile/mydatapage.h"
#include "profile/statusbar.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/pictures.h"
#include "ui/wiring.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace zv::profile {
namespace {

using settings::Morvin;
using settings::Settings;

QString digits(int value) { return QString::number(value); }

// What the masked fields can hold: three digits for age, height and weights, two for the fat level.
constexpr int kMaxThreeDigits = 999;
constexpr int kMaxTwoDigits = 99;

// A label that acts as a link: the pointer entering and leaving it, and a left click on it.
class LinkEvents : public QObject {
public:
    LinkEvents(QWidget* link, QObject* owner, std::function<void()> enter, std::function<void()> leave,
               std::function<void()> click)
        : QObject(owner), m_link(link), m_enter(std::move(enter)), m_leave(std::move(leave)), m_click(std::move(click))
    {
        link->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_link) {
            switch (event->type()) {
            case QEvent::Enter:
                m_enter();
                break;
            case QEvent::Leave:
                m_leave();
                break;
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                    && m_link->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                    ui::guarded(m_link, m_click);
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_link;
    std::function<void()> m_enter, m_leave, m_click;
};

void setUnderlined(QLabel* link, bool underlined)
{
    // Leaving takes every style off the text, as a plain link shows.
    QFont f = link->font();
    f.setUnderline(underlined);
    if (!underlined) {
        f.setBold(false);
        f.setItalic(false);
        f.setStrikeOut(false);
    }
    link->setFont(f);
}

} // namespace

ProfileController::ProfileController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_myData(new MyDataPage), m_idealWeight(new IdealWeightPage),
      m_statusBar(new ProfileStatusBar)
{
    MyDataPage* p = m_myData;
    p->loadPictures(m_session.paths());
    const auto on = [this, p](auto* sender, auto signal, void (ProfileController::*handler)()) {
        ui::onSignal(sender, signal, this, p, [this, handler] { (this->*handler)(); });
    };
    on(p->Edit1, &QLineEdit::textChanged, &ProfileController::Edit1Change);
    on(p->RadioButton_Zena, &QRadioButton::toggled, &ProfileController::RadioButton_ZenaClick);
    on(p->RadioButton_Muskarac, &QRadioButton::toggled, &ProfileController::RadioButton_MuskaracClick);
    on(p->Button_MojiPodaciPrimeni, &QPushButton::clicked, &ProfileController::Button_MojiPodaciPrimeniClick);
    on(p->Button_MojePostavkeZapamti, &QPushButton::clicked, &ProfileController::Button_MojePostavkeZapamtiClick);
    // Only a choice the user makes runs the handlers; setting the index at start does not write the file.
    on(p->ComboBoxEx1, &QComboBox::activated, &ProfileController::ComboBoxEx1Change);
    connect(p->ComboBox1, &QComboBox::activated, this, [this] { emit colorStyleChosen(m_myData->ComboBox1->currentIndex()); });

    new LinkEvents(
        p->Label_MoreAboutBMI, this, [this] { Label_MoreAboutBMIMouseEnter(); },
        [this] { Label_MoreAboutBMIMouseLeave(); }, [this] { Label_MoreAboutBMIClick(); });
    new LinkEvents(
        p->Label_MoreAboutBMR, this, [this] { Label_MoreAboutBMRMouseEnter(); },
        [this] { Label_MoreAboutBMRMouseLeave(); }, [this] { Label_MoreAboutBMRClick(); });

    const std::pair<ui::MaskedEdit*, void (ProfileController::*)()> exits[] = {
        {p->MaskEdit1, &ProfileController::MaskEdit1Exit}, {p->MaskEdit2, &ProfileController::MaskEdit2Exit},
        {p->MaskEdit3, &ProfileController::MaskEdit3Exit}, {p->MaskEdit7, &ProfileController::MaskEdit7Exit},
        {p->MaskEdit8, &ProfileController::MaskEdit8Exit}, {p->MaskEdit9, &ProfileController::MaskEdit9Exit}};
    for (const auto& [field, handler] : exits)
        ui::onFieldExit(field, this, [this, handler = handler] { (this->*handler)(); });

    // The catalog trees read these two as they stand on screen at each rebuild.
    connect(p->MaskEdit4, &QLineEdit::textChanged, this, [this](const QString& text) { m_session.setFatLevelText(text); });
    connect(p->CheckBox_IscrtajSlike, &QCheckBox::toggled, this,
            [this](bool ticked) { m_session.setDrawPicturesTicked(ticked); });
}

ProfileController::~ProfileController() = default;

// --- start-up ----------------------------------------------------------------------------------------------

void ProfileController::load(const IniFile& ini)
{
    MyDataPage* p = m_myData;
    if (ini.exists()) {
        if (ini.readBool(Morvin, QStringLiteral("Gender"), true))
            p->RadioButton_Zena->setChecked(true);
        else
            p->RadioButton_Muskarac->setChecked(true);
    }

    UserProfile u = m_session.profile();
    u.lifeStyle = ini.readInteger(Morvin, QStringLiteral("LifeStyle"), 0);
    p->ComboBoxEx1->setCurrentIndex(u.lifeStyle >= 0 && u.lifeStyle < p->ComboBoxEx1->count() ? u.lifeStyle : -1);

    // A hand-edited value that its field cannot hold reads as the default, like one that does not convert, so
    // the field, the status bar and every computation use the same number.
    const auto number = [&](const QString& section, const char* key, int defaultValue) {
        return ini.readInteger(section, QLatin1String(key), defaultValue, 0, kMaxThreeDigits);
    };
    u.name = ini.readString(Morvin, QStringLiteral("ime"), QString());
    p->Edit1->setText(u.name);
    u.startWeight = number(Morvin, "tezina-start", 100);
    p->MaskEdit1->setValue(digits(u.startWeight));
    u.goalWeight = number(Morvin, "tezina-cilj", 70);
    p->MaskEdit2->setValue(digits(u.goalWeight));
    u.currentWeight = number(Morvin, "tezina-trenutna", 100);
    p->MaskEdit3->setValue(digits(u.currentWeight));
    u.height = number(Morvin, "Visina", 180);
    p->MaskEdit5->setValue(digits(u.height));
    u.isFemale = ini.readBool(Morvin, QStringLiteral("Gender"), true);
    u.age = number(Morvin, "Age", 18);
    p->MaskEdit6->setValue(digits(u.age));

    p->MaskEdit4->setValue(QString::number(ini.readInteger(Settings, QStringLiteral("FatLevel"), 30, 0, kMaxTwoDigits)));
    p->CheckBox_IscrtajSlike->setChecked(ini.readBool(Settings, QStringLiteral("LoadImages"), true));
    p->CheckBox_StartMaximized->setChecked(ini.readBool(Settings, QStringLiteral("StartMaximized"), false));
    m_session.setFatLevelText(p->MaskEdit4->text());
    m_session.setDrawPicturesTicked(p->CheckBox_IscrtajSlike->isChecked());
    const int style = ini.readInteger(Settings, QStringLiteral("ColorStyle"), 1);
    setColorStyleIndex(style);

    showProgress(u.startWeight, u.goalWeight, u.currentWeight);
    m_statusBar->setCellText(1, ini.readString(Morvin, QStringLiteral("Ime"), QString()));
    showWeightCells(u.startWeight, u.goalWeight);
    m_session.setProfile(u);
}

bool ProfileController::startMaximized() const { return m_myData->CheckBox_StartMaximized->isChecked(); }
bool ProfileController::loadImages() const { return m_myData->CheckBox_IscrtajSlike->isChecked(); }
int ProfileController::colorStyleIndex() const { return m_myData->ComboBox1->currentIndex(); }

void ProfileController::setColorStyleIndex(int index)
{
    m_myData->ComboBox1->setCurrentIndex(index >= 0 && index < m_myData->ComboBox1->count() ? index : -1);
}

bool ProfileController::isFirstRun() const { return m_session.profile().name.isEmpty(); }

void ProfileController::greetFirstRun()
{
    ui::BalloonHint::show(m_myData->Shape1, _("Before you begin..."), _("Please, enter your details."),
                          ui::BalloonHint::Icon::Information, 5000);
}

void ProfileController::showMetrics()
{
    UpdateBmiPanel();
    UpdateBmrPanel(m_myData->ComboBoxEx1->currentIndex());
}

void ProfileController::fillPoundFields()
{
    MaskEdit1Exit();
    MaskEdit2Exit();
    MaskEdit3Exit();
}

void ProfileController::showProgress(int start, int goal, int current)
{
    m_statusBar->progressCell()->setRange(start, goal);
    m_statusBar->progressCell()->setPosition(current);
}

void ProfileController::showWeightCells(int start, int goal)
{
    m_statusBar->setCellText(4, startCellText(digits(start)));
    m_statusBar->setCellText(6, goalCellText(digits(goal)));
}

// --- handlers ----------------------------------------------------------------------------------------------

void ProfileController::Edit1Change() { m_statusBar->setCellText(1, m_myData->Edit1->text()); }

void ProfileController::selectGender(bool female)
{
    const QPixmap picture = ui::picture(m_session.paths().picture(female ? QStringLiteral("users-female.png")
                                                                              : QStringLiteral("users-male.png")));
    m_myData->Image2->setPixmap(picture);
    m_statusBar->animationCell()->setFrames(female ? QStringLiteral("female") : QStringLiteral("male"),
                                            ProfileStatusBar::framesFrom(picture));
    // The gender shown is the one the Ideal Weight page uses at once; BMR waits for Save.
    m_session.setGender(female);
}

// Both run on every change of the pair; only the button that became selected acts.
void ProfileController::RadioButton_ZenaClick()
{
    if (m_myData->RadioButton_Zena->isChecked())
        selectGender(true);
}

void ProfileController::RadioButton_MuskaracClick()
{
    if (m_myData->RadioButton_Muskarac->isChecked())
        selectGender(false);
}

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

void ProfileController::MaskEdit1Exit() { putInto(m_myData->MaskEdit7, kgToLbText(m_myData->MaskEdit1->text())); }
void ProfileController::MaskEdit2Exit() { putInto(m_myData->MaskEdit8, kgToLbText(m_myData->MaskEdit2->text())); }
void ProfileController::MaskEdit3Exit() { putInto(m_myData->MaskEdit9, kgToLbText(m_myData->MaskEdit3->text())); }
void ProfileController::MaskEdit7Exit() { putInto(m_myData->MaskEdit1, lbToKgText(m_myData->MaskEdit7->text())); }
void ProfileController::MaskEdit8Exit() { putInto(m_myData->MaskEdit2, lbToKgText(m_myData->MaskEdit8->text())); }
void ProfileController::MaskEdit9Exit() { putInto(m_myData->MaskEdit3, lbToKgText(m_myData->MaskEdit9->text())); }

void ProfileController::Button_MojiPodaciPrimeniClick()
{
    MyDataPage* p = m_myData;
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

    // One replace of the file: a failure leaves the old profile whole on disk and in the window.
    const bool female = p->RadioButton_Zena->isChecked();
    IniFile(m_session.settingsPath())
        .write({{Morvin, QStringLiteral("ime"), p->Edit1->text()},
                {Morvin, QStringLiteral("tezina-start"), digits(*start)},
                {Morvin, QStringLiteral("tezina-cilj"), digits(*goal)},
                {Morvin, QStringLiteral("Gender"), female ? QStringLiteral("1") : QStringLiteral("0")},
                {Morvin, QStringLiteral("tezina-trenutna"), digits(*current)},
                {Morvin, QStringLiteral("visina"), digits(*height)},
                {Morvin, QStringLiteral("Age"), digits(*age)}});

    UserProfile u = m_session.profile();
    u.name = p->Edit1->text();
    u.startWeight = *start;
    u.goalWeight = *goal;
    u.currentWeight = *current;
    u.height = *height;
    u.age = *age;
    u.isFemale = female;

    m_session.setProfile(u);

    showProgress(*start, *goal, *current);
    showWeightCells(*start, *goal);
    UpdateBmiPanel();
    UpdateBmrPanel(p->ComboBoxEx1->currentIndex());
    ui::BalloonHint::show(p->Shape1, _("Success"), _("Successfully completed."), ui::BalloonHint::Icon::Information,
                          3500);
}

void ProfileController::Button_MojePostavkeZapamtiClick()
{
    MyDataPage* p = m_myData;
    if (p->MaskEdit4->text().trimmed().isEmpty()) {
        ui::BalloonHint::show(p->MaskEdit4, _("Error"), _("Enter some valid number."), ui::BalloonHint::Icon::Error,
                              2500);
        return;
    }
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    IniFile(m_session.settingsPath())
        .write({{Settings, QStringLiteral("FatLevel"), p->MaskEdit4->text()},
                {Settings, QStringLiteral("LoadImages"), flag(p->CheckBox_IscrtajSlike->isChecked())},
                {Settings, QStringLiteral("StartMaximized"), flag(p->CheckBox_StartMaximized->isChecked())}});
    ui::Dialogs::message(p, ui::Dialogs::Kind::Information,
                         _("The changes will be made after you restart the programme."));
}

void ProfileController::UpdateBmiPanel()
{
    const std::optional<double> value = bmi(m_session.profile().currentWeight, m_session.profile().height);
    m_myData->acHeaderPanel_BMI->setText(bmiPanelText(value));
    m_statusBar->setCellText(2, bmiStatusText(value));
}

void ProfileController::UpdateBmrPanel(int lifestyleIndex)
{
    const BodyMetrics metrics = computeBodyMetrics(m_session.profile(), lifestyleIndex);
    m_myData->acHeaderPanel_BMR->setText(bmrPanelText(metrics.budget));
    m_statusBar->setCellText(3, bmrStatusText(metrics.budget));
    m_session.setMetrics(metrics);
}

void ProfileController::ComboBoxEx1Change()
{
    const int index = m_myData->ComboBoxEx1->currentIndex();
    IniFile(m_session.settingsPath()).writeInteger(Morvin, QStringLiteral("LifeStyle"), index);
    m_session.setLifeStyle(index);
    UpdateBmrPanel(index);
}

void ProfileController::AdvOfficePage4Show()
{
    const QString& configured = m_session.installation().idealWeightAuthor;
    const QString author = configured.isEmpty() ? _("The author of this formula") : configured;
    m_idealWeight->acHeaderPanel_IdealWeight->setRightCaption(author);
    m_idealWeight->acHeaderPanel_IdealWeight->setText(
        idealWeightPanelText(idealBmi(m_session.profile()), idealWeight(m_session.profile()), author));
}

// --- web links ----------------------------------------------------------------------------------------------

// The browser opens the page on its own; nothing waits for it or looks at the outcome.
void ProfileController::Label_MoreAboutBMIClick() { emit webPageRequested(m_session.installation().bmiArticle); }
void ProfileController::Label_MoreAboutBMRClick() { emit webPageRequested(m_session.installation().bmrArticle); }
void ProfileController::Label_MoreAboutBMIMouseEnter() { setUnderlined(m_myData->Label_MoreAboutBMI, true); }
void ProfileController::Label_MoreAboutBMRMouseEnter() { setUnderlined(m_myData->Label_MoreAboutBMR, true); }
void ProfileController::Label_MoreAboutBMIMouseLeave() { setUnderlined(m_myData->Label_MoreAboutBMI, false); }
void ProfileController::Label_MoreAboutBMRMouseLeave() { setUnderlined(m_myData->Label_MoreAboutBMR, false); }

} // namespace zv::profile
