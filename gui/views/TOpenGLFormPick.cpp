// Picking in the 3-D view: the scene drawn again in OpenGL selection mode, the hit numbers
// turned back into object names per kind, and the hand-over to the host's selection.

#include "views/TOpenGLForm.h"

#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "model/Selection.h"
#include "views/ViewHost.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <iterator>

// Finds the objects within a screen region by drawing the scene in GL selection mode and cutting
// the first five pick maps down to the names that were hit. The point, rectangle and window picks
// all end up here, and HandOver later reads the same maps, so a pick must come before it. A pass
// replaces the result of the one before; with no GL context, or when the hit buffer overflows
// twice, the maps are left empty.
void TOpenGLForm::SelectionPass(const PickRegion& region)
{
    const auto clearPicked = [this] {
        for (int k = 0; k < 5; ++k) pickMaps_[static_cast<std::size_t>(k)].clear();
    };
    if (!HasContext()) {
        clearPicked();
        return;
    }
    surface_->makeCurrent();
    // Regions arrive in widget units and are multiplied by this ratio to match the viewport: a
    // width of 800 at ratio 1.5 is 1200 pixels. The minimum of 1 keeps the aspect ratio from
    // dividing by zero.
    const qreal ratio = surface_->devicePixelRatioF();
    const int w = std::max(1, static_cast<int>(std::lround(surface_->width() * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(surface_->height() * ratio)));
    glViewport(0, 0, w, h);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);

    // The buffer holds a record for every name the picture loads (sized from the last pass, and
    // once more from this pass when that was too small): a band over many objects picks them all.
    std::size_t words = PickBufferWords(std::max(nameLoads_, pickCounter_) + 8);
    GLint hits = -1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        selectBuffer_.assign(words, 0);
        // GL accepts a selection buffer only outside selection mode, so this must precede
        // glRenderMode(GL_SELECT).
        glSelectBuffer(static_cast<GLsizei>(selectBuffer_.size()), selectBuffer_.data());
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glRenderMode(GL_SELECT);
        glLoadIdentity();
        // The pick matrix goes in before the perspective, so that it narrows the finished
        // projection to the region.
        gluPickMatrix(region.centreX * ratio, region.centreY * ratio, region.width * ratio, region.height * ratio,
                      viewport);
        gluPerspective(30.0, static_cast<double>(w) / static_cast<double>(h), 1.0, 2000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glInitNames();
        // glLoadName is an error on an empty name stack, so one entry is pushed for the drawing to
        // overwrite.
        glPushName(0);
        ApplyCamera();
        // Must follow ApplyCamera: the volume is built from the two matrices as they stand, pick
        // region and camera included.
        if (!referenceDrawing_) {
            GLdouble projection[16];
            GLdouble modelView[16];
            glGetDoublev(GL_PROJECTION_MATRIX, projection);
            glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
            pickVolume_ = std::make_unique<PickVolume>(projection, modelView);
        }
        // Emptied on each attempt, or a retry would add its numbers behind those of the first and
        // break the sorted order the union below depends on.
        certainHits_.clear();
        // While this is set, the deformed shape is drawn object by object with a name loaded for
        // each, not from the kept arrays.
        picking_ = true;
        DrawScene();
        picking_ = false;
        pickVolume_.reset();
        glPopMatrix();
        glPopMatrix();
        hits = glRenderMode(GL_RENDER);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        // glRenderMode returns a negative count when the buffer overflowed; the second attempt
        // then uses the number of names loaded in this pass.
        if (hits >= 0) break;
        words = PickBufferWords(nameLoads_ + 8);
    }
    if (hits < 0) {
        clearPicked();
    } else {
        // The renderer's hits and the objects certainly picked without drawing (numbered in
        // drawing order, so sorted).
        const std::vector<std::uint32_t> drawn = HitNames(selectBuffer_.data(), selectBuffer_.size(), hits);
        std::vector<std::uint32_t> names;
        names.reserve(drawn.size() + certainHits_.size());
        // A number found both ways is kept once: {2, 5} and {3, 5} give {2, 3, 5}.
        std::set_union(drawn.begin(), drawn.end(), certainHits_.begin(), certainHits_.end(), std::back_inserter(names));
        for (int k = 0; k < 5; ++k) KeepHitNumbers(pickMaps_[static_cast<std::size_t>(k)], names);
    }
    surface_->doneCurrent();
}

void TOpenGLForm::PickPoint(double x, double y)
{
    const double pickSize = host_.State().pickSize;
    SelectionPass(PointPickRegion(x, y, pickSize, height()));
}

void TOpenGLForm::PickRectangle(double x1, double y1, double x2, double y2)
{
    SelectionPass(BandPickRegion(x1, y1, x2, y2, height()));
}

// Keeps only what lies wholly inside the rectangle: whatever touches it is picked first, then
// anything that also reaches a strip around it is taken out. If A is inside and B crosses the
// right edge, the first pass gives A and B, the right strip gives B, and A remains. Maps from 0
// hold the latest pass, from 10 the strip's hits, from 20 the survivors.
void TOpenGLForm::PickWindow(double x1, double y1, double x2, double y2)
{
    const auto copy = [this](int from, int to) {
        for (int k = 0; k < kMapKinds; ++k)
            pickMaps_[static_cast<std::size_t>(to + k)] = pickMaps_[static_cast<std::size_t>(from + k)];
    };
    windowPicking_ = true;
    PickRectangle(x1, y1, x2, y2);
    copy(0, 20);
    for (const auto& strip : WindowPickStrips(x1, y1, x2, y2, width(), height())) {
        // A strip of no width or height (the rectangle touches the border) holds nothing.
        if (strip[2] - strip[0] <= 0 || strip[3] - strip[1] <= 0) {
            for (int k = 0; k < kMapKinds; ++k) pickMaps_[static_cast<std::size_t>(10 + k)].clear();
        } else {
            PickRectangle(strip[0], strip[1], strip[2], strip[3]);
            copy(0, 10);
        }
        for (int k = 0; k < kMapKinds; ++k)
            RemoveStripHits(pickMaps_[static_cast<std::size_t>(20 + k)], pickMaps_[static_cast<std::size_t>(10 + k)]);
        // Puts the survivors back where HandOver reads them, over the strip's own hits.
        copy(20, 0);
    }
    windowPicking_ = false;
}

// The selection's lists carry the picked objects for a moment, so the current selection is first
// saved into the sets, then merged with the picks there and written back. Overwriting the lists
// before SelectionToSets would lose it.
void TOpenGLForm::HandOver(bool toggle)
{
    Selection& selection = host_.ViewSelection();
    selection.SelectionToSets();
    selection.SelectedLineElements = elements_->CollectLineElements(pickMaps_[LineMap]);
    selection.SelectedPanelElements = elements_->CollectPanelElements(pickMaps_[PanelMap]);
    selection.SelectedJointElements = elements_->CollectJointElements(pickMaps_[JointMap]);
    selection.SelectedAREAs = elements_->CollectAreas(pickMaps_[AreaMap]);
    selection.SelectedNodes = nodes_->CollectNodes(pickMaps_[NodeMap]);
    if (toggle)
        selection.ToggleSelectionInSets();
    else
        selection.AddSelectionToSets();
    selection.SetsToSelection();
    host_.ShowSelectionCount();
}

void TOpenGLForm::AddPickedToSelection() { HandOver(false); }

void TOpenGLForm::TogglePickedInSelection() { HandOver(true); }
