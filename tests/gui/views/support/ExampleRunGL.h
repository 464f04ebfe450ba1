#pragma once

// The views' result pictures on the engine's own results: a fixture that copies the two-storey
// example and its record into a scratch folder, opens it in a main window with both real views,
// runs the engine from the window and hands the test the display dialogs.

#include "dialogs/DialogFactory.h"
#include "dialogs/RegisterDialogs.h"
#include "main/TEngineProgressForm.h"
#include "main/TMainForm.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "views/GLSetup.h"
#include "views/TChildForm.h"
#include "views/TOpenGLForm.h"

#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

class ExampleRunGL : public ::testing::Test {
protected:
    // folderPrefix names the scratch folder of the fixture's tests.
    explicit ExampleRunGL(std::string folderPrefix) : prefix_(std::move(folderPrefix)) {}

    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no X display with OpenGL";
        folder = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const char* name : {"frame_timehistory.ipt", "frame_timehistory_eq.txt"})
            std::filesystem::copy_file(std::filesystem::path(TestPaths::Examples()) / name, folder / name);
        RegisterDialogs();
        form = std::make_unique<TMainForm>();
        form->ClearModel();
        form->EngineFolderOverride = TestPaths::EngineFolder();
        RegisterPlaneView(form->Views);
        RegisterView3D(form->Views);
        form->resize(1400, 1000);
        form->show();
    }

    void TearDown() override
    {
        if (form != nullptr) {
            form->StopEngine();
            if (form->EngineProgressForm) form->EngineProgressForm->close();
            ui.answers = {true};
            form->CloseAllExecute(nullptr);
            form.reset();
        }
        for (DialogName name : DialogNames::All) DialogFactory::Instance().Unregister(name);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Opens the example from the window and runs it as it is; the engine ends with status 0.
    void OpenAndRun()
    {
        const std::string path = (folder / "frame_timehistory.ipt").string();
        ui.fileNames.push_back(path);
        form->DataReadExecute(nullptr);
        ASSERT_EQ(form->InputFilePath, path);
        // The example is an engine file whose analyses become the program's cases: the open says
        // nothing.
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        ui.messages.clear();
        ui.answers = {false, true};  // run the file as it is
        form->RunAnalysisExecute(nullptr);
        ASSERT_TRUE(WaitForRunEnd());
        ASSERT_TRUE(form->LastEngineRunEnd.has_value());
        ASSERT_EQ(form->LastEngineRunEnd->exitCode, 0) << form->LastEngineRunEnd->output;
        ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    }

    bool WaitForRunEnd(int timeoutMs = 60000)
    {
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!form->Engine.IsRunning()) loop.quit();
        });
        tick.start(20);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        if (form->Engine.IsRunning()) loop.exec();
        return !form->Engine.IsRunning();
    }

    template <class Dialog>
    Dialog* Open() const
    {
        MainFormDialog* open = form->OpenDialog(Dialog::ClassName);
        return open == nullptr ? nullptr : dynamic_cast<Dialog*>(open);
    }

    static LineElement* ElementNamed(const std::string& name)
    {
        for (LineElement* e : ElementDB::Instance()->GetAllLineElements())
            if (e->name == name) return e;
        return nullptr;
    }

    RecordingUi ui;
    std::filesystem::path folder;
    std::unique_ptr<TMainForm> form;

private:
    std::string prefix_;
};
