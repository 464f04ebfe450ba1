/*
 * Writes mode shape files byte by byte and checks what the reader finds in them and what it does
 * to the model. The file is an int32 mode count, then one period per mode, then six components per
 * node, mode after mode. The reader gets the model's .ipt path, finds the mode file beside it and
 * reports on opening through IsReady. UpdateDeformedShape then moves the nodes by ModeNumber and
 * ScaleFactor and bends the elements, or leaves the model as it was and gives a message.
 */
#include "results/ReadModeShape3D.h"

#include "support/ResultFileFixture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class ReadModeShape3DTest : public ResultFileFixture {
protected:
    // ".showMode" of `modes` modes and `nodes` nodes whose k-th double after the count is
    // value(k); the count as int32.
    void WriteModeFile(const std::string& path, std::int32_t modes, int doubles, double (*value)(int))
    {
        // The count takes four bytes, so double k starts at byte 4 + 8 k, off the usual alignment;
        // hence the copying as bytes.
        std::vector<unsigned char> bytes(4);
        std::memcpy(bytes.data(), &modes, 4);
        for (int k = 0; k < doubles; ++k) {
            const double v = value(k);
            const auto* p = reinterpret_cast<const unsigned char*>(&v);
            bytes.insert(bytes.end(), p, p + 8);
        }
        WriteBytes(path, bytes.data(), bytes.size());
    }
    // Each double tells its own position, so a wrong offset shows which one was read instead.
    static double Serial(int k) { return 100.0 + k; }
    std::string ModelPath() const { return base + ".ipt"; }
};

TEST_F(ReadModeShape3DTest, PeriodsAndComponentsLieWhereTheFileLayoutPutsThem)
{
    // 3 modes, 10 nodes: the period of mode 2 at byte 12, UZ of node 4 in mode 2 at byte
    // 4 + 8 x 83 = 668, i.e. the doubles 1 and 83 after the count.
    AddNodes(10);
    WriteModeFile(base + ".showMode", 3, 3 + 3 * 10 * 6, Serial);
    ReadModeShape3D reader(ModelPath());
    ASSERT_TRUE(reader.IsReady);
    EXPECT_EQ(reader.GetModeCount(), 3);
    EXPECT_EQ(reader.GetPeriod(2), 100.0 + (12 - 4) / 8);
    // The arguments are mode, component and node, counted from 1: 3 periods + 60 for mode 1 + 3 x
    // 6 for the nodes before + 2 = 83.
    EXPECT_EQ(reader.GetModeValue(2, 3, 4), 100.0 + (668 - 4) / 8);
    EXPECT_EQ(reader.GetModeValue(1, 1, 1), 100.0 + 3);
    EXPECT_EQ(reader.GetModeValue(3, 6, 10), 100.0 + 3 + 3 * 60 - 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReadModeShape3DTest, AComponentOfOneAtScaleTwentyMovesTheNodeTwentyUnitsAndBendsTheElements)
{
    Node* a = AddNode(1, 0, 0, 0);
    Node* b = AddNode(2, 10, 0, 0);
    LineElement* beam = AddLine(kBeamColumn, a, b, 1);
    // Mode 1: node 2 moves 1.0 in UY; everything else 0.
    WriteModeFile(base + ".SHOWMODE", 1, 1 + 12, [](int k) { return k == 0 ? 0.3 : (k == 1 + 6 + 1 ? 1.0 : 0.0); });
    ReadModeShape3D reader(ModelPath());  // the suffix's letters in any case
    ASSERT_TRUE(reader.IsReady);
    EXPECT_EQ(reader.ScaleFactor, 20.0);
    EXPECT_EQ(reader.ModeNumber, 1);
    ASSERT_TRUE(reader.UpdateDeformedShape());
    // Mode and scale are left at their initial values, so the component 1.0 becomes 1.0 x 20.
    EXPECT_EQ(b->displacement[1], 20.0F);
    EXPECT_EQ(b->displayY, 20.0F);
    EXPECT_EQ(b->displayX, 10.0F);
    EXPECT_EQ(a->displayY, 0.0F);
    ASSERT_EQ(beam->deformedStations.size(), 11U);
    EXPECT_NEAR(beam->deformedStations[10][1], 20.0F, 1e-4);
    EXPECT_NEAR(beam->deformedStations[5][1], 10.0F, 1e-4);  // no rotation: the straight chord
}

TEST_F(ReadModeShape3DTest, AMissingFileIsReportedAndLeavesTheReaderNotReady)
{
    ReadModeShape3D reader(ModelPath());
    EXPECT_FALSE(reader.IsReady);
    EXPECT_EQ(ui.messages, std::vector<std::string>{" v3dEigenFile fail "});
}

TEST_F(ReadModeShape3DTest, AModeOutsideTheFileOrAModelThatChangedGivesAMessageAndNoPicture)
{
    AddNodes(4);
    // No value is 0, so a node moved by a failed update would show.
    WriteModeFile(base + ".showMode", 2, 2 + 2 * 4 * 6, [](int) { return 0.5; });
    ReadModeShape3D reader(ModelPath());
    ASSERT_TRUE(reader.IsReady);

    struct Case {
        const char* what;
        int mode;
        int extraNodes;
        int renumber;
    };
    // Five nodes need 2 + 2 x 5 x 6 = 62 doubles and the file has 50. That case takes mode 2
    // because mode 1 would end at 32, still inside the file.
    const Case cases[] = {
        {"mode above the count", 3, 0, 0},
        {"mode 0", 0, 0, 0},
        {"a node more than the file holds", 2, 1, 0},
        {"a node number beyond the model", 1, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reader stays open while the model under it is replaced, as when a model is edited
        // after its run.
        ClearStores();
        AddNodes(4 + c.extraNodes);
        if (c.renumber != 0) NodeDB::Instance()->primaryNodes[0]->number = c.renumber;
        ui.messages.clear();
        reader.ModeNumber = c.mode;
        EXPECT_FALSE(reader.UpdateDeformedShape());
        ASSERT_EQ(ui.messages.size(), 1U);
        EXPECT_FALSE(reader.LastError().empty());
        for (const Node* n : NodeDB::Instance()->primaryNodes) {
            EXPECT_EQ(n->displacement[0], 0.0F);
            EXPECT_EQ(n->displayX, n->x);
        }
    }
    // The getters answer 0 for a mode beyond the count.
    EXPECT_EQ(reader.GetPeriod(3), 0.0);
    EXPECT_EQ(reader.GetModeValue(3, 1, 1), 0.0);
}

}  // namespace
