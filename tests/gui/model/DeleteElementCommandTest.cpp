/*
 * Runs the joint, panel, delete, divide and merge commands on one small frame and checks what each
 * does to the element and node stores and to the undo history. A test takes a text dump with
 * Describe, passes a command to Run, looks at the stores or the command's snapshot, then calls
 * Undo and compares a new dump with the first. The stores, groups, load cases and zones are
 * reached through shared instances, so a dump covers the state at that moment only: it has to be
 * taken after the test's own preparation and before the command it judges.
 */
#include "model/DeleteElementCommand.h"
#include "model/AddDoubleNodeCommand.h"
#include "model/AddJointElementCommand.h"
#include "model/AddPanelElementCommand.h"
#include "model/CompositeElementLoad.h"
#include "model/DivideLineElementCommand.h"
#include "model/JointElement.h"
#include "model/MergeLineElementCommand.h"
#include "model/Node.h"
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/PanelElement.h"
#include "model/PointElementLoad.h"
#include "model/UniformElementLoad.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "support/CommandFixture.h"

namespace {

// A small frame on the X-Y plane at Z = 0: columns (0,0)-(0,3) and (5,0)-(5,3), beam
// (0,3)-(5,3), a brace (0,0)-(5,3), drawn outside any command (as the frame generator does).
class ElementCommandTest : public CommandFixture {
protected:
    // The base SetUp has to run before the stores are used. The frame has four members but only
    // four primary nodes, (0,0), (0,3), (5,0) and (5,3), since members that meet share their end
    // node; the node counts in the tests start from that four.
    void SetUp() override
    {
        CommandFixture::SetUp();
        left = elements->AddColumn(ViewPlaneXY, 0, 0, 0, 0, 3, 0);
        right = elements->AddColumn(ViewPlaneXY, 5, 0, 0, 5, 3, 0);
        beam = elements->AddBeam(ViewPlaneXY, 0, 3, 0, 5, 3, 0);
        brace = elements->AddBrace(ViewPlaneXY, 0, 0, 0, 5, 3, 0);
        // The members were added without a command, so their pending changes are closed off here.
        // Otherwise they would count towards the first command's edit, and its Undo could take the
        // frame away as well.
        elements->CreateMemento();
        nodes->DiscardChanges();
    }
    // Compares floats exactly, which works because the coordinates used (0, 2.5, 3, 5) have exact
    // float values. It searches primary nodes only, so a twin is not found this way, and it gives
    // nullptr when no node matches.
    Node* NodeAt(float x, float y, float z) const
    {
        for (Node* n : nodes->primaryNodes)
            if (n->x == x && n->y == y && n->z == z) return n;
        return nullptr;
    }
    // Wraps one uniform load in a composite for the case and moves it into the element, so the
    // caller keeps no pointer to it. The load case must already be known to the factory.
    // ASSERT_TRUE needs a void function, and its failure leaves this helper but not the calling
    // test.
    static void AddUniformLoad(LineElement* e, const std::string& caseName, float value)
    {
        auto load = std::make_unique<CompositeElementLoad>(caseName);
        auto u = std::make_unique<UniformElementLoad>(caseName);
        u->direction = "GRAVITY";
        u->value = value;
        load->Add(std::move(u));
        ASSERT_TRUE(e->AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase(caseName), std::move(load)));
    }
    LineElement* left = nullptr;
    LineElement* right = nullptr;
    LineElement* beam = nullptr;
    LineElement* brace = nullptr;
};

using AddJointElementCommandTest = ElementCommandTest;
using AddPanelElementCommandTest = ElementCommandTest;
using DeleteElementCommandTest = ElementCommandTest;
using DivideLineElementCommandTest = ElementCommandTest;
using MergeLineElementCommandTest = ElementCommandTest;

