// The program reads a model file by the analysis program's own reading rules: "STOP" in any case
// ends the commands, names compare without case, a definition given again replaces the earlier
// one (named at open), an optional number left out takes the engine's default, "1e1" in an
// integer field is 10, a file without the product word is refused, a name the model does not
// define stays a name on its record, a name with a blank is written in brackets and an empty name
// is refused. Each file is opened, saved, opened and saved again (the same bytes), and the engine
// runs the file and the save alike.
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A truss of two bars: N3 hangs from the fixed N1 and N2 and carries 120 down.
std::string Truss(const std::string& nodes, const std::string& rest)
{
    return "KORVAL\nA truss read by the engine's rules\nkN\nm\n" + nodes +
           "DOF N1 -1 -1 -1 -1 -1 -1\n"
           "DOF N2 -1 -1 -1 -1 -1 -1\n"
           "DOF N3  0  0 -1 -1 -1 -1\n" +
           rest;
}
const std::string kNodes = "Node N1 0 0 0\nNode N2 8 0 0\nNode N3 4 3 0\n";
const std::string kBars = "Material Elastic STEEL 2.0e8\n"
                          "Element Truss T1 N1 N3 STEEL 0.001\n"
                          "Element Truss T2 N2 N3 STEEL 0.001\n"
                          "LoadPattern NodalLoad DEAD N3 0 -120\n";

class ModelFileEngineRulesTest : public EngineRulesFileTest {};

// "stop" in lower case ends the commands, as "STOP" does: the analysis after it is not read.
TEST_F(ModelFileEngineRulesTest, StopInAnyCaseEndsTheCommands)
{
    RecordingUi ui;
    for (const char* stop : {"stop", "Stop", "STOPPED"}) {
        SCOPED_TRACE(stop);
        const std::string file =
            Truss(kNodes, kBars + "Analysis Gravity DEAD 1.0\n" + stop + "\nAnalysis LoadControl DEAD 1.0 10\nSTOP\n");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(AnalysisFactory::Instance()->Cases().size(), 1U);
        const std::string saved = SaveTwice();
        const std::size_t end = saved.find("\nSTOP\n");
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(saved.substr(0, end).find("LoadControl"), std::string::npos) << saved;
        ExpectRunsAlike(file, saved);
    }
}

