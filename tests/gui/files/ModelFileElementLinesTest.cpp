// A truss, damper, panel or joint is written twice: its GUI_Element record and, beside it, the
// engine's Element line. An engine line edited beside its record (in a text editor) is what the
// analysis program ran: the open builds the element from it, keeps the record's property record
// where the line gives what that record writes, and names both lines. An engine line of no
// record's name becomes an element too. Each file is opened, saved, opened and saved again (the
// same bytes), and the engine runs the file and the save alike; a file as the program writes it
// saves byte for byte as it was.
#include "Format/InputText.h"
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/FileLines.h"
#include "files/support/ModelFileTestSupport.h"
#include "files/support/RefusalExamples.h"
#include "model/DeleteElementCommand.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"
#include "model/support/RecordingUi.h"
#include "records/JointElementProperties.h"
#include "records/MaterialFlyweight.h"
#include "records/PanelElementProperties.h"
#include "records/SectionFlyweight.h"
#include "records/VelocityDepProperties.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Two bars along X (T1 and the damper D1 from the fixed N1 to N2, T2 from the fixed N3 to N4), a
// panel between them and a rotational joint from N4 to its twin N5; N2 and N4 move along X, N5
// turns about Z, each under its own load.
const std::string kEngineFile = "KORVAL\nElements beside their records\nkN\nm\n"
                                "Node N1 0 0 0\nNode N2 2 0 0\nNode N3 0 2 0\nNode N4 2 2 0\nNode N5 2 2 0\n"
                                "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N2 0 -1 -1 -1 -1 -1\nDOF N3 -1 -1 -1 -1 -1 -1\n"
                                "DOF N4 0 -1 -1 -1 -1 -1\nDOF N5 -1 -1 -1 -1 -1 0\n"
                                "Material Elastic STEEL 2e8 0.3\nMaterial Elastic ALU 7e7 0.3\n"
                                "Element Truss T1 N1 N2 STEEL 0.001\n"
                                "Element Truss T2 N3 N4 STEEL 0.002\n"
                                "Element Damper D1 N1 N2 STEEL 0.0005 50 1\n"
                                "Element Panel P1 N1 N2 N4 N3 STEEL 0.01\n"
                                "Element Joint J1 N4 N5 STEEL 1e4 RZ\n"
                                "LoadPattern NodalLoad DEAD N2 10 0 0 0 0 0\n"
                                "LoadPattern NodalLoad DEAD N4 20 0 0 0 0 0\n"
                                "LoadPattern NodalLoad DEAD N5 0 0 0 0 0 5\n"
                                "Analysis Gravity DEAD 1.0\nSTOP\n";

// A test's name of its row: the letters and digits of the row's description.
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    std::string name;
    for (const char c : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
    return name;
}

class ModelFileElementLinesTest : public EngineRulesFileTest {
protected:
    // The file the program writes of kEngineFile: every element with its record and engine line.
    std::string ProgramFile()
    {
        const ModelFile::OpenResult opened = Open(kEngineFile, "ENGINE.ipt");
        EXPECT_TRUE(opened.read.completed) << opened.read.message;
        const std::string saved = SaveTwice();
        ModelFile::ClearModel(session);
        return saved;
    }
    static LineElement* Line(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }
    static PanelElement* Panel(const std::string& name) { return ElementDB::Instance()->FindPanelElementByName(name); }
    static JointElement* Joint(const std::string& name) { return ElementDB::Instance()->FindJointElementByName(name); }

    RecordingUi ui;
};

// A file as the program writes it opens without a note on its element lines and saves byte for
// byte as it was.
TEST_F(ModelFileElementLinesTest, TheProgramsOwnFileSavesAsItWas)
{
    const std::string file = ProgramFile();
    ASSERT_NE(file.find("GUI_Element  VD_Element  D1"), std::string::npos) << file;
    ASSERT_NE(file.find("GUI_Element  Panel  P1"), std::string::npos) << file;
    ASSERT_NE(file.find("GUI_Element  Joint  J1"), std::string::npos) << file;
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_FALSE(HasNoteWith(opened.read.notes, "engine line")) << opened.read.notes.front();
    EXPECT_EQ(SaveTwice(), file);
}

// A joint of six degrees of freedom: its engine line edited beside its record gives it a set of its
// own; the line as the program writes it changes nothing.
TEST_F(ModelFileElementLinesTest, ASixDegreeOfFreedomJointTakesItsEditedLine)
{
    std::string six = ProgramFile();
    six = Replaced(six, "Element  Joint  J1 ",
                   "Element SixDJoint J1 N4 N5 STEEL STEEL STEEL STEEL STEEL STEEL 0 0 0 0 0 0 1 1 1 1 1 1 1 0");
    six = Replaced(six, "GUI_JOINT_ELEMENT_PROPERTIES  J1_JEP ",
                   "GUI_JOINT_ELEMENT_PROPERTIES  J1_JEP  6DJOINT_ELEMENT  STEEL 0 1  STEEL 0 1  STEEL 0 1  "
                   "STEEL 0 1  STEEL 0 1  STEEL 0 1");
    ASSERT_TRUE(Open(six).read.completed);
    const std::string program = SaveTwice();
    ASSERT_NE(program.find("Element  SixDJoint  J1  N4  N5  STEEL  "), std::string::npos) << program;
    const ModelFile::OpenResult untouched = Open(program);
    ASSERT_TRUE(untouched.read.completed) << untouched.read.message;
    EXPECT_FALSE(HasNoteWith(untouched.read.notes, "engine line"));
    EXPECT_EQ(SaveTwice(), program);

    const std::string edited = "Element  SixDJoint  J1  N4  N5  STEEL  STEEL  STEEL  STEEL  STEEL  ALU  0  0  0  0  0  "
                               "0  1  1  1  1  1  1  1 0  ";
    const std::string file = Replaced(program, "Element  SixDJoint  J1 ", edited);
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_TRUE(HasNoteWith(opened.read.notes, "Element J1 of line " +
                                                   std::to_string(LineOf(file, "GUI_Element  Joint  J1 ")) +
                                                   ": its engine line " + std::to_string(LineOf(file, edited)) +
                                                   " (Element SixDJoint J1 N4 N5 STEEL STEEL STEEL STEEL STEEL ALU"));
    const JointElement* joint = Joint("J1");
    ASSERT_NE(joint, nullptr);
    ASSERT_NE(joint->properties, nullptr);
    EXPECT_EQ(joint->properties->GetTag(), "J1_JEP1");
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find(edited + "\n"), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
}

