/*
 * Builds the add-food dialog: a name field and four masked number fields, each with a caption that
 * jumps to it and an example hint shown only while that field has the focus. A show requested by
 * the program centres the dialog and empties it through reset(). The Add button only emits
 * addRequested(). Whoever handles that signal reads input(), and can answer with showRefusal(),
 * which finds the widget through fieldOf(), shows a balloon there and moves the focus to it.
 */
#include "foods/addfooddialog.h"

#include "core/translation.h"
#include "ui/balloonhint.h"
#include "ui/maskededit.h"
#include "ui/pagekit.h"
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

// Makes an example line: italic, gray, a tenth smaller than the label font, hidden until its field
// is entered.
QLabel* makeHint(const char* objectName, const QString& text, QWidget* parent)
{
    QLabel* hint = zv::ui::makeLabel(objectName, text, parent);
    QFont font = hint->font();
    font.setItalic(true);
    // A 10 pt label font gives a 9 pt hint.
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

AddFoodDialog::AddFoodDialog(QWidget* parent) : KeyPreviewDialog(parent)
{
    using zv::ui::makeButton;
    using zv::ui::makeLabel;
    using zv::ui::makeNumberField;

    setObjectName(QStringLiteral("Form_DodajNamirnicu"));
    setWindowTitle(N_("Add a grocery"));

    nameGroup = new QGroupBox(N_("The type of the &grocery:"), this);
    nameGroup->setObjectName(QStringLiteral("GroupBox1"));
    nameField = new QLineEdit(nameGroup);
    nameField->setObjectName(QStringLiteral("imenamirnice"));
    nameField->setMinimumWidth(300);
    auto* nameLayout = new QVBoxLayout(nameGroup);
    nameLayout->addWidget(nameField);

    valuesGroup = new QGroupBox(N_("100 gr contains:"), this);
    valuesGroup->setObjectName(QStringLiteral("GroupBox2"));
    kcalField = makeNumberField("kcal", QStringLiteral("!999.9;1;_"), valuesGroup);
    kcalCaption = makeLabel("Label_kcal", N_("&kcal"), valuesGroup);
    kcalHint = makeHint("Primer1", N_("Example: 522.0"), valuesGroup);
    proteinField = makeNumberField("proetini", QStringLiteral("!99.9;1;_"), valuesGroup);
    proteinCaption = makeLabel("Label_proetini", N_("&proteins (gr)"), valuesGroup);
    proteinHint = makeHint("Primer2", N_("Example: _6.6"), valuesGroup);
    carbsField = makeNumberField("uhidrati", QStringLiteral("!99.9;1;_"), valuesGroup);
    carbsCaption = makeLabel("Label_uhidrati", N_("&carbo-hydrates (gr)"), valuesGroup);
    carbsHint = makeHint("Primer3", N_("Example: 59.5"), valuesGroup);
    fatField = makeNumberField("masti", QStringLiteral("!99.9;1;_"), valuesGroup);
    fatCaption = makeLabel("Label_masti", N_("&fats (gr)"), valuesGroup);
    fatHint = makeHint("Primer4", N_("Example: 28.6"), valuesGroup);

    // The three short fields line up with the long one on their right edge, where the digits are.
    for (zv::ui::MaskedEdit* field : {kcalField, proteinField, carbsField, fatField})
        field->setFixedWidth(kcalField->sizeHint().width());

    auto* values = new QGridLayout(valuesGroup);
    values->setHorizontalSpacing(8);
    values->setVerticalSpacing(2);
    // Each value takes two grid rows: the field and its caption, then the hint under both. Kcal
    // uses rows 0 and 1, protein 2 and 3, carbs 4 and 5, fat 6 and 7.
    const struct {
        zv::ui::MaskedEdit* field;
        QLabel* label;
        QLabel* hint;
    } rows[] = {{kcalField, kcalCaption, kcalHint},
                {proteinField, proteinCaption, proteinHint},
                {carbsField, carbsCaption, carbsHint},
                {fatField, fatCaption, fatHint}};
    int row = 0;
    for (const auto& r : rows) {
        // The & in the caption makes Alt plus that letter put the focus in this field.
        r.label->setBuddy(r.field);
        values->addWidget(r.field, row, 0, Qt::AlignLeft);
        values->addWidget(r.label, row, 1);
        values->addWidget(r.hint, row + 1, 0, 1, 2);
        row += 2;
    }
    // The empty third column takes any extra width, so the fields and captions stay packed to the
    // left.
    values->setColumnStretch(2, 1);

    resetButton = makeButton("AdvGlowButton1", QString(), this);
    resetButton->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    resetButton->setToolTip(N_("Reset all the boxes to the initial values..."));
    // A picture only: its name for a screen reader is what its tool tip says.
    resetButton->setAccessibleName(N_("Reset all the boxes to the initial values..."));
    // Enter pressed while the reset button has the focus must not clear the form; the Add button
    // is the default, so Enter adds.
    resetButton->setAutoDefault(false);
    addButton = makeButton("AdvGlowButton2", N_("&Add"), this);
    addButton->setDefault(true);
    // The icon-only button matches the text button's height so the row stays even.
    resetButton->setFixedHeight(addButton->sizeHint().height());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(resetButton);
    buttons->addStretch(1);
    buttons->addWidget(addButton);

    auto* layout = new QVBoxLayout(this);
    // The dialog keeps the size its layout asks for; the hints keep their space while hidden, so
    // showing them does not resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(nameGroup);
    layout->addWidget(valuesGroup);
    layout->addLayout(buttons);

    // Tab goes from the name through the four values to Add; reset comes last, out of the typing
    // path.
    setTabOrder(nameField, kcalField);
    setTabOrder(kcalField, proteinField);
    setTabOrder(proteinField, carbsField);
    setTabOrder(carbsField, fatField);
    setTabOrder(fatField, addButton);
    setTabOrder(addButton, resetButton);

    previewKeysOfControls();

    for (const auto& r : rows) {
        QLabel* hint = r.hint;
        // Each lambda captures its own hint pointer, so entering a field shows only that field's
        // hint.
        zv::ui::onFieldEnter(r.field, this, [hint] { hint->show(); });
        zv::ui::onFieldExit(r.field, this, [hint] { hint->hide(); });
    }

    connect(resetButton, &QPushButton::clicked, this, &AddFoodDialog::reset);
    // No checking here: the receiver of addRequested() validates and stores.
    connect(addButton, &QPushButton::clicked, this, &AddFoodDialog::addRequested);
}

void AddFoodDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored, so that keeps what was typed; only a show by the program centres and clears.
    if (!event->spontaneous()) {
        centerOnScreen();
        reset();
    }
}

