/*
 * Exercises the constraint store together with the nodes that point at its constraints: the text
 * written for each constraint, unique names, removal, clean-up of pointers from either side, the
 * choice of constraints shown on a floor plane, and the degrees of freedom set on a master node.
 * Grid, node store and constraint store are shared singletons, so the fixture clears them around
 * each test and restores the tolerance a test may have changed. A constraint lists its nodes and
 * each node points back; the first listed node acts as master and gives the constraint its level.
 */
#include "model/ConstraintDB.h"
#include "model/Constraint.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t R = Node::kRestrained;
constexpr std::int32_t F = Node::kFree;

const char* const kMasterQuestion = "Do you want to restrain the DOFs(UY, RX, RZ) of the master node?";

// Captures the store's output as one string, so that line order, double spaces and trailing blanks
// are all compared exactly.
std::string Written(const ConstraintDB& store)
{
    std::ostringstream out;
    store.Write(out);
    return out.str();
}

// Floors at Y 0, 3 and 6 (Z-X grid lines 1 to 3); nodes made by the node store on the X-Y plane.
class ConstraintDBTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = GridDB::Instance();
        grid->Reset();
        grid->gridLines = {{ViewPlaneYZ, {0, 4, 8}}, {ViewPlaneZX, {0, 3, 6}}, {ViewPlaneXY, {0, 5}}};
        nodes = NodeDB::Instance();
        nodes->Clear();
        nodes->SetViewPlane(ViewPlaneXY, 1);
        store = ConstraintDB::Instance();
        store->Clear();
        store->levelTolerance = 0.001F;
        // Starts on a plane that is not a floor, so no constraint is shown until a test selects a
        // Z-X plane itself.
        store->SetViewPlane(ViewPlaneYZ, 1);
    }
    void TearDown() override
    {
        store->Clear();
        nodes->Clear();
        grid->Reset();
    }

    // A listed constraint with new nodes at the given heights (each at a new X).
    Constraint* Floor(const std::string& name, const std::vector<float>& heights)
    {
        Constraint* c = store->CreateConstraint(name);
        for (float y : heights) {
            // SetConstraint links both ways: the node points at c and is appended to c's nodes.
            // The first height in the list therefore belongs to the master.
            nodes->AddNodeAt(nextX, y, 0.0F)->SetConstraint(c);
            nextX += 4.0F;
        }
        return c;
    }

    RecordingUi ui;
    GridDB* grid = nullptr;
    NodeDB* nodes = nullptr;
    ConstraintDB* store = nullptr;
    // Starts well beyond the last X grid line at 8, so nodes made by Floor stay clear of those
    // that tests place by hand at X 0 or 8.
    float nextX = 100.0F;
};

TEST_F(ConstraintDBTest, EngineLineWithTwoOrMoreNodesGuiLineOtherwise)
{
    store->CreateConstraint("EMPTY");
    Floor("ONE", {3.0F});
    Floor("F2", {3.0F, 3.0F, 3.0F});
    // Lines follow creation order. The node of ONE took the name N1, so F2 holds N2 to N4. A
    // single node does not make an engine line, and its name is not written.
    EXPECT_EQ(Written(*store), "GUI_Constraint  Diaphragm  EMPTY\n"
                               "GUI_Constraint  Diaphragm  ONE\n"
                               "Constraint  Diaphragm  F2  N2  N3  N4  \n");
}

TEST_F(ConstraintDBTest, NamesAreUniqueInTheList)
{
    Constraint* first = store->CreateConstraint("D1");
    EXPECT_EQ(store->lastCreated, first);
    EXPECT_EQ(store->CreateConstraint("D1"), first);
    EXPECT_EQ(store->constraints, std::vector<Constraint*>{first});

    // The reader's way: a new constraint with its nodes, handed over. A second of the same name
    // is not listed, yet stays alive for the nodes attached to it.
    auto* read = new Constraint("D1");
    Node* n = nodes->AddNodeAt(0, 3, 0);
    n->SetConstraint(read);
    EXPECT_FALSE(store->AddConstraint(read));
    EXPECT_EQ(store->constraints, std::vector<Constraint*>{first});
    EXPECT_EQ(n->constraint, read);
    EXPECT_EQ(read->nodes, std::vector<Node*>{n});
    EXPECT_TRUE(store->AddConstraint(new Constraint("D2")));
    EXPECT_EQ(Written(*store), "GUI_Constraint  Diaphragm  D1\nGUI_Constraint  Diaphragm  D2\n");
    EXPECT_FALSE(store->AddConstraint(nullptr));
    // Clear frees the unlisted one too and leaves its node without a constraint.
    store->Clear();
    // The unlisted constraint must be released as well, otherwise n would keep a pointer to freed
    // memory.
    EXPECT_EQ(n->constraint, nullptr);
    EXPECT_EQ(store->FindConstraint("D1"), nullptr);
}

