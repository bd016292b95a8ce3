/*
 * Builds the dish editor's window and keeps it passive. It shows the name, the find matches, an
 * ingredient grid, the cooked weight, the servings and the per-100 g values that whoever drives it
 * hands in, and it reports the user's actions as its own signals. Its driver reads the fields
 * through the text getters and answers with showMatches(), showIngredients(), showValues(),
 * showNote() or a refusal balloon at the field at fault. Grams typed into the grid are reported
 * twice, on each keystroke through the delegate and on commit through itemChanged. Both reports go
 * through gramsEdited(), with the row and text kept in m_editedRow and m_editedGrams.
 */
#include "foods/dishdialog.h"

#include "core/translation.h"
#include "foods/core/officialfood.h"
#include "store/diary.h"
#include "ui/balloonhint.h"
#include "ui/pagekit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

using zv::store::kNutrientCount;

// How long a refusal stays at its field.
constexpr int kRefusalMs = 4000;

// The column numbers of the ingredient grid, used for the header order, the resize modes and the
// items set in showIngredients().
enum Column { FoodColumn, KindColumn, GramsColumn };

// The grams cell's editor reports every keystroke, so the values follow the typing and not only the end of it.
class GramsDelegate : public QStyledItemDelegate {
public:
    // `typed` receives the row and the full text after each edit.
    GramsDelegate(std::function<void(int row, const QString& text)> typed, QObject* parent)
        : QStyledItemDelegate(parent), m_typed(std::move(typed))
    { }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setObjectName(QStringLiteral("DishGramsEditor"));
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const int row = index.row();
            // The editor itself is the connection's context, so the connection ends with the
            // editor, and the row is fixed when the editor is made.
            QObject::connect(line, &QLineEdit::textEdited, line,
                             [this, row](const QString& text) { m_typed(row, text); });
        }
        return editor;
    }

private:
    std::function<void(int, const QString&)> m_typed;
};

// The role names of the value labels, in the order of Nutrient: "DishValueEnergy", "DishValueFat", ...
QString valueLabelName(std::size_t i)
{
    // Index 0 is named Energy directly, and every other index takes the role of the entry one
    // before it, so i = 3 reads kDiaryNutrientInfo[2].
    const char* role = i == 0 ? "Energy" : zv::store::kDiaryNutrientInfo[i - 1].role;
    return QStringLiteral("DishValue") + QLatin1String(role);
}

QLineEdit* makeField(const char* objectName, QWidget* parent)
{
    // Parented to `parent`, which owns and deletes it.
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(objectName));
    return field;
}

} // namespace

