/*
 * Checks how per-element responses are read from binary chunk files and turned into plastic hinge
 * states on the model's elements. The tests put a small model in the stores, write chunk files
 * whose values are computed from step, element and position, and compare what the reader returns
 * or stores with the same formula. They cover the place of a value in a file, the split of a long
 * series into chunks, the record positions behind each hinge state, and input that has to be
 * refused with a message.
 */
#include "results/ReadPlasticHinge3D.h"
#include "results/ResultChunks.h"

#include "support/ResultFileFixture.h"

#include <cmath>

namespace {

// Doubles per element and output step, so one element takes 200 x 8 = 1600 bytes of each step.
constexpr int kRecord = 200;

class ReadPlasticHinge3DTest : public ResultFileFixture {
protected:
    // One beam-column (number 1, a 4 m beam), one truss (2, a 4 m column), one panel (3, 4 m wide,
    // 3 m high) and one joint (4).
    void BuildFourElements()
    {
        Node* a = AddNode(1, 0, 0, 0);
        Node* b = AddNode(2, 4, 0, 0);
        Node* c = AddNode(3, 4, 3, 0);
        Node* d = AddNode(4, 0, 3, 0);
        Node* e = AddNode(5, 0, 4, 0);
        // Lies on node 5, so the joint connects two coincident nodes.
        Node* f = AddNode(6, 0, 4, 0);
        beamColumn = AddLine(kBeamColumn, a, b, 1);
        truss = AddLine(kTruss, a, e, 2);
        // Width and height differ, so a state divided by the wrong one would show.
        panel = AddPanel(a, b, c, d, 3);
        joint = AddJoint(e, f, 4);
        // The chunk written below has four records per step, and a reader refuses a model that
        // does not fit its file.
        ASSERT_EQ(ElementDB::Instance()->GetElementCount(), 4);
    }
    // Value c of element e (1-based) in block s (0-based): 1000 e + c + s / 10.
    void WriteFourElementChunk(const std::string& path, int steps)
    {
        // The callback counts from 0, hence e + 1. Value 19 of element 2 in the second step is
        // 2000 + 19 + 0.1 = 2019.1, so the number tells element, position and step apart.
        WriteSteps(path, steps, 4, kRecord, [](int s, int e, int c) { return 1000.0 * (e + 1) + c + s / 10.0; });
    }
    LineElement* beamColumn = nullptr;
    LineElement* truss = nullptr;
    PanelElement* panel = nullptr;
    JointElement* joint = nullptr;
};

TEST_F(ReadPlasticHinge3DTest, ValuesLieWhereTheRecordLayoutPutsThem)
{
    // 10 elements, first step 0: value 19 of element 2 at step 3 at byte 8 x (4000 + 200 + 19).
    for (int n = 1; n <= 11; ++n) AddNode(n, static_cast<float>(n), 0, 0);
    for (int e = 1; e <= 10; ++e)
        AddLine(kTruss, NodeDB::Instance()->primaryNodes[e - 1], NodeDB::Instance()->primaryNodes[e], e);
    // Each value is its own index in the file plus 0.5, so a wrong offset shows which double was
    // read instead.
    WriteSteps(base + ".showElem1", 3, 10, kRecord,
               [](int s, int e, int c) { return (s * 10 + e) * kRecord + c + 0.5; });
    ReadPlasticHinge3D reader(base + ".showElem1");
    // Steps and elements count from 1, values from 0: ((3 - 1) x 10 + (2 - 1)) x 200 + 19 = 4219 =
    // 33752 / 8.
    EXPECT_EQ(reader.GetElementValue(2, 3, 19), 33752 / 8 + 0.5);
    // Value 0 of element 1 at the chunk's first step, by a single read and inside a held read.
    EXPECT_EQ(reader.GetElementValue(1, 1, 0), 0.5);
    ASSERT_TRUE(reader.Open());
    // The very last double of the file, index 5999. Going back to the first one next shows that a
    // held read does not depend on reading forward.
    EXPECT_EQ(reader.GetElementValue(10, 3, 199), 6000 - 1 + 0.5);
    EXPECT_EQ(reader.GetElementValue(1, 1, 0), 0.5);
    reader.Close();
    EXPECT_TRUE(reader.LastError().empty());

    ElementResponseChunks chunks;
    ASSERT_TRUE(chunks.Setup(base, 10, 700000));
    // The budget is in KB: 700000 x 1024 bytes over 10 x 1600 bytes per step gives 44800.
    EXPECT_EQ(chunks.StepsPerChunk(), 44800);
}

TEST_F(ReadPlasticHinge3DTest, WithASmallBudgetAHeldSeriesCrossesThePartsAtTheRightStep)
{
    // One truss, 4 KB chunks: 4096 / 1600 = 2 steps per chunk; 5 steps in chunks of 2, 2 and 1.
    AddLine(kTruss, AddNode(1, 0, 0, 0), AddNode(2, 1, 0, 0), 1);
    // Value 0 is the output step over the whole series: chunk 2 at s = 1 gives 2 + 1 + 1 = 4. A
    // step looked up in the wrong chunk therefore returns a wrong number.
    for (int k = 1; k <= 3; ++k)
        WriteSteps(base + ".showElem" + std::to_string(k), k < 3 ? 2 : 1, 1, kRecord,
                   [k](int s, int, int c) { return 2.0 * (k - 1) + s + 1 + c / 1000.0; });
    ElementResponseChunks chunks;
    ASSERT_TRUE(chunks.Setup(base, 1, 4));
    ASSERT_EQ(chunks.StepsPerChunk(), 2);
    ASSERT_EQ(chunks.Readers().size(), 3U);
    ReadPlasticHinge3D* held = nullptr;
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        ReadPlasticHinge3D* reader = chunks.ForStep(s);
        // Steps 1 and 2 belong to chunk 0, 3 and 4 to chunk 1, and 5 to chunk 2.
        ASSERT_EQ(reader, chunks.Readers()[static_cast<std::size_t>((s - 1) / 2)].get());
        // The reader changes at steps 1, 3 and 5. The old one is closed before the next is opened,
        // so one file at a time is held.
        if (reader != held) {
            if (held != nullptr) held->Close();
            ASSERT_TRUE(reader->Open());
            held = reader;
        }
        EXPECT_EQ(reader->GetElementValue(1, s, 0), s);
        EXPECT_EQ(reader->GetElementValue(1, s, 19), s + 0.019);
    }
    held->Close();
    // (7 - 1) / 2 = 3 points to a fourth chunk, which was not written.
    EXPECT_EQ(chunks.ForStep(7), nullptr);
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Output step 7 lies in " + base + ".showElem4, which does not exist."});
}

