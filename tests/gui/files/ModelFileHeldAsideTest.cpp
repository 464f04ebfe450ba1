// A refused open leaves the model held before as it was: the model a user made by opening a file
// and editing it (a deletion the undo history holds; a node given, below the rename box, which
// refuses it, a name with a control byte, which no model file can carry back) saves the same bytes
// after opens refused at every step of the read, of a model file and of a foreign model, and its
// undo history and objects are the same.
#include "files/ModelFile.h"
#include "files/ReadSAP7XX.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/LineElement.h"
#include "model/ModelEditActions.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/Selection.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kHeader = "KORVAL\nRefused\nkN\nm\n";
const std::string kRenamed = std::string("N8\x07");

class ModelFileHeldAsideTest : public ModelFileTest {
protected:
    // The golden model opened, node N8 renamed by the node store to a name holding a BEL byte
    // (the rename box refuses it), then truss T1 deleted, as the main window deletes it.
    void BuildHeldModel()
    {
        ui.messages.clear();
        const std::string golden = WriteFile("golden.ipt", ReadWhole(TestPaths::GoldenModel()));
        ASSERT_TRUE(ModelFile::Open(session, golden).read.completed);
        selection.ClearSelection();
        NodeDB::Instance()->RenameNode(NodeDB::Instance()->FindNode("N8"), kRenamed);
        ASSERT_NE(NodeDB::Instance()->FindNode(kRenamed), nullptr);
        DeleteTruss();
        ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    }
    void DeleteTruss()
    {
        selection.ClearSelection();
        selection.SelectedLineElements = {ElementDB::Instance()->FindLineElementByName("T1")};
        actions.Delete();
        ASSERT_EQ(ElementDB::Instance()->FindLineElementByName("T1"), nullptr);
        ASSERT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
    }

    RecordingUi ui;
    Selection selection;
    QuietEditHost host{true};
    ModelEditActions actions{selection, host};
};

// The held model's own save is a file no read takes back (the control byte stops it): the open
// of it is refused, and the model held comes back whole, saving the same bytes, with no word of
// a model that could not be brought back.
TEST_F(ModelFileHeldAsideTest, AModelNoFileCanCarryComesBackWholeFromARefusedOpen)
{
    BuildHeldModel();
    const std::string held = (directory / "held.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, held), ModelFile::SaveStatus::Saved);
    const std::string before = ReadWhole(held);
    ASSERT_NE(before.find("Node  " + kRenamed + " "), std::string::npos) << before;
    const std::string copy = WriteFile("copy.ipt", before);

    ui.messages.clear();
    const ModelFile::OpenResult opened = ModelFile::Open(session, copy);
    EXPECT_TRUE(opened.read.opened);
    EXPECT_FALSE(opened.read.completed);
    EXPECT_EQ(opened.read.failedStep, "SetCommandIndex");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], opened.read.message);
    EXPECT_EQ(opened.read.message.find("could not be brought back"), std::string::npos) << opened.read.message;

    EXPECT_EQ(session.InputFilePath, held);
    EXPECT_EQ(session.AnalysisTitle, "Golden model");
    ASSERT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadWhole(held), before);
}

