#pragma once

#include <QScrollArea>

#include <array>
#include <functional>

class QAbstractItemModel;
class QLabel;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace zv::ui {

class HeaderPanel;
class MaskedEdit;

// Building blocks shared by the pages and dialogs.

// The look and behaviour shared by the two catalog trees: no header, no editing, hot tracking with whole rows
// marked, 24 px icons, 20 px indentation, no frame, and single-expand mode (selecting a node expands its branch and collapses the
// branch that was open before).
void setUpCatalogTree(QTreeWidget* tree);

// Calls `picked` with the node the user picks in the tree, the same for the mouse and the keyboard: at a click's
// release the node the press hit (which the press made current; opening its branch may have moved the rows under
// the pointer), or the node under the pointer when the press hit none (null beside the nodes); and every node the
// keyboard makes current (arrow keys, Home, End, typing its first letters, the Tab that enters the tree).
void watchTreePicks(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> picked);

// The right-hand column of a page: scrolls vertically when the window is too low for it, never horizontally.
// Its width follows what its content needs, also after the texts have been translated, so nothing is clipped.
class SideColumn : public QScrollArea {
    Q_OBJECT

public:
    explicit SideColumn(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int columnWidth(int contentWidth) const;
};

// A page that makes its controls when it is first shown, or when build() is called: a start that never opens
// it makes none of them, and until then its control pointers are null. The controls are made just before the
// page becomes visible, so they are shown with it and laid out before its first painting.
class LazyPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    void build();
    bool isBuilt() const { return m_built; }
    void setVisible(bool visible) override;

signals:
    // The controls exist now; the page's controller gives them their behaviour and content before they are
    // shown, laid out and painted.
    void built();

protected:
    // Makes the controls and the page's layout; called once.
    virtual void makeControls() = 0;

private:
    bool m_built = false;
};

// A header panel with its caption, for the page columns.
HeaderPanel* makeHeaderPanel(const char* objectName, const QString& caption, QWidget* parent);

// The four buttons of a panel of the user's own entries.
struct CustomEntryButtons {
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* importButton = nullptr;
};

// A panel of the user's own entries with Add, Remove, Export and Import in two rows, named by buttonNames in
// that order. Remove starts disabled: only picking one of the user's entries enables it. A page gives the
// buttons' texts (marked texts, in the same order) where it marks their Alt+letters, each unique on that page;
// without them the buttons say "Add", "Remove", "Export" and "Import" plainly.
HeaderPanel* makeCustomEntriesPanel(const char* objectName, const QString& caption,
                                    const std::array<const char*, 4>& buttonNames, QWidget* parent,
                                    CustomEntryButtons* buttons, const std::array<const char*, 4>& buttonTexts = {});

// Gives a header panel's text room for the given number of lines, so the column does not jump when a result
// appears.
void reserveTextLines(HeaderPanel* panel, int lines);

// A label with an objectName.
QLabel* makeLabel(const char* objectName, const QString& text, QWidget* parent);

// A read-only grid of data rows with an objectName: whole rows picked, one at a time, in alternating colours,
// each one line at the font's height and without a row number, the column headers not lit by the pick. The
// arrow keys move inside it and Tab leaves it, as it leaves any other control.
QTableView* makeDataGrid(const char* objectName, QWidget* parent);

// The rows of `source` without one of its columns, for a grid: a column the program reads but the user is not
// to see (a row's key). A hidden column of the grid itself would still be listed to a screen reader. Rows keep
// their numbers. The model is a child of `parent`.
QAbstractItemModel* withoutColumn(QAbstractItemModel* source, int column, QObject* parent);

// Tab and Shift+Tab leave the date field at once, as they leave any other field: a date field steps through its
// day, month and year with Tab otherwise, and a keyboard user meets it as a trap. The arrow keys and the
// cursor keys still move between its parts.
void tabLeavesDateField(QWidget* dateField);

// A push button with an objectName.
QPushButton* makeButton(const char* objectName, const QString& text, QWidget* parent);

// A masked number field that keeps the width of its places.
MaskedEdit* makeNumberField(const char* objectName, const QString& mask, QWidget* parent);

// Brings `page` to the front of the pager (or stack) that holds it, as a click on its tab does.
void bringPageToFront(QWidget* page);

} // namespace zv::ui
