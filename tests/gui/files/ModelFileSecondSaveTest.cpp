// An untouched second save equals the first, and every save runs as the model shown: models whose
// analysis cases name load patterns that hold no loads, built as a user builds them (an opened
// structure, then the load-case and analysis stores' operations as the main window calls them),
// saved, opened and saved again, and run by the engine beside a model written for the engine alone.
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/FloorOnFourBars.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/CommandHistoryCenter.h"
#include "model/DeleteNodeCommand.h"
#include "model/ElementDB.h"
#include "model/LoadCaseFactory.h"
#include "model/ModelEditActions.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/Selection.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/support/CommaDecimalLocale.h"
#include "records/support/GravityCase.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A plane truss of two bars meeting at N3, with no load and no case, as the program writes it.
std::string BareTruss()
{
    return "KORVAL\nA plane truss\nkN\nm\nControlData    GeometricNL  1\n"
           "GUI_GRID  XDIR  0  4  8\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  1\n"
           "Node  N1 0 0 0\nNode  N2 8 0 0\nNode  N3 4 3 0\n"
           "DOF  N1 -1 -1 -1 -1 -1 -1 \nDOF  N2 -1 -1 -1 -1 -1 -1 \nDOF  N3 0 0 -1 -1 -1 -1 \n"
           "Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \nGUI_Element  Truss   T1 N1 N3 S1  0 1  0 0 0  0  \n"
           "Element  Truss   T2 N2 N3 STEEL 0.001  0 1  0 0 0  0  \nGUI_Element  Truss   T2 N2 N3 S1  0 1  0 0 0  0  \n"
           "Material  Elastic STEEL 2e+08 0.3 \n"
           "Section BCSection S1 STEEL 0 0.001 1e-06 1e-06 1e-06 1e-05 1e-05 0.0005 0.0005 \n"
           "GUI_Output  OutFlag  1  1  0  2  2  1  1\nOutput  OutFlag  1  1  0  2  2  1  1\nSTOP\n";
}

// The same truss as the engine alone reads it, around the given load and analysis lines.
std::string EngineTruss(const std::string& lines)
{
    return "KORVAL\nA plane truss for the engine\nkN\nm\n"
           "Node  N1 0 0 0\nNode  N2 8 0 0\nNode  N3 4 3 0\n"
           "DOF  N1 -1 -1 -1 -1 -1 -1\nDOF  N2 -1 -1 -1 -1 -1 -1\nDOF  N3 0 0 -1 -1 -1 -1\n"
           "Material  Elastic STEEL 2e+08 0.3\n"
           "Element  Truss  T1 N1 N3 STEEL 0.001\nElement  Truss  T2 N2 N3 STEEL 0.001\n" +
           lines + "Output  OutFlag  1  1  0  2  2  1  1\nSTOP\n";
}

class ModelFileSecondSaveTest : public EngineRulesFileTest {
protected:
    static bool AddLoadControl(const std::string& name, const std::map<std::string, float>& factors, int steps)
    {
        auto made = std::make_unique<LoadControlNLSAnalysisCommand>();
        made->name = name;
        made->patternFactors = factors;
        made->loadSteps = steps;
        return AnalysisFactory::Instance()->Add(std::move(made));
    }
    static bool AddPushover(const std::string& name, const std::map<std::string, float>& factors)
    {
        auto made = std::make_unique<DispControlNLSAnalysisCommand>();
        made->name = name;
        made->pushover = true;
        made->patternFactors = factors;
        made->totalDisplacement = 0.001F;
        made->steps = 10;
        made->monitoredNode = "N3";
        made->controlledDof = "UX";
        return AnalysisFactory::Instance()->Add(std::move(made));
    }
    // Deletes the node as the main window's delete does: the command runs and the history keeps it.
    static void DeleteNode(const std::string& nodeName)
    {
        auto command = std::make_unique<DeleteNodeCommand>(std::vector<Node*>{NodeDB::Instance()->FindNode(nodeName)},
                                                           std::vector<Node*>{});
        command->Execute();
        CommandHistoryCenter::Instance()->Push(std::move(command));
    }
    // A nodal load given as the node-force dialog's "add" gives it.
    static void GiveLoad(const std::string& caseName, const std::string& nodeName, const std::array<double, 6>& values)
    {
        LoadCaseFactory* cases = LoadCaseFactory::Instance();
        cases->AddLoadCase(caseName);
        NodeDB::Instance()->FindNode(nodeName)->SetNodalLoad(cases->FindLoadCase(caseName), values);
    }
};

