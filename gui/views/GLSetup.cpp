/*
 * Sets the default surface format and initialises freeglut at most once, on the xcb platform with
 * DISPLAY set; drawing counts as available only after that.
 */
#include "views/GLSetup.h"

#include "widgets/GLPreviewPanel.h"

#include <QGuiApplication>
#include <QSurfaceFormat>

#include <GL/freeglut.h>

namespace {
bool glutStarted = false;
}

void PrepareOpenGL() { QSurfaceFormat::setDefaultFormat(GLPreviewPanel::SurfaceFormat(2, 1)); }

bool OpenGLAvailable() { return GLPreviewPanel::PlatformDrawsOpenGL() && glutStarted; }

void StartGlut(int& argc, char** argv)
{
    if (glutStarted) return;
    const QString platform = QGuiApplication::platformName();
    if (platform != "xcb") return;  // freeglut needs an X display
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    // May remove the arguments it recognises from argc and argv.
    glutInit(&argc, argv);
    glutStarted = true;
}
