// "Define Static Load Case" worked as a user works it, in a main window that has a floor model
// open: the name typed into the combo, the delete button pressed. A case the model still holds
// (loads on its nodes, elements or areas, an analysis case that uses it) stays, and the message
// names what holds it; the saved model runs with its loads.
#include "dialogs/TDefineStaticLoadForm.h"

#include "dialogs/support/ListItems.h"
#include "dialogs/support/PortalRun.h"
#include "files/support/FloorOnFourBars.h"
#include "model/AREA.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/KeptLineStore.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UniformElementLoad.h"
#include "records/AnalysisFactory.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/support/GravityCase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The floor on four bars (N1..N4 on top, B1..B4 at the bottom, the area A_1 with its load of DL
// spread to the corners as the nodal loads "GUI_AREA_LOAD_DL", the gravity case G1 on DL), opened
// in a main window.
class DefineStaticLoadFormTest : public PortalRunTest {
protected:
    DefineStaticLoadFormTest() : PortalRunTest("floor.ipt") { Register<TDefineStaticLoadForm>(); }

    std::string OpenedText() const override { return FloorOnFourBars("BY_NODAL_LOAD"); }

    // The dialog as the menu command opens it, active.
    TDefineStaticLoadForm* OpenDialog()
    {
        form->DefineStaticLoad1Click(nullptr);
        auto* dialog = Opened<TDefineStaticLoadForm>();
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr) return nullptr;
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return dialog;
    }

    // The name typed into the combo in place of its text, then the button pressed.
    static void TypeAndPress(TDefineStaticLoadForm& dialog, const char* name, QToolButton* button)
    {
        dialog.ComboBox1->setFocus();
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, name);
        ASSERT_EQ(dialog.ComboBox1->currentText().toStdString(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static Node* NodeNamed(const std::string& name) { return NodeDB::Instance()->FindNode(name); }

    static AREA* AreaNamed(const std::string& name)
    {
        for (AREA* area : ElementDB::Instance()->areas)
            if (area->name == name) return area;
        return nullptr;
    }

    static LineElement* ElementNamed(const std::string& name)
    {
        for (LineElement* line : ElementDB::Instance()->GetAllLineElements())
            if (line->name == name) return line;
        return nullptr;
    }

    // A uniform load along gravity of the case on the element, as the element-load dialog gives it.
    static void GiveElementLoad(const std::string& caseName, LineElement& line, float value)
    {
        auto uniform = std::make_unique<UniformElementLoad>(caseName);
        uniform->value = value;
        uniform->direction = "GRAVITY";
        auto composite = std::make_unique<CompositeElementLoad>(caseName);
        composite->Add(std::move(uniform));
        ASSERT_TRUE(line.AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase(caseName), std::move(composite)));
    }
};

// A case named None in any capitals is refused, the list as it was: a time history's direction
// without a motion is written "none", and the analysis program would take the case's pattern for
// the motion. Another name is added.
TEST_F(DefineStaticLoadFormTest, AddRefusesTheNameATimeHistoryReadsAsNoMotion)
{
    TDefineStaticLoadForm* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const LoadCaseFactory* cases = LoadCaseFactory::Instance();
    const std::size_t before = cases->Cases().size();
    for (const char* name : {"None", "NONE", "none"}) {
        SCOPED_TRACE(name);
        ui.messages.clear();
        ASSERT_NO_FATAL_FAILURE(TypeAndPress(*dialog, name, dialog->SpeedButton1));
        EXPECT_EQ(ui.messages, std::vector<std::string>{std::string("\"") + name +
                                                        "\" cannot name a load case: a time history reads None as "
                                                        "no ground motion."});
        EXPECT_EQ(cases->LookUp(name), nullptr);
        EXPECT_EQ(cases->Cases().size(), before);
    }
    ui.messages.clear();
    ASSERT_NO_FATAL_FAILURE(TypeAndPress(*dialog, "NONE2", dialog->SpeedButton1));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_NE(cases->LookUp("NONE2"), nullptr);
}