// The bare truss with N4, a fixed node of no element, between N2 and N3.
std::string TrussWithFixedNode()
{
    std::string text = BareTruss();
    text.insert(text.find("Node  N3"), "Node  N4 2 1 0\n");
    text.insert(text.find("DOF  N3"), "DOF  N4 -1 -1 -1 -1 -1 -1 \n");
    return text;
}

// A model built on an opened structure and what the engine must run alike with its save.
struct EmptyPatternRow {
    const char* what;
    std::string (*structure)();
    void (*build)();
    // The load and analysis lines of the same model for the engine alone.
    const char* engineLines;
    // Texts the save holds and must not hold.
    std::vector<std::string> saved;
    std::vector<std::string> notSaved;
};

const char* const kZeroGravity = "LoadPattern  NodalLoad  DL N3 0 0 0 0 0 0\nAnalysis  Gravity  DL  1\n";

}  // namespace

// A case whose patterns hold no loads saves what it runs the first time: a gravity case its zero
// load at the first node, a control case no engine line; the save opened and saved again is the
// same file, and the engine runs it as it runs the model written for it alone.
TEST_F(ModelFileSecondSaveTest, CasesOfPatternsWithoutLoadsSaveStableAndRunAsShown)
{
    using T = ModelFileSecondSaveTest;
    const std::vector<EmptyPatternRow> rows = {
        {"a pattern made in the program",
         BareTruss,
         [] {
             LoadCaseFactory::Instance()->AddLoadCase("DL");
             ASSERT_TRUE(AddGravityCase("G1", {{"DL", 1.5F}}));
         },
         "LoadPattern  NodalLoad  DL N3 0 0 0 0 0 0\nAnalysis  Gravity  DL  1.5\n",
         {"Analysis  Gravity  DL  1.5\n", "LoadPattern  NodalLoad  DL N1 0 0 0 0 0 0 \n"},
         {"GUI_LoadPattern"}},
        {"its load taken off by the node-force dialog",
         BareTruss,
         [] {
             T::GiveLoad("DL", "N3", {0, -10, 0, 0, 0, 0});
             ASSERT_TRUE(AddGravityCase("G1", {{"DL", 1.0F}}));
             NodeDB::Instance()->FindNode("N3")->RemoveNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("DL"));
         },
         kZeroGravity,
         {"LoadPattern  NodalLoad  DL N1 0 0 0 0 0 0 \n"},
         {"GUI_LoadPattern"}},
        {"its only loaded node deleted",
         TrussWithFixedNode,
         [] {
             T::GiveLoad("DL", "N4", {0, -10, 0, 0, 0, 0});
             ASSERT_TRUE(AddGravityCase("G1", {{"DL", 1.0F}}));
             T::DeleteNode("N4");
         },
         kZeroGravity,
         {"LoadPattern  NodalLoad  DL N1 0 0 0 0 0 0 \n"},
         {"N4", "GUI_LoadPattern"}},
        {"the case the load-case dialog keeps, its load at N3",
         BareTruss,
         [] {
             T::GiveLoad("DL", "N3", {0, -10, 0, 0, 0, 0});
             ASSERT_TRUE(AddGravityCase("G1", {{"DL", 1.0F}}));
             RecordingUi ui;
             ASSERT_FALSE(LoadCaseFactory::Instance()->RemoveLoadCaseNotInUse("DL"));
             ASSERT_EQ(ui.messages, std::vector<std::string>{"Load case DL is in use: nodal loads on node N3; analysis "
                                                             "case G1.\nNo load case was deleted."});
         },
         "LoadPattern  NodalLoad  DL N3 0 -10 0 0 0 0\nAnalysis  Gravity  DL  1\n",
         {"Analysis  Gravity  DL  1  \n", "LoadPattern  NodalLoad  DL N3 0 -10 0 0 0 0 \n", "GUI_LoadCase  DL  \n"},
         {"DL N1"}},
        {"two gravity cases on it",
         BareTruss,
         [] {
             LoadCaseFactory::Instance()->AddLoadCase("DL");
             ASSERT_TRUE(AddGravityCase("G1", {{"DL", 1.0F}}));
             ASSERT_TRUE(AddGravityCase("G2", {{"DL", 0.5F}}));
         },
         "LoadPattern  NodalLoad  DL N3 0 0 0 0 0 0\nAnalysis  Gravity  DL  1\nAnalysis  Gravity  DL  0.5\n",
         {"GUI_Analysis  Gravity  G1  DL  1  ON\n", "GUI_Analysis  Gravity  G2  DL  0.5  ON\n"},
         {"GUI_LoadPattern"}},
        {"control cases and a gravity case on it",
         BareTruss,
         [] {
             LoadCaseFactory::Instance()->AddLoadCase("DL");
             ASSERT_TRUE(T::AddLoadControl("L1", {{"DL", 1.0F}}, 10));
             ASSERT_TRUE(T::AddPushover("P1", {{"DL", 1.0F}}));
             ASSERT_TRUE(AddGravityCase("G1", {{"DL", 1.0F}}));
         },
         kZeroGravity,
         {"GUI_Analysis  LoadControl  L1  DL  1  10  ON\n",
          "GUI_Analysis  Pushover  P1  DL  1  0.001  10  N3  UX  ON\n"},
         {"\nAnalysis  LoadControl", "\nAnalysis  Pushover"}},
        {"control cases on it, its only loaded node deleted",
         TrussWithFixedNode,
         [] {
             T::GiveLoad("DL", "N4", {10, 0, 0, 0, 0, 0});
             ASSERT_TRUE(T::AddLoadControl("L1", {{"DL", 1.0F}}, 10));
             ASSERT_TRUE(T::AddPushover("P1", {{"DL", 1.0F}}));
             T::DeleteNode("N4");
         },
         "",
         {"GUI_Analysis  LoadControl  L1  DL  1  10  ON\n",
          "GUI_Analysis  Pushover  P1  DL  1  0.001  10  N3  UX  ON\n"},
         {"\nAnalysis  LoadControl", "\nAnalysis  Pushover", "N4"}},
    };
    for (const bool commaLocale : {false, true}) {
        for (const EmptyPatternRow& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (commaLocale ? ", comma-decimal locale" : ""));
            std::optional<CommaDecimalLocale> comma;
            if (commaLocale) comma.emplace();
            ASSERT_TRUE(Open(row.structure()).read.completed);
            row.build();
            const std::string first = SaveTwice();
            EXPECT_TRUE(againNotes.empty()) << againNotes.front();
            for (const std::string& text : row.saved)
                EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
            for (const std::string& text : row.notSaved)
                EXPECT_EQ(first.find(text), std::string::npos) << text << "\n" << first;
            ExpectRunsAlike(EngineTruss(row.engineLines), first);
        }
    }
}

