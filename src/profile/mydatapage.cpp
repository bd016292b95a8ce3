#include "profile/mydatapage.h"

#include "core/paths.h"
#include "core/translation.h"
#include "profile/core/bodymetrics.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zv::profile {
namespace {

QLabel* label(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    return l;
}

ui::MaskedEdit* maskedEdit(const char* name, const char* mask, int width, QWidget* parent)
{
    auto* e = new ui::MaskedEdit(QString::fromLatin1(mask), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(width);
    return e;
}

QLabel* link(const char* name, QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral(N_("Learn more")), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("color: #1a4fd6;"));
    return l;
}

// A check box whose caption carries rich text (an italic remark): the caption is a label beside a box without
// text, and a click on the label toggles the box as a click on a caption would.
class CaptionClickFilter : public QObject {
public:
    CaptionClickFilter(QCheckBox* box, QObject* parent) : QObject(parent), m_box(box) { }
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

} // namespace

MyDataPage::MyDataPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvOfficePage3"));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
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
        pictureFrame = new QFrame(body);
        pictureFrame->setObjectName(QStringLiteral("Shape1"));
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
        shapeLayout->addWidget(genderPicture);
        pictureColumn->addWidget(pictureFrame);
        femaleButton = new QRadioButton(QStringLiteral(N_("Female")), body);
        femaleButton->setObjectName(QStringLiteral("RadioButton_Zena"));
        maleButton = new QRadioButton(QStringLiteral(N_("Male")), body);
        maleButton->setObjectName(QStringLiteral("RadioButton_Muskarac"));
        pictureColumn->addWidget(femaleButton);
        pictureColumn->addWidget(maleButton);
        pictureColumn->addStretch(1);
        h->addLayout(pictureColumn);

        auto* form = new QGridLayout;
        form->setHorizontalSpacing(6);
        form->setVerticalSpacing(5);
        int row = 0;
        form->addWidget(label(N_("My name is:"), body), row, 0);
        nameField = new QLineEdit(body);
        nameField->setObjectName(QStringLiteral("Edit1"));
        nameField->setMaxLength(80);
        form->addWidget(nameField, row, 1, 1, 4);
        ++row;
        form->addWidget(label(N_("Age:"), body), row, 0);
        ageField = maskedEdit("MaskEdit6", "!999;1;_", 48, body);
        form->addWidget(ageField, row, 1);
        ++row;
        form->addWidget(label(N_("Height:"), body), row, 0);
        heightField = maskedEdit("MaskEdit5", "!999;1;_", 48, body);
        form->addWidget(heightField, row, 1);
        form->addWidget(label(N_("cm"), body), row, 2);
        ++row;
        auto* kgHead = label(N_("kg"), body);
        auto* lbHead = label(N_("lb"), body);
        kgHead->setAlignment(Qt::AlignCenter);
        lbHead->setAlignment(Qt::AlignCenter);
        form->addWidget(kgHead, row, 1);
        form->addWidget(lbHead, row, 3);
        ++row;
        const char* weightLabels[] = {N_("The initial weight:"), N_("The target weight:"), N_("The current weight:")};
        ui::MaskedEdit** kg[] = {&startWeightKgField, &goalWeightKgField, &currentWeightKgField};
        ui::MaskedEdit** lb[] = {&startWeightLbField, &goalWeightLbField, &currentWeightLbField};
        const char* kgNames[] = {"MaskEdit1", "MaskEdit2", "MaskEdit3"};
        const char* lbNames[] = {"MaskEdit7", "MaskEdit8", "MaskEdit9"};
        for (int i = 0; i < 3; ++i, ++row) {
            form->addWidget(label(weightLabels[i], body), row, 0);
            *kg[i] = maskedEdit(kgNames[i], "!999;1;_", 48, body);
            form->addWidget(*kg[i], row, 1);
            auto* orLabel = label(N_("or"), body);
            orLabel->setAlignment(Qt::AlignCenter);
            form->addWidget(orLabel, row, 2);
            *lb[i] = maskedEdit(lbNames[i], "!999.9;1;_", 60, body);
            form->addWidget(*lb[i], row, 3);
        }
        form->addWidget(label(N_("My own daily budget:"), body), row, 0);
        ownBudgetField = maskedEdit("OwnBudget", "!9999;1;_", 60, body);
        form->addWidget(ownBudgetField, row, 1);
        form->addWidget(label(N_("kcal"), body), row, 2);
        auto* ownBudgetHint = label(N_("empty: the computed budget"), body);
        ownBudgetHint->setWordWrap(true);
        QFont hintFont = ownBudgetHint->font();
        hintFont.setItalic(true);
        ownBudgetHint->setFont(hintFont);
        form->addWidget(ownBudgetHint, row, 3, 1, 2);
        ++row;
        form->setColumnStretch(4, 1);
        h->addLayout(form, 1);

