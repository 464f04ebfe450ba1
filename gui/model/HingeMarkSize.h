#pragma once

// The plastic-hinge display in one identical size: every hinge mark of a line element is drawn as
// a hinge of this value, with the sign of its own, so that the "Standard Size" sets the size of
// every mark; 0 (the other displays) draws each mark by its own value. Process-wide, like the
// mark scales of LineElement, and read whenever the marks are made again.
namespace HingeMarkSize {

void SetIdentical(float value);
// The size set last (0 when the marks are drawn by their own values): the plastic-hinge dialog
// shows it when it opens on "[3] Show Plastic Hinges in an Identical Size".
float Identical();

}  // namespace HingeMarkSize
