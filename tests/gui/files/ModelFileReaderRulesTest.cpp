// The program reads what the analysis program reads, the way it reads it: a material line with
// the engine's token count takes the engine's defaults for the tokens left out; lines 3 and 4
// name the units whatever they hold; a node-DOF output file follows the nodes that have their
// DOF; a control byte in a line with the program's own record beside it, an "inf" or "nan"
// where a number stands, a line of a token count the engine refuses and an engine line on a node
// the file lacks refuse the open naming the line; a nodal load given twice is the later, as the
// engine sets it again. Each file is
// opened, saved, opened and saved again (the same bytes), and the engine runs the file and the
// save alike.
#include "base/units/UnitControlCenter.h"
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/KeptLineStore.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "support/EngineRun.h"

#include "Format/InputText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Three nodes: N3 stands above the fixed N1 and N2 and carries 120 down, so the two bars are
// pressed (they yield at the small area of the load-control rows).
std::string Model(const std::string& units, const std::string& rest)
{
    return "KORVAL\nRead by the engine's rules\n" + units +
           "Node N1 0 0 0\nNode N2 8 0 0\nNode N3 4 3 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\n"
           "DOF N2 -1 -1 -1 -1 -1 -1\n"
           "DOF N3  0  0 -1 -1 -1 -1\n" +
           rest;
}

// Two bars of the material M under the load pattern DEAD.
std::string Bars(const std::string& area)
{
    return "Element Truss T1 N1 N3 M " + area + "\nElement Truss T2 N2 N3 M " + area +
           "\nLoadPattern NodalLoad DEAD N3 0 -120\n";
}

class ModelFileReaderRulesTest : public EngineRulesFileTest {
protected:
    // Opens the text as the main window opens a file over the model held now.
    ModelFile::OpenResult OpenOver(const std::string& text)
    {
        const std::string path = (directory / "DIRTY.ipt").string();
        WriteFileText(path, text);
        return ModelFile::Open(session, path);
    }
    // Opens dirty over the model of saved (the two bars), as the main window opens a file: the
    // open is refused, and the model held before stays, its save the same bytes.
    ModelFile::OpenResult RefusedOver(const std::string& saved, const std::string& dirty)
    {
        EXPECT_TRUE(Open(saved).read.completed);
        ModelFile::OpenResult opened = OpenOver(dirty);
        EXPECT_FALSE(opened.read.completed);
        EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 2);
        EXPECT_EQ(SaveTwice(), saved);
        return opened;
    }
};

const std::string kUnits = "kN\nm\n";

// The two bars of an elastic M under DEAD in one gravity analysis.
std::string ElasticTruss()
{
    return Model(kUnits, "Material Elastic M 2.0e8\n" + Bars("0.001") + "Analysis Gravity DEAD 1.0\nSTOP\n");
}

// The text with the row's clean part, which stands at `at`, made dirty.
template <class Row>
std::string Replaced(std::string text, std::size_t at, const Row& row)
{
    return text.replace(at, row.clean.size(), row.dirty);
}

// ---------------------------------------------------------------------------------------------
// Material lines with the engine's token counts

struct MaterialRow {
    const char* name;
    std::string line;                // the material M
    std::vector<double> parameters;  // as read, the engine's defaults in the tokens left out
    std::string analysis = "Analysis LoadControl DEAD 1.0 10\n";
    // The bars' area: the fracture laws' bars of the small area could not carry the load at all
    // (their strength is 1.2 fy), and the engine stops where no state balances it.
    std::string area = "0.0001";
};

