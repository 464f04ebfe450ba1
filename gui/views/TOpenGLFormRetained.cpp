// The kept geometry of the 3-D view (members' lines and section faces, primary nodes' points as
// display lists remade when their key changes) and the sorting of members and nodes against the
// volume of a selection pass.

#include "views/TOpenGLForm.h"

#include "model/DisplaySettings.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/SectionFlyweight.h"
#include "records/VelocityDepProperties.h"
#include "views/GLDrawCalls.h"
#include "views/ViewHost.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

using gldraw::Blend;
using gldraw::Color;

using Color3 = std::array<float, 3>;

// Compiles one draw of the arrays (x y z vertices; r g b a colours and x y z normals when given)
// into the display list: the list keeps its own copy, the arrays may go.
void CompileArrays(GLuint list, GLenum mode, const std::vector<float>& vertices, const std::vector<float>* colors,
                   const std::vector<float>* normals)
{
    glNewList(list, GL_COMPILE);
    const auto count = static_cast<GLsizei>(vertices.size() / 3);
    if (count > 0) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        if (colors != nullptr) {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_FLOAT, 0, colors->data());
        }
        if (normals != nullptr) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, normals->data());
        }
        glDrawArrays(mode, 0, count);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    glEndList();
}

float NodeDistance(const Node* a, const Node* b)
{
    const float dx = b->x - a->x, dy = b->y - a->y, dz = b->z - a->z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void Widen(std::array<float, 3>& lo, std::array<float, 3>& hi, const std::array<float, 3>& p)
{
    for (std::size_t i = 0; i < 3; ++i) {
        lo[i] = std::min(lo[i], p[i]);
        hi[i] = std::max(hi[i], p[i]);
    }
}

}  // namespace

std::size_t TOpenGLForm::RetainedBytes() const
{
    std::size_t bytes = nodePoints_.bytes;
    for (const Retained& r : members_) bytes += r.bytes;
    for (const RetainedDeformed& r : deformedMembers_) bytes += r.arrays.Bytes();
    bytes += deformedNodes_.vertices.size() * sizeof(float) + hingeMarks_.arrays.Bytes();
    return bytes;
}

// The display lists die with their context: a view that gets a new context makes new ones.
void TOpenGLForm::ReleaseRetained()
{
    for (Retained* r : {&members_[0], &members_[1], &members_[2], &nodePoints_}) *r = Retained{};
}

bool TOpenGLForm::DrawRetainedLineElements(int listIndex, const std::vector<LineElement*>& list, const Color3& color,
                                           float lineSize)
{
    const DisplaySettings& m = host_.Display();
    const MemberDisplay display{color, m.DisplayCrossSection != 0, m.DisplayShrinkage != 0};
    Retained& r = members_[static_cast<std::size_t>(listIndex)];
    const std::uint64_t key = MemberArraysKey(list, display);
    if (!r.made || r.key != key) {
        if (r.list == 0) r.list = glGenLists(2);
        if (r.list == 0) return false;
        BuildMemberArrays(list, display, memberArrays_);
        CompileArrays(r.list + 1, GL_TRIANGLES, memberArrays_.faceVertices, &memberArrays_.faceColors,
                      &memberArrays_.faceNormals);
        r.faceVertices = static_cast<int>(memberArrays_.faceVertices.size() / 3);
        r.objects = static_cast<int>(memberArrays_.lineVertices.size() / 6);
        r.bytes = memberArrays_.Bytes();
        r.key = key;
        r.made = true;
        // The lines stay as client arrays.
        r.lines.swap(memberArrays_.lineVertices);
        r.lineColors.swap(memberArrays_.lineColors);
        r.memberFaces.swap(memberArrays_.memberFaces);
        memberArrays_ = MemberArrays{};
    }
    // The members are numbered as a drawing in member order numbers them.
    pickCounter_ += r.objects;
    if (!r.memberFaces.empty()) {
        glLineWidth(lineSize);
        DrawRetainedLines(r, list, lineSize);
    }
    for (LineElement* element : list) {
        if (element == nullptr || element->nodeI == nullptr || element->nodeJ == nullptr) continue;
        if (element->kind != kTruss && element->kind != kDamper) continue;
        if (display.crossSection && element->kind == kDamper && element->velocityDepProperties != nullptr)
            Color(element->velocityDepProperties->displayColor);
        else
            Color(color);
        DrawMemberMarkers(element, lineSize);
    }
    if (r.faceVertices > 0) {
        // The faces are opaque: lit at alpha 1 they blend to exactly their own colour, so they
        // are drawn without blending (which would read every pixel back for nothing).
        glEnable(GL_LIGHTING);
        glFrontFace(GL_CW);
        glCallList(r.list + 1);
        glDisable(GL_LIGHTING);
        Blend(false);
    }
    const bool extras = m.DisplayElementTag != 0 || m.DisplayElemType != 0 || m.DisplayElemSec != 0 ||
                        m.DisplayElementLoad != 0 || m.DisplayREZ != 0;
    if (!extras) return true;
    const LineElement* last = nullptr;
    for (const LineElement* element : list)
        if (element != nullptr && element->nodeI != nullptr && element->nodeJ != nullptr) last = element;
    for (LineElement* element : list) {
        if (element == nullptr || element->nodeI == nullptr || element->nodeJ == nullptr) continue;
        // The line width the drawing in member order leaves: the last member's own, unless its
        // loads or zones set another.
        if (element == last) glLineWidth(lineSize);
        // A load's value may stand where the member's name stands, at the very same depth: the
        // name of a member showing load values is drawn before them, as in member order.
        gatherLabels_ = m.DisplayElementLoad == 0 || m.DisplayLoadTag == 0 || element->displayedLoad == nullptr;
        DrawMemberExtras(element);
    }
    gatherLabels_ = false;
    DrawGatheredLabels();
    return true;
}

