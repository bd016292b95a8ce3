/*
 * Builds the My Data page as a scrolling grid of header panels: the profile, the program's
 * settings, BMI and BMR, the budget's steps and the daily nutrients, with a Save button in each of
 * the three editable panels. The page holds no rules of its own beyond turning kilograms into
 * pounds and back as the focus leaves a weight field. It shows what the caller passes to its show
 * methods, hands the fields back through getters such as profileInput and nutrientSettings, and
 * reports clicks and choices as signals. The constructor creates every control before it calls
 * wireControls. Refusals are shown by the caller through showBalloonAt and
 * showBalloonAtNutrientTarget, at the control the refusal concerns.
 */
#include "profile/mydatapage.h"

#include "core/bodydata.h"
#include "core/error.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/translation.h"
#include "core/weightunits.h"
#include "profile/core/bodymetrics.h"
#include "ui/balloonhint.h"
#include "ui/guard.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/pictures.h"
#include "ui/wiring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace zv::profile {
namespace {

// The text is taken as given; N_() at the call sites only marks it.
QLabel* label(const char* text, QWidget* parent, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    // The field's name for a screen reader, and its Alt+letter when the text has one.
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// Each masked field gets a fixed width and an objectName. The mask string goes to ui::MaskedEdit
// as it stands.
ui::MaskedEdit* maskedEdit(const char* name, const char* mask, int width, QWidget* parent)
{
    auto* e = new ui::MaskedEdit(QString::fromLatin1(mask), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(width);
    return e;
}

// Both links read "Learn more"; their objectNames and accessible descriptions tell them apart.
QLabel* link(const char* name, QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral(N_("Learn more")), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("color: #1a4fd6;"));
    // Reached by Tab and followed by Enter or Space, as a link is.
    l->setFocusPolicy(Qt::StrongFocus);
    return l;
}

// A check box whose caption carries rich text (an italic remark): the caption is a label beside a box without
// text, and a click on the label toggles the box as a click on a caption would.
class CaptionClickFilter : public QObject {
public:
    CaptionClickFilter(QCheckBox* box, QObject* parent) : QObject(parent), m_box(box) { }
    // Only a left-button release counts, and only while the box is enabled. click() toggles the
    // box and emits its signals as a user's click would, so drawPicturesToggled fires. The event
    // is consumed, so the label does nothing else with it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && m_box->isEnabled()) {
            m_box->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QCheckBox* m_box;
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

// A label that acts as a link: underlined while the pointer is over it, and a left click on it runs `click`, as
// Enter or Space does while it has the focus.
class LinkEvents : public QObject {
public:
    // Parented to `owner`, so it lives as long as the page. It installs itself on the link, so
    // creating it is all the wiring a link needs.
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
                // A release outside the label, after a press dragged off it, is not a click.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                    && m_link->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                    ui::guarded(m_link, m_click);
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                    ui::guarded(m_link, m_click);
                    // Only these keys are consumed. Enter, Leave and the mouse release are passed
                    // on after they are handled.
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

QString digits(int value) { return QString::number(value); }

// Puts a converted weight into its partner field, refusing one the field cannot hold whole (a field would
// otherwise keep only its first digits: 1102.3 lb would read as 110.3). The conversion runs as the focus moves
// on: it says what is wrong in a balloon at the field left, since a box there would stop a keyboard user at every
// step, and a field that holds no number yet (empty, or the pound field's bare ".") leaves its partner as it is;
// Save checks the fields.
void putInto(ui::MaskedEdit* field, const QString& value, QWidget* left)
{
    // The balloon stays for 3500 ms, the same time as kProfileBalloonMs.
    if (!field->setValueIfWhole(value))
        ui::BalloonHint::show(left, _("Error"), _("The value %1 is too large for this field.").arg(value),
                              ui::BalloonHint::Icon::Error, 3500);
}

// The pound field changes only when the kilogram field holds a dot-number; any balloon points at
// the kilogram field, the one the focus left.
void poundsInto(ui::MaskedEdit* lbField, ui::MaskedEdit* kgField)
{
    if (holdsDotNumber(kgField->text()))
        putInto(lbField, kgToLbText(kgField->text()), kgField);
}

// The mirror of poundsInto: the kilogram field follows the pound field, and any balloon points at
// the pound field.
void kilogramsInto(ui::MaskedEdit* kgField, ui::MaskedEdit* lbField)
{
    if (holdsDotNumber(lbField->text()))
        putInto(kgField, lbToKgText(lbField->text()), lbField);
}

} // namespace

MyDataPage::MyDataPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvOfficePage3"));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget lets the content fill the area, so the grid's stretches apply, and the
    // area scrolls only when the content needs more room than it has.
    scroll->setWidgetResizable(true);
    // A container, not a control: Tab goes to the fields in it, and the area scrolls to the one it reaches.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);

    // --- My Data -----------------------------------------------------------------------------------------
    myDataPanel = new ui::HeaderPanel(content);
    myDataPanel->setObjectName(QStringLiteral("acHeaderPanel_MojMorvin"));
    myDataPanel->setCaption(QStringLiteral(N_("My Data")));
    {
        auto* body = new QWidget(myDataPanel);
        auto* h = new QHBoxLayout(body);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);

        auto* pictureColumn = new QVBoxLayout;
        // The frame, not the picture inside it, is where showBalloonAt anchors the refusals of
        // ordinary fields.
        pictureFrame = new QFrame(body);
        pictureFrame->setObjectName(QStringLiteral("Shape1"));
        // 64 pixels of picture plus 4 of margin on each side make 72, and a 2-pixel border on each
        // side makes the 76.
        pictureFrame->setFixedSize(76, 76);
        pictureFrame->setStyleSheet(
            QStringLiteral("QFrame#Shape1 { background: white; border: 2px solid #9aa7b8; border-radius: 10px; }"));
        auto* shapeLayout = new QVBoxLayout(pictureFrame);
        shapeLayout->setContentsMargins(4, 4, 4, 4);
        genderPicture = new QLabel(pictureFrame);
        genderPicture->setObjectName(QStringLiteral("Image2"));
        genderPicture->setFixedSize(64, 64);
        genderPicture->setAlignment(Qt::AlignCenter);
        genderPicture->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        genderPicture->setAccessibleName(QStringLiteral(N_("Picture of the gender")));
        shapeLayout->addWidget(genderPicture);
        pictureColumn->addWidget(pictureFrame);
        // Both radio buttons are children of `body`, and no other radio button is, so Qt's
        // auto-exclusivity makes them one group. Neither starts checked, which profileInput
        // reports as no gender.
        femaleButton = new QRadioButton(QStringLiteral(N_("&Female")), body);
        femaleButton->setObjectName(QStringLiteral("RadioButton_Zena"));
        maleButton = new QRadioButton(QStringLiteral(N_("&Male")), body);
        maleButton->setObjectName(QStringLiteral("RadioButton_Muskarac"));
        pictureColumn->addWidget(femaleButton);
        pictureColumn->addWidget(maleButton);
        pictureColumn->addStretch(1);
        h->addLayout(pictureColumn);

        auto* form = new QGridLayout;
        form->setHorizontalSpacing(6);
        form->setVerticalSpacing(5);
        // Form columns: 0 for the labels, 1 for kilograms, 2 for "or" or a unit, 3 for pounds, and
        // 4 for spare width.
        int row = 0;
        nameField = new QLineEdit(body);
        nameField->setObjectName(QStringLiteral("Edit1"));
        form->addWidget(label(N_("My &name is:"), body, nameField), row, 0);
        nameField->setMaxLength(80);
        // The name spans columns 1 to 4, across the weight rows' fields.
        form->addWidget(nameField, row, 1, 1, 4);
        ++row;
        ageField = maskedEdit("MaskEdit6", "!999;1;_", 48, body);
        form->addWidget(label(N_("&Age:"), body, ageField), row, 0);
        form->addWidget(ageField, row, 1);
        ++row;
        heightField = maskedEdit("MaskEdit5", "!999;1;_", 48, body);
        form->addWidget(label(N_("&Height:"), body, heightField), row, 0);
        form->addWidget(heightField, row, 1);
        form->addWidget(label(N_("cm"), body), row, 2);
        ++row;
        // Column headings over the kilogram fields (column 1) and the pound fields (column 3) of
        // the three weight rows below.
        auto* kgHead = label(N_("kg"), body);
        auto* lbHead = label(N_("lb"), body);
        kgHead->setAlignment(Qt::AlignCenter);
        lbHead->setAlignment(Qt::AlignCenter);
        form->addWidget(kgHead, row, 1);
        form->addWidget(lbHead, row, 3);
        ++row;
        const char* weightLabels[] = {N_("The &initial weight:"), N_("The &target weight:"),
                                      N_("The c&urrent weight:")};
        // The pound fields have no caption of their own: the kilogram field's label names the row.
        const char* poundNames[] = {N_("The initial weight in pounds"), N_("The target weight in pounds"),
                                    N_("The current weight in pounds")};
        // Pointers to the members let one loop create and store all three pairs. These arrays are
        // indexed together, so their orders must agree.
        ui::MaskedEdit** kg[] = {&startWeightKgField, &goalWeightKgField, &currentWeightKgField};
        ui::MaskedEdit** lb[] = {&startWeightLbField, &goalWeightLbField, &currentWeightLbField};
        const char* kgNames[] = {"MaskEdit1", "MaskEdit2", "MaskEdit3"};
        const char* lbNames[] = {"MaskEdit7", "MaskEdit8", "MaskEdit9"};
        // `row` moves on with `i`, giving each weight one row.
        for (int i = 0; i < 3; ++i, ++row) {
            *kg[i] = maskedEdit(kgNames[i], "!999;1;_", 48, body);
            form->addWidget(label(weightLabels[i], body, *kg[i]), row, 0);
            form->addWidget(*kg[i], row, 1);
            auto* orLabel = label(N_("or"), body);
            orLabel->setAlignment(Qt::AlignCenter);
            form->addWidget(orLabel, row, 2);
            *lb[i] = maskedEdit(lbNames[i], "!999.9;1;_", 60, body);
            (*lb[i])->setAccessibleName(QString::fromUtf8(poundNames[i]));
            form->addWidget(*lb[i], row, 3);
        }
        // The own budget gets a wider mask than the other number fields.
        ownBudgetField = maskedEdit("OwnBudget", "!9999;1;_", 60, body);
        form->addWidget(label(N_("My own dail&y budget:"), body, ownBudgetField), row, 0);
        form->addWidget(ownBudgetField, row, 1);
        form->addWidget(label(N_("kcal"), body), row, 2);
        auto* ownBudgetHint = label(N_("empty: the computed budget"), body);
        ownBudgetHint->setWordWrap(true);
        QFont hintFont = ownBudgetHint->font();
        hintFont.setItalic(true);
        ownBudgetHint->setFont(hintFont);
        // The hint spans the pound and spare columns and wraps inside them.
        form->addWidget(ownBudgetHint, row, 3, 1, 2);
        ++row;
        // Column 4 takes the spare width, so the fixed-width fields stay packed at the left.
        form->setColumnStretch(4, 1);
        // Stretch 1 gives the form all the width the picture column leaves.
        h->addLayout(form, 1);

        myDataPanel->bodyLayout()->addWidget(body);
        // The button belongs to the panel, below `body`, with a stretch pushing it right.
        saveMyDataButton = new QPushButton(QStringLiteral(N_("&Save")), myDataPanel);
        saveMyDataButton->setObjectName(QStringLiteral("Button_MojiPodaciPrimeni"));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(saveMyDataButton);
        myDataPanel->bodyLayout()->addLayout(buttons);
    }

    // --- Settings ----------------------------------------------------------------------------------------
    settingsPanel = new ui::HeaderPanel(content);
    settingsPanel->setObjectName(QStringLiteral("acHeaderPanel_MojePostavke"));
    settingsPanel->setCaption(QStringLiteral(N_("Settings")));
    {
        auto* body = new QWidget(settingsPanel);
        auto* v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);

        auto* picturesRow = new QHBoxLayout;
        // A box without text; its caption is the rich-text label next to it.
        drawPicturesBox = new QCheckBox(body);
        drawPicturesBox->setObjectName(QStringLiteral("CheckBox_IscrtajSlike"));
        auto* picturesCaption = new QLabel(QStringLiteral(N_("Draw pictures at start up <I>(slower)</I>")), body);
        picturesCaption->setObjectName(QStringLiteral("Label_IscrtajSlike"));
        picturesCaption->setTextFormat(Qt::RichText);
        // The filter is parented to the caption and is deleted with it.
        picturesCaption->installEventFilter(new CaptionClickFilter(drawPicturesBox, picturesCaption));
        // The caption is a label of its own: the box carries its words, without the markup, for a screen reader.
        drawPicturesBox->setAccessibleName(QStringLiteral(N_("Draw pictures at start up (slower)")));
        picturesRow->addWidget(drawPicturesBox);
        picturesRow->addWidget(picturesCaption, 1);
        v->addLayout(picturesRow);

        startMaximizedBox = new QCheckBox(QStringLiteral(N_("Start maximized")), body);
        startMaximizedBox->setObjectName(QStringLiteral("CheckBox_StartMaximized"));
        v->addWidget(startMaximizedBox);

        auto* fatRow = new QHBoxLayout;
        // Its text reaches the caller through fatLevelText and fatLevelEdited.
        fatLevelField = maskedEdit("MaskEdit4", "!99;1;_", 36, body);
        fatRow->addWidget(label(N_("I conside&r everything above"), body, fatLevelField));
        fatRow->addWidget(fatLevelField);
        auto* fatTail = label(N_("as a high % of fats."), body);
        fatTail->setWordWrap(true);
        fatRow->addWidget(fatTail, 1);
        v->addLayout(fatRow);

        // One picture and its meaning a line: side by side the two Serbian meanings would need more than the
        // column has in a small window, and the page would scroll sideways.
        auto* legend = new QGridLayout;
        legend->setHorizontalSpacing(6);
        legend->setVerticalSpacing(2);
        fatLowPicture = new QLabel(body);
        fatLowPicture->setObjectName(QStringLiteral("Image_FatLowLegend"));
        fatLowPicture->setFixedSize(24, 24);
        fatHighPicture = new QLabel(body);
        fatHighPicture->setObjectName(QStringLiteral("Image_FatHiLegend"));
        fatHighPicture->setFixedSize(24, 24);
        fatLowPicture->setAccessibleName(QStringLiteral(N_("Picture of a low % of fats")));
        fatHighPicture->setAccessibleName(QStringLiteral(N_("Picture of a high % of fats")));
        legend->addWidget(fatLowPicture, 0, 0);
        legend->addWidget(label(N_("= a low % of fats"), body), 0, 1);
        legend->addWidget(fatHighPicture, 1, 0);
        legend->addWidget(label(N_("= a high % of fats"), body), 1, 1);
        legend->setColumnStretch(1, 1);
        v->addLayout(legend);

        auto* themeRow = new QHBoxLayout;
        themeList = new QComboBox(body);
        themeList->setObjectName(QStringLiteral("ComboBox1"));
        themeRow->addWidget(label(N_("&Choose the theme:"), body, themeList));
        // The items' order gives the index that colorStyleChosen reports and showSettings takes.
        themeList->addItems(
            {QStringLiteral(N_("Vista")), QStringLiteral(N_("The funny thing")), QStringLiteral(N_("Ubuntu"))});
        themeRow->addWidget(themeList, 1);
        v->addLayout(themeRow);

        settingsPanel->bodyLayout()->addWidget(body);
        saveSettingsButton = new QPushButton(QStringLiteral(N_("Sa&ve")), settingsPanel);
        saveSettingsButton->setObjectName(QStringLiteral("Button_MojePostavkeZapamti"));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(saveSettingsButton);
        settingsPanel->bodyLayout()->addLayout(buttons);
    }

