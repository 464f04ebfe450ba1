#include "model/AddDamperCommand.h"
#include "model/AddDoubleNodeCommand.h"
#include "model/AddJointElementCommand.h"
#include "model/AddNodeCommand.h"
#include "model/AddPanelElementCommand.h"
#include "model/AddTrussCommand.h"
#include "model/CompositeElementLoad.h"
#include "model/DeleteElementCommand.h"
#include "model/DeleteNodeCommand.h"
#include "model/DivideLineElementCommand.h"
#include "model/JointElement.h"
#include "model/MergeLineElementCommand.h"
#include "model/Node.h"
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/PanelElement.h"
#include "model/PointElementLoad.h"
#include "model/UniformElementLoad.h"
#include "records/REZ.h"
#include "records/support/ProbeSection.h"
#include "support/CommandFixture.h"

#include <functional>

namespace {

// A scripted editing session over a small frame, undone and redone as a whole and step by step.
//
// Starting model on the X-Y plane at Z = 0 (made outside any command, as the frame generator and
// the model reader make it): columns at X = 0, 5, 10 from Y = 0 to 3, beams (0,3)-(5,3) and
// (5,3)-(10,3), a brace (0,0)-(5,3); energy group E1 on the first beam and the brace, force group
// F1 on the middle column; element loads: DL uniform on the first beam and on the brace, LL point
// load on the second beam; section S1 on every member, rigid end zone Z1 on the first beam and the
// brace.
class UndoSessionTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        elements->AddColumn(ViewPlaneXY, 0, 0, 0, 0, 3, 0);
        middleColumn = elements->AddColumn(ViewPlaneXY, 5, 0, 0, 5, 3, 0);
        elements->AddColumn(ViewPlaneXY, 10, 0, 0, 10, 3, 0);
        firstBeam = elements->AddBeam(ViewPlaneXY, 0, 3, 0, 5, 3, 0);
        LineElement* secondBeam = elements->AddBeam(ViewPlaneXY, 5, 3, 0, 10, 3, 0);
        brace = elements->AddBrace(ViewPlaneXY, 0, 0, 0, 5, 3, 0);
        EnergyGpDB::Instance()->AddGroup("E1");
        ForceGpDB::Instance()->AddGroup("F1");
        firstBeam->SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("E1"));
        brace->SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("E1"));
        middleColumn->SetForceGroup(ForceGpDB::Instance()->FindGroup("F1"));
        AddLoad(firstBeam, "DL", std::make_unique<UniformElementLoad>("DL"), "GRAVITY", -2.0F, 0.0F);
        AddLoad(brace, "DL", std::make_unique<UniformElementLoad>("DL"), "GRAVITY", -0.5F, 0.0F);
        AddLoad(secondBeam, "LL", std::make_unique<PointElementLoad>("LL"), "GRAVITY", -10.0F, 0.5F);
        auto* section = new ProbeSection("S1");
        ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(section));
        auto* zone = new REZ("Z1", {0.1F, 0.0F, 0.0F}, {0.2F, 0.0F, 0.0F});
        ASSERT_TRUE(REZFactory::Instance()->Add(zone));
        for (LineElement* e : elements->GetAllLineElements()) e->SetSection(section);
        firstBeam->SetRigidEndZone(zone);
        brace->SetRigidEndZone(zone);
    }

    static void AddLoad(LineElement* e, const std::string& caseName, std::unique_ptr<ElementLoad> child,
                        const std::string& direction, float value, float position)
    {
        child->direction = direction;
        child->value = value;
        child->position = position;
        auto load = std::make_unique<CompositeElementLoad>(caseName);
        load->Add(std::move(child));
        ASSERT_TRUE(e->AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase(caseName), std::move(load)));
    }

    Node* NodeAt(float x, float y, float z, bool primary = true) const
    {
        for (Node* n : primary ? nodes->primaryNodes : nodes->twinNodes)
            if (n->x == x && n->y == y && n->z == z) return n;
        ADD_FAILURE() << "no node at " << x << " " << y << " " << z;
        return nullptr;
    }
    LineElement* LineBetween(float x1, float y1, float z1, float x2, float y2, float z2) const
    {
        for (LineElement* e : elements->GetAllLineElements()) {
            const Node* i = e->nodeI;
            const Node* j = e->nodeJ;
            auto at = [](const Node* n, float x, float y, float z) { return n->x == x && n->y == y && n->z == z; };
            if ((at(i, x1, y1, z1) && at(j, x2, y2, z2)) || (at(j, x1, y1, z1) && at(i, x2, y2, z2))) return e;
        }
        ADD_FAILURE() << "no element between the points";
        return nullptr;
    }

    // Runs the session; after each command the name-free description goes into `steps`.
    void RunSession()
    {
        auto step = [this](std::unique_ptr<AbsCommand> command) {
            Run(std::move(command));
            steps.push_back(Describe(false, false));
        };
        // Beam-columns drawn on the X-Y plane at Z = 0: a beam, a column, a brace.
        step(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneXY, 0.0F, 6.0F, 5.0F, 6.004F, 0.0F));
        step(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneXY, 0.0F, 3.0F, 0.005F, 6.0F, 0.0F));
        step(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneXY, 5.0F, 3.0F, 10.0F, 6.0F, 0.0F));
        // On the Y-Z plane at X = 0 (u is Z, v is Y).
        Show(ViewPlaneYZ, 1);
        step(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneYZ, 0.0F, 3.0F, 4.0F, 3.0F, 0.0F));
        step(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneYZ, 4.0F, 0.0F, 4.0F, 3.0F, 0.0F));
        step(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneYZ, 0.0F, 0.0F, 4.0F, 3.0F, 0.0F));
        // On the Z-X plane at Y = 3 (u is X, v is Z): a beam-column, a truss and a damper.
        Show(ViewPlaneZX, 2);
        step(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneZX, 5.0F, 0.0F, 5.0F, 4.0F, 3.0F));
        step(std::make_unique<AddTrussCommand>(ViewPlaneZX, 0.0F, 2.0F, 5.0F, 2.0F, 3.0F));
        step(std::make_unique<AddDamperCommand>(ViewPlaneZX, 5.0F, 1.0F, 10.0F, 2.0F, 3.0F));
        // Back on the X-Y plane: a truss brace, a damper column, two free nodes.
        Show(ViewPlaneXY, 1);
        step(std::make_unique<AddTrussCommand>(ViewPlaneXY, 5.0F, 0.0F, 10.0F, 3.0F, 0.0F));
        step(std::make_unique<AddDamperCommand>(ViewPlaneXY, 10.0F, 3.0F, 10.004F, 6.0F, 0.0F));
        step(std::make_unique<AddNodeCommand>(2.5F, 0.0F, 0.0F));
        step(std::make_unique<AddNodeCommand>(7.5F, 0.0F, 0.0F));
        // Secondary nodes, joints on them, a panel.
        step(std::make_unique<AddDoubleNodeCommand>(std::vector<Node*>{NodeAt(0, 3, 0), NodeAt(5, 3, 0)}));
        step(std::make_unique<AddJointElementCommand>(std::vector<std::pair<Node*, Node*>>{
            {NodeAt(0, 3, 0), NodeAt(0, 3, 0, false)}, {NodeAt(5, 3, 0), NodeAt(5, 3, 0, false)}}));
        step(std::make_unique<AddPanelElementCommand>(
            ViewPlaneXY, std::vector<Node*>{NodeAt(5, 0, 0), NodeAt(10, 0, 0), NodeAt(10, 3, 0), NodeAt(5, 3, 0)}));
        // Division of a member of the starting model (with group and load) and of a drawn one.
        step(std::make_unique<DivideLineElementCommand>(std::vector<LineElement*>{firstBeam}, 2, 1.0F));
        step(std::make_unique<DivideLineElementCommand>(std::vector<LineElement*>{LineBetween(0, 6, 0, 5, 6, 0)}, 3,
                                                        1.5F));
        // The two halves of the first beam merged again.
        step(std::make_unique<MergeLineElementCommand>(
            std::vector<LineElement*>{LineBetween(0, 3, 0, 2.5F, 3, 0), LineBetween(2.5F, 3, 0, 5, 3, 0)}));
        // Deletion: the brace (group and load), the middle column (force group), a drawn truss, one
        // joint and the panel; then the two free nodes.
        step(std::make_unique<DeleteElementCommand>(
            std::vector<LineElement*>{brace, middleColumn, LineBetween(5, 0, 0, 10, 3, 0)},
            std::vector<JointElement*>{elements->joints[0]}, std::vector<PanelElement*>{elements->panels[0]}));
        step(std::make_unique<DeleteNodeCommand>(std::vector<Node*>{NodeAt(2.5F, 0, 0), NodeAt(7.5F, 0, 0)},
                                                 std::vector<Node*>{}));
    }

    LineElement* middleColumn = nullptr;
    LineElement* firstBeam = nullptr;
    LineElement* brace = nullptr;
    std::vector<std::string> steps;
};

