// The plane view's model picture: drawing order and pick names, line elements with their
// symbols, labels, zones and extrusions, panels, joints, AREAs, constraints, nodes, supports,
// masses, loads and the marks of the selection.

#include "views/TChildForm.h"

#include "model/AREA.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/ElementLoad.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/Selection.h"
#include "records/JointElementProperties.h"
#include "records/PanelElementProperties.h"
#include "records/REZ.h"
#include "records/SectionFlyweight.h"
#include "records/VelocityDepProperties.h"
#include "views/ViewHost.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <map>

using planeview::PickNameMaps;
using planeview::PlanePoint;

namespace {

using Colour3 = std::array<float, 3>;

// glColor3f sets alpha to 1, so a piece coloured here is opaque even after a translucent one and
// even while blending is still on.
void Colour(const Colour3& c) { glColor3f(c[0], c[1], c[2]); }

void BlendOn()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// The node must not be null. The drawing methods here test for the three axis planes before they
// use it, directly or through PlaneAxes.
PlanePoint TChildForm::At(const Node* node) const { return planeview::ToPlane(PlaneType, node->x, node->y, node->z); }

// ---- Labels ----
//
// A paint gathers the model's labels and draws them together from the fonts' glyph atlases. The
// picture is the one drawn label by label in order: from the first label on, every piece drawn
// carries its place in the drawing order as its depth (the vertices' z, which the orthographic
// projection leaves out of x and y; the depth test always passing; later = nearer), a gathered
// label is drawn only where nothing later covers it, and the gathered labels are drawn before
// anything translucent that could blend over them. Selection passes draw labels as before (their
// raster positions give the hits) and every z stays 0.

namespace {

// Window depth of a place in the drawing order: steps of 16 units of a 24-bit depth buffer (the
// z of the vertices lands within a unit or two of it).
constexpr std::uint32_t kOrderSteps = (1U << 20) - 4;
// Order 0 lies at depth 1, the far end, and each step comes 1/1048576 nearer. The last order
// allowed, 1048572, still has depth 4/1048576, so no order reaches the near end at 0.
double OrderDepth(std::uint32_t order) { return 1.0 - order * (16.0 / 16777216.0); }

}  // namespace

// Inverts projection and modelview for z alone. With P10 = -1, P14 = 0 and an identity modelview,
// order 262144 has depth 0.75, clip 0.5 and so z = -0.5. The two rows must have been stored by
// ModelLabel, whose matrix check also keeps both divisors from being zero.
float TChildForm::OrderZ(std::uint32_t order) const
{
    // The model z whose window depth is the order's: window = (clip + 1) / 2, clip = P10 eye + P14,
    // eye = M10 z + M14.
    const double clip = 2.0 * OrderDepth(order) - 1.0;
    const double eye = (clip - orderProjection_[1]) / orderProjection_[0];
    return static_cast<float>((eye - orderModelview_[1]) / orderModelview_[0]);
}

// The forward path of OrderZ. ModelLabel passes a z already rounded to float through it, so a
// label's depth carries the same rounding as the vertices it is compared with.
float TChildForm::WindowDepthOfZ(float z) const
{
    const double eye = orderModelview_[0] * static_cast<double>(z) + orderModelview_[1];
    return static_cast<float>((orderProjection_[0] * eye + orderProjection_[1] + 1.0) * 0.5);
}

// Starts a picture with no gathered labels and the order at 0. The depth state is left alone until
// the first label really needs it, so a picture without labels never touches it. Each call is
// paired with EndLabelBatch.
void TChildForm::BeginLabelBatch()
{
    labels_.Clear();
    drawOrder_ = 0;
    drawOrderInDepth_ = false;
    // In selection mode nothing is rasterised and a label can only give a hit through its raster
    // position, so gathering is for render mode alone.
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    labelsBatched_ = BatchLabels && mode == GL_RENDER;
}

// Draws a label at once when not batching, otherwise gathers it with its own place in the drawing
// order. The first gathered label of a picture also checks the matrices and switches the depth
// test on. The current colour is changed either way, so callers set their colour again before
// drawing further geometry.
void TChildForm::ModelLabel(BitmapFont* font, int alignment, PlanePoint at, const Colour3& colour,
                            const std::string& text)
{
    // glRasterPos latches the current colour for the bitmaps that follow, so the colour has to be
    // set before the position.
    Colour(colour);
    if (!labelsBatched_) {
        glRasterPos2f(at.h, at.v);
        Print(font, alignment, text);
        return;
    }
    if (font == nullptr || text.empty()) return;
    if (!drawOrderInDepth_) {
        // The order's z needs affine (orthographic) matrices that keep x and y free of z and
        // z free of x and y: otherwise the label is drawn at once as a bitmap.
        float projection[16], modelview[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        // In column-major order, m[8] and m[9] carry z into x and y, m[2] and m[6] carry x and y
        // into z, and m[3], m[7], m[11] and m[15] keep w at 1. A non-zero m[10] is needed because
        // OrderZ divides by it.
        const auto zAloneIn = [](const float* m) {
            return m[8] == 0 && m[9] == 0 && m[2] == 0 && m[6] == 0 && m[10] != 0 && m[3] == 0 && m[7] == 0 &&
                   m[11] == 0 && m[15] == 1;
        };
        const bool zAlone = zAloneIn(projection) && zAloneIn(modelview);
        // One order step is 16 units of a 24-bit buffer but only a sixteenth of a unit of a 16-bit
        // one, where neighbouring orders would fall together.
        GLint depthBits = 0;
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        if (!zAlone || depthBits < 24) {
            // Turns batching off for the rest of this picture, so the call below takes the bitmap
            // branch and recurses only once. No label has been gathered yet at this point, so none
            // is left behind.
            labelsBatched_ = false;
            ModelLabel(font, alignment, at, colour, text);
            return;
        }
        orderProjection_ = {projection[10], projection[14]};
        orderModelview_ = {modelview[10], modelview[14]};
        drawOrderInDepth_ = true;
        // Saved once per picture, before the first change, for EndLabelBatch to put back.
        savedDepthTest_ = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
        glGetIntegerv(GL_DEPTH_FUNC, &savedDepthFunc_);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        // With GL_ALWAYS the geometry still paints over whatever came before it, as without a
        // depth test, while its depth is recorded for the labels. The test has to be enabled for
        // that, since OpenGL writes no depth while it is off.
        glDepthFunc(GL_ALWAYS);
    }
    // Each label uses two orders, one for itself and one for the geometry after it, so both must
    // fit before either is taken.
    if (drawOrder_ + 2 > kOrderSteps) {
        // The order has used the depth buffer's range: what is gathered is drawn and the order
        // starts again over a cleared depth buffer (everything drawn so far is older).
        FlushLabels();
        glClear(GL_DEPTH_BUFFER_BIT);
        drawOrder_ = 0;
    }
    // The first label gets order 1 and the geometry after it order 2, the next label 3 and its
    // followers 4. Geometry between two labels shares one z, which is enough because only labels
    // are compared by depth.
    labels_.Add(font, alignment, at.h, at.v, 0.0F, {colour[0], colour[1], colour[2], 1.0F}, text,
                WindowDepthOfZ(OrderZ(++drawOrder_)));
    // Vertex uses this z from now on, so all later geometry counts as nearer than the label just
    // gathered.
    drawZ_ = OrderZ(++drawOrder_);
}

// Must run before any translucent piece: a label drawn afterwards would be hidden by that piece's
// depth instead of showing through it. With nothing gathered it returns at once, so calling it for
// every object in a loop costs little.
void TChildForm::FlushLabels()
{
    if (!drawOrderInDepth_ || labels_.Empty()) return;
    // A label of order 3 passes over geometry of order 2, whose depth is larger, and fails where
    // geometry of order 4 has been drawn since. GL_ALWAYS is then restored so that geometry goes
    // on painting in sequence.
    glDepthFunc(GL_LESS);
    labels_.Draw();
    labels_.Clear();
    glDepthFunc(GL_ALWAYS);
}

// Draws what is still gathered, then puts z, depth function and depth test back as the first label
// found them. The flush must come first, as it needs drawOrderInDepth_ still set and the depth
// test still on. Without a gathered label there is nothing to undo.
void TChildForm::EndLabelBatch()
{
    if (!drawOrderInDepth_) return;
    FlushLabels();
    drawZ_ = 0.0F;
    glDepthFunc(static_cast<GLenum>(savedDepthFunc_));
    if (!savedDepthTest_) glDisable(GL_DEPTH_TEST);
    drawOrderInDepth_ = false;
}

// Draws the whole model picture, for a paint as well as for a selection pass. Later pieces cover
// earlier ones, so the order of the calls is also the stacking: grid, line elements, panels,
// joints, areas, then constraints, nodes and masses, and the selection marks on top.
void TChildForm::DrawModel()
{
    const DisplaySettings& f = host_.Display();
    BeginLabelBatch();
    // Counter and name maps start afresh on each run, so the pick names of an earlier pass are not
    // valid after this one.
    PickCounter = 0;
    ClearPickNames();
    // What is drawn before the first object (the grid) belongs to no object.
    glLoadName(0);
    if (f.DisplayGrid == 1) DrawGrid();
    if (f.DisplayElement == 1) {
        DrawLineElements(0);
        DrawLineElements(1);
        DrawLineElements(2);
        DrawPanels();
        DrawJoints();
        if (f.Display_Area == 1) DrawAreas();
    }
    if (f.DisplayNode == 1) {
        if (f.DisplayConstraint == 1) DrawConstraints();
        DrawNodes();
        // Must follow DrawNodes, which fills MassNodes for it.
        if (f.DisplayNodalMass == 1) DrawMasses();
    }
    LoadNoObjectName();
    // Comes before the selection marks because some of them are translucent and must blend over
    // finished labels. It also returns z to 0 and restores the depth test for them.
    EndLabelBatch();
    DrawSelectionMarks();
}

// ---- Line elements ----

void TChildForm::DrawLineElements(int kind)
{
    const DisplaySettings& f = host_.Display();
    const ElementDB::LineMap* map = nullptr;
    Colour3 colour{};
    float size = 1.0F;
    switch (kind) {
    case 0:  // columns: not in the plan
        // Types 0 and 2 are the two upright planes, with z and x across respectively and y
        // upwards. Type 1 is the plan, with x and z.
        if (PlaneType != 0 && PlaneType != 2) return;
        map = &Elements->columnMap;
        colour = f.ColumnColor;
        size = f.ColumnLineSize;
        break;
    case 1:
        if (!IsAxisPlane()) return;
        map = &Elements->beamMap;
        colour = f.BeamColor;
        size = f.BeamLineSize;
        break;
    default:
        if (!IsAxisPlane()) return;
        map = &Elements->braceMap;
        colour = f.BraceColor;
        size = f.BraceLineSize;
        break;
    }
    glLineWidth(size);
    for (const auto& [key, list] : *map)
        for (LineElement* element : list)
            if (element != nullptr && element->nodeI != nullptr && element->nodeJ != nullptr)
                DrawLineElement(element, colour, size, kind == 2);
}

// Draws one element with all that belongs to it. The pick name is loaded first, so its line,
// symbols, labels, loads and rigid zones are drawn under the same name in a selection pass.
void TChildForm::DrawLineElement(LineElement* e, const std::array<float, 3>& kindColour, float kindSize, bool brace)
{
    const DisplaySettings& f = host_.Display();
    NextPickName(PickNameMaps::LineElements, e->name);
    // Set again for each element because the load arrows and rigid zones of the one before leave
    // their own width behind.
    glLineWidth(kindSize);
    Colour3 colour = kindColour;
    // With cross sections shown, braces and dampers that have velocity-dependent properties take
    // the colour of those properties. Other elements keep the colour of their kind.
    if (f.DisplayCrossSection == 1 && e->velocityDepProperties != nullptr && (brace || e->kind == kDamper))
        colour = e->velocityDepProperties->displayColor;
    Colour(colour);

    const PlanePoint pi = At(e->nodeI);
    const PlanePoint pj = At(e->nodeJ);
    glBegin(GL_LINES);
    if (f.DisplayShrinkage == 1) {
        // Refreshes endPoints before they are read, so the shortened line follows the element's
        // present geometry.
        e->ComputeEndPoints();
        Vertex(planeview::ToPlane(PlaneType, e->endPoints[0][0], e->endPoints[0][1], e->endPoints[0][2]));
        Vertex(planeview::ToPlane(PlaneType, e->endPoints[1][0], e->endPoints[1][1], e->endPoints[1][2]));
    } else {
        Vertex(pi);
        Vertex(pj);
    }
    glEnd();

    if (e->kind == kTruss || e->kind == kDamper) {
        e->ComputeMarkerPoints();
        // Point k lies at markerPoints[3k] to [3k + 2]. Point 1 ends at index 5 and point 5 at
        // index 17, hence the minimum sizes of 6 for a truss and 18 for a damper below. An index
        // past the array falls back to node I's point.
        const auto marker = [&](std::size_t k) {
            const std::size_t at = 3 * k;
            return at + 2 < e->markerPoints.size()
                       ? planeview::ToPlane(PlaneType, e->markerPoints[at], e->markerPoints[at + 1],
                                            e->markerPoints[at + 2])
                       : pi;
        };
        if (e->kind == kTruss && e->markerPoints.size() >= 6) {
            glPointSize(3 * kindSize);
            glBegin(GL_POINTS);
            Vertex(marker(0));
            Vertex(marker(1));
            glEnd();
        } else if (e->kind == kDamper && e->markerPoints.size() >= 18) {
            glLineWidth(kindSize);
            glBegin(GL_LINES);
            // Six points give four segments, as points 0 and 1 are each used twice.
            for (const auto& [a, b] : {std::pair{0, 1}, std::pair{2, 3}, std::pair{0, 4}, std::pair{1, 5}}) {
                Vertex(marker(static_cast<std::size_t>(a)));
                Vertex(marker(static_cast<std::size_t>(b)));
            }
            glEnd();
        }
    }

    if (f.DisplayCrossSection == 1) DrawSectionExtrusion(e);

    // The middle lies between the nodes, also when the line is drawn shortened. Name, type,
    // section tag and rigid zone tag share this point and overprint each other if several are
    // switched on.
    const PlanePoint middle{(pi.h + pj.h) / 2, (pi.v + pj.v) / 2};
    const auto label = [&](const Colour3& c, const std::string& text) {
        ModelLabel(ElementLabelFont, 0, middle, c, text);
    };
    if (f.DisplayElementTag == 1) label(f.ElementTagColor, e->name);
    if (f.DisplayElemType == 1) {
        if (e->kind == kBeamColumn) label(f.ElementTagColor, "BeamColumn");
        if (e->kind == kTruss) label(f.ElementTagColor, "Truss");
        if (e->kind == kDamper) label(f.ElementTagColor, "Damper");
    }
    if (f.DisplayElemSec == 1) {
        // The question mark stays when a damper has no properties or another element no section.
        std::string tag = "?";
        if (e->kind == kDamper) {
            if (e->velocityDepProperties != nullptr) tag = e->velocityDepProperties->GetTag();
        } else if (e->section != nullptr) {
            tag = e->section->GetTag();
        }
        label(f.ElementTagColor, tag);
    }

    DrawElementLoad(e);

    if (f.DisplayREZ_Tag == 1 && e->rigidEndZone != nullptr) label(f.REZTagColor, e->rigidEndZone->GetTag());
    if (f.DisplayREZ == 1 && e->rigidEndZone != nullptr) {
        glLineWidth(static_cast<float>(f.REZLineSize));
        Colour(f.REZColor);
        // An element without length has no zone to show.
        const auto segments = planeview::RigidZoneSegments(pi, pj, e->rigidEndZone->lengthI, e->rigidEndZone->lengthJ,
                                                           e->ComputeLength());
        glBegin(GL_LINES);
        for (const auto& s : segments) {
            Vertex(s.a);
            Vertex(s.b);
        }
        glEnd();
    }
}

void TChildForm::DrawSectionExtrusion(LineElement* e)
{
    if (e->kind == kDamper || e->section == nullptr) return;
    const SectionFlyweight& section = *e->section;
    if (section.GetTypeWord() == "RC_BRICKWALL_SECTION") {
        DrawBrickWall(e);
        return;
    }
    // The shorter list limits the count, so a Y without its Z is never read. The negated length
    // test below also turns away a length that is not a number.
    const std::size_t count = std::min(section.outlineY.size(), section.outlineZ.size());
    // The local axes of an element without length are undefined: no extrusion.
    if (count < 2 || !(e->ComputeLength() > 0.0)) return;
    const Colour3& c = section.displayColor;
    const float ix = e->nodeI->x, iy = e->nodeI->y, iz = e->nodeI->z;
    const float jx = e->nodeJ->x, jy = e->nodeJ->y, jz = e->nodeJ->z;
    // The outline is a list of separate edges, two points each, not a closed chain. Five points
    // give the edges (0, 1) and (2, 3), and the unpaired fifth is left out.
    for (std::size_t k = 0; k + 1 < count; k += 2) {
        // With local x at 0 the result is an offset across the element, which is added to both
        // nodes.
        const auto o0 = e->LocalToGlobal(0.0F, section.outlineY[k], section.outlineZ[k]);
        const auto o1 = e->LocalToGlobal(0.0F, section.outlineY[k + 1], section.outlineZ[k + 1]);
        BlendOn();
        // Alpha 1 replaces what lies below, so no FlushLabels is needed here. Older labels are
        // covered through the drawing order's depth instead.
        glColor4f(c[0], c[1], c[2], 1.0F);
        glBegin(GL_POLYGON);
        Vertex(planeview::ToPlane(PlaneType, ix + o0[0], iy + o0[1], iz + o0[2]));
        Vertex(planeview::ToPlane(PlaneType, jx + o0[0], jy + o0[1], jz + o0[2]));
        Vertex(planeview::ToPlane(PlaneType, jx + o1[0], jy + o1[1], jz + o1[2]));
        Vertex(planeview::ToPlane(PlaneType, ix + o1[0], iy + o1[1], iz + o1[2]));
        glEnd();
        glDisable(GL_BLEND);
    }
}

// Fills the upright rectangle that has the two nodes as opposite corners: nodes at (0, 0) and (4,
// 3) give 0 to 4 across and 0 to 3 up. Nodes level with or straight above each other span no area
// and show nothing. The caller has made sure that the section exists.
void TChildForm::DrawBrickWall(LineElement* e)
{
    if (PlaneType != 0 && PlaneType != 2) return;
    const float hi = PlaneType == 0 ? e->nodeI->z : e->nodeI->x;
    const float hj = PlaneType == 0 ? e->nodeJ->z : e->nodeJ->x;
    const float yi = e->nodeI->y, yj = e->nodeJ->y;
    const Colour3& c = e->section->displayColor;
    FlushLabels();
    BlendOn();
    glColor4f(c[0], c[1], c[2], 0.8F);
    glBegin(GL_POLYGON);
    Vertex(hi, yi);
    Vertex(hj, yi);
    Vertex(hj, yj);
    Vertex(hi, yj);
    glEnd();
    glDisable(GL_BLEND);
}

// ---- Panels, joints, AREAs, constraints ----

void TChildForm::DrawPanels()
{
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    for (const auto& [key, list] : Elements->panelMap) {
        for (PanelElement* panel : list) {
            if (panel == nullptr) continue;
            NextPickName(PickNameMaps::Panels, panel->name);
            // Repeated for every panel, since the labels of the panel before may have been
            // gathered in the meantime.
            FlushLabels();
            BlendOn();
            Colour3 c = f.PanelColor;
            if (f.DisplayCrossSection == 1 && panel->properties != nullptr) c = panel->properties->color;
            glColor4f(c[0], c[1], c[2], 0.5F);
            glBegin(GL_POLYGON);
            for (int k = 0; k < 4; ++k) {
                // The shortened shape uses the markers as they are stored. The full shape skips
                // missing nodes, so three remaining corners give a triangle and fewer than three
                // give no polygon.
                if (f.DisplayShrinkage == 1) {
                    const auto& p = panel->diagonalMarkers[static_cast<std::size_t>(k)];
                    Vertex(planeview::ToPlane(PlaneType, p[0], p[1], p[2]));
                } else if (const Node* node = panel->nodes[static_cast<std::size_t>(k)]) {
                    Vertex(At(node));
                }
            }
            glEnd();
            glDisable(GL_BLEND);
            const PlanePoint centre =
                planeview::ToPlane(PlaneType, panel->centroid[0], panel->centroid[1], panel->centroid[2]);
            if (f.DisplayElementTag == 1) ModelLabel(ElementLabelFont, 0, centre, f.ElementTagColor, panel->name);
            if (f.DisplayElemType == 1) ModelLabel(ElementLabelFont, 0, centre, f.ElementTagColor, "Panel");
        }
    }
}

void TChildForm::DrawJoints()
{
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    // Half the side of the square, in model units. With s = 0.5 a joint at (2, 3) covers 1.5 to
    // 2.5 across and 2.5 to 3.5 up.
    const auto s = static_cast<float>(f.JointElementSize * Grid->scale);
    for (const auto& [key, list] : Elements->jointMap) {
        for (JointElement* joint : list) {
            if (joint == nullptr || joint->nodeI == nullptr) continue;
            const PlanePoint c = At(joint->nodeI);
            NextPickName(PickNameMaps::Joints, joint->name);
            FlushLabels();
            BlendOn();
            // A joint without properties has no fill colour and shows its outline only.
            if (joint->properties != nullptr) {
                const Colour3& fill = joint->properties->color;
                glColor4f(fill[0], fill[1], fill[2], 0.7F);
                // glRectf's polygon, with the drawing order's z.
                glBegin(GL_POLYGON);
                Vertex(c.h + s, c.v + s);
                Vertex(c.h - s, c.v + s);
                Vertex(c.h - s, c.v - s);
                Vertex(c.h + s, c.v - s);
                glEnd();
            }
            glColor4f(f.JointColor[0], f.JointColor[1], f.JointColor[2], 0.8F);
            glBegin(GL_LINE_LOOP);
            Vertex(c.h + s, c.v + s);
            Vertex(c.h - s, c.v + s);
            Vertex(c.h - s, c.v - s);
            Vertex(c.h + s, c.v - s);
            glEnd();
            glDisable(GL_BLEND);
            if (f.DisplayElementTag == 1) ModelLabel(ElementLabelFont, 0, c, f.ElementTagColor, joint->name);
            if (f.DisplayElemType == 1) ModelLabel(ElementLabelFont, 0, c, f.ElementTagColor, "Joint");
        }
    }
}

void TChildForm::DrawAreas()
{
    // Areas appear in the plan alone, which is why x and z serve directly as plane coordinates
    // below.
    if (PlaneType != 1) return;
    const DisplaySettings& f = host_.Display();
    for (const auto& [key, list] : Elements->areaMap) {
        for (AREA* area : list) {
            if (area == nullptr) continue;
            NextPickName(PickNameMaps::Areas, area->name);
            FlushLabels();
            BlendOn();
            glColor4f(f.AREAColor[0], f.AREAColor[1], f.AREAColor[2], f.AREAColor[3]);
            glBegin(GL_POLYGON);
            if (f.DisplayShrinkage == 1) {
                for (const auto& p : area->markerPoints) Vertex(p[0], p[2]);
            } else {
                for (const Node* node : area->nodes)
                    if (node != nullptr) Vertex(node->x, node->z);
            }
            glEnd();
            glDisable(GL_BLEND);
            const auto label = [&](const std::string& text) {
                ModelLabel(ElementLabelFont, 0, {area->centre[0], area->centre[2]}, f.ElementTagColor, text);
            };
            if (f.DisplayElementTag == 1) label(area->name);
            if (f.DisplayElemType == 1) label("AREA");
            // The text only decides whether there is a load label. What is shown is the formatted
            // number.
            if (!area->labelText.empty() && f.DisplayLoadTag == 1) label(Nodes->FormatNumber(area->labelValue));
        }
    }
}

void TChildForm::DrawConstraints()
{
    if (!IsAxisPlane() || Constraints->planeConstraints.empty()) return;
    const DisplaySettings& f = host_.Display();
    // One flush covers the whole loop, because no label is added while blending is on.
    FlushLabels();
    BlendOn();
    glColor4f(f.ConstraintColor[0], f.ConstraintColor[1], f.ConstraintColor[2], f.ConstraintColor[3]);
    for (Constraint* constraint : Constraints->planeConstraints) {
        // The lines run from the first node to each of the others, so four nodes give three lines
        // and a single node gives none.
        if (constraint == nullptr || constraint->nodes.size() <= 1) continue;
        NextPickName(PickNameMaps::Constraints, constraint->name);
        const Node* centre = constraint->nodes.front();
        glBegin(GL_LINES);
        for (std::size_t k = 1; k < constraint->nodes.size(); ++k) {
            const Node* node = constraint->nodes[k];
            if (centre == nullptr || node == nullptr) continue;
            Vertex(centre->x, centre->z);
            Vertex(node->x, node->z);
        }
        glEnd();
    }
    glDisable(GL_BLEND);
}

// ---- Nodes, supports, masses ----

void TChildForm::DrawNodes()
{
    // Cleared before the plane test, so that leaving early does not keep nodes of an earlier
    // picture for DrawSupports and DrawMasses. Both lists hold plain pointers and are rebuilt on
    // every run.
    SupportNodes.clear();
    MassNodes.clear();
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    glPointSize(f.NodePointSize);
    for (const auto& [key, list] : Nodes->primaryMap1) {
        for (Node* node : list) {
            if (node == nullptr) continue;
            const PlanePoint p = At(node);
            NextPickName(PickNameMaps::Nodes, node->name);
            Colour(f.NodeColor);
            glBegin(GL_POINTS);
            Vertex(p);
            glEnd();
            if (f.DisplayNodeTag == 1) ModelLabel(NodeLabelFont, -1, p, f.NodeTagColor, node->name);
            if (node->supportFlag != 0) SupportNodes.push_back(node);
            if (node->HasMass()) MassNodes.push_back(node);
            // Comes after the node's point and tag, which still carry its name. Outside window
            // picking the name stays loaded, so the load arrows drawn next count as the node too.
            if (WindowPicking) glLoadName(0);
            DrawNodalLoads(node);
        }
    }
    if (f.DisplayBoundaryCondition == 1) DrawSupports();
}

// Works on the list DrawNodes has just gathered, in one blended run without labels. The plane
// decides which of the node's three support codes is used.
void TChildForm::DrawSupports()
{
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    const auto& c = f.BoundaryConditionColor;
    FlushLabels();
    BlendOn();
    glColor4f(c[0], c[1], c[2], c[3]);
    for (Node* node : SupportNodes) {
        glPushMatrix();
        NextPickName(PickNameMaps::Supports, node->name);
        const int code = planeview::SupportCodeForPlane(PlaneType, node->supportYZ, node->supportZX, node->supportXY);
        const PlanePoint p = At(node);
        const planeview::SupportSymbol symbol =
            planeview::SupportSymbolGeometry(code, PlaneType, p.h, p.v, Grid->scale);
        // A width of 0 leaves the current line width as it is.
        if (symbol.lineWidth > 0) glLineWidth(symbol.lineWidth);
        switch (symbol.kind) {
        case planeview::SupportSymbol::Kind::FilledPolygon: glBegin(GL_POLYGON); break;
        case planeview::SupportSymbol::Kind::Outline: glBegin(GL_LINE_LOOP); break;
        case planeview::SupportSymbol::Kind::Segments: glBegin(GL_LINES); break;
        case planeview::SupportSymbol::Kind::Point:
            // The point size must be set before glBegin, since OpenGL rejects it inside a
            // primitive.
            glPointSize(symbol.pointSize);
            glBegin(GL_POINTS);
            break;
        case planeview::SupportSymbol::Kind::None: break;
        }
        // Kind None has opened no primitive above, so glEnd must be left out for it as well.
        if (symbol.kind != planeview::SupportSymbol::Kind::None) {
            for (const PlanePoint& q : symbol.points) Vertex(q);
            glEnd();
        }
        glPopMatrix();
    }
    glDisable(GL_BLEND);
}

void TChildForm::DrawMasses()
{
    const DisplaySettings& f = host_.Display();
    if (f.DisplayNodalMass != 1 || !IsAxisPlane()) return;
    for (Node* node : MassNodes) {
        NextPickName(PickNameMaps::Masses, node->name);
        glPointSize(3 * f.NodePointSize);
        glColor4f(f.MassColor[0], f.MassColor[1], f.MassColor[2], f.MassColor[3]);
        FlushLabels();
        BlendOn();
        glBegin(GL_POINTS);
        Vertex(At(node));
        glEnd();
        glDisable(GL_BLEND);
    }
}

// ---- Selection marks ----

void TChildForm::DrawSelectionMarks()
{
    DrawPickedNodes();
    DrawPickedLineElements();
    DrawPickedPanels();
    DrawPickedJoints();
    DrawPickedAreas();
    // Leaves stipple and blending off for whatever is drawn next, whichever of the calls above
    // returned early.
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_BLEND);
}

void TChildForm::DrawPickedNodes()
{
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    const ViewState state = host_.State();
    const auto w = static_cast<float>(Grid->scale);
    // Four diagonal strokes run from r to R and leave a gap round the node. A point size of 4 at
    // grid scale 0.5 gives r = 0.2 and R = 3 in model units, so the cross zooms with the model
    // while the halo's size is in pixels.
    const float R = f.NodePointSize * 1.5F * w;
    const float r = f.NodePointSize * 0.1F * w;
    for (const Node* node : host_.ViewSelection().PickedNodes) {
        if (node == nullptr) continue;
        const PlanePoint p = At(node);
        BlendOn();
        glColor4f(f.SelectedNodeColor[0], f.SelectedNodeColor[1], f.SelectedNodeColor[2], 0.2F);
        glPointSize(4 * f.NodePointSize);
        glBegin(GL_POINTS);
        Vertex(p);
        glEnd();
        glDisable(GL_BLEND);
        glLineWidth(2);
        Colour(f.NodeColor);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(state.nodeStippleFactor, static_cast<GLushort>(state.nodeStipplePattern));
        glBegin(GL_LINES);
        Vertex(p.h + r, p.v + r);
        Vertex(p.h + R, p.v + R);
        Vertex(p.h - r, p.v - r);
        Vertex(p.h - R, p.v - R);
        Vertex(p.h + r, p.v - r);
        Vertex(p.h + R, p.v - R);
        Vertex(p.h - r, p.v + r);
        Vertex(p.h - R, p.v + R);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    }
}

void TChildForm::DrawPickedLineElements()
{
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    // Colour, width and stipple are the same for all picked elements, so a single primitive holds
    // every line. The stipple has to be set before glBegin.
    Colour(f.SelectedLineElemColor);
    glLineWidth(f.SelectedLineWidth);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(LineStipple[0], static_cast<GLushort>(LineStipple[1]));
    glBegin(GL_LINES);
    for (const LineElement* e : host_.ViewSelection().PickedLineElements) {
        if (e == nullptr || e->nodeI == nullptr || e->nodeJ == nullptr) continue;
        Vertex(At(e->nodeI));
        Vertex(At(e->nodeJ));
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

void TChildForm::DrawPickedPanels()
{
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    const ViewState state = host_.State();
    // Stays on for the whole loop. The stippled outline is still opaque because Colour sets alpha
    // 1.
    BlendOn();
    for (const PanelElement* panel : host_.ViewSelection().PickedPanelElements) {
        if (panel == nullptr) continue;
        glColor4f(f.SelectedPanelElemColor[0], f.SelectedPanelElemColor[1], f.SelectedPanelElemColor[2], 0.5F);
        glBegin(GL_POLYGON);
        for (const Node* node : panel->nodes)
            if (node != nullptr) Vertex(At(node));
        glEnd();
        glLineWidth(2);
        Colour(f.NodeColor);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(state.faceStippleFactor, static_cast<GLushort>(state.faceStipplePattern));
        glBegin(GL_LINE_LOOP);
        // The outline follows the stored markers while the fill above uses the nodes, so the two
        // shapes can differ.
        for (const auto& p : panel->diagonalMarkers) Vertex(planeview::ToPlane(PlaneType, p[0], p[1], p[2]));
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    }
    glDisable(GL_BLEND);
}

void TChildForm::DrawPickedJoints()
{
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    // Half the side, 1.5 times that of DrawJoints: where the joint's square reaches 1 from its
    // node, the mark reaches 1.5 and shows all round it.
    const auto S = static_cast<float>(f.JointElementSize * 1.5 * Grid->scale);
    BlendOn();
    glColor4f(f.SelectedJointElemColor[0], f.SelectedJointElemColor[1], f.SelectedJointElemColor[2], 0.5F);
    for (const JointElement* joint : host_.ViewSelection().PickedJointElements) {
        if (joint == nullptr || joint->nodeI == nullptr) continue;
        const PlanePoint c = At(joint->nodeI);
        glBegin(GL_POLYGON);
        Vertex(c.h + S, c.v + S);
        Vertex(c.h - S, c.v + S);
        Vertex(c.h - S, c.v - S);
        Vertex(c.h + S, c.v - S);
        glEnd();
    }
    glDisable(GL_BLEND);
}

void TChildForm::DrawPickedAreas()
{
    if (PlaneType != 1) return;
    const DisplaySettings& f = host_.Display();
    const ViewState state = host_.State();
    for (const AREA* area : host_.ViewSelection().PickedAREAs) {
        if (area == nullptr) continue;
        BlendOn();
        glColor4f(f.SelectedPanelElemColor[0], f.SelectedPanelElemColor[1], f.SelectedPanelElemColor[2], 0.5F);
        glBegin(GL_POLYGON);
        for (const Node* node : area->nodes)
            if (node != nullptr) Vertex(node->x, node->z);
        glEnd();
        glDisable(GL_BLEND);
        glLineWidth(2);
        Colour(f.NodeColor);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(state.faceStippleFactor, static_cast<GLushort>(state.faceStipplePattern));
        glBegin(GL_LINE_LOOP);
        for (const auto& p : area->markerPoints) Vertex(p[0], p[2]);
        glEnd();
        // The size test comes first, so that the four nodes may be indexed. The diagonals join
        // corners 0 and 2, and 1 and 3, and are still stippled.
        if (area->nodes.size() >= 4 && area->nodes[0] && area->nodes[1] && area->nodes[2] && area->nodes[3]) {
            glColor3f(0.2F, 0.2F, 0.2F);
            glBegin(GL_LINES);
            Vertex(area->nodes[0]->x, area->nodes[0]->z);
            Vertex(area->nodes[2]->x, area->nodes[2]->z);
            Vertex(area->nodes[1]->x, area->nodes[1]->z);
            Vertex(area->nodes[3]->x, area->nodes[3]->z);
            glEnd();
        }
        glDisable(GL_LINE_STIPPLE);
    }
}

// ---- Loads ----

void TChildForm::DrawArrow(PlanePoint tip, bool alongH, float value)
{
    if (value == 0.0F) return;
    ArrowLength = value * LoadScale;
    glLineWidth(1);
    glBegin(GL_LINES);
    for (const auto& s : planeview::ArrowSegments(tip, alongH, ArrowLength)) {
        Vertex(s.a);
        Vertex(s.b);
    }
    glEnd();
}

// Goes through ModelLabel and so changes the current colour. The load methods therefore set their
// colour again before each arrow.
void TChildForm::DrawValueLabel(PlanePoint at, float value, const std::array<float, 3>& colour)
{
    ModelLabel(NodeLabelFont, -1, at, colour, Nodes->FormatNumber(value));
}

void TChildForm::DrawElementLoad(LineElement* element)
{
    if (host_.Display().DisplayElementLoad != 1 || element->displayedLoad == nullptr) return;
    // Loads given wholly as user-defined end forces are drawn near the two ends, all others along
    // the span.
    if (element->displayedLoad->IsAllUserDefined())
        DrawFixedEndForces(element);
    else
        DrawSpanLoads(element);
}

// Turns each station of the load diagram into a global vector and draws its two components in the
// plane as arrows. The component normal to the plane is not shown. A uniform load also gets a line
// joining the arrow tails.
void TChildForm::DrawSpanLoads(LineElement* e)
{
    int hAxis = 0, vAxis = 0, normal = 0;
    if (!planeview::PlaneAxes(PlaneType, hAxis, vAxis, normal)) return;
    const DisplaySettings& f = host_.Display();
    const ElementLoad& load = *e->displayedLoad;
    const bool allPoint = load.IsAllPointLoads();
    const bool allUniform = load.IsAllUniformLoads();
    const std::string& dir = load.direction;
    std::map<float, std::array<float, 3>> vectors;
    // Local directions are turned into global axes, and gravity acts against y, so a value of 5
    // becomes (0, -5, 0). An unknown direction ends the method before anything is drawn.
    for (const auto& [station, value] : load.diagram) {
        std::array<float, 3> g{};
        if (dir == "LOAD_DIR_LX")
            g = e->LocalToGlobal(value, 0, 0);
        else if (dir == "LOAD_DIR_LY")
            g = e->LocalToGlobal(0, value, 0);
        else if (dir == "LOAD_DIR_LZ")
            g = e->LocalToGlobal(0, 0, value);
        else if (dir == "LOAD_DIR_GX")
            g = {value, 0, 0};
        else if (dir == "LOAD_DIR_GY")
            g = {0, value, 0};
        else if (dir == "LOAD_DIR_GZ")
            g = {0, 0, value};
        else if (dir == "GRAVITY")
            g = {0, -value, 0};
        else
            return;
        vectors[station] = g;
    }
    LoadScale = Elements->loadScale;
    const std::array<float, 3> i{e->nodeI->x, e->nodeI->y, e->nodeI->z};
    const std::array<float, 3> j{e->nodeJ->x, e->nodeJ->y, e->nodeJ->z};
    const bool labels = f.DisplayLoadTag == 1;
    for (const auto& [s, g] : vectors) {
        const PlanePoint p =
            planeview::ToPlane(PlaneType, i[0] + s * (j[0] - i[0]), i[1] + s * (j[1] - i[1]), i[2] + s * (j[2] - i[2]));
        for (const auto& [axis, alongH] : {std::pair{hAxis, true}, std::pair{vAxis, false}}) {
            const float value = g[static_cast<std::size_t>(axis)];
            if (value == 0.0F) continue;
            Colour(allPoint ? f.PLoadColor : f.TLoadColor);
            DrawArrow(p, alongH, value);
            // Only point loads are labelled at each station. A uniform load gets a single value at
            // mid-span below.
            if (allPoint && labels) DrawValueLabel(p, value, f.PLoadValueColor);
        }
    }
    if (!allUniform) return;
    // The lookup is exact, so the line needs stations at precisely 0 and 1.
    const auto g0 = vectors.find(0.0F);
    const auto g1 = vectors.find(1.0F);
    if (g0 == vectors.end() || g1 == vectors.end()) return;
    const PlanePoint e1 = At(e->nodeI);
    const PlanePoint e2 = At(e->nodeJ);
    for (const auto& [axis, alongH] : {std::pair{hAxis, true}, std::pair{vAxis, false}}) {
        const float a = g0->second[static_cast<std::size_t>(axis)];
        const float b = g1->second[static_cast<std::size_t>(axis)];
        if (a == 0.0F) continue;
        Colour(f.TLoadColor);
        glLineWidth(1);
        glBegin(GL_LINES);
        if (alongH) {
            // Tails lie at the tip minus the scaled value. For a = -5 at a scale of 0.2 the
            // vertical case gives e1.v + 1, a line one unit above the element.
            Vertex(e1.h - a * LoadScale, e1.v);
            Vertex(e2.h - b * LoadScale, e2.v);
        } else {
            Vertex(e1.h, e1.v - a * LoadScale);
            Vertex(e2.h, e2.v - b * LoadScale);
        }
        glEnd();
        if (labels) DrawValueLabel({(e1.h + e2.h) / 2, (e1.v + e2.v) / 2}, a, f.TLoadValueColor);
    }
}

// The twelve numbers are read as four triples: force and moment at end I, then force and moment at
// end J. Any other count draws nothing.
void TChildForm::DrawFixedEndForces(LineElement* e)
{
    int hAxis = 0, vAxis = 0, normal = 0;
    if (!planeview::PlaneAxes(PlaneType, hAxis, vAxis, normal)) return;
    const DisplaySettings& f = host_.Display();
    const ElementLoad& load = *e->displayedLoad;
    if (load.fixedEndForces.size() != 12) return;
    const std::array<float, 3> i{e->nodeI->x, e->nodeI->y, e->nodeI->z};
    const std::array<float, 3> j{e->nodeJ->x, e->nodeJ->y, e->nodeJ->z};
    const float r = Elements->endMarkerFraction;
    // Moves the arrows off the nodes by the fraction r of the element. With r = 0.1 on an element
    // from 0 to 10, A lies at 1 and B at 9.
    const PlanePoint A =
        planeview::ToPlane(PlaneType, i[0] + r * (j[0] - i[0]), i[1] + r * (j[1] - i[1]), i[2] + r * (j[2] - i[2]));
    const PlanePoint B =
        planeview::ToPlane(PlaneType, j[0] - r * (j[0] - i[0]), j[1] - r * (j[1] - i[1]), j[2] - r * (j[2] - i[2]));
    const bool local = load.CheckUserDefinedLocal();
    std::array<std::array<float, 3>, 4> triples{};
    for (std::size_t t = 0; t < 4; ++t) {
        const auto& v = load.fixedEndForces;
        std::array<float, 3> triple{static_cast<float>(v[3 * t]), static_cast<float>(v[3 * t + 1]),
                                    static_cast<float>(v[3 * t + 2])};
        // User-defined values may be in local axes and are then turned. Otherwise they are taken
        // as global already.
        triples[t] = local ? e->LocalToGlobal(triple[0], triple[1], triple[2]) : triple;
    }
    const bool labels = f.DisplayLoadTag == 1;
    const auto draw = [&](const std::array<float, 3>& triple, PlanePoint tip, const Colour3& colour) {
        for (const auto& [axis, alongH] : {std::pair{hAxis, true}, std::pair{vAxis, false}}) {
            const float value = triple[static_cast<std::size_t>(axis)];
            if (value == 0.0F) continue;
            Colour(colour);
            DrawArrow(tip, alongH, value);
            if (labels) DrawValueLabel(tip, value, colour);
        }
    };
    // DrawArrow reads LoadScale at the moment of drawing, so both forces are drawn before the
    // scale changes for the moments.
    LoadScale = Elements->fixedEndForceScale;
    draw(triples[0], A, f.FEFLoadColor);
    draw(triples[2], B, f.FEFLoadColor);
    LoadScale = Elements->fixedEndMomentScale;
    draw(triples[1], A, f.FEFMomentColor);
    draw(triples[3], B, f.FEFMomentColor);
}

void TChildForm::DrawNodalLoads(Node* node)
{
    const DisplaySettings& f = host_.Display();
    // Entries 0 to 2 are forces and 3 to 5 moments about the same axes, so fewer than six cannot
    // be read.
    if (f.DisplayNodalLoad != 1 || node->currentLoads.size() < 6) return;
    int hAxis = 0, vAxis = 0, normal = 0;
    if (!planeview::PlaneAxes(PlaneType, hAxis, vAxis, normal)) return;
    const PlanePoint p = At(node);
    const bool labels = f.DisplayLoadTag == 1;
    for (const auto& [axis, alongH] : {std::pair{hAxis, true}, std::pair{vAxis, false}}) {
        const auto value = static_cast<float>(node->currentLoads[static_cast<std::size_t>(axis)]);
        if (value == 0.0F) continue;
        LoadScale = Nodes->forceScale;
        Colour(f.NLoadColor);
        DrawArrow(p, alongH, value);
        if (labels) DrawValueLabel(p, value, f.NLoadValueColor);
    }
    for (const auto& [axis, alongH] : {std::pair{hAxis, true}, std::pair{vAxis, false}}) {
        // With hAxis 2 and vAxis 1 the forces come from entries 2 and 1 and the moments from 5 and
        // 4. Moments are drawn as straight arrows along their axis, with their own scale and
        // colour.
        const auto value = static_cast<float>(node->currentLoads[static_cast<std::size_t>(3 + axis)]);
        if (value == 0.0F) continue;
        LoadScale = Nodes->momentScale;
        Colour(f.NMomentColor);
        DrawArrow(p, alongH, value);
        if (labels) DrawValueLabel(p, value, f.NMomentValueColor);
    }
}
