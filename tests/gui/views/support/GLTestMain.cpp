// The views' OpenGL tests: one program for both views, run under one Xvfb server. The context
// format is set before the application object exists, as the program does, and freeglut is
// started once. Without an X display the tests have nothing to draw on and are skipped.
#include "views/GLSetup.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

// Mesa's drivers keep some memory to the end of the process and are unloaded when the last
// display closes, so the leak checker could neither name nor suppress what they keep. The
// drivers loaded now stay loaded, so that their allocations are reported under their own names
// (and suppressed by the test's suppression file) while ours are still checked.
int KeepDriverLoaded(dl_phdr_info* info, size_t, void*)
{
    const char* name = info->dlpi_name;
    if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr ||
                            std::strstr(name, "libGLX_mesa") != nullptr))
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    PrepareOpenGL();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QApplication application(argc, argv);
    StartGlut(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    dl_iterate_phdr(KeepDriverLoaded, nullptr);
    return status;
}
