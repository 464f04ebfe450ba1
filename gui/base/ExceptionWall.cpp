/*
 * Turns an exception into a message: RunGuarded's catch block calls ShowCurrentException, which
 * rethrows the exception in flight to sort it by type.
 */
#include "base/ExceptionWall.h"

#include "base/PlatformUi.h"

#include <exception>

void RunGuarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        ShowCurrentException();
    }
}

void ShowCurrentException()
{
    try {
        throw;
    } catch (const std::exception& error) {
        PlatformUi::Current().ShowMessage(error.what());
    } catch (...) {
        PlatformUi::Current().ShowMessage("Unknown error");
    }
}