TEST_F(ModelFileReaderRulesTest, AMaterialLineOfTheEnginesCountTakesTheEnginesDefaults)
{
    const std::vector<MaterialRow> rows = {
        {"bilinear elastic, 6 tokens",
         "Material BilinearElastic M 2.0e8 0.01 2.5e5",
         {2.0e8, 0.01, 2.5e5, 0, 2.0e8, 0.01, -2.5e5}},
        {"bilinear elastic, 8 tokens",
         "Material BilinearElastic M 2.0e8 0.01 2.5e5 0.3 1.0e8",
         {2.0e8, 0.01, 2.5e5, 0.3, 1.0e8, 0.01, -2.5e5}},
        {"bilinear 02, 6 tokens", "Material Bilinear02 M 2.0e8 0.02 2.5e5", {2.0e8, 0.02, 2.5e5, -2.5e5, 0, 0}},
        {"bilinear 02, 8 tokens",
         "Material Bilinear02 M 2.0e8 0.02 2.5e5 -1.5e5 0.3",
         {2.0e8, 0.02, 2.5e5, -1.5e5, 0.3, 0}},
        {"fracture, 15 tokens",
         "Material Fracture M 2.0e8 2.5e5 0.3 1 2 1.2 3 1.1 4 0.2 5 0.2",
         {2.0e8, 2.5e5, 0.3, 1, 2, 1.2, 3, 1.1, 4, 0.2, 5, 0.2, -2, -1.2, -3, -1.1, -4, -0.2, -5, -0.2},
         "Analysis Gravity DEAD 1.0\n",
         "0.01"},
        {"fracture 02, 17 tokens",
         "Material Fracture02 M 2.0e8 2.5e5 0.3 1 2 1.2 3 1.1 4 0.2 5 0.2 -1.5 -1.1",
         {2.0e8, 2.5e5, 0.3, 1, 2, 1.2, 3, 1.1, 4, 0.2, 5, 0.2, -1.5, -1.1, -3, -1.1, -4, -0.2, -5, -0.2},
         "Analysis Gravity DEAD 1.0\n",
         "0.01"},
    };
    RecordingUi ui;
    for (const MaterialRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = Model(kUnits, row.line + "\n" + Bars(row.area) + row.analysis + "STOP\n");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_TRUE(opened.read.errorLog.empty());
        EXPECT_TRUE(opened.read.notes.empty());
        const MaterialFlyweight* material = MaterialFlyweightFactory::Instance()->Find("M");
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetParameters(), row.parameters);
        const std::string saved = SaveTwice();
        EXPECT_EQ(EngineRun::Run(file).exitStatus, 0);
        ExpectRunsAlike(file, saved);
    }
}

// ---------------------------------------------------------------------------------------------
// The unit lines

struct UnitRow {
    const char* name;
    std::string units;  // lines 3 and 4 and what may follow them before the nodes
    std::string force, length;
    std::vector<std::string> notes;
};

TEST_F(ModelFileReaderRulesTest, LinesThreeAndFourNameTheUnitsWhateverTheyHold)
{
    const std::string forces = "(lb, kip, kN, kgf, N, Ton)";
    const std::string lengths = "(in, ft, mm, cm, m)";
    const std::string tail = ", and the line is not read as a command, as the analysis program takes it";
    const std::vector<UnitRow> rows = {
        {"a node on line 3",
         "Node N9 9 9 0\nm\n",
         "lb",
         "m",
         {"Force unit of line 3: the line holds \"Node N9 9 9 0\", not a force unit " + forces +
          "; the model takes lb" + tail}},
        {"a comment on line 3",
         "% units\nkN\nm\n",
         "lb",
         "in",
         {"Line 5 is passed over: m is no keyword; the analysis program passes it over too, and a save does not "
          "write it",
          "Force unit of line 3: the line holds \"% units\", not a force unit " + forces + "; the model takes lb" +
              tail,
          "Length unit of line 4: the line holds \"kN\", not a length unit " + lengths + "; the model takes in" +
              tail}},
        {"a blank line 4",
         "Ton\n\n",
         "Ton",
         "in",
         {"Length unit of line 4: the line holds \"\", not a length unit " + lengths + "; the model takes in" + tail}},
        {"a word after the unit",
         "kN   force\nm\n",
         "kN",
         "m",
         {"Force unit of line 3: the line holds \"kN   force\", not a force unit " + forces + "; the model takes kN" +
          tail}},
    };
    RecordingUi ui;
    for (const UnitRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file =
            Model(row.units, "Material Elastic M 2.0e8\n" + Bars("0.001") + "Analysis Gravity DEAD 1.0\nSTOP\n");
        ui.messages.clear();
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(opened.read.notes, row.notes);
        // The notes name the unit lines; no message box comes besides.
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        EXPECT_EQ(NodeDB::Instance()->FindNode("N9"), nullptr);
        EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 3);
        const UnitControlCenter& units = *UnitControlCenter::Instance();
        EXPECT_EQ(UnitControlCenter::NameOf(units.CurrentForceUnit()), row.force);
        EXPECT_EQ(UnitControlCenter::NameOf(units.CurrentLengthUnit()), row.length);
        EXPECT_EQ(opened.reader->ForceUnitWord(), row.force);
        EXPECT_EQ(opened.reader->LengthUnitWord(), row.length);
        const std::string saved = SaveTwice();
        EXPECT_EQ(saved.find("N9"), std::string::npos) << saved;
        // The engine names the line as the open does, and runs the file as the save, which names
        // units, without the warning.
        const EngineRun before = EngineRun::Run(file);
        const EngineRun after = EngineRun::Run(saved);
        for (const std::string& note : row.notes) {
            if (note.starts_with("Line ")) {
                EXPECT_NE(before.err.find("Warning: line " + note.substr(5, 1) + " is passed over"), std::string::npos)
                    << before.err;
                continue;
            }
            const std::string line = note.substr(note.find("line "), 6);
            EXPECT_NE(before.err.find("Warning: " + line + " holds"), std::string::npos) << before.err;
        }
        ASSERT_EQ(before.exitStatus, 0) << before.err;
        ASSERT_EQ(after.exitStatus, 0) << after.err;
        EXPECT_TRUE(after.ReadBytes(".showNode1") == before.ReadBytes(".showNode1")) << saved;
    }
}

