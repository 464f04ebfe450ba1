// The program reads a model file by the analysis program's own reading rules: "STOP" in any case
// ends the commands, names compare without case, a definition given again replaces the earlier
// one (named at open), an optional number left out takes the engine's default, "1e1" in an
// integer field is 10, a file without the product word is refused, a name the model does not
// define stays a name on its record, a name with a blank is written in brackets and an empty name
// is refused. Each file is opened, saved, opened and saved again (the same bytes), and the engine
// runs the file and the save alike.
#include "files/ModelFile.h"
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
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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

// The engine runs both texts alike: the same exit status, the same stop text, the same node
// results.
void ExpectRunsAlike(const std::string& original, const std::string& saved)
{
    const EngineRun before = EngineRun::Run(original);
    const EngineRun after = EngineRun::Run(saved);
    ASSERT_EQ(after.exitStatus, before.exitStatus) << before.err << "\n---\n" << after.err << "\n---\n" << saved;
    EXPECT_EQ(after.LastErrorLine(), before.LastErrorLine()) << saved;
    ASSERT_EQ(after.HasResult(".showNode1"), before.HasResult(".showNode1"));
    if (before.HasResult(".showNode1")) {
        EXPECT_TRUE(after.ReadBytes(".showNode1") == before.ReadBytes(".showNode1")) << saved;
    }
}

class ModelFileEngineRulesTest : public ModelFileTest {
protected:
    // Opens the text as a model file; the open's result.
    ModelFile::OpenResult Open(const std::string& text, const std::string& name = "ORIGINAL.ipt")
    {
        ModelFile::ClearModel(session);
        const std::string path = (directory / name).string();
        WriteFileText(path, text);
        return ModelFile::Open(session, path);
    }
    // Saves the model, opens the save and saves it again: the same bytes; the save's text. The
    // open of the save gives againNotes.
    std::string SaveTwice()
    {
        const std::string saved = (directory / "MODEL.ipt").string();
        EXPECT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
        const std::string text = ReadFileText(saved);
        ModelFile::ClearModel(session);
        const ModelFile::OpenResult again = ModelFile::Open(session, saved);
        EXPECT_TRUE(again.read.completed) << again.read.message;
        againNotes = again.read.notes;
        const std::string second = (directory / "AGAIN.ipt").string();
        EXPECT_EQ(ModelFile::SaveAs(session, second), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ReadFileText(second), text);
        return text;
    }
    std::vector<std::string> againNotes;
};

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
        "DOF N3 of line 11: line 12 gives the DOF of node N3 again; the later line holds, as the analysis program "
        "takes it",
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

// "1e1" in an integer field is 10, as the engine reads it.
TEST_F(ModelFileEngineRulesTest, AnIntegerWrittenAsARealIsItsValue)
{
    RecordingUi ui;
    const std::string file =
        Truss(kNodes, "Material Hardening STEEL 2e8 250000 250000 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.25 1e1\n"
                      "Element Truss T1 N1 N3 STEEL 0.001\n"
                      "Element Truss T2 N2 N3 STEEL 0.001\n"
                      "LoadPattern NodalLoad DEAD N3 0 -120\n"
                      "Analysis Gravity DEAD 1.0\nSTOP\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const MaterialFlyweight* steel = MaterialFlyweightFactory::Instance()->Find("STEEL");
    ASSERT_NE(steel, nullptr);
    EXPECT_EQ(steel->GetParameters().back(), 10.0);
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find(" 0.25 10 \n"), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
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

// A section naming a material and a surface the file does not define keeps the names: the open
// names them, the save writes them, and defining the material mends the model.
TEST_F(ModelFileEngineRulesTest, ASectionKeepsTheNamesOfWhatTheFileDoesNotDefine)
{
    RecordingUi ui;
    const std::string file = Truss(kNodes, kBars + "Section BCSection S1 M1 IS1 0.01 1e-4 1e-4 2e-4 1e-3 1e-3 0 0\n"
                                                   "Analysis Gravity DEAD 1.0\nSTOP\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::vector<std::string> notes = {
        "Section S1 of line 15: material M1 is not defined; the section keeps the name, and the analysis program "
        "refuses the section until it is defined",
        "Section S1 of line 15: interaction surface IS1 is not defined; the section keeps the name, and the "
        "analysis program refuses the section until it is defined",
    };
    EXPECT_EQ(opened.read.notes, notes);
    const std::string saved = SaveTwice();
    EXPECT_EQ(againNotes.size(), 2U);
    EXPECT_NE(saved.find("Section BCSection S1 M1 IS1 "), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);

    // The main window defines M1: the section's line names it, and the engine takes it.
    auto m1 = std::make_unique<ElasticFlyweight>("M1", 2.0e8, 0.3);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(m1.get()));
    m1.release();
    ASSERT_EQ(ModelFile::SaveAs(session, (directory / "MENDED.ipt").string()), ModelFile::SaveStatus::Saved);
    const std::string mended = ReadFileText(directory / "MENDED.ipt");
    EXPECT_NE(mended.find("Material  Elastic M1 "), std::string::npos);
    EXPECT_NE(mended.find("Section BCSection S1 M1 IS1 "), std::string::npos);
}

// A DOF tie to a node the file does not define is named at open and written as it stands.
TEST_F(ModelFileEngineRulesTest, ADofTieToAMissingNodeIsNamedAndKept)
{
    RecordingUi ui;
    const std::string file = Truss(kNodes, "DOF N3 N8 0 -1 -1 -1 -1\n" + kBars + "Analysis Gravity DEAD 1.0\nSTOP\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::vector<std::string> notes = {
        "DOF N3 of line 10: line 11 gives the DOF of node N3 again; the later line holds, as the analysis "
        "program takes it",
        "DOF N3 of line 11: node N8, which it ties to, is not defined; it is kept as written, and the analysis "
        "program stops on it until that node is defined",
    };
    EXPECT_EQ(opened.read.notes, notes);
    const std::string saved = SaveTwice();
    ASSERT_EQ(againNotes.size(), 1U);
    EXPECT_NE(againNotes[0].find("node N8, which it ties to, is not defined"), std::string::npos);
    EXPECT_NE(saved.find("DOF  N3 N8  0 "), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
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
    EXPECT_NE(empty.read.message.find("line 8: Node  1 1 0"), std::string::npos) << empty.read.message;
    EXPECT_NE(empty.read.message.find("an empty name (\"<>\") names nothing"), std::string::npos) << empty.read.message;
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 3);
}

}  // namespace
