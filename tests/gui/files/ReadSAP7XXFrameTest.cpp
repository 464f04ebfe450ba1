// The foreign text model reader's frame: which lines of an s2k file are read, how they are filed
// under their tables, the units of the SYSTEM table, the order of the read steps, the number
// conversions, and what a file that cannot be opened or a failing step leave behind.
#include "base/units/UnitControlCenter.h"
#include "files/ModelFile.h"
#include "files/ReadSAP7XX.h"
#include "model/Node.h"
#include "model/NodeDB.h"

#include "files/support/ReaderTestSupport.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using FileLines = std::map<std::string, std::vector<unsigned>>;

std::string DataFile(const std::string& name)
{
    return (std::filesystem::path(TestPaths::GoldenModel()).parent_path() / name).string();
}

std::string CurrentUnits()
{
    const auto* units = UnitControlCenter::Instance();
    return UnitControlCenter::NameOf(units->CurrentForceUnit()) + "-" +
           UnitControlCenter::NameOf(units->CurrentLengthUnit());
}

// The table index with every stored line named by its line in the file.
FileLines IndexByFileLine(const ReadSAP7XX& reader)
{
    FileLines index;
    for (const auto& [table, lines] : reader.CommandIndex())
        for (unsigned line : lines) index[table].push_back(reader.FileLineNumber(line));
    return index;
}

