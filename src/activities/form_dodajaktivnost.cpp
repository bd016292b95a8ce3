/*
 * Builds the TForm_DodajAktivnost dialog: a name field, a masked coefficient field with a ? help
 * button and an italic grey note, and a default Add button. The dialog only collects input and
 * emits addRequested. Each show the program asks for runs FormShow, which clears both fields,
 * centres the dialog and focuses the name. KoeficijentEnter and KoeficijentExit show and hide the
 * note as the coefficient field gains and loses the focus.
 */
#include "activities/form_dodajaktivnost.h"

#include "ui/pagekit.h"
#include "core/translation.h"
#include "ui/balloonhint.h"
#include "ui/maskededit.h"
#include "ui/wiring.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One message id: the four paragraphs with their blank lines, so a translator sees the whole explanation.
const char* const kHelpText = N_(
    "The activity coefficient is the number of calories which a person burns during a 60 minute long activity, "
    "per one kg of the body weight.\n\n"
    "For example, you have discovered the fact that a person who wheighs 75 kg during a 60 minute long activity X "
    "burns 500 kcal. The coefficient would be the following:\n\n"
    "500 / 75 = 6.667\n\n"
    "Simply, you divide the number of calories by the body wheight expressed in kilograms. If you have the data "
    "for an activity of a different duration (i.e. an activity which does not last 60 minutes), you must change "
    "the data so that they apply to a 60 minute long activity.");

} // namespace

TForm_DodajAktivnost::TForm_DodajAktivnost(QWidget* parent)
    : KeyPreviewDialog(parent)
{
    using zv::ui::makeButton;
    using zv::ui::makeLabel;

    setObjectName(QStringLiteral("Form_DodajAktivnost"));
    setWindowTitle(N_("Add an activity"));

    // The title has no &, so the group gives no keyboard shortcut, and the name field is reached
    // by the initial focus or by Tab.
    GroupBox1 = new QGroupBox(N_("The type of the activity"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ImeAktivnosti = new QLineEdit(GroupBox1);
    ImeAktivnosti->setObjectName(QStringLiteral("ImeAktivnosti"));
    ImeAktivnosti->setMinimumWidth(300);
    auto* nameLayout = new QVBoxLayout(GroupBox1);
    nameLayout->addWidget(ImeAktivnosti);

    GroupBox2 = new QGroupBox(N_("The activity coefficient"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Koeficijent = zv::ui::makeNumberField("Koeficijent", QStringLiteral("!99.999;1;_"), GroupBox2);
    AdvGlowButton_Help = makeButton("AdvGlowButton_Help", QStringLiteral("?"), GroupBox2);
    AdvGlowButton_Help->setToolTip(N_("In more detail..."));
    // The button is not auto-default and takes focus only by Tab, so Enter still reaches
    // AdvGlowButton2, and a click on ? keeps the focus, and the note, on Koeficijent.
    AdvGlowButton_Help->setAutoDefault(false);
    AdvGlowButton_Help->setFocusPolicy(Qt::TabFocus);
    {
        // The field's own height is used for both sides, so the ? button is square and as tall as
        // the field.
        const int side = Koeficijent->sizeHint().height();
        AdvGlowButton_Help->setFixedSize(side, side);
    }
    // One message with its line feed: the window translation looks a label's text up whole.
    Label2 = makeLabel("Label2", N_("Kcal burnt during 60 min, per 1kg of body weight.\nExample:_5.994"), GroupBox2);
    {
        QFont font = Label2->font();
        font.setItalic(true);
        Label2->setFont(font);
        QPalette palette = Label2->palette();
        // The colour is a fixed Qt::gray, whatever the palette's background.
        palette.setColor(QPalette::WindowText, Qt::gray);
        Label2->setPalette(palette);
        // The note comes and goes with the focus; its place stays reserved so the dialog does not jump.
        QSizePolicy policy = Label2->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        Label2->setSizePolicy(policy);
        // The note is hidden from the start, and KoeficijentEnter shows it when the coefficient
        // field takes the focus.
        Label2->hide();
    }
    auto* coefficientLayout = new QGridLayout(GroupBox2);
    coefficientLayout->addWidget(Koeficijent, 0, 0);
    coefficientLayout->addWidget(AdvGlowButton_Help, 0, 1);
    coefficientLayout->setColumnStretch(2, 1);
    coefficientLayout->addWidget(Label2, 1, 0, 1, 3);

    AdvGlowButton2 = makeButton("AdvGlowButton2", N_("Add an activity"), this);
    // As the dialog's default button, it is the one QDialog presses on Enter.
    AdvGlowButton2->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AdvGlowButton2);

    auto* layout = new QVBoxLayout(this);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);

    setTabOrder(ImeAktivnosti, Koeficijent);
    setTabOrder(Koeficijent, AdvGlowButton2);

    previewKeysOfControls();

    // The note about the coefficient shows while its field has the focus.
    zv::ui::onFieldEnter(Koeficijent, this, [this] { KoeficijentEnter(); });
    zv::ui::onFieldExit(Koeficijent, this, [this] { KoeficijentExit(); });

    connect(AdvGlowButton_Help, &QPushButton::clicked, this, &TForm_DodajAktivnost::AdvGlowButton_HelpClick);
    // Add only emits addRequested; nothing here checks or stores the entry.
    connect(AdvGlowButton2, &QPushButton::clicked, this, &TForm_DodajAktivnost::addRequested);
}

QString TForm_DodajAktivnost::helpText()
{
    // Translated on every call, so the help follows the language current at that moment.
    return zv::_(kHelpText);
}

void TForm_DodajAktivnost::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized dialog,
    // and those keep the input. Only a show the program asks for clears it.
    if (!event->spontaneous())
        FormShow();
}

void TForm_DodajAktivnost::FormShow()
{
    // The name is cleared and the coefficient reset through the masked field's clearValue. The
    // name gets the focus last, so typing starts there.
    ImeAktivnosti->clear();
    Koeficijent->clearValue();
    centerOnScreen();
    ImeAktivnosti->setFocus(Qt::OtherFocusReason);
}

void TForm_DodajAktivnost::KoeficijentEnter()
{
    Label2->show();
}

void TForm_DodajAktivnost::KoeficijentExit()
{
    Label2->hide();
}

void TForm_DodajAktivnost::AdvGlowButton_HelpClick()
{
    // The help balloon stays 50000 ms.
    zv::ui::BalloonHint::show(AdvGlowButton_Help, zv::_("In more detail..."), helpText(),
                              zv::ui::BalloonHint::Icon::Information, 50000);
}