TEST_F(UndoSessionTest, EveryCommandChangesTheModelAsDrawn)
{
    const std::string start = Describe(false, false);
    RunSession();
    ASSERT_EQ(steps.size(), 21U);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    std::string previous = start;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        EXPECT_NE(steps[k], previous) << "command " << k + 1 << " changed nothing";
        previous = steps[k];
    }
    // The end state: 3 + 3 + 3 + 1 (truss) + 1 (damper) + 1 (damper column) drawn, the divided
    // beam back in one piece, the drawn beam at Y = 6 in three, less the brace, the column and
    // the truss brace deleted.
    EXPECT_EQ(elements->GetAllLineElements().size(), 6U + 9U + 3U - 1U + 2U - 3U);
    EXPECT_EQ(elements->joints.size(), 1U);
    EXPECT_TRUE(elements->panels.empty());
    EXPECT_EQ(nodes->twinNodes.size(), 1U);
    // Division gives no element loads to the pieces, and the brace went: no member carries DL.
    EXPECT_TRUE(LoadCaseFactory::Instance()->FindLoadCase("DL")->lineElements.empty());
    EXPECT_EQ(LoadCaseFactory::Instance()->FindLoadCase("LL")->lineElements.size(), 1U);
    // Every node an element uses is in the node store, and no free node stayed behind.
    for (const LineElement* e : elements->GetAllLineElements()) {
        for (const Node* n : {e->nodeI, e->nodeJ})
            EXPECT_NE(std::find(nodes->primaryNodes.begin(), nodes->primaryNodes.end(), n), nodes->primaryNodes.end())
                << e->name << " uses " << n->name << ", which the node store does not list";
    }
    for (const Node* n : nodes->primaryNodes) EXPECT_FALSE(n->IsFree()) << n->name;
}

