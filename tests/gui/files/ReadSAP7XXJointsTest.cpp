#include "files/ReadSAP7XX.h"
#include "files/support/ReaderTestSupport.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t F = Node::kFree;
constexpr std::int32_t R = Node::kRestrained;

// Reads s2k models into empty stores (units kN and m).
class S2kJointsTest : public ReaderFileTest {
protected:
    ReadResult ReadPath(const std::string& path)
    {
        reader = std::make_unique<ReadSAP7XX>();
        return reader->ReadFile(path);
    }
    ReadResult Read(const std::string& body)
    {
        return ReadPath(
            WriteFile("model.s2k", "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN\n" + body + "END\n"));
    }
    static std::string Fixture(const std::string& name)
    {
        return (std::filesystem::path(TestPaths::GoldenModel()).parent_path() / name).string();
    }
    static Node* Find(const std::string& name) { return NodeDB::Instance()->FindNode(name); }
    static std::vector<std::string> NodeNames()
    {
        std::vector<std::string> names;
        for (const Node* node : NodeDB::Instance()->primaryNodes) names.push_back(node->name);
        return names;
    }
    static const std::vector<float>& Grid(ViewPlaneType type) { return GridDB::Instance()->gridLines[type]; }

    RecordingUi ui;
    std::unique_ptr<ReadSAP7XX> reader;
    NodeDB* db = NodeDB::Instance();
};

// The file is Z-up: (X, Y, Z) becomes (X, Z, -Y). A line of five tokens makes no node but counts
// for the highest node number; N12 raises it, N12A does not.
TEST_F(S2kJointsTest, JointsBecomeNodesOfTheModelAxes)
{
    const ReadResult result = ReadPath(Fixture("joints_frame.s2k"));
    ASSERT_TRUE(result.completed) << result.message;
    const struct {
        const char* name;
        std::int32_t number;
        float x, y, z;
    } expected[] = {
        {"1", 1, 0, 0, 0}, {"2", 2, 6, 0, 0}, {"N12", 3, 0, 3.5F, 0}, {"7", 4, 1.5F, 3, -2}, {"N12A", 5, 6, 3.5F, 0},
    };
    ASSERT_EQ(NodeNames(), (std::vector<std::string>{"1", "2", "N12", "7", "N12A"}));
    for (const auto& e : expected) {
        const Node* node = Find(e.name);
        ASSERT_NE(node, nullptr) << e.name;
        EXPECT_EQ(node->number, e.number) << e.name;
        EXPECT_EQ(node->x, e.x) << e.name;
        EXPECT_EQ(node->y, e.y) << e.name;
        EXPECT_EQ(node->z, e.z) << e.name;
    }
    EXPECT_EQ(db->nodeCount, 12);
    EXPECT_TRUE(reader->PassedOver().empty());
    EXPECT_TRUE(ui.messages.empty());
    // The CONSTRAINT table makes nothing.
    EXPECT_TRUE(ConstraintDB::Instance()->constraints.empty());
    // The file's Y = 0 is the model's z = +0, not -0.
    EXPECT_FALSE(std::signbit(Find("1")->z));
}

TEST_F(S2kJointsTest, HighestNodeNumberCountsLinesAndNumberedLabels)
{
    const struct {
        std::vector<const char*> labels;
        int count;
    } cases[] = {
        {{"1", "2", "3", "4", "5"}, 5},
        {{"1", "2", "N12", "4", "5"}, 12},
        {{"1", "2", "N12A", "4", "5"}, 5},
        {{"N3", "n40", "N"}, 3},
        {{"N2147483647"}, 1},
    };
    for (const auto& c : cases) {
        ClearStores();
        std::string body = "JOINT\n";
        float x = 0;
        for (const char* label : c.labels)
            body += std::string("  ") + label + "  X=" + std::to_string(x++) + "  Y=0  Z=0\n";
        ASSERT_TRUE(Read(body).completed) << body;
        EXPECT_EQ(db->nodeCount, c.count) << body;
    }
    // Without a JOINT table the file gives no model: it is refused before any store is touched.
    ClearStores();
    const ReadResult refused = Read("RESTRAINT\n  ADD=1  DOF=U1\nMASS\n  ADD=1  U1=1\n");
    EXPECT_FALSE(refused.completed);
    EXPECT_NE(refused.message.find("no joints"), std::string::npos) << refused.message;
    EXPECT_TRUE(db->primaryNodes.empty());
}

