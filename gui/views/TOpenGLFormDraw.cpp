// The scene of the 3-D view: the dispatcher and the structure picture (grid, elements, AREAs,
// nodes, supports, masses, diaphragms, index plane, selection, selection boxes, global axes).

#include "views/TOpenGLForm.h"

#include "model/AREA.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/DisplaySettings.h"
#include "model/ElementDB.h"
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
#include "views/GLDrawCalls.h"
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

// Sits beside the imported gldraw::Vertex as an overload for nodes, so the same call takes a node
// or a stored point. The node is dereferenced untested; callers check for null first where a list
// or corner may hold one.
void Vertex(const Node* n) { glVertex3f(n->x, n->y, n->z); }

// The element's length from its node coordinates; 0 for an element whose ends coincide.
float NodeDistance(const Node* a, const Node* b)
{
    const float dx = b->x - a->x, dy = b->y - a->y, dz = b->z - a->z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A missing or empty list of grid lines counts as 0, so callers can ask for the first and last
// line of an axis without testing the pointer themselves.
float First(const std::vector<float>* lines) { return lines != nullptr && !lines->empty() ? lines->front() : 0.0F; }
float Last(const std::vector<float>* lines) { return lines != nullptr && !lines->empty() ? lines->back() : 0.0F; }

}  // namespace

// Steps pickCounter_ and makes the result the current GL name, so whatever is drawn until the next
// load reports that number when hit. Numbers start at 1 because DrawScene resets the counter to 0,
// which leaves 0 free for LoadNoObjectName. glLoadName is an error between glBegin and glEnd, so
// this has to run before a primitive is opened.
void TOpenGLForm::LoadPickName(MapKind kind, const std::string& name)
{
    ++pickCounter_;
    // Only a selection pass needs the names; a frame on the screen allocates nothing for them.
    if (picking_) {
        PickMap3D& map = pickMaps_[static_cast<std::size_t>(kind)];
        // The counter only rises within a pass, so the new key belongs at the end of the map; the
        // hint saves the search for its place.
        map.emplace_hint(map.end(), pickCounter_, name);
    }
    glLoadName(static_cast<GLuint>(pickCounter_));
    ++nameLoads_;
}

// An object of a selection pass that is not drawn: its number and name as if drawn, and the
// number among the pass's hits when it is certainly picked.
void TOpenGLForm::SkipPickName(MapKind kind, const std::string& name, bool hit)
{
    // The number is used up although nothing is drawn, so later objects keep the numbers they
    // would have had. With three members of which the second is skipped, the third is still number
    // 3.
    ++pickCounter_;
    PickMap3D& map = pickMaps_[static_cast<std::size_t>(kind)];
    map.emplace_hint(map.end(), pickCounter_, name);
    // An object that is skipped as a miss still gets its map entry above, but only a certain hit
    // is listed here, since GL will report no hit for geometry it was not given.
    if (hit) certainHits_.push_back(static_cast<std::uint32_t>(pickCounter_));
}

// Name 0 belongs to no object because LoadPickName counts from 1. Until the next LoadPickName,
// hits on what is drawn lead to no entry in the pick maps.
void TOpenGLForm::LoadNoObjectName()
{
    glLoadName(0);
    ++nameLoads_;
}

// Draws at once in the current colour. GL fixes the colour of a bitmap when the raster position is
// set, so callers must set the colour before this call; a change after glRasterPos3f would not
// reach the text.
void TOpenGLForm::Label(BitmapFont* font, int align, float x, float y, float z, const std::string& text)
{
    if (font == nullptr || text.empty()) return;
    glRasterPos3f(x, y, z);
    BitmapFontPutsAligned(font, align, text.c_str());
}

void TOpenGLForm::Label(BitmapFont* font, int align, float x, float y, float z, const std::string& text,
                        const Color3& color)
{
    // While labels are being gathered, the text goes into the batch with its own opaque colour and
    // the GL state is left alone. The colour has to travel with the label because the current
    // colour will be a different one by the time DrawGatheredLabels runs.
    if (gatherLabels_) {
        labelBatch_.Add(font, align, x, y, z, {color[0], color[1], color[2], 1.0F}, text);
        return;
    }
    Color(color);
    Label(font, align, x, y, z, text);
}

void TOpenGLForm::DrawGatheredLabels()
{
    labelBatch_.Draw();
    // Without the clear, the labels already drawn would come out again with the next batch.
    labelBatch_.Clear();
}

