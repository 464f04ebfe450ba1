/*
 * Wraps Qt's event delivery in a catch-all and installs the wheel guard at construction.
 */
#include "main/KorvalApplication.h"

#include "base/ExceptionWall.h"
#include "widgets/WheelGuard.h"

KorvalApplication::KorvalApplication(int& argc, char** argv) : QApplication(argc, argv) { InstallWheelGuard(this); }

bool KorvalApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    // Reached only after an exception: the event is reported as unhandled.
    return false;
}
