// Open, save, open, save gives the same bytes twice, and the saved file means what the opened one
// meant: each row is a small model text the program once changed or lost on the way through.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/KeptLineStore.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/BCSectionFlyweight.h"
#include "records/JointElementProperties.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<float> GridOf(ViewPlaneType axis)
{
    const auto& lines = GridDB::Instance()->gridLines;
    const auto found = lines.find(axis);
    return found == lines.end() ? std::vector<float>{} : found->second;
}

const std::string kHeader = "KORVAL\nRound trip\nkN\nm\n";

// What the opened model must hold, checked after the first and after the second open.
using Meaning = std::function<void(const ModelFileSession& session, const ReadResult& read)>;

struct Row {
    const char* name;
    // The model text; null: the text a save of empty stores writes.
    const char* body;
    // Empty: the file opens; else the start of the message that refuses it.
    std::string refusal;
    Meaning meaning;
};

class ModelFileStableRoundTripTest : public ModelFileTest {};

TEST_F(ModelFileStableRoundTripTest, OpenSaveOpenSaveGivesTheSameBytesAndMeaning)
{
    const Row rows[] = {
        {"one_line_axis",
         "ControlData    GeometricNL  1\n"
         "GUI_GRID  XDIR  0  5\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0.005\n"
         "Node  N1  0  0  0.005\nNode  N2  5  3  0.005\n",
         "",
         // The lone line keeps its place; 0 lies within the tolerance of it, so only 10 is added.
         [](const ModelFileSession&, const ReadResult&) {
             EXPECT_EQ(GridOf(ViewPlaneXY), (std::vector<float>{0.005F, 10.0F}));
             EXPECT_EQ(GridOf(ViewPlaneYZ), (std::vector<float>{0.0F, 5.0F}));
             EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 2);
         }},
        {"coordinate_beyond_range",
         "ControlData    GeometricNL  1\n"
         "Node  N1  0  0  0\nNode  N2  0  0  1e39\n",
         "Nodes\nline 7: Node N2 0 0 1e39\n\"1e39\" is beyond the range of the model's numbers", nullptr},
        {"grid_value_beyond_range", "GUI_GRID  XDIR  0  inf\nNode  N1  0  0  0\n",
         "Grid lines and planes\nline 5: GUI_GRID XDIR 0 inf\n\"inf\" is not a number (the analysis program reads such a token as 0); "
         "write the number meant",
         nullptr},
        {"two_joints_of_one_name",
         "ControlData    GeometricNL  1\n"
         "Material  Elastic  STEEL  2e8\n"
         "Node  N1  0  0  0\nNode  N2  0  0  0\nNode  N3  5  0  0\nNode  N4  5  0  0\n"
         "Element  Joint  J1  N1  N2  STEEL  1e4  RZ\n"
         "Element  Joint  J1  N3  N4  STEEL  5000  RX\n",
         "",
         // The engine keeps the later joint: 5000 about RX between N3 and N4.
         [](const ModelFileSession&, const ReadResult&) {
             const auto joints = ElementDB::Instance()->GetAllJointElements();
             ASSERT_EQ(joints.size(), 1u);
             EXPECT_EQ(joints[0]->name, "J1");
             EXPECT_EQ(joints[0]->nodeI->name, "N3");
             ASSERT_NE(joints[0]->properties, nullptr);
             EXPECT_EQ(joints[0]->properties->ki, 5000.0F);
             EXPECT_EQ(joints[0]->properties->axisWord, "RX");
             const auto& sets = JointElementPropertiesFactory::Instance()->Sets();
             ASSERT_EQ(sets.size(), 1u);
             EXPECT_EQ(sets[0], joints[0]->properties);
             // Both of the first joint's nodes stay in the model.
             EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 4);
         }},
        {"two_damper_sets_of_one_tag",
         "ControlData    GeometricNL  1\n"
         "GUI_DAPMER_PROPERTIES  D1_VDP  KELVIN_MODEL  DEFINED_By_STIFFNESS  100  DEFINED_By_DAMPER  35  0.4\n"
         "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR D1_VDP 1  0  0  \n"
         "GUI_DAPMER_PROPERTIES  D1_VDP  MAXWELL_MODEL  DEFINED_By_STIFFNESS  200  DEFINED_By_DAMPER  70  0.5\n"
         "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR D1_VDP 0  0  1  \n",
         "",
         // One set of the tag: the later line, with its colour.
         [](const ModelFileSession&, const ReadResult&) {
             const auto& sets = VelocityDepPropertiesFactory::Instance()->Sets();
             ASSERT_EQ(sets.size(), 1u);
             EXPECT_EQ(sets[0]->GetModelWord(), "MAXWELL_MODEL");
             EXPECT_EQ(sets[0]->stiffness, 200.0F);
             EXPECT_EQ(sets[0]->C, 70.0F);
             EXPECT_EQ(sets[0]->displayColor, (std::array<float, 3>{0.0F, 0.0F, 1.0F}));
         }},
        {"empty_model", nullptr, "",
         [](const ModelFileSession&, const ReadResult& read) {
             EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 0);
             EXPECT_TRUE(ElementDB::Instance()->GetAllJointElements().empty());
             EXPECT_TRUE(read.errorLog.empty());
         }},
        {"no_grid_lines",
         "ControlData    GeometricNL  1\n"
         "Node  B1  0  0  0\nNode  B2  6  0  0\nNode  A1  0  3.5  0\nNode  A2  6  3.5  0\n",
         "",
         // The grid of the node coordinates; the Z axis, with the one value 0, gets 10 beside it.
         [](const ModelFileSession&, const ReadResult&) {
             EXPECT_EQ(GridOf(ViewPlaneYZ), (std::vector<float>{0.0F, 6.0F}));
             EXPECT_EQ(GridOf(ViewPlaneZX), (std::vector<float>{0.0F, 3.5F}));
             EXPECT_EQ(GridOf(ViewPlaneXY), (std::vector<float>{0.0F, 10.0F}));
         }},
        {"no_grid_lines_and_no_nodes", "ControlData    GeometricNL  1\n", "",
         [](const ModelFileSession&, const ReadResult&) {
             for (ViewPlaneType axis : {ViewPlaneYZ, ViewPlaneZX, ViewPlaneXY})
                 EXPECT_EQ(GridOf(axis), (std::vector<float>{0.0F, 10.0F}));
         }},
        {"truss_without_material",
         "ControlData    GeometricNL  1\n"
         "Node  N1  0  0  0\nNode  N3  3  0  0\n"
         "Element  Truss  T1  N1  N3  NOMAT  0.01\n",
         "",
         // The truss stays, with its area and without a material, which the engine then names.
         [](const ModelFileSession&, const ReadResult&) {
             const auto lines = ElementDB::Instance()->GetAllLineElements();
             ASSERT_EQ(lines.size(), 1u);
             EXPECT_EQ(lines[0]->name, "T1");
             ASSERT_NE(lines[0]->section, nullptr);
             EXPECT_EQ(lines[0]->section->GetMaterial(), nullptr);
             EXPECT_FLOAT_EQ(static_cast<float>(lines[0]->section->properties[SectionFlyweight::A]), 0.01F);
         }},
        // A truss and a bilinear damper whose material is not defined, in a model that has a
        // material named "0": the sections keep no material (saved "Undefined!"), and the engine
        // lines do not come back naming material "0".
        {"truss_without_material_beside_material_0",
         "ControlData    GeometricNL  1\n"
         "Material  Elastic  0  2e8\n"
         "Node  N1  0  0  0\nNode  N3  3  0  0\n"
         "Element  Truss  T1  N1  N3  NOMAT  0.01\n",
         "",
         [](const ModelFileSession&, const ReadResult&) {
             const auto lines = ElementDB::Instance()->GetAllLineElements();
             ASSERT_EQ(lines.size(), 1u);
             ASSERT_NE(lines[0]->section, nullptr);
             EXPECT_EQ(lines[0]->section->GetMaterial(), nullptr);
             EXPECT_EQ(lines[0]->section->GetAxialMaterial(), nullptr);
             EXPECT_FLOAT_EQ(static_cast<float>(lines[0]->section->properties[SectionFlyweight::A]), 0.01F);
         }},
        {"bilinear_damper_without_material_beside_material_0",
         "ControlData    GeometricNL  1\n"
         "Material  Elastic  0  2e8\n"
         "Node  N1  0  0  0\nNode  N3  3  0  0\n"
         "Element  BilinearDamper  D1  N1  N3  NOMAT  0.01  10  2  1  0  0  0  0\n",
         "",
         [](const ModelFileSession&, const ReadResult&) {
             const auto lines = ElementDB::Instance()->GetAllLineElements();
             ASSERT_EQ(lines.size(), 1u);
             ASSERT_NE(lines[0]->velocityDepProperties, nullptr);
             const SectionFlyweight* spring = lines[0]->velocityDepProperties->GetSection();
             ASSERT_NE(spring, nullptr);
             EXPECT_EQ(spring->GetMaterial(), nullptr);
             EXPECT_EQ(lines[0]->velocityDepProperties->Fr, 10.0F);
         }},
        // A section without a surface in a model that has a surface named "0": the slot is saved
        // "Undefined!" (as a material slot is beside a material named "0"), so the next open
        // does not give the section that surface.
        {"section_without_surface_beside_surface_0",
         "ControlData    GeometricNL  1\n"
         "InteractionSurface  Steel  0  1  2  3  4\n"
         "Material  Elastic  STEEL  2e8\n"
         "Section  BCSection  COL  STEEL  NOSURF  0.01  2e-4  2e-4  1e-5  1e-3  1e-3  0  0\n"
         "Section  BCSection02  COL2  STEEL  STEEL  STEEL  STEEL  STEEL  NOSURF  0.01  2e-4  2e-4  1e-5  1e-3  "
         "1e-3  0  0\n"
         "Section  BCSection03  COL3  STEEL  STEEL  STEEL  STEEL  STEEL  STEEL  STEEL  STEEL  STEEL  NOSURF  0.01  "
         "2e-4  2e-4  1e-5  1e-3  1e-3  0  0\n",
         "",
         [](const ModelFileSession&, const ReadResult&) {
             for (const char* tag : {"COL", "COL2", "COL3"}) {
                 SCOPED_TRACE(tag);
                 const SectionFlyweight* section = SectionFlyweightFactory::Instance()->Find(tag);
                 ASSERT_NE(section, nullptr);
                 EXPECT_EQ(section->GetInteractionSurface(), nullptr);
             }
         }},
        {"no_control_data", "Node  N1  0  0  0\n", "",
         // The engine's default: no geometric stiffness.
         [](const ModelFileSession& session, const ReadResult&) { EXPECT_EQ(session.GeometricNLCode, 0); }},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingUi ui;
        session = ModelFileSession();
        ModelFile::ClearModel(session);
        UnitControlCenter::Instance()->Reset();
        const std::string name = row.name;
        const std::string text = row.body != nullptr ? kHeader + row.body + "STOP\n" : ModelFile::BodyText(session);
        if (row.body == nullptr) {
            // Empty stores write the grid the next open makes: the lines 0 and 10 on each axis.
            EXPECT_NE(text.find("GUI_GRID  XDIR  0  10\nGUI_GRID  YDIR  0  10\nGUI_GRID  ZDIR  0  10\n"),
                      std::string::npos)
                << text;
        }
        const std::string source = WriteFile(name + ".ipt", text);

        ModelFile::OpenResult first = ModelFile::Open(session, source);
        ASSERT_TRUE(first.read.opened);
        if (!row.refusal.empty()) {
            EXPECT_FALSE(first.read.completed);
            EXPECT_EQ(first.read.message.rfind(row.refusal, 0), 0u) << first.read.message;
            ASSERT_FALSE(ui.messages.empty());
            EXPECT_EQ(ui.messages.front(), first.read.message);
            // The model held before (none) is back, the session without the refused path.
            EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 0);
            EXPECT_TRUE(session.InputFilePath.empty());
            continue;
        }
        ASSERT_TRUE(first.read.completed) << first.read.message;
        row.meaning(session, first.read);

        const std::string once = (directory / (name + "_1.ipt")).string();
        ASSERT_EQ(ModelFile::SaveAs(session, once), ModelFile::SaveStatus::Saved);
        ModelFile::OpenResult second = ModelFile::Open(session, once);
        ASSERT_TRUE(second.read.completed) << second.read.message;
        row.meaning(session, second.read);
        // A model the program wrote reads without a passed-over record.
        EXPECT_TRUE(second.read.errorLog.empty()) << name;
        const std::string twice = (directory / (name + "_2.ipt")).string();
        ASSERT_EQ(ModelFile::SaveAs(session, twice), ModelFile::SaveStatus::Saved);

        const std::string bytes = ReadBytes(once);
        EXPECT_EQ(bytes, ReadBytes(twice));
        EXPECT_EQ(bytes.find("inf"), std::string::npos) << bytes;
        EXPECT_EQ(bytes.find("nan"), std::string::npos) << bytes;
        // The code is written as the opened file meant it.
        EXPECT_NE(bytes.find("ControlData    GeometricNL  " + std::to_string(session.GeometricNLCode) + "\n"),
                  std::string::npos);
    }
}

