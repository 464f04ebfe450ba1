// The graphical pre- and post-processor.

#include "main/KorvalApplication.h"
#include "main/QtPlatformUi.h"
#include "main/TMainForm.h"
#include "views/TChildForm.h"

int main(int argc, char** argv)
{
    SetPlaneViewSurfaceFormat();
    KorvalApplication application(argc, argv);
    application.setApplicationName("KORVAL");
    TMainForm mainForm;
    RegisterPlaneView(mainForm.Views);
    QtPlatformUi platformUi(&mainForm);
    PlatformUi::Install(&platformUi);
    mainForm.show();
    const int status = application.exec();
    PlatformUi::Install(nullptr);
    return status;
}
