/*
 * Builds the add-food dialog in its constructor: a name field, four masked number fields with
 * labels and hidden italic grey hints, a picture-only reset button and the default Add button.
 * Each hint is shown only while its field has the focus, through the onFieldEnter and onFieldExit
 * hooks that call the matching Enter and Exit methods. Each show the program asks for centres the
 * dialog and empties it, and so does the reset button. Add only emits addRequested; the dialog
 * neither reads nor checks the values itself.
 */
#include "foods/form_dodajnamirnicu.h"

#include "ui/pagekit.h"
#include "core/translation.h"
#include "ui/maskededit.h"
#include "ui/wiring.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Makes one hint label: italic, grey, at nine tenths of the label's font size (a 10 pt font gives
// 9 pt), and hidden until its field takes the focus.
QLabel* makeHint(const char* objectName, const QString& text, QWidget* parent)
{
    QLabel* hint = zv::ui::makeLabel(objectName, text, parent);
    QFont font = hint->font();
    font.setItalic(true);
    font.setPointSizeF(font.pointSizeF() * 0.9);
    hint->setFont(font);
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, Qt::gray);
    hint->setPalette(palette);
    // The hint comes and goes with the focus; its place stays reserved so the dialog does not jump.
    QSizePolicy policy = hint->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    hint->setSizePolicy(policy);
    hint->hide();
    return hint;
}

} // namespace

