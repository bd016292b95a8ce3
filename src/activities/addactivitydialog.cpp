/*
 * Builds the add-activity dialog: a name field, a masked coefficient field with a ? help button
 * and a note that follows the field's focus, and an Add button. The dialog only collects input.
 * Add emits addRequested, and the controller reads input(), checks it and on a refusal calls
 * showRefusal, which anchors a balloon at the named field. showEvent calls startEmpty on every
 * show the program asks for, so reopening the dialog clears what was typed before.
 */
#include "activities/addactivitydialog.h"

#include "activities/core/customactivity.h"
#include "core/translation.h"
#include "ui/balloonhint.h"
#include "ui/contrast.h"
#include "ui/maskededit.h"
#include "ui/pagekit.h"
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

AddActivityDialog::AddActivityDialog(QWidget* parent) : KeyPreviewDialog(parent)
{
    using zv::ui::makeButton;
    using zv::ui::makeLabel;

    setObjectName(QStringLiteral("Form_DodajAktivnost"));
    setWindowTitle(N_("Add an activity"));

    // The & in a group box title gives a shortcut that moves the focus into the box's children,
    // here the name field.
    nameGroup = new QGroupBox(N_("&The type of the activity"), this);
    nameGroup->setObjectName(QStringLiteral("GroupBox1"));
    nameField = new QLineEdit(nameGroup);
    nameField->setObjectName(QStringLiteral("ImeAktivnosti"));
    nameField->setMinimumWidth(300);
    auto* nameLayout = new QVBoxLayout(nameGroup);
    nameLayout->addWidget(nameField);

    coefficientGroup = new QGroupBox(N_("The activity &coefficient"), this);
    coefficientGroup->setObjectName(QStringLiteral("GroupBox2"));
    coefficientField = zv::ui::makeNumberField("Koeficijent", QStringLiteral("!99.999;1;_"), coefficientGroup);
    helpButton = makeButton("AdvGlowButton_Help", QStringLiteral("?"), coefficientGroup);
    helpButton->setToolTip(N_("In more detail..."));
    // The button is not auto-default and takes focus only by Tab, so Enter still reaches Add, and
    // clicking ? leaves the focus, and with it the note, on the coefficient field.
    helpButton->setAutoDefault(false);
    helpButton->setFocusPolicy(Qt::TabFocus);
    {
        // The field's own height is used for both sides, so the ? button is square and as tall as
        // the field beside it.
        const int side = coefficientField->sizeHint().height();
        helpButton->setFixedSize(side, side);
    }
    // One message with its line feed: the window translation looks a label's text up whole.
    coefficientNote = makeLabel("Label2", N_("Kcal burnt during 60 min, per 1kg of body weight.\nExample:_5.994"),
                                coefficientGroup);
    {
        QFont font = coefficientNote->font();
        font.setItalic(true);
        coefficientNote->setFont(font);
        // Quieter than the text around it, and still readable.
        QPalette palette = coefficientNote->palette();
        palette.setColor(QPalette::WindowText,
                         zv::ui::readableGrey(palette.color(QPalette::Window), palette.color(QPalette::WindowText)));
        coefficientNote->setPalette(palette);
        // The note comes and goes with the focus; its place stays reserved so the dialog does not jump.
        QSizePolicy policy = coefficientNote->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        coefficientNote->setSizePolicy(policy);
        coefficientNote->hide();
    }
    auto* coefficientLayout = new QGridLayout(coefficientGroup);
    coefficientLayout->addWidget(coefficientField, 0, 0);
    coefficientLayout->addWidget(helpButton, 0, 1);
    coefficientLayout->setColumnStretch(2, 1);
    // The note spans all three columns of the second row, under the field, the button and the
    // stretch.
    coefficientLayout->addWidget(coefficientNote, 1, 0, 1, 3);

    addButton = makeButton("AdvGlowButton2", N_("&Add an activity"), this);
    addButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(addButton);

    auto* layout = new QVBoxLayout(this);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(nameGroup);
    layout->addWidget(coefficientGroup);
    layout->addLayout(buttons);

    setTabOrder(nameField, coefficientField);
    setTabOrder(coefficientField, addButton);

    previewKeysOfControls();

    // The note about the coefficient shows while its field has the focus.
    zv::ui::onFieldEnter(coefficientField, this, [this] { coefficientNote->show(); });
    zv::ui::onFieldExit(coefficientField, this, [this] { coefficientNote->hide(); });

    connect(helpButton, &QPushButton::clicked, this, &AddActivityDialog::showHelp);
    connect(addButton, &QPushButton::clicked, this, &AddActivityDialog::addRequested);
}

// Both texts are returned unchecked; judging them is the controller's work.
AddActivityDialog::Input AddActivityDialog::input() const { return {nameField->text(), coefficientField->text()}; }

void AddActivityDialog::showRefusal(const zv::Refusal<zv::activities::ActivityField>& refusal)
{
    // The cast gives the two branches a common pointer type. Any kind other than Name lands at the
    // coefficient field.
    QWidget* field = refusal.kind == zv::activities::ActivityField::Name ? static_cast<QWidget*>(nameField)
                                                                         : coefficientField;
    zv::ui::BalloonHint::show(field, zv::activities::refusalTitle(refusal.kind), refusal.message,
                              zv::ui::BalloonHint::Icon::Error, zv::activities::kActivityBalloonMs);
    // The focus goes to the same field the balloon points at.
    field->setFocus(Qt::OtherFocusReason);
}

// Translated on every call, so the help follows the language current at that moment.
QString AddActivityDialog::helpText() { return zv::_(kHelpText); }

void AddActivityDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized dialog is
    // restored, and those keep the input. Only a show the program asks for starts empty.
    if (!event->spontaneous())
        startEmpty();
}

// The coefficient is reset through clearValue, the masked field's own reset. The name field gets
// the focus last, so typing starts there.
void AddActivityDialog::startEmpty()
{
    nameField->clear();
    coefficientField->clearValue();
    centerOnScreen();
    nameField->setFocus(Qt::OtherFocusReason);
}

void AddActivityDialog::showHelp()
{
    // The help balloon stays 50000 ms, far longer than the kActivityBalloonMs of a refusal
    // balloon.
    zv::ui::BalloonHint::show(helpButton, zv::_("In more detail..."), helpText(),
                              zv::ui::BalloonHint::Icon::Information, 50000);
}
