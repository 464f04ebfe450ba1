// The plane view's result pictures: the mode shape or the deformed shape of a step drawn from the
// display data the result readers leave in the model objects (node display positions, beam-column
// curves, state values and hinge marks), the element-state marks with their legend, and the
// elements of the shown force and energy groups in their group colours.

#include "views/TChildForm.h"

#include "model/AREA.h"
#include "model/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "records/JointElementProperties.h"
#include "records/VelocityDepProperties.h"
#include "views/PlaneViewResults.h"
#include "views/View3DResults.h"
#include "views/ViewHost.h"

#include <GL/gl.h>

#include <cmath>

using planeview::PickNameMaps;
using planeview::PlanePoint;

namespace {

using Colour3 = std::array<float, 3>;

// Switches on ordinary source-alpha blending. Callers switch GL_BLEND off again themselves once
// their translucent shapes are drawn, so a new caller has to pair this with glDisable.
void BlendOn()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// False as soon as either coordinate is NaN or infinite, so a mark built from a bad display
// position can be skipped before it reaches OpenGL.
bool Finite(PlanePoint p) { return std::isfinite(p.h) && std::isfinite(p.v); }

// Scratch list of one mark's outline, kept from paint to paint.
std::vector<PlanePoint>& MarkOutline()
{
    // Every caller gets the same vector. An outline is valid only until the next one is written
    // into it, so draw it before asking for another.
    static std::vector<PlanePoint> outline;
    return outline;
}

}  // namespace

// Gives the displaced position of a node in the current plane. On the inclined plane (type 4) it
// first has the node recompute its in-plane display coordinates and then reads them back, which is
// why the node is not const here. On the other planes it only projects displayX, displayY and
// displayZ.
PlanePoint TChildForm::DisplayAt(Node* node) const
{
    if (PlaneType == 4) {
        // Without a current inclined plane nothing is recomputed, and the pair returned below is
        // whatever the node last held.
        if (const InclinedPlane* plane = Grid->currentInclinedPlane; plane != nullptr)
            node->ComputeDisplayPlaneCoordinates(plane->origin, plane->vAxis, plane->uAxis);
        return {node->displayU, node->displayV};
    }
    return planeview::ToPlane(PlaneType, node->displayX, node->displayY, node->displayZ);
}

// Counterpart of DisplayAt for the group pictures. It takes a const node and recomputes nothing,
// so on the inclined plane u and v must already belong to the plane being shown.
PlanePoint TChildForm::PlaneAt(const Node* node) const
{
    // On the inclined plane the node store keeps the in-plane coordinates of its nodes.
    if (PlaneType == 4) return {node->u, node->v};
    return At(node);
}

// ---- Mode shape and deformed shape ----

void TChildForm::DrawResultScene()
{
    const DisplaySettings& f = host_.Display();
    BeginLabelBatch();
    // The counter and the name maps are reset together, so the pick names handed out during this
    // paint start afresh and cannot be matched with entries of an earlier one.
    PickCounter = 0;
    ClearPickNames();
    // Name 0 stands for everything drawn before the first NextPickName call, so a hit on the grid
    // or on an element line does not carry the name of a mass.
    glLoadName(0);
    if (f.DisplayGrid == 1) DrawGrid();
    if (f.DisplayElement == 1) {
        DrawDeformedColumns();
        DrawDeformedBeams();
        DrawDeformedBraces();
        DrawDeformedPanels();
        DrawDeformedJoints();
    }
    if (f.Display_Area == 1) DrawDeformedAreas();
    // Nodes come before masses because DrawDeformedNodes refills MassNodes, which
    // DrawDeformedMasses then walks. With nodes hidden, masses are not drawn either, whatever
    // their own switch says.
    if (f.DisplayNode == 1) {
        DrawDeformedNodes();
        if (f.DisplayNodalMass == 1) DrawDeformedMasses();
    }
    EndLabelBatch();
}

