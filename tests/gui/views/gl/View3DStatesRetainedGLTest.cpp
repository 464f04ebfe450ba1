// The 3-D view's kept node points and hinge state marks of a deformed shape against the
// reference drawing, which sends every point and every mark in immediate mode at every frame:
// the same pixels over several steps and display settings, the same picks, and never a stale
// picture after a change made straight in the records.

#include "views/support/DeformedFrameGLTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

class View3DStatesRetainedGLTest : public DeformedFrameGLTest {
public:
    void SetHinges(LineElement* element, int index, int step) override
    {
        element->hingeValues.fill(0);
        element->hingeValues[static_cast<std::size_t>(1 + (index + step) % 8)] = index % 3 == 0 ? 0.02 : 0;
        element->hingeValues[static_cast<std::size_t>(1 + (index + 2 * step) % 8)] = index % 4 == 1 ? 0.05 : 0;
    }

    // The truss and the damper carry a square mark around their mid-points (none at every
    // third step), the damper's with a point that is not a number, left out of its loop.
    void SetMarks(int step) override
    {
        for (LineElement* element : ElementDB::Instance()->braces) {
            if (element->kind == kBeamColumn) continue;
            const Node* a = element->nodeI;
            const Node* b = element->nodeJ;
            const float mx = (a->displayX + b->displayX) / 2, my = (a->displayY + b->displayY) / 2,
                        mz = (a->displayZ + b->displayZ) / 2;
            const float q = 0.3F + 0.1F * static_cast<float>(step);
            element->hingeValues[0] = step % 3 == 0 ? 0 : 1;
            element->hingeMarkers.Make(0) = {
                {mx - q, my - q, mz}, {mx + q, my - q, mz}, {mx + q, my + q, mz}, {mx - q, my + q, mz}};
            if (element->kind == kDamper) element->hingeMarkers.Make(0)[2][1] = std::nanf("");
        }
    }
};

// Over a table of display settings (applied one on top of the other) and four steps each.
TEST_F(View3DStatesRetainedGLTest, KeptPointsAndMarksDrawTheReferencePicturePixelForPixel)
{
    const DisplayCase cases[] = {
        {"default items", [](TMainForm&) {}},
        {"states shown", [](TMainForm& m) { m.ShowElementStates = 1; }},
        {"big points, a colour half-way between bytes",
         [](TMainForm& m) {
             m.NodePointSize = 6;
             m.NodeColor = {0.5F, 0.1F, 0.9F};
         }},
        {"names and masses", [](TMainForm& m) { m.DisplayNodeTag = m.DisplayNodalMass = 1; }},
        {"names, a colour on whole bytes",
         [](TMainForm& m) {
             m.NodeColor = {0.2F, 0.6F, 1.0F};
         }},
        {"no names", [](TMainForm& m) { m.DisplayNodeTag = 0; }},
        {"without sections, thin lines",
         [](TMainForm& m) {
             m.DisplayCrossSection = 0;
             m.ColumnLineSize = m.BeamLineSize = m.BraceLineSize = 1;
         }},
        {"no supports", [](TMainForm& m) { m.DisplayBoundaryCondition = 0; }},
        {"no members", [](TMainForm& m) { m.DisplayElement = 0; }},
        {"no nodes", [](TMainForm& m) { m.DisplayNode = 0; }},
        {"mode shape",
         [](TMainForm& m) {
             m.DisplayNode = 1;
             m.DEFORMED_SHAPE_VIEW = 0;
             m.MODE_SHAPE_VIEW = 1;
         }},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*main);
        for (int step = 1; step <= 4; ++step) {
            SCOPED_TRACE(::testing::Message() << "step " << step);
            SetStep(step);
            EXPECT_EQ(Mismatch(), 0);
        }
    }
}

TEST_F(View3DStatesRetainedGLTest, AChangeMadeStraightInTheRecordsShowsInTheNextFrame)
{
    main->ShowElementStates = 1;
    main->NodePointSize = 5;
    ElementDB* elements = ElementDB::Instance();
    NodeDB* nodes = NodeDB::Instance();
    const ChangeCase<View3DStatesRetainedGLTest> cases[] = {
        {"next step", [](View3DStatesRetainedGLTest& t) { t.SetStep(2); }},
        {"display position moved", [nodes](View3DStatesRetainedGLTest&) { nodes->primaryNodes[4]->displayY += 1.5F; }},
        {"mark point moved",
         [elements](View3DStatesRetainedGLTest&) {
             for (LineElement* element : elements->braces)
                 if (element->kind == kTruss) element->hingeMarkers.Make(0)[1][0] += 1.0F;
         }},
        {"hinge value cleared",
         [elements](View3DStatesRetainedGLTest&) {
             for (LineElement* element : elements->braces)
                 if (element->kind == kTruss) element->hingeValues[0] = 0;
         }},
        {"hinge value set",
         [elements](View3DStatesRetainedGLTest&) {
             LineElement* beam = elements->beams[2];
             beam->hingeValues[3] = 0.04;
             beam->ComputeHingeMarkers();
         }},
        {"curve points under the marks moved",
         [elements](View3DStatesRetainedGLTest&) {
             for (LineElement* element : elements->beams)
                 for (auto& p : element->deformedStations) p[2] += 0.7F;
         }},
        {"node colour",
         [](View3DStatesRetainedGLTest& t) {
             t.main->NodeColor = {0.2F, 0.8F, 0.2F};
         }},
        {"members deleted",
         [elements](View3DStatesRetainedGLTest&) {
             elements->DeleteLineElements({elements->beams[0], elements->columns[5], elements->beams[2]});
         }},
    };
    ExpectEachChangeShows<View3DStatesRetainedGLTest>(*this, cases);
}

TEST_F(View3DStatesRetainedGLTest, PicksWithStatesShownGiveTheReferencePicksMaps)
{
    main->ShowElementStates = 1;
    main->NodePointSize = 6;
    main->DisplayNodeTag = 1;
    SetStep(2);
    EXPECT_GT(ExpectReferencePointPicks(
                  3, 13, 17,
                  [](const Maps& m) { return !m[TOpenGLForm::NodeMap].empty() || !m[TOpenGLForm::LineMap].empty(); }),
              20);
    const std::array<double, 4> rectangles[] = {{40, 30, 300, 200}, {300, 200, 40, 30}, {0, 0, 419, 379}};
    ExpectReferenceRectanglePicks(rectangles);
}

}  // namespace
