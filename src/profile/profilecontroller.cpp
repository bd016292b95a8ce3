#include "profile/profilecontroller.h"

#include "core/error.h"
#include "core/inifile.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "profile/core/bodymetrics.h"
#include "profile/core/metricstexts.h"
#include "profile/core/profilecheck.h"
#include "profile/idealweightpage.h"
#include "profile/mydatapage.h"
#include "profile/statusbar.h"
#include "session/session.h"
#include "store/weightlog.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/pagekit.h"
#include "ui/pictures.h"
#include "ui/system.h"
#include "ui/wiring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <optional>

namespace zv::profile {
namespace {

QString digits(int value) { return QString::number(value); }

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

// A label that acts as a link: underlined while the pointer is over it, and a left click on it runs `click`, as
// Enter or Space does while it has the focus.
class LinkEvents : public QObject {
public:
    LinkEvents(QLabel* link, QObject* owner, std::function<void()> click)
        : QObject(owner), m_link(link), m_click(std::move(click))
    {
        link->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_link) {
            switch (event->type()) {
            case QEvent::Enter:
                setUnderlined(m_link, true);
                break;
            case QEvent::Leave:
                setUnderlined(m_link, false);
                break;
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                    && m_link->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                    ui::guarded(m_link, m_click);
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                    ui::guarded(m_link, m_click);
                    return true;
                }
                break;
            }
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* m_link;
    std::function<void()> m_click;
};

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
    on(p->nameField, &QLineEdit::textChanged, &ProfileController::nameChanged);
    on(p->femaleButton, &QRadioButton::toggled, &ProfileController::femaleToggled);
    on(p->maleButton, &QRadioButton::toggled, &ProfileController::maleToggled);
    on(p->saveMyDataButton, &QPushButton::clicked, &ProfileController::saveMyData);
    on(p->saveSettingsButton, &QPushButton::clicked, &ProfileController::saveSettings);
    // Only a choice the user makes runs the handlers; setting the index at start does not write the file.
    on(p->lifestyleList, &QComboBox::activated, &ProfileController::lifestyleChosen);
    // The window paints the style it follows from the setting.
    on(p->themeList, &QComboBox::activated, &ProfileController::colorStyleChosen);

    // The browser opens the page on its own; nothing waits for it or looks at the outcome.
    new LinkEvents(p->bmiLink, this, [this] { sys::openUrl(m_session.installation().bmiArticle); });
    new LinkEvents(p->bmrLink, this, [this] { sys::openUrl(m_session.installation().bmrArticle); });

    const std::pair<ui::MaskedEdit*, void (ProfileController::*)()> exits[] = {
        {p->startWeightKgField, &ProfileController::startWeightKgLeft},
        {p->goalWeightKgField, &ProfileController::goalWeightKgLeft},
        {p->currentWeightKgField, &ProfileController::currentWeightKgLeft},
        {p->startWeightLbField, &ProfileController::startWeightLbLeft},
        {p->goalWeightLbField, &ProfileController::goalWeightLbLeft},
        {p->currentWeightLbField, &ProfileController::currentWeightLbLeft}};
    for (const auto& [field, handler] : exits)
        ui::onFieldExit(field, this, [this, handler = handler] { (this->*handler)(); });

    // The profile changes here (Save) and its current weight elsewhere (a weighing): everything that shows it
    // follows the one announcement.
    connect(&m_session, &Session::profileChanged, this,
            [this](const UserProfile& u) { ui::guarded(m_myData, [&] { showProfile(u); }); });
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(p->currentWeightKgField), static_cast<QLineEdit*>(p->currentWeightLbField)})
        connect(field, &QLineEdit::textEdited, this, [this] { m_currentWeightTyped = true; });

    // The catalog trees read these two as they stand on screen at each rebuild.
    connect(p->fatLevelField, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_session.setFatLevel(FatLevel::fromText(text)); });
    connect(p->drawPicturesBox, &QCheckBox::toggled, this,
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
    MyDataPage* p = m_myData;
    if (ini.exists()) {
        if (ini.read(keys::Female))
            p->femaleButton->setChecked(true);
        else
            p->maleButton->setChecked(true);
    }

    // A hand-edited value that its control cannot hold reads as the default, like one that does not convert, so
    // the control, the status bar and every computation use the same number.
    UserProfile u = m_session.profile();
    u.lifeStyle = ini.read(keys::LifeStyle);
    p->lifestyleList->setCurrentIndex(u.lifeStyle);
    u.name = ini.read(keys::Name);
    p->nameField->setText(u.name);
    u.startWeight = ini.read(keys::StartWeight);
    p->startWeightKgField->setValue(digits(u.startWeight));
    u.goalWeight = ini.read(keys::GoalWeight);
    p->goalWeightKgField->setValue(digits(u.goalWeight));
    u.height = ini.read(keys::Height);
    p->heightField->setValue(digits(u.height));
    u.isFemale = ini.read(keys::Female);
    u.age = ini.read(keys::Age);
    p->ageField->setValue(digits(u.age));
    u.ownBudget = ini.read(keys::OwnBudget);
    p->ownBudgetField->setValue(u.ownBudget ? digits(*u.ownBudget) : QString());

    p->fatLevelField->setValue(digits(ini.read(keys::FatLevel)));
    p->drawPicturesBox->setChecked(ini.read(keys::LoadImages));
    p->startMaximizedBox->setChecked(ini.read(keys::StartMaximized));
    m_session.setFatLevel(FatLevel::fromText(p->fatLevelField->text()));
    m_session.setDrawPicturesTicked(p->drawPicturesBox->isChecked());
    setColorStyleIndex(ini.read(keys::ColorStyle));

    m_statusBar->setCellText(StatusCell::Name, u.name);
    // The current weight is the current weight service's; the announcement shows it.
    m_session.setProfile(u);
}