    // --- BMI and BMR -------------------------------------------------------------------------------------
    bmiPanel = new ui::HeaderPanel(content);
    bmiPanel->setObjectName(QStringLiteral("acHeaderPanel_BMI"));
    bmiPanel->setCaption(QStringLiteral(N_("Body Mass Index (BMI)")));
    bmiLink = link("Label_MoreAboutBMI", bmiPanel);
    bmiLink->setAccessibleDescription(QStringLiteral(N_("Opens an article on the body mass index in the web browser")));
    // A stretch ahead of the link keeps it at the bottom of the panel as row 1 grows.
    bmiPanel->bodyLayout()->addStretch(1);
    bmiPanel->bodyLayout()->addWidget(bmiLink);

    bmrPanel = new ui::HeaderPanel(content);
    bmrPanel->setObjectName(QStringLiteral("acHeaderPanel_BMR"));
    bmrPanel->setCaption(QStringLiteral(N_("Basal Metabolic Rate (BMR)")));
    {
        lifestyleList = new QComboBox(bmrPanel);
        lifestyleList->setObjectName(QStringLiteral("ComboBoxEx1"));
        auto* lifestyleLabel = label(N_("My &daily activities can be described as:"), bmrPanel, lifestyleList);
        lifestyleLabel->setWordWrap(true);
        // Six lifestyles. The index is UserProfile::lifeStyle, which showStoredProfile selects and
        // lifestyleIndex reads back.
        for (int i = 0; i < 6; ++i)
            lifestyleList->addItem(QString::fromUtf8(lifestyleText(i)));
        // With a minimum of 16 characters the list may be narrower than its longest entry, so the
        // BMR column need not widen to fit it.
        lifestyleList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lifestyleList->setMinimumContentsLength(16);
        bmrLink = link("Label_MoreAboutBMR", bmrPanel);
        bmrLink->setAccessibleDescription(
            QStringLiteral(N_("Opens an article on the basal metabolic rate in the web browser")));
        bmrPanel->bodyLayout()->addStretch(1);
        bmrPanel->bodyLayout()->addWidget(lifestyleLabel);
        bmrPanel->bodyLayout()->addWidget(lifestyleList);
        bmrPanel->bodyLayout()->addWidget(bmrLink);
    }