// Records the operations the driver runs itself (not those they call in turn), and can make one
// of them fail on the first number of a line of its table that is not one.
class StepProbe : public ReadSAP7XX {
public:
    std::vector<std::string> calls;
    std::string failIn;  // the operation that reads its table's second tokens strictly
    std::string failTable;

#define S2K_PROBE(op)                                                                                                  \
    void op() override                                                                                                 \
    {                                                                                                                  \
        Enter(#op);                                                                                                    \
        ReadSAP7XX::op();                                                                                              \
        --depth;                                                                                                       \
    }
    S2K_PROBE(SetCommandIndex)
    S2K_PROBE(ReadUnit)
    S2K_PROBE(ReadNodeLoadDB)
    S2K_PROBE(ReadEnergyGpDB)
    S2K_PROBE(ReadForceGpDB)
    S2K_PROBE(ReadInteractionSurface)
    S2K_PROBE(ReadRigidEndZone)
    S2K_PROBE(ReadMaterial)
    S2K_PROBE(ReadSection)
    S2K_PROBE(ReadGridDB)
    S2K_PROBE(ReadNodalLoad)
    S2K_PROBE(ReadNodalMass)
    S2K_PROBE(ReadNodalLinearSpring)
    S2K_PROBE(ReadElementDB)
    S2K_PROBE(ReadConstraintDB)
    S2K_PROBE(ReadAnalysis)
    S2K_PROBE(ReadOutputSettingCommand)
    S2K_PROBE(ReadNodalAbsRespCommand)
    S2K_PROBE(ReadNodalRelRespCommand)
    S2K_PROBE(ReadFEF)
    S2K_PROBE(ReadGUISection)
#undef S2K_PROBE

    // The joint step also puts a node of its own into the store, so that a later failure has
    // something to take back.
    void ReadNodeDB() override
    {
        Enter("ReadNodeDB");
        ReadSAP7XX::ReadNodeDB();
        auto node = std::make_unique<Node>(900, 0.0F, 0.0F, 0.0F);
        node->name = "PROBE";
        nodeDB->AdoptNode(std::move(node));
        --depth;
    }

    void ReadShellAreas() override
    {
        Enter("ReadShellAreas");
        ReadSAP7XX::ReadShellAreas();
        --depth;
    }

    // Called by the derived probe after a step: every line of the table with exactly three
    // tokens is passed over, and in every line with more the second token's text from its third
    // character on must be a number.
    void Strictly(const std::string& op)
    {
        if (op != failIn) return;
        for (unsigned line : TableLines(failTable)) {
            currentLine = line;
            if (TokenCount(line) == 3) PassOver(line, failTable + " line of three tokens");
            if (TokenCount(line) > 3) ToDoubleStrict(TextFrom(Token(line, 1), 3));
        }
        currentLine = NoLine;
    }

private:
    void Enter(const char* name)
    {
        if (depth == 0) calls.push_back(name);
        ++depth;
    }
    int depth = 0;
};

// The probe with its strict reading wired into the shell and section steps.
class FailingProbe : public StepProbe {
public:
    void ReadShellAreas() override
    {
        StepProbe::ReadShellAreas();
        Strictly("ReadShellAreas");
    }
    void ReadSection() override
    {
        StepProbe::ReadSection();
        Strictly("ReadSection");
    }
};

class ReadSAP7XXFrame : public ReaderFileTest {
protected:
    RecordingUi ui;
};

// ---------------------------------------------------------------------------------------------
// Lines, tables and units

struct FrameCase {
    const char* name;
    const char* text;
    FileLines index;                    // table -> lines of the file, in order
    unsigned kept;                      // lines kept in memory
    const char* units;                  // the model's units after the read
    std::vector<std::string> messages;  // shown during the read
};

const FrameCase FrameCases[] = {
    {"SystemAndOneJoint",
     "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN\nJOINT\n  1  X=0  Y=0  Z=0\nEND\n",
     {{"SYSTEM", {1, 2}}, {"JOINT", {3, 4}}},
     5,
     "kN-m",
     {}},
    {"LowerCaseEndStopsTheFile",
     "SYSTEM\n  LENGTH=m  FORCE=kN\nJOINT\n  1  X=0  Y=0  Z=0\nend\nJOINT\n  2  X=0  Y=0  Z=0\n",
     {{"SYSTEM", {1, 2}}, {"JOINT", {3, 4}}},
     5,
     "kN-m",
     {}},
    {"EndFollowedByMoreLettersStopsTheFile",
     // The end line is kept, in the table it closes.
     "SYSTEM\n  LENGTH=cm  FORCE=kgf\nJOINT\n  1  X=0  Y=0  Z=0\nENDX OF MODEL\nSYSTEM\n  LENGTH=ft  FORCE=kip\n",
     {{"SYSTEM", {1, 2}}, {"JOINT", {3, 4, 5}}},
     5,
     "kgf-cm",
     {}},
    {"IndentedEndStopsTheFile",
     "SYSTEM\n  LENGTH=mm  FORCE=N\nJOINT\n  1  X=0  Y=0  Z=0\n      END\nJOINT\n  2  X=0  Y=0  Z=0\n",
     {{"SYSTEM", {1, 2}}, {"JOINT", {3, 4}}},
     5,
     "N-mm",
     {}},
    {"AFileWithoutEndEndsAtItsEnd",
     "SYSTEM\n  LENGTH=m  FORCE=Ton\nJOINT\n  1  X=0  Y=0  Z=0",
     {{"SYSTEM", {1, 2}}, {"JOINT", {3, 4}}},
     4,
     "Ton-m",
     {}},
    {"ATableTwiceHasBothAppearancesInOneList",
     "SYSTEM\n  LENGTH=m  FORCE=kN\nJOINT\n  1  X=0  Y=0  Z=0\nMASS\n  ADD=1  U1=2\n"
     "JOINT\n  2  X=3  Y=0  Z=0\nEND\n",
     {{"SYSTEM", {1, 2}}, {"JOINT", {3, 4, 7, 8}}, {"MASS", {5, 6}}},
     9,
     "kN-m",
     {}},
    {"CommentLinesTakeNoPlaceAndKeepTheTable",
     "SYSTEM\n  LENGTH=m  FORCE=kN\nJOINT\n; first joint\n  1  X=0  Y=0  Z=0\n\n$ second\n"
     "  2  X=3  Y=0  Z=0\n  ; MASS\nEND\n",
     {{"SYSTEM", {1, 2}}, {"JOINT", {3, 5, 8}}},
     6,
     "kN-m",
     {}},
    {"LowerCaseSectionWordsMakeNoHeader",
     "SYSTEM\n  LENGTH=m  FORCE=kN\nFRAME SECTION\n  NAME=A  MAT=C  SH=R  T=0.5,0.4\n"
     "frame section\n  NAME=B  MAT=C  SH=R  T=0.3,0.3\nJOINT\n  1  X=0  Y=0  Z=0\nEND\n",
     {{"SYSTEM", {1, 2}}, {"FRAME SECTION", {3, 4, 5, 6}}, {"JOINT", {7, 8}}},
     9,
     "kN-m",
     {}},
    {"LongerSectionWordsOpenATableNobodyReads",
     "SYSTEM\n  LENGTH=m  FORCE=kN\nFRAME\n  C1  J=1,2  SEC=A  NSEG=2  ANG=0\nFRAMES SECTIONS\n"
     "  C2  J=2,3  SEC=A  NSEG=2  ANG=0\nSHELL SECTION\n  NAME=S  MAT=C  TH=0.2\nJOINT\n  1  X=0  Y=0  Z=0\nEND\n",
     {{"SYSTEM", {1, 2}}, {"FRAME", {3, 4}}, {"SHELL SECTION", {7, 8}}, {"JOINT", {9, 10}}},
     11,
     "kN-m",
     {}},
    {"SingleTokenLinesWithAndWithoutAddOrType",
     "SYSTEM\n  LENGTH=m  FORCE=kN\nRESTRAINT\n  ADD=1  DOF=U1,U2,U3\n  ADD=2\n  TYPE=FIXED\n"
     "MASS\n  ADD=1  U1=2\n  C7\n  ADD=2  U1=3\nLOAD\n  NAME=DEAD  TYPE=DEAD\nJOINT\n  1  X=0  Y=0  Z=0\nEND\n",
     {{"SYSTEM", {1, 2}}, {"RESTRAINT", {3, 4, 5, 6}}, {"MASS", {7, 8}}, {"LOAD", {11, 12}}, {"JOINT", {13, 14}}},
     15,
     "kN-m",
     {}},
    {"LinesBeforeTheFirstTableAndUnknownTablesAreIgnored",
     "File written by hand\nCONSTRAINTS\n  NAME=D1  TYPE=DIAPH\nCONSTRAINT\n  NAME=D1  TYPE=DIAPH\n"
     "SYSTEM\n  LENGTH=m  FORCE=kN\nJOINT\n  1  X=0  Y=0  Z=0\nEND\n",
     {{"CONSTRAINT", {4, 5}}, {"SYSTEM", {6, 7}}, {"JOINT", {8, 9}}},
     10,
     "kN-m",
     {}},
    {"LengthAndForceJoinedByAComma",
     "SYSTEM\n  DOF=UX,UY,UZ  LENGTH=M,FORCE=KN\nJOINT\n  1  X=0  Y=0  Z=0\nEND\n",
     {{"SYSTEM", {1, 2}}, {"JOINT", {3, 4}}},
     5,
     "kN-m",
     {}},
    {"ALaterUnitWins",
     "SYSTEM\n  LENGTH=ft  FORCE=kip\n  DOF=UX  LENGTH=mm\nJOINT\n  1  X=0  Y=0  Z=0\nEND\n",
     {{"SYSTEM", {1, 2, 3}}, {"JOINT", {4, 5}}},
     6,
     "kip-mm",
     {}},
    {"LinesOfTheOldPlatform",
     "SYSTEM\r\n  LENGTH=m  FORCE=kN\r\nJOINT\r\n  1  X=0  Y=0  Z=0\r\nEND\r\n",
     {{"SYSTEM", {1, 2}}, {"JOINT", {3, 4}}},
     5,
     "kN-m",
     {}},
    {"NoSystemTableTakesPoundsAndInches",
     "JOINT\n  1  X=0  Y=0  Z=0\nEND\n",
     {{"JOINT", {1, 2}}},
     3,
     "lb-in",
     {"Invalid Force Unit", "Invalid Length Unit"}},
    {"UnknownUnitWords",
     "SYSTEM\n  LENGTH=yd  FORCE=kN\nJOINT\n  1  X=0  Y=0  Z=0\nEND\n",
     {{"SYSTEM", {1, 2}}, {"JOINT", {3, 4}}},
     5,
     "kN-in",
     {"Invalid Length Unit"}},
};

class ReadSAP7XXFrameCases : public ReadSAP7XXFrame, public testing::WithParamInterface<FrameCase> {};

TEST_P(ReadSAP7XXFrameCases, FilesTheLinesUnderTheirTablesAndTakesTheUnits)
{
    const FrameCase& c = GetParam();
    const std::string path = WriteFile("model.s2k", c.text);
    ReadSAP7XX reader;
    const ReadResult result = reader.ReadFile(path);

    EXPECT_TRUE(result.opened);
    EXPECT_TRUE(result.completed) << result.message;
    EXPECT_EQ(IndexByFileLine(reader), c.index);
    EXPECT_EQ(reader.LineCount(), c.kept);
    EXPECT_EQ(CurrentUnits(), c.units);
    EXPECT_EQ(ui.messages, c.messages);
    EXPECT_EQ(reader.Title(), "SAP7XX");
    EXPECT_EQ(reader.FirstLine(), "SAP7XX");
    // No echo log beside the file.
    EXPECT_FALSE(std::filesystem::exists(path + "_echo"));
    // The bar never passes the nine counted steps of 22 and is closed at the end.
    ASSERT_FALSE(ui.progress.empty());
    EXPECT_LE(*std::max_element(ui.progress.begin(), ui.progress.end()), 40);
    EXPECT_EQ(ui.progressClosed, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadSAP7XXFrameCases, testing::ValuesIn(FrameCases),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(ReadSAP7XXFrame, TheUnitNamesStayAsTheFileWritesThem)
{
    ReadSAP7XX reader;
    reader.ReadFile(WriteFile("model.s2k", "SYSTEM\n  LENGTH=M,FORCE=KN\nJOINT\n  1  X=0  Y=0  Z=0\nEND\n"));
    EXPECT_EQ(reader.ForceUnitWord(), "KN");
    EXPECT_EQ(reader.LengthUnitWord(), "M");
    EXPECT_EQ(CurrentUnits(), "kN-m");
}

TEST_F(ReadSAP7XXFrame, ALineIsReadWholeHoweverLong)
{
    // A joint label of 3000 characters and 700 tokens on one line: nothing is cut.
    const std::string label(3000, 'J');
    std::string many = "  ADD=1";
    for (int k = 0; k < 700; ++k) many += "  U1=1";
    ReadSAP7XX reader;
    reader.ReadFile(WriteFile("model.s2k", "JOINT\n  " + label + "  X=0  Y=0  Z=0\nMASS\n" + many + "\nEND\n"));
    const auto& joints = reader.TableLines("JOINT");
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(reader.Token(joints[1], 0), label);
    const auto& masses = reader.TableLines("MASS");
    ASSERT_EQ(masses.size(), 2u);
    EXPECT_EQ(reader.TokenCount(masses[1]), 701u);
}

// ---------------------------------------------------------------------------------------------
// The read order

TEST_F(ReadSAP7XXFrame, RunsTheStepsThatReadTablesInTheFamilysOrder)
{
    StepProbe reader;
    const ReadResult result = reader.ReadFile(DataFile("frame_column.s2k"));
    ASSERT_TRUE(result.completed) << result.message;
    const std::vector<std::string> expected = {
        "SetCommandIndex", "ReadUnit",   "ReadInteractionSurface", "ReadMaterial",  "ReadSection",
        "ReadNodeDB",      "ReadGridDB", "ReadNodalMass",          "ReadElementDB", "ReadConstraintDB",
        "ReadShellAreas",
    };
    EXPECT_EQ(reader.calls, expected);
}

// A failing step stops the read; the result names the step as the family calls it ("ReadFEF" for
// the shells), the message the table it was reading in words ("Shells"), the line of the file and
// the text that is not a number.
struct FailureCase {
    const char* name;
    const char* op;
    const char* table;
    const char* step;
    const char* heading;  // the message's heading: the table in words
    unsigned fileLine;
    const char* lineText;
};

const FailureCase FailureCases[] = {
    {"Shells", "ReadShellAreas", "SHELL", "ReadFEF", "Shells", 27, "S2 J=X 2 4 3"},
    {"Sections", "ReadSection", "FRAME SECTION", "ReadSection", "Frame sections", 17, "NAME=COL MAT=STEEL SH=R T=1 1"},
};

class ReadSAP7XXFailures : public ReadSAP7XXFrame, public testing::WithParamInterface<FailureCase> {};

TEST_P(ReadSAP7XXFailures, AFailingStepNamesItselfAndItsLineAndTheLaterStepsDoNotRun)
{
    const FailureCase& c = GetParam();
    FailingProbe reader;
    reader.failIn = c.op;
    reader.failTable = c.table;
    const ReadResult result = reader.ReadFile(DataFile("frame_failing.s2k"));
    EXPECT_TRUE(result.opened);
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.failedStep, c.step);
    const std::string where = "line " + std::to_string(c.fileLine) + ": " + c.lineText;
    EXPECT_EQ(result.message.rfind(std::string(c.heading) + "\n" + where + "\n", 0), 0u) << result.message;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], result.message);
    EXPECT_EQ(reader.calls.back(), c.op);
    EXPECT_EQ(ui.progressClosed, 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, ReadSAP7XXFailures, testing::ValuesIn(FailureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What is left behind

TEST_F(ReadSAP7XXFrame, AFileThatCannotBeOpenedSaysSoWithItsPathAndChangesNothing)
{
    UnitControlCenter::Instance()->Read("kgf", "cm");
    auto node = std::make_unique<Node>(1, 1.0F, 2.0F, 3.0F);
    node->name = "KEEP";
    NodeDB::Instance()->AdoptNode(std::move(node));

    for (const std::string& path : {(directory / "missing.s2k").string(), directory.string()}) {
        ui.messages.clear();
        ModelFileSession session;
        const auto opened = ModelFile::OpenForeign(session, path, std::make_unique<ReadSAP7XX>());
        EXPECT_FALSE(opened.read.opened);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Cannot open file sample " + path});
        EXPECT_NE(NodeDB::Instance()->FindNode("KEEP"), nullptr);
        EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 1);
        EXPECT_EQ(CurrentUnits(), "kgf-cm");
        EXPECT_TRUE(session.InputFilePath.empty());
    }
}

TEST_F(ReadSAP7XXFrame, AFailingStepBringsTheModelHeldBeforeBack)
{
    // The model held before: one node in kgf and cm, opened from its model file.
    const std::string before = WriteFile("before.ipt", "KORVAL\nKept model\nkgf\ncm\nNode  KEEP  1  2  3\nSTOP\n");
    ModelFileSession session;
    ASSERT_TRUE(ModelFile::Open(session, before).read.completed);
    ASSERT_NE(NodeDB::Instance()->FindNode("KEEP"), nullptr);

    auto probe = std::make_unique<FailingProbe>();
    probe->failIn = "ReadShellAreas";
    probe->failTable = "SHELL";
    const auto opened = ModelFile::OpenForeign(session, DataFile("frame_failing.s2k"), std::move(probe));
    EXPECT_TRUE(opened.read.opened);
    EXPECT_FALSE(opened.read.completed);
    EXPECT_EQ(opened.read.failedStep, "ReadFEF");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("Shells\nline 27: ", 0), 0u) << ui.messages[0];

    // The node the joint step made is gone, the node and the units held before are back.
    EXPECT_EQ(NodeDB::Instance()->FindNode("PROBE"), nullptr);
    const Node* kept = NodeDB::Instance()->FindNode("KEEP");
    ASSERT_NE(kept, nullptr);
    EXPECT_FLOAT_EQ(kept->x, 1);
    EXPECT_FLOAT_EQ(kept->y, 2);
    EXPECT_FLOAT_EQ(kept->z, 3);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 1);
    EXPECT_EQ(CurrentUnits(), "kgf-cm");
    EXPECT_EQ(session.InputFilePath, before);
    EXPECT_EQ(session.AnalysisTitle, "Kept model");
    EXPECT_TRUE(opened.passedOver.empty());
}