void ProfileController::showProfile(const UserProfile& u)
{
    // The field holds whole kilograms.
    m_myData->currentWeightKgField->setValue(digits(int(roundHalfEven(u.currentWeight))));
    currentWeightKgLeft();
    m_currentWeightTyped = false;
    showProgress(u.startWeight, u.goalWeight, u.currentWeight);
    showWeightCells(u.startWeight, u.goalWeight);
    if (m_metricsShown)
        showMetrics();
}

void ProfileController::colorStyleChosen()
{
    m_session.settings().write(keys::ColorStyle, m_myData->themeList->currentIndex());
}

void ProfileController::setColorStyleIndex(int index)
{
    m_myData->themeList->setCurrentIndex(index >= 0 && index < m_myData->themeList->count() ? index : -1);
}

void ProfileController::firstShow()
{
    // A user without a name meets My Data first.
    if (m_session.profile().name.isEmpty()) {
        ui::bringPageToFront(m_myData);
        ui::BalloonHint::show(m_myData->pictureFrame, _("Before you begin..."), _("Please, enter your details."),
                              ui::BalloonHint::Icon::Information, 5000);
    }
    showMetrics();
    fillPoundFields();
}

void ProfileController::showMetrics()
{
    m_metricsShown = true;
    showBmi();
    showBmr(m_myData->lifestyleList->currentIndex());
}

void ProfileController::fillPoundFields()
{
    startWeightKgLeft();
    goalWeightKgLeft();
    currentWeightKgLeft();
}

void ProfileController::showProgress(int start, int goal, double current)
{
    m_statusBar->progressCell()->setRange(start, goal);
    m_statusBar->progressCell()->setPosition(current);
}

void ProfileController::showWeightCells(int start, int goal)
{
    m_statusBar->setCellText(StatusCell::StartWeight, startCellText(digits(start)));
    m_statusBar->setCellText(StatusCell::GoalWeight, goalCellText(digits(goal)));
}

// --- handlers ----------------------------------------------------------------------------------------------

void ProfileController::nameChanged() { m_statusBar->setCellText(StatusCell::Name, m_myData->nameField->text()); }

void ProfileController::selectGender(bool female)
{
    const QPixmap picture = ui::picture(
        m_session.paths().picture(female ? QStringLiteral("users-female.png") : QStringLiteral("users-male.png")));
    m_myData->genderPicture->setPixmap(picture);
    m_statusBar->animationCell()->setFrames(female ? QStringLiteral("female") : QStringLiteral("male"),
                                            ProfileStatusBar::framesFrom(picture));
    // The gender shown is the one the Ideal Weight page uses at once; BMR waits for Save.
    m_session.setGender(female);
}

void ProfileController::femaleToggled()
{
    if (m_myData->femaleButton->isChecked())
        selectGender(true);
}

void ProfileController::maleToggled()
{
    if (m_myData->maleButton->isChecked())
        selectGender(false);
}

namespace {

// Puts a converted weight into its partner field, refusing one the field cannot hold whole (a field would
// otherwise keep only its first digits: 1102.3 lb would read as 110.3). The conversion runs as the focus moves
// on: it says what is wrong in a balloon at the field left, since a box there would stop a keyboard user at
// every step, and a field that holds no number yet (empty, or the pound field's bare ".") leaves its partner
// as it is; Save checks the fields.
void putInto(ui::MaskedEdit* field, const QString& value, QWidget* left)
{
    const int wholeDigits = int(value.section(QLatin1Char('.'), 0, 0).size());
    if (wholeDigits > field->integerPlaces()) {
        ui::BalloonHint::show(left, _("Error"), _("The value %1 is too large for this field.").arg(value),
                              ui::BalloonHint::Icon::Error, kProfileBalloonMs);
        return;
    }
    field->setValue(value);
}

bool holdsNumber(const ui::MaskedEdit* field) { return parseDotNumber(field->text().trimmed()).has_value(); }

void poundsInto(ui::MaskedEdit* lbField, ui::MaskedEdit* kgField)
{
    if (holdsNumber(kgField))
        putInto(lbField, kgToLbText(kgField->text()), kgField);
}

void kilogramsInto(ui::MaskedEdit* kgField, ui::MaskedEdit* lbField)
{
    if (holdsNumber(lbField))
        putInto(kgField, lbToKgText(lbField->text()), lbField);
}

} // namespace

