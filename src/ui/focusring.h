#pragma once

class QWidget;

namespace zv::ui {

// A ring drawn round the control that has the keyboard focus, in every window of the program and in every
// colour style: the platform style marks the focus on some controls only (none on tool buttons, flat or default
// push buttons, grids without a frame, charts), and a keyboard user must see at each Tab where it went. The
// ring is a dark line with the selection colour inside it, so it shows on light and on dark backgrounds.
// Installed once, for the whole application; installing it again does nothing.
void installFocusRing();

// The ring's widget while a control has the focus, for the tests; null when none is shown.
QWidget* focusRingWidget();

} // namespace zv::ui