// Opens refused at different steps of the read, of model files and of a foreign model: each
// shows its one message and leaves the held model saving the bytes it saved before.
TEST_F(ModelFileHeldAsideTest, OpensRefusedAtEveryStepLeaveTheHeldModelSavingTheSameBytes)
{
    struct Case {
        const char* name;
        std::string text;  // empty: the held model's own save
        const char* step;
    };
    const Case cases[] = {
        {"own_save.ipt", "", "SetCommandIndex"},
        {"control_byte.ipt", kHeader + "Node  A\x01  0  0  0\nSTOP\n", "SetCommandIndex"},
        {"geometric.ipt", kHeader + "ControlData  GeometricNL  99999999999\nNode  A  0  0  0\nSTOP\n",
         "ReadGeometricNL"},
        {"rc_section.ipt",
         kHeader + "GUI_Section RC_RECTANGULAR_SECTION C1 0 0 0 0 0 0 0 0 0 0 1e20 1e20 280 4200 2800 4 3 15 2 1\n"
                   "STOP\n",
         "ReadSection"},
        {"node.ipt", kHeader + "Node  A  0  0  0\nNode  B  1e39  0  0\nSTOP\n", "ReadNodeDB"},
        {"nodal_loads.ipt",
         kHeader + "Node  N1  0  0  0\nDOF  N1  -1  -1  -1  -1  -1  -1\n"
                   "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL  N1  3e38  0  0  0  0  0\n"
                   "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL  N1  3e38  0  0  0  0  0\nSTOP\n",
         "ReadNodalLoad"},
        {"damper.ipt",
         kHeader + "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_STIFFNESS  1e30  DEFINED_By_DAMPER  35  0.4\n"
                   "Node  N1  0  0  0\nNode  N2  1e30  0  0\nDOF  N1  -1  -1  -1  -1  -1  -1\n"
                   "GUI_Element  VD_Element  D1  N1  N2  VD1  0  0  0\nSTOP\n",
         "ReadElementDB"},
        {"area.ipt",
         kHeader + "Node  N1  0  0  0\nNode  N2  1e20  0  0\nNode  N3  1e20  0  1e20\nNode  N4  0  0  1e20\n"
                   "Element  Truss  T9  N1  N2  M9  0.01\nMaterial  Elastic  M9  2e8\n"
                   "GUI_AREA  A_1  0  N1  N2  N3  N4\nGUI_AREA_LOAD  A_1  LL  2\nSTOP\n",
         "Read_GUI_AREA"},
        {"area_loads.ipt",
         kHeader + "Node  N1  0  0  0\nNode  N2  4  0  0\nNode  N3  4  0  4\nNode  N4  0  0  4\n"
                   "GUI_AREA  A_1  16  N1  N2  N3  N4\nGUI_AREA_LOAD  A_1  LL  3e38\nGUI_AREA_LOAD  A_1  LL  3e38\n"
                   "STOP\n",
         "Read_GUI_AREA_LOAD"},
        {"masses.s2k",
         "SYSTEM\n  LENGTH=m  FORCE=kN\nJOINT\n  7  X=0  Y=0  Z=0\n  8  X=1  Y=0  Z=0\nMASS\n  ADD=7  U1=heavy\n",
         "ReadNodalMass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelFile::ClearModel(session);
        UnitControlCenter::Instance()->Reset();
        BuildHeldModel();
        const std::string held = (directory / "held.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, held), ModelFile::SaveStatus::Saved);
        const std::string before = ReadWhole(held);
        const std::string path = WriteFile(c.name, c.text.empty() ? before : c.text);

        ui.messages.clear();
        const bool foreign = std::filesystem::path(path).extension() == ".s2k";
        const ReadResult read = foreign ? ModelFile::OpenForeign(session, path, std::make_unique<ReadSAP7XX>()).read
                                        : ModelFile::Open(session, path).read;
        EXPECT_TRUE(read.opened);
        EXPECT_FALSE(read.completed);
        EXPECT_EQ(read.failedStep, c.step) << read.message;
        EXPECT_EQ(ui.messages, std::vector<std::string>{read.message});

        EXPECT_EQ(session.InputFilePath, held);
        ASSERT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ReadWhole(held), before);
    }
}

// The model put back is the model held, object for object: the elements the selection points at
// are the store's again, and the undo history takes back the deletion as it would have without
// the refused open.
TEST_F(ModelFileHeldAsideTest, TheHeldObjectsAndTheirUndoHistoryComeBack)
{
    // Undone without a refused open between.
    BuildHeldModel();
    actions.Undo();
    ASSERT_NE(ElementDB::Instance()->FindLineElementByName("T1"), nullptr);
    const std::string undone = ModelFile::BodyText(session);

    ModelFile::ClearModel(session);
    UnitControlCenter::Instance()->Reset();
    BuildHeldModel();
    LineElement* const column = ElementDB::Instance()->FindLineElementByName("C1");
    Node* const renamed = NodeDB::Instance()->FindNode(kRenamed);
    const std::string refused = WriteFile("refused.ipt", kHeader + "Node  A  0  0  0\nNode  B  1e39  0  0\nSTOP\n");
    ASSERT_FALSE(ModelFile::Open(session, refused).read.completed);

    EXPECT_EQ(ElementDB::Instance()->FindLineElementByName("C1"), column);
    EXPECT_TRUE(ElementDB::Instance()->Contains(column));
    EXPECT_EQ(NodeDB::Instance()->FindNode(kRenamed), renamed);
    ASSERT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
    actions.Undo();
    ASSERT_NE(ElementDB::Instance()->FindLineElementByName("T1"), nullptr);
    EXPECT_EQ(ModelFile::BodyText(session), undone);
}

}  // namespace