TEST_F(ReadSAP7XXFrame, RecordsPassedOverAreNamedByTheirLineOfTheFile)
{
    // The shell step of the probe passes over the lines of three tokens and reads the others.
    auto probe = std::make_unique<FailingProbe>();
    probe->failIn = "ReadShellAreas";
    probe->failTable = "SHELL";
    const std::string path =
        WriteFile("model.s2k", "SYSTEM\n  LENGTH=m  FORCE=kN\n\n; shells\nSHELL\n  S1  J=1  2\n$ note\n"
                               "  S2  J=1,2,3,4\n  S3  J=5  6\nJOINT\n  1  X=0  Y=0  Z=0\nEND\n");
    ModelFileSession session;
    const auto opened = ModelFile::OpenForeign(session, path, std::move(probe));
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    // The shell step itself names the two short lines first, then the probe does.
    EXPECT_EQ(opened.passedOver, "4 records of " + path +
                                     " were not imported:\nline 6: SHELL S1: fewer than 5 items\n"
                                     "line 9: SHELL S3: fewer than 5 items\n"
                                     "line 6: SHELL line of three tokens\n"
                                     "line 9: SHELL line of three tokens");
    EXPECT_EQ(session.InputFilePath, path);
    EXPECT_EQ(session.AnalysisTitle, "SAP7XX");
}

