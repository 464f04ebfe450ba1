// The results the main window shows, without a window: which chunk's reader serves a step, the
// three animations' ticks and what leaving the results frees.
#include "results/ResultSession.h"

#include "results/ReadModeShape3D.h"
#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"
#include "support/ResultFileFixture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Doubles per node and output step: the time first, then UX.
constexpr int kNodeDoubles = 19;
constexpr int kElementDoubles = 200;

// UX of node n at output step s is 0.001 s n, the step's time 0.5 s; component c of the element
// record at step s is c + 0.001 s.
double NodeValue(int step, int node, int value)
{
    if (value == 0) return 0.5 * step;
    if (value == 1) return 0.001 * step * node;
    return 0.0;
}
double ElementValue(int step, int value) { return value + 0.001 * step; }

// Two nodes 1 m apart joined by one truss. Node 2 moves twice as far as node 1, and the tests
// check its display position.
class ResultSessionTest : public ResultFileFixture {
protected:
    void SetUp() override
    {
        ResultFileFixture::SetUp();
        a = AddNode(1, 0, 0, 0);
        b = AddNode(2, 1, 0, 0);
        truss = AddLine(kTruss, a, b, 1);
        truss->length = 1.0;
    }
    void WriteStepCounts(std::int32_t nodeSteps, std::int32_t elementSteps)
    {
        // The file's order is node, element, energy and force group steps; the energy count simply
        // follows the element count here.
        const std::int32_t counts[4] = {nodeSteps, elementSteps, elementSteps, 0};
        WriteBytes(base + ".BRINEL", counts, sizeof counts);
    }
    // Node chunk `suffix` holding output steps first .. last.
    void WriteNodeChunk(const std::string& suffix, int first, int last)
    {
        // The callback's s and n start at 0, so the chunk's first record gets output step `first`
        // and node 1.
        WriteSteps(base + ".showNode" + suffix, last - first + 1, 2, kNodeDoubles,
                   [first](int s, int n, int v) { return NodeValue(first + s, n + 1, v); });
    }
    void WriteElementChunk(const std::string& suffix, int first, int last)
    {
        WriteSteps(base + ".showElem" + suffix, last - first + 1, 1, kElementDoubles,
                   [first](int s, int, int v) { return ElementValue(first + s, v); });
    }
    // One mode: node n moves UX = n / 10.
    void WriteModeShapes()
    {
        // The file starts with a 4-byte mode count, followed by doubles: one leading value for the
        // mode, then six displacements per node. That makes 4 + 13 x 8 = 108 bytes.
        std::vector<char> bytes(4);
        const std::int32_t modes = 1;
        std::memcpy(bytes.data(), &modes, 4);
        std::vector<double> values{0.25};
        for (int n = 1; n <= 2; ++n)
            for (int d = 0; d < 6; ++d) values.push_back(d == 0 ? n / 10.0 : 0.0);
        const auto* raw = reinterpret_cast<const char*>(values.data());
        bytes.insert(bytes.end(), raw, raw + values.size() * sizeof(double));
        WriteBytes(base + ".showMode", bytes.data(), bytes.size());
    }
    // Loads the node readers of `steps` steps in 1 KB chunks (3 steps of the 2 nodes each).
    void LoadNodes(int steps)
    {
        // One step takes 2 x 19 x 8 = 304 bytes, and 1024 / 304 leaves 3 whole steps per chunk.
        // The tests write the node chunks before calling this.
        WriteStepCounts(steps, steps);
        ASSERT_TRUE(results.ReadStepCounts(base));
        ASSERT_TRUE(results.CollectNodeReaders(base, NodeDB::Instance()->GetNodeCount(), 1));
    }
    // Ticks the node animation until it stops; the steps the ticks drew.
    std::vector<int> RunNodeTicks(int limit = 20)
    {
        std::vector<int> drawn;
        // The limit ends the loop even if an animation never stopped by itself.
        for (int k = 0; k < limit; ++k) {
            const ResultSession::Tick tick = results.TickNode(10);
            // A tick that draws nothing ends the run, whether the last step was reached or a chunk
            // is absent.
            if (!tick.drawn) break;
            EXPECT_EQ(tick.step, results.NodeStep);
            EXPECT_EQ(tick.count, results.NodeStepCount);
            drawn.push_back(tick.step);
        }
        return drawn;
    }

    ResultSession results;
    Node* a = nullptr;
    Node* b = nullptr;
    LineElement* truss = nullptr;
};

