// Whatever opens saves. A record whose numbers, as read or as computed from what was read (a sum
// of loads, an area, a length times a stiffness, the properties of a section), no model file can
// hold is named at open with its line and kept as read: every save writes the file's own lines
// for it, the saved file opens the same way and saves the same bytes, and the engine runs the
// save as it ran the file. A model held that cannot be saved never keeps the user from opening
// another file.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// The small complete model files of the round-trip folder.
std::string RoundTripFile(const std::string& name)
{
    return (std::filesystem::path(TestPaths::GoldenModel()).parent_path() / "roundtrip" / name).string();
}

// The file line (counted from 1) of the first line of text that begins with start; 0 when none.
unsigned LineOf(const std::string& text, const std::string& start)
{
    std::size_t at = text.rfind(start, 0) == 0 ? 0 : text.find("\n" + start);
    if (at == std::string::npos) return 0;
    if (at != 0) ++at;
    return 1 + static_cast<unsigned>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

class ModelFileNumbersTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        // The main window's start gives the model its area-load mode.
        LoadCaseFactory::Instance()->areaLoadMode = "BY_BEAN_SPAN_LOAD";
    }

    // Opens path into an empty model, expecting it to complete with one note; saves it as name
    // and gives its bytes.
    std::string OpenAndSave(const std::string& path, const std::string& note, const std::string& name)
    {
        ModelFile::ClearModel(session);
        const ModelFile::OpenResult opened = ModelFile::Open(session, path);
        EXPECT_TRUE(opened.read.completed) << opened.read.message;
        for (const auto& [operation, entries] : opened.read.errorLog)
            for (const std::string& entry : entries) ADD_FAILURE() << operation << ": " << entry;
        EXPECT_EQ(opened.read.notes, std::vector<std::string>{note});
        const std::string saved = (directory / name).string();
        EXPECT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
        return ReadWhole(saved);
    }
};

// One row per record kind whose numbers can leave the model's range: the file of the round-trip
// folder, the record's first line there, the words of its note and the first line a save keeps.
struct NumbersCase {
    const char* file;
    const char* record;  // the note's first words
    const char* line;    // the beginning of the record's first line in the file
    const char* why;     // the reason the note gives
};

const NumbersCase kCases[] = {
    {"numbers_area_load_1e39.ipt", "AREA A_1", "GUI_AREA ", "\"1e39\" is out of the range of the model's numbers"},
    {"numbers_area_loads_sum.ipt", "AREA A_1", "GUI_AREA ",
     "a number of the model (6e+38) is beyond the range of the model's numbers: no model file can hold it"},
    {"numbers_area_size.ipt", "AREA A_1", "GUI_AREA ",
     "a number of the model (1e+40) is beyond the range of the model's numbers: no model file can hold it"},
    {"numbers_damper_stiffness.ipt", "Element D1", "GUI_Element ",
     "a number of the model (1e+60) is beyond the range of the model's numbers: no model file can hold it"},
    {"numbers_nodal_loads_sum.ipt", "Nodal load GUI_AREA_LOAD_DL N1", "GUI_LoadPattern ",
     "a number of the model (6e+38) is beyond the range of the model's numbers: no model file can hold it"},
    {"numbers_rc_section_size.ipt", "Section C1", "GUI_Section ",
     "a number of the model (1e+40) is beyond the range of the model's numbers: no model file can hold it"},
};

