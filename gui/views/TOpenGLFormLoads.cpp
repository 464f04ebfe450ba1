// Loads in the 3-D view: nodal forces and moments, element span loads and user-defined end
// forces, drawn as arrows whose tip is at the loaded point.

#include "views/TOpenGLForm.h"

#include "model/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/ElementLoad.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "views/View3DLoads.h"
#include "views/ViewHost.h"
#include "widgets/GLFont.h"

#include <GL/gl.h>

#include <cmath>
#include <map>

namespace {

using Color3 = std::array<float, 3>;
void Color(const Color3& c) { glColor3f(c[0], c[1], c[2]); }

}  // namespace

// Draws in the current GL colour, so the caller sets the colour first. The length is signed, a
// load value times its display scale, and the tail lies at the point minus that length along the
// axis. A load of -10 at scale 0.1 on a point at y = 3 has its tip at 3 and its tail at 4.
void TOpenGLForm::DrawArrow(int axis, float x, float y, float z, float length)
{
    const ArrowLines lines = ArrowGeometry(axis, {x, y, z}, length);
    glBegin(GL_LINES);
    for (const auto& line : lines) {
        glVertex3f(line[0][0], line[0][1], line[0][2]);
        glVertex3f(line[1][0], line[1][1], line[1][2]);
    }
    glEnd();
}

// GL fixes the colour of a bitmap string when glRasterPos is called, so the text colour must be
// set before this call. Without a font the label is left out and the arrow stands alone. Callers
// pass the load value before the display scale is applied.
void TOpenGLForm::ValueLabel(float x, float y, float z, double value)
{
    if (nodeTagFont_ == nullptr) return;
    glRasterPos3f(x, y, z);
    BitmapFontPutsAligned(nodeTagFont_, -1, nodes_->FormatNumber(static_cast<float>(value)).c_str());
}

// Reads currentLoads as six numbers: entries 0 to 2 are the forces along x, y and z, entries 3 to
// 5 the moments about them. A shorter vector draws nothing, which keeps the indexing below in
// range.
void TOpenGLForm::DrawNodalLoads(Node* node)
{
    const DisplaySettings& d = host_.Display();
    if (d.DisplayNodalLoad == 0 || node->currentLoads.size() < 6) return;
    const bool values = d.DisplayLoadTag != 0;
    glLineWidth(1.0F);
    for (int k = 0; k < 3; ++k) {
        const double value = node->currentLoads[static_cast<std::size_t>(k)];
        if (value == 0) continue;
        // Set again for each nonzero component, because the label of the one before leaves its own
        // colour current.
        Color(d.NLoadColor);
        DrawArrow(k, node->x, node->y, node->z, static_cast<float>(value * nodes_->forceScale));
        if (values) {
            Color(d.NLoadValueColor);
            ValueLabel(node->x, node->y, node->z, value);
        }
    }
    for (int k = 0; k < 3; ++k) {
        const double value = node->currentLoads[static_cast<std::size_t>(k + 3)];
        if (value == 0) continue;
        Color(d.NMomentColor);
        DrawArrow(k, node->x, node->y, node->z, static_cast<float>(value * nodes_->momentScale));
        if (values) {
            Color(d.NMomentValueColor);
            ValueLabel(node->x, node->y, node->z, value);
        }
    }
}

// The null test here serves both helpers, which dereference displayedLoad without a test of their
// own.
void TOpenGLForm::DrawElementLoads(LineElement* element)
{
    const DisplaySettings& d = host_.Display();
    if (d.DisplayElementLoad == 0 || element->displayedLoad == nullptr) return;
    if (element->displayedLoad->IsAllUserDefined())
        DrawEndForceLoads(element);
    else
        DrawSpanLoads(element);
}

