// The result and group pictures of the 3-D view: the mode shape and the deformed shape of a step
// drawn from the display data the result readers leave in the model objects (node display
// positions, line-element curves, state values and hinge marks), and the elements of the shown
// force and energy groups in their group colours.

#include "views/TOpenGLForm.h"

#include "model/AREA.h"
#include "model/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "records/JointElementProperties.h"
#include "records/VelocityDepProperties.h"
#include "views/GLDrawCalls.h"
#include "views/View3DResults.h"
#include "views/ViewHost.h"
#include "widgets/GLFont.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cmath>

namespace {

using gldraw::Blend;
using gldraw::Color;
using gldraw::Vertex;

using Color3 = std::array<float, 3>;

void DisplayVertex(const Node* n) { glVertex3f(n->displayX, n->displayY, n->displayZ); }

bool Finite(const std::array<float, 3>& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

bool HasCurve(const LineElement* element) { return HasDisplayCurve(*element); }
bool ZeroLength(const LineElement* element) { return IsZeroLength(*element); }

}  // namespace

// ---- Mode shape and deformed shape ----

void TOpenGLForm::DrawDeformedModel()
{
    const DisplaySettings& m = host_.Display();
    if (m.DisplayGrid != 0) DrawGrid();
    if (m.DisplayElement != 0) {
        if (!picking_ && !referenceDrawing_ && UpdateDeformedMembers()) {
            DrawRetainedDeformedLineElements(0, m.ColumnLineSize);
            DrawRetainedDeformedLineElements(1, m.BeamLineSize);
            DrawRetainedDeformedLineElements(2, m.BraceLineSize);
        } else {
            DrawDeformedLineElements(elements_->columns, m.ColumnColor, m.ColumnLineSize);
            DrawDeformedLineElements(elements_->beams, m.BeamColor, m.BeamLineSize);
            DrawDeformedLineElements(elements_->braces, m.BraceColor, m.BraceLineSize);
        }
        DrawDeformedPanels();
        DrawDeformedJoints();
    }
    if (m.Display_Area != 0) {
        LoadNoObjectName();
        DrawDeformedAreas();
    }
    if (m.DisplayNode != 0) {
        DrawDeformedNodes();
        if (m.DisplayNodalMass != 0) DrawDeformedMasses();
    } else {
        // The support pass that follows reads the restrained nodes; without a node pass they
        // are collected here, so the list never holds nodes of an earlier model.
        CollectRestrainedNodes();
    }
}

void TOpenGLForm::DrawDeformedLineElements(const std::vector<LineElement*>& list, const Color3& color, float lineSize)
{
    const DisplaySettings& m = host_.Display();
    for (LineElement* element : list) {
        if (element == nullptr || element->nodeI == nullptr || element->nodeJ == nullptr) continue;
        glPushMatrix();
        LoadPickName(LineMap, element->name);
        glLineWidth(lineSize);
        if (m.DisplayCrossSection != 0 && element->kind == kDamper && element->velocityDepProperties != nullptr)
            Color(element->velocityDepProperties->displayColor);
        else
            Color(color);
        glBegin(GL_LINE_STRIP);
        if (element->kind == kBeamColumn && HasCurve(element)) {
            for (const auto& p : element->deformedStations) Vertex(p);
        } else {
            // Other kinds, and a beam-column whose curve was never built, run straight.
            DisplayVertex(element->nodeI);
            DisplayVertex(element->nodeJ);
        }
        glEnd();
        DrawDeformedMarkers(element, lineSize);
        glPopMatrix();
    }
}

// The kept deformed members of the three member lists, remade where their key changed. The
// drawing member by member sends the strips in one stream of immediate vertices, where a strip
// takes the colour current at its glBegin right after the stream was flushed and otherwise
// carries its colour in each vertex; where the two give other bytes (ColorRoundsAlike), and for
// members with markers (trusses, dampers) drawn in between the lines, the members are left to
// that drawing: false.
bool TOpenGLForm::UpdateDeformedMembers()
{
    const DisplaySettings& m = host_.Display();
    const bool crossSection = m.DisplayCrossSection != 0;
    const std::vector<LineElement*>* lists[3] = {&elements_->columns, &elements_->beams, &elements_->braces};
    const Color3* colors[3] = {&m.ColumnColor, &m.BeamColor, &m.BraceColor};
    bool kept = true;
    for (std::size_t k = 0; k < 3; ++k) {
        RetainedDeformed& r = deformedMembers_[k];
        const std::uint64_t key = DeformedMemberArraysKey(*lists[k], *colors[k], crossSection);
        if (!r.made || r.key != key) {
            BuildDeformedMemberArrays(*lists[k], *colors[k], crossSection, r.arrays);
            r.key = key;
            r.made = true;
        }
        kept = kept && !r.arrays.markers && r.arrays.colorsRoundAlike;
    }
    return kept;
}

// The kept deformed members of one list: runs of members of one colour in one draw each.
void TOpenGLForm::DrawRetainedDeformedLineElements(int listIndex, float lineSize)
{
    const RetainedDeformed& r = deformedMembers_[static_cast<std::size_t>(listIndex)];
    const std::vector<DeformedMemberArrays::Member>& members = r.arrays.members;
    // The members are numbered as the drawing member by member numbers them.
    pickCounter_ += static_cast<int>(members.size());
    if (members.empty()) return;
    glLineWidth(lineSize);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, r.arrays.vertices.data());
    std::size_t k = 0;
    while (k < members.size()) {
        const DeformedMemberArrays::Member& first = members[k];
        std::size_t end = k + 1;
        while (end < members.size() && members[end].color == first.color) ++end;
        const DeformedMemberArrays::Member& last = members[end - 1];
        Color(first.color);
        glDrawArrays(GL_LINES, first.first, last.first + last.count - first.first);
        k = end;
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

void TOpenGLForm::DrawDeformedMarkers(LineElement* element, float lineSize)
{
    if (element->kind != kTruss && !(element->kind == kDamper && !ZeroLength(element))) return;
    element->ComputeDeformedMarkerPoints();
    DrawMarkerShape(*element, lineSize);
}

void TOpenGLForm::DrawDeformedPanels()
{
    const DisplaySettings& m = host_.Display();
    const ViewState state = host_.State();
    Blend(true);
    for (PanelElement* panel : elements_->panels) {
        if (panel == nullptr) continue;
        bool complete = true;
        for (const Node* n : panel->nodes) complete = complete && n != nullptr;
        glPushMatrix();
        LoadPickName(PanelMap, panel->name);
        Color(m.PanelColor, 0.5F);
        glBegin(GL_POLYGON);
        for (const Node* n : panel->nodes)
            if (n != nullptr) DisplayVertex(n);
        glEnd();
        const float v = panel->hingeIndicator;
        if (state.showElementStates == 1 && v != 0.0F && complete && std::isfinite(v)) {
            std::array<float, 3> c{};
            for (const Node* n : panel->nodes) {
                c[0] += n->displayX;
                c[1] += n->displayY;
                c[2] += n->displayZ;
            }
            for (float& x : c) x /= 4.0F;
            panel->ComputeEdgeDirections();
            const float q = v * 0.5F * state.panelStateScale;
            glColor3f(1, 0, 0);
            // The mark lies in the panel's own plane: without the depth test the panel's
            // polygon, at the very same depth, cannot hide it.
            glDisable(GL_DEPTH_TEST);
            glBegin(GL_LINE_STRIP);
            for (int k = 0; k < 5; ++k) {
                const auto& b = panel->cornerDirections[static_cast<std::size_t>(k % 4)];
                glVertex3f(c[0] + q * b[0], c[1] + q * b[1], c[2] + q * b[2]);
            }
            glEnd();
            glEnable(GL_DEPTH_TEST);
        }
        glPopMatrix();
    }
    Blend(false);
}

void TOpenGLForm::DrawDeformedJoints()
{
    const DisplaySettings& m = host_.Display();
    const auto edge = static_cast<double>(m.JointElementSize * 2 * grid_->scale);
    for (JointElement* joint : elements_->joints) {
        if (joint == nullptr || joint->nodeI == nullptr) continue;
        const Node* n = joint->nodeI;
        Color(m.JointColor, 0.8F);
        Blend(true);
        glPushMatrix();
        LoadPickName(JointMap, joint->name);
        glPushMatrix();
        glTranslatef(n->displayX, n->displayY, n->displayZ);
        glutWireCube(edge);
        if (joint->properties != nullptr) {
            Color(joint->properties->color, 0.7F);
            glutSolidCube(edge);
        }
        glPopMatrix();
        glPopMatrix();
        Blend(false);
    }
    if (host_.State().showElementStates == 1) {
        LoadNoObjectName();
        DrawJointStates();
    }
}

void TOpenGLForm::DrawJointStates()
{
    const float scale = host_.State().jointStateScale;
    glColor3f(1, 0, 0);
    for (JointElement* joint : elements_->joints) {
        if (joint == nullptr || joint->nodeI == nullptr) continue;
        const float v = joint->hingeIndicator;
        if (v == 0.0F || !std::isfinite(v)) continue;
        const float q = v * 0.5F * scale;
        const Node* n = joint->nodeI;
        const auto corners =
            JointStateSquare(joint->rotationAxis, {n->displayX, n->displayY, n->displayZ}, joint->orientationPoint, q);
        glBegin(GL_LINE_STRIP);
        for (int k = 0; k < 5; ++k) Vertex(corners[static_cast<std::size_t>(k % 4)]);
        glEnd();
    }
}

void TOpenGLForm::DrawDeformedAreas()
{
    const DisplaySettings& m = host_.Display();
    for (AREA* area : elements_->areas) {
        if (area == nullptr) continue;
        Blend(true);
        Color(Color3{m.AREAColor[0], m.AREAColor[1], m.AREAColor[2]}, 0.5F);
        glBegin(GL_POLYGON);
        for (const Node* n : area->corners)
            if (n != nullptr) DisplayVertex(n);
        glEnd();
        Blend(false);
    }
}

void TOpenGLForm::DrawDeformedNodes()
{
    const DisplaySettings& m = host_.Display();
    restrainedNodes_.clear();
    massNodes_.clear();
    glPointSize(m.NodePointSize);
    // Without names in between, the drawing node by node sends its points in one stream of
    // immediate vertices, each carrying its colour; where that gives other bytes than the
    // current colour (ColorRoundsAlike), the points are left to that drawing.
    if (!picking_ && !referenceDrawing_ && (m.DisplayNodeTag != 0 || ColorRoundsAlike(m.NodeColor)))
        DrawRetainedDeformedNodes();
    else
        DrawDeformedPrimaryNodes();
    glPointSize(m.SecondaryNodePointSize);
    for (Node* node : nodes_->twinNodes) {
        glPushMatrix();
        LoadPickName(NodeMap, node->name);
        Color(m.DblNodeColor, 0.5F);
        Blend(true);
        glBegin(GL_POINTS);
        DisplayVertex(node);
        glEnd();
        Blend(false);
        glPopMatrix();
        if (m.DisplayDoubleNodeTag != 0) {
            Color(m.DblNodeTagColor);
            Label(nodeTagFont_, -1, node->displayX, node->displayY, node->displayZ, node->name);
        }
    }
    if (m.DisplayBoundaryCondition != 0) DrawSupports();
}

// The primary nodes one by one, as a selection pass numbers them.
void TOpenGLForm::DrawDeformedPrimaryNodes()
{
    const DisplaySettings& m = host_.Display();
    for (Node* node : nodes_->primaryNodes) {
        glPushMatrix();
        LoadPickName(NodeMap, node->name);
        Color(m.NodeColor);
        if (node->supportFlag != 0) restrainedNodes_.push_back(node);
        if (!node->lumpedMass.empty()) massNodes_.push_back(node);
        glBegin(GL_POINTS);
        DisplayVertex(node);
        glEnd();
        glPopMatrix();
        if (m.DisplayNodeTag != 0) {
            Color(m.NodeTagColor);
            Label(nodeTagFont_, -1, node->displayX, node->displayY, node->displayZ, node->name);
        }
    }
}

// The primary nodes' points kept as one array, remade when a display position changes, drawn
// in one call in the nodes' colour; their names follow from the glyph atlases.
void TOpenGLForm::DrawRetainedDeformedNodes()
{
    const DisplaySettings& m = host_.Display();
    const std::vector<Node*>& nodes = nodes_->primaryNodes;
    for (Node* node : nodes) {
        if (node->supportFlag != 0) restrainedNodes_.push_back(node);
        if (!node->lumpedMass.empty()) massNodes_.push_back(node);
    }
    RetainedDeformedNodes& r = deformedNodes_;
    const std::uint64_t key = DeformedNodeArrayKey(nodes);
    if (!r.made || r.key != key) {
        BuildDeformedNodeArray(nodes, r.vertices);
        r.key = key;
        r.made = true;
    }
    // The nodes are numbered as the drawing node by node numbers them.
    pickCounter_ += static_cast<int>(nodes.size());
    if (!r.vertices.empty()) {
        Color(m.NodeColor);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, r.vertices.data());
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(r.vertices.size() / 3));
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    if (m.DisplayNodeTag == 0) return;
    gatherLabels_ = true;
    for (const Node* node : nodes)
        Label(nodeTagFont_, -1, node->displayX, node->displayY, node->displayZ, node->name, m.NodeTagColor);
    gatherLabels_ = false;
    DrawGatheredLabels();
}

void TOpenGLForm::CollectRestrainedNodes()
{
    restrainedNodes_.clear();
    massNodes_.clear();
    for (Node* node : nodes_->primaryNodes) {
        if (node->supportFlag != 0) restrainedNodes_.push_back(node);
        if (!node->lumpedMass.empty()) massNodes_.push_back(node);
    }
}

void TOpenGLForm::DrawDeformedMasses()
{
    const DisplaySettings& m = host_.Display();
    glPointSize(m.NodePointSize * 3);
    Color(m.MassColor);
    for (Node* node : massNodes_) {
        glPushMatrix();
        LoadPickName(MassMap, node->name);
        Blend(true);
        glBegin(GL_POINTS);
        DisplayVertex(node);
        glEnd();
        Blend(false);
        glPopMatrix();
    }
}

void TOpenGLForm::DrawHingeStates()
{
    if (!picking_ && !referenceDrawing_) {
        DrawRetainedHingeStates();
        return;
    }
    glColor3f(1, 0, 0);
    // A mark lies in a plane through its member's axis: where it crosses the member, at the
    // member's own depth, the mark is drawn over it.
    glDepthFunc(GL_LEQUAL);
    for (const std::vector<LineElement*>* list : {&elements_->columns, &elements_->beams, &elements_->braces})
        for (const LineElement* element : *list) {
            if (element == nullptr || element->nodeI == nullptr || element->nodeJ == nullptr) continue;
            if (element->kind == kBeamColumn) {
                glLineWidth(2.0F);
                // The marks are offsets in the element's local axes: a zero-length element has
                // none, and they hang on the curve, which must be there.
                if (ZeroLength(element) || !HasCurve(element)) continue;
                for (int value = 1; value <= 8; ++value) {
                    if (element->hingeValues[static_cast<std::size_t>(value)] == 0.0) continue;
                    const auto& outline = element->hingeMarkers[HingeMarkerList(value)];
                    const auto& s = element->deformedStations[HingeCurveStation(value)];
                    glBegin(GL_LINE_LOOP);
                    for (const auto& p : outline)
                        if (Finite(p)) glVertex3f(p[0] + s[0], p[1] + s[1], p[2] + s[2]);
                    glEnd();
                }
            } else {
                glLineWidth(2.0F + 2);
                if (element->hingeValues[0] == 0.0) continue;
                glBegin(GL_LINE_LOOP);
                for (const auto& p : element->hingeMarkers[0])
                    if (Finite(p)) Vertex(p);
                glEnd();
            }
        }
    glDepthFunc(GL_LESS);
}

// The hinge marks kept as two arrays of segments (the beam-columns' and the others'), remade
// when their key changes. All are red and pass at an equal depth: the order they come in
// changes no pixel, so each array is drawn in one call.
void TOpenGLForm::DrawRetainedHingeStates()
{
    const MemberLists lists{&elements_->columns, &elements_->beams, &elements_->braces};
    RetainedHingeMarks& r = hingeMarks_;
    const std::uint64_t key = HingeMarkArraysKey(lists);
    if (!r.made || r.key != key) {
        BuildHingeMarkArrays(lists, r.arrays);
        r.key = key;
        r.made = true;
    }
    glColor3f(1, 0, 0);
    glDepthFunc(GL_LEQUAL);
    glEnableClientState(GL_VERTEX_ARRAY);
    const auto draw = [](const std::vector<float>& vertices, float width) {
        if (vertices.empty()) return;
        glLineWidth(width);
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size() / 3));
    };
    draw(r.arrays.thin, 2.0F);
    draw(r.arrays.wide, 2.0F + 2);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDepthFunc(GL_LESS);
    // The line width the drawing member by member leaves: the last member's.
    for (auto list = lists.rbegin(); list != lists.rend(); ++list)
        for (auto element = (*list)->rbegin(); element != (*list)->rend(); ++element)
            if (*element != nullptr && (*element)->nodeI != nullptr && (*element)->nodeJ != nullptr) {
                glLineWidth((*element)->kind == kBeamColumn ? 2.0F : 2.0F + 2);
                return;
            }
}

