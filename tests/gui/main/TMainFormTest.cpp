#include "main/TMainForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

TEST(TMainForm, OpensAsAnEmptyMainWindowCaptionedKORVAL)
{
    TMainForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), QString("KORVAL"));
    EXPECT_TRUE(form.isVisible());
}

// The window tests need one application object for the whole program. They never need a display:
// without one set by CTest (listing the tests, running the program by hand) they use the offscreen
// platform too.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
