// A model file holds numbers within the single-precision range of the stores, and only finite
// ones: whatever opens saves, whatever is saved opens. A record whose numbers cannot be computed
// or held (the properties of a shape's dimensions beyond that range, the fixed-end forces of a
// load on an element without length) is named at open with its line and kept as read; and a read
// that fails brings back the model held before as it was.
#include "files/ModelFile.h"
#include "files/ReadSAP7XX.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/ElementLoad.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kHeader = "KORVAL\nHeld numbers\nkN\nm\n";

// The file line (counted from 1) of the first line of text that begins with start; 0 when none.
long LineOf(const std::string& text, const std::string& start)
{
    std::size_t at = text.rfind(start, 0) == 0 ? 0 : text.find("\n" + start);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no line begins with " << start << " in\n" << text;
        return 0;
    }
    if (at != 0) ++at;
    return 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
}

// The saved model opens without a word but the notes given, and saves the same bytes again.
class ModelFileHeldNumbersTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        // The main window's start gives the model its area-load mode.
        LoadCaseFactory::Instance()->areaLoadMode = "BY_BEAN_SPAN_LOAD";
    }

    // Opens path, expecting it to complete with these notes; saves it as name and gives its bytes.
    std::string OpenAndSave(const std::string& path, const std::vector<std::string>& notes, const std::string& name)
    {
        const ModelFile::OpenResult opened = ModelFile::Open(session, path);
        EXPECT_TRUE(opened.read.completed) << opened.read.message;
        for (const auto& [operation, entries] : opened.read.errorLog)
            for (const std::string& entry : entries) ADD_FAILURE() << operation << ": " << entry;
        EXPECT_EQ(opened.read.notes, notes);
        const std::string saved = (directory / name).string();
        EXPECT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
        return ReadWhole(saved);
    }
};