// ---- Groups ----

void TOpenGLForm::DrawGroups()
{
    const DisplaySettings& m = host_.Display();
    DrawGroupLineElements(elements_->columns, m.ColumnLineSize);
    DrawGroupLineElements(elements_->beams, m.BeamLineSize);
    DrawGroupLineElements(elements_->braces, m.BraceLineSize);
    DrawGroupPanels();
    DrawGroupJoints();
}

void TOpenGLForm::DrawGroupLineElements(const std::vector<LineElement*>& list, float lineSize)
{
    for (const LineElement* element : list) {
        if (element == nullptr || element->nodeI == nullptr || element->nodeJ == nullptr) continue;
        float r = 0, g = 0, b = 0;
        if (!host_.GroupColor(element, r, g, b)) continue;
        glLineWidth(lineSize);
        glColor3f(r, g, b);
        glBegin(GL_LINES);
        glVertex3f(element->nodeI->x, element->nodeI->y, element->nodeI->z);
        glVertex3f(element->nodeJ->x, element->nodeJ->y, element->nodeJ->z);
        glEnd();
    }
}

void TOpenGLForm::DrawGroupPanels()
{
    const DisplaySettings& m = host_.Display();
    for (const PanelElement* panel : elements_->panels) {
        if (panel == nullptr) continue;
        float r = 0, g = 0, b = 0;
        if (!host_.GroupColor(panel, r, g, b)) continue;
        Blend(true);
        glColor4f(r, g, b, 0.5F);
        glBegin(GL_POLYGON);
        for (std::size_t k = 0; k < 4; ++k) {
            if (m.DisplayShrinkage != 0)
                Vertex(panel->diagonalMarkers[k]);
            else if (const Node* n = panel->nodes[k]; n != nullptr)
                glVertex3f(n->x, n->y, n->z);
        }
        glEnd();
        Blend(false);
    }
}

void TOpenGLForm::DrawGroupJoints()
{
    const DisplaySettings& m = host_.Display();
    const auto edge = static_cast<double>(m.JointElementSize * grid_->scale);
    for (const JointElement* joint : elements_->joints) {
        if (joint == nullptr || joint->nodeI == nullptr) continue;
        float r = 0, g = 0, b = 0;
        if (!host_.GroupColor(joint, r, g, b)) continue;
        const Node* n = joint->nodeI;
        Blend(true);
        glColor4f(r, g, b, 0.8F);
        glPushMatrix();
        glTranslatef(n->x, n->y, n->z);
        glutWireCube(edge);
        if (joint->properties != nullptr) {
            glColor4f(r, g, b, 0.7F);
            glutSolidCube(edge);
        }
        glPopMatrix();
        Blend(false);
    }
}