// ---------------------------------------------------------------------------------------------
// Lines whose first word is no keyword

TEST_F(ModelFileReaderRulesTest, ALineWithoutAKeywordIsPassedOverAndNamedAsTheEnginePassesItOver)
{
    struct Row {
        const char* name;
        std::string line;  // stands before the analysis
        std::string note;
        std::string warning;  // the engine's
    };
    const std::string tail = "; the analysis program passes it over too, and a save does not write it";
    const std::vector<Row> rows = {
        {"a misspelt keyword", "Nod N9 9 9 0", "Line 15 is passed over: Nod is no keyword (did you mean Node?)" + tail,
         "Warning: line 15 is passed over: Nod is no keyword!\nDid you mean Node?"},
        {"a word near none", "Xyzzy 1 2", "Line 15 is passed over: Xyzzy is no keyword" + tail,
         "Warning: line 15 is passed over: Xyzzy is no keyword!"},
        {"a number first", "3 4 5", "Line 15 is passed over: 3 is no keyword" + tail,
         "Warning: line 15 is passed over: 3 is no keyword!"},
    };
    RecordingUi ui;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = Model(kUnits, "Material Elastic M 2.0e8\n" + Bars("0.001") + row.line +
                                                   "\nAnalysis Gravity DEAD 1.0\nSTOP\n");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(opened.read.notes, std::vector<std::string>{row.note});
        EXPECT_EQ(NodeDB::Instance()->FindNode("N9"), nullptr);
        const std::string saved = SaveTwice();
        EXPECT_EQ(saved.find(row.line), std::string::npos) << saved;
        // The engine warns on the file, not on the save, and runs both alike.
        const EngineRun before = EngineRun::Run(file);
        const EngineRun after = EngineRun::Run(saved);
        EXPECT_NE(before.err.find(row.warning), std::string::npos) << before.err;
        EXPECT_EQ(after.err.find("passed over"), std::string::npos) << after.err;
        ASSERT_EQ(before.exitStatus, 0) << before.err;
        ASSERT_EQ(after.exitStatus, 0) << after.err;
        EXPECT_TRUE(after.ReadBytes(".showNode1") == before.ReadBytes(".showNode1")) << saved;
    }
}

// ---------------------------------------------------------------------------------------------
// The nodes of a node-DOF output file

struct NodeDofRow {
    const char* name;
    std::string line;
    std::vector<std::string> held, free;
};

TEST_F(ModelFileReaderRulesTest, ANodeDofFileHoldsTheNodesThatHaveTheirDof)
{
    const std::vector<NodeDofRow> rows = {
        {"a last node without its DOF", "Output NodeDofFile N3.txt N3 UX N1", {"N3"}, {"N1"}},
        {"pairs", "Output NodeDofFile N3.txt N3 UX N1 UY", {"N3", "N1"}, {"N2"}},
        {"a node alone", "Output NodeDofFile N3.txt N2", {}, {"N2"}},
    };
    RecordingUi ui;
    for (const NodeDofRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = Model(kUnits, "Material Elastic M 2.0e8\n" + Bars("0.001") +
                                                   "Analysis Gravity DEAD 1.0\n" + row.line + "\nSTOP\n");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const KeptLineStore& kept = *KeptLineStore::Instance();
        for (const std::string& node : row.held) EXPECT_NE(kept.LineUsingNode(node), nullptr) << node;
        for (const std::string& node : row.free) EXPECT_EQ(kept.LineUsingNode(node), nullptr) << node;
        const std::string saved = SaveTwice();
        EXPECT_NE(saved.find(row.line.substr(7)), std::string::npos) << saved;
        ExpectRunsAlike(file, saved);
    }
}