TEST_F(ResultSessionTest, EachStepIsServedByTheChunkThatHoldsIt)
{
    WriteNodeChunk("1", 1, 3);
    WriteNodeChunk("2", 4, 5);
    LoadNodes(5);
    EXPECT_TRUE(ui.messages.empty());
    const std::vector<ReadNodeDis3D*> readers = results.NodeReaders();
    ASSERT_EQ(readers.size(), 2u);
    EXPECT_EQ(results.NodeStepsPerChunk(), 3);
    // Files with a number in their suffix count as chunks, and then there is no single reader to
    // hand out.
    EXPECT_TRUE(results.NodeChunksNumbered());
    EXPECT_EQ(results.SingleNodeReader(), nullptr);
    // Counts the steps before the chunk: its first record is output step 4.
    EXPECT_EQ(readers[1]->FirstStep, 3);
    struct Case {
        int step;
        int chunk;  // -1: no reader
    };
    for (const Case& c : {Case{1, 0}, Case{3, 0}, Case{4, 1}, Case{5, 1}, Case{0, -1}, Case{6, -1}}) {
        SCOPED_TRACE(c.step);
        // A value no lookup gives, to show that a step outside 1 to 5 leaves the index as it was.
        results.NodeChunkIndex = -7;
        ReadNodeDis3D* reader = results.NodeReaderForStep(c.step);
        if (c.chunk < 0) {
            EXPECT_EQ(reader, nullptr);
            EXPECT_EQ(results.NodeChunkIndex, -7);
        } else {
            EXPECT_EQ(reader, readers[static_cast<std::size_t>(c.chunk)]);
            EXPECT_EQ(results.NodeChunkIndex, c.chunk);
        }
    }
    // Asking for a reader says nothing; the tick that finds none does.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ResultSessionTest, TheNodeAnimationRunsToTheLastStepAndStopsThereOrAtAMissingChunk)
{
    WriteNodeChunk("1", 1, 3);
    // This chunk reaches step 6 while the step count says 5, so the first run has to stop at the
    // count and not at the end of the file.
    WriteNodeChunk("2", 4, 6);
    LoadNodes(5);
    // Off: a tick does nothing.
    results.NodeStep = 2;
    EXPECT_FALSE(results.TickNode(10).advanced);
    EXPECT_EQ(results.NodeStep, 2);

    results.NodeAnimationOn = 1;
    // A tick advances before it draws, so starting from step 2 the first step drawn is 3.
    EXPECT_EQ(RunNodeTicks(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(results.CurrentNodeReader, results.NodeReaders()[1]);
    EXPECT_EQ(results.CurrentNodeReader->CurrentStep, 5);
    // The last step stays drawn: UX of node 2 at step 5 at scale 10.
    EXPECT_FLOAT_EQ(b->displayX, 1.0F + 10 * 0.010F);
    EXPECT_TRUE(ui.messages.empty());

    // The step count asks for a third chunk that is not there.
    WriteStepCounts(8, 8);
    // Only the count is read again; the two readers collected before stay in use.
    ASSERT_TRUE(results.ReadStepCounts(base));
    results.NodeStep = 4;
    EXPECT_EQ(RunNodeTicks(), (std::vector<int>{5, 6}));
    // Step 7 falls in chunk (7 - 1) / 3 = 2, the third. The step was already advanced when its
    // reader was not found, so it stays at 7.
    EXPECT_EQ(results.NodeStep, 7);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"There is no node response file for analysis step 7."}));
}