TEST_F(ReadPlasticHinge3DTest, EachStateTakesItsOwnRecordPositions)
{
    BuildFourElements();
    WriteFourElementChunk(base + ".showElem1", 2);
    struct Case {
        HingeState state;
        int first, step;  // beam-column hinge i at first + step i
        int truss, joint, panel;
    };
    // The beam-column's current and accumulative values interleave in threes (29, 30, 31, then 32,
    // 33, 34), while the envelopes advance by four. Hinge 7 of the current state is at 29 + 3 x 7
    // = 50.
    const Case cases[] = {
        {HingeState::Now, 29, 3, 19, 19, 12},
        {HingeState::EnvelopePositive, 53, 4, 15, 15, 15},
        {HingeState::EnvelopeNegative, 55, 4, 17, 17, 17},
        {HingeState::AccumulativePositive, 30, 3, 4, 4, 13},
        {HingeState::AccumulativeNegative, 31, 3, 5, 5, 14},
    };
    ReadPlasticHinge3D reader(base + ".showElem1");
    // The second step, which adds the 0.1 to the values expected below.
    reader.CurrentStep = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ASSERT_TRUE(reader.ReadState(c.state));
        // Beam-column hinges fill entries 1 to 8 and leave entry 0 at zero; a truss uses entry 0
        // alone.
        EXPECT_EQ(beamColumn->hingeValues[0], 0.0);
        for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(beamColumn->hingeValues[i + 1], 1000 + c.first + c.step * i + 0.1);
        // Divided by the 4 m length: the current state gives 2019.1 / 4 = 504.775.
        EXPECT_DOUBLE_EQ(truss->hingeValues[0], (2000 + c.truss + 0.1) / 4.0);
        for (int i = 1; i < 9; ++i) EXPECT_EQ(truss->hingeValues[i], 0.0);
        // A panel is divided by its 3 m height, a joint by nothing.
        EXPECT_FLOAT_EQ(panel->hingeIndicator, static_cast<float>((3000 + c.panel + 0.1) / 3.0));
        EXPECT_FLOAT_EQ(joint->hingeIndicator, static_cast<float>(4000 + c.joint + 0.1));
        EXPECT_FALSE(beamColumn->hingeMarkers[1].empty());
        EXPECT_FALSE(truss->hingeMarkers[0].empty());
    }
    // The five named updates are the same.
    ASSERT_TRUE(reader.ReadEnvelopeNegative());
    EXPECT_DOUBLE_EQ(beamColumn->hingeValues[1], 1055.1);
    ASSERT_TRUE(reader.ReadStateNow());
    EXPECT_DOUBLE_EQ(beamColumn->hingeValues[8], 1050.1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReadPlasticHinge3DTest, ATrussStateIsItsPlasticExtensionPerLengthAndZeroWithoutLength)
{
    Node* a = AddNode(1, 0, 0, 0);
    Node* b = AddNode(2, 4, 0, 0);
    Node* c = AddNode(3, 4, 0, 0);
    LineElement* bar = AddLine(kTruss, a, b, 1);
    LineElement* point = AddLine(kTruss, b, c, 2);  // no length
    // A panel whose corners all lie at one height has no height either.
    Node* d = AddNode(4, 0, 0, 3);
    Node* e = AddNode(5, 4, 0, 3);
    // Height is measured along Y. These corners differ in X and Z only, so the 0.5 written at
    // position 12 has no height to be divided by.
    PanelElement* flat = AddPanel(a, b, e, d, 3);
    WriteSteps(base + ".showElem1", 1, 3, kRecord,
               [](int, int, int cc) { return cc == 19 ? 0.02 : (cc == 12 ? 0.5 : 0.0); });
    ReadPlasticHinge3D reader(base + ".showElem1");
    reader.CurrentStep = 1;
    ASSERT_TRUE(reader.ReadStateNow());
    // 0.02 over 4 m.
    EXPECT_DOUBLE_EQ(bar->hingeValues[0], 0.005);
    EXPECT_EQ(point->hingeValues[0], 0.0);
    EXPECT_EQ(flat->hingeIndicator, 0.0F);
    EXPECT_TRUE(std::isfinite(point->hingeValues[0]));
}