// Resets the per-pass counters, then draws the one view that is switched on. Pick numbers follow
// from the order of the calls below, so moving a call, or drawing an object without giving it a
// number, shifts the numbers of what comes after it.
void TOpenGLForm::DrawScene()
{
    pickCounter_ = 0;
    nameLoads_ = 0;
    linesAfresh_ = true;
    lastLineWidth_ = 0;
    // The maps are emptied only when a selection pass begins. LoadPickName adds no names outside
    // such a pass, so a screen frame drawn afterwards leaves the names of the last pass readable.
    if (picking_)
        for (int k = 0; k < kMapKinds; ++k) pickMaps_[static_cast<std::size_t>(k)].clear();
    const DisplaySettings& m = host_.Display();
    const ViewState state = host_.State();
    const Selection& selection = host_.ViewSelection();
    // A sorted selection pass leaves out what carries the number of no object: it is never
    // picked.
    const bool unnamed = pickVolume_ == nullptr;

    // The view flags are tested in a fixed order and the first one that is set wins: with both
    // modelView and groupView on, only the model is drawn.
    if (state.modelView != 0) {
        // The grid comes first and is drawn without the depth test, so it leaves no depth behind
        // and the members drawn later cover it.
        if (m.DisplayGrid != 0 && unnamed) DrawGrid();
        if (m.DisplayElement != 0) {
            DrawLineElements(0, elements_->columns, m.ColumnColor, m.ColumnLineSize);
            DrawLineElements(1, elements_->beams, m.BeamColor, m.BeamLineSize);
            DrawLineElements(2, elements_->braces, m.BraceColor, m.BraceLineSize);
            DrawJoints();
            DrawPanels();
            if (m.Display_Area != 0) DrawAreas();
        }
        if (m.DisplayNode != 0) {
            // Diaphragms are drawn and numbered ahead of the nodes. Masses have to follow
            // DrawNodes, because DrawMasses walks massNodes_, which DrawPrimaryNodes refills.
            if (m.DisplayConstraint != 0) DrawDiaphragms();
            DrawNodes();
            if (m.DisplayNodalMass != 0) DrawMasses();
        }
        // Nothing drawn from here on belongs to an object: a click on it picks nothing.
        LoadNoObjectName();
        if (!unnamed) return;
        if (m.DisplayIndexRect != 0) DrawIndexPlane();
        DrawSelection();
        // Option 2 is the one setting that hides the range box; the node box below follows the
        // same rule with its own option and range.
        if (selection.ElementSelectOption != 2) DrawSelectionBox(grid_->elementSelectionRange, 0.25F, 0.1F, 0.3F);
        if (selection.NodeSelectOption != 2) DrawSelectionBox(grid_->nodeSelectionRange, 0.05F, 0.51F, 0.7F);
    } else if (state.modeShapeView != 0) {
        DrawDeformedModel();
        DrawSupports();
    } else if (state.deformedShapeView != 0) {
        DrawDeformedModel();
        if (state.showElementStates == 1) {
            // Hinge states carry no object name, so it is taken off after the model. DrawSupports
            // then loads its own names again.
            LoadNoObjectName();
            DrawHingeStates();
        }
        DrawSupports();
    } else if (state.groupView != 0) {
        LoadNoObjectName();
        if (!unnamed) return;
        if (m.DisplayGrid != 0) DrawGrid();
        DrawGroups();
    }
    // The supports drawn last in the deformed views leave their name loaded; it is dropped here so
    // that the axes do not count as a support.
    LoadNoObjectName();
    if (m.DisplayCoordinateRef != 0 && unnamed) DrawGlobalAxes();
}

// Draws three families of lines, one parallel to each axis, at the crossings of the other two
// axes' grid positions. With 3 X, 2 Y and 4 Z positions that is 12 + 6 + 8 = 26 lines. If one axis
// has no positions, only the family parallel to it is emitted, and its lines run from 0 to 0 and
// so have no length.
void TOpenGLForm::DrawGrid()
{
    glDisable(GL_DEPTH_TEST);
    Blend(true);
    viewPlaneType_ = elements_->GetViewPlaneType();
    // Uses find rather than the index operator, so asking for an axis without lines does not add
    // an empty entry to the grid's map.
    const auto lines = [this](ViewPlaneType axis) -> const std::vector<float>* {
        const auto found = grid_->gridLines.find(axis);
        return found != grid_->gridLines.end() ? &found->second : nullptr;
    };
    // The lists are keyed by the plane that a line's position fixes: the YZ plane is met at a
    // given x, so its list holds X positions, and likewise ZX holds Y and XY holds Z.
    const std::vector<float>* xs = lines(ViewPlaneYZ);
    const std::vector<float>* ys = lines(ViewPlaneZX);
    const std::vector<float>* zs = lines(ViewPlaneXY);
    const std::vector<float> none;
    const std::vector<float>& X = xs != nullptr ? *xs : none;
    const std::vector<float>& Y = ys != nullptr ? *ys : none;
    const std::vector<float>& Z = zs != nullptr ? *zs : none;
    const auto& grid = host_.Display().GridColor;
    Color(Color3{grid[0], grid[1], grid[2]}, 0.5F);
    glLineWidth(1.0F);
    glBegin(GL_LINES);
    // For each x and z, one line runs along Y from the last Y position to the first. The next two
    // loops do the same along Z and along X.
    for (float x : X)
        for (float z : Z) {
            glVertex3f(x, Last(ys), z);
            glVertex3f(x, First(ys), z);
        }
    for (float y : Y)
        for (float x : X) {
            glVertex3f(x, y, Last(zs));
            glVertex3f(x, y, First(zs));
        }
    for (float y : Y)
        for (float z : Z) {
            glVertex3f(Last(xs), y, z);
            glVertex3f(First(xs), y, z);
        }
    glEnd();
    Blend(false);
    // The depth test must be back on before the members are drawn, or they would cover one another
    // in drawing order instead of by distance.
    glEnable(GL_DEPTH_TEST);
}

// Tries the retained drawing first and, when that is ruled out or returns false, draws member by
// member. listIndex tells the retained path which list this is: 0 columns, 1 beams, 2 braces. A
// selection pass takes the loop because a name has to be loaded between members.
void TOpenGLForm::DrawLineElements(int listIndex, const std::vector<LineElement*>& list, const Color3& color,
                                   float lineSize)
{
    const DisplaySettings& m = host_.Display();
    // Local axes are drawn without the depth test between the members: only the drawing in
    // member order gives their picture.
    if (!picking_ && !referenceDrawing_ && m.Display_Local_Axis == 0 &&
        DrawRetainedLineElements(listIndex, list, color, lineSize))
        return;
    for (LineElement* element : list) {
        // Members without both end nodes are passed over before a number is given out, so they
        // take up no pick number.
        if (element == nullptr || element->nodeI == nullptr || element->nodeJ == nullptr) continue;
        if (pickVolume_ != nullptr) {
            // A fate of 0 means the member has to be drawn for GL to decide. Any other value
            // settles it here: positive is a certain hit, negative a certain miss.
            if (const int fate = MemberPickFate(element); fate != 0) {
                SkipPickName(LineMap, element->name, fate > 0);
                continue;
            }
        }
        const Node* ni = element->nodeI;
        const Node* nj = element->nodeJ;
        glPushMatrix();
        LoadPickName(LineMap, element->name);
        glLineWidth(lineSize);
        // A damper shows the colour of its properties only while cross sections are displayed;
        // otherwise it takes the colour of its list like the other members.
        if (m.DisplayCrossSection != 0 && element->kind == kDamper && element->velocityDepProperties != nullptr)
            Color(element->velocityDepProperties->displayColor);
        else
            Color(color);
        glBegin(GL_LINES);
        // With shrinkage on, the line runs between the member's own stored end points instead of
        // its nodes.
        if (m.DisplayShrinkage != 0) {
            Vertex(element->endPoints[0]);
            Vertex(element->endPoints[1]);
        } else {
            Vertex(ni);
            Vertex(nj);
        }
        glEnd();
        DrawMemberMarkers(element, lineSize);
        glPopMatrix();

        // The faces, labels and axes are drawn while the member's name is still loaded, so a hit
        // on them selects the member too.
        if (m.DisplayCrossSection != 0) DrawSectionExtrusion(element);
        DrawMemberExtras(element);
        DrawLocalAxes(element);
    }
}