// ---------------------------------------------------------------------------------------------
// Control bytes in a line with the program's own record beside it

struct ControlByteRow {
    const char* name;
    std::string clean, dirty;  // the text of the save to replace and its replacement
    std::string refusal;       // after "SetCommandIndex\nline <n>: <tokens>\n"
};

TEST_F(ModelFileReaderRulesTest, AControlByteBesideTheProgramsRecordRefusesTheOpen)
{
    const auto refusal = [](const std::string& byte, const std::string& partner, bool gui, bool inSave = false) {
        return "the line holds the control byte " + byte + ", and " + partner + " lines stand beside it" +
               (inSave ? " in a save" : "") + ": the analysis program reads the " +
               (gui ? partner + " lines" : "line") + ", the program the " + (gui ? "line" : partner + " lines") +
               ", so that a save would not run as the file runs; remove the byte in a text editor";
    };
    // In the program's save, beside its records.
    const std::vector<ControlByteRow> rows = {
        {"in the material of a truss line", "T1 N1 N3 M 0.001", "T1 N1 N3 M\x01 0.001",
         refusal("0x01", "GUI_Element", false)},
        {"a token of its own on a truss line", "T1 N1 N3 M 0.001", "T1 N1 N3 M 0.001 \x7f",
         refusal("0x7F", "GUI_Element", false)},
        {"in the section of a GUI truss record", "T1 N1 N3 T1_SEC", "T1 N1 N3 T1_\x02SEC",
         refusal("0x02", "Element", true)},
        {"in a load pattern", "LoadPattern  NodalLoad  DEAD",
         "LoadPattern  NodalLoad  DE\x1b"
         "AD",
         refusal("0x1B", "GUI_LoadPattern", false)},
        {"in an analysis", "Analysis  Gravity  DEAD", "Analysis  Gravity  DEAD\x03",
         refusal("0x03", "GUI_Analysis", false)},
    };
    // In a file written for the engine alone: the records keep such a name as it stands, and a
    // save writes it beside them.
    const std::vector<ControlByteRow> engineRows = {
        {"in the material of a truss line of an engine file", "T1 N1 N3 M 0.001", "T1 N1 N3 M\x01 0.001",
         refusal("0x01", "GUI_Element", false, true)},
        {"in a load pattern of an engine file", "NodalLoad DEAD N3", "NodalLoad DEAD\x05 N3",
         refusal("0x05", "GUI_LoadPattern", false, true)},
        {"in an analysis of an engine file", "Gravity DEAD",
         "Gravity DE\x03"
         "AD",
         refusal("0x03", "GUI_Analysis", false, true)},
    };
    RecordingUi ui;
    const std::string file = ElasticTruss();
    ASSERT_TRUE(Open(file).read.completed);
    const std::string saved = SaveTwice();
    ExpectRunsAlike(file, saved);
    for (const auto& [base, table] : {std::pair{saved, rows}, std::pair{file, engineRows}}) {
        for (const ControlByteRow& row : table) {
            SCOPED_TRACE(row.name);
            const std::size_t at = base.find(row.clean);
            ASSERT_NE(at, std::string::npos) << base;
            const std::string dirty = Replaced(base, at, row);
            const std::size_t lineStart = dirty.rfind('\n', at) + 1;
            const std::size_t lineEnd = dirty.find('\n', at);
            const std::string lineNumber = std::to_string(std::count(dirty.begin(), dirty.begin() + at, '\n') + 1);
            std::string tokens;
            for (const std::string& token : Format::SplitTokens(dirty.substr(lineStart, lineEnd - lineStart)))
                tokens += (tokens.empty() ? "" : " ") + token;

            // The model held before stays.
            const ModelFile::OpenResult opened = RefusedOver(saved, dirty);
            EXPECT_EQ(opened.read.message,
                      "Lines of the file\nline " + lineNumber + ": " + tokens + "\n" + row.refusal);
        }
    }
}

