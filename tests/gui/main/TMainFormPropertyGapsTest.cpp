// Members drawn in the plane view before a property is assigned to them, through the main window:
// Save, Save as and the runs, which write the model first, name them and what each lacks before
// the analysis program is started; the file is written all the same, and a run the user lets go on
// stops in the analysis program where the note said.
#include "main/TMainForm.h"

#include "main/support/MainFormFixture.h"
#include "model/AddTrussCommand.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// The note of the portal frame with the truss E4 and the beam-column E5 drawn without properties:
// in the order of the file, the beam before the brace.
const std::string kNote = "These elements lack a material or a section, and the analysis program stops at the first of "
                          "them:\nBeam-column E5: no section.\nTruss E4: no section.";

// The first tokens of the file's lines that begin with the word and name the element.
std::vector<Strings> LinesOf(const std::string& text, const std::string& word, const std::string& element)
{
    std::vector<Strings> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Strings tokens;
        for (std::string token; words >> token;) tokens.push_back(token);
        if (tokens.size() > 2 && tokens[0] == word && tokens[2] == element) lines.push_back(tokens);
    }
    return lines;
}

Strings Head(const Strings& tokens, std::size_t count)
{
    return Strings(tokens.begin(), tokens.begin() + static_cast<long>(std::min(count, tokens.size())));
}

class TMainFormPropertyGapsTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("korval-mainform-gaps-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = (folder_ / "frame_portal.ipt").string();
        fs::copy_file(fs::path(TestPaths::Examples()) / "frame_portal.ipt", path_);
        form_ = OpenWindowWithEngine();
        ui_.fileNames.push_back(path_);
        form_->DataRead->trigger();
        ASSERT_NE(form_->PlaneView, nullptr);
        ui_.messages.clear();
        ui_.questions.clear();
        // The frame's plane, Z = 0: a truss drawn from the base node 1 to the top node 3 (a brace)
        // and a beam-column from node 3 out to (10, 4) (a beam), as the plane view draws them.
        form_->ShowPlaneComboBox->setCurrentText("Z - 1");
        form_->ShowPlaneComboBoxChange(form_->ShowPlaneComboBox);
        ASSERT_EQ(ElementDB::Instance()->GetViewPlaneType(), ViewPlaneXY);
        Draw(std::make_unique<AddTrussCommand>(ViewPlaneXY, 0.0F, 0.0F, 6.0F, 4.0F, 0.0F));
        Draw(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneXY, 6.0F, 4.0F, 10.0F, 4.0F, 0.0F));
        ASSERT_NE(Element("E4"), nullptr);
        ASSERT_EQ(Element("E4")->kind, kTruss);
        ASSERT_NE(Element("E5"), nullptr);
        ASSERT_EQ(Element("E5")->kind, kBeamColumn);
    }
    void TearDown() override
    {
        StopEngineRun(*form_);
        ui_.answers = {true};
        ui_.saveAnswers = {PlatformUi::SaveChoice::Discard};
        form_->CloseAllExecute(nullptr);
        form_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void Draw(std::unique_ptr<AbsCommand> command)
    {
        command->Execute();
        CommandHistoryCenter::Instance()->Push(std::move(command));
        form_->UpdateUndoRedoButtons();
    }
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    // The model file holds both members as drawn: the truss without its material and area, the
    // beam-column without its section.
    static void ExpectBothWritten(const std::string& text)
    {
        const std::vector<Strings> truss = LinesOf(text, "Element", "E4");
        ASSERT_EQ(truss.size(), 1U) << text;
        EXPECT_EQ(Head(truss[0], 7), (Strings{"Element", "Truss", "E4", "1", "3", "Undefined!", "Undefined!"}));
        const std::vector<Strings> beam = LinesOf(text, "Element", "E5");
        ASSERT_EQ(beam.size(), 1U) << text;
        EXPECT_EQ(Head(beam[0], 4), (Strings{"Element", "BeamColumn", "E5", "3"}));
        ASSERT_GT(beam[0].size(), 5U);
        EXPECT_EQ(beam[0][5], "Undefined!");
    }

    std::string Question(std::size_t k) const { return k < ui_.questions.size() ? ui_.questions[k].text : ""; }

    // The run the window started ended as the analysis program ends on the file written: the
    // beam is written before the brace, so the program stops at its section, with status 1.
    void ExpectTheRunStoppedAtTheBeamsSection() const
    {
        ASSERT_TRUE(WaitForEngineRunEnd(*form_));
        ASSERT_TRUE(form_->LastEngineRunEnd.has_value());
        EXPECT_EQ(form_->LastEngineRunEnd->exitCode, 1);
        EXPECT_NE(form_->LastEngineRunEnd->output.find("Section: Undefined! doesn't exist!\nSection assigned error in "
                                                       "Element E5!"),
                  std::string::npos)
            << form_->LastEngineRunEnd->output;
    }

    RecordingUi ui_;
    fs::path folder_;
    std::string path_;
    std::unique_ptr<TMainForm> form_;
};

// Save and Save as: the note names both members, and the file is written with them.
TEST_F(TMainFormPropertyGapsTest, SaveAndSaveAsNameTheMembersAndWriteTheFile)
{
    form_->SaveAs1->trigger();
    EXPECT_EQ(ui_.messages, Strings{kNote});
    ExpectBothWritten(ReadFileText(path_));
    EXPECT_FALSE(form_->ModelChanged());

    ui_.messages.clear();
    const std::string other = (folder_ / "other.ipt").string();
    ui_.fileNames.push_back(other);
    form_->DataSave->trigger();
    EXPECT_EQ(ui_.messages, Strings{kNote});
    ExpectBothWritten(ReadFileText(other));
    EXPECT_EQ(form_->InputFilePath, other);
}