DishDialog::DishDialog(QWidget* parent) : KeyPreviewDialog(parent)
{
    using zv::ui::makeButton;
    using zv::ui::makeLabel;

    setObjectName(QStringLiteral("DishDialog"));
    setWindowTitle(N_("Dish"));

    nameField = makeField("DishName", this);
    nameField->setMinimumWidth(300);
    QLabel* nameCaption = makeLabel("DishNameCaption", N_("&Name:"), this);
    nameCaption->setBuddy(nameField);

    // Adding: the find box, the grams of the food to add and Add; the matches below.
    findField = makeField("DishFind", this);
    findField->setClearButtonEnabled(true);
    QLabel* findCaption = makeLabel("DishFindCaption", N_("&Find a food:"), this);
    findCaption->setBuddy(findField);
    addGramsField = makeField("DishAddGrams", this);
    addGramsField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addGramsField->setMaximumWidth(80);
    // 100 g is the starting amount for each food added, and showDish() puts it back.
    addGramsField->setText(QStringLiteral("100"));
    QLabel* addGramsCaption = makeLabel("DishAddGramsCaption", N_("&Grams:"), this);
    addGramsCaption->setBuddy(addGramsField);
    addButton = makeButton("DishAdd", N_("&Add"), this);
    matchList = new QListWidget(this);
    matchList->setObjectName(QStringLiteral("DishFindResults"));
    matchList->setAccessibleName(N_("Foods found"));
    matchList->setMinimumHeight(120);

    // Three columns and no rows until showIngredients() fills it.
    ingredientGrid = new QTableWidget(0, 3, this);
    ingredientGrid->setObjectName(QStringLiteral("DishIngredients"));
    ingredientGrid->setHorizontalHeaderLabels({zv::_("Ingredient"), zv::_("Kind"), zv::_("Grams")});
    ingredientGrid->setAccessibleName(N_("Ingredients"));
    ingredientGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ingredientGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key typed on a cell starts editing, but only the grams items are editable.
    ingredientGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed);
    // Tab leaves the grid, as it leaves every other control; the arrow keys move inside it.
    ingredientGrid->setTabKeyNavigation(false);
    ingredientGrid->verticalHeader()->hide();
    ingredientGrid->horizontalHeader()->setSectionResizeMode(FoodColumn, QHeaderView::Stretch);
    ingredientGrid->horizontalHeader()->setSectionResizeMode(KindColumn, QHeaderView::ResizeToContents);
    ingredientGrid->horizontalHeader()->setSectionResizeMode(GramsColumn, QHeaderView::ResizeToContents);
    // The delegate is a child of the dialog and calls gramsTyped() on every keystroke in a grams
    // cell.
    ingredientGrid->setItemDelegateForColumn(
        GramsColumn, new GramsDelegate([this](int row, const QString& text) { gramsTyped(row, text); }, this));
    ingredientGrid->setMinimumSize(420, 160);
    QLabel* ingredientsCaption = makeLabel("DishIngredientsCaption", N_("&Ingredients:"), this);
    ingredientsCaption->setBuddy(ingredientGrid);
    removeButton = makeButton("DishRemoveIngredient", N_("&Remove"), this);
    removeButton->setToolTip(N_("Remove the ingredient from the dish (Delete)"));

    cookedWeightField = makeField("DishCookedWeight", this);
    cookedWeightField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cookedWeightField->setMinimumWidth(200);
    cookedWeightField->setToolTip(N_("Cooking loses or gains water: weigh the finished dish. Empty: the "
                                     "ingredients' sum."));
    QLabel* cookedCaption = makeLabel("DishCookedWeightCaption", N_("C&ooked weight (g):"), this);
    cookedCaption->setBuddy(cookedWeightField);
    servingsField = makeField("DishServings", this);
    servingsField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    servingsField->setMaximumWidth(80);
    QLabel* servingsCaption = makeLabel("DishServingsCaption", N_("Ser&vings:"), this);
    servingsCaption->setBuddy(servingsField);

    missingNote = makeLabel("DishMissing", QString(), this);
    missingNote->setWordWrap(true);
    missingNote->setProperty("zvNoTranslate", true);
    // Hidden until showValues() gets a missing text that is not empty.
    missingNote->hide();

    auto* valuesGroup = new QGroupBox(N_("Per 100 g of the finished dish"), this);
    valuesGroup->setObjectName(QStringLiteral("DishValues"));
    auto* valuesLayout = new QGridLayout(valuesGroup);
    valuesLayout->setVerticalSpacing(2);
    // One grid row per value label, holding caption, value and unit, named by valueLabelName() and
    // captioned from kNutrientRows at the same index.
    for (std::size_t i = 0; i < valueLabels.size(); ++i) {
        const zv::foods::NutrientRowText& row = zv::foods::kNutrientRows[i];
        const QString name = valueLabelName(i);
        QLabel* caption = makeLabel(qPrintable(name + QStringLiteral("Caption")), QLatin1String(row.caption),
                                    valuesGroup);
        // Each value starts as the no-value text until showValues() replaces it.
        valueLabels[i] = makeLabel(qPrintable(name), zv::foods::noValueText(), valuesGroup);
        valueLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valueLabels[i]->setProperty("zvNoTranslate", true);
        // Wide enough for a sample like "at least 000.00", so the column does not resize as the
        // values change.
        valueLabels[i]->setMinimumWidth(
            valueLabels[i]->fontMetrics().horizontalAdvance(QStringLiteral("at least 000.00")));
        QLabel* unit = makeLabel(qPrintable(name + QStringLiteral("Unit")), QLatin1String(row.unit), valuesGroup);
        unit->setProperty("zvNoTranslate", true);
        const int r = static_cast<int>(i);
        valuesLayout->addWidget(caption, r, 0);
        valuesLayout->addWidget(valueLabels[i], r, 1);
        valuesLayout->addWidget(unit, r, 2);
    }

    note = makeLabel("DishNote", QString(), this);
    note->setWordWrap(true);
    note->setProperty("zvNoTranslate", true);
    note->hide();

    saveButton = makeButton("DishSave", N_("&Save"), this);
    cancelButton = makeButton("DishCancel", N_("&Cancel"), this);
    // Enter in the find box adds a food: no button may take it as the dialog's default.
    for (QPushButton* button : {addButton, removeButton, saveButton, cancelButton}) {
        // Both flags are off, because an auto-default button would otherwise become the default
        // while it has focus.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameCaption);
    nameRow->addWidget(nameField, 1);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findCaption);
    findRow->addWidget(findField, 1);
    findRow->addWidget(addGramsCaption);
    findRow->addWidget(addGramsField);
    findRow->addWidget(addButton);

    auto* removeRow = new QHBoxLayout;
    removeRow->addWidget(ingredientsCaption);
    removeRow->addStretch(1);
    removeRow->addWidget(removeButton);

    auto* weights = new QGridLayout;
    weights->addWidget(cookedCaption, 0, 0);
    weights->addWidget(cookedWeightField, 0, 1);
    weights->addWidget(servingsCaption, 1, 0);
    weights->addWidget(servingsField, 1, 1, Qt::AlignLeft);
    weights->setColumnStretch(2, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(findRow);
    left->addWidget(matchList, 1);
    left->addLayout(removeRow);
    left->addWidget(ingredientGrid, 2);
    left->addWidget(missingNote);
    left->addLayout(weights);

    auto* right = new QVBoxLayout;
    right->addWidget(valuesGroup);
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(columns, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);

    // Focus moves down the left column in screen order, then on to Save and Cancel.
    setTabOrder(nameField, findField);
    setTabOrder(findField, addGramsField);
    setTabOrder(addGramsField, addButton);
    setTabOrder(addButton, matchList);
    setTabOrder(matchList, ingredientGrid);
    setTabOrder(ingredientGrid, removeButton);
    setTabOrder(removeButton, cookedWeightField);
    setTabOrder(cookedWeightField, servingsField);
    setTabOrder(servingsField, saveButton);
    setTabOrder(saveButton, cancelButton);

    previewKeysOfControls();

    // textEdited and not textChanged: only the user's typing is reported, not text set by
    // showDish() or clear().
    connect(findField, &QLineEdit::textEdited, this, &DishDialog::findTextEdited);
    // Enter in the find box, Enter in the grams field, the Add button and activating a match all
    // ask for the same add.
    connect(findField, &QLineEdit::returnPressed, this, &DishDialog::addRequested);
    connect(addGramsField, &QLineEdit::returnPressed, this, &DishDialog::addRequested);
    connect(addButton, &QPushButton::clicked, this, &DishDialog::addRequested);
    connect(matchList, &QListWidget::itemActivated, this, &DishDialog::addRequested);
    connect(removeButton, &QPushButton::clicked, this, &DishDialog::removeRequested);
    // m_filling silences the items set by showIngredients(), so only a user's change to a grams
    // cell counts as committed.
    connect(ingredientGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == GramsColumn)
            gramsCommitted(item->row(), item->text());
    });
    connect(cookedWeightField, &QLineEdit::textEdited, this, &DishDialog::cookedWeightEdited);
    connect(servingsField, &QLineEdit::textEdited, this, &DishDialog::servingsEdited);
    connect(saveButton, &QPushButton::clicked, this, &DishDialog::saveRequested);
    // Cancel only closes the dialog and reports nothing.
    connect(cancelButton, &QPushButton::clicked, this, &DishDialog::close);
}

void DishDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing, so only
    // the program's own show recentres the dialog.
    if (!event->spontaneous())
        centerOnScreen();
}

bool DishDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Delete on the grid itself removes the current ingredient; in a cell being edited it deletes a character,
    // which the cell's editor takes before the grid would see it.
    if (watched == ingredientGrid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Consumed, so the grid's own handling of Delete never runs.
        emit removeRequested();
        return true;
    }
    // Down from the find box goes to its matches, as in any list with a search field above it.
    if (watched == findField && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && matchList->count() > 0) {
        matchList->setFocus(Qt::TabFocusReason);
        // Without a current item the first match becomes current, so Enter in the list adds it.
        if (!matchList->currentItem())
            matchList->setCurrentRow(0);
        return true;
    }
    // Every other key goes on to the base dialog's key preview.
    return KeyPreviewDialog::eventFilter(watched, event);
}

QString DishDialog::nameText() const { return nameField->text(); }

QString DishDialog::findText() const { return findField->text(); }

int DishDialog::pickedMatch() const
{
    // An empty list gives -1, and a list without a current row gives the first match. Example:
    // with matches "Rice" and "Rye" and none current, the result is 0.
    if (matchList->count() == 0)
        return -1;
    const int row = matchList->currentRow();
    return row >= 0 ? row : 0;
}