// ---------------------------------------------------------------------------------------------
// Files that give no model

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct RefusalCase {
    const char* name;
    const char* fixture;  // a file of the test data, or null for text
    const char* text;
    const char* says;  // what the message says after the path
};

constexpr const char* kNoJoints =
    " was not imported: it has no joints (no JOINT table with a line of a joint name and X=, "
    "Y=, Z=). ";
constexpr const char* kKeywordFormRead =
    "The import reads s2k files in the keyword form: tables such as SYSTEM, JOINT, MATERIAL, FRAME SECTION, FRAME "
    "and SHELL, whose lines read like \"1  X=0  Y=0  Z=0\". The model held before is kept.";

const RefusalCase RefusalCases[] = {
    {"TableFormHeaders", "s2k_table_form.s2k", nullptr,
     " is an s2k file in the table form (line 3: TABLE: \"PROGRAM CONTROL\"), which this import does not read; it "
     "was not imported. "},
    {"TableFormRowsWithoutHeader", "s2k_table_rows.s2k", nullptr,
     " is an s2k file in the table form (line 2: Joint=1 CoordSys=GLOBAL CoordType=Cartesian XorR=0 Y=0 Z=0), which "
     "this import does not read; it was not imported. "},
    // Rows of the table form under a table the keyword form does not have, even beside a joint.
    {"TableFormRowsBesideAKeywordJoint", nullptr,
     "SYSTEM\n  LENGTH=m  FORCE=kN\nJOINT\n  1  X=0  Y=0  Z=0\nCOORDINATES\n  Joint=2  CoordSys=GLOBAL  XorR=3\nEND\n",
     " is an s2k file in the table form (line 6: Joint=2 CoordSys=GLOBAL XorR=3), which this import does not read; "
     "it was not imported. "},
    {"KeywordFormWithoutJoint", "s2k_no_joints.s2k", nullptr, kNoJoints},
    {"SystemTableAlone", nullptr, "SYSTEM\n  LENGTH=m  FORCE=kN\nEND\n", kNoJoints},
    {"JointLinesOfOtherTokenCounts", nullptr,
     "SYSTEM\n  LENGTH=m  FORCE=kN\nJOINT\n  1  X=0  Y=0\n  2  X=0  Y=0  Z=0  W=1\nEND\n", kNoJoints},
    {"AnEmptyFile", nullptr, "", kNoJoints},
    {"APictureRenamed", "s2k_binary_png.s2k", nullptr, kNoJoints},
};