// Codes map U1, U2, U3, R1, R2, R3 to UX, UZ, UY, RX, RZ, RY; a later line of a joint replaces
// the earlier one; a joint that does not exist is passed over.
TEST_F(S2kJointsTest, RestraintsReplaceByJoint)
{
    const ReadResult result = ReadPath(Fixture("joints_frame.s2k"));
    ASSERT_TRUE(result.completed) << result.message;
    const struct {
        const char* name;
        std::vector<std::int32_t> flags;
        int supportXY;  // 1 fixed, 2 pinned, 3 roller, 0 none
    } cases[] = {
        {"1", {R, R, R, R, R, R}, 1},
        {"2", {R, R, R, F, F, F}, 2},
        {"7", {F, R, F, F, F, F}, 3},
        {"N12", {F, F, F, F, F, F}, 0},
    };
    for (const auto& c : cases) {
        const Node* node = Find(c.name);
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->dofFlags, c.flags) << c.name;
        for (std::size_t dof = 0; dof < 6; ++dof)
            EXPECT_EQ(node->linkedNodeNames[dof], c.flags[dof] == R ? "-1" : "") << c.name << " dof " << dof;
        EXPECT_EQ(node->supportXY, c.supportXY) << c.name;
    }
}

TEST_F(S2kJointsTest, RestraintLinesTable)
{
    const struct {
        const char* lines;
        std::vector<std::int32_t> flags3;  // of joint 3
        std::vector<std::int32_t> flags4;  // of joint 4
    } cases[] = {
        {"  ADD=3  DOF=U1,U2,U3\n", {R, R, R, F, F, F}, {F, F, F, F, F, F}},
        {"  ADD=3  DOF=U1,U2,U3,R1,R2,R3\n  ADD=3  DOF=U3\n", {F, R, F, F, F, F}, {F, F, F, F, F, F}},
        {"  ADD=3,4  DOF=U3\n", {F, R, F, F, F, F}, {F, F, F, F, F, F}},
        {"  ADD=4  DOF=R1,R2\n  ADD=3  DOF=R3\n", {F, F, F, F, R, F}, {F, F, F, R, F, R}},
        {"  ADD=3\n", {F, F, F, F, F, F}, {F, F, F, F, F, F}},
    };
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult result =
            Read(std::string("JOINT\n  3  X=0  Y=0  Z=0\n  4  X=1  Y=0  Z=0\nRESTRAINT\n") + c.lines);
        ASSERT_TRUE(result.completed) << c.lines << result.message;
        EXPECT_EQ(Find("3")->dofFlags, c.flags3) << c.lines;
        EXPECT_EQ(Find("4")->dofFlags, c.flags4) << c.lines;
    }
}

// Masses in the model's DOF order UX, UY, UZ, RX, RY, RZ; all zero leaves the node without mass.
TEST_F(S2kJointsTest, MassesInModelDofOrder)
{
    const ReadResult result = ReadPath(Fixture("joints_frame.s2k"));
    ASSERT_TRUE(result.completed) << result.message;
    const struct {
        const char* name;
        std::vector<double> masses;  // empty: none
    } cases[] = {
        {"N12", {2.5, 0, 2.5, 0, 0, 0}},
        {"7", {}},
        // R3=4, U3=1, then R3=6: the later value of a key holds.
        {"N12A", {0, 1, 0, 0, 6, 0}},
        {"1", {}},
    };
    for (const auto& c : cases) {
        const Node* node = Find(c.name);
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->lumpedMass, c.masses) << c.name;
    }
}