// Dimensions within range whose area and second moments are not (1e24, 8.3e46), and a section
// whose second moment times its factor is not: each section is named at its line and saved with
// the file's own lines (its shape line, its factors and, when the file gave one, its engine
// line), and the next open takes the saved file.
TEST_F(ModelFileHeldNumbersTest, ShapePropertiesBeyondTheModelsNumbersAreNamedAndKeptAsRead)
{
    const std::string huge = "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 1e12 1e12\n";
    const std::string engine = "Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 0.01 2e-05 3e-05 4e-05 0.001 0.002 "
                               "0.005 0.006 \n";
    const std::string beyond = "the properties of its dimensions are beyond the range of the model's numbers";
    const std::string factored = "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 60 30\n"
                                 "GUI_SECTION_PROPERTY_FACTOR R1 1 1e+38 1 1 1 1 1 1 \n";
    struct Case {
        const char* name;
        std::string body;
        std::string why;    // what the note says of R1
        std::string shape;  // the shape line a save writes
        bool engineLine;
    };
    const Case cases[] = {
        {"without_engine_line", huge, beyond, "0 1e+12 1e+12\n", false},
        {"with_engine_line", huge + engine, beyond, "0 1e+12 1e+12\n", true},
        {"factor_beyond", factored, "its properties times their factors are beyond the range of the model's numbers",
         "0 60 30\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        const std::string name = c.name;
        // Without its engine line the section is also named as one the file ran none of: after the
        // dimensions' note, which its record's read gives, and before the factors' note, which
        // comes once the engine lines are read.
        const auto notes = [&c](long line) {
            const std::string at = "Section R1 of line " + std::to_string(line) + ": ";
            const std::string note = at + c.why + "; it is kept as read";
            if (c.engineLine) return std::vector<std::string>{note};
            const std::string notRun = at +
                                       "the file holds no engine line of it, so the analysis program did not run it; "
                                       "a save writes its record alone until the section is edited";
            return c.why.rfind("its properties times", 0) == 0 ? std::vector<std::string>{notRun, note}
                                                               : std::vector<std::string>{note, notRun};
        };
        const std::string first =
            OpenAndSave(WriteFile(name + ".ipt", kHeader + c.body + "STOP\n"), notes(5), name + "_1.ipt");
        EXPECT_NE(first.find("GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 " + c.shape), std::string::npos)
            << first;
        EXPECT_EQ(first.find("e+46"), std::string::npos) << first;
        EXPECT_EQ(first.find(engine) != std::string::npos, c.engineLine) << first;
        EXPECT_EQ(first.find("BCSection03") != std::string::npos, c.engineLine) << first;

        // The saved file opens, names the section at its line there, and saves the same bytes.
        const long line = LineOf(first, "GUI_Section RECTANGULAR_SECTION R1 ");
        ModelFile::ClearModel(session);
        EXPECT_EQ(OpenAndSave((directory / (name + "_1.ipt")).string(), notes(line), name + "_2.ipt"), first);
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    }
}

// Two nodes at one place joined by a beam-column that carries a uniform load in a global
// direction of a gravity case: the element's local axes are 0/0 and the load's fixed-end forces
// NaN. The load is named at its line and kept as read: every save writes its record line and no
// engine lines for it, and the engine stops on the saved model as on the file.
TEST_F(ModelFileHeldNumbersTest, ALoadWhoseFixedEndForcesCannotBeComputedIsNamedAndKeptAsRead)
{
    const std::string load = "GUI_ElementLoad FEF DL B1 UniformElementLoad GRAVITY 10\n";
    const std::string body = "Material  Elastic  STEEL  2e8\n"
                             "Section  BCSection  S1  STEEL  0  0.01  2e-4  2e-4  1e-5  1e-3  1e-3  0  0\n"
                             "Node  N1  0  0  0\nNode  N2  0  0  0\nDOF  N1  -1  -1  -1  -1  -1  -1\n"
                             "Element  BeamColumn  B1  N1  N2  S1\n" +
                             load + "GUI_Analysis  Gravity  GRAV  DL  1  ON\nAnalysis  Gravity  DL  1\n";
    RecordingUi ui;
    const std::string original = kHeader + body + "STOP\n";
    const std::string source = WriteFile("coincident.ipt", original);
    const std::string note = "Element B1 of line 11: the fixed-end forces of its load DL cannot be computed (the "
                             "element has no length); the load is kept as read and reaches no analysis";
    // The file defines no pattern DL for the gravity line (the element load is no pattern): the
    // case keeps the name, and the engine would stop on it.
    const std::string unknown = "Analysis case GRAV of line 12: its pattern DL is not defined in the model, and the "
                                "engine refuses such a case; a save writes it as it stands until it is mended";
    const std::string first = OpenAndSave(source, {note, unknown}, "coincident_1.ipt");
    EXPECT_NE(first.find("GUI_ElementLoad FEF DL  B1   UniformElementLoad GRAVITY 10\n"), std::string::npos) << first;
    EXPECT_EQ(first.find("ElemLoadCase"), std::string::npos) << first;
    EXPECT_EQ(first.find("ElementLoad  FEF"), std::string::npos) << first;
    EXPECT_EQ(first.find("nan"), std::string::npos) << first;
    const LineElement* element = ElementDB::Instance()->FindLineElementByName("B1");
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->elementLoads.size(), 1U);
    const ElementLoad& composite = *element->elementLoads[0];
    ASSERT_EQ(std::distance(composite.Begin(), composite.End()), 1);
    EXPECT_EQ((*composite.Begin())->value, 10.0F);
    EXPECT_EQ((*composite.Begin())->direction, "GRAVITY");

    const long line = LineOf(first, "GUI_ElementLoad FEF DL ");
    std::string again = note;
    again.replace(again.find("line 11"), 7, "line " + std::to_string(line));
    ModelFile::ClearModel(session);
    std::string unknownAgain = unknown;
    unknownAgain.replace(unknownAgain.find("line 12"), 7,
                         "line " + std::to_string(LineOf(first, "GUI_Analysis  Gravity  GRAV")));
    EXPECT_EQ(OpenAndSave((directory / "coincident_1.ipt").string(), {again, unknownAgain}, "coincident_2.ipt"), first);
    // Each save names the load it gives the analysis program no lines of.
    const std::string saveNote = "The model file gives the analysis program no engine lines of these element loads, "
                                 "and it runs without them:\nLoad case DL on B1: their fixed-end forces are no "
                                 "numbers a model file holds (a load in a global direction on an element without "
                                 "length).";
    EXPECT_EQ(ui.messages, (std::vector<std::string>{saveNote, saveNote}));

    // The engine refuses the element of no length in both, with the same words.
    const EngineRun before = EngineRun::Run(original);
    const EngineRun after = EngineRun::Run(first);
    EXPECT_NE(before.exitStatus, 0);
    EXPECT_EQ(after.exitStatus, before.exitStatus) << after.err;
    EXPECT_NE(before.err.find("Element B1"), std::string::npos) << before.err;
    // Each names the line it stops on, which stands elsewhere in the save: the words aside from
    // that line's place ("Input line <n>: <tokens>") are the same.
    const auto words = [](const std::string& err) {
        std::string kept;
        std::istringstream lines(err);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Input line ", 0) != 0) kept += line + "\n";
        return kept;
    };
    EXPECT_NE(before.err.find("\nInput line "), std::string::npos) << before.err;
    EXPECT_EQ(words(after.err), words(before.err));
}

