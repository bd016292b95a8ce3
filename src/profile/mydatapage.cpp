#include "profile/mydatapage.h"

#include "core/paths.h"
#include "core/translation.h"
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
    CaptionClickFilter(QCheckBox* box, QObject* parent) : QObject(parent), m_box(box) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_box->isEnabled()) {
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
    acHeaderPanel_MojMorvin = new ui::HeaderPanel(content);
    acHeaderPanel_MojMorvin->setObjectName(QStringLiteral("acHeaderPanel_MojMorvin"));
    acHeaderPanel_MojMorvin->setCaption(QStringLiteral(N_("My Data")));
    {
        auto* body = new QWidget(acHeaderPanel_MojMorvin);
        auto* h = new QHBoxLayout(body);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);

        auto* pictureColumn = new QVBoxLayout;
        Shape1 = new QFrame(body);
        Shape1->setObjectName(QStringLiteral("Shape1"));
        Shape1->setFixedSize(76, 76);
        Shape1->setStyleSheet(QStringLiteral(
            "QFrame#Shape1 { background: white; border: 2px solid #9aa7b8; border-radius: 10px; }"));
        auto* shapeLayout = new QVBoxLayout(Shape1);
        shapeLayout->setContentsMargins(4, 4, 4, 4);
        Image2 = new QLabel(Shape1);
        Image2->setObjectName(QStringLiteral("Image2"));
        Image2->setFixedSize(64, 64);
        Image2->setAlignment(Qt::AlignCenter);
        Image2->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        shapeLayout->addWidget(Image2);
        pictureColumn->addWidget(Shape1);
        RadioButton_Zena = new QRadioButton(QStringLiteral(N_("Female")), body);
        RadioButton_Zena->setObjectName(QStringLiteral("RadioButton_Zena"));
        RadioButton_Muskarac = new QRadioButton(QStringLiteral(N_("Male")), body);
        RadioButton_Muskarac->setObjectName(QStringLiteral("RadioButton_Muskarac"));
        pictureColumn->addWidget(RadioButton_Zena);
        pictureColumn->addWidget(RadioButton_Muskarac);
        pictureColumn->addStretch(1);
        h->addLayout(pictureColumn);

        auto* form = new QGridLayout;
        form->setHorizontalSpacing(6);
        form->setVerticalSpacing(5);
        int row = 0;
        form->addWidget(label(N_("My name is:"), body), row, 0);
        Edit1 = new QLineEdit(body);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit1->setMaxLength(80);
        form->addWidget(Edit1, row, 1, 1, 4);
        ++row;
        form->addWidget(label(N_("Age:"), body), row, 0);
        MaskEdit6 = maskedEdit("MaskEdit6", "!999;1;_", 48, body);
        form->addWidget(MaskEdit6, row, 1);
        ++row;
        form->addWidget(label(N_("Height:"), body), row, 0);
        MaskEdit5 = maskedEdit("MaskEdit5", "!999;1;_", 48, body);
        form->addWidget(MaskEdit5, row, 1);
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
        ui::MaskedEdit** kg[] = {&MaskEdit1, &MaskEdit2, &MaskEdit3};
        ui::MaskedEdit** lb[] = {&MaskEdit7, &MaskEdit8, &MaskEdit9};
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
        form->setColumnStretch(4, 1);
        h->addLayout(form, 1);

        acHeaderPanel_MojMorvin->bodyLayout()->addWidget(body);
        Button_MojiPodaciPrimeni = new QPushButton(QStringLiteral(N_("Save")), acHeaderPanel_MojMorvin);
        Button_MojiPodaciPrimeni->setObjectName(QStringLiteral("Button_MojiPodaciPrimeni"));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(Button_MojiPodaciPrimeni);
        acHeaderPanel_MojMorvin->bodyLayout()->addLayout(buttons);
    }

    // --- Settings ----------------------------------------------------------------------------------------
    acHeaderPanel_MojePostavke = new ui::HeaderPanel(content);
    acHeaderPanel_MojePostavke->setObjectName(QStringLiteral("acHeaderPanel_MojePostavke"));
    acHeaderPanel_MojePostavke->setCaption(QStringLiteral(N_("Settings")));
    {
        auto* body = new QWidget(acHeaderPanel_MojePostavke);
        auto* v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);

        auto* picturesRow = new QHBoxLayout;
        CheckBox_IscrtajSlike = new QCheckBox(body);
        CheckBox_IscrtajSlike->setObjectName(QStringLiteral("CheckBox_IscrtajSlike"));
        auto* picturesCaption = new QLabel(QStringLiteral(N_("Draw pictures at start up <I>(slower)</I>")), body);
        picturesCaption->setObjectName(QStringLiteral("Label_IscrtajSlike"));
        picturesCaption->setTextFormat(Qt::RichText);
        picturesCaption->installEventFilter(new CaptionClickFilter(CheckBox_IscrtajSlike, picturesCaption));
        picturesRow->addWidget(CheckBox_IscrtajSlike);
        picturesRow->addWidget(picturesCaption, 1);
        v->addLayout(picturesRow);

        CheckBox_StartMaximized = new QCheckBox(QStringLiteral(N_("Start maximized")), body);
        CheckBox_StartMaximized->setObjectName(QStringLiteral("CheckBox_StartMaximized"));
        v->addWidget(CheckBox_StartMaximized);

        auto* fatRow = new QHBoxLayout;
        fatRow->addWidget(label(N_("I consider everything above"), body));
        MaskEdit4 = maskedEdit("MaskEdit4", "!99;1;_", 36, body);
        fatRow->addWidget(MaskEdit4);
        auto* fatTail = label(N_("as a high % of fats."), body);
        fatTail->setWordWrap(true);
        fatRow->addWidget(fatTail, 1);
        v->addLayout(fatRow);

        auto* legend = new QHBoxLayout;
        Image_FatLowLegend = new QLabel(body);
        Image_FatLowLegend->setObjectName(QStringLiteral("Image_FatLowLegend"));
        Image_FatLowLegend->setFixedSize(24, 24);
        Image_FatHiLegend = new QLabel(body);
        Image_FatHiLegend->setObjectName(QStringLiteral("Image_FatHiLegend"));
        Image_FatHiLegend->setFixedSize(24, 24);
        legend->addWidget(Image_FatLowLegend);
        legend->addWidget(label(N_("= a low % of fats"), body));
        legend->addSpacing(12);
        legend->addWidget(Image_FatHiLegend);
        legend->addWidget(label(N_("= a high % of fats"), body));
        legend->addStretch(1);
        v->addLayout(legend);

        auto* themeRow = new QHBoxLayout;
        themeRow->addWidget(label(N_("Choose the theme:"), body));
        ComboBox1 = new QComboBox(body);
        ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
        ComboBox1->addItems({QStringLiteral(N_("Vista")), QStringLiteral(N_("The funny thing")),
                             QStringLiteral(N_("Ubuntu"))});
        themeRow->addWidget(ComboBox1, 1);
        v->addLayout(themeRow);

        acHeaderPanel_MojePostavke->bodyLayout()->addWidget(body);
        Button_MojePostavkeZapamti = new QPushButton(QStringLiteral(N_("Save")), acHeaderPanel_MojePostavke);
        Button_MojePostavkeZapamti->setObjectName(QStringLiteral("Button_MojePostavkeZapamti"));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(Button_MojePostavkeZapamti);
        acHeaderPanel_MojePostavke->bodyLayout()->addLayout(buttons);
    }

    // --- BMI and BMR -------------------------------------------------------------------------------------
    acHeaderPanel_BMI = new ui::HeaderPanel(content);
    acHeaderPanel_BMI->setObjectName(QStringLiteral("acHeaderPanel_BMI"));
    acHeaderPanel_BMI->setCaption(QStringLiteral(N_("Body Mass Index (BMI)")));
    Label_MoreAboutBMI = link("Label_MoreAboutBMI", acHeaderPanel_BMI);
    acHeaderPanel_BMI->bodyLayout()->addStretch(1);
    acHeaderPanel_BMI->bodyLayout()->addWidget(Label_MoreAboutBMI);

    acHeaderPanel_BMR = new ui::HeaderPanel(content);
    acHeaderPanel_BMR->setObjectName(QStringLiteral("acHeaderPanel_BMR"));
    acHeaderPanel_BMR->setCaption(QStringLiteral(N_("Basal Metabolic Rate (BMR)")));
    {
        auto* lifestyleLabel = label(N_("My daily activities can be described as:"), acHeaderPanel_BMR);
        lifestyleLabel->setWordWrap(true);
        ComboBoxEx1 = new QComboBox(acHeaderPanel_BMR);
        ComboBoxEx1->setObjectName(QStringLiteral("ComboBoxEx1"));
        ComboBoxEx1->addItems({QStringLiteral(N_("Lying in bed (BMR)")),
                               QStringLiteral(N_("No physical activity during the day")),
                               QStringLiteral(N_("Gentle, light exercise during the day")),
                               QStringLiteral(N_("Moderate exercise")),
                               QStringLiteral(N_("Hard exercise or rigorous training")),
                               QStringLiteral(N_("Very intensive physical activity"))});
        ComboBoxEx1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        ComboBoxEx1->setMinimumContentsLength(16);
        Label_MoreAboutBMR = link("Label_MoreAboutBMR", acHeaderPanel_BMR);
        acHeaderPanel_BMR->bodyLayout()->addStretch(1);
        acHeaderPanel_BMR->bodyLayout()->addWidget(lifestyleLabel);
        acHeaderPanel_BMR->bodyLayout()->addWidget(ComboBoxEx1);
        acHeaderPanel_BMR->bodyLayout()->addWidget(Label_MoreAboutBMR);
    }

    grid->addWidget(acHeaderPanel_MojMorvin, 0, 0);
    grid->addWidget(acHeaderPanel_MojePostavke, 0, 1);
    grid->addWidget(acHeaderPanel_BMI, 1, 0);
    grid->addWidget(acHeaderPanel_BMR, 1, 1);
    grid->setColumnStretch(0, 11);
    grid->setColumnStretch(1, 9);
    grid->setRowStretch(1, 1);
}

void MyDataPage::loadPictures(const Paths& paths)
{
    const auto icon = [&](const char* name) { return ui::picture(paths.picture(QLatin1String(name))); };
    Image2->setPixmap(icon("users-none.png"));
    Image_FatLowLegend->setPixmap(icon("fatlow.png"));
    Image_FatHiLegend->setPixmap(icon("fathi.png"));
}

} // namespace zv::profile