void TChildForm::DrawDeformedColumns()
{
    // Columns lie in the elevations (and an inclined plane, where no line element is drawn).
    if (PlaneType == 1) return;
    const DisplaySettings& f = host_.Display();
    DrawDeformedLineElements(Elements->columnMap, f.ColumnColor, f.ColumnLineSize, false);
}

void TChildForm::DrawDeformedBeams()
{
    const DisplaySettings& f = host_.Display();
    DrawDeformedLineElements(Elements->beamMap, f.BeamColor, f.BeamLineSize, false);
}

void TChildForm::DrawDeformedBraces()
{
    const DisplaySettings& f = host_.Display();
    // Passing true lets any brace that has velocity-dependent properties take their colour,
    // whereas beams and columns take it only when they are dampers.
    DrawDeformedLineElements(Elements->braceMap, f.BraceColor, f.BraceLineSize, true);
}

// Shared by columns, beams and braces. Each element is drawn as one strip, along its curve if it
// has one and otherwise from end to end. Trusses and dampers then get extra marks, built from
// marker points that are recomputed just before use.
void TChildForm::DrawDeformedLineElements(const std::map<float, std::vector<LineElement*>>& list,
                                          const std::array<float, 3>& listColour, float lineSize, bool brace)
{
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    // Set once for the whole list. A damper symbol sets the same width again, so it still holds
    // for the next element.
    glLineWidth(lineSize);
    glColor3f(listColour[0], listColour[1], listColour[2]);
    for (const auto& [key, elements] : list) {
        for (LineElement* e : elements) {
            if (e == nullptr || e->nodeI == nullptr || e->nodeJ == nullptr) continue;
            Colour3 c = listColour;
            // The property colour replaces the list colour only while cross sections are
            // displayed. c starts from listColour for each element, so one element's colour does
            // not carry over to the next.
            if (f.DisplayCrossSection == 1 && e->velocityDepProperties != nullptr && (brace || e->kind == kDamper))
                c = e->velocityDepProperties->displayColor;
            glColor3f(c[0], c[1], c[2]);
            glBegin(GL_LINE_STRIP);
            // Only a beam-column may bend on screen. Its stations are 3D points, so each one is
            // projected to the plane separately.
            if (e->kind == kBeamColumn && HasDisplayCurve(*e)) {
                for (const auto& p : e->deformedStations) Vertex(planeview::ToPlane(PlaneType, p[0], p[1], p[2]));
            } else {
                // Other kinds, and a beam-column whose curve was never built, run straight
                // between the display positions of their ends.
                Vertex(DisplayAt(e->nodeI));
                Vertex(DisplayAt(e->nodeJ));
            }
            glEnd();
            if (e->kind == kTruss) {
                e->ComputeDeformedMarkerPoints();
                const auto& m = e->markerPoints;
                // markerPoints is a flat list of x, y, z triples. The two truss marks use indices
                // 0 to 5, hence at least six values, and a shorter list just leaves the marks out.
                if (m.size() >= 6) {
                    glPointSize(3 * lineSize);
                    glBegin(GL_POINTS);
                    Vertex(planeview::ToPlane(PlaneType, m[0], m[1], m[2]));
                    Vertex(planeview::ToPlane(PlaneType, m[3], m[4], m[5]));
                    glEnd();
                }
            } else if (e->kind == kDamper && !IsZeroLength(*e)) {
                // The damper symbol is built across the element's local axes, which an element
                // without length does not have.
                e->ComputeDeformedMarkerPoints();
                const auto& m = e->markerPoints;
                // The segments below use points 0 to 5, and six points of three values make 18.
                // Point 5 reads indices 15, 16 and 17.
                if (m.size() >= 18) {
                    const auto at = [&](int k) {
                        const auto i = static_cast<std::size_t>(3 * k);
                        return planeview::ToPlane(PlaneType, m[i], m[i + 1], m[i + 2]);
                    };
                    glLineWidth(lineSize);
                    glBegin(GL_LINES);
                    // Each pair is one separate line: 0-1, 2-3, 0-4 and 1-5. Points 0 and 1 are
                    // shared by two segments, so the order of the marker points must match these
                    // indices.
                    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{2, 3}, std::pair{0, 4}, std::pair{1, 5}}) {
                        Vertex(at(a));
                        Vertex(at(b));
                    }
                    glEnd();
                }
            }
        }
    }
}

