// A record the model cannot hold refuses the open. A number of a record, as read or as the read
// computes it from what it read (a sum of loads, an area, a length times a stiffness, the
// properties of a section), that no model file can hold stops the read at the record's line: the
// message names the step, the line with its text and why; nothing of the file is taken, and the
// model held before stays, saving the same bytes as before.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The small complete model files of the round-trip folder.
std::string RoundTripFile(const std::string& name)
{
    return (std::filesystem::path(TestPaths::GoldenModel()).parent_path() / "roundtrip" / name).string();
}

class ModelFileNumbersTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        // The main window's start gives the model its area-load mode.
        LoadCaseFactory::Instance()->areaLoadMode = "BY_BEAN_SPAN_LOAD";
    }
};

// One row per record kind whose numbers can leave the model's range: the file (of the round-trip
// folder, or a body of its own), the step that stops, the record's line and its text as the
// message gives it, and why.
struct NumbersCase {
    const char* name;
    std::string file;  // a file of the round-trip folder; empty: body
    std::string body;  // after the unit lines
    const char* heading;
    unsigned line;
    const char* text;
    const char* why;
};

const std::string kBeyond = " is beyond the range of the model's numbers: no model file can hold it";
const std::string kFrame = "Material Elastic STEEL 2e8\n"
                           "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
                           "Node N1 0 0 0\nNode N2 4 0 0\nDOF N1 -1 -1 -1 -1 -1 -1\n"
                           "Element BeamColumn B1 N1 N2 S1\n";

const NumbersCase kCases[] = {
    {"area load as read", "numbers_area_load_1e39.ipt", "", "Floor area loads", 10, "GUI_AREA_LOAD A_1 LL 1e39",
     "\"1e39\" is beyond the range of the model's numbers"},
    {"area loads summed", "numbers_area_loads_sum.ipt", "", "Floor area loads", 11, "GUI_AREA_LOAD A_1 LL 3e38",
     "a number of the model (6e+38)"},
    {"area size", "numbers_area_size.ipt", "", "Floor areas", 9, "GUI_AREA A_1 0 N1 N2 N3 N4",
     "a number of the model (1e+40)"},
    {"damper length x stiffness", "numbers_damper_stiffness.ipt", "", "Elements", 9,
     "GUI_Element VD_Element D1 N1 N2 VD1 0 0 0", "a number of the model (1e+60)"},
    {"nodal loads summed", "numbers_nodal_loads_sum.ipt", "", "Nodal loads", 8,
     "GUI_LoadPattern NodalLoad GUI_AREA_LOAD_DL N1 3e38 0 0 0 0 0", "a number of the model (6e+38)"},
    {"RC section size", "numbers_rc_section_size.ipt", "", "Sections and property sets", 5,
     "GUI_Section RC_RECTANGULAR_SECTION C1 0 0 0 0 0 0 0 0 0 0 1e20 1e20 280 4200 2800 4 3 15 2 1",
     "a number of the model (1e+40)"},
    // A nodal load beyond the range, which a later edit could not mend: the open is refused.
    {"nodal load as read", "", kFrame + "LoadPattern NodalLoad DL N2 1e39 0 0 0 0 0\nAnalysis Gravity DL 1\n",
     "Nodal loads", 11, "LoadPattern NodalLoad DL N2 1e39 0 0 0 0 0",
     "\"1e39\" is beyond the range of the model's numbers"},
    // An element load beyond the range: its element can no longer be deleted with the line left.
    {"element load as read", "",
     kFrame + "GUI_ElementLoad FEF DL B1 UniformElementLoad GRAVITY 1e39\n"
              "GUI_Analysis Gravity GRAV DL 1 ON\nAnalysis Gravity DL 1\n",
     "Element loads", 11, "GUI_ElementLoad FEF DL B1 UniformElementLoad GRAVITY 1e39",
     "\"1e39\" is beyond the range of the model's numbers"},
    // Records that other records name: refused all the same.
    {"section of an element", "",
     "GUI_Section RC_RECTANGULAR_SECTION C1 0 0 0 0 0 0 0 0 0 0 1e20 1e20 280 4200 2800 4 3 15 2 1\n"
     "Node  N1  0  0  0\nNode  N2  0  3  0\nElement  BeamColumn  B1  N1  N2  C1\n",
     "Sections and property sets", 5,
     "GUI_Section RC_RECTANGULAR_SECTION C1 0 0 0 0 0 0 0 0 0 0 1e20 1e20 280 4200 2800 4 3 15 2 1",
     "a number of the model (1e+40)"},
    {"damper of a plot", "",
     "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_STIFFNESS  1e30  DEFINED_By_DAMPER  35  0.4\n"
     "Node  N1  0  0  0\nNode  N2  1e30  0  0\n"
     "GUI_Element  VD_Element  D1  N1  N2  VD1  0  0  0\n"
     "GUI_RESPONSE_HISTORY  TRUSS_RESPONSE  T1  D1  3  FALSE\n",
     "Elements", 8, "GUI_Element VD_Element D1 N1 N2 VD1 0 0 0", "a number of the model (1e+60)"},
};

TEST_F(ModelFileNumbersTest, ARecordTheModelCannotHoldRefusesTheOpenAndTheModelHeldStays)
{
    const std::string held = WriteFile("held.ipt", "KORVAL\nHeld\nkN\nm\nNode  N1  0  0  0\nNode  N2  5  0  0\n"
                                                   "Node  N3  5  0  5\nNode  N4  0  0  5\n"
                                                   "GUI_AREA  A_9  25  N1  N2  N3  N4\nSTOP\n");
    for (const NumbersCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        ASSERT_TRUE(ModelFile::Open(session, held).read.completed);
        const std::string before = (directory / "before.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, before), ModelFile::SaveStatus::Saved);
        ui.messages.clear();

        // Opened from a copy: the reader leaves its log beside the file it reads.
        const std::string text =
            c.file.empty() ? "KORVAL\nRefused\nkN\nm\n" + c.body + "STOP\n" : ReadWhole(RoundTripFile(c.file));
        const std::string path = WriteFile(std::string("refused.ipt"), text);
        const ModelFile::OpenResult opened = ModelFile::Open(session, path);
        EXPECT_TRUE(opened.read.opened);
        EXPECT_FALSE(opened.read.completed);
        const std::string where = std::string(c.heading) + "\nline " + std::to_string(c.line) + ": " + c.text + "\n";
        EXPECT_EQ(opened.read.message.rfind(where, 0), 0U) << opened.read.message;
        EXPECT_NE(opened.read.message.find(c.why, where.size()), std::string::npos) << opened.read.message;
        EXPECT_EQ(opened.read.failedLine, c.line);
        EXPECT_EQ(ui.messages, std::vector<std::string>{opened.read.message});
        EXPECT_TRUE(opened.read.notes.empty());

        // Nothing of the file was taken: the model held before saves the same bytes.
        EXPECT_EQ(session.InputFilePath, before);
        EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 4);
        EXPECT_EQ(ElementDB::Instance()->areas.size(), 1U);
        EXPECT_EQ(ElementDB::Instance()->FindLineElementByName("B1"), nullptr);
        EXPECT_EQ(ElementDB::Instance()->FindLineElementByName("D1"), nullptr);
        const std::string after = (directory / "after.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, after), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ReadWhole(after), ReadWhole(before));
    }
}

}  // namespace