QString DishDialog::addGramsText() const { return addGramsField->text(); }

QString DishDialog::cookedWeightText() const { return cookedWeightField->text(); }

QString DishDialog::servingsText() const { return servingsField->text(); }

int DishDialog::currentIngredient() const
{
    const QModelIndex current = ingredientGrid->currentIndex();
    // Gives -1 when the grid has no current cell, as with no ingredients.
    return current.isValid() ? current.row() : -1;
}

void DishDialog::showDish(const QString& name, const QList<IngredientLine>& ingredients, const QString& cookedWeight,
                          const QString& servings)
{
    nameField->setText(name);
    findField->clear();
    matchList->clear();
    // Every field is set afresh so that nothing of the previous dish remains: the find box and
    // matches are empty, the grams are back to 100, the first ingredient is current and the note
    // is hidden.
    addGramsField->setText(QStringLiteral("100"));
    cookedWeightField->setText(cookedWeight);
    servingsField->setText(servings);
    showIngredients(ingredients, 0);
    showNote(QString());
    nameField->setFocus(Qt::OtherFocusReason);
}

void DishDialog::showMatches(const QStringList& matches)
{
    matchList->clear();
    matchList->addItems(matches);
    // The first match is made current, so the list shows which food an add will take.
    if (!matches.isEmpty())
        matchList->setCurrentRow(0);
}

void DishDialog::showIngredients(const QList<IngredientLine>& ingredients, int current)
{
    // Stays set for the whole refill, so the itemChanged handler ignores the items set here.
    m_filling = true;
    // Any pending grams edit of the old rows is forgotten, because the row numbers may now mean
    // other ingredients.
    m_editedRow = -1;
    // Dropping to zero rows first deletes every old item before the new count is set.
    ingredientGrid->setRowCount(0);
    ingredientGrid->setRowCount(static_cast<int>(ingredients.size()));
    for (int r = 0; r < ingredients.size(); ++r) {
        const IngredientLine& line = ingredients[r];
        auto* food = new QTableWidgetItem(line.name);
        // The name and kind items lack ItemIsEditable, so only the grams cell can be edited.
        food->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        auto* kind = new QTableWidgetItem(line.kind);
        kind->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        auto* grams = new QTableWidgetItem(line.grams);
        grams->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ingredientGrid->setItem(r, FoodColumn, food);
        ingredientGrid->setItem(r, KindColumn, kind);
        ingredientGrid->setItem(r, GramsColumn, grams);
    }
    if (!ingredients.isEmpty())
        ingredientGrid->setCurrentCell(std::clamp(current, 0, static_cast<int>(ingredients.size()) - 1), GramsColumn);
    // Remove is disabled when there is nothing to remove.
    removeButton->setEnabled(!ingredients.isEmpty());
    m_filling = false;
}

