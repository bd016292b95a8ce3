#pragma once

namespace zv::ui {

// Every tab bar of the program tells a screen reader which of its tabs is the shown one: each tab is selectable
// and the current one selected (checked too, for readers that speak of pressed page tabs), and a change of the
// current tab is announced as a state change of the tab left and of the tab taken. Qt's own tab bar interface
// marks the current tab as focused only, which a reader cannot tell from the keyboard focus. Installed once,
// for the whole application; installing it again does nothing.
void installTabAccessibility();

} // namespace zv::ui