// A truss's two end points and a damper's dashpot, in the current colour.
void TOpenGLForm::DrawMemberMarkers(LineElement* element, float lineSize)
{
    if (element->kind != kTruss && element->kind != kDamper) return;
    // The points are recomputed just before use because DrawMarkerShape draws whatever
    // markerPoints holds at that moment.
    element->ComputeMarkerPoints();
    DrawMarkerShape(*element, lineSize);
}

// The marks of a truss or a damper from the marker points the member holds now.
void TOpenGLForm::DrawMarkerShape(const LineElement& element, float lineSize)
{
    const auto& p = element.markerPoints;
    if (element.kind == kTruss) {
        // Six floats are two points of three coordinates; with any other size the truss gets no
        // marks. The points are three times as wide as the line, so a line size of 2 gives points
        // of size 6.
        if (p.size() == 6) {
            glPointSize(3 * lineSize);
            glBegin(GL_POINTS);
            glVertex3f(p[0], p[1], p[2]);
            glVertex3f(p[3], p[4], p[5]);
            glEnd();
        }
    } else if (element.kind == kDamper) {
        // The dashpot uses points 0 to 5, and point 5 reads entries 15 to 17, hence at least 18
        // floats. A shorter list draws nothing.
        if (p.size() >= 18) {
            const auto at = [&p](int k) { glVertex3f(p[3 * k], p[3 * k + 1], p[3 * k + 2]); };
            glLineWidth(lineSize);
            glBegin(GL_LINES);
            // GL_LINES takes the vertices in pairs, which makes four segments: 0-1, 2-3, 0-4 and
            // 1-5.
            at(0), at(1), at(2), at(3), at(0), at(4), at(1), at(5);
            glEnd();
        }
    }
}

// The member's names, loads and rigid end zones.
void TOpenGLForm::DrawMemberExtras(LineElement* element)
{
    const DisplaySettings& m = host_.Display();
    const Node* ni = element->nodeI;
    const Node* nj = element->nodeJ;
    // The midpoint of the two nodes anchors the labels, with shrinkage on or off.
    const float mx = (ni->x + nj->x) / 2, my = (ni->y + nj->y) / 2, mz = (ni->z + nj->z) / 2;
    if (m.DisplayElementTag != 0) Label(elementTagFont_, 0, mx, my, mz, element->name, m.ElementTagColor);
    // Puts a text at the midpoint with its coordinates cut to whole numbers toward zero: 2.7
    // becomes 2 and -2.7 becomes -2. The gathered branch passes on the same cut values, so a label
    // stands in the same place whether it is drawn now or later. The name label above keeps the
    // exact midpoint.
    const auto truncatedLabel = [&](const char* text) {
        if (elementTagFont_ == nullptr || text == nullptr || *text == '\0') return;
        const auto x = static_cast<GLint>(mx), y = static_cast<GLint>(my), z = static_cast<GLint>(mz);
        if (gatherLabels_) {
            Label(elementTagFont_, 0, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), text,
                  m.ElementTagColor);
            return;
        }
        Color(m.ElementTagColor);
        glRasterPos3i(x, y, z);
        BitmapFontPutsAligned(elementTagFont_, 0, text);
    };
    // A kind other than these three gives a null text, for which truncatedLabel draws nothing.
    if (m.DisplayElemType != 0) {
        const char* type = element->kind == kBeamColumn ? "BeamColumn"
                           : element->kind == kTruss    ? "Truss"
                           : element->kind == kDamper   ? "Damper"
                                                        : nullptr;
        truncatedLabel(type);
    }
    if (m.DisplayElemSec != 0) {
        // A damper takes its tag from its velocity-dependent properties, other kinds from their
        // section, and "?" marks a member that has none. The c_str() pointer is used within the
        // same expression, which keeps it valid even if GetTag returns a temporary; storing the
        // pointer first would not.
        if (element->kind == kDamper)
            truncatedLabel(element->velocityDepProperties != nullptr ? element->velocityDepProperties->GetTag().c_str()
                                                                     : "?");
        else
            truncatedLabel(element->section != nullptr ? element->section->GetTag().c_str() : "?");
    }
    DrawElementLoads(element);
    if (m.DisplayREZ != 0 && element->rigidEndZone != nullptr) DrawRigidEndZone(element);
}

void TOpenGLForm::DrawRigidEndZone(LineElement* element)
{
    const Node* ni = element->nodeI;
    const Node* nj = element->nodeJ;
    const double length = element->ComputeLength();
    // A zero-length element has no direction to lay the zones along.
    if (!(length > 0) || NodeDistance(ni, nj) == 0) return;
    const float dx = nj->x - ni->x, dy = nj->y - ni->y, dz = nj->z - ni->z;
    const auto fi = static_cast<float>(element->rigidEndZone->lengthI / length);
    const auto fj = static_cast<float>(element->rigidEndZone->lengthJ / length);
    glLineWidth(static_cast<float>(host_.Display().REZLineSize));
    Color(host_.Display().REZColor);
    glBegin(GL_LINES);
    Vertex(ni);
    glVertex3f(ni->x + fi * dx, ni->y + fi * dy, ni->z + fi * dz);
    glVertex3f(nj->x - fj * dx, nj->y - fj * dy, nj->z - fj * dz);
    Vertex(nj);
    glEnd();
}

