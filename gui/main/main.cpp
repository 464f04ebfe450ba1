// The graphical pre- and post-processor.

#include "main/QtPlatformUi.h"
#include "main/TMainForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TMainForm mainForm;
    QtPlatformUi platformUi(&mainForm);
    PlatformUi::Install(&platformUi);
    mainForm.show();
    const int status = application.exec();
    PlatformUi::Install(nullptr);
    return status;
}