    // A panel without controls; showBmr fills its text.
    budgetStepsPanel = new ui::HeaderPanel(content);
    budgetStepsPanel->setObjectName(QStringLiteral("BudgetSteps"));
    budgetStepsPanel->setCaption(QStringLiteral(N_("How is this computed?")));

    // --- Daily nutrients ---------------------------------------------------------------------------------
    nutrientsPanel = new ui::HeaderPanel(content);
    nutrientsPanel->setObjectName(QStringLiteral("NutrientTargetsPanel"));
    nutrientsPanel->setCaption(QStringLiteral(N_("Daily nutrients")));
    {
        auto* body = new QWidget(nutrientsPanel);
        auto* v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);
        auto* referenceRow = new QHBoxLayout;
        auto* referenceLabel = label(N_("The Planner measures the nutrients against:"), body);
        referenceRow->addWidget(referenceLabel);
        nutrientReferenceList = new QComboBox(body);
        nutrientReferenceList->setObjectName(QStringLiteral("NutrientReference"));
        // In the order of ReferenceChoice; each names its source.
        nutrientReferenceList->addItems(
            {QStringLiteral(N_("US Daily Values (FDA, 21 CFR 101.9, 2016 rule)")),
             QStringLiteral(N_("EU Reference Intakes (Regulation (EU) No 1169/2011, Annex XIII)"))});
        // The label is made before the list, so its buddy is set here rather than through label().
        referenceLabel->setBuddy(nutrientReferenceList);
        referenceRow->addWidget(nutrientReferenceList, 1);
        v->addLayout(referenceRow);
        nutrientScaledBox = new QCheckBox(QStringLiteral(N_("Scaled to my daily budget (both are set for 2,000 kcal)")),
                                          body);
        nutrientScaledBox->setObjectName(QStringLiteral("NutrientReferenceScaled"));
        v->addWidget(nutrientScaledBox);
        v->addWidget(label(N_("My own daily targets (empty: the reference's value):"), body));
        auto* targets = new QGridLayout;
        targets->setHorizontalSpacing(6);
        targets->setVerticalSpacing(4);
        const auto& fields = nutrientTargetFields();
        // Fields run down the columns in the diary's order. For example, i = 4 goes to row 1,
        // column 3, and i = 8 to row 2, column 6. Each field takes three grid columns: caption,
        // edit and unit.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Three columns of three fields.
            const int row = int(i) % 3;
            const int column = int(i) / 3 * 3;
            auto* caption = label(fields[i].label, body);
            // The empty name is replaced on the next line by one built from the field's role.
            ownTargetFields[i] = maskedEdit("", "!9999;1;_", 52, body);
            ownTargetFields[i]->setObjectName(QStringLiteral("OwnTarget_") + QLatin1String(fields[i].role));
            caption->setBuddy(ownTargetFields[i]);
            targets->addWidget(caption, row, column);
            targets->addWidget(ownTargetFields[i], row, column + 1);
            targets->addWidget(new QLabel(QLatin1String(fields[i].unit), body), row, column + 2);
        }
        // Column 8, the last unit column, takes the spare width.
        targets->setColumnStretch(8, 1);
        v->addLayout(targets);
        nutrientsPanel->bodyLayout()->addWidget(body);
        saveNutrientsButton = new QPushButton(QStringLiteral(N_("Save")), nutrientsPanel);
        saveNutrientsButton->setObjectName(QStringLiteral("SaveNutrientTargets"));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(saveNutrientsButton);
        nutrientsPanel->bodyLayout()->addLayout(buttons);
    }

    // My Data and Settings sit side by side, with BMI below My Data and BMR below Settings; the
    // budget's steps and the nutrients then span both columns.
    grid->addWidget(myDataPanel, 0, 0);
    grid->addWidget(settingsPanel, 0, 1);
    grid->addWidget(bmiPanel, 1, 0);
    grid->addWidget(bmrPanel, 1, 1);
    grid->addWidget(budgetStepsPanel, 2, 0, 1, 2);
    grid->addWidget(nutrientsPanel, 3, 0, 1, 2);
    // The columns share the width 11 to 9. Only row 1 takes extra height, so the BMI and BMR
    // panels grow while the others keep their natural height.
    grid->setColumnStretch(0, 11);
    grid->setColumnStretch(1, 9);
    grid->setRowStretch(1, 1);

    // This comes last because every control it connects must exist.
    wireControls();
}

