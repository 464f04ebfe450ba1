/*
 * Writes node response files and checks the reader of one chunk and the set of chunks that picks
 * the reader for a step. A file is a row of step blocks, each with one record of 19 doubles per
 * node. NodeResponseChunks::Setup works out from the node count and a budget in KB how many steps
 * fit in a chunk, and opens .showNode1, .showNode2 and so on, or the one unnumbered file. ForStep
 * then gives the reader that holds a step. Steps count from 1, while FirstStep is the number of
 * steps before the chunk.
 */
#include "results/ReadNodeDis3D.h"
#include "results/ResultChunks.h"

#include "support/ResultFileFixture.h"

#include <cmath>
#include <fstream>

namespace {

// The time, then six displacements, six velocities and six accelerations: 1 + 3 x 6.
constexpr int kValues = 19;

class ReadNodeDis3DTest : public ResultFileFixture {
protected:
    // A chunk of `steps` blocks of `nodes` records whose time is `firstTime` + block and whose
    // other values are time x 100 + node x 10 + value / 100.
    void WriteChunk(const std::string& path, int steps, int nodes, int firstTime)
    {
        // The callback counts blocks and nodes from 0; the node number in the value counts from 1.
        WriteSteps(path, steps, nodes, kValues, [firstTime](int s, int n, int v) {
            const double time = firstTime + s;
            return v == 0 ? time : time * 100.0 + (n + 1) * 10.0 + v / 100.0;
        });
    }
    // The value WriteChunk stores, for a step equal to its time and a node counted from 1:
    // Value(2, 2, 1) = 200 + 20 + 0.01 = 220.01.
    static double Value(int step, int node, int value) { return step * 100.0 + node * 10.0 + value / 100.0; }
};

TEST_F(ReadNodeDis3DTest, ValuesLieWhereTheRecordLayoutPutsThem)
{
    // 10 nodes, first step 0: UY of node 3 at step 5 at byte 8 x (760 + 38 + 2) = 6400, its UY
    // velocity 48 bytes further; the file's doubles are numbered 0, 1, 2, ...
    AddNodes(10);
    const std::string path = base + ".showNode1";
    WriteSteps(path, 5, 10, kValues, [](int s, int n, int v) { return (s * 10 + n) * kValues + v; });
    ReadNodeDis3D reader(path);
    EXPECT_TRUE(reader.IsReady);
    EXPECT_EQ(reader.ScaleFactor, 500.0);
    EXPECT_EQ(reader.FirstStep, 0);
    // Step 5 is block 4: 4 x 10 x 19 = 760 doubles, then 2 x 19 = 38 for the nodes before and 2
    // for UY. Since each double equals its index, the result is 800.
    EXPECT_EQ(reader.GetDisplacement(5, 2, 3), 6400 / 8);
    EXPECT_EQ(reader.GetVelocity(5, 2, 3), (6400 + 48) / 8);
    EXPECT_EQ(reader.GetAcceleration(5, 2, 3), (6400 + 96) / 8);
    EXPECT_EQ(reader.GetTime(5), 760);
    EXPECT_EQ(reader.GetTime(1), 0);  // the first value of the file, read by seeking like any other
    EXPECT_TRUE(reader.LastError().empty());
}

TEST_F(ReadNodeDis3DTest, AHundredNodesGive47157StepsPerChunkAndTheNextStepStartsChunkTwo)
{
    AddNodes(100);
    const std::int64_t stepBytes = 100 * kValues * 8;  // 15200
    // Chunk 1 as large as the engine makes it, sparse but for the last block's first record.
    const std::string part1 = base + ".showNode1";
    {
        // Creates the file, which resize_file needs; the block closes the stream before the size
        // is changed.
        std::ofstream out(part1, std::ios::binary);
    }
    std::filesystem::resize_file(part1, static_cast<std::uintmax_t>(47157 * stepBytes));
    {
        // Opened for reading as well as writing, because writing alone would cut the file back to
        // nothing.
        std::fstream out(part1, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(47156 * stepBytes);
        const double time = 471.57;
        out.write(reinterpret_cast<const char*>(&time), 8);
    }
    WriteChunk(base + ".showNode2", 1, 100, 47158);

    NodeResponseChunks chunks;
    ASSERT_TRUE(chunks.Setup(base, 100, 700000));
    // 700000 x 1024 / 15200 = 47157.9, rounded down because a step is not split between chunks.
    EXPECT_EQ(chunks.StepsPerChunk(), 47157);
    ASSERT_EQ(chunks.Readers().size(), 2U);
    EXPECT_EQ(chunks.Readers()[1]->FirstStep, 47157);
    ReadNodeDis3D* last = chunks.ForStep(47157);
    ReadNodeDis3D* next = chunks.ForStep(47158);
    ASSERT_EQ(last, chunks.Readers()[0].get());
    ASSERT_EQ(next, chunks.Readers()[1].get());
    EXPECT_EQ(last->GetTime(47157), 471.57);
    EXPECT_EQ(next->GetTime(47158), 47158.0);
    EXPECT_EQ(chunks.ForStep(1), chunks.Readers()[0].get());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReadNodeDis3DTest, WithASmallBudgetASeriesCrossesThePartsAtTheRightStep)
{
    // 2 nodes, 1 KB chunks: 1024 / 304 = 3 steps per chunk; 7 steps in chunks of 3, 3 and 1.
    AddNodes(2);
    WriteChunk(base + ".showNode1", 3, 2, 1);
    WriteChunk(base + ".showNode2", 3, 2, 4);
    WriteChunk(base + ".showNode3", 1, 2, 7);
    NodeResponseChunks chunks;
    ASSERT_TRUE(chunks.Setup(base, 2, 1));
    ASSERT_EQ(chunks.StepsPerChunk(), 3);
    // The chunk index is (s - 1) / 3 in whole numbers.
    const int expectedChunk[] = {0, 0, 0, 1, 1, 1, 2};
    for (int s = 1; s <= 7; ++s) {
        SCOPED_TRACE(s);
        ReadNodeDis3D* reader = chunks.ForStep(s);
        ASSERT_EQ(reader, chunks.Readers()[static_cast<std::size_t>(expectedChunk[s - 1])].get());
        EXPECT_EQ(reader->GetTime(s), s);
        // The getter takes step, component and node, whereas Value takes step, node and value
        // index.
        EXPECT_EQ(reader->GetDisplacement(s, 1, 2), Value(s, 2, 1));
        // Component 6 of the acceleration follows the time, six displacements and six velocities:
        // 12 + 6 = 18.
        EXPECT_EQ(reader->GetAcceleration(s, 6, 1), Value(s, 1, 18));
    }
    EXPECT_TRUE(ui.messages.empty());

    // Step 8 would be in chunk 3, which ends after step 7: no value, the reason kept.
    ReadNodeDis3D* third = chunks.ForStep(8);
    ASSERT_NE(third, nullptr);
    // A read past the end answers 0, so a caller tells it from a true 0 by LastError. It puts
    // nothing in ui.messages, as the full comparison below shows.
    EXPECT_EQ(third->GetTime(8), 0.0);
    EXPECT_NE(third->LastError().find("too short"), std::string::npos);
    // Step 10 lies in chunk 4, which does not exist.
    EXPECT_EQ(chunks.ForStep(10), nullptr);
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Output step 10 lies in " + base + ".showNode4, which does not exist."});
}

TEST_F(ReadNodeDis3DTest, AMissingMiddleChunkEndsTheSearchAndItsStepsGiveAMessage)
{
    AddNodes(2);
    WriteChunk(base + ".showNode1", 3, 2, 1);
    WriteChunk(base + ".showNode3", 1, 2, 7);
    NodeResponseChunks chunks;
    ASSERT_TRUE(chunks.Setup(base, 2, 1));
    // The search stops at the first gap, so part 3 is not opened although it exists.
    EXPECT_EQ(chunks.Readers().size(), 1U);
    EXPECT_NE(chunks.ForStep(3), nullptr);
    EXPECT_EQ(chunks.ForStep(4), nullptr);
    // Step 7 is in part 3 on disk, yet no reader was opened for it.
    EXPECT_EQ(chunks.ForStep(7), nullptr);
    ASSERT_EQ(ui.messages.size(), 2U);
    EXPECT_EQ(ui.messages[0], "Output step 4 lies in " + base + ".showNode2, which does not exist.");
}

TEST_F(ReadNodeDis3DTest, TheUnnumberedFileServesEveryStepFromItsStart)
{
    AddNodes(2);
    WriteChunk(base + ".SHOWNODE", 5, 2, 1);
    NodeResponseChunks chunks;
    // At 1 KB a numbered chunk would end after step 3. The unnumbered file is not cut up, so steps
    // 4 and 5 come from the same reader.
    ASSERT_TRUE(chunks.Setup(base, 2, 1));
    ASSERT_EQ(chunks.Readers().size(), 1U);
    for (int s = 1; s <= 5; ++s) {
        ReadNodeDis3D* reader = chunks.ForStep(s);
        ASSERT_EQ(reader, chunks.Readers()[0].get());
        EXPECT_EQ(reader->FirstStep, 0);
        EXPECT_EQ(reader->GetTime(s), s);
    }
}

TEST_F(ReadNodeDis3DTest, NoFilesNoNodesOrNoWholeStepPerChunkGiveAMessageAndNoReader)
{
    NodeResponseChunks chunks;
    AddNodes(2);
    EXPECT_FALSE(chunks.Setup(base, 2, 700000));
    // With neither kind of file there, the message names the unnumbered one.
    EXPECT_EQ(ui.messages.back(), base + ".showNode  does not exist!");
    WriteChunk(base + ".showNode1", 1, 2, 1);
    EXPECT_FALSE(chunks.Setup(base, 0, 700000));
    EXPECT_EQ(ui.messages.back(), "The model has no node: there are no node responses to show.");
    // One step of ten nodes takes 10 x 19 x 8 = 1520 bytes.
    EXPECT_FALSE(chunks.Setup(base, 10, 1));  // 1024 bytes < one step of 10 nodes
    EXPECT_EQ(ui.messages.back(), "One output step of the model's 10 nodes does not fit in a result chunk of 1 KB.");
    EXPECT_TRUE(chunks.Readers().empty());
    // Without readers ForStep gives null and adds the fourth message.
    EXPECT_EQ(chunks.ForStep(1), nullptr);
    EXPECT_EQ(ui.messages.size(), 4U);
}

TEST_F(ReadNodeDis3DTest, TheDeformedShapeIsTheCoordinatesPlusTheScaledDisplacements)
{
    Node* a = AddNode(1, 0, 0, 0);
    Node* b = AddNode(2, 10, 0, 0);
    LineElement* beam = AddLine(kBeamColumn, a, b, 1);
    WriteChunk(base + ".showNode1", 3, 2, 1);
    ReadNodeDis3D reader(base + ".showNode1");
    reader.CurrentStep = 2;
    reader.ScaleFactor = 0.5;
    ASSERT_TRUE(reader.UpdateDeformedShape());
    // The index is d + 1 because value 0 of a record is the time. The stored displacement is
    // already scaled.
    for (int d = 0; d < 6; ++d) EXPECT_FLOAT_EQ(b->displacement[d], static_cast<float>(Value(2, 2, d + 1) * 0.5));
    // 10 + 220.01 x 0.5 = 120.005.
    EXPECT_FLOAT_EQ(b->displayX, 10.0F + static_cast<float>(Value(2, 2, 1) * 0.5));
    EXPECT_FLOAT_EQ(a->displayZ, static_cast<float>(Value(2, 1, 3) * 0.5));
    EXPECT_EQ(beam->deformedStations.size(), 11U);

    // Scale 0: every node at its coordinates and the curve on the straight chord.
    reader.ScaleFactor = 0.0;
    // The second update must start again from the coordinates; added to the first, it would leave
    // the nodes displaced.
    ASSERT_TRUE(reader.UpdateDeformedShape());
    EXPECT_EQ(b->displayX, 10.0F);
    EXPECT_EQ(b->displayY, 0.0F);
    for (int k = 0; k <= 10; ++k) {
        // The eleven stations divide the beam of length 10 into tenths, so station k lies at x =
        // k.
        EXPECT_FLOAT_EQ(beam->deformedStations[k][0], static_cast<float>(k));
        EXPECT_EQ(beam->deformedStations[k][1], 0.0F);
    }
}

TEST_F(ReadNodeDis3DTest, TheFillGivesEveryNodeNineteenValuesWithTheStepTimeFirst)
{
    AddNodes(3);
    // Every node's record carries its own value 0, the fill takes the first node's for all.
    WriteSteps(base + ".showNode1", 2, 3, kValues,
               [](int s, int n, int v) { return v == 0 ? s + 0.01 * n : s * 100.0 + n * 10 + v; });
    ReadNodeDis3D reader(base + ".showNode1");
    reader.CurrentStep = 2;
    ASSERT_TRUE(reader.FillResponseValues());
    for (const Node* n : NodeDB::Instance()->primaryNodes) {
        ASSERT_EQ(n->resultValues.size(), 19U);
        // The three records of step 2 hold the times 1.0, 1.01 and 1.02; the first is given to all
        // three nodes.
        EXPECT_EQ(n->resultValues[0], 1.0);
        for (int v = 1; v < kValues; ++v) EXPECT_EQ(n->resultValues[v], 100.0 + (n->number - 1) * 10 + v);
    }
}

TEST_F(ReadNodeDis3DTest, AStepOutsideTheChunkOrAChangedModelGivesAMessageAndChangesNothing)
{
    AddNodes(2);
    // The chunk holds steps 4 to 6.
    WriteChunk(base + ".showNode2", 3, 2, 4);
    struct Case {
        const char* what;
        int step;
        int nodes;
        int renumber;
        const char* words;
    };
    // Three nodes at step 6 need 3 x 3 x 152 = 1368 bytes and the file has 912. At step 4 they
    // would need only 456 and fit, so that case takes the last step.
    const Case cases[] = {
        {"the step before the chunk", 3, 2, 0, "is not in"},
        {"the step after the chunk", 7, 2, 0, "is not in"},
        {"more nodes than the run had", 6, 3, 0, "too short"},
        {"a node number beyond the nodes", 4, 2, 5, "has the number 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearStores();
        AddNodes(c.nodes);
        if (c.renumber != 0) NodeDB::Instance()->primaryNodes[1]->number = c.renumber;
        ui.messages.clear();
        ReadNodeDis3D reader(base + ".showNode2");
        // A reader made without Setup has to be told by hand where its chunk starts and how many
        // steps it holds.
        reader.FirstStep = 3;
        reader.StepsPerChunk = 3;
        reader.CurrentStep = c.step;
        EXPECT_FALSE(reader.UpdateDeformedShape());
        EXPECT_FALSE(reader.FillResponseValues());
        // Each of the two calls gives one message of its own.
        ASSERT_EQ(ui.messages.size(), 2U);
        EXPECT_NE(ui.messages[0].find(c.words), std::string::npos) << ui.messages[0];
        // A refused call must leave no node half changed: neither moved nor filled with values.
        for (const Node* n : NodeDB::Instance()->primaryNodes) {
            EXPECT_EQ(n->displayX, n->x);
            EXPECT_EQ(n->displacement[0], 0.0F);
            EXPECT_TRUE(n->resultValues.empty());
        }
    }
}

TEST_F(ReadNodeDis3DTest, IsReadySaysWhetherTheChunkOpensAndADeletedChunkIsReported)
{
    AddNodes(2);
    // A missing chunk only clears IsReady; the constructor gives no message, as the comparison at
    // the end shows.
    ReadNodeDis3D missing(base + ".showNode1");
    EXPECT_FALSE(missing.IsReady);
    WriteChunk(base + ".showNode1", 1, 2, 1);
    ReadNodeDis3D reader(base + ".showNode1");
    EXPECT_TRUE(reader.IsReady);
    std::filesystem::remove(base + ".showNode1");
    reader.CurrentStep = 1;
    // IsReady tells the state at construction. The update looks for the file again and so notices
    // that it has gone.
    EXPECT_FALSE(reader.UpdateDeformedShape());
    EXPECT_EQ(ui.messages, std::vector<std::string>{base + ".showNode1  does not exist!"});
    EXPECT_EQ(reader.GetTime(1), 0.0);
}

}  // namespace