// A NUL byte past the first 4 096 bytes of the file (which the open looks into for binary content)
// refuses the open as one in that block does: the analysis program keeps the byte inside its token,
// so a number holding one reads as 0 and a name as another name, where the line without it reads
// as written. The model held before stays and the file is untouched.
TEST_F(ModelFileStableRoundTripTest, ANulBytePastTheFirstBlockRefusesTheOpen)
{
    const std::string held = WriteFile("held.ipt", kHeader + "Node  N1  0  0  0\nNode  N2  5  0  0\nSTOP\n");
    // A node line padded with blanks puts the line after it past the first block.
    const std::string padded = "Node  N1  0  0  0" + std::string(4200, ' ') + "\n";
    const std::string nuls(3, '\0');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"in_a_name.ipt", kHeader + "Material  Elastic  STEEL  2e8\n" + padded +
                              "Fiber UniaxialFiber L1 -0.25 -0.1 0.02 ST" + nuls + "EEL\nSTOP\n"},
        {"in_a_number.ipt", kHeader + padded + "Node  N2  5  0  0\n" + "LoadPattern  NodalLoad  P  N1  0  0  " + nuls +
                                "80.625  0  0  0\nSTOP\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.text.find('\0'), 4096u);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        ASSERT_TRUE(ModelFile::Open(session, held).read.completed);
        const std::string path = WriteFile(c.name, c.text);
        const ModelFile::OpenResult opened = ModelFile::Open(session, path);
        EXPECT_FALSE(opened.read.opened);
        const std::string message =
            path + " is not a model file: line 7 holds a NUL byte (a model file holds text only)";
        EXPECT_EQ(opened.read.message, message);
        EXPECT_EQ(ui.messages, std::vector<std::string>{message});
        EXPECT_NE(NodeDB::Instance()->FindNode("N2"), nullptr);
        EXPECT_EQ(ReadBytes(path), c.text);
    }
}