        myDataPanel->bodyLayout()->addWidget(body);
        saveMyDataButton = new QPushButton(QStringLiteral(N_("Save")), myDataPanel);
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
        drawPicturesBox = new QCheckBox(body);
        drawPicturesBox->setObjectName(QStringLiteral("CheckBox_IscrtajSlike"));
        auto* picturesCaption = new QLabel(QStringLiteral(N_("Draw pictures at start up <I>(slower)</I>")), body);
        picturesCaption->setObjectName(QStringLiteral("Label_IscrtajSlike"));
        picturesCaption->setTextFormat(Qt::RichText);
        picturesCaption->installEventFilter(new CaptionClickFilter(drawPicturesBox, picturesCaption));
        picturesRow->addWidget(drawPicturesBox);
        picturesRow->addWidget(picturesCaption, 1);
        v->addLayout(picturesRow);

        startMaximizedBox = new QCheckBox(QStringLiteral(N_("Start maximized")), body);
        startMaximizedBox->setObjectName(QStringLiteral("CheckBox_StartMaximized"));
        v->addWidget(startMaximizedBox);

        auto* fatRow = new QHBoxLayout;
        fatRow->addWidget(label(N_("I consider everything above"), body));
        fatLevelField = maskedEdit("MaskEdit4", "!99;1;_", 36, body);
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
        legend->addWidget(fatLowPicture, 0, 0);
        legend->addWidget(label(N_("= a low % of fats"), body), 0, 1);
        legend->addWidget(fatHighPicture, 1, 0);
        legend->addWidget(label(N_("= a high % of fats"), body), 1, 1);
        legend->setColumnStretch(1, 1);
        v->addLayout(legend);

        auto* themeRow = new QHBoxLayout;
        themeRow->addWidget(label(N_("Choose the theme:"), body));
        themeList = new QComboBox(body);
        themeList->setObjectName(QStringLiteral("ComboBox1"));
        themeList->addItems(
            {QStringLiteral(N_("Vista")), QStringLiteral(N_("The funny thing")), QStringLiteral(N_("Ubuntu"))});
        themeRow->addWidget(themeList, 1);
        v->addLayout(themeRow);

        settingsPanel->bodyLayout()->addWidget(body);
        saveSettingsButton = new QPushButton(QStringLiteral(N_("Save")), settingsPanel);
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
    bmiPanel->bodyLayout()->addStretch(1);
    bmiPanel->bodyLayout()->addWidget(bmiLink);

    bmrPanel = new ui::HeaderPanel(content);
    bmrPanel->setObjectName(QStringLiteral("acHeaderPanel_BMR"));
    bmrPanel->setCaption(QStringLiteral(N_("Basal Metabolic Rate (BMR)")));
    {
        auto* lifestyleLabel = label(N_("My daily activities can be described as:"), bmrPanel);
        lifestyleLabel->setWordWrap(true);
        lifestyleList = new QComboBox(bmrPanel);
        lifestyleList->setObjectName(QStringLiteral("ComboBoxEx1"));
        for (int i = 0; i < 6; ++i)
            lifestyleList->addItem(QString::fromUtf8(lifestyleText(i)));
        lifestyleList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lifestyleList->setMinimumContentsLength(16);
        bmrLink = link("Label_MoreAboutBMR", bmrPanel);
        bmrPanel->bodyLayout()->addStretch(1);
        bmrPanel->bodyLayout()->addWidget(lifestyleLabel);
        bmrPanel->bodyLayout()->addWidget(lifestyleList);
        bmrPanel->bodyLayout()->addWidget(bmrLink);
    }

    budgetStepsPanel = new ui::HeaderPanel(content);
    budgetStepsPanel->setObjectName(QStringLiteral("BudgetSteps"));
    budgetStepsPanel->setCaption(QStringLiteral(N_("How is this computed?")));

    grid->addWidget(myDataPanel, 0, 0);
    grid->addWidget(settingsPanel, 0, 1);
    grid->addWidget(bmiPanel, 1, 0);
    grid->addWidget(bmrPanel, 1, 1);
    grid->addWidget(budgetStepsPanel, 2, 0, 1, 2);
    grid->setColumnStretch(0, 11);
    grid->setColumnStretch(1, 9);
    grid->setRowStretch(1, 1);
}

void MyDataPage::loadPictures(const Paths& paths)
{
    const auto icon = [&](const char* name) { return ui::picture(paths.picture(QLatin1String(name))); };
    genderPicture->setPixmap(icon("users-none.png"));
    fatLowPicture->setPixmap(icon("fatlow.png"));
    fatHighPicture->setPixmap(icon("fathi.png"));
}

} // namespace zv::profile