// A control byte in a line of a type the engine refuses: no record stands for the line, which is
// kept byte for byte, so the engine stops on the save as on the file. An engine file holds no
// GUI_Element line; its save does, and opens again.
TEST_F(ModelFileReaderRulesTest, AControlByteInALineOfATypeTheEngineRefusesIsKeptByteForByte)
{
    RecordingUi ui;
    const std::string line = "Element Trus\x18s T9 N1 N3 M 0.001";
    std::string file = ElasticTruss();
    const std::size_t at = file.find("Analysis Gravity");
    ASSERT_NE(at, std::string::npos);
    file.insert(at, line + "\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_TRUE(std::any_of(opened.read.notes.begin(), opened.read.notes.end(), [](const std::string& note) {
        return note.find("the engine refuses the line (\"Unsupported element type\")") != std::string::npos;
    }));
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find("GUI_Element"), std::string::npos) << saved;
    EXPECT_NE(saved.find(line + "\n"), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
}

// ---------------------------------------------------------------------------------------------
// "inf" and "nan" where a number stands

struct NoNumberRow {
    const char* name;
    std::string clean, dirty;
    std::string heading, token;  // the refusal's heading (the part of the file read) and the token
};

TEST_F(ModelFileReaderRulesTest, InfAndNanRefuseTheOpenWhereTheEngineReadsZero)
{
    const std::vector<NoNumberRow> rows = {
        {"an infinite modulus", "Material Elastic M 2.0e8", "Material Elastic M inf", "Materials", "inf"},
        {"a signed infinity as area", "N3 M 0.001\nElement Truss T2", "N3 M -Infinity\nElement Truss T2", "Elements",
         "-Infinity"},
        {"nan as a coordinate", "Node N3 4 3 0", "Node N3 4 NaN 0", "Nodes", "NaN"},
        {"nan as a load", "N3 0 -120", "N3 0 +nan", "Nodal loads", "+nan"},
    };
    RecordingUi ui;
    const std::string file = ElasticTruss();
    ASSERT_TRUE(Open(file).read.completed);
    const std::string saved = SaveTwice();
    ExpectRunsAlike(file, saved);
    for (const NoNumberRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t at = file.find(row.clean);
        ASSERT_NE(at, std::string::npos);
        const std::string dirty = Replaced(file, at, row);
        // The engine reads the token as 0 and says so.
        const EngineRun engine = EngineRun::Run(dirty);
        EXPECT_NE(engine.err.find(row.token + " is not a number; it reads as 0"), std::string::npos) << engine.err;

        // Refused over the model held now, which stays.
        const ModelFile::OpenResult opened = RefusedOver(saved, dirty);
        const std::string reason =
            "\"" + row.token +
            "\" is not a number (the analysis program reads such a token as 0); write the number meant";
        EXPECT_EQ(opened.read.reason, reason);
        EXPECT_EQ(opened.read.message.substr(0, row.heading.size() + 1), row.heading + "\n") << opened.read.message;
        EXPECT_NE(opened.read.message.find(row.dirty.substr(0, row.dirty.find('\n'))), std::string::npos)
            << opened.read.message;
    }
}

// ---------------------------------------------------------------------------------------------
// Lines of a token count the engine refuses

struct CountRow {
    const char* name;
    std::string clean, dirty;
    std::string why;                            // after "the line holds <n> tokens where the analysis program reads "
    std::string whole = {};                     // the refusal's whole last line, where it names no count
    std::string heading = "Lines of the file";  // the refusal's heading: the part of the file read
    std::string engineSays = "Command error! Command: ";  // what the engine stops with
};