TEST_F(UndoSessionTest, UndoingEveryCommandGivesTheStartingModelBackAndRedoingAllGivesTheEditedOne)
{
    const std::string start = Describe(true, false);
    const std::string startByPlace = Describe(false, false);
    RunSession();
    const std::string edited = Describe(true, false);
    const std::size_t count = steps.size();

    // Undo step by step: each undo gives the state before its command.
    for (std::size_t k = count; k > 0; --k) {
        Undo();
        EXPECT_EQ(Describe(false, false), k >= 2 ? steps[k - 2] : startByPlace) << "after undoing command " << k;
    }
    EXPECT_FALSE(history->CanUndo());
    // The same objects with the same names, groups, loads and registrations; the elements and
    // nodes that undo put back stand at the ends of their lists.
    EXPECT_EQ(Describe(true, false), start);

    // Redo step by step: each redo makes its edit anew, in the plane it was drawn in.
    for (std::size_t k = 0; k < count; ++k) {
        Redo();
        EXPECT_EQ(Describe(false, false), steps[k]) << "after redoing command " << k + 1;
    }
    EXPECT_FALSE(history->CanRedo());
    EXPECT_EQ(Describe(false, false), steps.back());
    // New objects: the redone elements and nodes bear new names.
    EXPECT_NE(Describe(true, false), edited);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();

    // And all the way back once more.
    for (std::size_t k = 0; k < count; ++k) Undo();
    EXPECT_EQ(Describe(true, false), start);
}

TEST_F(UndoSessionTest, UndoingAdditionsKeepsEveryListInItsOrder)
{
    // Only additions: their undo takes out what they added and moves nothing else.
    const std::string start = Describe(true, true);
    Run(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneXY, 0.0F, 6.0F, 5.0F, 6.0F, 0.0F));
    Run(std::make_unique<AddTrussCommand>(ViewPlaneXY, 5.0F, 0.0F, 10.0F, 3.0F, 0.0F));
    Run(std::make_unique<AddNodeCommand>(2.5F, 0.0F, 0.0F));
    Run(std::make_unique<AddDoubleNodeCommand>(std::vector<Node*>{NodeAt(0, 3, 0)}));
    Run(std::make_unique<AddJointElementCommand>(
        std::vector<std::pair<Node*, Node*>>{{NodeAt(0, 3, 0), NodeAt(0, 3, 0, false)}}));
    Run(std::make_unique<AddPanelElementCommand>(
        ViewPlaneXY, std::vector<Node*>{NodeAt(5, 0, 0), NodeAt(10, 0, 0), NodeAt(10, 3, 0), NodeAt(5, 3, 0)}));
    for (int k = 0; k < 6; ++k) Undo();
    EXPECT_EQ(Describe(true, true), start);
}

}  // namespace