// The first value of a cluster within 0.01 stands for it; an axis with fewer than two values gets
// 0 and 10 as well.
TEST_F(S2kJointsTest, GridFromTheJoints)
{
    const struct {
        std::vector<const char*> xs;
        std::vector<float> gridX;
    } cases[] = {
        {{"0", "0.008", "0.016"}, {0, 0.016F}},
        {{"0.008", "0", "0.016"}, {0, 0.008F, 10}},
        {{"0", "0.01"}, {0, 10}},
        {{"3", "-4.5", "3.005"}, {-4.5F, 3}},
    };
    for (const auto& c : cases) {
        ClearStores();
        std::string body = "JOINT\n";
        int label = 1;
        for (const char* x : c.xs) body += "  " + std::to_string(label++) + "  X=" + x + "  Y=0  Z=" + x + "\n";
        ASSERT_TRUE(Read(body).completed) << body;
        EXPECT_EQ(Grid(ViewPlaneYZ), c.gridX) << body;
        // The file's Z is the model's y.
        EXPECT_EQ(Grid(ViewPlaneZX), c.gridX) << body;
        // All at Y = 0: z gets 0 and 10.
        EXPECT_EQ(Grid(ViewPlaneXY), (std::vector<float>{0, 10})) << body;
        EXPECT_EQ(GridDB::Instance()->gridLines.size(), 3U);
    }
    ClearStores();
    ASSERT_TRUE(ReadPath(Fixture("joints_frame.s2k")).completed);
    EXPECT_EQ(Grid(ViewPlaneYZ), (std::vector<float>{0, 1.5F, 6}));
    EXPECT_EQ(Grid(ViewPlaneZX), (std::vector<float>{0, 3, 3.5F}));
    EXPECT_EQ(Grid(ViewPlaneXY), (std::vector<float>{-2, 0}));
}

// A second JOINT line of a label would make a second node of that name: the first holds, the
// later lines are passed over and named; restraints and masses reach the first.
TEST_F(S2kJointsTest, RepeatedJointLabelKeepsTheFirst)
{
    const ReadResult result = Read("JOINT\n"
                                   "  A  X=1  Y=0  Z=0\n"
                                   "  B  X=2  Y=0  Z=0\n"
                                   "  A  X=5  Y=7  Z=9\n"
                                   "  C  X=3  Y=0  Z=0\n"
                                   "RESTRAINT\n  ADD=A  DOF=U1\n"
                                   "MASS\n  ADD=A  U1=3\n");
    ASSERT_TRUE(result.completed) << result.message;
    EXPECT_EQ(NodeNames(), (std::vector<std::string>{"A", "B", "C"}));
    const Node* a = Find("A");
    EXPECT_EQ(a->x, 1.0F);
    EXPECT_EQ(a->dofFlags[0], R);
    EXPECT_EQ(a->lumpedMass, (std::vector<double>{3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Find("C")->number, 3);
    // The repeated joint's position takes no grid line.
    EXPECT_EQ(Grid(ViewPlaneYZ), (std::vector<float>{1, 2, 3}));
    ASSERT_EQ(reader->PassedOver().size(), 1U);
    EXPECT_EQ(reader->PassedOver()[0].fileLine, 6U);
    EXPECT_NE(reader->PassedOver()[0].what.find("A"), std::string::npos);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(S2kJointsTest, MalformedNumbersStopTheirStep)
{
    const struct {
        const char* body;
        const char* step;
    } cases[] = {
        {"JOINT\n  1  X=  Y=0  Z=0\n", "ReadNodeDB"},
        {"JOINT\n  1  X=0  Y=0  Z=1m\n", "ReadNodeDB"},
        {"JOINT\n  1  X=0  Y=0  Z=0\nMASS\n  ADD=1  U1=heavy\n", "ReadNodalMass"},
        // The value is converted before the joint is looked up.
        {"JOINT\n  1  X=0  Y=0  Z=0\nMASS\n  ADD=9  U2=\n", "ReadNodalMass"},
    };
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult result = Read(c.body);
        EXPECT_FALSE(result.completed) << c.body;
        EXPECT_EQ(result.failedStep, c.step) << c.body;
    }
}

}  // namespace