TEST_F(ModelFileReaderRulesTest, ALineOfATokenCountTheEngineRefusesRefusesTheOpen)
{
    const auto most = [](int count) {
        const std::string n = std::to_string(count);
        return "at most " + n +
               "; it stops on the line (\"The number of parameters is wrong!\"), and the model holds no such line; "
               "remove the tokens after the " +
               n + "th";
    };
    const auto least = [](int count) {
        return "at least " + std::to_string(count) +
               "; it stops on the line, and the model holds no such line; complete the line";
    };
    const std::vector<CountRow> rows = {
        {"a node", "Node N3 4 3 0", "Node N3 4 3 0 1", most(5)},
        {"a DOF line", "DOF N3  0  0 -1 -1 -1 -1", "DOF N3  0  0 -1 -1 -1 -1 0", most(8)},
        {"a mass on a node the model lacks", "LoadPattern", "Mass o storeys of 3.5 m in the X-Y plane\nLoadPattern",
         most(8)},
        {"a rigid end zone", "LoadPattern", "RigidEndZone Z1 0.1 0.1 0 0 0 0 0\nLoadPattern", most(8)},
        {"a nodal load", "LoadPattern NodalLoad DEAD N3 0 -120", "LoadPattern NodalLoad DEAD N3 0 -120 0 0 0 0 7",
         most(10)},
        {"a node without coordinates", "Node N3 4 3 0", "Node N3", least(3)},
        {"a DOF line without codes", "DOF N3  0  0 -1 -1 -1 -1", "DOF N3", least(3)},
        {"a short spring", "LoadPattern", "Spring N3 100 200\nLoadPattern", least(8)},
        {"a short rigid end zone", "LoadPattern", "RigidEndZone Z1\nLoadPattern", least(3)},
        {"a short element-load case", "LoadPattern", "ElemLoadCase C1 F1\nLoadPattern", least(4)},
        {"a nodal load without values", "LoadPattern NodalLoad DEAD N3 0 -120", "LoadPattern NodalLoad DEAD N3",
         least(5)},
        {"a nodal load without its node", "LoadPattern NodalLoad DEAD N3 0 -120", "LoadPattern NodalLoad", least(5)},
        {"a ground motion without its record", "LoadPattern NodalLoad DEAD N3 0 -120",
         "LoadPattern GroundAccel G1\nLoadPattern NodalLoad DEAD N3 0 -120", least(4)},
        {"a control-data line of no type the engine has", "LoadPattern", "ControlData Geometr_cNL 2\nLoadPattern", "",
         "the analysis program has no ControlData type Geometr_cNL and stops on the line; the model holds no such "
         "line"},
        // Typed lines shorter than their type takes, of the kinds the program makes records of.
        {"a truss without its area", "Element Truss T2 N2 N3 M 0.001", "Element Truss T2 N2 N3 M", least(7), "",
         "Lines of the file",
         "Element Truss takes at least 7 tokens, counted from the keyword; the line has 6: token 6 <A> is missing!\n"
         "Command error! Command: Element T2\nThe number of parameters is wrong!"},
        {"a fixed-end force without values", "LoadPattern", "ElementLoad FEF F1 1\nLoadPattern", least(5), "",
         "Lines of the file",
         "ElementLoad FEF takes at least 5 tokens, counted from the keyword; the line has 4: token 4 <FxI> is "
         "missing!\nCommand error! Command: ElementLoad F1\nThe number of parameters is wrong!"},
        {"a short material", "LoadPattern", "Material Elastic M2\nLoadPattern", least(4), "", "Materials"},
        {"a short section", "LoadPattern", "Section BCSection S1 M 0 1 2 3\nLoadPattern", least(13), "",
         "Sections and property sets"},
        {"a short interaction surface", "LoadPattern", "InteractionSurface Steel I1 1 2 3\nLoadPattern", least(7), "",
         "Interaction surfaces"},
        {"a diaphragm of one node", "LoadPattern", "Constraint Diaphragm D1 N1\nLoadPattern", least(5), "",
         "Diaphragms"},
        {"an output flag line without values", "LoadPattern", "Output OutFlag\nLoadPattern", least(3), "",
         "Output settings"},
        {"a relative response without a node pair", "LoadPattern", "Output NodeRel R1 N1\nLoadPattern", least(5), "",
         "Relative node output"},
        // An element naming an element-load case no line defines.
        {"a truss naming a missing element-load case", "Element Truss T2 N2 N3 M 0.001",
         "Element Truss T2 N2 N3 M 0.001 0 1 010", "",
         "element T2 names the element-load case 010, which no ElemLoadCase line defines; the analysis program "
         "stops on the line (\"ElemLoadCase assigned error\"); write 0 for no element loads, or the name of a case",
         "Lines of the file", "ElemLoadCase assigned error in Element T2"},
    };
    RecordingUi ui;
    const std::string file = ElasticTruss();
    ASSERT_TRUE(Open(file).read.completed);
    const std::string saved = SaveTwice();
    for (const CountRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t at = file.find(row.clean);
        ASSERT_NE(at, std::string::npos);
        const std::string dirty = Replaced(file, at, row);
        const EngineRun engine = EngineRun::Run(dirty);
        EXPECT_EQ(engine.exitStatus, 1) << engine.err;
        EXPECT_NE(engine.err.find(row.engineSays), std::string::npos) << engine.err;

        // Refused over the model held now, which stays.
        const ModelFile::OpenResult opened = RefusedOver(saved, dirty);
        const std::string line = row.dirty.substr(0, row.dirty.find('\n'));
        const std::string lineNumber = std::to_string(std::count(dirty.begin(), dirty.begin() + at, '\n') + 1);
        const std::size_t tokens = Format::SplitTokens(line).size();
        EXPECT_EQ(opened.read.message.rfind(row.heading + "\nline " + lineNumber + ": ", 0), 0U) << opened.read.message;
        const std::string refusal = !row.whole.empty() ? row.whole
                                                       : "the line holds " + std::to_string(tokens) +
                                                             " tokens where the analysis program reads " + row.why;
        EXPECT_NE(opened.read.message.find("\n" + refusal), std::string::npos) << opened.read.message;
    }
}