class ReadSAP7XXRefusals : public ReadSAP7XXFrame, public testing::WithParamInterface<RefusalCase> {};

// A file that gives no model is refused with one message before any store is touched: the model
// held before, its units and its session stay, the file is left as it was and nothing is written.
TEST_P(ReadSAP7XXRefusals, AFileThatGivesNoModelIsRefusedAndTheModelHeldBeforeStays)
{
    const RefusalCase& c = GetParam();
    const std::string before = WriteFile("before.ipt", "KORVAL\nKept model\nkgf\ncm\nNode  KEEP  1  2  3\nSTOP\n");
    ModelFileSession session;
    ASSERT_TRUE(ModelFile::Open(session, before).read.completed);
    const ModelFileSession held = session;
    ui.messages.clear();
    ui.progressClosed = 0;

    std::string path;
    if (c.fixture != nullptr) {
        path = (directory / c.fixture).string();
        std::filesystem::copy_file(DataFile(c.fixture), path);
    } else {
        path = WriteFile("model.s2k", c.text);
    }
    const std::string bytes = FileBytes(path);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    const auto opened = ModelFile::OpenForeign(session, path, std::make_unique<ReadSAP7XX>());
    EXPECT_TRUE(opened.read.opened);
    EXPECT_FALSE(opened.read.completed);
    EXPECT_EQ(opened.read.message, path + c.says + kKeywordFormRead);
    EXPECT_EQ(ui.messages, std::vector<std::string>{opened.read.message});
    EXPECT_EQ(ui.progressClosed, 1);
    EXPECT_TRUE(opened.passedOver.empty());

    const Node* kept = NodeDB::Instance()->FindNode("KEEP");
    ASSERT_NE(kept, nullptr);
    EXPECT_FLOAT_EQ(kept->x, 1);
    EXPECT_FLOAT_EQ(kept->y, 2);
    EXPECT_FLOAT_EQ(kept->z, 3);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 1);
    EXPECT_EQ(CurrentUnits(), "kgf-cm");
    EXPECT_EQ(session.InputFilePath, held.InputFilePath);
    EXPECT_EQ(session.AnalysisTitle, "Kept model");

    EXPECT_EQ(FileBytes(path), bytes);
    std::vector<std::filesystem::path> after;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) after.push_back(entry.path());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, files);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadSAP7XXRefusals, testing::ValuesIn(RefusalCases),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Tables of the keyword form that the import does not read, written with keys in capitals, do