// An edited value lands on the element itself, not only in the save: the truss's section, the
// damper's property set, the panel's and the joint's sets hold the engine line's values, and the
// record's own sets stay defined as the file gave them.
TEST_F(ModelFileElementLinesTest, TheElementHoldsTheEngineLinesValues)
{
    std::string file = ProgramFile();
    file = Replaced(file, "Element  Truss   T1 ", "Element  Truss   T1 N1 N2 ALU 0.004  1 0  0 0 0  0  ");
    file = Replaced(file, "Element  Damper  D1 ", "Element  Damper  D1 N1 N2 STEEL 0.0005  80  0.5  1 0  0  1  ");
    file = Replaced(file, "Element  Panel  P1 ", "Element  Panel  P1 N1 N2 N4 N3 ALU 0.05  1 0  0  ");
    file = Replaced(file, "Element  Joint  J1 ", "Element  Joint  J1  N4  N5  STEEL  25000  RZ  0 0  ");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;

    const LineElement* truss = Line("T1");
    ASSERT_NE(truss, nullptr);
    ASSERT_NE(truss->section, nullptr);
    EXPECT_EQ(truss->section->GetTag(), "T1_SEC1");
    EXPECT_EQ(truss->section->GetAxialMaterial()->GetTag(), "ALU");
    EXPECT_DOUBLE_EQ(truss->section->properties[SectionFlyweight::A], 0.004);
    EXPECT_TRUE(truss->geometricNonlinear);
    EXPECT_FALSE(truss->outputResponse);
    EXPECT_EQ(truss->number, 1);  // the first Element line

    const LineElement* damper = Line("D1");
    ASSERT_NE(damper, nullptr);
    ASSERT_NE(damper->velocityDepProperties, nullptr);
    EXPECT_EQ(damper->velocityDepProperties->GetTag(), "D1_VDP1");
    EXPECT_EQ(damper->velocityDepProperties->C, 80.0F);
    EXPECT_EQ(damper->velocityDepProperties->eta, 0.5F);
    EXPECT_EQ(damper->velocityDepProperties->GetModelWord(), "MAXWELL_MODEL");
    // The spring is the record's: the line gives the material and area it writes.
    EXPECT_EQ(damper->velocityDepProperties->GetSection()->GetTag(), "D1_SEC");

    const PanelElement* panel = Panel("P1");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->properties, nullptr);
    EXPECT_EQ(panel->properties->GetTag(), "P1_PEP1");
    EXPECT_EQ(panel->properties->GetMaterial()->GetTag(), "ALU");
    EXPECT_EQ(panel->properties->thickness, 0.05F);

    const JointElement* joint = Joint("J1");
    ASSERT_NE(joint, nullptr);
    ASSERT_NE(joint->properties, nullptr);
    EXPECT_EQ(joint->properties->GetTag(), "J1_JEP1");
    EXPECT_EQ(joint->properties->ki, 25000.0F);
    EXPECT_FALSE(joint->outputResponse);

    const std::string saved = SaveTwice();
    for (const char* kept :
         {"Section BCSection T1_SEC STEEL 0 0.001 ", "GUI_DAPMER_PROPERTIES  D1_VDP  KELVIN_MODEL",
          "GUI_PANEL_ELEMENT_PROPERTIES  P1_PEP  STEEL  0.01", "GUI_JOINT_ELEMENT_PROPERTIES  J1_JEP "})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
    ExpectRunsAlike(file, saved);
}

// One edited engine line per row: the element takes the line's values, the open names the record
// and both lines, and the save gives the engine what the file gave it.
struct EditedLine {
    const char* what;
    const char* start;   // the beginning of the engine line in the program's file
    const char* line;    // the line put in its place
    const char* record;  // the beginning of the element's record
    const char* saved;   // a line the save then holds
};