void TChildForm::DrawDeformedPanels()
{
    // Unlike line elements and joints, panels are also drawn in their displaced shape on the
    // inclined plane, provided a current plane exists.
    if (!IsAxisPlane() && PlaneType != 4) return;
    if (PlaneType == 4 && Grid->currentInclinedPlane == nullptr) return;
    const DisplaySettings& f = host_.Display();
    const ViewState state = host_.State();
    BlendOn();
    for (const auto& [key, panels] : Elements->panelMap) {
        for (PanelElement* panel : panels) {
            if (panel == nullptr) continue;
            // Holds four points, and count tells how many were filled. Null nodes are skipped and
            // the rest close up, so with the second of four missing the polygon has three corners.
            std::array<PlanePoint, 4> corners{};
            std::size_t count = 0;
            for (Node* node : panel->nodes)
                if (node != nullptr) corners[count++] = DisplayAt(node);
            glColor4f(f.PanelColor[0], f.PanelColor[1], f.PanelColor[2], 0.5F);
            glBegin(GL_POLYGON);
            for (std::size_t k = 0; k < count; ++k) Vertex(corners[k]);
            glEnd();
            const float s = panel->hingeIndicator;
            // The state mark needs all four corners, because its centre is their plain average. A
            // zero state means no mark, and a non-finite one is treated the same way.
            if (state.showElementStates != 1 || s == 0.0F || !std::isfinite(s) || count != 4) continue;
            const PlanePoint c{(corners[0].h + corners[1].h + corners[2].h + corners[3].h) / 4,
                               (corners[0].v + corners[1].v + corners[2].v + corners[3].v) / 4};
            // The mark grows with the state value and the user's scale: a state of 0.5 at scale 4
            // gives h = 0.5 * 0.5 * 4 = 1.
            const float h = s * 0.5F * state.panelStateScale;
            // Checked again because finite inputs can still overflow in the product, and because
            // the corners come from display data that may not be finite.
            if (!Finite(c) || !std::isfinite(h)) continue;
            // glColor3f also sets alpha to 1, so the red mark is opaque although blending is still
            // on.
            glColor3f(1, 0, 0);
            glBegin(GL_LINE_STRIP);
            for (const PlanePoint& p : planeview::StateSquareStrip(c, h)) Vertex(p);
            glEnd();
        }
    }
    glDisable(GL_BLEND);
}

void TChildForm::DrawDeformedJoints()
{
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    const ViewState state = host_.State();
    // A fixed size of 5 pixels in this picture.
    const auto j = static_cast<float>(5 * Grid->scale);
    BlendOn();
    for (const auto& [key, joints] : Elements->jointMap) {
        for (JointElement* joint : joints) {
            if (joint == nullptr || joint->nodeI == nullptr) continue;
            const PlanePoint p = DisplayAt(joint->nodeI);
            // The fill needs the joint's properties for its colour. A joint without them still
            // gets its outline and, if asked for, its state mark.
            if (joint->properties != nullptr) {
                const Colour3& fill = joint->properties->color;
                glColor4f(fill[0], fill[1], fill[2], 0.7F);
                glRectf(p.h - j, p.v - j, p.h + j, p.v + j);
            }
            glColor4f(f.JointColor[0], f.JointColor[1], f.JointColor[2], 0.8F);
            glBegin(GL_LINE_LOOP);
            glVertex2f(p.h + j, p.v + j);
            glVertex2f(p.h - j, p.v + j);
            glVertex2f(p.h - j, p.v - j);
            glVertex2f(p.h + j, p.v - j);
            glEnd();
            const float s = joint->hingeIndicator;
            // By now the joint box has been drawn, so skipping here drops only the state mark.
            if (state.showElementStates != 1 || s == 0.0F || !std::isfinite(s)) continue;
            const float h = s * 0.5F * state.jointStateScale;
            if (!std::isfinite(h)) continue;
            glColor3f(1, 0, 0);
            glBegin(GL_LINE_STRIP);
            for (const PlanePoint& q : planeview::StateSquareStrip(p, h)) Vertex(q);
            glEnd();
        }
    }
    glDisable(GL_BLEND);
}

