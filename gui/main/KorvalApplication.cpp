#include "main/KorvalApplication.h"

#include "base/ExceptionWall.h"

KorvalApplication::KorvalApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KorvalApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    return false;
}