const EditedLine kEditedLines[] = {
    {"truss material", "Element  Truss   T1 ", "Element  Truss   T1 N1 N2 ALU 0.001  0 1  0 0 0  0  ",
     "GUI_Element  Truss   T1 ", "Element  Truss   T1 N1 N2 ALU 0.001  0 1  0 0 0  0  \n"},
    {"truss area", "Element  Truss   T1 ", "Element  Truss   T1 N1 N2 STEEL 0.004  0 1  0 0 0  0  ",
     "GUI_Element  Truss   T1 ", "Element  Truss   T1 N1 N2 STEEL 0.004  0 1  0 0 0  0  \n"},
    {"truss node", "Element  Truss   T2 ", "Element  Truss   T2 N1 N4 STEEL 0.002  0 1  0 0 0  0  ",
     "GUI_Element  Truss   T2 ", "Element  Truss   T2 N1 N4 STEEL 0.002  0 1  0 0 0  0  \n"},
    {"truss area as the engine reads it, omitted flags", "Element  Truss   T2 ", "Element Truss t2 n3 n4 steel 3E-3",
     "GUI_Element  Truss   T2 ", "Element  Truss   T2 N3 N4 STEEL 0.003  0 1  0 0 0  0  \n"},
    {"damper constant", "Element  Damper  D1 ", "Element  Damper  D1 N1 N2 STEEL 0.0005  80  1  1 0  0  0  ",
     "GUI_Element  VD_Element  D1 ", "Element  Damper  D1 N1 N2 STEEL 0.0005  80  1  1 0  0  0  \n"},
    {"damper spring area", "Element  Damper  D1 ", "Element  Damper  D1 N1 N2 STEEL 0.003  50  1  1 0  0  0  ",
     "GUI_Element  VD_Element  D1 ", "Element  Damper  D1 N1 N2 STEEL 0.003  50  1  1 0  0  0  \n"},
    {"damper made bilinear", "Element  Damper  D1 ",
     "Element  BilinearDamper  D1 N1 N2 STEEL 0.0005  20  40  4  1 0  0  1  ", "GUI_Element  VD_Element  D1 ",
     "Element  BilinearDamper  D1 N1 N2 STEEL 0.0005  20  40  4  1 0  0  1  \n"},
    {"panel thickness", "Element  Panel  P1 ", "Element  Panel  P1 N1 N2 N4 N3 STEEL 0.05  1 0  0  ",
     "GUI_Element  Panel  P1 ", "Element  Panel  P1 N1 N2 N4 N3 STEEL 0.05  1 0  0  \n"},
    {"panel material", "Element  Panel  P1 ", "Element  Panel  P1 N1 N2 N4 N3 ALU 0.01  1 0  0  ",
     "GUI_Element  Panel  P1 ", "Element  Panel  P1 N1 N2 N4 N3 ALU 0.01  1 0  0  \n"},
    {"joint stiffness", "Element  Joint  J1 ", "Element  Joint  J1  N4  N5  STEEL  25000  RZ  1 0  ",
     "GUI_Element  Joint  J1 ", "Element  Joint  J1  N4  N5  STEEL  25000  RZ  1 0  \n"},
    {"joint material", "Element  Joint  J1 ", "Element  Joint  J1  N4  N5  ALU  10000  RZ  1 0  ",
     "GUI_Element  Joint  J1 ", "Element  Joint  J1  N4  N5  ALU  10000  RZ  1 0  \n"},
    {"undefined truss material", "Element  Truss   T1 ", "Element  Truss   T1 N1 N2 XMAT 0.001  0 1  0 0 0  0  ",
     "GUI_Element  Truss   T1 ", "Element  Truss   T1 N1 N2 XMAT 0.001  0 1  0 0 0  0  \n"},
    {"undefined damper material", "Element  Damper  D1 ", "Element  Damper  D1 N1 N2 XMAT 0.0005  50  1  1 0  0  0  ",
     "GUI_Element  VD_Element  D1 ", "Element  Damper  D1 N1 N2 XMAT 0.0005  50  1  1 0  0  0  \n"},
};

class ModelFileEditedLineTest : public ModelFileElementLinesTest, public ::testing::WithParamInterface<EditedLine> {};

TEST_P(ModelFileEditedLineTest, TheElementTakesTheEngineLine)
{
    const EditedLine& row = GetParam();
    const std::string program = ProgramFile();
    const std::string file = Replaced(program, row.start, row.line);
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string record = std::string(row.record);
    const std::string name = record.substr(record.find_last_of(' ', record.size() - 2) + 1,
                                           record.size() - record.find_last_of(' ', record.size() - 2) - 2);
    const std::string note = "Element " + name + " of line " + std::to_string(LineOf(file, row.record)) +
                             ": its engine line " + std::to_string(LineOf(file, row.line)) + " (";
    const std::string tail =
        ") differs from what the record writes; the analysis program ran that line, so the element takes its values";
    EXPECT_TRUE(HasNoteWith(opened.read.notes, note)) << note;
    EXPECT_TRUE(HasNoteWith(opened.read.notes, tail)) << tail;
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find(row.saved), std::string::npos) << saved;
    EXPECT_FALSE(HasNoteWith(againNotes, "differs from what the record writes"));
    ExpectRunsAlike(file, saved);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModelFileEditedLineTest, ::testing::ValuesIn(kEditedLines), RowName<EditedLine>);

// An engine line of no record's name beside records of its kind: the engine ran it, so it becomes
// an element, named at open.
struct LineWithoutRecord {
    const char* what;
    const char* after;  // the beginning of the line it is put after
    const char* line;
    const char* note;   // the note's beginning
    const char* saved;  // a line the save then holds
    bool kept;          // kept as text, and so named at every open
};

const LineWithoutRecord kLinesWithoutRecord[] = {
    {"truss", "GUI_Element  Truss   T2 ", "Element  Truss   T9 N1 N4 STEEL 0.001  0 1  0 0 0  0  ",
     "Element T9 of line ", "Element  Truss   T9 N1 N4 STEEL 0.001  0 1  0 0 0  0  \n", false},
    {"damper", "GUI_Element  VD_Element  D1 ", "Element Damper D9 N3 N4 ALU 0.002 30", "Element D9 of line ",
     "Element  Damper  D9 N3 N4 ALU 0.002  30  1  1 0  0  0  \n", false},
    {"panel", "GUI_Element  Panel  P1 ", "Element Panel P9 N1 N2 N4 N3 ALU 0.02", "Element P9 of line ",
     "Element  Panel  P9 N1 N2 N4 N3 ALU 0.02  1 0  0  \n", false},
    {"joint", "GUI_Element  Joint  J1 ", "Element Joint J9 N4 N5 ALU 3000 RZ", "Element J9 of line ",
     "Element  Joint  J9  N4  N5  ALU  3000  RZ  1 0  \n", false},
    {"six degree of freedom joint", "GUI_Element  Joint  J1 ",
     "Element SixDJoint J9 N4 N5 STEEL ALU STEEL STEEL STEEL ALU 0 0 0 0 0 2.5 1 1 1 1 1 0.5", "Element J9 of line ",
     "Element  SixDJoint  J9  N4  N5  STEEL  ALU  STEEL  STEEL  STEEL  ALU  0  0  0  0  0  2.5  1  1  1  1  1  0.5  "
     "1 0  \n",
     false},
};