// ---------------------------------------------------------------------------------------------
// A nodal load given twice

struct RepeatedLoadRow {
    const char* name;
    bool program;  // an edit of the program's save, else of the file written for the engine
    std::string clean, dirty;
    double fy;         // N3's load of DEAD as the engine takes it
    const char* note;  // a part of the note the open gives
};

TEST_F(ModelFileReaderRulesTest, ANodalLoadGivenTwiceIsTheLaterAsTheEngineTakesIt)
{
    const std::string engineLine = "LoadPattern NodalLoad DEAD N3 0 -120\n";
    const std::string programLine = "LoadPattern  NodalLoad  DEAD N3 0 -120 0 0 0 0 \n";
    const std::string programRecord = "GUI_LoadPattern  NodalLoad  DEAD N3 0 -120 0 0 0 0 \n";
    const std::vector<RepeatedLoadRow> rows = {
        {"two engine lines", false, engineLine, engineLine + "LoadPattern NodalLoad dead n3 0 -80\n", -80,
         "Nodal load dead of node n3 of line 15: it defines nodal load DEAD of node N3 of line 14 again; the later "
         "line holds, as the analysis program takes it"},
        {"the program's lines given twice", true, programLine + programRecord,
         programLine + programRecord + programLine + programRecord, -120,
         "again; the later line holds, as the analysis program takes it"},
        {"an engine line after the record's own", true, programLine,
         programLine + "LoadPattern  NodalLoad  DEAD N3 0 -60 0 0 0 0 \n", -60,
         "again; the later line holds, as the analysis program takes it"},
        {"an engine line in place of the record's own", true, programLine,
         "LoadPattern  NodalLoad  DEAD N3 0 -60 0 0 0 0 \n", -60,
         "the analysis program ran that line, so the load takes its values"},
        {"the record's own line after another", true, programLine,
         "LoadPattern  NodalLoad  DEAD N3 0 -60 0 0 0 0 \n" + programLine, -120,
         "again; the later line holds, as the analysis program takes it"},
    };
    RecordingUi ui;
    const std::string file = ElasticTruss();
    ASSERT_TRUE(Open(file).read.completed);
    const std::string program = SaveTwice();
    for (const RepeatedLoadRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string& base = row.program ? program : file;
        const std::size_t at = base.find(row.clean);
        ASSERT_NE(at, std::string::npos) << base;
        const std::string dirty = Replaced(base, at, row);
        const ModelFile::OpenResult opened = Open(dirty);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const Node* n3 = NodeDB::Instance()->FindNode("N3");
        ASSERT_NE(n3, nullptr);
        ASSERT_EQ(n3->nodalLoads.count("DEAD"), 1U);
        EXPECT_EQ(n3->nodalLoads.at("DEAD")[1], row.fy);
        EXPECT_TRUE(std::any_of(opened.read.notes.begin(), opened.read.notes.end(), [&](const std::string& note) {
            return note.find(row.note) != std::string::npos;
        })) << ::testing::PrintToString(opened.read.notes);
        const std::string saved = SaveTwice();
        ExpectRunsAlike(dirty, saved);
    }
}