// The later joint line redefines the joint: the reader files the engine's own warning at it.
TEST_F(ModelFileStableRoundTripTest, ARedefinedJointIsReportedWithTheEngineWarning)
{
    RecordingUi ui;
    const std::string source = WriteFile("joints.ipt", kHeader + "Material  Elastic  STEEL  2e8\n"
                                                                 "Node  N1  0  0  0\nNode  N2  0  0  0\n"
                                                                 "Element  Joint  J1  N1  N2  STEEL  1e4  RZ\n"
                                                                 "Element  Joint  J2  N1  N2  STEEL  1e3  RY\n"
                                                                 "Element  Joint  J1  N1  N2  STEEL  5000  RX\n"
                                                                 "STOP\n");
    const ModelFile::OpenResult opened = ModelFile::Open(session, source);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const auto found = opened.read.errorLog.find("ReadElementDB()");
    ASSERT_NE(found, opened.read.errorLog.end());
    // Stored line 7 (the lines after the title, counted from 0) is the second J1.
    EXPECT_EQ(found->second, (std::vector<std::string>{"INDEX = [7]:Warning: Element J1 is redefined! The previous "
                                                       "element J1 would be replaced!"}));
    const auto joints = ElementDB::Instance()->GetAllJointElements();
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[0]->name, "J2");
    EXPECT_EQ(joints[1]->name, "J1");
    EXPECT_EQ(joints[1]->properties->ki, 5000.0F);
}

