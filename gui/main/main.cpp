// The graphical pre- and post-processor.

#include "dialogs/RegisterDialogs.h"
#include "main/KorvalApplication.h"
#include "main/QtPlatformUi.h"
#include "main/TMainForm.h"
#include "views/GLSetup.h"
#include "views/TChildForm.h"
#include "views/TOpenGLForm.h"

#include <QMessageBox>

#include <exception>

int main(int argc, char** argv)
{
    PrepareOpenGL();  // the views' context format, before the application object
    KorvalApplication application(argc, argv);
    StartGlut(argc, argv);
    application.setApplicationName("KORVAL");
    try {
        RegisterDialogs();
        TMainForm mainForm;
        RegisterPlaneView(mainForm.Views);
        RegisterView3D(mainForm.Views);
        QtPlatformUi platformUi(&mainForm);
        PlatformUi::Install(&platformUi);
        // The dialogs that live from the start, hidden until their openers show them.
        for (DialogName dialog :
             {DialogNames::TAssignJEPForm, DialogNames::TDefinePEPForm, DialogNames::TAssignPEPForm})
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
