/*
 * Draws lines through the command on each view plane and checks how they are sorted into beams,
 * columns and braces. The fixture shows a plane, runs the command into the history, and the tests
 * then read the element store, the second point the command holds and the messages. In the plane
 * views a nearly level or upright line is straightened first, while the inclined plane takes its
 * points as given. Undo and redo are run after the draw, since the command's snapshots must
 * restore the model in both directions.
 */
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/InclinedPlane.h"
#include "model/Node.h"
#include "support/CommandFixture.h"

#include <array>

namespace {

using OnlyAddBeamCloumnCommandTest = CommandFixture;

std::array<float, 6> Ends(const LineElement* e)
{
    return {e->nodeI->x, e->nodeI->y, e->nodeI->z, e->nodeJ->x, e->nodeJ->y, e->nodeJ->z};
}

// A name other than "beams" or "columns" gives the braces, so a misspelled row would look there.
// The result is the store's own list, not a copy, and follows later commands.
std::vector<LineElement*>& ListNamed(ElementDB* db, const std::string& list)
{
    return list == "beams" ? db->beams : list == "columns" ? db->columns : db->braces;
}

struct PlaneCase {
    const char* what;
    int planeType;
    int gridLine;
    // What u, v and w mean depends on the plane: X, Y and Z on X-Y; X, Z and Y on Z-X; Z, Y and X
    // on Y-Z. w is the place of the plane along its normal.
    float uA, vA, uB, vB, w;
    const char* list;
    std::array<float, 6> ends;
    std::array<float, 2> keptSecond;  // the second point the command holds afterwards
};

// The tolerance is 0.01: a second point at 3.005 against 3 is pulled to 3, and 2.008 against 2 to
// 2. A difference of exactly 0.01 still snaps here, and on Z-X nothing is snapped.
const PlaneCase kPlaneCases[] = {
    {"X-Y at Z = 0: Y snapped, a beam", ViewPlaneXY, 1, 0, 3, 6, 3.005F, 0, "beams", {0, 3, 0, 6, 3, 0}, {6, 3}},
    {"X-Y at Z = 0: X snapped, a column",
     ViewPlaneXY,
     1,
     2,
     0,
     2.008F,
     3.5F,
     0,
     "columns",
     {2, 0, 0, 2, 3.5F, 0},
     {2, 3.5F}},
    {"X-Y at Z = 0: a rise of exactly the tolerance is still level",
     ViewPlaneXY,
     1,
     0,
     0,
     5,
     0.01F,
     0,
     "beams",
     {0, 0, 0, 5, 0, 0},
     {5, 0}},
    {"X-Y at Z = 0: a brace", ViewPlaneXY, 1, 0, 0, 4, 3, 0, "braces", {0, 0, 0, 4, 3, 0}, {4, 3}},
    {"Z-X at Y = 3: any two points give a beam",
     ViewPlaneZX,
     2,
     1,
     1,
     4,
     3.5F,
     3,
     "beams",
     {1, 3, 1, 4, 3, 3.5F},
     {4, 3.5F}},
    {"Y-Z at X = 5: u is Z, v is Y; a beam", ViewPlaneYZ, 2, 0, 3, 4, 3.004F, 5, "beams", {5, 3, 0, 5, 3, 4}, {4, 3}},
    {"Y-Z at X = 5: a column", ViewPlaneYZ, 2, 4, 0, 4.005F, 3, 5, "columns", {5, 0, 4, 5, 3, 4}, {4, 3}},
    {"Y-Z at X = 5: a brace", ViewPlaneYZ, 2, 0, 0, 4, 3, 5, "braces", {5, 0, 0, 5, 3, 4}, {4, 3}},
};

TEST_F(OnlyAddBeamCloumnCommandTest, TheDrawnPointsGiveABeamAColumnOrABraceWithTheSnappedPointKept)
{
    for (const PlaneCase& c : kPlaneCases) {
        SCOPED_TRACE(c.what);
        // The model is rebuilt for each row, because the counts of 1 below and the empty store
        // after undo hold only when nothing is left from the row before.
        ClearAll();
        SetUp();
        Show(c.planeType, c.gridLine);
        auto* command = Run(std::make_unique<OnlyAddBeamCloumnCommand>(c.planeType, c.uA, c.vA, c.uB, c.vB, c.w));
        ASSERT_EQ(elements->GetAllLineElements().size(), 1U);
        ASSERT_EQ(ListNamed(elements, c.list).size(), 1U);
        const LineElement* e = ListNamed(elements, c.list).front();
        EXPECT_EQ(e->kind, kBeamColumn);
        // Exact comparison is right here: a snapped coordinate takes the value of the first point
        // instead of being calculated.
        EXPECT_EQ(Ends(e), c.ends);
        EXPECT_EQ(command->SecondPoint()[0], c.keptSecond[0]);
        EXPECT_EQ(command->SecondPoint()[1], c.keptSecond[1]);

        // Undo takes out the element and the nodes the store made for it; redo draws it again.
        Undo();
        EXPECT_TRUE(elements->GetAllLineElements().empty());
        EXPECT_TRUE(nodes->primaryNodes.empty());
        Redo();
        ASSERT_EQ(ListNamed(elements, c.list).size(), 1U);
        // The element is fetched from the store again, as the pointer from before the undo may no
        // longer be the one listed.
        EXPECT_EQ(Ends(ListNamed(elements, c.list).front()), c.ends);
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(OnlyAddBeamCloumnCommandTest, OnAnInclinedPlaneTheStrictThreeDimensionalRuleAppliesWithoutSnapping)
{
    InclinedPlane plane("I1", 1.0F, 0.0F, -1.0F, 0.0F);  // x = z
    plane.box = {0, 10, 0, 6, 0, 10};
    // The grid points to a local plane, so the pointer is set back to null at the end, before the
    // plane goes out of scope.
    grid->currentInclinedPlane = &plane;
    Show(ViewPlaneInclined, 1);
    struct Case {
        std::array<float, 6> p;
        const char* list;
    };
    // The ends must come back unchanged: the beam keeps its rise of 0.005 and the column its shift
    // to 2.005.
    const Case cases[] = {
        {{0, 0, 0, 4, 0.005F, 4}, "beams"},
        {{2, 0, 2, 2.005F, 3, 2.005F}, "columns"},
        {{0, 0, 0, 4, 3, 4}, "braces"},
        // The comparisons are strict: a rise of exactly the tolerance is no beam.
        {{6, 0, 6, 9, 0.01F, 9}, "braces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The lines pile up in one store, so the count is compared with the one just before, and
        // the newest element is the last of its list; the second brace takes that list from 1 to
        // 2.
        const std::size_t before = ListNamed(elements, c.list).size();
        Run(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneInclined, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4],
                                                       c.p[5]));
        ASSERT_EQ(ListNamed(elements, c.list).size(), before + 1);
        EXPECT_EQ(Ends(ListNamed(elements, c.list).back()), c.p);
    }
    EXPECT_EQ(elements->GetAllLineElements().size(), 4U);
    grid->currentInclinedPlane = nullptr;
}

TEST_F(OnlyAddBeamCloumnCommandTest, ADuplicateIsRefusedWithItsMessageAndTheCommandStillGoesIntoTheHistory)
{
    struct Case {
        float uA, vA, uB, vB;
        const char* message;
    };
    const Case cases[] = {
        {0, 3, 6, 3, " Duplication Beam "}, {2, 0, 2, 3, " Duplication Column "}, {0, 0, 4, 3, " Duplication Brace "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Run(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneXY, c.uA, c.vA, c.uB, c.vB, 0.0F));
        const std::string before = Describe();
        // Taken after the first draw, so that the refused one alone accounts for the growth by 1.
        const std::size_t held = history->Size();
        ui.messages.clear();
        auto* again = Run(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneXY, c.uA, c.vA, c.uB, c.vB, 0.0F));
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(Describe(), before);
        EXPECT_EQ(history->Size(), held + 1);
        ASSERT_NE(again->ElementSnapshot(), nullptr);
        ASSERT_NE(again->NodeSnapshot(), nullptr);
        // Undoing the refused command must not take away the line drawn before it, and redo must
        // not add a second.
        Undo();
        EXPECT_EQ(Describe(), before);
        Redo();
        EXPECT_EQ(Describe(), before);
    }
}

// A plane type the command does not know must still leave both snapshots behind, so that the undo
// below has a state to go back to.
TEST_F(OnlyAddBeamCloumnCommandTest, AnUnknownPlaneTypeAddsNothingButTakesItsSnapshots)
{
    auto* command = Run(std::make_unique<OnlyAddBeamCloumnCommand>(3, 0.0F, 0.0F, 5.0F, 0.0F, 0.0F));
    EXPECT_TRUE(elements->GetAllLineElements().empty());
    EXPECT_NE(command->ElementSnapshot(), nullptr);
    EXPECT_NE(command->NodeSnapshot(), nullptr);
    Undo();
    EXPECT_TRUE(nodes->primaryNodes.empty());
}

}  // namespace
