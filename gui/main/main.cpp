// The graphical pre- and post-processor.

#include "main/KorvalApplication.h"
#include "main/QtPlatformUi.h"
#include "main/TMainForm.h"
#include "views/TChildForm.h"

#include <QMessageBox>

#include <exception>

int main(int argc, char** argv)
{
    SetPlaneViewSurfaceFormat();
    KorvalApplication application(argc, argv);
    application.setApplicationName("KORVAL");
    try {
        TMainForm mainForm;
        RegisterPlaneView(mainForm.Views);
        QtPlatformUi platformUi(&mainForm);
        PlatformUi::Install(&platformUi);
        // The dialogs that live from the start, hidden until their openers show them.
        for (const char* dialog : {"TAssignJEPForm", "TDefinePEPForm", "TAssignPEPForm"})
            if (MainFormDialog* made = mainForm.CreateDialog(dialog)) made->Widget()->hide();
        mainForm.show();
        const int status = application.exec();
        PlatformUi::Install(nullptr);
        return status;
    } catch (const std::exception& error) {
        PlatformUi::Install(nullptr);
        QMessageBox::critical(nullptr, "KORVAL", QString::fromUtf8(error.what()));
    }
    return 0;
}