// A save meets a number that is not finite (no open gives one, so the stores are set here): the
// save fails with its message and the model file stays as it was.
TEST_F(ModelFileStableRoundTripTest, ASaveRefusesANumberThatIsNotFinite)
{
    RecordingUi ui;
    const std::string path = WriteFile("kept.ipt", "the file as it was\n");
    session.SetInputFilePath(path);
    GridDB::Instance()->gridLines[ViewPlaneYZ] = {0.0F, std::numeric_limits<float>::infinity()};
    EXPECT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Failed);
    EXPECT_EQ(ReadBytes(path), "the file as it was\n");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Cannot save file " + path +
                                  ": the file cannot be written: a number of the model is not finite (inf): no model "
                                  "file can hold it");
}

}  // namespace

namespace {

// A model made in the program, not read from a file: an axis without grid lines, a truss whose
// section has no material and a truss without a section. Its save, opened and saved again, gives
// the same bytes.
TEST_F(ModelFileStableRoundTripTest, AModelMadeInTheProgramSavesTheSameAfterAnOpen)
{
    RecordingUi ui;
    NodeDB& nodes = *NodeDB::Instance();
    auto node = [&nodes](const char* name, int number, float x, float y) {
        auto made = std::make_unique<Node>(number, x, y, 0.0F);
        made->name = name;
        made->primary = 1;
        made->dofFlags.assign(6, Node::kFree);
        return nodes.AdoptNode(std::move(made));
    };
    Node* n1 = node("N1", 1, 0.0F, 0.0F);
    Node* n2 = node("N2", 2, 4.0F, 0.0F);
    Node* n3 = node("N3", 3, 4.0F, 3.0F);
    GridDB::Instance()->gridLines[ViewPlaneYZ] = {0.0F, 4.0F};
    auto* section = new BCSectionFlyweight("TS", 0.01, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(section));
    auto truss = std::make_unique<LineElement>(kTruss, n1, n2);
    truss->SetSection(section);
    ElementDB::Instance()->AdoptLineElement(std::move(truss));
    ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kTruss, n2, n3));

    const std::string once = (directory / "made_1.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, once), ModelFile::SaveStatus::Saved);
    const ModelFile::OpenResult opened = ModelFile::Open(session, once);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_TRUE(opened.read.errorLog.empty());
    EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 2u);
    const std::string twice = (directory / "made_2.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, twice), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadBytes(once), ReadBytes(twice));

    // The engine does not run a truss without a material: it names the missing material instead
    // of analysing another model.
    const EngineRun run = EngineRun::Run(ReadBytes(twice));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE((run.out + run.err).find("Material assigned error in "), std::string::npos) << run.out << run.err;
}

}  // namespace