// not make a file the table form.
TEST_F(ReadSAP7XXFrame, KeywordTablesNotReadDoNotRefuseTheFile)
{
    ReadSAP7XX reader;
    const ReadResult result = reader.ReadFile(
        WriteFile("model.s2k", "SYSTEM\n  LENGTH=m  FORCE=kN\nJOINT\n  1  X=0  Y=0  Z=0\nCOMBO\n  NAME=C1  TYPE=ADD\n"
                               "  NAME=C1  LOAD=DEAD  SF=1.4\nPATTERN\n  NAME=DEFAULT\nEND\n"));
    EXPECT_TRUE(result.completed) << result.message;
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_NE(NodeDB::Instance()->FindNode("1"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Conversions

TEST(ReadSAP7XXNumbers, TheStrictConversionTakesOnlyAWholeDecimalNumber)
{
    const std::pair<const char*, double> taken[] = {
        {"1.5", 1.5}, {"-2", -2}, {" 3e2 ", 300},     {".5", 0.5},
        {"5.", 5},    {"+4", 4},  {"2.5E+07", 2.5e7}, {"-1.25e-3", -1.25e-3},
    };
    for (const auto& [text, value] : taken) EXPECT_DOUBLE_EQ(ReadSAP7XX::ToDoubleStrict(text), value) << text;

    for (const char* text :
         {"", " ", "abc", "1.5x", "e5", "1e", "1e+", ".", "-", "--1", "1..2", "nan", "inf", "1e39", "0x10"})
        EXPECT_THROW(ReadSAP7XX::ToDoubleStrict(text), ReaderError) << '"' << text << '"';
}

TEST(ReadSAP7XXNumbers, TheLeadingNumberConversionTakesWhatBeginsTheText)
{
    const std::pair<const char*, double> taken[] = {{"3.5m", 3.5}, {"abc", 0}, {"", 0}, {"-2,4", -2}, {"12A", 12}};
    for (const auto& [text, value] : taken) EXPECT_DOUBLE_EQ(ReadSAP7XX::ToDouble(text), value) << text;
}

TEST(ReadSAP7XXNumbers, TextFromAPositionIsEmptyPastTheToken)
{
    const std::tuple<const char*, std::size_t, const char*> cases[] = {
        {"LENGTH=M", 8, "M"}, {"LENGTH=", 8, ""}, {"FORCE=KN", 7, "KN"},
        {"J=1", 3, "1"},      {"J=", 3, ""},      {"SEC=COL", 5, "COL"},
    };
    for (const auto& [token, position, text] : cases) EXPECT_EQ(ReadSAP7XX::TextFrom(token, position), text) << token;
}

}  // namespace
