// The 3-D view's kept geometry and sorted picks against its reference drawing, which sends the
// whole scene in immediate mode at every frame and every selection pass: the same pixels, the
// same pick maps, and never a stale picture after a change made straight in the records.

#include "views/support/ReferenceViewGLTest.h"

#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneChoice.h"
#include "records/ShapeSectionFlyweight.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

// Sets up a small frame of mixed members and has the base fixture compare the view's kept drawing
// with the reference drawing in three ways. BuildFrame fills the model and leaves the sections in
// the fixture, where the change cases reach them by index. One test switches display items on the
// main window, one edits nodes, members and sections directly, and one compares the pick maps of
// points and rectangles. Nothing shown here undoes a setting or an edit between the cases of a
// table, so the order of the cases matters.
class View3DRetainedGLTest : public ReferenceViewGLTest {
public:
    // Two bays by one, two storeys: I-shaped columns, box and rectangular beams both ways, a
    // braced bay with a truss and a damper, a turned column, supports, masses and loads.
    void BuildFrame() override
    {
        // The sections stay in local owners while the members are made, because AddMember gets
        // only a raw pointer. Each has a colour of its own, so a member drawn with the wrong
        // section shows up as differing pixels.
        auto column = std::make_unique<IShapeSectionFlyweight>("COL", 0.5, 0.3, 0.04, 0.03, 0.3, 0.04);
        column->displayColor = {0.3F, 0.5F, 0.9F};
        auto beamX = std::make_unique<BoxSectionFlyweight>("BX", 0.6, 0.3, 0.05, 0.05);
        beamX->displayColor = {0.9F, 0.6F, 0.2F};
        auto beamZ = std::make_unique<RectSectionFlyweight>("BZ", 0.5, 0.25);
        beamZ->displayColor = {0.5F, 0.5F, 0.5F};
        // Indexed by storey, bay line along x and frame line along z. grid[2][1][1], for example,
        // is the node at (6, 8, 5), and the whole frame spans 12 by 8 by 5.
        Node* grid[3][3][2] = {};
        for (int storey = 0; storey < 3; ++storey)
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 2; ++k) grid[storey][i][k] = AddNode(6.0F * i, 4.0F * storey, 5.0F * k);
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 2; ++k) {
                grid[0][i][k]->supportFlag = 1;
                // Runs through the values 1 to 3 over the six base nodes: i = 1, k = 1 gives 3,
                // while i = 2, k = 1 wraps back to 1.
                grid[0][i][k]->supportXY = 1 + (i + k) % 3;
                for (int storey = 0; storey < 2; ++storey) {
                    // One column per storey, so each of the six lines has a joint at mid-height
                    // where the beams meet it. The lines at i = 1 are turned, in both storeys.
                    LineElement* c = AddMember(kBeamColumn, grid[storey][i][k], grid[storey + 1][i][k], column.get());
                    if (i == 1) c->angle = 30;
                }
            }
        for (int storey = 1; storey < 3; ++storey) {
            for (int k = 0; k < 2; ++k)
                for (int i = 0; i < 2; ++i)
                    AddMember(kBeamColumn, grid[storey][i][k], grid[storey][i + 1][k], beamX.get());
            for (int i = 0; i < 3; ++i) AddMember(kBeamColumn, grid[storey][i][0], grid[storey][i][1], beamZ.get());
            grid[storey][2][1]->lumpedMass = {1, 1, 1, 0, 0, 0};
        }
        AddMember(kTruss, grid[0][0][0], grid[1][1][0], column.get());
        // The damper has no section, so the drawing must also cope with a member whose section
        // pointer is null.
        AddMember(kDamper, grid[1][1][0], grid[2][2][0], nullptr);
        grid[2][0][0]->currentLoads = {0, -40, 0, 0, 0, 0};
        // Moving the owners leaves the section objects where they are, so the members' pointers
        // stay valid. The order counts: the change cases below take sections[0] as the column
        // section and sections[1] as the x beam section.
        sections.push_back(std::move(column));
        sections.push_back(std::move(beamX));
        sections.push_back(std::move(beamZ));
    }
};

