#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The first node of the list with that name, by walking the list.
Node* FirstNamed(const std::vector<Node*>& list, const std::string& name)
{
    for (Node* n : list)
        if (n->name == name) return n;
    return nullptr;
}

// A fresh model on the X-Y plane at Z = 0.
class NodeDBNameIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = GridDB::Instance();
        grid->Reset();
        grid->gridLines = {{ViewPlaneYZ, {0, 4, 8}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {0, 5}}};
        db = NodeDB::Instance();
        db->Clear();
        db->planeTolerance = db->duplicateTolerance = 0.001F;
        db->SetViewPlane(ViewPlaneXY, 1);
    }
    void TearDown() override
    {
        db->Clear();
        grid->Reset();
    }

    Node* Adopt(const std::string& name, float x, std::uint8_t primary = 1)
    {
        auto node = std::make_unique<Node>(0, x, 0.0F, 0.0F);
        node->name = name;
        node->primary = primary;
        return db->AdoptNode(std::move(node));
    }

    RecordingUi ui;
    GridDB* grid = nullptr;
    NodeDB* db = nullptr;
};

TEST_F(NodeDBNameIndexTest, NodesAreFoundInTheirOwnListOnly)
{
    Node* n1 = db->AddNodeAt(0, 0, 0);
    Node* n2 = db->AddNodeAt(4, 0, 0);
    Node* twin = db->AddTwinNodes({n2});
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(db->FindNode("N1"), n1);
    EXPECT_EQ(db->lastFound, n1);
    EXPECT_EQ(db->FindNode("N2"), n2);
    EXPECT_EQ(db->FindNode(twin->name), nullptr);
    EXPECT_EQ(db->lastFound, nullptr);
    EXPECT_EQ(db->FindNodeInSecondList(twin->name), twin);
    EXPECT_EQ(db->FindNodeInSecondList("N2"), nullptr);
    EXPECT_EQ(db->FindNode("n1"), n1);  // without case, as the analysis program compares names
    EXPECT_FALSE(db->IsNewNodeName(twin->name));
    EXPECT_TRUE(db->IsNewNodeName("N9"));

    EXPECT_EQ(twin->name, "N3");
    db->Clear();
    EXPECT_EQ(db->FindNode("N1"), nullptr);
    EXPECT_EQ(db->FindNodeInSecondList("N3"), nullptr);
    Node* fresh = db->AddNodeAt(8, 0, 0);
    EXPECT_EQ(db->FindNode("N1"), fresh);
}

TEST_F(NodeDBNameIndexTest, RemovalAndSnapshotsKeepTheIndexInStep)
{
    Node* n1 = db->AddNodeAt(0, 0, 0);
    Node* n2 = db->AddNodeAt(4, 0, 0);
    db->DiscardChanges();

    // A command adds N3: undoing it takes the name away.
    Node* n3 = db->AddNodeAt(8, 0, 0);
    auto added = db->CreateMemento();
    EXPECT_EQ(db->FindNode("N3"), n3);
    db->RestoreMemento(added.get());
    EXPECT_EQ(db->FindNode("N3"), nullptr);

    // A command removes N1 and N2: the names go, and come back with the undo.
    db->RemoveNodes({n1, n2});
    auto removed = db->CreateMemento();
    EXPECT_EQ(db->FindNode("N1"), nullptr);
    EXPECT_EQ(db->FindNode("N2"), nullptr);
    EXPECT_TRUE(db->IsNewNodeName("N2"));
    db->RestoreMemento(removed.get());
    EXPECT_EQ(db->FindNode("N1"), n1);
    EXPECT_EQ(db->FindNode("N2"), n2);
    // Given back twice, still found once and removable once.
    db->RestoreMemento(removed.get());
    db->RemoveNode(n1);
    EXPECT_EQ(db->FindNode("N1"), nullptr);

    // Twins alike.
    Node* twin = db->AddTwinNodes({n2});
    db->DiscardChanges();
    db->RemoveSecondaryNode(twin);
    auto twinGone = db->CreateMemento();
    EXPECT_EQ(db->FindNodeInSecondList(twin->name), nullptr);
    db->RestoreMemento(twinGone.get());
    EXPECT_EQ(db->FindNodeInSecondList(twin->name), twin);
}