void MyDataPage::wireControls()
{
    connect(nameField, &QLineEdit::textChanged, this, &MyDataPage::nameChanged);
    // Both buttons announce every change of the pair; only the one that became checked is the choice.
    connect(femaleButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit genderChosen(true);
    });
    connect(maleButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit genderChosen(false);
    });
    connect(saveMyDataButton, &QPushButton::clicked, this, &MyDataPage::saveProfileRequested);
    connect(saveSettingsButton, &QPushButton::clicked, this, &MyDataPage::saveSettingsRequested);
    connect(saveNutrientsButton, &QPushButton::clicked, this, &MyDataPage::saveNutrientSettingsRequested);
    // activated fires only on the user's choice, so setting the index in showStoredProfile or
    // showSettings emits neither lifestyleChosen nor colorStyleChosen.
    connect(lifestyleList, &QComboBox::activated, this, &MyDataPage::lifestyleChosen);
    connect(themeList, &QComboBox::activated, this, &MyDataPage::colorStyleChosen);
    // Each LinkEvents is parented to the page and installs itself on its link.
    new LinkEvents(bmiLink, this, [this] { emit bmiArticleRequested(); });
    new LinkEvents(bmrLink, this, [this] { emit bmrArticleRequested(); });

    // Leaving a weight field writes its value in the other unit into its partner.
    const std::pair<ui::MaskedEdit*, ui::MaskedEdit*> kgAndLb[] = {{startWeightKgField, startWeightLbField},
                                                                   {goalWeightKgField, goalWeightLbField},
                                                                   {currentWeightKgField, currentWeightLbField}};
    for (const auto& [kg, lb] : kgAndLb) {
        // Each lambda copies the two pointers, so it does not depend on the local array, which is
        // gone once this function returns.
        ui::onFieldExit(kg, this, [kg = kg, lb = lb] { poundsInto(lb, kg); });
        ui::onFieldExit(lb, this, [kg = kg, lb = lb] { kilogramsInto(kg, lb); });
    }
    // textEdited comes only from the user's edits, so the flag marks a current weight the user
    // typed; showCurrentWeight clears it.
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(currentWeightKgField), static_cast<QLineEdit*>(currentWeightLbField)})
        connect(field, &QLineEdit::textEdited, this, [this] { m_currentWeightTyped = true; });

    // textChanged, unlike textEdited, also fires when code sets the text.
    connect(fatLevelField, &QLineEdit::textChanged, this, &MyDataPage::fatLevelEdited);
    // toggled also fires when showSettings changes the box, and when the caption is clicked.
    connect(drawPicturesBox, &QCheckBox::toggled, this, &MyDataPage::drawPicturesToggled);
}