// Undo gives the deleted node back with its load: the case writes the pattern and no zero load.
TEST_F(ModelFileSecondSaveTest, AnUndoneDeleteGivesThePatternItsLoadAgain)
{
    ASSERT_TRUE(Open(TrussWithFixedNode()).read.completed);
    GiveLoad("DL", "N4", {0, -10, 0, 0, 0, 0});
    ASSERT_TRUE(AddGravityCase("G1", {{"DL", 1.0F}}));
    DeleteNode("N4");
    CommandHistoryCenter::Instance()->Undo();
    const std::string first = SaveTwice();
    EXPECT_NE(first.find("Analysis  Gravity  DL  1  \n"), std::string::npos) << first;
    EXPECT_NE(first.find("LoadPattern  NodalLoad  DL N4 0 -10 0 0 0 0 \n"), std::string::npos) << first;
    EXPECT_EQ(first.find("DL N1"), std::string::npos) << first;
}

namespace {

// The same floor as the engine alone reads it, its nodes in the order the program writes them,
// around the given load and analysis lines.
std::string EngineFloor(const std::string& lines)
{
    std::string text = "KORVAL\nA floor on four bars for the engine\nkN\nm\n";
    const char* corners[4][3] = {{"0", "0", "1"}, {"4", "0", "2"}, {"4", "4", "3"}, {"0", "4", "4"}};
    for (const auto& c : corners) {
        text += std::string("Node  B") + c[2] + " " + c[0] + " 0 " + c[1] + "\n";
        text += std::string("Node  N") + c[2] + " " + c[0] + " 3 " + c[1] + "\n";
    }
    for (const auto& c : corners) {
        text += std::string("DOF  B") + c[2] + " -1 -1 -1 -1 -1 -1\n";
        text += std::string("DOF  N") + c[2] + " -1 0 -1 -1 -1 -1\n";
    }
    text += "Material  Elastic STEEL 2e+08 0.3\n";
    for (const auto& c : corners)
        text += std::string("Element  Truss  T") + c[2] + " B" + c[2] + " N" + c[2] + " STEEL 0.001\n";
    return text + lines + "Output  OutFlag  1  1  0  2  2  1  1\nSTOP\n";
}

}  // namespace