// Each case is typed and deleted in turn in one dialog. A case the model holds is refused with
// the message naming the holders, and the list and the name typed stay; a case nothing holds goes
// (a node or element taken out of the model, kept for undo, holds nothing); an unknown name gives
// "Not Found". Names are found without regard to case.
TEST_F(DefineStaticLoadFormTest, DeleteRefusesACaseTheModelStillHolds)
{
    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    // NL: nodal loads on every node.
    for (Node* node : NodeDB::Instance()->primaryNodes)
        node->SetNodalLoad(cases->FindLoadCase("NL"), {0, -1, 0, 0, 0, 0});
    // EL: an element load on T2.
    ASSERT_NE(ElementNamed("T2"), nullptr);
    ASSERT_NO_FATAL_FAILURE(GiveElementLoad("EL", *ElementNamed("T2"), 3.0F));
    // LL: an area load on A_1.
    ASSERT_EQ(ElementDB::Instance()->areas.size(), 1U);
    ElementDB::Instance()->areas[0]->SetAreaLoad(cases->FindLoadCase("LL"), 1.5F);
    // GR: no load, used by a gravity case and a load-control case; LC by the load-control case.
    cases->AddLoadCase("GR");
    cases->AddLoadCase("LC");
    ASSERT_TRUE(AddGravityCase("G2", {{"GR", 1.0F}}));
    {
        auto control = std::make_unique<LoadControlNLSAnalysisCommand>();
        control->name = "L1";
        control->patternFactors = std::map<std::string, float>{{"GR", 0.5F}, {"LC", 1.0F}};
        control->loadSteps = 4;
        ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(control)));
    }
    // ND: a load on a free node alone; EK: a load on a beam from N1 to N2 alone; both taken out
    // of the model by the window's Delete (kept for undo).
    Node* free = NodeDB::Instance()->AddNodeAt(2.0F, 5.0F, 2.0F);
    ASSERT_NE(free, nullptr);
    const std::string freeName = free->name;
    free->SetNodalLoad(cases->FindLoadCase("ND"), {1, 0, 0, 0, 0, 0});
    LineElement* beam = ElementDB::Instance()->AddBeam(ViewPlaneXY, 0, 3, 0, 4, 3, 0);
    ASSERT_NE(beam, nullptr);
    const std::string beamName = beam->name;
    ASSERT_NO_FATAL_FAILURE(GiveElementLoad("EK", *beam, 2.0F));
    // The area's spread shares on the corners.
    for (const char* corner : {"N1", "N2", "N3", "N4"})
        ASSERT_EQ(NodeNamed(corner)->nodalLoads.count("GUI_AREA_LOAD_DL"), 1U) << corner;
    ASSERT_NE(form->PlaneView, nullptr);
    for (const bool nodes : {false, true}) {
        form->ClearSelection();
        if (nodes)
            form->SelectedNodes = {free};
        else
            form->SelectedLineElements = {beam};
        ui.answers = {true};
        form->SpeedButton17->click();  // Delete
    }
    ASSERT_EQ(NodeNamed(freeName), nullptr);
    ASSERT_EQ(ElementNamed(beamName), nullptr);
    ASSERT_EQ(NodeDB::Instance()->primaryNodes.size(), 8U);
    ui.messages.clear();

    TDefineStaticLoadForm* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // The derived case, typed in and added, is kept out of the list.
    ASSERT_NO_FATAL_FAILURE(TypeAndPress(*dialog, "GUI_AREA_LOAD_DL", dialog->SpeedButton1));
    ASSERT_NE(cases->LookUp("GUI_AREA_LOAD_DL"), nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeAndPress(*dialog, "FREE", dialog->SpeedButton1));
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();

    const std::string kept = ".\nNo load case was deleted.";
    struct Row {
        const char* what;
        const char* typed;
        const char* message;  // empty: deleted without a word
        bool deleted;
    };
    const std::vector<Row> rows = {
        {"nodal loads, more nodes than named", "NL",
         "Load case NL is in use: nodal loads on nodes B1, N1, B2, N2, B3 and 3 more", false},
        {"an element load", "EL", "Load case EL is in use: element loads on element T2", false},
        {"an area load", "LL", "Load case LL is in use: area loads on area A_1", false},
        {"an area load and a gravity case, typed in small letters", "dl",
         "Load case DL is in use: area loads on area A_1; analysis case G1", false},
        {"a gravity case and a load-control case", "GR", "Load case GR is in use: analysis cases G2, L1", false},
        {"a load-control case", "LC", "Load case LC is in use: analysis case L1", false},
        {"the spread shares of an area load", "GUI_AREA_LOAD_DL",
         "Load case GUI_AREA_LOAD_DL is in use: nodal loads on nodes N1, N2, N3, N4", false},
        {"loads only on a node taken out of the model", "ND", "", true},
        {"loads only on an element taken out of the model", "EK", "", true},
        {"nothing", "FREE", "", true},
        {"a name no case has", "NONE", "Not Found", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ui.messages.clear();
        const std::vector<std::string> listed = Items(dialog->ListBox1);
        const std::size_t held = cases->Cases().size();
        ASSERT_NO_FATAL_FAILURE(TypeAndPress(*dialog, row.typed, dialog->SpeedButton2));
        const bool refused = std::string(row.message).rfind("Load case ", 0) == 0;
        if (row.message[0] == '\0')
            EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        else
            EXPECT_EQ(ui.messages, std::vector<std::string>{row.message + (refused ? kept : "")});
        EXPECT_EQ(cases->Cases().size(), row.deleted ? held - 1 : held);
        EXPECT_EQ(cases->LookUp(row.typed) == nullptr, row.deleted || !refused);
        std::vector<std::string> expected = listed;
        if (row.deleted) std::erase(expected, std::string(row.typed));
        EXPECT_EQ(Items(dialog->ListBox1), expected);
        EXPECT_EQ(Items(dialog->ComboBox1), expected);
        EXPECT_EQ(dialog->ComboBox1->currentText().toStdString(), refused ? row.typed : "");
    }
    // The refused cases still carry their loads.
    EXPECT_EQ(NodeNamed("B1")->nodalLoads.count("NL"), 1U);
    EXPECT_TRUE(ElementNamed("T2")->HasElementLoads());
    EXPECT_EQ(ElementDB::Instance()->areas[0]->loads.count("LL"), 1U);
}

