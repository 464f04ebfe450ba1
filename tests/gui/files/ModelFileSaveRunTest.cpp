// A save runs as the file ran. Each model of the data folder's roundtrip set is opened
// (ModelFile::Open), saved as the main window saves (ModelFile::SaveAs), opened and saved again
// (the same bytes), and run by the engine program as the file and as the save: both end alike
// (the same stop text when they stop) and give the same node results. What the open could not
// take as the file gave it is named in its notes, with its line.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/GridDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path SaveRunData() { return fs::path(TestPaths::GoldenModel()).parent_path() / "roundtrip"; }

// The engine runs both texts alike: the same exit status, the same stop text, the same node
// results (binary steps and envelope).
void ExpectRunsAlike(const std::string& original, const std::string& saved)
{
    const EngineRun before = EngineRun::Run(original);
    const EngineRun after = EngineRun::Run(saved);
    ASSERT_EQ(after.exitStatus, before.exitStatus) << before.err << "\n---\n" << after.err << "\n---\n" << saved;
    EXPECT_EQ(after.LastErrorLine(), before.LastErrorLine()) << saved;
    for (const char* suffix : {".showNode1", ".NodeEnvelope", ".Energy"}) {
        SCOPED_TRACE(suffix);
        ASSERT_EQ(after.HasResult(suffix), before.HasResult(suffix));
        if (before.HasResult(suffix)) {
            EXPECT_TRUE(after.ReadBytes(suffix) == before.ReadBytes(suffix)) << saved;
        }
    }
}

struct SaveRunCase {
    const char* file;
    // The open's notes, exactly, in order.
    std::vector<std::string> notes;
    // Texts the save holds, in this order.
    std::vector<std::string> savedInOrder;
    // Texts the save must not hold.
    std::vector<std::string> notSaved;
};

const std::vector<SaveRunCase>& SaveRunCases()
{
    static const std::vector<SaveRunCase> cases = {
        // An engine line no record stands behind stays where the file ran it: between the two cases.
        {"saverun_unbacked_analysis.ipt",
         {},
         {"GUI_Analysis  Gravity  G1", "Analysis  Gravity  DEAD  1", "\nAnalysis LoadControl WIND 1 10\n",
          "GUI_Analysis  LoadControl  L2", "Analysis  LoadControl  DEAD  0.5  5\n"},
         {}},
        // The truss record's section is made of what its engine line gives, as the engine runs it.
        {"saverun_undefined_section.ipt",
         {"Element T2 of line 27: its section S9 is not defined; it is made of the material STEEL and the area "
          "0.001 of line 26, as the engine takes the element"},
         {"Element  Truss   T2 N2 N3 STEEL 0.001  0 1 ", "GUI_Element  Truss   T2 N2 N3 S9  0 1 ",
          "Section BCSection S9 STEEL "},
         {"Undefined!"}},
        {"saverun_zero_modes.ipt",
         {"Analysis case M1 of line 6: its number of modes 0 is not positive, and the engine refuses such a case; "
          "it is kept as the file held it, as text"},
         {"\nGUI_Analysis ModeShape M1 0 1 1 0.05 0.05 ON\n", "GUI_Analysis  Gravity  G1"},
         {"Analysis  ModeShape"}},
        {"saverun_zero_load_steps.ipt",
         {"Analysis case L0 of line 8: its number of load steps 0 is below 1, and the engine refuses such a case; "
          "it is kept as the file held it, as text"},
         {"GUI_Analysis  Gravity  G1", "\nGUI_Analysis LoadControl L0 WIND 1 0 ON\n"},
         {"Analysis  LoadControl"}},
        {"saverun_pushover_missing_node.ipt",
         {"Analysis case P1 of line 8: its monitored node N9 is not defined, and the engine refuses such a case; it "
          "is kept as the file held it, as text"},
         {"GUI_Analysis  Gravity  G1", "\nGUI_Analysis Pushover P1 WIND 1 0.001 10 N9 UX ON\n"},
         {"Analysis  Pushover"}},
        {"saverun_dynamic_zero_step.ipt",
         {"Analysis case D1 of line 8: its time step length 0 is not positive, and the engine refuses such a case; "
          "it is kept as the file held it, as text"},
         {"GUI_Analysis  Gravity  G1", "\nGUI_Analysis Dynamic Newmark D1 none 0 0 0 none 0 0 0 none 0 0 0 0 100 "
                                       "0.5 0.25 0 ON\n"},
         {"Analysis  Dynamic"}},
        // The engine's own file: it stops at T2, and so does the save.
        {"saverun_undefined_material.ipt",
         {"Element T2 of line 13: its material IRON is not defined, and the engine refuses such an element; a save "
          "writes it without one"},
         {"Element  Truss   T2 2 3 Undefined!"},
         {}},
        // 12345.62 and 12345.64 are one line in six digits: the first save writes it once.
        {"saverun_grid_six_digits.ipt",
         {"Grid line 12345.64 of line 8 and grid line 12345.62 of line 8 lie apart in the file but at one line in "
          "its six significant digits (12345.6): a save writes one grid line there"},
         {"GUI_GRID  XDIR  0  12345.6\n"},
         {"12345.6  12345.6"}},
        // Two supports 0.3 apart at x = 100000 are one point in six digits; the format stays.
        {"saverun_nodes_six_digits.ipt",
         {"Node N5 of line 13 and node N4 of line 12 lie apart in the file but at one point in its six significant "
          "digits (100000 0 0): a save writes them there"},
         {"GUI_GRID  XDIR  0  4  8  100000\n", "Node  N4 100000 0 0\n", "Node  N5 100000 0 0\n"},
         {}},
    };
    return cases;
}

