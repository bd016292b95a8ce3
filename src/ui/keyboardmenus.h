#pragma once

namespace zv::ui {

// A menu opened from the keyboard (Space or Enter on its button) marks its first command, so Enter takes it at
// once and a screen reader says where the user is; one opened by the mouse marks nothing, as before. For every
// menu of the application; installing it again does nothing.
void installKeyboardMenus();

} // namespace zv::ui
