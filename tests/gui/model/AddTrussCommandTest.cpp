/*
 * Draws single lines with the truss and damper commands and checks which element results, where
 * its ends lie and how undo and redo treat it. A table of lines is run through both tools, since
 * they take the same plane coordinates and must place elements alike. Further tests cover a line
 * on an inclined plane, a refused duplicate and a line that starts at an existing node. Commands
 * run through the history of the shared fixture, which records even those that add nothing.
 */
#include "model/AddTrussCommand.h"
#include "model/AddDamperCommand.h"
#include "model/InclinedPlane.h"
#include "model/Node.h"
#include "support/CommandFixture.h"

#include <array>
#include <functional>

namespace {

using AddTrussCommandTest = CommandFixture;

// A drawn line in plane coordinates and the one element it must become.
struct DrawnCase {
    const char* what;
    int planeType;
    // Handed to the view before drawing, together with the plane type.
    int gridLine;
    // In-plane start and end, then the fixed coordinate of the plane. In X-Y, u is X, w is Y and c
    // is Z; in Y-Z, u is Z, w is Y and c is X; in Z-X, u is X, w is Z and c is Y. The expected
    // ends hold X, Y, Z of node I, then of node J.
    float u1, w1, u2, w2, c;
    const char* list;  // "beams", "columns" or "braces"
    std::array<float, 6> ends;
};

// Small slips are straightened to the start point: 0.005 off level becomes w = 0, and 0.004 or
// 0.009 off plumb takes the first u. An offset of 0.02 is kept and makes a brace. Lines in the Z-X
// plane have constant height, so they are beams in whatever direction they run.
const DrawnCase kDrawn[] = {
    {"X-Y plane, nearly level: a beam, both ends at w = 0",
     ViewPlaneXY,
     1,
     0,
     0,
     5,
     0.005F,
     0,
     "beams",
     {0, 0, 0, 5, 0, 0}},
    {"Y-Z plane, nearly plumb: a column at u = 3", ViewPlaneYZ, 2, 3, 0, 3.004F, 4, 5, "columns", {5, 0, 3, 5, 4, 3}},
    {"Y-Z plane, off plumb: a brace", ViewPlaneYZ, 2, 3, 0, 3.02F, 4, 5, "braces", {5, 0, 3, 5, 4, 3.02F}},
    {"X-Y plane, plumb: a column", ViewPlaneXY, 2, 5, 0, 5.009F, 3, 4, "columns", {5, 0, 4, 5, 3, 4}},
    {"Z-X plane, diagonal: still a beam, at Y = 3", ViewPlaneZX, 2, 0, 0, 4, 5, 3, "beams", {0, 3, 0, 4, 3, 5}},
    {"Z-X plane, along Z: a beam", ViewPlaneZX, 2, 5, 0, 5, 4, 3, "beams", {5, 3, 0, 5, 3, 4}},
};

// A drawing command under test, the element kind it must produce and a maker taking plane type,
// both points and the plane's fixed coordinate.
struct Tool {
    const char* name;
    ElementType kind;
    std::function<std::unique_ptr<AbsCommand>(int, float, float, float, float, float)> make;
};

std::vector<Tool> Tools()
{
    return {
        {"truss", kTruss,
         [](int t, float u1, float w1, float u2, float w2, float c) -> std::unique_ptr<AbsCommand> {
             return std::make_unique<AddTrussCommand>(t, u1, w1, u2, w2, c);
         }},
        {"damper", kDamper, [](int t, float u1, float w1, float u2, float w2, float c) -> std::unique_ptr<AbsCommand> {
             return std::make_unique<AddDamperCommand>(t, u1, w1, u2, w2, c);
         }}};
}

// Returns the live store list, not a copy, so it follows undo and redo. A name other than beams or
// columns yields the braces.
std::vector<LineElement*>& ListNamed(ElementDB* db, const std::string& list)
{
    return list == "beams" ? db->beams : list == "columns" ? db->columns : db->braces;
}

std::array<float, 6> Ends(const LineElement* e)
{
    return {e->nodeI->x, e->nodeI->y, e->nodeI->z, e->nodeJ->x, e->nodeJ->y, e->nodeJ->z};
}

TEST_F(AddTrussCommandTest, ADrawnLineBecomesExactlyOneBeamColumnOrBraceAndUndoTakesItOut)
{
    for (const Tool& tool : Tools()) {
        for (const DrawnCase& c : kDrawn) {
            SCOPED_TRACE(std::string(tool.name) + ": " + c.what);
            // The whole table runs inside one test, so the fixture is cleared and set up by hand
            // for each case; leftover nodes or elements would break the counts below.
            ClearAll();
            SetUp();
            Show(c.planeType, c.gridLine);
            const std::string before = Describe();
            Run(tool.make(c.planeType, c.u1, c.w1, c.u2, c.w2, c.c));
            // The total over all lists is checked as well as the named one, so a second element
            // filed elsewhere would be noticed.
            EXPECT_EQ(elements->GetAllLineElements().size(), 1U);
            ASSERT_EQ(ListNamed(elements, c.list).size(), 1U);
            const LineElement* e = ListNamed(elements, c.list).front();
            EXPECT_EQ(e->kind, tool.kind);
            EXPECT_EQ(Ends(e), c.ends);
            EXPECT_EQ(nodes->primaryNodes.size(), 2U);

            Undo();
            EXPECT_EQ(Describe(), before);
            EXPECT_TRUE(elements->GetAllLineElements().empty());
            EXPECT_TRUE(nodes->primaryNodes.empty());

            // The redo places the same element anew, as a new object with the next name.
            Redo();
            ASSERT_EQ(ListNamed(elements, c.list).size(), 1U);
            const LineElement* again = ListNamed(elements, c.list).front();
            EXPECT_NE(again, e);
            EXPECT_NE(again->name, e->name);
            EXPECT_EQ(Ends(again), c.ends);
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST_F(AddTrussCommandTest, ALineOnAnInclinedPlaneAddsNothingAndItsUndoChangesNothing)
{
    InclinedPlane plane("I1", 1.0F, 0.0F, -1.0F, 0.0F);
    plane.box = {0, 10, 0, 6, 0, 10};
    // The grid only points at this local plane, so the pointer is reset at the end of the test
    // before the plane goes out of scope.
    grid->currentInclinedPlane = &plane;
    Show(ViewPlaneInclined, 1);
    for (const Tool& tool : Tools()) {
        SCOPED_TRACE(tool.name);
        const std::string before = Describe();
        AbsCommand* command = Run(tool.make(ViewPlaneInclined, 0, 0, 3, 3, 0));
        EXPECT_EQ(Describe(), before);
        // The command is in the history although it added nothing, so the undo and redo below act
        // on it and not on an earlier edit.
        EXPECT_TRUE(history->CanUndo());
        Undo();
        EXPECT_EQ(Describe(), before);
        Redo();
        EXPECT_EQ(Describe(), before);
        (void)command;
    }
    grid->currentInclinedPlane = nullptr;
}

TEST_F(AddTrussCommandTest, ADuplicateIsRefusedWithTheStoresMessageAndTheCommandRecordsNothing)
{
    Run(std::make_unique<AddTrussCommand>(ViewPlaneXY, 0, 0, 5, 0, 0));
    const std::string before = Describe();
    // Emptied so that the message checked next can only come from the second command.
    ui.messages.clear();
    auto* second = Run(std::make_unique<AddTrussCommand>(ViewPlaneXY, 0, 0, 5, 0, 0));
    EXPECT_EQ(ui.messages, std::vector<std::string>{" Duplication Beam "});
    EXPECT_EQ(Describe(), before);
    // The snapshot must exist even for a refused edit; it is merely empty.
    ASSERT_NE(second->ElementSnapshot(), nullptr);
    EXPECT_TRUE(second->ElementSnapshot()->beamsAdded.empty());
    EXPECT_TRUE(second->NodeSnapshot()->addedPrimary.empty());
    // The refused command takes its own place in the history, which is why two undos are needed to
    // remove the first truss.
    EXPECT_EQ(history->Size(), 2U);
    // Undoing the refused edit changes nothing; undoing the first one takes the truss out.
    Undo();
    EXPECT_EQ(Describe(), before);
    Undo();
    EXPECT_TRUE(elements->beams.empty());
    EXPECT_TRUE(nodes->primaryNodes.empty());
}

TEST_F(AddTrussCommandTest, ALineEndingAtAnExistingNodeUsesItAndUndoKeepsIt)
{
    Run(std::make_unique<AddTrussCommand>(ViewPlaneXY, 0, 0, 5, 0, 0));
    // The far end of the truss, at (5, 0, 0), where the damper is about to start.
    Node* shared = nodes->primaryNodes[1];
    Run(std::make_unique<AddDamperCommand>(ViewPlaneXY, 5, 0, 10, 0, 0));
    ASSERT_EQ(elements->beams.size(), 2U);
    EXPECT_EQ(elements->beams[1]->nodeI, shared);
    // Only the end at X = 10 is new: 2 + 1 = 3 nodes.
    EXPECT_EQ(nodes->primaryNodes.size(), 3U);
    Undo();
    EXPECT_EQ(nodes->primaryNodes.size(), 2U);
    // Undo also has to take the damper out of the element list of the node that stays, or that
    // node would keep pointing at an element no longer in the model.
    EXPECT_EQ(shared->lineElements, std::vector<LineElement*>{elements->beams[0]});
}

}  // namespace