// The case refused in the dialog stays whole: the save names it and its area load, and the engine
// runs the save with the load spread to the corners. Each bar (E A = 2e8 x 0.001, length 3) takes
// its corner's quarter of 2 x 16, so each corner sinks by 8 x 3 / (2e8 x 0.001) = 1.2e-4.
TEST_F(DefineStaticLoadFormTest, ARefusedCaseIsSavedAndRunWithItsLoads)
{
    TDefineStaticLoadForm* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeAndPress(*dialog, "DL", dialog->SpeedButton2));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Load case DL is in use: area loads on area A_1; analysis case "
                                                    "G1.\nNo load case was deleted."});
    ui.messages.clear();
    dialog->BitBtn1->click();  // OK

    const EngineRun run = SaveAndRun();
    EXPECT_NE(saved.find("GUI_LoadCase  DL  \n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("GUI_AREA_LOAD  A_1  DL  2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Analysis  Gravity  GUI_AREA_LOAD_DL  1  \n"), std::string::npos) << saved;
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    for (const char* corner : {"N1", "N2", "N3", "N4"})
        EXPECT_NEAR(LastNodeResponse(run, 8, NodeIndex(corner), 1), -1.2e-4, 1e-10) << corner;
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

// A case whose loads only nodes or areas taken out of the model carry can go, but no undo may give
// the model those loads back: the delete empties the undo history (the dialog opened from the menu,
// which leaves the history as it is), and the main window's Undo is disabled. A case that nothing
// taken out carries leaves the history, and so does one of an element taken out, which comes back
// without the loads of a case that is gone; each is taken out again by Redo. The save after the
// steps names no case that is gone, and the engine runs it with the area load spread to the
// corners (each corner sinks by 1.2e-4, as above).
TEST_F(DefineStaticLoadFormTest, DeleteOfACaseTheUndoHistoryCarriesEmptiesTheHistory)
{
    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    enum class On { Node, Beam, Area };
    struct Row {
        const char* what;
        On on;  // the loads on a free node, a beam from N1 to N2 or an area on the floor's corners
        const char* carried;
        const char* deleted;  // added in the dialog first when no load names it
        bool historyKept;
    };
    const std::vector<Row> rows = {
        {"nodal loads on a node taken out", On::Node, "ND", "ND", false},
        {"element loads on a beam taken out", On::Beam, "EK", "EK", true},
        {"area loads on an area taken out", On::Area, "AR", "AR", false},
        {"a case nothing taken out carries", On::Node, "EX", "FREE", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const bool onNode = row.on == On::Node;
        std::string name;
        if (row.on == On::Area) {
            // A second area on the floor's corners, which stay in the model.
            std::vector<Node*> corners = {NodeNamed("N1"), NodeNamed("N2"), NodeNamed("N3"), NodeNamed("N4")};
            AREA* area = ElementDB::Instance()->AddArea(ViewPlaneZX, corners);
            ASSERT_NE(area, nullptr);
            name = area->name;
            area->SetAreaLoad(cases->FindLoadCase(row.carried), 1.5F);
            form->ClearSelection();
            form->SelectedAREAs = {area};
        } else if (onNode) {
            Node* node = NodeDB::Instance()->AddNodeAt(2.0F, 5.0F, 2.0F);
            ASSERT_NE(node, nullptr);
            name = node->name;
            node->SetNodalLoad(cases->FindLoadCase(row.carried), {1, 0, 0, 0, 0, 0});
            form->ClearSelection();
            form->SelectedNodes = {node};
        } else {
            LineElement* beam = ElementDB::Instance()->AddBeam(ViewPlaneXY, 0, 3, 0, 4, 3, 0);
            ASSERT_NE(beam, nullptr);
            name = beam->name;
            ASSERT_NO_FATAL_FAILURE(GiveElementLoad(row.carried, *beam, 2.0F));
            form->ClearSelection();
            form->SelectedLineElements = {beam};
        }
        ui.answers = {true};
        form->SpeedButton17->click();  // Delete
        // The loads of the carried case on the record in the model; false when it is out.
        const auto loadsInModel = [&] {
            if (row.on == On::Area) {
                const AREA* area = AreaNamed(name);
                return area != nullptr && area->loads.count(row.carried) != 0;
            }
            if (onNode) {
                const Node* node = NodeNamed(name);
                return node != nullptr && node->nodalLoads.count(row.carried) != 0;
            }
            const LineElement* beam = ElementNamed(name);
            return beam != nullptr && beam->HasElementLoads();
        };
        const auto inModel = [&] {
            return row.on == On::Area ? AreaNamed(name) != nullptr
                   : onNode           ? NodeNamed(name) != nullptr
                                      : ElementNamed(name) != nullptr;
        };
        ASSERT_FALSE(inModel());
        ASSERT_TRUE(form->UndoAction->isEnabled());
        ui.messages.clear();

        TDefineStaticLoadForm* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        if (cases->LookUp(row.deleted) == nullptr) {
            ASSERT_NO_FATAL_FAILURE(TypeAndPress(*dialog, row.deleted, dialog->SpeedButton1));
        }
        ASSERT_NO_FATAL_FAILURE(TypeAndPress(*dialog, row.deleted, dialog->SpeedButton2));
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        EXPECT_EQ(cases->LookUp(row.deleted), nullptr);
        dialog->BitBtn1->click();  // OK

        EXPECT_EQ(form->UndoAction->isEnabled(), row.historyKept);
        if (form->UndoAction->isEnabled()) form->UndoAction->trigger();
        EXPECT_EQ(inModel(), row.historyKept);
        // Loads come back only with their case.
        EXPECT_EQ(loadsInModel(), cases->LookUp(row.carried) != nullptr && row.historyKept);
        if (inModel()) {
            ASSERT_TRUE(form->RedoAction->isEnabled());
            form->RedoAction->trigger();
            EXPECT_FALSE(inModel());
        }
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        ui.messages.clear();
    }

    const EngineRun run = SaveAndRun();
    EXPECT_NE(saved.find("GUI_LoadCase  DL  EX  \n"), std::string::npos) << saved;
    for (const char* gone : {" ND ", " EK ", " AR ", " FREE "}) EXPECT_EQ(saved.find(gone), std::string::npos) << gone;
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    for (const char* corner : {"N1", "N2", "N3", "N4"})
        EXPECT_NEAR(LastNodeResponse(run, 8, NodeIndex(corner), 1), -1.2e-4, 1e-10) << corner;
}

// The floor with an analysis line of a method the program has no case for, kept as text, on the
// pattern KD of the nodal load on N1.
class DefineStaticLoadKeptLineTest : public DefineStaticLoadFormTest {
protected:
    static constexpr const char* kKept = "Analysis GenDispControl KD 1 -0.0001 2 N1 UY";

    std::string OpenedText() const override { return FloorOnFourBars("BY_NODAL_LOAD", std::string(kKept) + "\n"); }
};

// A case that a kept analysis line names is refused like one an analysis case uses, the line
// quoted; the save keeps the case, its load and the line, and the engine runs it.
TEST_F(DefineStaticLoadKeptLineTest, DeleteRefusesACaseAKeptAnalysisLineNames)
{
    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    ASSERT_EQ(KeptLineStore::Instance()->Lines(KeptLineStore::Place::Analyses), std::vector<std::string>{kKept});
    TDefineStaticLoadForm* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // KE: no load, named by no line; KD: named by the kept line only, then with a nodal load too.
    ASSERT_NO_FATAL_FAILURE(TypeAndPress(*dialog, "KE", dialog->SpeedButton1));
    ASSERT_NO_FATAL_FAILURE(TypeAndPress(*dialog, "KD", dialog->SpeedButton1));
    const std::string line = std::string("kept analysis line \"") + kKept + "\"";
    struct Row {
        const char* what;
        const char* typed;
        bool loaded;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"the kept line alone, typed in small letters", "kd", false, "Load case KD is in use: " + line},
        {"a nodal load and the kept line", "KD", true, "Load case KD is in use: nodal loads on node N1; " + line},
        {"nothing", "KE", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.loaded) NodeNamed("N1")->SetNodalLoad(cases->FindLoadCase("KD"), {0, -1, 0, 0, 0, 0});
        ui.messages.clear();
        ASSERT_NO_FATAL_FAILURE(TypeAndPress(*dialog, row.typed, dialog->SpeedButton2));
        if (row.message.empty())
            EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        else
            EXPECT_EQ(ui.messages, std::vector<std::string>{row.message + ".\nNo load case was deleted."});
        EXPECT_EQ(cases->LookUp(row.typed) == nullptr, row.message.empty());
    }
    ui.messages.clear();
    dialog->BitBtn1->click();  // OK

    const EngineRun run = SaveAndRun();
    EXPECT_NE(saved.find("GUI_LoadCase  DL  KD  \n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(std::string(kKept) + "\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(" KD N1 "), std::string::npos) << saved;
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

}  // namespace