// Names compare without case: "steel" is the material STEEL, "n3" the node N3; they keep their
// spelling.
TEST_F(ModelFileEngineRulesTest, NamesCompareWithoutCase)
{
    RecordingUi ui;
    const std::string file = Truss(kNodes, "Material Elastic STEEL 2.0e8\n"
                                           "Element Truss T1 n1 N3 steel 0.001\n"
                                           "Element Truss T2 N2 n3 Steel 0.001\n"
                                           "Mass n3 5 5 5\n"
                                           "LoadPattern NodalLoad DEAD n3 0 -120\n"
                                           "Analysis Gravity DEAD 1.0\nSTOP\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_TRUE(opened.read.errorLog.empty());
    EXPECT_TRUE(opened.read.notes.empty());
    ASSERT_NE(MaterialFlyweightFactory::Instance()->Find("sTeEl"), nullptr);
    EXPECT_EQ(MaterialFlyweightFactory::Instance()->Find("steel")->GetTag(), "STEEL");
    ASSERT_NE(NodeDB::Instance()->FindNode("n3"), nullptr);
    EXPECT_EQ(NodeDB::Instance()->FindNode("n3")->name, "N3");
    EXPECT_TRUE(NodeDB::Instance()->FindNode("n3")->HasMass());
    const std::string saved = SaveTwice();
    ExpectRunsAlike(file, saved);
}

// A node, a DOF line and a material given again: the later line holds, and the open names both.
TEST_F(ModelFileEngineRulesTest, ADefinitionGivenAgainReplacesTheEarlierOne)
{
    RecordingUi ui;
    const std::string file =
        Truss("Node N1 0 0 0\nNode N2 8 0 0\nNode N3 4 9 0\nnode n3 4 3 0\n", "DOF n3 0 0 -1 -1 -1 -1\n"
                                                                              "Material Elastic STEEL 1.0e3\n"
                                                                              "Material Elastic steel 2.0e8\n"
                                                                              "Element Truss T1 N1 N3 STEEL 0.001\n"
                                                                              "Element Truss T2 N2 N3 STEEL 0.001\n"
                                                                              "LoadPattern NodalLoad DEAD N3 0 -120\n"
                                                                              "Analysis Gravity DEAD 1.0\n"
                                                                              "RigidEndZone Z1 0.1 0.1 0 0 0 0\n"
                                                                              "RigidEndZone z1 0.2 0.2 0 0 0 0\n"
                                                                              "STOP\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    // In the order of the read: zones, materials, nodes, DOF lines.
    const std::vector<std::string> notes = {
        "RigidEndZone z1 of line 20: it defines rigid end zone Z1 of line 19 again; the later line holds, as the "
        "analysis program takes it",
        "Material steel of line 14: it defines material STEEL of line 13 again; the later line holds, as the "
        "analysis program takes it",
        "Node n3 of line 8: it defines node N3 of line 7 again; the later line holds, as the analysis program "
        "takes it",
        "DOF n3 of line 12: it defines the DOF of node N3 of line 11 again; the later line holds, as the analysis "
        "program takes it",
    };
    EXPECT_EQ(opened.read.notes, notes);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 3);
    EXPECT_EQ(NodeDB::Instance()->FindNode("N3")->y, 3.0F);
    ASSERT_EQ(REZFactory::Instance()->GetZones().size(), 1U);
    EXPECT_EQ(REZFactory::Instance()->GetZones()[0]->GetTag(), "z1");
    ASSERT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 1U);
    EXPECT_EQ(MaterialFlyweightFactory::Instance()->Records()[0]->GetParameters()[0], 2.0e8);
    const std::string saved = SaveTwice();
    ExpectRunsAlike(file, saved);
}

// A section given again (its tag in another case): the engine replaces the earlier with a
// warning, and so does the model, where the beams on it take the later area; the open names both.
TEST_F(ModelFileEngineRulesTest, ASectionGivenAgainReplacesTheEarlierOne)
{
    RecordingUi ui;
    const std::string file =
        Truss(kNodes, "Material Elastic STEEL 2.0e8\n"
                      "Section BCSection S1 STEEL 0 0.0001 1e-06 1e-06 1e-06 1e-05 1e-05 0.0005 0.0005\n"
                      "Section BCSection s1 STEEL 0 0.001 1e-05 1e-05 1e-05 1e-04 1e-04 0.0005 0.0005\n"
                      "Element BeamColumn B1 N1 N3 S1 0 0 1\n"
                      "Element BeamColumn B2 N2 N3 S1 0 0 1\n"
                      "LoadPattern NodalLoad DEAD N3 0 -120\n"
                      "Analysis Gravity DEAD 1.0\nSTOP\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_EQ(opened.read.notes, std::vector<std::string>{"Section s1 of line 13: it defines section S1 of line 12 "
                                                          "again; the later line holds, as the analysis program takes "
                                                          "it"});
    const std::vector<SectionFlyweight*>& sections = SectionFlyweightFactory::Instance()->GetSections();
    ASSERT_EQ(sections.size(), 1U);
    EXPECT_EQ(sections[0]->GetTag(), "s1");
    EXPECT_EQ(sections[0]->properties[SectionFlyweight::A], 0.001);
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find("Section BCSection s1 STEEL 0 0.001 "), std::string::npos) << saved;
    EXPECT_EQ(saved.find("STEEL 0 0.0001 "), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
}