void TChildForm::DrawDeformedAreas()
{
    // Areas appear only in plane type 1, the one in which the columns are left out.
    if (PlaneType != 1) return;
    const DisplaySettings& f = host_.Display();
    BlendOn();
    // One colour serves all areas, so it is set once before the loops. Each area is a polygon of
    // its non-null corners, and fewer than three vertices draw nothing.
    glColor4f(f.AREAColor[0], f.AREAColor[1], f.AREAColor[2], 0.5F);
    for (const auto& [key, areas] : Elements->areaMap) {
        for (AREA* area : areas) {
            if (area == nullptr) continue;
            glBegin(GL_POLYGON);
            for (Node* node : area->corners)
                if (node != nullptr) Vertex(DisplayAt(node));
            glEnd();
        }
    }
    glDisable(GL_BLEND);
}

void TChildForm::DrawDeformedNodes()
{
    // Both lists are rebuilt on every call. The collect step below refills them from primary and
    // twin nodes alike, and code that draws supports or masses must run after that.
    SupportNodes.clear();
    MassNodes.clear();
    const DisplaySettings& f = host_.Display();
    const auto collect = [this](Node* node) {
        // Supports and masses are marked in the axis planes only.
        if (!IsAxisPlane()) return;
        if (node->supportFlag != 0) SupportNodes.push_back(node);
        if (node->HasMass()) MassNodes.push_back(node);
    };
    const auto label = [this](const Colour3& colour, PlanePoint p, const std::string& name) {
        ModelLabel(NodeLabelFont, -1, p, colour, name);
    };
    // Holds for the whole loop over the primary nodes. The twin nodes set their own size further
    // down.
    glPointSize(f.NodePointSize);
    for (const auto& [key, nodes] : Nodes->primaryMap1) {
        for (Node* node : nodes) {
            if (node == nullptr) continue;
            const PlanePoint p = DisplayAt(node);
            glColor3f(f.NodeColor[0], f.NodeColor[1], f.NodeColor[2]);
            glBegin(GL_POINTS);
            Vertex(p);
            glEnd();
            collect(node);
            if (f.DisplayNodeTag == 1) label(f.NodeTagColor, p, node->name);
        }
    }
    for (const auto& [key, nodes] : Nodes->twinMap1) {
        for (Node* node : nodes) {
            if (node == nullptr) continue;
            const PlanePoint p = DisplayAt(node);
            glPointSize(f.SecondaryNodePointSize);
            glColor4f(f.DblNodeColor[0], f.DblNodeColor[1], f.DblNodeColor[2], 0.5F);
            // Labels gathered so far are flushed before the blend state changes, so they are not
            // left to be drawn under this node's blending.
            FlushLabels();
            BlendOn();
            glBegin(GL_POINTS);
            Vertex(p);
            glEnd();
            glDisable(GL_BLEND);
            collect(node);
            if (f.DisplayDoubleNodeTag == 1) label(f.DblNodeTagColor, p, node->name);
        }
    }
    // The symbols stay at the supported nodes' own positions: supports do not move.
    if (f.DisplayBoundaryCondition == 1) DrawSupports();
}

void TChildForm::DrawDeformedMasses()
{
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    // Reads the list that DrawDeformedNodes filled in the same paint, which already leaves out
    // nodes without mass.
    for (Node* node : MassNodes) {
        glPushMatrix();
        // Each mass gets its own pick name, tied to the name of its node. This has to come before
        // glBegin, since OpenGL does not accept a name change between glBegin and glEnd.
        NextPickName(PickNameMaps::Masses, node->name);
        // Three times the node's own point size, so the mass shows as a larger dot around its
        // node. How strongly it covers the node depends on the alpha in MassColor.
        glPointSize(3 * f.NodePointSize);
        glColor4f(f.MassColor[0], f.MassColor[1], f.MassColor[2], f.MassColor[3]);
        FlushLabels();
        BlendOn();
        glBegin(GL_POINTS);
        Vertex(DisplayAt(node));
        glEnd();
        glDisable(GL_BLEND);
        glPopMatrix();
    }
}