TEST_F(NodeDBNameIndexTest, OfNodesSharingANameTheFirstInListOrderIsFound)
{
    Node* a = Adopt("A", 0);
    Node* b = Adopt("A", 4);
    EXPECT_EQ(db->FindNode("A"), a);
    db->RemoveNode(a);
    auto snapshot = db->CreateMemento();
    EXPECT_EQ(db->FindNode("A"), b);
    // Given back, a stands at the end of the list now.
    db->RestoreMemento(snapshot.get());
    EXPECT_EQ(db->GetPrimaryNodes(), (std::vector<Node*>{b, a}));
    EXPECT_EQ(db->FindNode("A"), b);
}

TEST_F(NodeDBNameIndexTest, RenamedNodesAreFoundByTheirNewName)
{
    Node* n1 = db->AddNodeAt(0, 0, 0);
    Node* n2 = db->AddNodeAt(4, 0, 0);
    Node* n3 = db->AddNodeAt(8, 0, 0);
    db->DiscardChanges();
    db->RenameNode(n2, "COLUMN_BASE");
    EXPECT_EQ(n2->name, "COLUMN_BASE");
    EXPECT_EQ(db->FindNode("N2"), nullptr);
    EXPECT_EQ(db->FindNode("COLUMN_BASE"), n2);
    // Renamed to the name of a later node: it comes first in list order.
    db->RenameNode(n1, "N3");
    EXPECT_EQ(db->FindNode("N3"), n1);
    db->RenameNode(n1, "N1");
    EXPECT_EQ(db->FindNode("N3"), n3);
    // A node out of the lists takes its new name back with it.
    db->RemoveNode(n3);
    auto snapshot = db->CreateMemento();
    db->RenameNode(n3, "ROOF");
    EXPECT_EQ(db->FindNode("ROOF"), nullptr);
    db->RestoreMemento(snapshot.get());
    EXPECT_EQ(db->FindNode("ROOF"), n3);
    EXPECT_EQ(db->FindNode("N3"), nullptr);
    // A name changed behind the store's back is not answered under the old name; meeting the
    // stale entry files every node again.
    n1->name = "MOVED";
    EXPECT_EQ(db->FindNode("N1"), nullptr);
    EXPECT_EQ(db->FindNode("MOVED"), n1);
    n2->name = "ELSEWHERE";
    db->ReindexNames();
    EXPECT_EQ(db->FindNode("ELSEWHERE"), n2);
}

// Random edits against a walk of the lists: every name answers as the first node of that name.
TEST_F(NodeDBNameIndexTest, LookupsAgreeWithAWalkOfTheListsThroughRandomEdits)
{
    std::mt19937 random(20261212);
    std::vector<std::unique_ptr<NodeDBMemento>> snapshots;
    const std::vector<std::string> names{"A", "B", "C", "N1", "N2", "N5", "N9"};
    auto pick = [&](std::size_t size) { return static_cast<std::size_t>(random() % size); };
    for (int step = 0; step < 400; ++step) {
        std::vector<Node*> primary = db->GetPrimaryNodes();
        switch (random() % 7) {
        case 0: db->AddNodeAt(static_cast<float>(pick(12)), static_cast<float>(pick(3)), 0.0F); break;
        case 1:
            Adopt(names[pick(names.size())], static_cast<float>(pick(12)), static_cast<std::uint8_t>(random() % 2));
            break;
        case 2:
            if (!primary.empty()) db->RemoveNode(primary[pick(primary.size())]);
            break;
        case 3: {
            std::vector<Node*> twins = db->GetTwinNodes();
            if (!twins.empty()) db->RemoveSecondaryNode(twins[pick(twins.size())]);
            break;
        }
        case 4: snapshots.push_back(db->CreateMemento()); break;
        case 5:
            if (!snapshots.empty()) db->RestoreMemento(snapshots[pick(snapshots.size())].get());
            break;
        case 6:
            if (!primary.empty()) db->RenameNode(primary[pick(primary.size())], names[pick(names.size())]);
            break;
        }
        for (const std::string& name : names) {
            ASSERT_EQ(db->FindNode(name), FirstNamed(db->primaryNodes, name)) << "step " << step << " " << name;
            ASSERT_EQ(db->FindNodeInSecondList(name), FirstNamed(db->twinNodes, name))
                << "step " << step << " " << name;
        }
    }
}

}  // namespace