class ModelFileLineWithoutRecordTest : public ModelFileElementLinesTest,
                                       public ::testing::WithParamInterface<LineWithoutRecord> {};

TEST_P(ModelFileLineWithoutRecordTest, TheEngineLineBecomesAnElement)
{
    const LineWithoutRecord& row = GetParam();
    const std::string program = ProgramFile();
    const std::size_t after = program.find(row.after);
    ASSERT_NE(after, std::string::npos);
    const std::size_t end = program.find('\n', after) + 1;
    const std::string file = program.substr(0, end) + row.line + "\n" + program.substr(end);
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string note = std::string(row.note) + std::to_string(LineOf(file, row.line)) + " stands beside no";
    EXPECT_TRUE(HasNoteWith(opened.read.notes, note)) << note;
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find(row.saved), std::string::npos) << saved;
    EXPECT_EQ(HasNoteWith(againNotes, "stands beside no"), row.kept);
    ExpectRunsAlike(file, saved);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModelFileLineWithoutRecordTest, ::testing::ValuesIn(kLinesWithoutRecord),
                         RowName<LineWithoutRecord>);

// A record whose engine line was taken out of the file: the engine did not run the element, the open
// says so, and the save writes the record alone, as the file held it, and runs as the file ran;
// once the element is edited, the save writes its engine line again.
TEST_F(ModelFileElementLinesTest, ARecordWithoutItsEngineLineStaysItsRecordUntilEdited)
{
    const std::string program = ProgramFile();
    for (const char* name : {"T2", "D1", "P1", "J1"}) {
        SCOPED_TRACE(name);
        const std::string start = std::string("Element  ") +
                                  (name[0] == 'T'   ? "Truss   "
                                   : name[0] == 'D' ? "Damper  "
                                   : name[0] == 'P' ? "Panel  "
                                                    : "Joint  ") +
                                  name + " ";
        const std::size_t at = program.find(start);
        ASSERT_NE(at, std::string::npos) << start << "\n" << program;
        const std::string file = program.substr(0, at) + program.substr(program.find('\n', at) + 1);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const std::string record = std::string("GUI_Element  ") +
                                   (name[0] == 'T'   ? "Truss   "
                                    : name[0] == 'D' ? "VD_Element  "
                                    : name[0] == 'P' ? "Panel  "
                                                     : "Joint  ") +
                                   name + " ";
        const std::string note = std::string("Element ") + name + " of line " + std::to_string(LineOf(file, record)) +
                                 ": the file holds no engine line of it, so the analysis program did not run it; a "
                                 "save writes its record alone until the element is edited";
        EXPECT_EQ(opened.read.notes, std::vector<std::string>{note});
        const std::string saved = SaveTwice();
        EXPECT_EQ(saved.find("\n" + start), std::string::npos) << saved;
        EXPECT_NE(saved.find(record), std::string::npos) << saved;
        EXPECT_EQ(againNotes.size(), 1U);
        ExpectRunsAlike(file, saved);

        // Edited (here renamed), the element writes its engine line again.
        AbsElement* element = nullptr;
        if (LineElement* line = ElementDB::Instance()->FindLineElementByName(name)) element = line;
        if (PanelElement* panel = ElementDB::Instance()->FindPanelElementByName(name)) element = panel;
        if (JointElement* joint = ElementDB::Instance()->FindJointElementByName(name)) element = joint;
        ASSERT_NE(element, nullptr);
        element->name = std::string(name) + "X";
        const std::string edited = SaveTwice();
        EXPECT_NE(edited.find("\n" + start.substr(0, start.size() - 1) + "X "), std::string::npos) << edited;
        EXPECT_TRUE(againNotes.empty()) << againNotes.front();
    }
}

// An edited engine line the model cannot hold (a panel's or joint's material the file does not
// define, a node it lacks, too few tokens): the engine stops on the file, and the open is refused,
// naming the record and both lines; the model held before stays.
struct RefusedLine {
    const char* what;
    const char* start;
    const char* line;
    const char* record;
    const char* why;     // the refusal after "its engine line <n>"
    bool alone = false;  // the refusal names the engine line alone, as it does without a record: why is whole
};