// ---- Element states and their legend ----

void TChildForm::DrawElementStates()
{
    if (!IsAxisPlane() && PlaneType != 4) return;
    const InclinedPlane* plane = PlaneType == 4 ? Grid->currentInclinedPlane : nullptr;
    if (PlaneType == 4 && plane == nullptr) return;
    const DisplaySettings& f = host_.Display();
    // The axial bars are drawn two pixels wider than the line of their list: the beam line for
    // beams and columns, for braces the brace line in the Y-Z and Z-X planes.
    const float braceWidth = PlaneType == 0 || PlaneType == 1 ? f.BraceLineSize : f.BeamLineSize;
    // Pairs each element list with the line width its axial bars start from. Columns deliberately
    // share the beam width here rather than using ColumnLineSize.
    const std::pair<const ElementDB::LineMap*, float> lists[] = {{&Elements->beamMap, f.BeamLineSize},
                                                                 {&Elements->columnMap, f.BeamLineSize},
                                                                 {&Elements->braceMap, braceWidth}};
    std::vector<PlanePoint>& outline = MarkOutline();
    // All state marks are red, so the colour is set once and nothing inside the loops changes it.
    glColor3f(1, 0, 0);
    for (const auto& [map, listWidth] : lists) {
        for (const auto& [key, elements] : *map) {
            for (LineElement* e : elements) {
                if (e == nullptr || e->nodeI == nullptr || e->nodeJ == nullptr) continue;
                // Brings the element's hinge markers into the current inclined plane before any
                // outline is requested for it.
                if (plane != nullptr) e->ProjectHingeMarkers(plane->origin, plane->vAxis, plane->uAxis);
                // Reset for each element because the axial branch below widens the line, and that
                // width would otherwise carry over to the next hinge marks.
                glLineWidth(2);
                if (e->kind == kBeamColumn) {
                    // One beam-column can carry several marks. They are tried in a fixed order,
                    // and a value that yields no outline is passed over.
                    for (int value : planeview::kHingeDrawOrder) {
                        if (!planeview::HingeMarkOutline(*e, value, PlaneType, outline)) continue;
                        glBegin(GL_LINE_LOOP);
                        for (const PlanePoint& p : outline) Vertex(p);
                        glEnd();
                    }
                } else if (planeview::AxialMarkOutline(*e, PlaneType, outline)) {
                    // With a list width of 1.5 the bar is outlined at 3.5.
                    glLineWidth(listWidth + 2);
                    glBegin(GL_LINE_LOOP);
                    for (const PlanePoint& p : outline) Vertex(p);
                    glEnd();
                }
            }
        }
    }
}

void TChildForm::DrawStateLegend()
{
    const DisplaySettings& f = host_.Display();
    // Drawn in the raw plane window before the zoom and pan: the legend stays in its corner.
    const planeview::StateLegend legend = planeview::StateLegendGeometry(Window, Zoom[0]);
    // Without usable geometry both the text and the three sample shapes are left out.
    if (!legend.valid) return;
    glLineWidth(2);
    // The colour must be set before glRasterPos2f, because OpenGL stores the current colour with
    // the raster position and uses that one for bitmap text.
    glColor3f(f.RefWordColor[0], f.RefWordColor[1], f.RefWordColor[2]);
    glRasterPos2f(legend.textAt.h, legend.textAt.v);
    // The text is drawn as it is, whatever characters it holds.
    Print(LegendFont, 1, host_.StateLegend());
    // Same red as the marks in the model, for the circle, square and bar samples that follow.
    glColor3f(1, 0, 0);
    glBegin(GL_LINE_LOOP);
    for (const PlanePoint& p : legend.circle) Vertex(p);
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (const PlanePoint& p : legend.square) Vertex(p);
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (const PlanePoint& p : legend.bar) Vertex(p);
    glEnd();
}

// ---- Groups ----