// An empty pair list is reported to the user, yet the command still takes its snapshot and enters
// the history, so the Undo below has an edit to take back.
TEST_F(AddJointElementCommandTest, NoPairsShowsErrorAndMakesAnEmptyUndoableEdit)
{
    const std::string before = Describe();
    auto* command = Run(std::make_unique<AddJointElementCommand>(std::vector<std::pair<Node*, Node*>>{}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Error"});
    ASSERT_NE(command->ElementSnapshot(), nullptr);
    EXPECT_TRUE(command->ElementSnapshot()->jointsAdded.empty());
    EXPECT_TRUE(history->CanUndo());
    Undo();
    EXPECT_EQ(Describe(), before);
}

TEST_F(AddJointElementCommandTest, JointsOnTwinNodesComeAndGoWithUndo)
{
    Node* a = NodeAt(0, 3, 0);
    Node* b = NodeAt(5, 3, 0);
    // The twins are listed in the order of the nodes given here, so index 0 belongs to a and index
    // 1 to b. The dump is taken after this command, because the single Undo below reverses the
    // joints and leaves the twins.
    Run(std::make_unique<AddDoubleNodeCommand>(std::vector<Node*>{a, b}));
    const std::string before = Describe();
    Node* ta = nodes->twinNodes[0];
    Node* tb = nodes->twinNodes[1];
    Run(std::make_unique<AddJointElementCommand>(std::vector<std::pair<Node*, Node*>>{{a, ta}, {b, tb}}));
    ASSERT_EQ(elements->joints.size(), 2U);
    EXPECT_EQ(elements->joints[0]->nodeI, a);
    EXPECT_EQ(elements->joints[0]->nodeJ, ta);
    EXPECT_EQ(ta->jointElements, std::vector<JointElement*>{elements->joints[0]});
    Undo();
    EXPECT_EQ(Describe(), before);
    Redo();
    ASSERT_EQ(elements->joints.size(), 2U);
    EXPECT_EQ(elements->joints[1]->nodeJ, tb);
}

// Fewer than four nodes are passed over without a message, unlike four unsuitable corners, which
// give "Panel is lack". The history still grows by one.
TEST_F(AddPanelElementCommandTest, ThreeNodesAddNothingButTheCommandIsPushed)
{
    const std::string before = Describe();
    Run(std::make_unique<AddPanelElementCommand>(
        ViewPlaneXY, std::vector<Node*>{NodeAt(0, 0, 0), NodeAt(5, 0, 0), NodeAt(5, 3, 0)}));
    EXPECT_TRUE(elements->panels.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(history->Size(), 1U);
    Undo();
    EXPECT_EQ(Describe(), before);
}

// The corners are given out of order on purpose: about the centre (2.5, 1.5), node (5,3) comes
// first but lies at (+,+) and must land in slot 2.
TEST_F(AddPanelElementCommandTest, FourCornersMakeAPanelThatUndoTakesOut)
{
    const std::string before = Describe();
    Run(std::make_unique<AddPanelElementCommand>(
        ViewPlaneXY, std::vector<Node*>{NodeAt(5, 3, 0), NodeAt(0, 0, 0), NodeAt(0, 3, 0), NodeAt(5, 0, 0)}));
    ASSERT_EQ(elements->panels.size(), 1U);
    const PanelElement* p = elements->panels[0];
    // Corners 1 to 4 by quadrant about the centre: (-,-), (+,-), (+,+), (-,+).
    EXPECT_EQ(p->nodes[0], NodeAt(0, 0, 0));
    EXPECT_EQ(p->nodes[1], NodeAt(5, 0, 0));
    EXPECT_EQ(p->nodes[2], NodeAt(5, 3, 0));
    EXPECT_EQ(p->nodes[3], NodeAt(0, 3, 0));
    Undo();
    EXPECT_EQ(Describe(), before);
}

TEST_F(AddPanelElementCommandTest, CornersThatDoNotFillTheQuadrantsAreRefusedAndTheEditIsEmpty)
{
    const std::string before = Describe();
    // The extra column supplies a node at (2.5, 0). Of the four corners used below, three lie on
    // the bottom edge and the only high one is at the left, so the (+,+) quadrant stays empty.
    Run(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneXY, 2.5F, 0.0F, 2.5F, 3.0F, 0.0F));
    const std::string withMiddle = Describe();
    auto* command = Run(std::make_unique<AddPanelElementCommand>(
        ViewPlaneXY, std::vector<Node*>{NodeAt(0, 0, 0), NodeAt(2.5F, 0, 0), NodeAt(5, 0, 0), NodeAt(0, 3, 0)}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Panel is lack"});
    EXPECT_TRUE(command->ElementSnapshot()->panelsAdded.empty());
    EXPECT_EQ(Describe(), withMiddle);
    // The refused panel is an edit of its own, so the first Undo changes nothing visible and the
    // second removes the middle column.
    Undo();
    EXPECT_EQ(Describe(), withMiddle);
    Undo();
    EXPECT_EQ(Describe(), before);
}

TEST_F(DeleteElementCommandTest, OnlyJointsGivenLeavesLineAndPanelElementsAndUndoRestoresExactlyTheJoints)
{
    Node* a = NodeAt(0, 3, 0);
    Node* b = NodeAt(5, 3, 0);
    Run(std::make_unique<AddDoubleNodeCommand>(std::vector<Node*>{a, b}));
    Run(std::make_unique<AddJointElementCommand>(
        std::vector<std::pair<Node*, Node*>>{{a, nodes->twinNodes[0]}, {b, nodes->twinNodes[1]}}));
    Run(std::make_unique<AddPanelElementCommand>(
        ViewPlaneXY, std::vector<Node*>{NodeAt(0, 0, 0), NodeAt(5, 0, 0), NodeAt(5, 3, 0), NodeAt(0, 3, 0)}));
    EnergyGpDB::Instance()->AddGroup("EJ");
    elements->joints[0]->SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("EJ"));
    // The dump must not depend on joint order: it is expected to match after Undo although the
    // list has gone from gone, kept to kept, gone.
    const std::string before = Describe(true, false);
    // Both pointers are kept across the deletion. Undo puts the same object back instead of a
    // copy, which is why gone can be compared and read again at the end.
    JointElement* gone = elements->joints[0];
    JointElement* kept = elements->joints[1];
    auto* command = Run(std::make_unique<DeleteElementCommand>(
        std::vector<LineElement*>{}, std::vector<JointElement*>{gone}, std::vector<PanelElement*>{}));
    EXPECT_EQ(elements->joints, std::vector<JointElement*>{kept});
    EXPECT_EQ(elements->GetAllLineElements().size(), 4U);
    EXPECT_EQ(elements->panels.size(), 1U);
    EXPECT_EQ(command->ElementSnapshot()->jointsRemoved, std::vector<JointElement*>{gone});
    EXPECT_TRUE(command->ElementSnapshot()->beamsRemoved.empty());
    EXPECT_TRUE(command->ElementSnapshot()->panelsRemoved.empty());
    // The twin of the deleted joint became free and went with it.
    EXPECT_EQ(nodes->twinNodes.size(), 1U);
    Undo();
    EXPECT_EQ(Describe(true, false), before);
    // The joint comes back at the end of the joint list, in its energy group again.
    EXPECT_EQ(elements->joints, (std::vector<JointElement*>{kept, gone}));
    EXPECT_EQ(gone->energyGroup, EnergyGpDB::Instance()->FindGroup("EJ"));
}

TEST_F(DeleteElementCommandTest, DeletedMembersComeBackWithTheirGroupsLoadsAndNodes)
{
    EnergyGpDB::Instance()->AddGroup("E1");
    ForceGpDB::Instance()->AddGroup("F1");
    beam->SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("E1"));
    brace->SetForceGroup(ForceGpDB::Instance()->FindGroup("F1"));
    AddUniformLoad(beam, "DL", -2.0F);
    AddUniformLoad(beam, "LL", -1.0F);
    AddUniformLoad(brace, "DL", -0.5F);
    const std::string before = Describe(true, false);
    // Only the left column remains, with its ends (0,0) and (0,3). Nodes (5,0) and (5,3) lose
    // their last member and go too, which brings four primary nodes down to two.
    Run(std::make_unique<DeleteElementCommand>(std::vector<LineElement*>{beam, brace, right},
                                               std::vector<JointElement*>{}, std::vector<PanelElement*>{}));
    EXPECT_EQ(elements->GetAllLineElements(), std::vector<LineElement*>{left});
    // (5,3) carried only the deleted members; (0,3) only the beam: both go.
    EXPECT_EQ(nodes->primaryNodes.size(), 2U);
    // Groups and load cases keep lists of their elements, so a deletion has to clear those as
    // well. E1 held just the beam, and DL the beam and the brace, so both lists end up empty.
    EXPECT_TRUE(EnergyGpDB::Instance()->FindGroup("E1")->lineElements.empty());
    EXPECT_TRUE(LoadCaseFactory::Instance()->FindLoadCase("DL")->lineElements.empty());
    Undo();
    EXPECT_EQ(Describe(true, false), before);
    Redo();
    EXPECT_EQ(elements->GetAllLineElements(), std::vector<LineElement*>{left});
}

TEST_F(DivideLineElementCommandTest, PiecesReplaceTheMemberAndUndoBringsItBackWhole)
{
    EnergyGpDB::Instance()->AddGroup("E1");
    beam->SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("E1"));
    AddUniformLoad(beam, "DL", -2.0F);
    const std::string before = Describe(true, false);
    // Three pieces with ratio 2 make the last piece twice as long as the first, with even steps
    // between them.
    Run(std::make_unique<DivideLineElementCommand>(std::vector<LineElement*>{beam}, 3, 2.0F));
    ASSERT_EQ(elements->beams.size(), 3U);
    // Lengths 1 : 1.5 : 2 of 5 in all: division points at x = 1.11111 and 2.77778.
    EXPECT_NEAR(elements->beams[0]->nodeJ->x, 5.0 / 4.5, 1e-5);
    // The second piece ends after 1 + 1.5 of 4.5 parts: 5 * 2.5 / 4.5 = 2.77778. The tolerance
    // covers float rounding.
    EXPECT_NEAR(elements->beams[1]->nodeJ->x, 5.0 * 2.5 / 4.5, 1e-5);
    EXPECT_EQ(nodes->primaryNodes.size(), 6U);
    // The pieces inherit the beam's group while the beam itself leaves it, so the count is 3 and
    // not 4. The two division points likewise raise the nodes from 4 to 6.
    EXPECT_EQ(EnergyGpDB::Instance()->FindGroup("E1")->lineElements.size(), 3U);
    Undo();
    EXPECT_EQ(Describe(true, false), before);
}

TEST_F(DivideLineElementCommandTest, ARefusedDivisionChangesNothingAndIsStillUndoable)
{
    const std::string before = Describe();
    // A single piece, a zero ratio and a negative ratio are each refused, but each still takes a
    // place in the history, hence the three Undo calls below.
    for (const auto& [pieces, ratio] : std::vector<std::pair<int, float>>{{1, 1.0F}, {3, 0.0F}, {3, -1.0F}}) {
        Run(std::make_unique<DivideLineElementCommand>(std::vector<LineElement*>{beam}, pieces, ratio));
        EXPECT_EQ(Describe(), before);
    }
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(Describe(), before);
}

TEST_F(MergeLineElementCommandTest, TwoPiecesOfOneLineBecomeOneAndUndoGivesThemBack)
{
    Run(std::make_unique<DivideLineElementCommand>(std::vector<LineElement*>{beam}, 2, 1.0F));
    const std::string divided = Describe(true, false);
    // The pointers are copied first, because the merge changes the beams list they come from.
    const std::vector<LineElement*> pieces{elements->beams[0], elements->beams[1]};
    Run(std::make_unique<MergeLineElementCommand>(pieces));
    ASSERT_EQ(elements->beams.size(), 1U);
    // Which end of the merged beam is nodeI is left open, so the ends are compared as smallest and
    // largest x.
    const std::vector<float> ends{elements->beams[0]->nodeI->x, elements->beams[0]->nodeJ->x};
    EXPECT_EQ(std::min(ends[0], ends[1]), 0.0F);
    EXPECT_EQ(std::max(ends[0], ends[1]), 5.0F);
    // The middle node is free now; the element store let it go.
    EXPECT_EQ(nodes->primaryNodes.size(), 4U);
    Undo();
    EXPECT_EQ(Describe(true, false), divided);
}

// Two halves with zones of their own merge into an element that needs a zone of its own; every
// undo gives back the zone store as it was, every redo makes one new zone.
TEST_F(MergeLineElementCommandTest, UndoAndRedoLeaveOneZoneOfTheMergedElementAtMost)
{
    auto* zoneA = new REZ("ZA", {0.1F, 0, 0}, {0.2F, 0, 0});
    auto* zoneB = new REZ("ZB", {0.3F, 0, 0}, {0.4F, 0, 0});
    REZFactory* zones = REZFactory::Instance();
    ASSERT_TRUE(zones->Add(zoneA));
    ASSERT_TRUE(zones->Add(zoneB));
    Run(std::make_unique<DivideLineElementCommand>(std::vector<LineElement*>{beam}, 2, 1.0F));
    ASSERT_EQ(elements->beams.size(), 2U);
    // The order of the halves in the beams list is not relied on: the half with an end at x = 0 is
    // taken as first.
    LineElement* first = elements->beams[0]->nodeI->x == 0.0F || elements->beams[0]->nodeJ->x == 0.0F
                             ? elements->beams[0]
                             : elements->beams[1];
    LineElement* second = first == elements->beams[0] ? elements->beams[1] : elements->beams[0];
    first->SetRigidEndZone(zoneA);
    second->SetRigidEndZone(zoneB);
    const std::string before = Describe();
    const std::vector<REZ*> listedBefore = zones->GetZones();

    Run(std::make_unique<MergeLineElementCommand>(std::vector<LineElement*>{first, second}));
    ASSERT_EQ(elements->beams.size(), 1U);
    // Two zones of the halves plus one for the merged beam make 3, the new one last at index 2.
    ASSERT_EQ(zones->GetZones().size(), 3U);
    EXPECT_EQ(elements->beams[0]->rigidEndZone, zones->GetZones()[2]);
    // Several rounds are run because a zone left behind by an Undo would pile up: the next Redo
    // would list 4 instead of 3.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Undo();
        EXPECT_EQ(zones->GetZones(), listedBefore);
        EXPECT_EQ(Describe(), before);
        Redo();
        ASSERT_EQ(elements->beams.size(), 1U);
        ASSERT_EQ(zones->GetZones().size(), 3U);
        EXPECT_EQ(elements->beams[0]->rigidEndZone, zones->GetZones()[2]);
    }
    EXPECT_TRUE(ui.messages.empty());
}

// With nothing to merge, the command still takes both its element and its node snapshot, so
// undoing it works like any other edit.
TEST_F(MergeLineElementCommandTest, AnEmptyListChangesNothingButTakesTheSnapshots)
{
    const std::string before = Describe();
    auto* command = Run(std::make_unique<MergeLineElementCommand>(std::vector<LineElement*>{}));
    EXPECT_NE(command->ElementSnapshot(), nullptr);
    EXPECT_NE(command->NodeSnapshot(), nullptr);
    EXPECT_EQ(Describe(), before);
    Undo();
    EXPECT_EQ(Describe(), before);
}

}  // namespace
