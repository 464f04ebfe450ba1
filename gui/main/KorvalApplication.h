#pragma once

#include <QApplication>

// The application object of the graphical program. An exception that leaves an event handler
// (a menu command, a button, a timer) is caught where the event loop delivers the event and shown
// in a message box through PlatformUi; the program goes on with the next event.
class KorvalApplication : public QApplication {
    Q_OBJECT

public:
    KorvalApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