// SpanLoadVectors gives load vectors keyed by the position t along the element, 0 at nodeI and 1
// at nodeJ, and every nonzero component becomes an arrow of its own. With nodeI at x = 0 and nodeJ
// at x = 4, an entry at t = 0.25 is drawn at x = 1. Point loads are labelled arrow by arrow, a
// uniform load once at midspan for a joined component. Both nodes must exist.
void TOpenGLForm::DrawSpanLoads(LineElement* element)
{
    const DisplaySettings& d = host_.Display();
    const ElementLoad& load = *element->displayedLoad;
    const bool pointOnly = load.IsAllPointLoads();
    const bool values = d.DisplayLoadTag != 0;
    glLineWidth(1.0F);
    const bool hasAxes = element->nodeI->x != element->nodeJ->x || element->nodeI->y != element->nodeJ->y ||
                         element->nodeI->z != element->nodeJ->z;
    const auto toGlobal = [element, hasAxes](float a, float b, float c) -> std::array<float, 3> {
        if (!hasAxes) return {0, 0, 0};  // a zero-length element has no local axes
        return element->LocalToGlobal(a, b, c);
    };
    const std::map<float, std::array<float, 3>> vectors = SpanLoadVectors(load.direction, load.diagram, toGlobal);
    const Node* ni = element->nodeI;
    const Node* nj = element->nodeJ;
    const float dx = nj->x - ni->x, dy = nj->y - ni->y, dz = nj->z - ni->z;
    const float s = elements_->loadScale;
    for (const auto& [t, g] : vectors) {
        const float px = ni->x + t * dx, py = ni->y + t * dy, pz = ni->z + t * dz;
        for (int k = 0; k < 3; ++k) {
            if (g[static_cast<std::size_t>(k)] == 0) continue;
            Color(pointOnly ? d.PLoadColor : d.TLoadColor);
            DrawArrow(k, px, py, pz, g[static_cast<std::size_t>(k)] * s);
            if (pointOnly && values) {
                Color(d.PLoadValueColor);
                ValueLabel(px, py, pz, g[static_cast<std::size_t>(k)]);
            }
        }
    }
    if (!load.IsAllUniformLoads()) return;
    // The keys are matched as exact floats: the line needs entries at precisely 0 and 1.
    const auto start = vectors.find(0.0F);
    const auto end = vectors.find(1.0F);
    if (start == vectors.end() || end == vectors.end()) return;  // no ends, no joining line
    const auto& g0 = start->second;
    const auto& g1 = end->second;
    const float mx = (ni->x + nj->x) / 2, my = (ni->y + nj->y) / 2, mz = (ni->z + nj->z) / 2;
    // The line runs through the arrow tails, found by stepping back from each node by the signed
    // arrow length, so it stays on the tail side for either sign of the load.
    if (g0[0] != 0) {
        Color(d.TLoadColor);
        glBegin(GL_LINES);
        glVertex3f(ni->x - g0[0] * s, ni->y, ni->z);
        glVertex3f(nj->x - g1[0] * s, nj->y, nj->z);
        glEnd();
        if (values) {
            Color(d.TLoadValueColor);
            ValueLabel(mx, my, mz, g0[0]);
        }
    }
    if (g0[1] != 0) {
        Color(d.TLoadColor);
        glBegin(GL_LINES);
        glVertex3f(ni->x, ni->y - g0[1] * s, ni->z);
        glVertex3f(nj->x, nj->y - g1[1] * s, nj->z);
        glEnd();
        if (values) {
            Color(d.TLoadValueColor);
            ValueLabel(mx, my, mz, g0[1]);
        }
    }
}

// Splits the twelve end forces into four triplets: forces at nodeI, moments at nodeI, then the
// same pair at nodeJ. Triplet 2 with k = 1 is entry 7, the y force at nodeJ. Fewer than twelve
// values draw nothing.
void TOpenGLForm::DrawEndForceLoads(LineElement* element)
{
    const DisplaySettings& d = host_.Display();
    const ElementLoad& load = *element->displayedLoad;
    if (load.fixedEndForces.size() < 12) return;
    const Node* ni = element->nodeI;
    const Node* nj = element->nodeJ;
    const float dx = nj->x - ni->x, dy = nj->y - ni->y, dz = nj->z - ni->z;
    const float r = d.OffsetRatio;
    // The arrows sit inward from the nodes by a fraction of the span: on a length of 10 with a
    // ratio of 0.1, at 1 and 9.
    const std::array<float, 3> pi{ni->x + r * dx, ni->y + r * dy, ni->z + r * dz};
    const std::array<float, 3> pj{nj->x - r * dx, nj->y - r * dy, nj->z - r * dz};
    // With both nodes at one place there are no local axes to rotate by, so the values are then
    // drawn as they stand.
    const bool local = load.CheckUserDefinedLocal() && (dx != 0 || dy != 0 || dz != 0);
    const bool values = d.DisplayLoadTag != 0;
    glLineWidth(1.0F);
    for (int triplet = 0; triplet < 4; ++triplet) {
        std::array<float, 3> v{};
        for (int k = 0; k < 3; ++k)
            v[static_cast<std::size_t>(k)] =
                static_cast<float>(load.fixedEndForces[static_cast<std::size_t>(3 * triplet + k)]);
        // Rotated before the zero test below, since one local component can give up to three
        // global ones; the labels show the rotated values too.
        if (local) v = element->LocalToGlobal(v[0], v[1], v[2]);
        const bool moment = triplet % 2 == 1;
        const auto& at = triplet < 2 ? pi : pj;
        const float scale = moment ? elements_->fixedEndMomentScale : elements_->fixedEndForceScale;
        const Color3& color = moment ? d.FEFMomentColor : d.FEFLoadColor;
        for (int k = 0; k < 3; ++k) {
            if (v[static_cast<std::size_t>(k)] == 0) continue;
            Color(color);
            DrawArrow(k, at[0], at[1], at[2], v[static_cast<std::size_t>(k)] * scale);
            if (values) ValueLabel(at[0], at[1], at[2], v[static_cast<std::size_t>(k)]);
        }
    }
}