// A nodal load record whose engine line the file lacks, of a pattern an analysis line of the file
// runs, did not run on the file (the engine stops on the gravity case of a pattern it lacks): the
// load opens as its record alone, named, and a save writes it so, running as the file ran; once
// the load is edited, the save writes its engine line too.
TEST_F(ModelFileReaderRulesTest, ANodalLoadRecordWithoutItsEngineLineStaysItsRecordUntilEdited)
{
    RecordingUi ui;
    ASSERT_TRUE(Open(ElasticTruss()).read.completed);
    const std::string saved = SaveTwice();
    const std::string engineLine = "LoadPattern  NodalLoad  DEAD N3 0 -120 0 0 0 0 \n";
    const std::size_t at = saved.find(engineLine);
    ASSERT_NE(at, std::string::npos) << saved;
    std::string file = saved;
    file.erase(at, engineLine.size());

    const ModelFile::OpenResult opened = OpenOver(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string record = "GUI_LoadPattern  NodalLoad  DEAD N3";
    const std::string lineNumber = std::to_string(std::count(file.begin(), file.begin() + file.find(record), '\n') + 1);
    EXPECT_EQ(opened.read.notes, std::vector<std::string>{"Nodal load DEAD of node N3 of line " + lineNumber +
                                                          ": the file holds no engine line of it, so the analysis "
                                                          "program did not run it; a save writes its record alone "
                                                          "until the load is edited"});
    const std::string recordAlone = SaveTwice();
    EXPECT_EQ(recordAlone.find("\nLoadPattern  NodalLoad  DEAD"), std::string::npos) << recordAlone;
    EXPECT_NE(recordAlone.find("\nGUI_LoadPattern  NodalLoad  DEAD N3 0 -120"), std::string::npos) << recordAlone;
    ExpectRunsAlike(file, recordAlone);

    // Edited, the load reaches the engine again.
    Node* n3 = NodeDB::Instance()->FindNode("N3");
    ASSERT_NE(n3, nullptr);
    n3->nodalLoads.at("DEAD") = {0, -100, 0, 0, 0, 0};
    const std::string edited = SaveTwice();
    EXPECT_NE(edited.find("\nLoadPattern  NodalLoad  DEAD N3 0 -100"), std::string::npos) << edited;
    const EngineRun run = EngineRun::Run(edited);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
}

// ---------------------------------------------------------------------------------------------
// An engine line on a node the file does not define

struct MissingNodeRow {
    const char* name;
    bool program;  // an edit of the program's save, else of the file written for the engine
    std::string clean, dirty;
    std::string why;  // a part of the refusal
};

TEST_F(ModelFileReaderRulesTest, AnEngineLineOnAMissingNodeRefusesTheOpen)
{
    const std::string element =
        ", which the file does not define; the analysis program stops on it, and the model holds no element on a "
        "missing node";
    const std::vector<MissingNodeRow> rows = {
        {"a truss line", false, "Element Truss T2 N2 N3", "Element Truss T2 N9 N3",
         "Element T2 of line 13 names the node N9" + element},
        {"a nodal load line", false, "LoadPattern NodalLoad DEAD N3", "LoadPattern NodalLoad DEAD N9",
         "Nodal load DEAD of line 14 names the node N9, which the file does not define; the analysis program stops on "
         "it, and the model holds no load on a missing node"},
        {"a truss record and its line", true,
         "Element  Truss   T2 N2 N3 M 0.001  0 1  0 0 0  0  \nGUI_Element  Truss   T2 N2 N3",
         "Element  Truss   T2 N9 N3 M 0.001  0 1  0 0 0  0  \nGUI_Element  Truss   T2 N9 N3",
         " names the node N9" + element},
        // The later line of a name replaces the earlier, but the engine stops on the earlier first.
        {"a truss given twice, the earlier line on a missing node", false, "Element Truss T2 N2 N3",
         "Element Truss T2 N9 N3 M 0.001\nElement Truss T2 N2 N3", "Element T2 of line 13 names the node N9" + element},
        {"a truss record's name given to an earlier line on a missing node", true,
         "Element  Truss   T2 N2 N3 M 0.001  0 1  0 0 0  0  \n",
         "Element  Truss   T2 N9 N3 M 0.001\nElement  Truss   T2 N2 N3 M 0.001  0 1  0 0 0  0  \n",
         " names the node N9" + element},
    };
    RecordingUi ui;
    const std::string file = ElasticTruss();
    ASSERT_TRUE(Open(file).read.completed);
    const std::string saved = SaveTwice();
    for (const MissingNodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string& base = row.program ? saved : file;
        const std::size_t at = base.find(row.clean);
        ASSERT_NE(at, std::string::npos) << base;
        const std::string dirty = Replaced(base, at, row);
        EXPECT_EQ(EngineRun::Run(dirty).exitStatus, 1);

        // Refused over the model held now, which stays.
        const ModelFile::OpenResult opened = RefusedOver(saved, dirty);
        EXPECT_NE(opened.read.message.find(row.why), std::string::npos) << opened.read.message;
    }
}

}  // namespace