void MyDataPage::showStoredProfile(const UserProfile& u)
{
    // The current weight and the gender are not set here: showCurrentWeight and checkGender fill
    // them. The pound fields wait for fillPoundFields.
    lifestyleList->setCurrentIndex(u.lifeStyle);
    nameField->setText(u.name);
    startWeightKgField->setValue(digits(u.startWeight));
    goalWeightKgField->setValue(digits(u.goalWeight));
    heightField->setValue(digits(u.height));
    ageField->setValue(digits(u.age));
    // An unset own budget shows as an empty field, which checkProfile reads back as no own budget.
    ownBudgetField->setValue(u.ownBudget ? digits(*u.ownBudget) : QString());
}

// Checking one button unchecks the other, and the toggle emits genderChosen as a click would.
// Checking the button that is already checked emits nothing.
void MyDataPage::checkGender(bool female) { (female ? femaleButton : maleButton)->setChecked(true); }

void MyDataPage::showGenderPicture(const QPixmap& picture) { genderPicture->setPixmap(picture); }

// Fills both units at once and clears the typed flag, so a weight shown from outside does not
// count as typed. A pound value too large for its field raises the balloon at the kilogram field.
void MyDataPage::showCurrentWeight(int kg)
{
    currentWeightKgField->setValue(digits(kg));
    poundsInto(currentWeightLbField, currentWeightKgField);
    m_currentWeightTyped = false;
}