const RefusedLine kRefusedLines[] = {
    {"panel material", "Element  Panel  P1 ", "Element  Panel  P1 N1 N2 N4 N3 XMAT 0.01  1 0  0  ",
     "GUI_Element  Panel  P1 ",
     " names the material XMAT, which the file does not define; the analysis program stops on it, and the panel "
     "property set holds no missing material"},
    {"joint material", "Element  Joint  J1 ", "Element  Joint  J1  N4  N5  XMAT  10000  RZ  1 0  ",
     "GUI_Element  Joint  J1 ",
     " names the material XMAT, which the file does not define; the analysis program stops on it, and the joint "
     "property set holds no missing material"},
    {"truss node", "Element  Truss   T1 ", "Element  Truss   T1 N1 N8 STEEL 0.001  0 1  0 0 0  0  ",
     "GUI_Element  Truss   T1 ",
     "Element T1 of line 36 names the node N8, which the file does not define; the analysis program stops on it, and "
     "the model holds no element on a missing node",
     true},
    {"damper spring of its own material", "Element  Damper  D1 ",
     "Element  Damper  D1 N1 N2 GUI_dp0xMat0f_of_D1 1  50  1  1 0  0  0  ", "GUI_Element  VD_Element  D1 ",
     " gives the spring by the damper material GUI_dp0xMat0f_of_D1 otherwise than the record writes it; the program "
     "holds such a spring only by the stiffness of a property set"},
    {"short panel", "Element  Panel  P1 ", "Element  Panel  P1 N1 N2 N4 N3 STEEL", "GUI_Element  Panel  P1 ",
     "line 42: Element Panel P1 N1 N2 N4 N3 STEEL\nthe line holds 8 tokens where the analysis program reads at "
     "least 9; it stops on the line, and the model holds no such line; complete the line",
     true},
};

class ModelFileRefusedLineTest : public ModelFileElementLinesTest, public ::testing::WithParamInterface<RefusedLine> {};