void ProfileController::startWeightKgLeft() { poundsInto(m_myData->startWeightLbField, m_myData->startWeightKgField); }

void ProfileController::goalWeightKgLeft() { poundsInto(m_myData->goalWeightLbField, m_myData->goalWeightKgField); }

void ProfileController::currentWeightKgLeft()
{
    poundsInto(m_myData->currentWeightLbField, m_myData->currentWeightKgField);
}

void ProfileController::startWeightLbLeft()
{
    kilogramsInto(m_myData->startWeightKgField, m_myData->startWeightLbField);
}

void ProfileController::goalWeightLbLeft() { kilogramsInto(m_myData->goalWeightKgField, m_myData->goalWeightLbField); }

void ProfileController::currentWeightLbLeft()
{
    kilogramsInto(m_myData->currentWeightKgField, m_myData->currentWeightLbField);
}

void ProfileController::saveMyData()
{
    MyDataPage* p = m_myData;
    std::optional<bool> female;
    if (p->femaleButton->isChecked() || p->maleButton->isChecked())
        female = p->femaleButton->isChecked();
    const ProfileCheck check = checkProfile({p->nameField->text(), p->heightField->text(), p->ageField->text(),
                                             p->startWeightKgField->text(), p->goalWeightKgField->text(),
                                             p->currentWeightKgField->text(), female, p->ownBudgetField->text()},
                                            m_session.profile());
    if (!check.ok()) {
        const ProfileRefusal& refusal = check.refusal();
        QWidget* anchor = p->pictureFrame;
        if (refusal.kind == ProfileField::Gender)
            anchor = p->femaleButton;
        else if (refusal.kind == ProfileField::OwnBudget)
            anchor = p->ownBudgetField;
        ui::BalloonHint::show(anchor, refusalTitle(refusal.kind), refusal.message, ui::BalloonHint::Icon::Error,
                              kProfileBalloonMs);
        return;
    }

    const UserProfile& u = check.value();
    // A current weight typed here is today's weighing; left as shown, it is the log's and stays so.
    std::optional<double> stated;
    if (m_currentWeightTyped) {
        stated = u.currentWeight;
        if (m_session.diary().database() && (*stated < store::kLowestKg || *stated > store::kHighestKg)) {
            ui::BalloonHint::show(p->currentWeightKgField, refusalTitle(ProfileField::CurrentWeight),
                                  _("Enter a weight from %1 to %2 kg.").arg(store::kLowestKg).arg(store::kHighestKg),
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
    ui::BalloonHint::show(p->pictureFrame, _("Success"), _("Successfully completed."),
                          ui::BalloonHint::Icon::Information, 3500);
}

void ProfileController::saveSettings()
{
    MyDataPage* p = m_myData;
    if (p->fatLevelField->text().trimmed().isEmpty()) {
        ui::BalloonHint::show(p->fatLevelField, _("Error"), _("Enter some valid number."), ui::BalloonHint::Icon::Error,
                              2500);
        return;
    }
    m_session.settings().write({IniFile::entry(keys::FatLevel, p->fatLevelField->text()),
                                IniFile::entry(keys::LoadImages, p->drawPicturesBox->isChecked()),
                                IniFile::entry(keys::StartMaximized, p->startMaximizedBox->isChecked())});
    ui::Dialogs::message(p, ui::Dialogs::Kind::Information,
                         _("The changes will be made after you restart the programme."));
}

void ProfileController::showBmi()
{
    const std::optional<double> value = bmi(m_session.profile().currentWeight, m_session.profile().height);
    m_myData->bmiPanel->setText(bmiPanelText(value));
    m_statusBar->setCellText(StatusCell::Bmi, bmiStatusText(value));
}

void ProfileController::showBmr(int lifestyleIndex)
{
    const BodyMetrics metrics = computeBodyMetrics(m_session.profile(), lifestyleIndex);
    // The panel tells what the body needs; the status bar and every reader of the metrics take the budget in force.
    m_myData->bmrPanel->setText(bmrPanelText(metrics.computedBudget));
    m_myData->budgetStepsPanel->setText(budgetStepsText(m_session.profile(), lifestyleIndex, translation::uiLocale()));
    m_statusBar->setCellText(StatusCell::Bmr, bmrStatusText(metrics.budget, metrics.ownBudget));
    m_session.setMetrics(metrics);
}

void ProfileController::lifestyleChosen()
{
    const int index = m_myData->lifestyleList->currentIndex();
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
    m_idealWeight->idealWeightPanel->setRightCaption(author);
    m_idealWeight->idealWeightPanel->setText(
        idealWeightPanelText(idealBmi(m_session.profile()), idealWeight(m_session.profile()), author));
}

} // namespace zv::profile
