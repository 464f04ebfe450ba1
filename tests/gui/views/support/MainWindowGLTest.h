#pragma once

#include "files/ModelStores.h"
#include "main/TMainForm.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"
#include "views/GLSetup.h"
#include "views/TChildForm.h"
#include "views/TOpenGLForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main window as a user meets it, with its plane and 3-D views, shown and exposed on an OpenGL
// display, answering the platform's questions from ui and running the engine the tests built; it
// starts and ends on empty stores, closing what a test left without saving it.
class MainWindowGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this platform";
        ModelStores::EmptyAll();
        main = std::make_unique<TMainForm>();
        RegisterPlaneView(main->Views);
        RegisterView3D(main->Views);
        main->EngineFolderOverride = TestPaths::EngineFolder();
        main->resize(1200, 900);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }

    void TearDown() override
    {
        if (main) {
            main->StopEngine();
            ui.answers = {true};
            ui.saveAnswers = {PlatformUi::SaveChoice::Discard};
            main->CloseAllExecute(nullptr);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        main.reset();
        ModelStores::EmptyAll();
    }

    RecordingUi ui;
    QTemporaryDir scratch;
    std::unique_ptr<TMainForm> main;
};