// Run All Analyses saves first: the note comes with the save, before the "FilePath" question that
// starts the analysis program, so Cancel there starts nothing. OK runs it: it stops at the first
// of the two, as the note said.
TEST_F(TMainFormPropertyGapsTest, RunAllNamesTheMembersBeforeTheAnalysisProgramStarts)
{
    ui_.answers = {true, false};
    form_->RunAnalysis->trigger();
    EXPECT_EQ(ui_.messages, (Strings{kNote, "The *.ipt has been updated."}));
    ASSERT_EQ(ui_.questions.size(), 2U);
    EXPECT_EQ(Question(0), "Update this *.ipt file");
    EXPECT_EQ(ui_.questions[1].caption, "FilePath");
    EXPECT_FALSE(form_->Engine.IsRunning());
    EXPECT_FALSE(form_->LastEngineRunEnd.has_value());
    ExpectBothWritten(ReadFileText(path_));

    ui_.messages.clear();
    ui_.answers = {true, true};
    form_->RunAnalysis->trigger();
    EXPECT_EQ(ui_.messages, (Strings{kNote, "The *.ipt has been updated."}));
    ExpectTheRunStoppedAtTheBeamsSection();
}

// Run All whose update of the file is cancelled runs the file as it was last saved, not the model
// on screen: a second question says so first and names what the file (read now) gives the
// analysis program without its properties, not what the screen lacks. Cancel there runs nothing
// and changes nothing, on screen or on disk; OK runs the file as saved, which stops where the
// question said.
TEST_F(TMainFormPropertyGapsTest, RunAllOfTheSavedFileAsksFirstAndNamesTheGapsOfTheFile)
{
    form_->SaveAs1->trigger();
    ASSERT_EQ(ui_.messages, Strings{kNote});
    const std::string saved = ReadFileText(path_);

    // Saved and not edited since: the question names the file's gaps alone.
    ui_.messages.clear();
    ui_.answers = {false, false};
    form_->RunAnalysis->trigger();
    ASSERT_EQ(ui_.questions.size(), 2U);
    EXPECT_EQ(Question(0), "Update this *.ipt file");
    EXPECT_EQ(Question(1), "Run " + path_ +
                               " as it was last saved? The analysis program runs the file.\n\nIn the "
                               "file as saved:\n" +
                               kNote);
    EXPECT_EQ(ui_.questions[1].caption, "Please note!");

    // An edit on screen the file lacks: a third truss drawn without a section.
    Draw(std::make_unique<AddTrussCommand>(ViewPlaneXY, 10.0F, 4.0F, 6.0F, 0.0F, 0.0F));
    ASSERT_NE(Element("E6"), nullptr);
    ASSERT_TRUE(form_->ModelChanged());
    const std::vector<std::string> elements = ElementDB::Instance()->GetElementNames();
    const std::size_t undoSteps = CommandHistoryCenter::Instance()->Size();
    const std::string question = "Run " + path_ +
                                 " as it was last saved? The analysis program runs the file, not the model on screen: "
                                 "the edits made since the last save are not in it, nor in the results.\n\nIn the "
                                 "file as saved:\n" +
                                 kNote;

    // Cancel: nothing runs, nothing changes.
    ui_.questions.clear();
    ui_.answers = {false, false};
    form_->RunAnalysis->trigger();
    ASSERT_EQ(ui_.questions.size(), 2U);
    EXPECT_EQ(Question(1), question);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_FALSE(form_->Engine.IsRunning());
    EXPECT_FALSE(form_->LastEngineRunEnd.has_value());
    EXPECT_EQ(ReadFileText(path_), saved);
    EXPECT_EQ(ElementDB::Instance()->GetElementNames(), elements);
    EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), undoSteps);
    EXPECT_TRUE(form_->ModelChanged());

    // OK, then OK on "FilePath": the file as saved runs and stops at the first element named.
    ui_.questions.clear();
    ui_.answers = {false, true, true};
    form_->RunAnalysis->trigger();
    ASSERT_EQ(ui_.questions.size(), 3U);
    EXPECT_EQ(Question(1), question);
    EXPECT_EQ(ui_.questions[2].caption, "FilePath");
    ExpectTheRunStoppedAtTheBeamsSection();
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(ReadFileText(path_), saved);
    EXPECT_EQ(ElementDB::Instance()->GetElementNames(), elements);
    EXPECT_TRUE(form_->ModelChanged());
}

// The gravity runs write their variant of the model for the analysis program: each names what
// that file gives it before the "FilePath" question (the file without braces gives the truss brace
// its line with area 0, and the beam still).
TEST_F(TMainFormPropertyGapsTest, TheGravityRunsNameTheMembersOfTheirFileBeforeTheAnalysisProgramStarts)
{
    const std::string saved = ReadFileText(path_);
    for (QAction* run : {form_->RunGravityAnalysis1, form_->RunMRFGravityAnalysis1}) {
        SCOPED_TRACE(run->text().toStdString());
        ui_.messages.clear();
        ui_.questions.clear();
        ui_.answers = {false};
        run->trigger();
        EXPECT_EQ(ui_.messages, Strings{kNote});
        ASSERT_EQ(ui_.questions.size(), 1U);
        EXPECT_EQ(ui_.questions[0].caption, "FilePath");
        EXPECT_FALSE(form_->Engine.IsRunning());
        // The model's own file stays as the user saved it.
        EXPECT_EQ(ReadFileText(path_), saved);
    }
}

}  // namespace