// Derives all three pound fields from the kilogram fields; call it after showStoredProfile, which
// sets only kilograms.
void MyDataPage::fillPoundFields()
{
    poundsInto(startWeightLbField, startWeightKgField);
    poundsInto(goalWeightLbField, goalWeightKgField);
    poundsInto(currentWeightLbField, currentWeightKgField);
}

void MyDataPage::showSettings(const QString& fatLevel, bool drawPictures, bool startMaximized, int colorStyle)
{
    fatLevelField->setValue(fatLevel);
    drawPicturesBox->setChecked(drawPictures);
    startMaximizedBox->setChecked(startMaximized);
    // A style outside the list selects nothing (-1) rather than a nearby theme; with three themes,
    // 3 leaves the list blank.
    themeList->setCurrentIndex(colorStyle >= 0 && colorStyle < themeList->count() ? colorStyle : -1);
}

void MyDataPage::showBmi(const QString& panelText) { bmiPanel->setText(panelText); }

// The BMR text and the budget's steps arrive together and fill separate panels.
void MyDataPage::showBmr(const QString& panelText, const QString& budgetSteps)
{
    bmrPanel->setText(panelText);
    budgetStepsPanel->setText(budgetSteps);
}

ProfileInput MyDataPage::profileInput() const
{
    // `female` stays empty while neither button is checked, and checkProfile refuses that at the
    // gender.
    std::optional<bool> female;
    if (femaleButton->isChecked() || maleButton->isChecked())
        female = femaleButton->isChecked();
    // The braces fill ProfileInput by position, so this order must follow its members. Only the
    // kilogram fields are read.
    return {nameField->text(),         heightField->text(),          ageField->text(), startWeightKgField->text(),
            goalWeightKgField->text(), currentWeightKgField->text(), female,           ownBudgetField->text()};
}

