#include "main/KorvalApplication.h"

#include "model/PlatformUi.h"

#include <exception>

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

void KorvalApplication::Guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        ShowCurrentException();
    }
}

void KorvalApplication::ShowCurrentException()
{
    try {
        throw;
    } catch (const std::exception& error) {
        PlatformUi::Current().ShowMessage(error.what());
    } catch (...) {
        PlatformUi::Current().ShowMessage("Unknown error");
    }
}
