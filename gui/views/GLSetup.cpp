#include "views/GLSetup.h"

#include <QGuiApplication>
#include <QSurfaceFormat>

#include <GL/freeglut.h>

namespace {
bool glutStarted = false;
}

void PrepareOpenGL()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);
}

bool OpenGLAvailable()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.isEmpty() || platform == "offscreen" || platform == "minimal" || platform == "vnc") return false;
    return glutStarted;
}

void StartGlut(int& argc, char** argv)
{
    if (glutStarted) return;
    const QString platform = QGuiApplication::platformName();
    if (platform != "xcb") return;  // freeglut needs an X display
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    glutInit(&argc, argv);
    glutStarted = true;
}