void DishDialog::showValues(const zv::foods::DishValueTexts& texts)
{
    for (std::size_t i = 0; i < valueLabels.size(); ++i) {
        // The values and notes are read at the labels' own indices.
        valueLabels[i]->setText(texts.values[i]);
        valueLabels[i]->setToolTip(texts.notes[i]);
        // The note also serves as the accessible description, so screen readers get it too.
        valueLabels[i]->setAccessibleDescription(texts.notes[i]);
    }
    // As a placeholder, the ingredients' sum shows only while the cooked weight field is empty,
    // which matches the field's tooltip.
    cookedWeightField->setPlaceholderText(texts.ingredientSum);
    missingNote->setText(texts.missing);
    missingNote->setVisible(!texts.missing.isEmpty());
}

void DishDialog::showNote(const QString& text)
{
    note->setText(text);
    // An empty text hides the note instead of leaving a blank line.
    note->setVisible(!text.isEmpty());
}

void DishDialog::readyForNextFood()
{
    findField->setFocus(Qt::OtherFocusReason);
    // The text is selected so that the next food's name replaces the last search.
    findField->selectAll();
}

void DishDialog::showRefusal(zv::foods::DishField field, const QString& message, int row)
{
    using zv::foods::DishField;
    QWidget* widget = nameField;
    switch (field) {
    case DishField::Name:
        widget = nameField;
        break;
    case DishField::Ingredients:
    case DishField::IngredientGrams:
        widget = ingredientGrid;
        // A row outside the grid, such as -1, keeps the current cell.
        if (row >= 0 && row < ingredientGrid->rowCount())
            ingredientGrid->setCurrentCell(row, GramsColumn);
        break;
    case DishField::CookedWeight:
        widget = cookedWeightField;
        break;
    case DishField::Servings:
        widget = servingsField;
        break;
    }
    // The balloon stays for kRefusalMs, which is 4 s.
    zv::ui::BalloonHint::show(widget, zv::_("Error"), message, zv::ui::BalloonHint::Icon::Error, kRefusalMs);
    // A dish without ingredients is mended in the find box, where they come in.
    if (field == DishField::Ingredients && ingredientGrid->rowCount() == 0)
        findField->setFocus(Qt::OtherFocusReason);
    else
        widget->setFocus(Qt::OtherFocusReason);
}

void DishDialog::showAddRefusal(const QString& message, bool atGrams)
{
    // A grams problem points at the grams field, and every other refusal points at the find box.
    QWidget* widget = atGrams ? addGramsField : findField;
    zv::ui::BalloonHint::show(widget, zv::_("Error"), message, zv::ui::BalloonHint::Icon::Error, kRefusalMs);
    widget->setFocus(Qt::OtherFocusReason);
}

void DishDialog::gramsTyped(int row, const QString& text)
{
    // The row and text are kept before the signal, so its handler can read them.
    m_editedRow = row;
    m_editedGrams = text;
    emit gramsEdited();
}

void DishDialog::gramsCommitted(int row, const QString& text)
{
    // Same as gramsTyped(), but fed by the grid's itemChanged once a grams edit is committed.
    m_editedRow = row;
    m_editedGrams = text;
    emit gramsEdited();
}