// A shape section whose dimensions give no properties (0 or below) is named at open, with the
// line it stands on, and kept as read: its shape line and, when the file gave one, its engine
// line come back unchanged, and every save goes through.
TEST_F(ModelFileStableRoundTripTest, AShapeSectionThatCannotBeComputedIsNamedAndKeptAsRead)
{
    const std::string shape =
        "GUI_Section RECTANGULAR_SECTION R0 STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL 0 0 -0.2\n";
    const std::string engine = "Section  BCSection03 R0 STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL 0 0.01 "
                               "2e-05 3e-05 4e-05 0.001 0.002 0.005 0.006 \n";
    struct Case {
        const char* name;
        std::string body;
        bool engineLine;
    };
    const Case cases[] = {
        {"without_engine_line", "Material  Elastic  STEEL  2e8\n" + shape, false},
        {"with_engine_line", "Material  Elastic  STEEL  2e8\n" + shape + engine, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        const std::string name = c.name;
        const std::string source = WriteFile(name + ".ipt", kHeader + c.body + "STOP\n");
        std::string previous;
        for (int pass = 1; pass <= 2; ++pass) {
            const std::string path = pass == 1 ? source : (directory / (name + "_1.ipt")).string();
            const ModelFile::OpenResult opened = ModelFile::Open(session, path);
            ASSERT_TRUE(opened.read.completed) << opened.read.message;
            EXPECT_TRUE(opened.read.errorLog.empty());
            // The line of the file the shape line stands on (6 in the source: after the product
            // word, the title, the units and the material).
            const std::string read = ReadBytes(path);
            ASSERT_NE(read.find(shape), std::string::npos);
            const auto line = 1 + std::count(read.begin(), read.begin() + static_cast<long>(read.find(shape)), '\n');
            if (pass == 1) {
                EXPECT_EQ(line, 6);
            }
            std::vector<std::string> notes = {"Section R0 of line " + std::to_string(line) +
                                              ": its properties cannot be computed from its dimensions; it is "
                                              "kept as read"};
            if (!c.engineLine)
                notes.push_back("Section R0 of line " + std::to_string(line) +
                                ": the file holds no engine line of it, so the analysis program did not run it; a "
                                "save writes its record alone until the section is edited");
            EXPECT_EQ(opened.read.notes, notes);
            const SectionFlyweight* section = SectionFlyweightFactory::Instance()->Find("R0");
            ASSERT_NE(section, nullptr);
            for (double value : section->properties) EXPECT_TRUE(std::isfinite(value));
            if (c.engineLine) {
                EXPECT_DOUBLE_EQ(section->properties[SectionFlyweight::A], 0.01);
            }

            const std::string saved = (directory / (name + "_" + std::to_string(pass) + ".ipt")).string();
            ASSERT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
            const std::string bytes = ReadBytes(saved);
            EXPECT_NE(bytes.find(shape), std::string::npos) << bytes;
            EXPECT_EQ(bytes.find(engine) != std::string::npos, c.engineLine) << bytes;
            EXPECT_EQ(bytes.find("Section  BCSection03 R0") != std::string::npos, c.engineLine) << bytes;
            if (pass == 2) {
                EXPECT_EQ(bytes, previous);
            }
            previous = bytes;
        }
    }
}

// A load-pattern line of a kind the program holds no record for is kept as text, whatever it
// blocks: here it shares its name with the time history's record, so no case is made, and every
// open and save keeps the same lines.
TEST_F(ModelFileStableRoundTripTest, ALoadPatternOfAnUnknownKindIsKeptWhateverItBlocks)
{
    const std::string body = "Node  N1  0  0  0\nDOF  N1  0  -1  -1  -1  -1  -1\nMass  N1  10\n"
                             "LoadPattern  GroundAccel  EQ  eq.txt  1  1\n"
                             "LoadPattern  Shaking  EQ  eq.txt\n"
                             "LoadPattern  Harmonic  H1\n"
                             "Analysis  Dynamic  Newmark  EQ  1.0  None  0  None  0  0.01  200  0  0\n";
    struct Case {
        const char* name;
        std::string text;
        std::size_t cases;  // the cases the open makes
    };
    // Without the line of the same name the case is made and the other unknown line kept beside it.
    std::string unblocked = body;
    unblocked.erase(unblocked.find("LoadPattern  Shaking"), std::string("LoadPattern  Shaking  EQ  eq.txt\n").size());
    const Case cases[] = {{"blocking", body, 0}, {"not_blocking", unblocked, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        const std::string name = c.name;
        WriteFile("eq.txt", "0 0\n0.01 1\n");
        std::string path = WriteFile(name + ".ipt", kHeader + c.text + "STOP\n");
        std::string previous;
        for (int pass = 1; pass <= 2; ++pass) {
            const ModelFile::OpenResult opened = ModelFile::Open(session, path);
            ASSERT_TRUE(opened.read.completed) << opened.read.message;
            EXPECT_EQ(AnalysisFactory::Instance()->Cases().size(), c.cases);
            const auto& kept = KeptLineStore::Instance()->Lines(KeptLineStore::Place::LoadPatterns);
            EXPECT_NE(std::find(kept.begin(), kept.end(), "LoadPattern Harmonic H1"), kept.end());
            path = (directory / (name + "_" + std::to_string(pass) + ".ipt")).string();
            ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
            const std::string bytes = ReadBytes(path);
            EXPECT_NE(bytes.find("LoadPattern Harmonic H1\n"), std::string::npos) << bytes;
            EXPECT_EQ(bytes.find("LoadPattern Shaking EQ eq.txt\n") != std::string::npos, c.cases == 0) << bytes;
            if (pass == 2) {
                EXPECT_EQ(bytes, previous);
            }
            previous = bytes;
        }
    }
}