TEST_F(ReadPlasticHinge3DTest, TheFillGivesEachKindItsLeadingValues)
{
    BuildFourElements();
    WriteFourElementChunk(base + ".showElem1", 1);
    ReadPlasticHinge3D reader(base + ".showElem1");
    reader.CurrentStep = 1;
    ASSERT_TRUE(reader.FillResponseValues());
    // The fill copies the start of each 200-value record, with a length that depends on the
    // element kind.
    ASSERT_EQ(beamColumn->results.size(), 165U);
    ASSERT_EQ(truss->results.size(), 20U);
    ASSERT_EQ(joint->results.size(), 20U);
    ASSERT_EQ(panel->results.size(), 59U);
    EXPECT_EQ(beamColumn->results[164], 1164.0);
    EXPECT_EQ(truss->results[0], 2000.0);
    EXPECT_EQ(panel->results[58], 3058.0);
    EXPECT_EQ(joint->results[19], 4019.0);
    // The fill leaves the states alone.
    EXPECT_EQ(beamColumn->hingeValues[1], 0.0);
}

TEST_F(ReadPlasticHinge3DTest, AStepOutsideTheChunkOrAChangedModelGivesAMessageAndChangesNothing)
{
    struct Case {
        const char* what;
        int step;
        bool extraTruss;
        int renumber;
        const char* words;
    };
    // The chunk holds steps 3 and 4. With a fifth element a step would need 5 x 1600 = 8000 bytes,
    // and the file's 12800 bytes are not a multiple of that.
    const Case cases[] = {
        {"a step before the chunk", 2, false, 0, "is not in"},
        {"a step after the chunk", 5, false, 0, "is not in"},
        {"an element more than the run had", 3, true, 0, "whole output steps"},
        {"an element number above the count", 3, false, 7, "has the number 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's elements have to go, or the count of four would fail.
        ClearStores();
        BuildFourElements();
        WriteFourElementChunk(base + ".showElem2", 2);
        if (c.extraTruss) AddLine(kTruss, NodeDB::Instance()->primaryNodes[1], NodeDB::Instance()->primaryNodes[2], 5);
        if (c.renumber != 0) truss->number = c.renumber;
        // Marks that a refused read must leave in place; a reader that wrote before checking would
        // overwrite them.
        beamColumn->hingeValues[1] = 9.0;
        joint->hingeIndicator = 9.0F;
        ui.messages.clear();
        ReadPlasticHinge3D reader(base + ".showElem2");
        // The number of output steps before this chunk, not the number of its first step, which is
        // 3.
        reader.FirstStep = 2;
        reader.StepsPerChunk = 2;
        reader.CurrentStep = c.step;
        EXPECT_FALSE(reader.ReadStateNow());
        EXPECT_FALSE(reader.FillResponseValues());
        // One message for each of the two refused calls.
        ASSERT_EQ(ui.messages.size(), 2U);
        EXPECT_NE(ui.messages[0].find(c.words), std::string::npos) << ui.messages[0];
        EXPECT_EQ(beamColumn->hingeValues[1], 9.0);
        EXPECT_EQ(joint->hingeIndicator, 9.0F);
        EXPECT_TRUE(beamColumn->results.empty());
    }
}

TEST_F(ReadPlasticHinge3DTest, AModelWithoutElementsGivesAMessage)
{
    WriteSteps(base + ".showElem1", 1, 1, kRecord, [](int, int, int) { return 0.0; });
    ElementResponseChunks chunks;
    // Without elements a step has no bytes, so no number of steps per chunk can be computed.
    EXPECT_FALSE(chunks.Setup(base, 0, 700000));
    EXPECT_EQ(ui.messages.back(), "The model has no element: there are no element responses to show.");
    ReadPlasticHinge3D reader(base + ".showElem1");
    reader.CurrentStep = 1;
    EXPECT_FALSE(reader.ReadStateNow());
    EXPECT_EQ(ui.messages.back(), "The model has no element to read responses for.");
}

}  // namespace