class ModelFileSaveRunTest : public ModelFileTest {};

TEST_F(ModelFileSaveRunTest, EverySaveRunsAsTheFileRan)
{
    // Each case in a function of its own, so that one failing case does not hide the next.
    const auto check = [this](const SaveRunCase& c) {
        RecordingUi ui;
        ModelFile::ClearModel(session);
        const std::string original = ReadFileText(SaveRunData() / c.file);
        const fs::path folder = directory / fs::path(c.file).stem();
        fs::create_directories(folder);
        const std::string copy = (folder / "ORIGINAL.ipt").string();
        WriteFileText(copy, original);

        const ModelFile::OpenResult opened = ModelFile::Open(session, copy);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(opened.read.notes, c.notes);
        const std::string saved = (folder / "MODEL.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
        const std::string savedText = ReadFileText(saved);
        std::size_t at = 0;
        for (const std::string& text : c.savedInOrder) {
            const std::size_t found = savedText.find(text, at);
            ASSERT_NE(found, std::string::npos) << "\"" << text << "\" in order in\n" << savedText;
            at = found + text.size();
        }
        for (const std::string& text : c.notSaved)
            EXPECT_EQ(savedText.find(text), std::string::npos) << "\"" << text << "\" in\n" << savedText;

        // Opened again, the save names the same and saves the same bytes.
        ModelFile::ClearModel(session);
        const ModelFile::OpenResult again = ModelFile::Open(session, saved);
        ASSERT_TRUE(again.read.completed) << again.read.message;
        const std::string second = (folder / "AGAIN.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, second), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ReadFileText(second), savedText);

        ExpectRunsAlike(original, savedText);
    };
    for (const SaveRunCase& c : SaveRunCases()) {
        SCOPED_TRACE(c.file);
        check(c);
    }
}

// An element whose two nodes the file holds 0.3 apart at x = 100000 has no length in the file's
// six digits: the open names it, and the save keeps the format (the engine then stops on it,
// where it ran the file).
TEST_F(ModelFileSaveRunTest, AnElementThatLosesItsLengthInSixDigitsIsNamed)
{
    RecordingUi ui;
    std::string text = ReadFileText(SaveRunData() / "saverun_nodes_six_digits.ipt");
    const std::string after = "GUI_Element  Truss   T2 N2 N3 S1  0 1  0 0 0  0  \n";
    ASSERT_NE(text.find(after), std::string::npos);
    text.insert(text.find(after) + after.size(), "Element  Truss   T3 N4 N5 STEEL 0.001  0 1  0 0 0  0  \n"
                                                 "GUI_Element  Truss   T3 N4 N5 S1  0 1  0 0 0  0  \n");
    const std::string path = (directory / "SHORT.ipt").string();
    WriteFileText(path, text);
    const ModelFile::OpenResult opened = ModelFile::Open(session, path);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::vector<std::string> expected = {
        "Node N5 of line 13 and node N4 of line 12 lie apart in the file but at one point in its six significant "
        "digits (100000 0 0): a save writes them there",
        "Element T3 of line 28 has no length in the file's six significant digits: a save writes its nodes N4 and "
        "N5 at one point (100000 0 0)"};
    EXPECT_EQ(opened.read.notes, expected);
    ASSERT_EQ(ModelFile::SaveAs(session, (directory / "MODEL.ipt").string()), ModelFile::SaveStatus::Saved);
    EXPECT_NE(ReadFileText(directory / "MODEL.ipt").find("Node  N5 100000 0 0\n"), std::string::npos);
}

// The grid as the model holds it stays: only the file's lines are merged as the reader takes
// them back.
TEST_F(ModelFileSaveRunTest, TheModelKeepsItsOwnGridLines)
{
    RecordingUi ui;
    const std::string path = (directory / "GRID.ipt").string();
    WriteFileText(path, ReadFileText(SaveRunData() / "saverun_grid_six_digits.ipt"));
    ASSERT_TRUE(ModelFile::Open(session, path).read.completed);
    GridDB::Instance()->gridLines[ViewPlaneYZ] = {0.0F, 12345.62F, 12345.64F};
    ASSERT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
    const std::vector<float> held = {0.0F, 12345.62F, 12345.64F};
    EXPECT_EQ(GridDB::Instance()->gridLines[ViewPlaneYZ], held);
    EXPECT_NE(ReadFileText(path).find("GUI_GRID  XDIR  0  12345.6\n"), std::string::npos);
}

}  // namespace