// The immediate mode gives a line the colour current at its glBegin when the vertex format
// started afresh before it (after a state change, a raster position, another member's faces),
// and otherwise carries the colour in each vertex, where the interpolation between two equal
// colours lands half-way values (0.5, 0.1) on the byte below at some pixels. The drawing in
// member order starts afresh after a member's faces or names and after a change of the line
// width; the lines are drawn the same way: afresh ones as arrays with their colour current, the
// others with a colour in each vertex.
void TOpenGLForm::DrawRetainedLines(const Retained& r, const std::vector<LineElement*>& list, float lineSize)
{
    const DisplaySettings& m = host_.Display();
    const bool tags = m.DisplayElementTag != 0 && elementTagFont_ != nullptr;
    const bool typesOrSections = (m.DisplayElemType != 0 || m.DisplayElemSec != 0) && elementTagFont_ != nullptr;
    carriedLines_.clear();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, r.lines.data());
    int runFirst = 0, runCount = 0;
    const auto flush = [&] {
        if (runCount == 0) return;
        const float* c = &r.lineColors[static_cast<std::size_t>(3 * (runFirst / 2))];
        glColor4f(c[0], c[1], c[2], 1.0F);
        glDrawArrays(GL_LINES, runFirst, runCount);
        runCount = 0;
    };
    int index = 0;
    for (const LineElement* element : list) {
        if (element == nullptr || element->nodeI == nullptr || element->nodeJ == nullptr) continue;
        const float* c = &r.lineColors[static_cast<std::size_t>(3 * index)];
        if (linesAfresh_ || lastLineWidth_ != lineSize) {
            const bool joins = runCount > 0 && runFirst + runCount == 2 * index &&
                               std::equal(c, c + 3, &r.lineColors[static_cast<std::size_t>(3 * (runFirst / 2))]);
            if (!joins) {
                flush();
                runFirst = 2 * index;
            }
            runCount += 2;
        } else {
            carriedLines_.push_back(index);
        }
        // What the member draws after its line: faces and names start the next line afresh;
        // loads and zones leave their own line width.
        lastLineWidth_ = lineSize;
        linesAfresh_ =
            r.memberFaces[static_cast<std::size_t>(index)] != 0 || (tags && !element->name.empty()) || typesOrSections;
        if (m.DisplayElementLoad != 0 && element->displayedLoad != nullptr) {
            lastLineWidth_ = 1.0F;
            linesAfresh_ = linesAfresh_ && m.DisplayLoadTag != 0;
        }
        if (m.DisplayREZ != 0 && element->rigidEndZone != nullptr && element->nodeI != element->nodeJ) {
            lastLineWidth_ = static_cast<float>(m.REZLineSize);
            linesAfresh_ = false;
        }
        ++index;
    }
    flush();
    glDisableClientState(GL_VERTEX_ARRAY);
    if (carriedLines_.empty()) return;
    glBegin(GL_LINES);
    for (int k : carriedLines_) {
        const auto at = static_cast<std::size_t>(k);
        for (std::size_t end = 0; end < 2; ++end) {
            glColor4f(r.lineColors[3 * at], r.lineColors[3 * at + 1], r.lineColors[3 * at + 2], 1.0F);
            glVertex3fv(&r.lines[6 * at + 3 * end]);
        }
    }
    glEnd();
}

