// The graphical pre- and post-processor.

#include "main/KorvalApplication.h"
#include "main/QtPlatformUi.h"
#include "main/TMainForm.h"

int main(int argc, char** argv)
{
    KorvalApplication application(argc, argv);
    application.setApplicationName("KORVAL");
    TMainForm mainForm;
    QtPlatformUi platformUi(&mainForm);
    PlatformUi::Install(&platformUi);
    mainForm.show();
    const int status = application.exec();
    PlatformUi::Install(nullptr);
    return status;
}
