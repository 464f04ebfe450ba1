#pragma once

#include <QCursor>
#include <QGuiApplication>

// The hourglass for as long as it lives (when on); the cursor before comes back however the work
// ends.
class WaitCursor {
public:
    explicit WaitCursor(bool on = true) : on_(on)
    {
        if (on_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (on_) QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool on_;
};