void TChildForm::DrawGroupScene()
{
    DrawGroupColumns();
    DrawGroupBeams();
    DrawGroupBraces();
    DrawGroupPanels();
    DrawGroupJoints();
}

void TChildForm::DrawGroupColumns()
{
    // Plane type 1 is left out as in the result picture, but the inclined plane is included here.
    if (PlaneType != 0 && PlaneType != 2 && PlaneType != 4) return;
    DrawGroupLineElements(Elements->columnMap, host_.Display().ColumnLineSize);
}

void TChildForm::DrawGroupBeams()
{
    if (!IsAxisPlane() && PlaneType != 4) return;
    DrawGroupLineElements(Elements->beamMap, host_.Display().BeamLineSize);
}

void TChildForm::DrawGroupBraces()
{
    if (!IsAxisPlane() && PlaneType != 4) return;
    DrawGroupLineElements(Elements->braceMap, host_.Display().BraceLineSize);
}

// Draws each element of a shown group as a straight line between its PlaneAt positions. Display
// curves, truss marks and damper symbols play no part in this picture.
void TChildForm::DrawGroupLineElements(const std::map<float, std::vector<LineElement*>>& list, float lineSize)
{
    for (const auto& [key, elements] : list) {
        for (const LineElement* e : elements) {
            if (e == nullptr || e->nodeI == nullptr || e->nodeJ == nullptr) continue;
            float r = 0, g = 0, b = 0;
            // A false return means the element has no group colour to show, so it is left out
            // completely instead of being drawn in a default colour.
            if (!host_.GroupColor(e, r, g, b)) continue;
            glLineWidth(lineSize);
            glColor3f(r, g, b);
            glBegin(GL_LINES);
            Vertex(PlaneAt(e->nodeI));
            Vertex(PlaneAt(e->nodeJ));
            glEnd();
        }
    }
}

void TChildForm::DrawGroupPanels()
{
    if (!IsAxisPlane() && PlaneType != 4) return;
    for (const auto& [key, panels] : Elements->panelMap) {
        for (const PanelElement* panel : panels) {
            if (panel == nullptr) continue;
            float r = 0, g = 0, b = 0;
            if (!host_.GroupColor(panel, r, g, b)) continue;
            // Blending is switched on and off around each panel, so it stays off for panels that
            // are skipped and after the loop.
            BlendOn();
            glColor4f(r, g, b, 0.5F);
            glBegin(GL_POLYGON);
            for (const Node* node : panel->nodes)
                if (node != nullptr) Vertex(PlaneAt(node));
            glEnd();
            glDisable(GL_BLEND);
        }
    }
}

void TChildForm::DrawGroupJoints()
{
    // Joints are drawn in the axis planes only, although line elements and panels of a group also
    // appear on the inclined plane.
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    // Here the half-size follows the JointElementSize setting, unlike the fixed 5 of the deformed
    // picture. Multiplying by the grid scale turns it into plane units.
    const auto j = static_cast<float>(f.JointElementSize * Grid->scale);
    for (const auto& [key, joints] : Elements->jointMap) {
        for (const JointElement* joint : joints) {
            if (joint == nullptr || joint->nodeI == nullptr) continue;
            float r = 0, g = 0, b = 0;
            if (!host_.GroupColor(joint, r, g, b)) continue;
            const PlanePoint p = PlaneAt(joint->nodeI);
            BlendOn();
            // As in the deformed picture, only a joint with properties is filled, but the fill
            // takes the group colour and not the colour of the properties.
            if (joint->properties != nullptr) {
                glColor4f(r, g, b, 0.7F);
                glRectf(p.h - j, p.v - j, p.h + j, p.v + j);
            }
            glColor4f(r, g, b, 0.8F);
            glBegin(GL_LINE_LOOP);
            glVertex2f(p.h + j, p.v + j);
            glVertex2f(p.h - j, p.v + j);
            glVertex2f(p.h - j, p.v - j);
            glVertex2f(p.h + j, p.v - j);
            glEnd();
            glDisable(GL_BLEND);
        }
    }
}
