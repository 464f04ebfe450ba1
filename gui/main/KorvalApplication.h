#pragma once

#include <QApplication>

#include <functional>

// The application object of the graphical program. An exception that leaves an event handler
// is caught where the event loop delivers the event and shown in a message box through PlatformUi;
// the program goes on with the next event. The main window's menu items and buttons run their
// handlers through Guarded, which catches before the exception reaches Qt's own code.
class KorvalApplication : public QApplication {
    Q_OBJECT

public:
    KorvalApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs the work; an exception it throws is shown as a message and goes no further.
    static void Guarded(const std::function<void()>& work);
    // Shows the exception being handled (call inside a catch block).
    static void ShowCurrentException();
};