// A gravity case whose only pattern is an area load: spread to the corners, the save writes the
// shares and their pattern; spread on the beams (here none) or with the area deleted (as the main
// window deletes it), the zero load at the first node. Opened (and spread, as the main window
// spreads after an open) and saved again it is the same file, and it runs as the floor written
// for the engine alone.
TEST_F(ModelFileSecondSaveTest, AGravityCaseOfAnAreaLoadSavesStableAndRunsAsShown)
{
    const std::string zero = "LoadPattern  NodalLoad  DL B1 0 0 0 0 0 0\nAnalysis  Gravity  DL  1\n";
    struct Row {
        const char* mode;
        bool deleted;
        std::string engineLines;
        const char* savedLine;
    };
    const std::vector<Row> rows = {
        {"BY_NODAL_LOAD", false,
         "LoadPattern  NodalLoad  P N1 0 -8 0 0 0 0\nLoadPattern  NodalLoad  P N2 0 -8 0 0 0 0\n"
         "LoadPattern  NodalLoad  P N3 0 -8 0 0 0 0\nLoadPattern  NodalLoad  P N4 0 -8 0 0 0 0\n"
         "Analysis  Gravity  P  1\n",
         "Analysis  Gravity  GUI_AREA_LOAD_DL  1  \n"},
        {"BY_NODAL_LOAD", true, zero, "LoadPattern  NodalLoad  DL B1 0 0 0 0 0 0 \n"},
        {"BY_BEAN_SPAN_LOAD", false, zero, "LoadPattern  NodalLoad  DL B1 0 0 0 0 0 0 \n"},
        {"BY_BEAN_SPAN_LOAD", true, zero, "LoadPattern  NodalLoad  DL B1 0 0 0 0 0 0 \n"},
    };
    for (const bool commaLocale : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.mode) + (row.deleted ? ", the area deleted" : "") +
                         (commaLocale ? ", comma-decimal locale" : ""));
            std::optional<CommaDecimalLocale> comma;
            if (commaLocale) comma.emplace();
            ASSERT_TRUE(Open(FloorOnFourBars(row.mode)).read.completed);
            SpreadAreaLoads();
            if (row.deleted) {
                // As the main window deletes it: the shares go with the area, without a new spread.
                RecordingUi ui;
                Selection selection;
                QuietEditHost host(true);
                ModelEditActions actions(selection, host);
                selection.SelectedAREAs = ElementDB::Instance()->GetAllAreas();
                actions.Delete();
                EXPECT_EQ(ui.messages, std::vector<std::string>{"Delete the AREAs Successfully!!"});
            }
            const std::string saved = (directory / "MODEL.ipt").string();
            ASSERT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
            const std::string first = ReadFileText(saved);
            EXPECT_NE(first.find(row.savedLine), std::string::npos) << first;
            ModelFile::ClearModel(session);
            const ModelFile::OpenResult again = ModelFile::Open(session, saved);
            ASSERT_TRUE(again.read.completed) << again.read.message;
            EXPECT_TRUE(again.read.notes.empty()) << again.read.notes.front();
            SpreadAreaLoads();
            const std::string second = (directory / "AGAIN.ipt").string();
            ASSERT_EQ(ModelFile::SaveAs(session, second), ModelFile::SaveStatus::Saved);
            EXPECT_EQ(ReadFileText(second), first);
            ExpectRunsAlike(EngineFloor(row.engineLines), first);
        }
    }
}
