// The views' OpenGL tests: one program for both views, run under one Xvfb server. The context
// format is set before the application object exists, as the program does, and freeglut is
// started once. Without an X display the tests have nothing to draw on and are skipped.
#include "views/GLSetup.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    PrepareOpenGL();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QApplication application(argc, argv);
    StartGlut(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