TEST_F(View3DRetainedGLTest, KeptGeometryDrawsTheReferencePicturePixelForPixel)
{
    // The settings add up on one main window: the local axes are drawn with shrunk members, names
    // and loads already on, and "no members" runs with the nodes off as well.
    const DisplayCase cases[] = {
        {"default items", [](TMainForm&) {}},
        {"without sections", [](TMainForm& m) { m.DisplayCrossSection = 0; }},
        {"shrunk members", [](TMainForm& m) { m.DisplayShrinkage = 1; }},
        {"names, types and sections",
         [](TMainForm& m) { m.DisplayNodeTag = m.DisplayElementTag = m.DisplayElemType = m.DisplayElemSec = 1; }},
        {"loads with values", [](TMainForm& m) { m.DisplayNodalLoad = m.DisplayLoadTag = 1; }},
        {"local axes", [](TMainForm& m) { m.Display_Local_Axis = 1; }},
        {"grid, index plane and axes",
         [](TMainForm& m) { m.DisplayGrid = m.DisplayIndexRect = m.DisplayCoordinateRef = 1; }},
        {"no nodes", [](TMainForm& m) { m.DisplayNode = 0; }},
        {"no members", [](TMainForm& m) { m.DisplayElement = 0; }},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*main);
        EXPECT_EQ(Mismatch(), 0);
    }
}

TEST_F(View3DRetainedGLTest, AChangeMadeStraightInTheRecordsShowsInTheNextFrame)
{
    ElementDB* elements = ElementDB::Instance();
    // Each case writes to the objects directly, with no call that tells the view, so the view has
    // to find the change by itself at the next frame. The truss case needs the one before it: both
    // mean the same beams[3], which must not have left the list in between.
    const ChangeCase<View3DRetainedGLTest> cases[] = {
        {"node moved", [](View3DRetainedGLTest&) { NodeDB::Instance()->primaryNodes[7]->x += 1.5F; }},
        {"column turned", [elements](View3DRetainedGLTest&) { elements->columns[2]->angle += 45; }},
        {"section outline widened",
         [](View3DRetainedGLTest& t) {
             // The points change in place while the members keep the same section pointer, so
             // watching the pointer alone would miss this.
             for (float& y : t.sections[1]->outlineY) y *= 2;
         }},
        {"section recoloured",
         [](View3DRetainedGLTest& t) {
             t.sections[0]->displayColor = {0.1F, 0.9F, 0.1F};
         }},
        {"beam colour",
         [](View3DRetainedGLTest& t) {
             t.main->BeamColor = {0.9F, 0.1F, 0.9F};
         }},
        {"section taken off", [elements](View3DRetainedGLTest&) { elements->beams[3]->ClearSection(); }},
        {"that beam made a truss", [elements](View3DRetainedGLTest&) { elements->beams[3]->kind = kTruss; }},
        {"members deleted",
         [elements](View3DRetainedGLTest&) {
             elements->DeleteLineElements({elements->beams[0], elements->columns[5]});
         }},
        {"node added", [](View3DRetainedGLTest& t) { t.AddNode(3, 9, 2.5F); }},
        {"node colour",
         [](View3DRetainedGLTest& t) {
             t.main->NodeColor = {1, 1, 1};
         }},
    };
    ExpectEachChangeShows<View3DRetainedGLTest>(*this, cases);
}

TEST_F(View3DRetainedGLTest, SortedPicksGiveTheReferencePicksMaps)
{
    main->DisplayNodeTag = main->DisplayElementTag = 1;
    // The lower limit keeps the comparison from passing on empty maps: the predicate accepts only
    // picks that hit a line.
    EXPECT_GT(ExpectReferencePointPicks(4, 13, 17, [](const Maps& m) { return !m[TOpenGLForm::LineMap].empty(); }),
              100);
    // Bands and windows dragged both ways, over parts of the frame and over the border.
    const std::array<double, 4> rectangles[] = {{40, 30, 300, 200},   {300, 200, 40, 30}, {150, 100, 260, 330},
                                                {260, 330, 150, 100}, {0, 0, 419, 379},   {10, 150, 410, 190},
                                                {410, 190, 10, 150},  {205, 5, 215, 375}};
    ExpectReferenceRectanglePicks(rectangles);
}

}  // namespace