TEST_P(ModelFileRefusedLineTest, TheOpenIsRefused)
{
    const RefusedLine& row = GetParam();
    const std::string program = ProgramFile();
    const std::string file = Replaced(program, row.start, row.line);
    const EngineRun run = EngineRun::Run(file);
    EXPECT_NE(run.exitStatus, 0) << run.out;

    ASSERT_TRUE(Open(program).read.completed);
    const std::string path = (directory / "EDITED.ipt").string();
    WriteFileText(path, file);
    const ModelFile::OpenResult refused = ModelFile::Open(session, path);
    EXPECT_FALSE(refused.read.completed);
    const std::string record = std::string(row.record);
    const std::string name = record.substr(record.find_last_of(' ', record.size() - 2) + 1,
                                           record.size() - record.find_last_of(' ', record.size() - 2) - 2);
    const std::string why = row.alone ? std::string(row.why)
                                      : "Element " + name + " of line " + std::to_string(LineOf(file, row.record)) +
                                            ": its engine line " + std::to_string(LineOf(file, row.line)) + row.why;
    EXPECT_NE(refused.read.message.find(why), std::string::npos) << refused.read.message << "\n" << why;
    // The model held before stays as it was.
    const std::string kept = (directory / "KEPT.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, kept), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadFileText(kept), program);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModelFileRefusedLineTest, ::testing::ValuesIn(kRefusedLines), RowName<RefusedLine>);

// A property set holds no missing name: a panel's or joint's set the file makes of an engine line
// (a file written for the engine alone) or reads from its own record naming a material the file
// does not define, or a damper's set naming such a section, refuses the open, naming the line; a
// save would lose the name. The model held before stays.
struct UndefinedSetMaterial {
    const char* what;
    bool program;       // an edit of the program's file, else of kEngineFile
    const char* start;  // the line replaced
    const char* line;
    const char* why;  // the refusal, "@" for the line's number
};

const UndefinedSetMaterial kUndefinedSetMaterials[] = {
    {"engine panel", false, "Element Panel P1 ", "Element Panel P1 N1 N2 N4 N3 XMAT 0.01",
     "Element P1 of line @ names the material XMAT, which the file does not define; the analysis program stops on "
     "it, and the panel property set holds no missing material"},
    {"engine joint", false, "Element Joint J1 ", "Element Joint J1 N4 N5 XMAT 1e4 RZ",
     "Element J1 of line @ names the material XMAT, which the file does not define; the analysis program stops on "
     "it, and the joint property set holds no missing material"},
    {"engine six degree of freedom joint", false, "Element Joint J1 ",
     "Element SixDJoint J1 N4 N5 STEEL STEEL XMAT STEEL STEEL STEEL 0 0 0 0 0 0",
     "Element J1 of line @ names the material XMAT, which the file does not define; the analysis program stops on "
     "it, and the joint property set holds no missing material"},
    {"panel set record", true, "GUI_PANEL_ELEMENT_PROPERTIES  P1_PEP ",
     "GUI_PANEL_ELEMENT_PROPERTIES  P1_PEP  XMAT  0.01",
     "GUI_PANEL_ELEMENT_PROPERTIES P1_PEP of line @ names the material XMAT, which the file does not define; the "
     "panel property set holds no missing material"},
    {"joint set record", true, "GUI_JOINT_ELEMENT_PROPERTIES  J1_JEP ",
     "GUI_JOINT_ELEMENT_PROPERTIES  J1_JEP  JOINT_ELEMENT  XMAT  10000  RZ  0  0  0",
     "GUI_JOINT_ELEMENT_PROPERTIES J1_JEP of line @ names the material XMAT, which the file does not define; the "
     "joint property set holds no missing material"},
    {"damper set record", true, "GUI_DAPMER_PROPERTIES  D1_VDP ",
     "GUI_DAPMER_PROPERTIES  D1_VDP  KELVIN_MODEL  DEFINED_By_SECTION  XSEC  DEFINED_By_DAMPER  50  1",
     "GUI_DAPMER_PROPERTIES D1_VDP of line @ names the section XSEC, which the file does not define; the "
     "velocity-dependent property set holds no missing section"},
};

class ModelFileUndefinedSetMaterialTest : public ModelFileElementLinesTest,
                                          public ::testing::WithParamInterface<UndefinedSetMaterial> {};

TEST_P(ModelFileUndefinedSetMaterialTest, TheOpenIsRefused)
{
    const UndefinedSetMaterial& row = GetParam();
    const std::string program = ProgramFile();
    const std::string file = Replaced(row.program ? program : kEngineFile, row.start, row.line);
    ASSERT_TRUE(Open(program).read.completed);
    const std::string path = (directory / "EDITED.ipt").string();
    WriteFileText(path, file);
    const ModelFile::OpenResult refused = ModelFile::Open(session, path);
    EXPECT_FALSE(refused.read.completed);
    std::string why = row.why;
    why.replace(why.find('@'), 1, std::to_string(LineOf(file, row.line)));
    EXPECT_NE(refused.read.message.find(why), std::string::npos) << refused.read.message << "\n" << why;
    const std::string kept = (directory / "KEPT.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, kept), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadFileText(kept), program);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModelFileUndefinedSetMaterialTest, ::testing::ValuesIn(kUndefinedSetMaterials),
                         RowName<UndefinedSetMaterial>);

// A file written for the engine alone whose truss or damper line makes the element's own section
// ("<name>_SEC"), or whose joint line its own set ("<name>_JEP"), under a tag the file already
// gives another: the element takes the line's own values under a free tag, and the file's record
// stays. An element line whose name an earlier one gave (in any case) replaces that element, as
// the engine replaces it. Either way the save runs as the file ran.
struct TakenTag {
    const char* what;
    const char* lines;  // put before the line of kEngineFile that begins with at
    const char* saved;  // a line the save holds
    const char* at = "LoadPattern NodalLoad";
    const char* also = nullptr;  // another line the save holds
};

const TakenTag kTakenTags[] = {
    {"truss beside a section of its name", "Section BCSection T1_SEC STEEL 0 0.5 1 1 1 1 1 1 1\n",
     "Element  Truss   T1 N1 N2 STEEL 0.001  "},
    {"truss beside a section of its name on another material", "Section BCSection T2_SEC ALU 0 0.002 0 0 0 0 0 0 0\n",
     "Element  Truss   T2 N3 N4 STEEL 0.002  "},
    {"damper beside a section of its name", "Section BCSection D1_SEC ALU 0 0.5 1 1 1 1 1 1 1\n",
     "Element  Damper  D1 N1 N2 STEEL 0.0005  50  1  "},
    {"bilinear damper beside a section of its name",
     "Section BCSection D2_SEC STEEL 0 0.5 1 1 1 1 1 1 1\nElement BilinearDamper D2 N3 N4 ALU 0.003 5 40 10\n",
     "Element  BilinearDamper  D2 N3 N4 ALU 0.003  5  40  10  "},
    {"joint given twice", "Element Joint J1 N4 N5 ALU 3000 RZ\n", "Element  Joint  J1  N4  N5  ALU  3000  RZ  "},
    {"truss given twice", "Element Truss t1 N1 N2 ALU 0.004\n", "Element  Truss   t1 N1 N2 ALU 0.004  "},
    {"damper given twice", "Element Damper D1 N1 N2 ALU 0.003 20\n", "Element  Damper  D1 N1 N2 ALU 0.003  20  1  "},
    {"damper given again as a bilinear damper", "Element BilinearDamper D1 N1 N2 ALU 0.003 5 40 10\n",
     "Element  BilinearDamper  D1 N1 N2 ALU 0.003  5  40  10  "},
    {"panel given twice", "Element Panel P1 N1 N2 N4 N3 ALU 0.02\n", "Element  Panel  P1 N1 N2 N4 N3 ALU 0.02  "},
    {"truss given again as a panel", "Element Panel T2 N1 N2 N4 N3 ALU 0.02\n",
     "Element  Panel  T2 N1 N2 N4 N3 ALU 0.02  "},
    {"joint given again as a six degree of freedom joint",
     "Element SixDJoint J1 N4 N5 STEEL STEEL STEEL STEEL STEEL STEEL 0 0 0 0 0 0\n",
     "Element  SixDJoint  J1  N4  N5  STEEL  STEEL  STEEL  STEEL  STEEL  STEEL  0  0  0  0  0  0  1  1  1  1  1  1  "
     "1 0  "},
    {"six degree of freedom joint given again as a joint",
     "Element SixDJoint J1 N4 N5 STEEL STEEL STEEL STEEL STEEL STEEL 0 0 0 0 0 0\n",
     "Element  Joint  J1  N4  N5  STEEL  10000  RZ  ", "Element Joint J1 "},
    // A record of a kind word the program does not know is kept as text; the engine never reads
    // it, so the element of its name stays.
    {"record of an unknown kind word after an element of its name", "GUI_Element `Truss T1 N1 N2 S1 0 1 0 0 0 0\n",
     "Element  Truss   T1 N1 N2 STEEL 0.001  ", "LoadPattern NodalLoad",
     "GUI_Element `Truss T1 N1 N2 S1 0 1 0 0 0 0\n"},
    // A line of a kind the program holds no element of is kept as text; of it and an element of
    // its name the later stays.
    {"joint given again as a line kept as text",
     "Element ThreeDRotationalJoint J1 N4 N5 N3 STEEL STEEL STEEL 1e4 1e4 1e4\n",
     "Element ThreeDRotationalJoint J1 N4 N5 N3 STEEL STEEL STEEL 1e4 1e4 1e4\n"},
    {"line kept as text given again as a joint",
     "Element ThreeDRotationalJoint J1 N4 N5 N3 STEEL STEEL STEEL 1e4 1e4 1e4\n",
     "Element  Joint  J1  N4  N5  STEEL  10000  RZ  ", "Element Joint J1 "},
    // A joint's own set "<name>_JEP" is the joint's where it holds the line's spring, else the
    // joint takes one of its own.
    {"joint beside a set of its name on another spring",
     "GUI_JOINT_ELEMENT_PROPERTIES J1_JEP JOINT_ELEMENT ALU 500 RY 0 0 0\n",
     "Element  Joint  J1  N4  N5  STEEL  10000  RZ  ", "Element Joint J1 ",
     "GUI_JOINT_ELEMENT_PROPERTIES  J1_JEP  JOINT_ELEMENT  ALU  500  RY  0  0  0\n"},
};

class ModelFileTakenTagTest : public ModelFileElementLinesTest, public ::testing::WithParamInterface<TakenTag> {};

TEST_P(ModelFileTakenTagTest, TheElementTakesItsOwnLine)
{
    const TakenTag& row = GetParam();
    std::string file = kEngineFile;
    file.insert(file.find(row.at), row.lines);
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find(row.saved), std::string::npos) << saved;
    if (row.also != nullptr) {
        EXPECT_NE(saved.find(row.also), std::string::npos) << saved;
    }
    // One element of the name reaches the engine.
    const auto nameOf = [](const std::string& line) {
        std::istringstream tokens(line);
        std::string keyword, kind, name;
        tokens >> keyword >> kind >> name;
        return keyword == "Element" ? name : std::string();
    };
    const std::string name = nameOf(row.saved);
    std::size_t engineLines = 0;
    std::istringstream lines(saved);
    for (std::string line; std::getline(lines, line);)
        if (Format::SameName(nameOf(line), name)) ++engineLines;
    EXPECT_EQ(engineLines, 1U) << saved;
    ExpectRunsAlike(file, saved);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModelFileTakenTagTest, ::testing::ValuesIn(kTakenTags), RowName<TakenTag>);

// A truss record on a node the file does not define beside its engine line on nodes it does: the
// engine ran the line, so the element is made of it (its section of the line's material and area),
// named, where the open dropped the element and the save ran without it.
TEST_F(ModelFileElementLinesTest, ARecordOnAMissingNodeBesideItsEngineLineTakesTheLine)
{
    const std::string program = ProgramFile();
    const std::string record = "GUI_Element  Truss   T1 N1 N2 ";
    const std::size_t at = program.find(record);
    ASSERT_NE(at, std::string::npos) << program;
    std::string file = program;
    file.replace(at, record.size(), "GUI_Element  Truss   T1 N1 N12 ");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string note = "Element T1 of line " + std::to_string(LineOf(file, "GUI_Element  Truss   T1 ")) +
                             ": its record names the node N12, which the file does not define; the analysis program "
                             "ran its engine line " +
                             std::to_string(LineOf(file, "Element  Truss   T1 ")) +
                             ", so the element is made of that line";
    EXPECT_NE(std::find(opened.read.notes.begin(), opened.read.notes.end(), note), opened.read.notes.end())
        << ::testing::PrintToString(opened.read.notes);
    const LineElement* t1 = ElementDB::Instance()->FindLineElementByName("T1");
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->nodeJ->name, "N2");
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find("Element  Truss   T1 N1 N2 STEEL 0.001  "), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
}

// An element line of a type the engine has none of, before or after an element of its name: the
// engine stops on it as it parses the file, before any element is made, so neither line replaces
// the other. The line stays text, named, beside the element, and a save stops the engine too.
TEST_F(ModelFileElementLinesTest, ALineOfATypeTheEngineRefusesReplacesNoElement)
{
    const std::string refused = "Element Truus T1 N1 N2 STEEL 0.001";
    for (const char* at : {"Element Truss T1 ", "LoadPattern NodalLoad"}) {
        SCOPED_TRACE(at);
        std::string file = kEngineFile;
        file.insert(file.find(at), refused + "\n");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const std::string note = "Element line " + std::to_string(LineOf(file, refused)) + " (" + refused +
                                 "): the engine refuses the line (\"Unsupported element type\") and stops there; it "
                                 "is kept as the file holds it, as text, so that a save stops the engine too";
        EXPECT_NE(std::find(opened.read.notes.begin(), opened.read.notes.end(), note), opened.read.notes.end())
            << ::testing::PrintToString(opened.read.notes);
        EXPECT_NE(ElementDB::Instance()->FindLineElementByName("T1"), nullptr);
        const std::string saved = SaveTwice();
        EXPECT_NE(saved.find(refused + "\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("Element  Truss   T1 N1 N2 STEEL 0.001  "), std::string::npos) << saved;
        EXPECT_EQ(EngineRun::Run(file).exitStatus, 1);
        ExpectRunsAlike(file, saved);
    }
}

// Element lines kept as text (a kind the program does not hold), one given again after a line the
// engine stops on: the engine meets them in a save in the file's order, so it stops on that line
// before the later one redefines the element, as it does on the file, with the same messages.
TEST_F(ModelFileElementLinesTest, KeptLinesGivenAgainStayInTheFilesOrder)
{
    const std::string kept = "Element BeamColumn02 K1 N1 N2 S\n"
                             "Element BeamColumn02 K2 N9 N2 S\n"
                             "Element BeamColumn02 K1 N3 N4 S\n";
    std::string file = kEngineFile;
    file.insert(file.find("Element Truss T1 "), "Section BCSection S STEEL 0 0.01 1e-4 6e-5 1.5e-4 1 1 0 0\n");
    file.insert(file.find("LoadPattern NodalLoad"), kept);
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find(kept), std::string::npos) << saved;
    // The whole error stream, less the places of the lines the messages name and the run's folder.
    const auto messages = [](const EngineRun& run) {
        std::istringstream lines(run.err);
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Input line ", 0) != 0) kept += line + "\n";
        const std::string place = run.folder.string();
        for (std::size_t at; (at = kept.find(place)) != std::string::npos;) kept.erase(at, place.size());
        return kept;
    };
    const EngineRun onFile = EngineRun::Run(file);
    EXPECT_EQ(onFile.exitStatus, 1);
    EXPECT_EQ(messages(EngineRun::Run(saved)), messages(onFile));
}

// A line of a type the engine refuses naming the element-load case of a beam of the model: the
// case and its records are kept beside it, once, whatever the saves (the beam writes its own).
TEST_F(ModelFileElementLinesTest, TheCaseOfAKeptLineIsKeptOnceBesideTheModelsOwn)
{
    std::string file = RefusalExamples::BaseText(RefusalExamples::Base::LoadedCantilever);
    file.insert(file.find("GUI_Analysis"), "Element BeamCoumn K1 N1 N2 S1 0 0 0 E1_ElemCase 1\n");
    ASSERT_TRUE(Open(file).read.completed);
    const std::string saved = SaveTwice();
    const std::size_t first = saved.find("ElemLoadCase E1_ElemCase");
    ASSERT_NE(first, std::string::npos) << saved;
    EXPECT_EQ(saved.find("ElemLoadCase E1_ElemCase", first + 1), std::string::npos) << saved;
    EXPECT_EQ(EngineRun::Run(file).exitStatus, 1);
    ExpectRunsAlike(file, saved);
}

// The program's file with the truss T2's two lines given again on other nodes: the engine keeps the
// later T2, and so does the open, with the engine's warning at its record.
TEST_F(ModelFileElementLinesTest, ARecordGivenAgainReplacesTheElement)
{
    const std::string program = ProgramFile();
    const std::size_t at = program.find("Element  Truss   T2 ");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = program.find('\n', program.find("GUI_Element  Truss   T2 ")) + 1;
    std::string again = program.substr(at, end - at);
    for (std::size_t n = again.find("N3 N4"); n != std::string::npos; n = again.find("N3 N4"))
        again.replace(n, 5, "N1 N4");
    const std::string file = program.substr(0, end) + again + program.substr(end);
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    ASSERT_NE(Line("T2"), nullptr);
    EXPECT_EQ(Line("T2")->nodeI->name, "N1");
    EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 3U);  // T1, T2 and D1
    const auto log = opened.read.errorLog.find("ReadElementDB()");
    ASSERT_NE(log, opened.read.errorLog.end());
    ASSERT_EQ(log->second.size(), 1U);
    EXPECT_NE(log->second[0].find("Warning: Element T2 is redefined!"), std::string::npos) << log->second[0];
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find("Element  Truss   T2 N1 N4 STEEL 0.002  "), std::string::npos) << saved;
    EXPECT_EQ(saved.find("T2 N3 N4"), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
}

// The program's file with the truss T2's engine line given once more before its own, on another
// area: the engine warns that the later line redefines T2 and runs the later; the open names both
// lines, and the save, holding one, runs alike.
TEST_F(ModelFileElementLinesTest, AnEngineLineGivenAgainBesideItsRecordIsNamed)
{
    const std::string program = ProgramFile();
    const std::size_t at = program.find("Element  Truss   T2 ");
    ASSERT_NE(at, std::string::npos);
    const std::string file = program.substr(0, at) + "Element Truss T2 N3 N4 STEEL 0.005\n" + program.substr(at);
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const unsigned first = LineOf(file, "Element Truss T2 N3 N4 STEEL 0.005");
    const std::string note = "Element T2 of line " + std::to_string(first + 1) + ": it defines element T2 of line " +
                             std::to_string(first) + " again; the later line holds, as the analysis program takes it";
    EXPECT_NE(std::find(opened.read.notes.begin(), opened.read.notes.end(), note), opened.read.notes.end())
        << ::testing::PrintToString(opened.read.notes);
    const std::string saved = SaveTwice();
    EXPECT_EQ(saved.find("STEEL 0.005"), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
}

// The truss T1 and the panel P1 deleted in the program leave their section T1_SEC and property set
// P1_PEP in the model and in its save; engine lines of those names added to the save by hand (on
// another material and size) are what the engine runs, and the open gives each element its own.
TEST_F(ModelFileElementLinesTest, ElementsAddedByHandAfterADeleteTakeTheirOwnLines)
{
    ASSERT_TRUE(Open(kEngineFile, "ENGINE.ipt").read.completed);
    DeleteElementCommand remove({Line("T1")}, {}, {Panel("P1")});
    remove.Execute();
    const std::string program = SaveTwice();
    ASSERT_NE(program.find("Section BCSection T1_SEC STEEL 0 0.001 "), std::string::npos) << program;
    ASSERT_NE(program.find("GUI_PANEL_ELEMENT_PROPERTIES  P1_PEP  STEEL  0.01\n"), std::string::npos) << program;

    std::string file = program;
    file.insert(file.find("\n% MATERIAL DATA %"),
                "\nElement Truss T1 N1 N2 ALU 0.004\nElement Panel P1 N1 N2 N4 N3 ALU 0.02");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    ASSERT_NE(Line("T1"), nullptr);
    ASSERT_NE(Line("T1")->section, nullptr);
    EXPECT_EQ(Line("T1")->section->GetTag(), "T1_SEC1");
    ASSERT_NE(Panel("P1"), nullptr);
    ASSERT_NE(Panel("P1")->properties, nullptr);
    EXPECT_EQ(Panel("P1")->properties->GetTag(), "P1_PEP1");
    EXPECT_EQ(Panel("P1")->properties->thickness, 0.02F);
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find("Element  Truss   T1 N1 N2 ALU 0.004  "), std::string::npos) << saved;
    EXPECT_NE(saved.find("Element  Panel  P1 N1 N2 N4 N3 ALU 0.02  "), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
}

}  // namespace
