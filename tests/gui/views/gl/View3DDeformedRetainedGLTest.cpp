// The 3-D view's kept deformed shape against its reference drawing, which sends every member's
// curve in immediate mode at every frame: the same pixels over several steps and display
// settings, the same picks, and never a stale picture after a change made straight in the
// records.

#include "views/support/DeformedFrameGLTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

class View3DDeformedRetainedGLTest : public DeformedFrameGLTest {
public:
    // Takes the truss and the damper out: what is left are members whose lines carry no markers.
    static void DeleteMarkedMembers()
    {
        ElementDB* elements = ElementDB::Instance();
        std::vector<LineElement*> marked;
        for (LineElement* element : elements->braces)
            if (element->kind != kBeamColumn) marked.push_back(element);
        elements->DeleteLineElements(marked);
    }
};

// Over a table of display settings (applied one on top of the other) and three steps each.
void ExpectReferencePictures(View3DDeformedRetainedGLTest& t)
{
    const DisplayCase cases[] = {
        {"default items", [](TMainForm&) {}},
        {"colours on whole bytes, thin lines",
         [](TMainForm& m) {
             m.ColumnColor = {0.6F, 0.2F, 0.4F};
             m.BeamColor = {0.2F, 0.6F, 0.8F};
             m.BraceColor = {0.4F, 0.4F, 0.4F};
             m.ColumnLineSize = m.BeamLineSize = m.BraceLineSize = 1;
         }},
        {"wide lines of one colour",
         [](TMainForm& m) {
             m.BeamColor = m.ColumnColor = m.BraceColor = {0.8F, 0.2F, 0.6F};
             m.ColumnLineSize = 5;
             m.BeamLineSize = 4;
         }},
        {"without sections", [](TMainForm& m) { m.DisplayCrossSection = 0; }},
        {"states shown", [](TMainForm& m) { m.ShowElementStates = 1; }},
        {"names and masses", [](TMainForm& m) { m.DisplayNodeTag = m.DisplayNodalMass = 1; }},
        {"no nodes", [](TMainForm& m) { m.DisplayNode = 0; }},
        {"mode shape",
         [](TMainForm& m) {
             m.DEFORMED_SHAPE_VIEW = 0;
             m.MODE_SHAPE_VIEW = 1;
         }},
        // Drawn member by member: the same picture still.
        {"colours half-way between bytes",
         [](TMainForm& m) {
             m.BeamColor = {0.9F, 0.2F, 0.2F};
         }},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*t.main);
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE(::testing::Message() << "step " << step);
            t.SetStep(step);
            EXPECT_EQ(t.Mismatch(), 0);
        }
    }
}

TEST_F(View3DDeformedRetainedGLTest, KeptDeformedShapeDrawsTheReferencePicturePixelForPixel)
{
    DeleteMarkedMembers();
    ExpectReferencePictures(*this);
}

TEST_F(View3DDeformedRetainedGLTest, MembersWithMarkersDrawTheReferencePicturePixelForPixel)
{
    ExpectReferencePictures(*this);
}

TEST_F(View3DDeformedRetainedGLTest, AChangeMadeStraightInTheRecordsShowsInTheNextFrame)
{
    DeleteMarkedMembers();
    ElementDB* elements = ElementDB::Instance();
    const ChangeCase<View3DDeformedRetainedGLTest> cases[] = {
        {"next step", [](View3DDeformedRetainedGLTest& t) { t.SetStep(4); }},
        {"one curve point moved",
         [elements](View3DDeformedRetainedGLTest&) { elements->beams[2]->deformedStations[5][1] += 0.8F; }},
        {"curve dropped", [elements](View3DDeformedRetainedGLTest&) { elements->beams[1]->deformedStations.clear(); }},
        {"display position moved",
         [](View3DDeformedRetainedGLTest&) { NodeDB::Instance()->primaryNodes[0]->displayX += 1.2F; }},
        {"beam colour",
         [](View3DDeformedRetainedGLTest& t) {
             t.main->BeamColor = {0.9F, 0.1F, 0.9F};
         }},
        {"brace colour",
         [](View3DDeformedRetainedGLTest& t) {
             t.main->BraceColor = {0.5F, 0.5F, 0.1F};
         }},
        {"that beam made a truss", [elements](View3DDeformedRetainedGLTest&) { elements->beams[3]->kind = kTruss; }},
        {"members deleted",
         [elements](View3DDeformedRetainedGLTest&) {
             elements->DeleteLineElements({elements->beams[0], elements->columns[5]});
         }},
    };
    ExpectEachChangeShows<View3DDeformedRetainedGLTest>(*this, cases);
}

TEST_F(View3DDeformedRetainedGLTest, PicksInTheDeformedShapeGiveTheReferencePicksMaps)
{
    SetStep(2);
    EXPECT_GT(ExpectReferencePointPicks(4, 19, 23, [](const Maps& m) { return !m[TOpenGLForm::LineMap].empty(); }), 20);
    const std::array<double, 4> rectangles[] = {
        {40, 30, 300, 200}, {300, 200, 40, 30}, {0, 0, 419, 379}, {10, 150, 410, 190}};
    ExpectReferenceRectanglePicks(rectangles);
}

}  // namespace
