#include "main/QtPlatformUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// The box over a stay-on-top tool window, checked on a real X server (CTest runs this suite as
// gui_window_gl.QtPlatformUiOnX under Xvfb): there the window manager keeps a box above the window
// it is transient for, and above every window when it stays on top itself. On the offscreen
// platform the suite is skipped; the choice of the window is tested there in QtPlatformUiTest.
TEST(QtPlatformUiOnX, AQuestionFromAStayOnTopToolWindowIsItsTransientAndStaysOnTop)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    QWidget mainWindow;
    mainWindow.resize(640, 480);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    QWidget toolWindow(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    toolWindow.setWindowTitle("Building Plan Grid System & Story Data Definition");
    toolWindow.resize(400, 300);
    toolWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolWindow));
    toolWindow.activateWindow();

    QtPlatformUi ui(&mainWindow);
    bool seen = false;
    QWindow* transientParent = nullptr;
    bool staysOnTop = false;
    bool exposed = false;
    QTimer::singleShot(0, [&] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_FALSE(box.isNull());
        ASSERT_NE(box->windowHandle(), nullptr);
        exposed = QTest::qWaitForWindowExposed(box->windowHandle());
        ASSERT_FALSE(box.isNull());
        seen = true;
        transientParent = box->windowHandle()->transientParent();
        staysOnTop = box->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(ui.Confirm("Add New Plot Function", "Please note!"));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(exposed);
    EXPECT_EQ(transientParent, toolWindow.windowHandle());
    EXPECT_NE(transientParent, mainWindow.windowHandle());
    EXPECT_TRUE(staysOnTop);
}