void TOpenGLForm::DrawSectionExtrusion(LineElement* element)
{
    const SectionFlyweight* section = element->section;
    if (element->kind == kDamper || section == nullptr || section->GetTypeWord() == "RC_BRICKWALL_SECTION") return;
    // A zero-length element has no local axes: no faces for it.
    if (NodeDistance(element->nodeI, element->nodeJ) == 0) return;
    // workList_ is a scratch list shared with DrawLocalAxes; clearing it keeps its storage for the
    // next member. Its contents mean nothing once the method that filled it returns.
    workList_.clear();
    // The two coordinate lists may differ in length; only the points that have both coordinates
    // are used.
    const std::size_t count = std::min(section->outlineY.size(), section->outlineZ.size());
    for (std::size_t q = 0; q < count; ++q)
        workList_.push_back(element->LocalToGlobal(0.0F, section->outlineY[q], section->outlineZ[q]));
    if (workList_.empty()) return;
    const Node* ni = element->nodeI;
    const Node* nj = element->nodeJ;
    // The outline is a list of separate edges, two points apiece, not a closed loop. Eight points
    // give four faces, and an odd last point is left out.
    for (std::size_t q = 0; q + 1 < workList_.size(); q += 2) {
        const auto& a = workList_[q];
        const auto& b = workList_[q + 1];
        const std::array<float, 3> p1{ni->x + a[0], ni->y + a[1], ni->z + a[2]};
        const std::array<float, 3> p2{nj->x + a[0], nj->y + a[1], nj->z + a[2]};
        const std::array<float, 3> p3{nj->x + b[0], nj->y + b[1], nj->z + b[2]};
        const std::array<float, 3> p4{ni->x + b[0], ni->y + b[1], ni->z + b[2]};
        const std::array<float, 3> u{p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
        const std::array<float, 3> v{p2[0] - p3[0], p2[1] - p3[1], p2[2] - p3[2]};
        // The cross product of the member direction and the outline edge is perpendicular to the
        // face; it is scaled to unit length when passed to glNormal3f.
        std::array<float, 3> n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        float norm = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // An outline edge whose two points coincide gives a zero cross product. Dividing by 1 then
        // keeps the normal at zero instead of turning it into NaN.
        if (norm == 0) norm = 1;
        Blend(true);
        Color(section->displayColor, 1.0F);
        // A selection pass needs no shading (nor the renderer's lit selection path).
        if (!picking_) glEnable(GL_LIGHTING);
        glFrontFace(GL_CW);
        glBegin(GL_POLYGON);
        glNormal3f(n[0] / norm, n[1] / norm, n[2] / norm);
        Vertex(p1);
        Vertex(p2);
        Vertex(p3);
        Vertex(p4);
        glEnd();
        // Lighting goes off again after each face, so the lines and labels that follow keep their
        // plain colours. In a selection pass it was not switched on and this changes nothing.
        glDisable(GL_LIGHTING);
        Blend(false);
    }
}

void TOpenGLForm::DrawLocalAxes(LineElement* element)
{
    if (host_.Display().Display_Local_Axis == 0) return;
    const Node* ni = element->nodeI;
    const Node* nj = element->nodeJ;
    if (NodeDistance(ni, nj) == 0) return;
    // Without the depth test the axes stay visible through the member's own faces.
    glDisable(GL_DEPTH_TEST);
    const auto s = static_cast<float>(grid_->scale * 10);
    workList_.clear();
    // The three results are used as offsets from the midpoint, so LocalToGlobal serves here to
    // turn directions, not to place points. The axes are 10 times the grid scale long.
    workList_.push_back(element->LocalToGlobal(s, 0, 0));
    workList_.push_back(element->LocalToGlobal(0, s, 0));
    workList_.push_back(element->LocalToGlobal(0, 0, s));
    const std::array<float, 3> mid{(ni->x + nj->x) / 2, (ni->y + nj->y) / 2, (ni->z + nj->z) / 2};
    glLineWidth(host_.Display().SelectedLineWidth * 0.5F);
    // Local x is red, y green and z cyan, in the order in which the ends were put into workList_.
    const Color3 colors[3] = {{1, 0, 0}, {0, 1, 0}, {0, 1, 1}};
    glBegin(GL_LINES);
    for (int k = 0; k < 3; ++k) {
        Color(colors[k]);
        Vertex(mid);
        glVertex3f(mid[0] + workList_[k][0], mid[1] + workList_[k][1], mid[2] + workList_[k][2]);
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
}

void TOpenGLForm::DrawJoints()
{
    const DisplaySettings& m = host_.Display();
    // The edge follows the grid scale: a size of 5 at scale 0.5 gives 5 * 2 * 0.5 = 5 model units.
    // DrawSelection uses 3 in place of 2, so its cube encloses this one.
    const auto edge = static_cast<double>(m.JointElementSize * 2 * grid_->scale);
    for (JointElement* joint : elements_->joints) {
        if (joint == nullptr || joint->nodeI == nullptr) continue;
        const Node* n = joint->nodeI;
        glPushMatrix();
        LoadPickName(JointMap, joint->name);
        Color(m.JointColor, 0.8F);
        Blend(true);
        glPushMatrix();
        // GLUT draws its cubes around the origin, so the origin is moved to the node. The inner
        // matrix pair undoes this before the labels, which are given in model coordinates.
        glTranslatef(n->x, n->y, n->z);
        glutWireCube(edge);
        // A joint without properties is shown as the wire cube alone.
        if (joint->properties != nullptr) {
            Color(joint->properties->color, 0.7F);
            glutSolidCube(edge);
        }
        glPopMatrix();
        Blend(false);
        glPopMatrix();
        if (m.DisplayElementTag != 0) {
            Color(m.ElementTagColor);
            Label(labelFont_, 0, n->x, n->y, n->z, joint->name);
        }
        if (m.DisplayElemType != 0) {
            Color(m.ElementTagColor);
            Label(labelFont_, 0, n->x, n->y, n->z, "Joint");
        }
    }
}

void TOpenGLForm::DrawPanels()
{
    const DisplaySettings& m = host_.Display();
    for (PanelElement* panel : elements_->panels) {
        if (panel == nullptr) continue;
        glPushMatrix();
        LoadPickName(PanelMap, panel->name);
        Blend(true);
        // The panel's own colour applies only while cross sections are shown and it has
        // properties; otherwise the common panel colour is used, at the same opacity.
        if (m.DisplayCrossSection != 0 && panel->properties != nullptr)
            Color(panel->properties->color, 0.5F);
        else
            Color(m.PanelColor, 0.5F);
        glBegin(GL_POLYGON);
        // With shrinkage on, the stored markers replace the nodes. Otherwise a missing node is
        // left out, and a panel with three nodes left becomes a triangle.
        for (int k = 0; k < 4; ++k) {
            if (m.DisplayShrinkage != 0)
                Vertex(panel->diagonalMarkers[static_cast<std::size_t>(k)]);
            else if (panel->nodes[static_cast<std::size_t>(k)] != nullptr)
                Vertex(panel->nodes[static_cast<std::size_t>(k)]);
        }
        glEnd();
        Blend(false);
        glPopMatrix();
        const auto& c = panel->centroid;
        if (m.DisplayElementTag != 0) {
            Color(m.ElementTagColor);
            Label(labelFont_, 0, c[0], c[1], c[2], panel->name);
        }
        if (m.DisplayElemType != 0) {
            Color(m.ElementTagColor);
            Label(labelFont_, 0, c[0], c[1], c[2], "Panel");
        }
    }
}

// Follows the same pattern as DrawPanels, except that the colour is the common one for AREAs and a
// load value can be added at the centre.
void TOpenGLForm::DrawAreas()
{
    const DisplaySettings& m = host_.Display();
    for (AREA* area : elements_->areas) {
        if (area == nullptr) continue;
        glPushMatrix();
        LoadPickName(AreaMap, area->name);
        Blend(true);
        Color(m.AREAColor);
        glBegin(GL_POLYGON);
        for (int k = 0; k < 4; ++k) {
            if (m.DisplayShrinkage != 0)
                Vertex(area->markerPoints[static_cast<std::size_t>(k)]);
            else if (area->corners[static_cast<std::size_t>(k)] != nullptr)
                Vertex(area->corners[static_cast<std::size_t>(k)]);
        }
        glEnd();
        Blend(false);
        const auto& c = area->centre;
        if (m.DisplayElementTag != 0) {
            Color(m.ElementTagColor);
            Label(elementTagFont_, 0, c[0], c[1], c[2], area->name);
        }
        if (m.DisplayElemType != 0) {
            Color(m.ElementTagColor);
            Label(elementTagFont_, 0, c[0], c[1], c[2], "AREA");
        }
        // labelText only decides whether a load label appears; the text shown is labelValue as
        // formatted by the node database.
        if (!area->labelText.empty() && m.DisplayLoadTag != 0) {
            Color(m.ElementTagColor);
            Label(elementTagFont_, 0, c[0], c[1], c[2], nodes_->FormatNumber(area->labelValue));
        }
        glPopMatrix();
    }
}

void TOpenGLForm::DrawNodes()
{
    // A selection pass and the reference drawing go node by node, the first because it needs a
    // name for each node. Twin nodes follow in either case and supports come last.
    if (!picking_ && !referenceDrawing_)
        DrawRetainedNodes();
    else
        DrawPrimaryNodes();
    DrawTwinNodes();
    if (host_.Display().DisplayBoundaryCondition != 0) DrawSupports();
}

// Draws the primary nodes and, in the same walk, rebuilds the lists of restrained and loaded nodes
// that DrawSupports and DrawMasses work from. It therefore has to run before them in a selection
// pass.
void TOpenGLForm::DrawPrimaryNodes()
{
    const DisplaySettings& m = host_.Display();
    restrainedNodes_.clear();
    massNodes_.clear();
    glPointSize(m.NodePointSize);
    for (Node* node : nodes_->primaryNodes) {
        if (pickVolume_ != nullptr) {
            if (const int fate = NodePickFate(node); fate != 0) {
                // A node that is not drawn still enters both lists. Its support and its mass take
                // numbers of their own later, and leaving them out would shift the numbers that
                // follow.
                if (node->supportFlag != 0) restrainedNodes_.push_back(node);
                if (!node->lumpedMass.empty()) massNodes_.push_back(node);
                SkipPickName(NodeMap, node->name, fate > 0);
                continue;
            }
        }
        glPushMatrix();
        LoadPickName(NodeMap, node->name);
        Color(m.NodeColor);
        if (node->supportFlag != 0) restrainedNodes_.push_back(node);
        if (!node->lumpedMass.empty()) massNodes_.push_back(node);
        glBegin(GL_POINTS);
        Vertex(node);
        glEnd();
        glPopMatrix();
        if (m.DisplayNodeTag != 0) {
            Color(m.NodeTagColor);
            Label(nodeTagFont_, -1, node->x, node->y, node->z, node->name);
        }
        // In a window selection the loads are drawn under no name, so a window that touches only a
        // load does not pick its node. In other selection passes the node's name stays loaded and
        // its loads pick it.
        if (picking_ && windowPicking_) LoadNoObjectName();
        DrawNodalLoads(node);
    }
}

// Twin nodes share the node map with the primary ones and are numbered after them. They are not
// entered in the support and mass lists.
void TOpenGLForm::DrawTwinNodes()
{
    const DisplaySettings& m = host_.Display();
    glPointSize(m.SecondaryNodePointSize);
    for (Node* node : nodes_->twinNodes) {
        if (pickVolume_ != nullptr) {
            if (const int fate = NodePickFate(node); fate != 0) {
                SkipPickName(NodeMap, node->name, fate > 0);
                continue;
            }
        }
        glPushMatrix();
        LoadPickName(NodeMap, node->name);
        Color(m.DblNodeColor, 0.5F);
        Blend(true);
        glBegin(GL_POINTS);
        Vertex(node);
        glEnd();
        Blend(false);
        glPopMatrix();
        if (m.DisplayDoubleNodeTag != 0) {
            Color(m.DblNodeTagColor);
            Label(nodeTagFont_, -1, node->x, node->y, node->z, node->name);
        }
    }
}

// Draws a symbol for the nodes in restrainedNodes_, whose order fixes the pick numbers. An XY
// symbol and a YZ symbol may both appear at one node; the ZX symbol is drawn only when the other
// two codes are 0. Codes 1, 2 and 3 choose a block, a triangle and a circle, and other codes draw
// nothing.
void TOpenGLForm::DrawSupports()
{
    const DisplaySettings& m = host_.Display();
    const auto px = static_cast<float>(grid_->scale);
    // These sizes follow the grid scale: at scale 0.5 they are 4, 5, 2.5 and 5 model units.
    const float a = 8 * px, b = 10 * px, r = 5 * px, h = 10 * px;
    Blend(true);
    Color(m.BoundaryConditionColor);
    glLineWidth(5.0F);
    // Two coordinates in a plane of the node; `put` places them as 3-D points.
    const auto roller = [r](const auto& put, float c1, float c2, bool firstIsCos) {
        glLineWidth(2.0F);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 20; ++k) {
            const float t = 6.283185F * 0.05F * static_cast<float>(k);
            if (firstIsCos)
                put(c1 + r * std::cos(t), c2 - r + r * std::sin(t));
            else
                put(c1 - r + r * std::sin(t), c2 + r * std::cos(t));
        }
        glEnd();
    };
    for (Node* node : restrainedNodes_) {
        if (pickVolume_ != nullptr) {
            // A support is never a certain hit here, but it keeps its number and name so that
            // later objects stay in step.
            SkipPickName(SupportMap, node->name, false);
            continue;
        }
        const float x = node->x, y = node->y, z = node->z;
        glPushMatrix();
        LoadPickName(SupportMap, node->name);
        // Each of these fixes the node's third coordinate, so the symbols below can be written in
        // two.
        const auto xy = [z](float p, float q) { glVertex3f(p, q, z); };
        const auto yz = [x](float p, float q) { glVertex3f(x, p, q); };
        const auto xz = [y](float p, float q) { glVertex3f(p, y, q); };
        switch (node->supportXY) {
        case 1:
            glBegin(GL_POLYGON);
            // The top edge passes through the node. At scale 1 the block is 16 wide and reaches 10
            // down.
            xy(x - a, y), xy(x + a, y), xy(x + a, y - h), xy(x - a, y - h);
            glEnd();
            break;
        case 2:
            glBegin(GL_POLYGON);
            // The apex is the node and the base lies a below it, 2b wide: 8 down and 20 wide at
            // scale 1. The YZ triangle swaps the two measures, 10 down and 16 wide.
            xy(x, y), xy(x - b, y - a), xy(x + b, y - a), xy(x, y);
            glEnd();
            break;
        case 3: roller(xy, x, y, true); break;
        default: break;
        }
        if (node->supportYZ != 0) {
            switch (node->supportYZ) {
            case 1:
                glBegin(GL_POLYGON);
                yz(y, z - a), yz(y, z + a), yz(y - h, z + a), yz(y - h, z - a);
                glEnd();
                break;
            case 2:
                glBegin(GL_POLYGON);
                yz(y, z), yz(y - b, z - a), yz(y - b, z + a), yz(y, z);
                glEnd();
                break;
            case 3: roller(yz, y, z, false); break;
            default: break;
            }
        } else if (node->supportXY == 0) {
            // The X-Z symbol keeps fixed model sizes.
            switch (node->supportZX) {
            case 1:
                // The width is set again because a circle drawn for an earlier node leaves it at
                // 2.
                glLineWidth(5.0F);
                glBegin(GL_LINES);
                // Two segments: a stem 2 long from the node down Z, and a bar 10 wide across its
                // foot.
                xz(x, z), xz(x, z - 2), xz(x - 5, z - 2), xz(x + 5, z - 2);
                glEnd();
                break;
            case 2:
                glBegin(GL_POLYGON);
                xz(x, z), xz(x - 2, z - 2), xz(x + 2, z - 2), xz(x, z);
                glEnd();
                break;
            case 3: roller(xz, x, z, true); break;
            default: break;
            }
        }
        glPopMatrix();
    }
    Blend(false);
}

// Draws a larger point over each node in massNodes_, as that list stands now. The mass has its own
// number and map, so it can be told from the node at the same place.
void TOpenGLForm::DrawMasses()
{
    const DisplaySettings& m = host_.Display();
    for (Node* node : massNodes_) {
        if (pickVolume_ != nullptr) {
            SkipPickName(MassMap, node->name, false);
            continue;
        }
        glPushMatrix();
        LoadPickName(MassMap, node->name);
        glPointSize(m.NodePointSize * 3);
        Color(m.MassColor);
        Blend(true);
        glBegin(GL_POINTS);
        Vertex(node);
        glEnd();
        Blend(false);
        glPopMatrix();
    }
}

void TOpenGLForm::DrawDiaphragms()
{
    Blend(true);
    Color(host_.Display().ConstraintColor);
    for (Constraint* constraint : constraints_->constraints) {
        // A constraint with fewer than two nodes has nothing to connect; it is passed over before
        // it takes a number.
        if (constraint == nullptr || constraint->nodes.size() <= 1) continue;
        if (pickVolume_ != nullptr) {
            SkipPickName(DiaphragmMap, constraint->name, false);
            continue;
        }
        glPushMatrix();
        LoadPickName(DiaphragmMap, constraint->name);
        glBegin(GL_LINES);
        // Lines run from the first node to each of the others, so four nodes give three lines.
        for (std::size_t k = 1; k < constraint->nodes.size(); ++k) {
            Vertex(constraint->nodes.front());
            Vertex(constraint->nodes[k]);
        }
        glEnd();
        glPopMatrix();
    }
    Blend(false);
}

void TOpenGLForm::DrawIndexPlane()
{
    viewPlaneType_ = elements_->GetViewPlaneType();
    // Ten times the grid scale, cut to a whole number: a scale of 0.25 gives 2.5 and so 2, and a
    // scale below 0.1 gives 0.
    indexPlaneMargin_ = std::trunc(static_cast<float>(grid_->scale * 10));
    const auto lines = [this](ViewPlaneType axis) -> const std::vector<float>* {
        const auto found = grid_->gridLines.find(axis);
        return found != grid_->gridLines.end() ? &found->second : nullptr;
    };
    const std::vector<float>* xs = lines(ViewPlaneYZ);
    const std::vector<float>* ys = lines(ViewPlaneZX);
    const std::vector<float>* zs = lines(ViewPlaneXY);
    std::array<QVector3D, 4> corners;
    // An inclined plane has no index rectangle here.
    if (!IndexPlaneCorners(viewPlaneType_, grid_->planeCoordinate, grid_->scale, {First(xs), First(ys), First(zs)},
                           {Last(xs), Last(ys), Last(zs)}, corners))
        return;
    static constexpr float kColours[3][3] = {{1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
    // The table has three rows, so the plane type must be 0, 1 or 2 here. The return above for
    // planes without a rectangle has to stay ahead of this lookup.
    const float* colour = kColours[viewPlaneType_];
    glLineWidth(5.0F);
    glColor3f(colour[0], colour[1], colour[2]);
    glBegin(GL_LINE_STRIP);
    // Five vertices close the strip: for k = 4 the index wraps round to corner 0.
    for (int k = 0; k < 5; ++k) {
        const QVector3D& p = corners[static_cast<std::size_t>(k % 4)];
        glVertex3f(p.x(), p.y(), p.z());
    }
    glEnd();
}

// Draws highlights over the finished model, with the depth test off so that members in front do
// not hide them. It carries no pick names: DrawScene returns before this call in a sorted
// selection pass and loads name 0 in the others.
void TOpenGLForm::DrawSelection()
{
    const DisplaySettings& m = host_.Display();
    const ViewState state = host_.State();
    const Selection& selection = host_.ViewSelection();
    glDisable(GL_DEPTH_TEST);
    const auto px = static_cast<float>(grid_->scale);
    for (Node* node : selection.SelectedNodes) {
        if (node == nullptr) continue;
        Blend(true);
        Color(m.SelectedNodeColor, 0.2F);
        glPointSize(m.NodePointSize * 4);
        glBegin(GL_POINTS);
        Vertex(node);
        glEnd();
        Blend(false);
        glLineWidth(2.0F);
        Color(m.NodeColor);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(state.nodeStippleFactor, static_cast<GLushort>(state.nodeStipplePattern));
        // Four dashed arms run outward on the diagonals of the node's XY plane, leaving a gap at
        // the centre. With a point size of 5 at scale 1, each coordinate moves from 0.5 to 7.5
        // away from the node.
        const float u = m.NodePointSize * 0.1F * px, w = m.NodePointSize * 1.5F * px;
        const float x = node->x, y = node->y, z = node->z;
        glBegin(GL_LINES);
        glVertex3f(x + u, y + u, z), glVertex3f(x + w, y + w, z);
        glVertex3f(x - u, y - u, z), glVertex3f(x - w, y - w, z);
        glVertex3f(x + u, y - u, z), glVertex3f(x + w, y - w, z);
        glVertex3f(x - u, y + u, z), glVertex3f(x - w, y + w, z);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    }
    Color(m.SelectedLineElemColor);
    glLineWidth(m.SelectedLineWidth);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(state.faceStippleFactor, static_cast<GLushort>(state.faceStipplePattern));
    // The selected lines share one glBegin block because they have the same colour, width and
    // stipple; none of the line state may change inside it.
    glBegin(GL_LINES);
    for (LineElement* element : selection.SelectedLineElements) {
        if (element == nullptr || element->nodeI == nullptr || element->nodeJ == nullptr) continue;
        Vertex(element->nodeI);
        Vertex(element->nodeJ);
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);

    for (PanelElement* panel : selection.SelectedPanelElements) {
        if (panel == nullptr) continue;
        Blend(true);
        Color(m.SelectedPanelElemColor, 0.5F);
        glBegin(GL_POLYGON);
        // The fill goes to the nodes that are present, while the dashed outline below follows the
        // stored markers.
        for (Node* n : panel->nodes)
            if (n != nullptr) Vertex(n);
        glEnd();
        glLineWidth(3.0F);
        Color(m.NodeColor);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(state.faceStippleFactor, static_cast<GLushort>(state.faceStipplePattern));
        glBegin(GL_LINE_LOOP);
        for (const auto& p : panel->diagonalMarkers) Vertex(p);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    }
    // The panel loop leaves blending on while it draws its outlines, so it is switched off once
    // here, after the last panel.
    Blend(false);

    const auto edge = static_cast<double>(m.JointElementSize * 3 * grid_->scale);
    for (JointElement* joint : selection.SelectedJointElements) {
        if (joint == nullptr || joint->nodeI == nullptr) continue;
        Color(m.SelectedJointElemColor, 0.8F);
        Blend(true);
        glPushMatrix();
        glTranslatef(joint->nodeI->x, joint->nodeI->y, joint->nodeI->z);
        glutSolidCube(edge);
        glPopMatrix();
        Blend(false);
    }

    for (AREA* area : selection.SelectedAREAs) {
        if (area == nullptr) continue;
        Blend(true);
        Color(m.SelectedPanelElemColor, 0.5F);
        glBegin(GL_POLYGON);
        for (Node* n : area->corners)
            if (n != nullptr) Vertex(n);
        glEnd();
        Blend(false);
        glLineWidth(2.0F);
        Color(m.NodeColor);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(state.faceStippleFactor, static_cast<GLushort>(state.faceStipplePattern));
        glBegin(GL_LINE_LOOP);
        for (const auto& p : area->markerPoints) Vertex(p);
        glEnd();
        glColor3f(0.2F, 0.2F, 0.2F);
        // The two diagonals, 0-2 and 3-1, need all four corners; with one missing, only the fill
        // and the outline are drawn. Stippling is still on, so the diagonals are dashed too.
        if (area->corners[0] != nullptr && area->corners[1] != nullptr && area->corners[2] != nullptr &&
            area->corners[3] != nullptr) {
            glBegin(GL_LINES);
            Vertex(area->corners[0]), Vertex(area->corners[2]);
            Vertex(area->corners[3]), Vertex(area->corners[1]);
            glEnd();
        }
        glDisable(GL_LINE_STIPPLE);
    }
    glEnable(GL_DEPTH_TEST);
}

// Draws six half-transparent faces. The box holds a pair of bounds for each axis in the order x,
// y, z, so entries 2 and 3 are the two Y bounds.
void TOpenGLForm::DrawSelectionBox(const std::array<float, 6>& box, float r, float g, float b)
{
    const float x0 = box[0], x1 = box[1], y0 = box[2], y1 = box[3], z0 = box[4], z1 = box[5];
    Blend(true);
    glColor4f(r, g, b, 0.5F);
    const auto face = [](auto put, float lo1, float hi1, float lo2, float hi2) {
        glBegin(GL_POLYGON);
        // The corners go round the rectangle; exchanging two neighbours would make the polygon
        // cross itself.
        put(lo1, lo2), put(lo1, hi2), put(hi1, hi2), put(hi1, lo2);
        glEnd();
    };
    // Each loop fixes one coordinate at both of its bounds and lets the other two span the face.
    for (float z : {z0, z1}) face([z](float p, float q) { glVertex3f(p, q, z); }, x0, x1, y0, y1);
    for (float y : {y0, y1}) face([y](float p, float q) { glVertex3f(p, y, q); }, x0, x1, z0, z1);
    for (float x : {x0, x1}) face([x](float p, float q) { glVertex3f(x, p, q); }, y0, y1, z0, z1);
    Blend(false);
}

// Draws the axis lines, letters, arrowheads and a small cube at the first grid position of each
// axis, taking 0 for an axis without lines.
void TOpenGLForm::DrawGlobalAxes()
{
    const DisplaySettings& m = host_.Display();
    glDisable(GL_DEPTH_TEST);
    const auto first = [this](ViewPlaneType axis) {
        const auto found = grid_->gridLines.find(axis);
        return found != grid_->gridLines.end() && !found->second.empty() ? found->second.front() : 0.0F;
    };
    const float ox = first(ViewPlaneYZ), oy = first(ViewPlaneZX), oz = first(ViewPlaneXY);
    const auto px = static_cast<float>(grid_->scale);
    // The lengths follow the grid scale. At scale 0.5 the axis line ends at 60, the arrowhead runs
    // from 55 to 60, and the letter stands beyond it at 65.
    const float L = 120 * px, T = 130 * px, B = 110 * px, S = 20 * px, W = 10 * px;

    Color(m.RefWordColor);
    glLineWidth(m.GridLineSize);
    glBegin(GL_LINES);
    glVertex3f(ox, oy, oz), glVertex3f(ox, oy + L, oz);
    glVertex3f(ox, oy, oz), glVertex3f(ox + L, oy, oz);
    glVertex3f(ox, oy, oz), glVertex3f(ox, oy, oz + L);
    glEnd();
    // Without a font only the letters are left out. Their positions are cut to whole numbers, so
    // at small scales they move in steps: 1.3 becomes 1.
    if (axisFont_ != nullptr) {
        const auto letter = [this](float x, float y, float z, const char* text) {
            glRasterPos3i(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLint>(z));
            BitmapFontPutsAligned(axisFont_, -1, text);
        };
        letter(ox + T, oy, oz, "X");
        letter(ox, oy + T, oz, "Y");
        letter(ox, oy, oz + T, "Z");
    }
    glLineWidth(5.0F);
    // Each arrowhead is two triangles with a common tip in planes at right angles, so one still
    // shows when the other is seen edge-on.
    glBegin(GL_TRIANGLES);
    // Y axis
    glVertex3f(ox, oy + L, oz), glVertex3f(ox, oy + B, oz + W), glVertex3f(ox, oy + B, oz - W);
    glVertex3f(ox, oy + L, oz), glVertex3f(ox + W, oy + B, oz), glVertex3f(ox - W, oy + B, oz);
    // X axis
    glVertex3f(ox + L, oy, oz), glVertex3f(ox + B, oy, oz + W), glVertex3f(ox + B, oy, oz - W);
    glVertex3f(ox + L, oy, oz), glVertex3f(ox + B, oy + W, oz), glVertex3f(ox + B, oy - W, oz);
    // Z axis
    glVertex3f(ox, oy, oz + L), glVertex3f(ox + W, oy, oz + B), glVertex3f(ox - W, oy, oz + B);
    glVertex3f(ox, oy, oz + L), glVertex3f(ox, oy + W, oz + B), glVertex3f(ox, oy - W, oz + B);
    glEnd();

    Blend(true);
    // Takes the corners of a unit square as 0 or 1; the callers multiply them by S and add the
    // origin.
    const auto quad = [](auto put) {
        glBegin(GL_QUADS);
        put(0, 0), put(0, 1), put(1, 1), put(1, 0);
        glEnd();
    };
    glColor4f(1, 1, 0, 0.5F);
    // The three loops draw opposite faces of a cube of edge S that starts at the origin: yellow
    // across Z, cyan across Y and magenta across X.
    for (float z : {oz, oz + S}) quad([&](int p, int q) { glVertex3f(ox + p * S, oy + q * S, z); });
    glColor4f(0, 1, 1, 0.5F);
    for (float y : {oy, oy + S}) quad([&](int p, int q) { glVertex3f(ox + p * S, y, oz + q * S); });
    glColor4f(1, 0, 1, 0.5F);
    for (float x : {ox, ox + S}) quad([&](int p, int q) { glVertex3f(x, oy + p * S, oz + q * S); });
    Blend(false);
    // Restores the depth test that was switched off at the start, so the next drawing begins with
    // it on.
    glEnable(GL_DEPTH_TEST);
}