TEST_F(ConstraintDBTest, OnlyAConstraintWithoutNodesCanBeRemoved)
{
    Constraint* busy = Floor("BUSY", {3.0F});
    Constraint* idle = store->CreateConstraint("IDLE");
    // Neither call changes the list: BUSY still has a node, and NONE does not exist.
    store->RemoveConstraint("BUSY");
    store->RemoveConstraint("NONE");
    EXPECT_EQ(store->constraints, (std::vector<Constraint*>{busy, idle}));
    store->RemoveConstraint("IDLE");
    EXPECT_EQ(store->constraints, std::vector<Constraint*>{busy});
    EXPECT_EQ(store->FindConstraint("IDLE"), nullptr);
    // IDLE was the last one created, so its removal must also reset this pointer, which would
    // otherwise dangle.
    EXPECT_EQ(store->lastCreated, nullptr);
    // The name is free again.
    Constraint* again = store->CreateConstraint("IDLE");
    EXPECT_EQ(store->FindConstraint("IDLE"), again);
    busy->ClearNodes();
    store->RemoveConstraint("BUSY");
    EXPECT_EQ(store->constraints, std::vector<Constraint*>{again});
}

TEST_F(ConstraintDBTest, GetConstraintGivesTheListedOneOrAnUnlistedNewOne)
{
    Constraint* listed = store->CreateConstraint("D1");
    EXPECT_EQ(store->GetConstraint("D1"), listed);
    Constraint* loose = store->GetConstraint("D9");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->name, "D9");
    EXPECT_TRUE(loose->nodes.empty());
    EXPECT_EQ(store->lastCreated, loose);
    EXPECT_EQ(store->constraints, std::vector<Constraint*>{listed});
    EXPECT_EQ(store->FindConstraint("D9"), nullptr);
    // Listing it later hands it over once: nothing is owned twice.
    EXPECT_TRUE(store->AddConstraint(loose));
    EXPECT_FALSE(store->AddConstraint(loose));
    EXPECT_EQ(store->GetConstraint("D9"), loose);
    EXPECT_EQ(store->constraints, (std::vector<Constraint*>{listed, loose}));
}

TEST_F(ConstraintDBTest, ModelResetInEitherOrderLeavesNoDanglingPointer)
{
    Constraint* c = Floor("F1", {3.0F, 3.0F});
    Node* master = c->nodes.front();
    Constraint* loose = store->GetConstraint("LOOSE");
    Node* other = nodes->AddNodeAt(8, 3, 0);
    other->SetConstraint(loose);

    // The program clears the node store before the constraint store.
    nodes->Clear();
    // Clearing the nodes takes them out of listed and unlisted constraints alike, so the later
    // store->Clear() meets no freed node.
    EXPECT_TRUE(c->nodes.empty());
    EXPECT_TRUE(loose->nodes.empty());
    store->Clear();

    Constraint* d = Floor("F2", {6.0F, 6.0F});
    master = d->nodes.front();
    store->Clear();
    // In the reverse order the nodes outlive their constraint, so each pointer has to be reset
    // before the constraint goes.
    EXPECT_EQ(master->constraint, nullptr);
    EXPECT_TRUE(master->IsFree());
    nodes->Clear();
}

TEST_F(ConstraintDBTest, ADestroyedConstraintReleasesItsNodes)
{
    Node a(1, 0, 0, 0), b(2, 4, 0, 0);
    {
        Constraint c("D1");
        a.SetConstraint(&c);
        b.SetConstraint(&c);
    }
    EXPECT_EQ(a.constraint, nullptr);
    EXPECT_EQ(b.constraint, nullptr);
    // A node that moved to another constraint is not touched when the first one goes.
    Constraint second("D2");
    {
        Constraint first("D1");
        a.SetConstraint(&first);
        a.SetConstraint(&second);
        first.AddNode(&b);  // listed without pointing back
        // When the block ends, b points at second although first was given b in its list. The
        // destructor may therefore reset only nodes that still point at the constraint being
        // destroyed.
        b.SetConstraint(&second);
    }
    EXPECT_EQ(a.constraint, &second);
    EXPECT_EQ(b.constraint, &second);
    second.ClearNodes();
    EXPECT_EQ(a.constraint, nullptr);
    EXPECT_TRUE(second.nodes.empty());
}