TEST_F(ModelFileNumbersTest, ARecordNoModelFileCanHoldIsNamedKeptAsReadAndSavesTheSameBytes)
{
    for (const NumbersCase& c : kCases) {
        SCOPED_TRACE(c.file);
        RecordingUi ui;
        // Opened from a copy: the reader leaves its log and copy beside the file it reads.
        const std::string original = ReadWhole(RoundTripFile(c.file));
        const std::string source = (directory / c.file).string();
        WriteFileText(source, original);
        const std::string note = std::string(c.record) + " of line " + std::to_string(LineOf(original, c.line)) + ": " +
                                 c.why + "; it is kept as read";
        const std::string first = OpenAndSave(source, note, "first.ipt");
        const std::string again = std::string(c.record) + " of line " + std::to_string(LineOf(first, c.line)) + ": " +
                                  c.why + "; it is kept as read";
        EXPECT_EQ(OpenAndSave((directory / "first.ipt").string(), again, "second.ipt"), first);
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();

        // The engine runs the save as it ran the file, or stops on both with the same words.
        const EngineRun before = EngineRun::Run(original);
        const EngineRun after = EngineRun::Run(first);
        EXPECT_EQ(after.exitStatus, before.exitStatus) << before.err << "\n---\n" << after.err;
        EXPECT_EQ(after.err, before.err);
    }
}

// A refused record that another record names cannot be kept as read (the other would lose it):
// the file does not open, the message names the record, its line and why, and the model held
// before stays as it was.
TEST_F(ModelFileNumbersTest, ARefusedRecordAnotherNamesLeavesTheFileUnopenedAndTheModelAsItWas)
{
    const std::string header = "KORVAL\nNamed\nkN\nm\n";
    struct Case {
        const char* name;
        std::string body;
        // The message, with <path> for the file's path.
        std::string message;
    };
    const Case cases[] = {
        {"section_of_an_element",
         "GUI_Section RC_RECTANGULAR_SECTION C1 0 0 0 0 0 0 0 0 0 0 1e20 1e20 280 4200 2800 4 3 15 2 1\n"
         "Node  N1  0  0  0\nNode  N2  0  3  0\nElement  BeamColumn  B1  N1  N2  C1\n",
         "ReadSection\nline 5: GUI_Section RC_RECTANGULAR_SECTION C1 0 0 0 0 0 0 0 0 0 0 1e20 1e20 280 4200 2800 4 3 "
         "15 2 1\na number of the model (1e+40) is beyond the range of the model's numbers: no model file can hold it"},
        {"damper_of_a_plot",
         "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_STIFFNESS  1e30  DEFINED_By_DAMPER  35  0.4\n"
         "Node  N1  0  0  0\nNode  N2  1e30  0  0\n"
         "GUI_Element  VD_Element  D1  N1  N2  VD1  0  0  0\n"
         "GUI_RESPONSE_HISTORY  TRUSS_RESPONSE  T1  D1  3  FALSE\n",
         "<path> cannot be opened: Element D1 cannot be saved (a number of the model (1e+60) is beyond the range of "
         "the model's numbers: no model file can hold it) nor kept as read (line 9 names it).\nNothing of the file "
         "was taken."},
    };
    const std::string held = WriteFile("held.ipt", "KORVAL\nHeld\nkN\nm\nNode  N1  0  0  0\nNode  N2  5  0  0\nSTOP\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        ASSERT_TRUE(ModelFile::Open(session, held).read.completed);
        const std::string before = (directory / "before.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, before), ModelFile::SaveStatus::Saved);

        const std::string path = WriteFile(std::string(c.name) + ".ipt", header + c.body + "STOP\n");
        const ModelFile::OpenResult opened = ModelFile::Open(session, path);
        EXPECT_FALSE(opened.read.completed);
        std::string message = c.message;
        if (message.rfind("<path>", 0) == 0) message.replace(0, 6, path);
        EXPECT_EQ(opened.read.message, message);
        EXPECT_EQ(ui.messages, std::vector<std::string>{message});
        EXPECT_TRUE(opened.read.notes.empty());

        EXPECT_EQ(session.InputFilePath, before);
        EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 2);
        EXPECT_EQ(ElementDB::Instance()->FindLineElementByName("D1"), nullptr);
        const std::string after = (directory / "after.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, after), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ReadWhole(after), ReadWhole(before));
    }
}

}  // namespace