int MyDataPage::lifestyleIndex() const { return lifestyleList->currentIndex(); }

QString MyDataPage::fatLevelText() const { return fatLevelField->text(); }

bool MyDataPage::drawPicturesTicked() const { return drawPicturesBox->isChecked(); }

bool MyDataPage::startMaximizedTicked() const { return startMaximizedBox->isChecked(); }

void MyDataPage::showBalloonAt(Anchor anchor, const QString& header, const QString& text, ui::BalloonHint::Icon icon,
                               int timeMs)
{
    // Anchor::Picture keeps this default: the frame where the ordinary fields' refusals point.
    QWidget* control = pictureFrame;
    switch (anchor) {
    case Anchor::Picture:
        break;
    case Anchor::Gender:
        control = femaleButton;
        break;
    case Anchor::OwnBudget:
        control = ownBudgetField;
        break;
    case Anchor::CurrentWeight:
        control = currentWeightKgField;
        break;
    case Anchor::FatLevel:
        control = fatLevelField;
        break;
    }
    ui::BalloonHint::show(control, header, text, icon, timeMs);
}

void MyDataPage::showNutrientSettings(const NutrientSettingsForm& form)
{
    // The enum's value is used as the list's index, so ReferenceChoice and the list must keep the
    // same order.
    nutrientReferenceList->setCurrentIndex(static_cast<int>(form.reference));
    nutrientScaledBox->setChecked(form.scaledToBudget);
    for (std::size_t i = 0; i < ownTargetFields.size(); ++i)
        ownTargetFields[i]->setValue(form.ownTargets[i]);
}