TEST_F(ConstraintDBTest, OnlyAFloorPlaneShowsItsConstraints)
{
    Constraint* low = Floor("LOW", {3.0F, 3.0F});
    Floor("SINGLE", {3.0F});
    // The master at 3.0005 is 0.0005 off the level 3.0, inside the tolerance of 0.001, so this
    // constraint counts as lying on the floor.
    Constraint* alsoLow = Floor("ALSO", {3.0005F, 3.0F});
    Floor("HIGH", {6.0F, 6.0F});
    for (int type : {0, 2, 4}) {
        store->SetViewPlane(type, 2);
        EXPECT_TRUE(store->planeConstraints.empty()) << "type " << type;
        EXPECT_EQ(store->planeConstraint, nullptr);
    }
    store->SetViewPlane(ViewPlaneZX, 2);
    EXPECT_FLOAT_EQ(store->level, 3.0F);
    EXPECT_EQ(store->planeConstraints, (std::vector<Constraint*>{low, alsoLow}));
    // With several matches the single planeConstraint is the last in list order, here ALSO after
    // LOW. SINGLE is left out because it has only one node.
    EXPECT_EQ(store->planeConstraint, alsoLow);
    store->SetViewPlane(ViewPlaneZX, 1);
    EXPECT_TRUE(store->planeConstraints.empty());
    EXPECT_EQ(store->planeConstraint, nullptr);
}

TEST_F(ConstraintDBTest, TheLevelToleranceIsStrict)
{
    // The master lies 0.3 above the floor at Y 0; a slave on the floor does not count.
    Constraint* c = Floor("F", {0.3F, 0.0F});
    // The master is 0.3 from the level 0. Tolerance 0.31 shows the constraint, while 0.3 does not,
    // because the distance must be smaller than the tolerance and not equal to it.
    struct Case {
        float tolerance;
        bool shown;
    } const cases[] = {{0.5F, true}, {0.3F, false}, {0.31F, true}, {0.2F, false}};
    for (const auto& k : cases) {
        store->levelTolerance = k.tolerance;
        store->SetViewPlane(ViewPlaneZX, 1);
        EXPECT_EQ(store->planeConstraints, k.shown ? std::vector<Constraint*>{c} : std::vector<Constraint*>{})
            << "tolerance " << k.tolerance;
    }
    // Refreshing after the constraint changes follows it.
    store->levelTolerance = 0.5F;
    store->UpdateViewPlaneConstraints();
    EXPECT_EQ(store->planeConstraint, c);
    // Removing the slave leaves one node. The master is still within 0.5 of the level, but a
    // constraint needs at least two nodes to be shown.
    c->nodes.back()->ClearConstraint();
    store->UpdateViewPlaneConstraints();
    EXPECT_TRUE(store->planeConstraints.empty());
}

TEST_F(ConstraintDBTest, MasterDofsAfterOkAndAfterCancel)
{
    Constraint* c = Floor("F", {3.0F, 3.0F, 3.0F});
    Node* master = c->nodes[0];
    Node* slave = c->nodes[1];
    Node* other = c->nodes[2];
    const std::vector<std::int32_t> mixed{R, F, R, F, R, F};
    master->dofFlags = mixed;
    slave->dofFlags = {R, R, R, R, R, R};
    slave->UpdateRestraintType();
    ASSERT_EQ(slave->supportFlag, 1);
    // Already free at positions 0, 2 and 4, so the call should leave it as it is; its free flags
    // at 3 and 5 show that slaves are not given the master's restraints.
    other->dofFlags = {F, R, F, F, F, F};

    ui.answers = {true};
    c->SetMasterDOFs();
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, kMasterQuestion);
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    // Positions 1, 3 and 5 are UY, RX and RZ, which the accepted question restrains on the master;
    // positions 0, 2 and 4 are freed.
    EXPECT_EQ(master->dofFlags, (std::vector<std::int32_t>{F, R, F, R, F, R}));
    EXPECT_EQ(slave->dofFlags, (std::vector<std::int32_t>{F, R, F, R, F, R}));
    EXPECT_EQ(slave->supportFlag, 0);  // support codes derived again
    EXPECT_EQ(other->dofFlags, (std::vector<std::int32_t>{F, R, F, F, F, F}));

    master->dofFlags = mixed;
    ui.answers = {false};
    c->SetMasterDOFs();
    // After a refusal 0, 2 and 4 are still freed, but 1, 3 and 5 keep their earlier values: free
    // here, restrained in the next case.
    EXPECT_EQ(master->dofFlags, (std::vector<std::int32_t>{F, F, F, F, F, F}));
    master->dofFlags = {R, R, R, R, R, R};
    ui.answers = {false};
    c->SetMasterDOFs();
    EXPECT_EQ(master->dofFlags, (std::vector<std::int32_t>{F, R, F, R, F, R}));
    EXPECT_EQ(ui.questions.size(), 3U);

    // Without nodes there is no master, so no question is asked and the count stays at 3.
    store->CreateConstraint("EMPTY")->SetMasterDOFs();
    EXPECT_EQ(ui.questions.size(), 3U);
}

TEST_F(ConstraintDBTest, LevelIsTheMasterHeight)
{
    // The heights differ on purpose: 3.5 shows that the first node decides, not the lowest or the
    // average. An empty constraint reports 0.
    Constraint* c = Floor("F", {3.5F, 3.0F});
    EXPECT_FLOAT_EQ(c->GetLevel(), 3.5F);
    EXPECT_FLOAT_EQ(store->CreateConstraint("EMPTY")->GetLevel(), 0.0F);
}

}  // namespace