zv::foods::NewFoodInput AddFoodDialog::input() const
{
    // The texts are passed unparsed, in the member order of NewFoodInput: name, kcal, protein,
    // carbs, fat.
    return {nameField->text(), kcalField->text(), proteinField->text(), carbsField->text(), fatField->text()};
}

void AddFoodDialog::reset()
{
    nameField->clear();
    for (zv::ui::MaskedEdit* field : {kcalField, proteinField, carbsField, fatField})
        field->clearValue();
    // Focus on the name, the first field in tab order, so typing can start at once.
    nameField->setFocus(Qt::OtherFocusReason);
}

void AddFoodDialog::showRefusal(zv::foods::NewFoodField field, const QString& message)
{
    QWidget* widget = fieldOf(field);
    zv::ui::BalloonHint::show(widget, zv::_("Error"), message, zv::ui::BalloonHint::Icon::Error,
                              zv::foods::kNewFoodBalloonMs);
    // Focus moves to the refused field so the user can correct it straight away.
    widget->setFocus(Qt::OtherFocusReason);
}

QWidget* AddFoodDialog::fieldOf(zv::foods::NewFoodField field) const
{
    using zv::foods::NewFoodField;
    switch (field) {
    case NewFoodField::Name:
        return nameField;
    case NewFoodField::Kcal:
        return kcalField;
    case NewFoodField::Protein:
        return proteinField;
    case NewFoodField::Carbs:
        return carbsField;
    case NewFoodField::Fat:
        return fatField;
    }
    // A value outside the enum falls back to the name field, so the result is never null.
    return nameField;
}
