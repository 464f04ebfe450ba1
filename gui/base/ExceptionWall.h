#pragma once

#include <functional>

// The exception wall of the graphical program: an exception that leaves a handler is shown in a
// message box through PlatformUi and goes no further; the program goes on with the next event.
// The application object calls ShowCurrentException where the event loop delivers an event; menu
// items, buttons and dialog controls run their handlers through RunGuarded, which catches before
// the exception reaches Qt's own code.

// Runs the work; an exception it throws is shown as a message and goes no further.
void RunGuarded(const std::function<void()>& work);

// Shows the exception being handled: its what() text, or "Unknown error" for anything that is
// not a std::exception. Call inside a catch block only.
void ShowCurrentException();
