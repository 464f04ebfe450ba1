#pragma once

#include <QApplication>

// The application object of the graphical program. An exception that leaves an event handler
// is caught where the event loop delivers the event and shown in a message box through PlatformUi
// (base/ExceptionWall.h); the program goes on with the next event. No combo box or spin box takes
// a mouse wheel meant for the page around it (widgets/WheelGuard.h).
class KorvalApplication : public QApplication {
    Q_OBJECT

public:
    KorvalApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