void TOpenGLForm::DrawRetainedNodes()
{
    const DisplaySettings& m = host_.Display();
    const std::vector<Node*>& nodes = nodes_->primaryNodes;
    restrainedNodes_.clear();
    massNodes_.clear();
    for (Node* node : nodes) {
        if (node->supportFlag != 0) restrainedNodes_.push_back(node);
        if (!node->lumpedMass.empty()) massNodes_.push_back(node);
    }
    const std::uint64_t key = NodeArrayKey(nodes);
    Retained& r = nodePoints_;
    if (!r.made || r.key != key) {
        if (r.list == 0) r.list = glGenLists(1);
        if (r.list == 0) {
            DrawPrimaryNodes();
            return;
        }
        BuildNodeArray(nodes, nodeArray_);
        CompileArrays(r.list, GL_POINTS, nodeArray_, nullptr, nullptr);
        r.lineVertices = static_cast<int>(nodeArray_.size() / 3);
        r.objects = r.lineVertices;
        r.bytes = nodeArray_.size() * sizeof(float);
        r.key = key;
        r.made = true;
        nodeArray_ = std::vector<float>{};
    }
    pickCounter_ += r.objects;
    glPointSize(m.NodePointSize);
    if (r.lineVertices > 0) {
        Color(m.NodeColor);
        glCallList(r.list);
    }
    if (m.DisplayNodeTag == 0 && m.DisplayNodalLoad == 0) return;
    for (Node* node : nodes) {
        // Load values stand where the node's name stands: that name is drawn before them.
        gatherLabels_ = m.DisplayNodalLoad == 0 || m.DisplayLoadTag == 0 || node->currentLoads.size() < 6;
        if (m.DisplayNodeTag != 0) Label(nodeTagFont_, -1, node->x, node->y, node->z, node->name, m.NodeTagColor);
        DrawNodalLoads(node);
    }
    gatherLabels_ = false;
    DrawGatheredLabels();
}

