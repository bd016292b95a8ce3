#include "profile/profilecontroller.h"

#include "core/inifile.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "profile/core/bodymetrics.h"
#include "profile/core/metricstexts.h"
#include "profile/core/nutrientsettings.h"
#include "profile/core/profilecheck.h"
#include "profile/idealweightpage.h"
#include "profile/mydatapage.h"
#include "profile/statusbar.h"
#include "session/session.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/pagekit.h"
#include "ui/pictures.h"
#include "ui/system.h"
#include "ui/wiring.h"

#include <QPixmap>

#include <optional>

namespace zv::profile {
namespace {

QString digits(int value) { return QString::number(value); }

} // namespace

ProfileController::ProfileController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_myData(new MyDataPage), m_idealWeight(new IdealWeightPage),
      m_statusBar(new ProfileStatusBar)
{
    MyDataPage* p = m_myData;
    p->loadPictures(m_session.paths());
    const auto on = [this, p](auto signal, void (ProfileController::*handler)()) {
        ui::onSignal(p, signal, this, p, [this, handler] { (this->*handler)(); });
    };
    // Handlers of intents that carry a value: guarded like the others, with the value passed on.
    const auto onValue = [this, p](auto signal, auto handler) {
        connect(p, signal, this,
                [this, p, handler](const auto& value) { ui::guarded(p, [&] { (this->*handler)(value); }); });
    };
    onValue(&MyDataPage::nameChanged, &ProfileController::nameChanged);
    onValue(&MyDataPage::genderChosen, &ProfileController::selectGender);
    on(&MyDataPage::saveProfileRequested, &ProfileController::saveMyData);
    on(&MyDataPage::saveSettingsRequested, &ProfileController::saveSettings);
    on(&MyDataPage::saveNutrientSettingsRequested, &ProfileController::saveNutrientSettings);
    // Only a choice the user makes runs the handlers; setting the index at start does not write the file.
    onValue(&MyDataPage::lifestyleChosen, &ProfileController::lifestyleChosen);
    // The window paints the style it follows from the setting.
    onValue(&MyDataPage::colorStyleChosen, &ProfileController::colorStyleChosen);

    // The browser opens the page on its own; nothing waits for it or looks at the outcome.
    ui::onSignal(p, &MyDataPage::bmiArticleRequested, this, p,
                 [this] { sys::openUrl(m_session.installation().bmiArticle); });
    ui::onSignal(p, &MyDataPage::bmrArticleRequested, this, p,
                 [this] { sys::openUrl(m_session.installation().bmrArticle); });

    // The profile changes here (Save) and its current weight elsewhere (a weighing): everything that shows it
    // follows the one announcement.
    connect(&m_session, &Session::profileChanged, this,
            [this](const UserProfile& u) { ui::guarded(m_myData, [&] { showProfile(u); }); });

    // The catalog trees read these two as they stand on screen at each rebuild.
    connect(p, &MyDataPage::fatLevelEdited, this,
            [this](const QString& text) { m_session.setFatLevel(FatLevel::fromText(text)); });
    connect(p, &MyDataPage::drawPicturesToggled, this,
            [this](bool ticked) { m_session.setDrawPicturesTicked(ticked); });
}

ProfileController::~ProfileController() = default;

// --- start-up ----------------------------------------------------------------------------------------------

QList<ui::PageController::Page> ProfileController::pages() const
{
    return {{m_idealWeight, 3, N_("Ideal Weight")}, {m_myData, 4, N_("My Data")}};
}

QStatusBar* ProfileController::statusBar() const { return m_statusBar; }

void ProfileController::start(const IniFile& ini)
{
    if (ini.exists())
        m_myData->checkGender(ini.read(keys::Female));

    // A hand-edited value that its control cannot hold reads as the default, like one that does not convert, so
    // the control, the status bar and every computation use the same number.
    UserProfile u = m_session.profile();
    u.lifeStyle = ini.read(keys::LifeStyle);
    u.name = ini.read(keys::Name);
    u.startWeight = ini.read(keys::StartWeight);
    u.goalWeight = ini.read(keys::GoalWeight);
    u.height = ini.read(keys::Height);
    u.isFemale = ini.read(keys::Female);
    u.age = ini.read(keys::Age);
    u.ownBudget = ini.read(keys::OwnBudget);
    m_myData->showStoredProfile(u);

    m_myData->showSettings(digits(ini.read(keys::FatLevel)), ini.read(keys::LoadImages), ini.read(keys::StartMaximized),
                           ini.read(keys::ColorStyle));
    m_session.setFatLevel(FatLevel::fromText(m_myData->fatLevelText()));
    m_session.setDrawPicturesTicked(m_myData->drawPicturesTicked());
    m_myData->showNutrientSettings(nutrientSettingsForm(ini, m_session.isSerbian()));

    m_statusBar->setCellText(StatusCell::Name, u.name);
    // The current weight is the current weight service's; the announcement shows it.
    m_session.setProfile(u);
}

void ProfileController::showProfile(const UserProfile& u)
{
    // The field holds whole kilograms.
    m_myData->showCurrentWeight(int(roundHalfEven(u.currentWeight)));
    showProgress(u.startWeight, u.goalWeight, u.currentWeight);
    showWeightCells(u.startWeight, u.goalWeight);
    if (m_metricsShown)
        showMetrics();
}

void ProfileController::colorStyleChosen(int index) { m_session.settings().write(keys::ColorStyle, index); }

void ProfileController::firstShow()
{
    // A user without a name meets My Data first.
    if (m_session.profile().name.isEmpty()) {
        ui::bringPageToFront(m_myData);
        m_myData->showBalloonAt(MyDataPage::Anchor::Picture, _("Before you begin..."), _("Please, enter your details."),
                                ui::BalloonHint::Icon::Information, 5000);
    }
    showMetrics();
    m_myData->fillPoundFields();
}

void ProfileController::showMetrics()
{
    m_metricsShown = true;
    showBmi();
    showBmr(m_myData->lifestyleIndex());
}

void ProfileController::showProgress(int start, int goal, double current)
{
    m_statusBar->showProgress(start, goal, current);
}

void ProfileController::showWeightCells(int start, int goal)
{
    m_statusBar->setCellText(StatusCell::StartWeight, startCellText(digits(start)));
    m_statusBar->setCellText(StatusCell::GoalWeight, goalCellText(digits(goal)));
}

// --- handlers ----------------------------------------------------------------------------------------------

void ProfileController::nameChanged(const QString& name) { m_statusBar->setCellText(StatusCell::Name, name); }

void ProfileController::selectGender(bool female)
{
    const QPixmap picture = ui::picture(
        m_session.paths().picture(female ? QStringLiteral("users-female.png") : QStringLiteral("users-male.png")));
    m_myData->showGenderPicture(picture);
    m_statusBar->showGender(female ? QStringLiteral("female") : QStringLiteral("male"), picture);
    // The gender shown is the one the Ideal Weight page uses at once; BMR waits for Save.
    m_session.setGender(female);
}

void ProfileController::saveMyData()
{
    const ProfileCheck check = checkProfile(m_myData->profileInput(), m_session.profile());
    if (!check.ok()) {
        const ProfileRefusal& refusal = check.refusal();
        MyDataPage::Anchor anchor = MyDataPage::Anchor::Picture;
        if (refusal.kind == ProfileField::Gender)
            anchor = MyDataPage::Anchor::Gender;
        else if (refusal.kind == ProfileField::OwnBudget)
            anchor = MyDataPage::Anchor::OwnBudget;
        m_myData->showBalloonAt(anchor, refusalTitle(refusal.kind), refusal.message, ui::BalloonHint::Icon::Error,
                                kProfileBalloonMs);
        return;
    }

    const UserProfile& u = check.value();
    // A current weight typed here is today's weighing; left as shown, it is the log's and stays so.
    std::optional<double> stated;
    if (m_myData->currentWeightTyped()) {
        stated = u.currentWeight;
        if (const QString why = m_session.currentWeight().refusal(*stated); !why.isEmpty()) {
            m_myData->showBalloonAt(MyDataPage::Anchor::CurrentWeight, refusalTitle(ProfileField::CurrentWeight), why,
                                    ui::BalloonHint::Icon::Error, kProfileBalloonMs);
            return;
        }
    }

    // One replace of the file: a failure leaves the old profile whole on disk and in the window.
    QList<IniFile::Entry> entries{IniFile::entry(keys::Name, u.name), IniFile::entry(keys::StartWeight, u.startWeight),
                                  IniFile::entry(keys::GoalWeight, u.goalWeight),
                                  IniFile::entry(keys::Female, u.isFemale)};
    // The number older versions read goes with the rest; the weighing that follows finds it written.
    if (stated)
        entries.append(IniFile::entry(keys::CurrentWeight, int(roundHalfEven(*stated))));
    entries += {IniFile::entry(keys::Height, u.height), IniFile::entry(keys::Age, u.age)};
    // A user who never set an own budget gets no empty key for it; one who clears it gets it emptied.
    if (u.ownBudget || m_session.profile().ownBudget)
        entries.append(IniFile::entry(keys::OwnBudget, u.ownBudget));
    m_session.settings().write(entries);
    // The announcement shows the profile everywhere: the fields, the status bar, BMI and BMR.
    m_session.setProfile(u, stated);
    m_myData->showBalloonAt(MyDataPage::Anchor::Picture, _("Success"), _("Successfully completed."),
                            ui::BalloonHint::Icon::Information, 3500);
}

void ProfileController::saveSettings()
{
    if (m_myData->fatLevelText().trimmed().isEmpty()) {
        m_myData->showBalloonAt(MyDataPage::Anchor::FatLevel, _("Error"), _("Enter some valid number."),
                                ui::BalloonHint::Icon::Error, 2500);
        return;
    }
    m_session.settings().write({IniFile::entry(keys::FatLevel, m_myData->fatLevelText()),
                                IniFile::entry(keys::LoadImages, m_myData->drawPicturesTicked()),
                                IniFile::entry(keys::StartMaximized, m_myData->startMaximizedTicked())});
    ui::Dialogs::message(m_myData, ui::Dialogs::Kind::Information,
                         _("The changes will be made after you restart the programme."));
}

void ProfileController::saveNutrientSettings()
{
    int refused = 0;
    const NutrientSettingsOutcome entries = nutrientSettingsEntries(m_myData->nutrientSettings(), &refused);
    if (!entries) {
        m_myData->showBalloonAtNutrientTarget(refused, _("Error"), entries.refusal().message,
                                              ui::BalloonHint::Icon::Error, 3500);
        return;
    }
    // The Planner follows the announcement of each key.
    m_session.settings().write(*entries);
    m_myData->showBalloonAtNutrientTarget(0, _("Success"), _("Successfully completed."),
                                          ui::BalloonHint::Icon::Information, 1500);
}

void ProfileController::showBmi()
{
    const std::optional<double> value = bmi(m_session.profile().currentWeight, m_session.profile().height);
    m_myData->showBmi(bmiPanelText(value));
    m_statusBar->setCellText(StatusCell::Bmi, bmiStatusText(value));
}

void ProfileController::showBmr(int lifestyleIndex)
{
    const BodyMetrics metrics = computeBodyMetrics(m_session.profile(), lifestyleIndex);
    // The panel tells what the body needs; the status bar and every reader of the metrics take the budget in force.
    m_myData->showBmr(bmrPanelText(metrics.computedBudget),
                      budgetStepsText(m_session.profile(), lifestyleIndex, translation::uiLocale()));
    m_statusBar->setCellText(StatusCell::Bmr, bmrStatusText(metrics.budget, metrics.ownBudget));
    m_session.setMetrics(metrics);
}

void ProfileController::lifestyleChosen(int index)
{
    m_session.settings().write(keys::LifeStyle, index);
    m_session.setLifeStyle(index);
    showBmr(index);
}

void ProfileController::pageShown(QWidget* page)
{
    if (page != m_idealWeight)
        return;
    const QString& configured = m_session.installation().idealWeightAuthor;
    const QString author = configured.isEmpty() ? _("The author of this formula") : configured;
    m_idealWeight->showIdealWeight(
        author, idealWeightPanelText(idealBmi(m_session.profile()), idealWeight(m_session.profile()), author));
}

} // namespace zv::profile