// A read that fails half-way brings back the model held before as it was, whatever it holds: a
// section named at its open among them. The message tells what stopped the read and nothing
// else, and the model saves the same bytes as before.
TEST_F(ModelFileHeldNumbersTest, AFailedOpenLeavesTheModelHeldBeforeAsItWas)
{
    const std::string held =
        WriteFile("held.ipt",
                  kHeader + "Material  Elastic  STEEL  2e8\n"
                            "GUI_Section RECTANGULAR_SECTION R1 STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL "
                            "0 1e12 1e12\n"
                            "GUI_Section RECTANGULAR_SECTION R2 STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL "
                            "0 0.6 0.3\n"
                            "Node  N1  0  0  0\nNode  N2  0  3  0\nDOF  N1  -1  -1  -1  -1  -1  -1\n"
                            "Element  BeamColumn  C1  N1  N2  R2\nAnalysis  ModeShape  1  1  2  0.05  0.05\n"
                            "STOP\n");
    const std::string refused = WriteFile("refused.ipt", kHeader + "Node  N1  1e39  0  0\nSTOP\n");
    RecordingUi ui;
    ASSERT_TRUE(ModelFile::Open(session, held).read.completed);
    const std::string before = (directory / "before.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, before), ModelFile::SaveStatus::Saved);
    ui.messages.clear();

    const ModelFile::OpenResult opened = ModelFile::Open(session, refused);
    EXPECT_FALSE(opened.read.completed);
    const std::string stopped = "Nodes\nline 5: Node N1 1e39 0 0\n\"1e39\" is beyond the range of the model's numbers";
    EXPECT_EQ(ui.messages, std::vector<std::string>{stopped});
    EXPECT_EQ(opened.read.message, stopped);

    EXPECT_NE(SectionFlyweightFactory::Instance()->Find("R1"), nullptr);
    EXPECT_NE(SectionFlyweightFactory::Instance()->Find("R2"), nullptr);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 2);
    ASSERT_NE(ElementDB::Instance()->FindLineElementByName("C1"), nullptr);
    const std::string after = (directory / "after.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, after), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadWhole(after), ReadWhole(before));
}

// A model held now that does not write (a grid line at infinity, put straight into the store) is
// taken aside as it is while another file is read: a refused open of a model file or of a foreign
// model brings it back, grid line and all, with the step's message alone; an open that completes
// takes its place.
TEST_F(ModelFileHeldNumbersTest, AModelHeldNowThatDoesNotWriteComesBackFromARefusedOpen)
{
    const std::string held = WriteFile("held.ipt", kHeader + "Node  N1  0  0  0\nNode  N2  5  0  0\nSTOP\n");
    const std::string refused = WriteFile("refused.ipt", kHeader + "Node  N7  1e39  0  0\nSTOP\n");
    const std::string foreign =
        WriteFile("refused.s2k", "SYSTEM\n  LENGTH=m  FORCE=kN\nJOINT\n  7  X=0  Y=0  Z=0\nMASS\n  ADD=7  U1=heavy\n");
    const std::string other = WriteFile("other.ipt", kHeader + "Node  N7  0  0  0\nSTOP\n");
    const std::function<ReadResult(const std::string&)> opens[] = {
        [this](const std::string& path) { return ModelFile::Open(session, path).read; },
        [this](const std::string& path) {
            return ModelFile::OpenForeign(session, path, std::make_unique<ReadSAP7XX>()).read;
        },
    };
    const std::string files[] = {refused, foreign};
    const char* steps[] = {"ReadNodeDB", "ReadNodalMass"};
    const std::vector<float> infinite{0.0F, std::numeric_limits<float>::infinity()};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(files[k]);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        ASSERT_TRUE(ModelFile::Open(session, held).read.completed);
        GridDB::Instance()->gridLines[ViewPlaneYZ] = infinite;

        const ReadResult read = opens[k](files[k]);
        EXPECT_TRUE(read.opened);
        EXPECT_FALSE(read.completed);
        EXPECT_FALSE(read.declined);
        EXPECT_EQ(read.failedStep, steps[k]);
        EXPECT_EQ(ui.messages, std::vector<std::string>{read.message});
        EXPECT_EQ(session.InputFilePath, held);
        EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 2);
        EXPECT_NE(NodeDB::Instance()->FindNode("N2"), nullptr);
        EXPECT_EQ(NodeDB::Instance()->FindNode("N7"), nullptr);
        EXPECT_EQ(GridDB::Instance()->gridLines[ViewPlaneYZ], infinite);
    }
    RecordingUi ui;
    ASSERT_TRUE(ModelFile::Open(session, other).read.completed);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 1);
    EXPECT_NE(NodeDB::Instance()->FindNode("N7"), nullptr);
    EXPECT_NE(GridDB::Instance()->gridLines[ViewPlaneYZ], infinite);
}

}  // namespace