TForm_DodajNamirnicu::TForm_DodajNamirnicu(QWidget* parent)
    : KeyPreviewDialog(parent)
{
    using zv::ui::makeButton;
    using zv::ui::makeLabel;
    using zv::ui::makeNumberField;

    setObjectName(QStringLiteral("Form_DodajNamirnicu"));
    setWindowTitle(N_("Add a grocery"));

    GroupBox1 = new QGroupBox(N_("The type of the grocery:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    imenamirnice = new QLineEdit(GroupBox1);
    imenamirnice->setObjectName(QStringLiteral("imenamirnice"));
    imenamirnice->setMinimumWidth(300);
    auto* nameLayout = new QVBoxLayout(GroupBox1);
    nameLayout->addWidget(imenamirnice);

    GroupBox2 = new QGroupBox(N_("100 gr contains:"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    kcal = makeNumberField("kcal", QStringLiteral("!999.9;1;_"), GroupBox2);
    Label_kcal = makeLabel("Label_kcal", N_("kcal"), GroupBox2);
    Primer1 = makeHint("Primer1", N_("Example: 522.0"), GroupBox2);
    proetini = makeNumberField("proetini", QStringLiteral("!99.9;1;_"), GroupBox2);
    Label_proetini = makeLabel("Label_proetini", N_("proteins (gr)"), GroupBox2);
    Primer2 = makeHint("Primer2", N_("Example: _6.6"), GroupBox2);
    uhidrati = makeNumberField("uhidrati", QStringLiteral("!99.9;1;_"), GroupBox2);
    Label_uhidrati = makeLabel("Label_uhidrati", N_("carbo-hydrates (gr)"), GroupBox2);
    Primer3 = makeHint("Primer3", N_("Example: 59.5"), GroupBox2);
    masti = makeNumberField("masti", QStringLiteral("!99.9;1;_"), GroupBox2);
    Label_masti = makeLabel("Label_masti", N_("fats (gr)"), GroupBox2);
    Primer4 = makeHint("Primer4", N_("Example: 28.6"), GroupBox2);

    // The three short fields line up with the long one on their right edge, where the digits are.
    for (zv::ui::MaskedEdit* field : {kcal, proetini, uhidrati, masti})
        field->setFixedWidth(kcal->sizeHint().width());

    auto* values = new QGridLayout(GroupBox2);
    values->setHorizontalSpacing(8);
    values->setVerticalSpacing(2);
    // Each field with its label and hint, in the order they are laid out and tabbed through.
    const struct {
        zv::ui::MaskedEdit* field;
        QLabel* label;
        QLabel* hint;
    } rows[] = {{kcal, Label_kcal, Primer1},
                {proetini, Label_proetini, Primer2},
                {uhidrati, Label_uhidrati, Primer3},
                {masti, Label_masti, Primer4}};
    int row = 0;
    // Each entry takes two grid rows: the field and its label on row 2i, and the hint across both
    // columns on row 2i+1. For example, masti sits on row 6 and its hint on row 7.
    for (const auto& r : rows) {
        // Lets a mnemonic in the label's text move the focus to its field.
        r.label->setBuddy(r.field);
        values->addWidget(r.field, row, 0, Qt::AlignLeft);
        values->addWidget(r.label, row, 1);
        values->addWidget(r.hint, row + 1, 0, 1, 2);
        row += 2;
    }
    // The empty third column takes all the spare width, so the fields and labels stay packed to
    // the left.
    values->setColumnStretch(2, 1);

    AdvGlowButton1 = makeButton("AdvGlowButton1", QString(), this);
    AdvGlowButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    AdvGlowButton1->setToolTip(N_("Reset all the boxes to the initial values..."));
    // Focusing the reset button must not make Enter reset the form. Enter keeps going to the
    // default Add button.
    AdvGlowButton1->setAutoDefault(false);
    AdvGlowButton2 = makeButton("AdvGlowButton2", N_("Add"), this);
    AdvGlowButton2->setDefault(true);
    // The icon-only button gets Add's height so the two buttons line up.
    AdvGlowButton1->setFixedHeight(AdvGlowButton2->sizeHint().height());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AdvGlowButton1);
    buttons->addStretch(1);
    buttons->addWidget(AdvGlowButton2);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes exactly the layout's size and cannot be resized. Because hidden hints keep
    // their space, showing or hiding a hint never changes that size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);

    // The Tab key goes through the name, then the four values, then Add, and ends on reset.
    setTabOrder(imenamirnice, kcal);
    setTabOrder(kcal, proetini);
    setTabOrder(proetini, uhidrati);
    setTabOrder(uhidrati, masti);
    setTabOrder(masti, AdvGlowButton2);
    setTabOrder(AdvGlowButton2, AdvGlowButton1);

    previewKeysOfControls();

    // The hint under a field shows while the field has the focus.
    zv::ui::onFieldEnter(kcal, this, [this] { kcalEnter(); });
    zv::ui::onFieldExit(kcal, this, [this] { kcalExit(); });
    zv::ui::onFieldEnter(proetini, this, [this] { proetiniEnter(); });
    zv::ui::onFieldExit(proetini, this, [this] { proetiniExit(); });
    zv::ui::onFieldEnter(uhidrati, this, [this] { uhidratiEnter(); });
    zv::ui::onFieldExit(uhidrati, this, [this] { uhidratiExit(); });
    zv::ui::onFieldEnter(masti, this, [this] { mastiEnter(); });
    zv::ui::onFieldExit(masti, this, [this] { mastiExit(); });

    // Add closes nothing and checks nothing. Whoever handles addRequested reads the fields and
    // stores the food.
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TForm_DodajNamirnicu::AdvGlowButton1Click);
    connect(AdvGlowButton2, &QPushButton::clicked, this, &TForm_DodajNamirnicu::addRequested);
}

void TForm_DodajNamirnicu::showEvent(QShowEvent* event)
{
    // The base handler runs first. Only a show the program asked for empties the form. A show from
    // the window system, such as restoring the window from minimised, keeps what was typed.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Empties the name and all four value fields, then puts the focus on the name so typing can start
// at once.
void TForm_DodajNamirnicu::emptyFields()
{
    imenamirnice->clear();
    for (zv::ui::MaskedEdit* field : {kcal, proetini, uhidrati, masti})
        field->clearValue();
    imenamirnice->setFocus(Qt::OtherFocusReason);
}

void TForm_DodajNamirnicu::FormShow()
{
    centerOnScreen();
    emptyFields();
}

void TForm_DodajNamirnicu::AdvGlowButton1Click()
{
    emptyFields();
}

// Each Enter and Exit pair shows and hides the hint under its own field.
void TForm_DodajNamirnicu::kcalEnter() { Primer1->show(); }
void TForm_DodajNamirnicu::kcalExit() { Primer1->hide(); }
void TForm_DodajNamirnicu::proetiniEnter() { Primer2->show(); }
void TForm_DodajNamirnicu::proetiniExit() { Primer2->hide(); }
void TForm_DodajNamirnicu::uhidratiEnter() { Primer3->show(); }
void TForm_DodajNamirnicu::uhidratiExit() { Primer3->hide(); }
void TForm_DodajNamirnicu::mastiEnter() { Primer4->show(); }
void TForm_DodajNamirnicu::mastiExit() { Primer4->hide(); }
