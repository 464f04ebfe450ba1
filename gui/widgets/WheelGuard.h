#pragma once

class QCoreApplication;

// No combo box or spin box changes its value under a mouse wheel unless it has the keyboard
// focus: a user who scrolls a page past a "DOF" box must not turn it from UZ to RZ. One filter for
// the whole application does it for every such box, whoever made it:
// - a box never takes the focus from the wheel (its focus policy, Qt::WheelFocus by default,
//   becomes Qt::StrongFocus when it is polished); a click or the Tab key still focuses it;
// - a wheel over a box without the focus is handed to the scroll areas around it, innermost
//   first, so the page (or list) under the pointer scrolls as it would over a label;
// - a box with the focus takes the wheel as usual.
// Installed once, by the application object, before any window is made.
void InstallWheelGuard(QCoreApplication* application);