TEST_F(ResultSessionTest, TheModeFactorSwingsBetweenTheAmplitudesReversingOneStepBeyondEach)
{
    WriteModeShapes();
    EXPECT_FALSE(results.TickMode().advanced);  // no reader yet
    ASSERT_TRUE(results.OpenModeShapes(base + ".ipt"));
    // A negative amplitude is taken by its size, and the swing starts at the negative end.
    results.ModeAmplitude = -10.0F;
    results.StartModeAnimation();
    EXPECT_FLOAT_EQ(results.ModeAmplitude, 10.0F);
    EXPECT_FLOAT_EQ(results.ModeFactor, -10.0F);
    EXPECT_FLOAT_EQ(results.ModeFactorStep, 1.0F);
    EXPECT_FALSE(results.TickMode().advanced);  // the animation is off
    // StartModeAnimation sets the range and the first factor but leaves this switch alone.
    results.ModeAnimationOn = 1;
    std::vector<int> factors;
    // 21 ticks lead from -9 to 11, one step past the amplitude, and two more show the way back.
    for (int k = 0; k < 23; ++k) {
        const ResultSession::Tick tick = results.TickMode();
        ASSERT_TRUE(tick.drawn);
        // A mode shape belongs to no output step, so the tick reports 0.
        EXPECT_EQ(tick.step, 0);
        factors.push_back(static_cast<int>(results.ModeFactor));
    }
    EXPECT_EQ(factors,
              (std::vector<int>{-9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10, 9}));
    // After the last tick the factor is 9, so node 2 is drawn at 1 + 9 x 0.2 = 2.8.
    EXPECT_NEAR(b->displayX, 1.0F + results.ModeFactor * 0.2F, 1e-5);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ResultSessionTest, TheHingeAnimationReadsTheStateAndTheDeformedShapeOfTheSameStep)
{
    WriteStepCounts(3, 3);
    // The empty suffix makes one file without a number; the 700000 KB budget holds all three
    // steps.
    WriteElementChunk("", 1, 3);
    WriteNodeChunk("", 1, 3);
    ASSERT_TRUE(results.ReadStepCounts(base));
    ASSERT_TRUE(results.CollectHingeReaders(base, ElementDB::Instance()->GetElementCount(), 700000));
    ASSERT_TRUE(results.CollectNodeReaders(base, NodeDB::Instance()->GetNodeCount(), 700000));
    EXPECT_FALSE(results.HingeChunksNumbered());
    // The first tick advances to step 2.
    results.HingeStep = 1;
    results.HingeAnimationOn = 1;
    for (int step : {2, 3}) {
        const ResultSession::Tick tick = results.TickHinge(100, 0.01F);
        ASSERT_TRUE(tick.drawn);
        EXPECT_EQ(tick.step, step);
        EXPECT_EQ(tick.count, 3);
        // The hinge tick moves the node step along, which is why the node readers were collected
        // too. Otherwise the hinges and the deformed shape could belong to different steps.
        EXPECT_EQ(results.NodeStep, step);
        // The truss's state: its plastic extension (component 19) over its length of 1 m.
        EXPECT_NEAR(truss->hingeValues[0], ElementValue(step, 19), 1e-12);
        // UX of node 2 at step 3 is 0.006, so at scale 100 the node is drawn at 1 + 0.6 = 1.6.
        EXPECT_FLOAT_EQ(b->displayX, 1.0F + 100 * 0.002F * static_cast<float>(step));
    }
    EXPECT_EQ(results.CurrentHingeReader, results.SingleHingeReader());
    // The threshold given to the tick is passed on to the reader that serves the step.
    EXPECT_FLOAT_EQ(results.CurrentHingeReader->HingeThreshold, 0.01F);
    // Step 3 was the last, so this tick draws nothing and reports step 0, without a message.
    const ResultSession::Tick last = results.TickHinge(100, 0.01F);
    EXPECT_FALSE(last.drawn);
    EXPECT_EQ(last.step, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ResultSessionTest, LeavingTheResultsFreesTheReadersAndSwitchesTheAnimationsOff)
{
    WriteNodeChunk("", 1, 2);
    WriteModeShapes();
    LoadNodes(2);
    ASSERT_TRUE(results.OpenModeShapes(base + ".ipt"));
    ASSERT_NE(results.SingleNodeReader(), nullptr);
    EXPECT_FALSE(results.NodeChunksNumbered());
    results.NodeAnimationOn = results.ModeAnimationOn = 1;
    // Drawing a step sets the current reader, so the check for null after leaving has something to
    // prove.
    ASSERT_TRUE(results.TickNode(10).drawn);
    ASSERT_NE(results.CurrentNodeReader, nullptr);

    results.Leave();
    EXPECT_EQ(results.ModeShapeReader, nullptr);
    EXPECT_FALSE(results.HasNodeReaders());
    EXPECT_EQ(results.SingleNodeReader(), nullptr);
    EXPECT_EQ(results.CurrentNodeReader, nullptr);
    // Leaving puts this flag back to true, although the file just shown had no number.
    EXPECT_TRUE(results.NodeChunksNumbered());
    EXPECT_TRUE(results.HingeChunksNumbered());
    EXPECT_EQ(results.NodeAnimationOn, 0);
    EXPECT_EQ(results.ModeAnimationOn, 0);
    EXPECT_EQ(results.NodeReaderForStep(1), nullptr);
    // The step itself survives leaving; what counts is that further ticks no longer move it.
    const int step = results.NodeStep;
    EXPECT_FALSE(results.TickNode(10).advanced);
    EXPECT_FALSE(results.TickMode().advanced);
    EXPECT_EQ(results.NodeStep, step);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