NutrientSettingsForm MyDataPage::nutrientSettings() const
{
    NutrientSettingsForm form;
    // Any index other than 1, including -1 for no selection, reads as the US values.
    form.reference = nutrientReferenceList->currentIndex() == 1 ? ReferenceChoice::EuReferenceIntakes
                                                                : ReferenceChoice::UsDailyValues;
    form.scaledToBudget = nutrientScaledBox->isChecked();
    for (std::size_t i = 0; i < ownTargetFields.size(); ++i)
        form.ownTargets[i] = ownTargetFields[i]->text().trimmed();
    return form;
}

void MyDataPage::showBalloonAtNutrientTarget(int index, const QString& header, const QString& text,
                                             ui::BalloonHint::Icon icon, int timeMs)
{
    // An index outside the fields is clamped to the nearest one rather than passed to at(): -1
    // points at the first field and 12 at the last.
    ui::BalloonHint::show(ownTargetFields.at(std::size_t(std::clamp(index, 0, kNutrientTargetCount - 1))), header, text,
                          icon, timeMs);
}

void MyDataPage::loadPictures(const Paths& paths)
{
    // Each picture is loaded from the path that `paths` gives for its name. The gender picture
    // starts as the no-gender one until showGenderPicture replaces it.
    const auto icon = [&](const char* name) { return ui::picture(paths.picture(QLatin1String(name))); };
    genderPicture->setPixmap(icon("users-none.png"));
    fatLowPicture->setPixmap(icon("fatlow.png"));
    fatHighPicture->setPixmap(icon("fathi.png"));
}

} // namespace zv::profile