int TOpenGLForm::MemberPickFate(const LineElement* element) const
{
    const DisplaySettings& m = host_.Display();
    // Loads and zones reach where the member's box does not: such a member is drawn.
    if (m.DisplayElementLoad != 0 && element->displayedLoad != nullptr) return 0;
    if (m.DisplayREZ != 0 && element->rigidEndZone != nullptr) return 0;
    const Node* ni = element->nodeI;
    const Node* nj = element->nodeJ;
    const std::array<float, 3> pi{ni->x, ni->y, ni->z};
    const std::array<float, 3> pj{nj->x, nj->y, nj->z};
    std::array<float, 3> lo = pi, hi = pi;
    Widen(lo, hi, pj);
    Widen(lo, hi, element->endPoints[0]);
    Widen(lo, hi, element->endPoints[1]);
    // Around the axis: the names at the mid-point truncated to whole numbers (within 1), the
    // section's faces (within its outline's largest radius), a damper's dashpot (within 3 % of
    // the length), the local axes (their length).
    double reach = 1;
    if (m.DisplayCrossSection != 0 && element->section != nullptr) {
        const SectionFlyweight* section = element->section;
        const std::size_t count = std::min(section->outlineY.size(), section->outlineZ.size());
        for (std::size_t q = 0; q < count; ++q)
            reach = std::max(reach, std::hypot(static_cast<double>(section->outlineY[q]),
                                               static_cast<double>(section->outlineZ[q])));
    }
    if (element->kind == kDamper) {
        const double length = std::hypot(static_cast<double>(pj[0]) - pi[0], static_cast<double>(pj[1]) - pi[1],
                                         static_cast<double>(pj[2]) - pi[2]);
        reach = std::max(reach, 0.03 * length);
    }
    if (m.Display_Local_Axis != 0) reach = std::max(reach, std::fabs(grid_->scale * 10));
    reach *= 1.001;
    for (std::size_t i = 0; i < 3; ++i) {
        lo[i] = std::nextafter(static_cast<float>(lo[i] - reach), -HUGE_VALF);
        hi[i] = std::nextafter(static_cast<float>(hi[i] + reach), HUGE_VALF);
    }
    if (std::isfinite(reach) && pickVolume_->BoxOutside(lo, hi)) return -1;
    const bool shrunk = m.DisplayShrinkage != 0;
    const std::array<float, 3>& a = shrunk ? element->endPoints[0] : pi;
    const std::array<float, 3>& b = shrunk ? element->endPoints[1] : pj;
    if (a != b && pickVolume_->PointInside(a) && pickVolume_->PointInside(b)) return 1;

    // On the border: each thing drawn under the member's number, as the drawing sends it.
    // Markers and local axes are left to the renderer.
    if (element->kind == kTruss || element->kind == kDamper || m.Display_Local_Axis != 0) return 0;
    using Verdict = PickVolume::Verdict;
    bool undecided = false;
    const auto take = [&undecided](Verdict verdict) {
        undecided = undecided || verdict == Verdict::Undecided;
        return verdict == Verdict::Picked;
    };
    if (take(pickVolume_->LineVerdict(a, b))) return 1;
    const float mx = (ni->x + nj->x) / 2, my = (ni->y + nj->y) / 2, mz = (ni->z + nj->z) / 2;
    if (m.DisplayElementTag != 0 && elementTagFont_ != nullptr && !element->name.empty() &&
        take(pickVolume_->PointVerdict({mx, my, mz})))
        return 1;
    if ((m.DisplayElemType != 0 || m.DisplayElemSec != 0) && elementTagFont_ != nullptr) {
        const std::array<float, 3> truncated{static_cast<float>(static_cast<GLint>(mx)),
                                             static_cast<float>(static_cast<GLint>(my)),
                                             static_cast<float>(static_cast<GLint>(mz))};
        if (take(pickVolume_->PointVerdict(truncated))) return 1;
    }
    const SectionFlyweight* section = element->section;
    if (m.DisplayCrossSection != 0 && section != nullptr && section->GetTypeWord() != "RC_BRICKWALL_SECTION" &&
        NodeDistance(ni, nj) != 0) {
        const std::size_t count = std::min(section->outlineY.size(), section->outlineZ.size());
        for (std::size_t q = 0; q + 1 < count; q += 2) {
            const auto ga = element->LocalToGlobal(0.0F, section->outlineY[q], section->outlineZ[q]);
            const auto gb = element->LocalToGlobal(0.0F, section->outlineY[q + 1], section->outlineZ[q + 1]);
            const std::array<std::array<float, 3>, 4> quad{
                std::array<float, 3>{ni->x + ga[0], ni->y + ga[1], ni->z + ga[2]},
                std::array<float, 3>{nj->x + ga[0], nj->y + ga[1], nj->z + ga[2]},
                std::array<float, 3>{nj->x + gb[0], nj->y + gb[1], nj->z + gb[2]},
                std::array<float, 3>{ni->x + gb[0], ni->y + gb[1], ni->z + gb[2]}};
            if (take(pickVolume_->PolygonVerdict(quad.data(), quad.size()))) return 1;
        }
    }
    return undecided ? 0 : -1;
}

int TOpenGLForm::NodePickFate(const Node* node) const
{
    // Loads reach beyond the node: a loaded node is drawn (a window pick goes by the point alone).
    if (!windowPicking_ && host_.Display().DisplayNodalLoad != 0 && node->currentLoads.size() >= 6 &&
        std::any_of(node->currentLoads.begin(), node->currentLoads.begin() + 6, [](double v) { return v != 0; }))
        return 0;
    // The point, and the name at the same place.
    switch (pickVolume_->PointVerdict({node->x, node->y, node->z})) {
    case PickVolume::Verdict::Missed: return -1;
    case PickVolume::Verdict::Picked: return 1;
    case PickVolume::Verdict::Undecided: break;
    }
    return 0;
}