// A shape section's engine line given again: the engine takes the later line with a warning. Read
// as the earlier, it changes nothing and the section stays the shape its record gives; otherwise
// the later line's section replaces it, as any section given again. The open names both.
TEST_F(ModelFileEngineRulesTest, AShapeSectionsEngineLineGivenAgainIsNamed)
{
    const std::string record = "GUI_Section PIPE_SECTION P1 0 0 0 0 0 0 0 0 0 0 10 0.5\n"
                               "GUI_SECTION_PROPERTY_FACTOR P1 1 1 1 1 1 1 1 1\n";
    const std::string line = "Section BCSection03 P1 0 0 0 0 0 0 0 0 0 0 14.9226 168.812 168.812 337.623 33.7623 "
                             "33.7623 7.46128 7.46128\n";
    const struct {
        const char* what;
        std::string again;
        const char* tag;  // as the later line spells it
        bool shape;
        double area;
    } rows[] = {
        {"the same line", line, "P1", true, 14.9226},
        {"the same line in other spellings",
         "section bcsection03 p1 0 0 0 0 0 0 0 0 0 0 14.92260 168.812 168.812 "
         "337.623 33.7623 33.7623 7.46128 7.46128\n",
         "p1", true, 14.9226},
        {"another area",
         "Section BCSection03 P1 0 0 0 0 0 0 0 0 0 0 20 168.812 168.812 337.623 33.7623 33.7623 "
         "7.46128 7.46128\n",
         "P1", false, 20.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingUi ui;
        const std::string file = Truss(kNodes, kBars + record + line + row.again + "Analysis Gravity DEAD 1.0\nSTOP\n");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(opened.read.notes,
                  std::vector<std::string>{std::string("Section ") + row.tag +
                                           " of line 18: it defines section P1 of line 17 again; the "
                                           "later line holds, as the analysis program takes it"});
        const SectionFlyweight* section = SectionFlyweightFactory::Instance()->Find("P1");
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(dynamic_cast<const ShapeSectionFlyweight*>(section) != nullptr, row.shape);
        EXPECT_NEAR(section->properties[SectionFlyweight::A], row.area, 1e-4);
        const std::string saved = SaveTwice();
        EXPECT_EQ(saved.find("BCSection03 P1 "), saved.rfind("BCSection03 P1 ")) << saved;
        ExpectRunsAlike(file, saved);
    }
}

// The engine builds its sections in the order of their Section lines and stops on the first it
// cannot build (hinge slots of "0" name no material): a section whose record stands before another
// section's line, and its own line after it, is written after that section, so the save stops on
// the same one.
TEST_F(ModelFileEngineRulesTest, SectionsStandInTheOrderOfTheirEngineLines)
{
    RecordingUi ui;
    const std::string file = Truss(
        kNodes, kBars + "GUI_Section CHANNEL_SECTION CH1 0 0 0 0 0 0 0 0 0 0 10 4 0.5 0.3\n"
                        "Section BCSection03 AN1 0 0 0 0 0 0 0 0 0 0 5.85 58.0353 20.8927 0.312674 7.93472 4.76083 "
                        "2.925 2.925\n"
                        "Section BCSection03 CH1 0 0 0 0 0 0 0 0 0 0 6.7 108.558 10.8704 0.390233 21.7117 3.95934 3 "
                        "4\n"
                        "Analysis Gravity DEAD 1.0\nSTOP\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string saved = SaveTwice();
    EXPECT_LT(saved.find("BCSection03 AN1 "), saved.find("BCSection03 CH1 ")) << saved;
    const EngineRun before = EngineRun::Run(file);
    const EngineRun after = EngineRun::Run(saved);
    ASSERT_NE(before.err.find("Material assigned error in Section AN1!"), std::string::npos) << before.err;
    EXPECT_EQ(after.exitStatus, before.exitStatus);
    EXPECT_NE(after.err.find("Material assigned error in Section AN1!"), std::string::npos) << after.err;
}

// A Buckle material without its optional nu is read, nu 0 as the engine takes it.
TEST_F(ModelFileEngineRulesTest, ABuckleMaterialWithoutNuIsRead)
{
    RecordingUi ui;
    std::string file = ReadFileText(fs::path(TestPaths::Examples()) / "brace_buckle.ipt");
    const std::string line = "Material Buckle BR 2.0e8 -2.0e5 2.5e5 0.01 -4 -12 -0.2 0 3.2 0.2 1.2 0.1 3.2 0.5 0.2 "
                             "-0.6 0.2 0.3\n";
    const std::size_t at = file.find(line);
    ASSERT_NE(at, std::string::npos);
    file.replace(at, line.size(), line.substr(0, line.size() - 5) + "\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_TRUE(opened.read.errorLog.empty());
    EXPECT_TRUE(ui.messages.empty());
    const MaterialFlyweight* buckle = MaterialFlyweightFactory::Instance()->Find("BR");
    ASSERT_NE(buckle, nullptr);
    EXPECT_EQ(buckle->GetParameters().back(), 0.0);
    const std::string saved = SaveTwice();
    ExpectRunsAlike(file, saved);
}

// "1e1" in an integer field is 10, as the engine reads it. A sub-step count written as a real the
// engine reads as a whole number with a warning ("7.9" is 7) is held as written, and a save writes
// it so: the engine warns on the save as on the file.
TEST_F(ModelFileEngineRulesTest, AnIntegerWrittenAsARealIsItsValue)
{
    // The warning stands on the save where the save's digits draw it too; where they do not, the
    // open names the token.
    const struct {
        const char* token;
        double held;
        const char* saved;
        bool warns, saveWarns, named;
    } rows[] = {{"1e1", 10.0, " 0.25 10 \n", false, false, false},
                {"7.9", 7.9, " 0.25 7.9 \n", true, true, false},
                {"7x", 7.0, " 0.25 7 \n", true, false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.token);
        RecordingUi ui;
        const std::string file = Truss(kNodes, std::string("Material Hardening STEEL 2e8 250000 250000 0.1 0.2 0.3 "
                                                           "0.4 0.5 0.6 0.7 0.25 ") +
                                                   row.token +
                                                   "\nElement Truss T1 N1 N3 STEEL 0.001\n"
                                                   "Element Truss T2 N2 N3 STEEL 0.001\n"
                                                   "LoadPattern NodalLoad DEAD N3 0 -120\n"
                                                   "Analysis Gravity DEAD 1.0\nSTOP\n");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const MaterialFlyweight* steel = MaterialFlyweightFactory::Instance()->Find("STEEL");
        ASSERT_NE(steel, nullptr);
        EXPECT_EQ(steel->GetParameters().back(), row.held);
        const std::string saved = SaveTwice();
        EXPECT_NE(saved.find(row.saved), std::string::npos) << saved;
        ExpectRunsAlike(file, saved);
        const std::string warning = "is not an integer; it reads as 7";
        EXPECT_EQ(EngineRun::Run(file).err.find(warning) != std::string::npos, row.warns);
        EXPECT_EQ(EngineRun::Run(saved).err.find(warning) != std::string::npos, row.saveWarns);
        const std::string note = std::string(", ") + row.token + ", is not a whole number; the analysis program warns";
        EXPECT_EQ(std::any_of(opened.read.notes.begin(), opened.read.notes.end(),
                              [&note](const std::string& text) { return text.find(note) != std::string::npos; }),
                  row.named)
            << ::testing::PrintToString(opened.read.notes);
        ModelFile::ClearModel(session);
    }
    EXPECT_EQ(AbsReader::ToInt("1e1"), 10);
    EXPECT_EQ(AbsReader::ToInt("100.0"), 100);
    EXPECT_EQ(AbsReader::ToInt("2.9"), 2);
    EXPECT_EQ(AbsReader::ToInt("abc"), 0);
}

// A first line without the product word: the engine refuses the file, and so does the open, with
// nothing of the file taken.
TEST_F(ModelFileEngineRulesTest, AFileWithoutTheProductWordIsRefused)
{
    RecordingUi ui;
    const ModelFile::OpenResult held = Open(Truss(kNodes, kBars + "STOP\n"), "HELD.ipt");
    ASSERT_TRUE(held.read.completed) << held.read.message;
    const std::string file = "MODEL" + Truss(kNodes, kBars + "Analysis Gravity DEAD 1.0\nSTOP\n").substr(6);
    const std::string path = (directory / "NOWORD.ipt").string();
    WriteFileText(path, file);
    ui.messages.clear();
    const ModelFile::OpenResult opened = ModelFile::Open(session, path);
    EXPECT_FALSE(opened.read.completed);
    const std::string message =
        path + " is not a model file: its first line does not begin with \"KORVAL\" (the analysis program refuses "
               "such a file)";
    EXPECT_EQ(opened.read.message, message);
    EXPECT_EQ(ui.messages, std::vector<std::string>{message});
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 3);
    EXPECT_EQ(session.InputFilePath, (directory / "HELD.ipt").string());
    EXPECT_NE(EngineRun::Run(file).exitStatus, 0);
    // The word in any case is the product word.
    EXPECT_TRUE(Open("korval" + file.substr(5)).read.completed);
}

// A name the file gives but does not define stays on its record: the open names it, the save
// writes it as the record stands, the save's open names it again, and the engine stops on the save
// as on the file.
struct MissingNameCase {
    const char* title;
    std::string file;
    std::vector<std::string> notes;  // the open's notes
    std::size_t againNotes;          // how many the save's open gives
    std::string written;             // a piece of the save that names it
    std::string engineStop;          // what the engine's stop on the save says
};

TEST_F(ModelFileEngineRulesTest, ANameTheFileDoesNotDefineStaysOnItsRecord)
{
    RecordingUi ui;
    const std::vector<MissingNameCase> cases = {
        {"a section's material and surface",
         Truss(kNodes, kBars + "Section BCSection S1 M1 IS1 0.01 1e-4 1e-4 2e-4 1e-3 1e-3 0 0\n"
                               "Analysis Gravity DEAD 1.0\nSTOP\n"),
         {"Section S1 of line 15: material M1 is not defined; the section keeps the name, and the analysis program "
          "refuses the section until it is defined",
          "Section S1 of line 15: interaction surface IS1 is not defined; the section keeps the name, and the "
          "analysis program refuses the section until it is defined"},
         2,
         "Section BCSection S1 M1 IS1 ",
         "Material assigned error in Section S1!"},
        {"a DOF tie to a node",
         Truss(kNodes, "DOF N3 N8 0 -1 -1 -1 -1\n" + kBars + "Analysis Gravity DEAD 1.0\nSTOP\n"),
         {"DOF N3 of line 11: it defines the DOF of node N3 of line 10 again; the later line holds, as the analysis "
          "program takes it",
          "DOF N3 of line 11: node N8, which it ties to, is not defined; it is kept as written, and the analysis "
          "program stops on it until that node is defined"},
         1,
         "DOF  N3 N8  0 ",
         "N8"},
        {"names with blanks",
         Truss(kNodes, "DOF N3 <N 8> 0 -1 -1 -1 -1\n" + kBars +
                           "Section BCSection S1 <M 1> <IS 1> 0.01 1e-4 1e-4 2e-4 1e-3 1e-3 0 0\n"
                           "Analysis Gravity DEAD 1.0\nSTOP\n"),
         {"Section S1 of line 16: material M 1 is not defined; the section keeps the name, and the analysis "
          "program refuses the section until it is defined",
          "Section S1 of line 16: interaction surface IS 1 is not defined; the section keeps the name, and the "
          "analysis program refuses the section until it is defined",
          "DOF N3 of line 11: it defines the DOF of node N3 of line 10 again; the later line holds, as the analysis "
          "program takes it",
          "DOF N3 of line 11: node N 8, which it ties to, is not defined; it is kept as written, and the analysis "
          "program stops on it until that node is defined"},
         3,
         "Section BCSection S1 <M 1> <IS 1> ",
         "Material assigned error in Section S1!"},
    };
    for (const MissingNameCase& c : cases) {
        SCOPED_TRACE(c.title);
        const ModelFile::OpenResult opened = Open(c.file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(opened.read.notes, c.notes);
        const std::string saved = SaveTwice();
        EXPECT_EQ(againNotes.size(), c.againNotes);
        EXPECT_NE(saved.find(c.written), std::string::npos) << saved;
        ExpectRunsAlike(c.file, saved);
        const EngineRun run = EngineRun::Run(saved);
        EXPECT_NE(run.exitStatus, 0);
        EXPECT_NE(run.err.find(c.engineStop), std::string::npos) << run.err;
    }
}

// The main window defines the material a section names: the section's line names it, and the
// engine takes it.
TEST_F(ModelFileEngineRulesTest, DefiningTheMissingMaterialMendsTheSection)
{
    RecordingUi ui;
    const std::string file = Truss(kNodes, kBars + "Section BCSection S1 M1 0 0.01 1e-4 1e-4 2e-4 1e-3 1e-3 0 0\n"
                                                   "Analysis Gravity DEAD 1.0\nSTOP\n");
    ASSERT_TRUE(Open(file).read.completed);
    EXPECT_NE(EngineRun::Run(file).exitStatus, 0);
    auto m1 = std::make_unique<ElasticFlyweight>("M1", 2.0e8, 0.3);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(m1.get()));
    m1.release();
    ASSERT_EQ(ModelFile::SaveAs(session, (directory / "MENDED.ipt").string()), ModelFile::SaveStatus::Saved);
    const std::string mended = ReadFileText(directory / "MENDED.ipt");
    EXPECT_NE(mended.find("Material  Elastic M1 "), std::string::npos);
    EXPECT_NE(mended.find("Section BCSection S1 M1 0 "), std::string::npos);
    EXPECT_EQ(EngineRun::Run(mended).exitStatus, 0) << mended;
}

// A name in brackets with a blank is one name, and is written in brackets; an empty name is
// refused with its line.
TEST_F(ModelFileEngineRulesTest, BracketedNamesAreWrittenInBracketsAndAnEmptyNameIsRefused)
{
    RecordingUi ui;
    const std::string file =
        Truss("Node N1 0 0 0\nNode N2 8 0 0\nNode <N 3> 4 3 0\n", "DOF <N 3>  0  0 -1 -1 -1 -1\n"
                                                                  "Mass <N 3> 5 5 5\n"
                                                                  "Material Elastic <MILD STEEL> 2.0e8\n"
                                                                  "STOP\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    ASSERT_NE(NodeDB::Instance()->FindNode("N 3"), nullptr);
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find("Node  <N 3> 4 3 0\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("DOF  <N 3> 0 0 -1 "), std::string::npos) << saved;
    EXPECT_NE(saved.find("Mass  <N 3> 5 5 5 "), std::string::npos) << saved;
    EXPECT_NE(saved.find("Material  Elastic <MILD STEEL> "), std::string::npos) << saved;
    EXPECT_EQ(ModelText::Name("N 3"), "<N 3>");
    EXPECT_EQ(ModelText::Name("N3"), "N3");
    EXPECT_EQ(ModelText::Name("<N3"), "<<N3>");

    const std::string held = Truss(kNodes, kBars + "STOP\n");
    ASSERT_TRUE(Open(held, "HELD.ipt").read.completed);
    ui.messages.clear();
    const std::string path = (directory / "EMPTY.ipt").string();
    WriteFileText(path, Truss(kNodes + "Node <> 1 1 0\n", kBars + "STOP\n"));
    const ModelFile::OpenResult empty = ModelFile::Open(session, path);
    EXPECT_FALSE(empty.read.completed);
    EXPECT_EQ(empty.read.failedLine, 8U);
    EXPECT_NE(empty.read.message.find("line 8: Node <> 1 1 0"), std::string::npos) << empty.read.message;
    EXPECT_NE(empty.read.message.find("an empty name (\"<>\") names nothing"), std::string::npos) << empty.read.message;
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 3);
}

// Every name of the model file's golden model given a blank ("N3" is "N 3", "B1_DL" is "B 1_D L"),
// each token in brackets where it stood, separators kept; the first four lines and comments as
// they are.
std::string WithBlankNames(const std::string& text)
{
    const std::set<std::string> names = {
        "N1",  "N2",    "N3",    "N4",   "N5",     "N6",   "N7",   "N8",  "DL",  "LL",  "WIND", "B1",  "C1",  "C2",
        "D1",  "D2",    "T1",    "P1",   "J1",     "R1",   "I1",   "BX1", "PI1", "AN1", "CH1",  "CI1", "TE1", "BSEC",
        "B2S", "STEEL", "HINGE", "TOB",  "HARD",   "DEG",  "BE",   "B02", "FR",  "FR2", "BUCK", "Z1",  "PM1", "F1",
        "E1",  "A_1",   "MODES", "GRAV", "PUSHLL", "DISP", "PUSH", "EQ",  "IP1", "VD1", "VD2",  "JS1", "PS1", "DRIFT"};
    const auto blank = [](const std::string& name) { return name.substr(0, 1) + " " + name.substr(1); };
    const auto renamed = [&](const std::string& token) -> std::string {
        if (names.count(token) != 0) return blank(token);
        for (const std::string prefix : {"GUI_dp0xMat0f_of_", "GUI_AREA_LOAD_"})
            if (token.rfind(prefix, 0) == 0 && names.count(token.substr(prefix.size())) != 0)
                return prefix + blank(token.substr(prefix.size()));
        const std::size_t cut = token.find('_');
        if (cut == std::string::npos || names.count(token.substr(0, cut)) == 0) return {};
        const std::string rest = token.substr(cut + 1);
        if (rest == "ElemCase" || rest == "XGndMot") return blank(token.substr(0, cut)) + "_" + rest;
        if (names.count(rest) != 0) return blank(token.substr(0, cut)) + "_" + blank(rest);
        return {};
    };
    std::istringstream lines(text);
    std::string result;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        if (++number > 4 && !line.empty() && line[0] != '%') {
            std::string out;
            std::size_t at = 0;
            while (at < line.size()) {
                const std::size_t end = std::min(line.find_first_of(" \t,", at), line.size());
                if (end == at) {
                    out.push_back(line[at++]);
                    continue;
                }
                const std::string token = line.substr(at, end - at);
                const std::string name = renamed(token);
                out += name.empty() ? token : "<" + name + ">";
                at = end;
            }
            line = out;
        }
        result += line + "\n";
    }
    return result;
}

// The golden model, every name with a blank: the open reads it as the engine does and the save
// writes every name in brackets, giving back the file as it was read; the engine runs it as it
// runs the golden model.
TEST_F(ModelFileEngineRulesTest, EveryKindOfNameWithABlankSavesAsItWasRead)
{
    RecordingUi ui;
    const std::string golden = ReadFileText(TestPaths::GoldenModel());
    const std::string file = WithBlankNames(golden);
    ASSERT_NE(file.find("Element  BeamColumn   <B 1> <N 2> <N 3> <B SEC> <Z 1>  0 0 <B 1_ElemCase> 1 "),
              std::string::npos)
        << file;
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    for (const auto& [operation, entries] : opened.read.errorLog)
        for (const auto& entry : entries) ADD_FAILURE() << operation << " " << entry;
    ASSERT_NE(NodeDB::Instance()->FindNode("N 3"), nullptr);
    const std::string saved = SaveTwice();
    EXPECT_EQ(saved, file);
    ExpectRunsAlike(file, saved);
    EXPECT_EQ(EngineRun::Run(file).exitStatus, EngineRun::Run(golden).exitStatus);
}

}  // namespace
