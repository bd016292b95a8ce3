#pragma once

class QWidget;

namespace zv {

// Replaces the English layout texts of a window and of everything it holds by their translations: window
// titles, labels (a rich text is one message), button and group box texts, tool tips, status tips, combo box
// items, tab texts and tab tool tips, menu titles and action texts (menus hanging on buttons and actions too),
// header panel captions and texts, placeholder texts of edit fields, and the accessible names and descriptions
// that a screen reader says (of item views too). Run it once, when the window is made:
// a text that has been translated is no message id any more, and one that the catalog lacks stays English.
//
// Left alone: a widget whose dynamic property "zvNoTranslate" is true, with everything inside it; every item
// view (grids keep their column headers, trees and lists hold data); what the user typed into an edit field;
// object names; the inner parts of Qt's composite widgets (calendars, spin boxes), which Qt translates itself.
void translateWindow(QWidget* window);

} // namespace zv
