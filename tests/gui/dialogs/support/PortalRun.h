#pragma once

#include "dialogs/TAnalysisSettingForm.h"
#include "main/support/MainFormFixture.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "records/AnalysisFactory.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// The UX column of the node's row in the last step table of ".NodeAbsDisp".
inline std::string LastStepUX(const std::string& table, const std::string& tag)
{
    const std::size_t last = table.rfind("Nodal Absolute Displacement at Step:");
    if (last == std::string::npos) return {};
    std::istringstream rows(table.substr(last));
    for (std::string row; std::getline(rows, row);) {
        std::istringstream words(row);
        std::string first, ux;
        if (words >> first >> ux && first == tag) return ux;
    }
    return {};
}

// A copy of one of the examples (the portal frame unless told otherwise) opened in a fresh main
// window, in a temporary folder of the test's own; the dialogs are driven in that window, which
// saves the model for the engine of this build to run. A fixture whose OpenedText() gives a text
// opens that text instead, as a file of the example's name. The dialog classes the test drives
// are registered in the fixture's constructor (Register<Dialog>()) and taken out after the test.
class PortalRunTest : public MainFormTest {
protected:
    // The example and the files beside it that its copy needs (such as ground-motion records).
    explicit PortalRunTest(std::string example = "frame_portal.ipt", std::vector<std::string> beside = {})
        : example_(std::move(example)), beside_(std::move(beside))
    {
    }

    void SetUp() override
    {
        MainFormTest::SetUp();
        if (HasFatalFailure()) return;
        folder = MakeTemporaryFolder();
        const std::filesystem::path examples(TestPaths::Examples());
        path = (folder / example_).string();
        if (const std::string text = OpenedText(); !text.empty())
            WriteFileText(path, text);
        else
            std::filesystem::copy_file(examples / example_, path);
        for (const std::string& file : beside_) std::filesystem::copy_file(examples / file, folder / file);

        form = std::make_unique<TMainForm>();
        form->ClearModel();
        form->show();
        ui.fileNames.push_back(path);
        form->DataReadExecute(nullptr);
        ASSERT_EQ(form->InputFilePath, path);
        ui.messages.clear();  // the open's notes (on the line the portal keeps as text, the named node file)
    }

    // The text of the model to open in place of the example's; empty: the example.
    virtual std::string OpenedText() const { return {}; }

    void TearDown() override
    {
        if (form) {
            ui.answers = {true};
            form->CloseAllExecute(nullptr);
            form.reset();
        }
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        MainFormTest::TearDown();
    }

    // The open dialog of the class, or null.
    template <class Dialog>
    Dialog* Opened()
    {
        return dynamic_cast<Dialog*>(form->OpenDialog(Dialog::ClassName));
    }

    // The dialog a tool bar button of the window opens.
    template <class Dialog>
    Dialog* OpenFromToolBar(QAbstractButton* button)
    {
        button->click();
        auto* dialog = Opened<Dialog>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // "Save" in the window; the saved text is kept in saved.
    const std::string& Save()
    {
        form->SaveAs1->trigger();
        saved = ReadFileText(path);
        return saved;
    }

    // Saves, then runs the engine on the saved file under the example's name.
    EngineRun SaveAndRun()
    {
        Save();
        return EngineRun::Run(saved, std::filesystem::path(path).stem().string());
    }

    // The position of the node in the saved file's node order, which the result files follow.
    std::int64_t NodeIndex(const std::string& name) const
    {
        std::istringstream lines(saved);
        std::int64_t index = 0;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string word, node;
            if (!(words >> word >> node) || word != "Node") continue;
            if (node == name) return index;
            ++index;
        }
        ADD_FAILURE() << "no node " << name << " in\n" << saved;
        return -1;
    }

    // The beam of that name, alone in the window's selection; null when the model has none.
    LineElement* SelectBeam(const std::string& name)
    {
        for (LineElement* e : ElementDB::Instance()->beams) {
            if (e->name != name) continue;
            form->ClearSelection();
            form->SelectedLineElements = {e};
            return e;
        }
        return nullptr;
    }

    // "Set Analysis Options" from the tool bar (TAnalysisSettingForm registered).
    TAnalysisSettingForm* OpenQueue() { return OpenFromToolBar<TAnalysisSettingForm>(form->SpeedButton6); }

    // Every queued case deleted in the dialog, one by one, which is left adding cases.
    void DeleteQueuedCases(TAnalysisSettingForm& queue)
    {
        queue.RadioGroup2->SetItemIndex(3);
        queue.RadioGroup2Click();
        while (queue.CheckListBox1->count() > 0) {
            const int before = queue.CheckListBox1->count();
            queue.CheckListBox1->setCurrentRow(0);
            queue.CheckListBox1DblClick();
            queue.BitBtn1Click();
            ASSERT_LT(queue.CheckListBox1->count(), before);
        }
        ASSERT_TRUE(AnalysisFactory::Instance()->Cases().empty());
        queue.RadioGroup2->SetItemIndex(0);
        queue.RadioGroup2Click();
        ui.messages.clear();
    }

    // Through the queue dialog: the file's cases deleted and one one-step static case of the
    // load case with factor 1 made in their place. The dialog stays open.
    void MakeStaticCase(const char* tag, const char* loadCase)
    {
        TAnalysisSettingForm* queue = OpenQueue();
        ASSERT_NE(queue, nullptr);
        ASSERT_NO_FATAL_FAILURE(DeleteQueuedCases(*queue));
        queue->PageControl1->setCurrentIndex(TAnalysisSettingForm::OneStep);
        queue->TagEdits[TAnalysisSettingForm::OneStep]->setText(tag);
        queue->OneStepNLSLoadCases.combo->setEditText(loadCase);
        queue->OneStepNLSLoadCases.factor->setText("1");
        queue->AddToCombination(queue->OneStepNLSLoadCases);
        queue->BitBtn1Click();
        ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
        ASSERT_EQ(AnalysisFactory::Instance()->Cases().size(), 1U);
    }

    // The model's analysis cases replaced by this one, straight in the store.
    static void ReplaceCases(std::unique_ptr<AnalysisCommand> command)
    {
        AnalysisFactory& analyses = *AnalysisFactory::Instance();
        while (!analyses.Cases().empty()) analyses.Remove(analyses.Cases().front());
        ASSERT_TRUE(analyses.Add(std::move(command)));
    }

    std::unique_ptr<TMainForm> form;
    std::filesystem::path folder;
    std::string path;   // the copy the window has open
    std::string saved;  // the text of the last save

private:
    std::string example_;
    std::vector<std::string> beside_;
};
