/*
 * Turns added texts into lists of atlas glyph indices and draws them as textured quads, font by
 * font and atlas page by page. Adding decodes and measures a text once; drawing projects each
 * anchor to window pixels on the CPU, then fills one vertex array per page. A label names its font
 * by position in fonts_ and its characters by a range of glyphs_, so these vectors are only
 * meaningful together and are cleared together. Drawing must read the caller's matrices, viewport
 * and depth range before it replaces them with its own pixel mapping.
 */
#include "views/GLLabelBatch.h"

#include "widgets/GLFont.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Three position, two texture and four colour values; the offsets 3 and 5 given to the array
// pointers below depend on this layout.
constexpr std::size_t kFloatsPerVertex = 9;

// q = m p for a column-major matrix, summed in the order the raster position takes.
void Transform(float q[4], const float m[16], const float p[4])
{
    q[0] = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12] * p[3];
    q[1] = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13] * p[3];
    q[2] = m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14] * p[3];
    q[3] = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15] * p[3];
}

}  // namespace

// placed_ and vertices_ can stay as they are: Draw resizes the first to the labels and overwrites
// the second from its start.
void GLLabelBatch::Clear()
{
    labels_.clear();
    glyphs_.clear();
    fonts_.clear();
}

void GLLabelBatch::Add(BitmapFont* font, int align, float x, float y, float z, const std::array<float, 4>& colour,
                       std::string_view text, float windowDepth)
{
    if (font == nullptr || text.empty()) return;
    Label label;
    label.x = x;
    label.y = y;
    label.z = z;
    // Components outside the range are cut, so 1.5 becomes 1 and -0.2 becomes 0.
    for (std::size_t k = 0; k < 4; ++k) label.colour[k] = std::clamp(colour[k], 0.0F, 1.0F);
    label.depth = windowDepth;
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    // For a font not seen before, the distance to end() is the index it gets from the push_back
    // that follows. The iterator has to be used before that call, which may move the storage.
    label.font = static_cast<std::uint32_t>(found - fonts_.begin());
    if (found == fonts_.end()) fonts_.push_back(font);
    label.firstGlyph = static_cast<std::uint32_t>(glyphs_.size());
    int width = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The decoder moves pos on; the loop has no other step, and the continue below relies on
        // it.
        const char32_t c = BitmapFontDecodeUtf8(text, pos);
        const int entry = BitmapFontAtlasGlyph(font, c);
        // A character without an atlas entry adds neither a glyph nor any width.
        if (entry < 0) continue;
        glyphs_.push_back(entry);
        width +=
            c < 256 ? font->widths[c] : static_cast<int>(font->atlasGlyphs[static_cast<std::size_t>(entry)].advance);
    }
    // The label's glyphs are contiguous: with 12 entries before the loop and 17 after it, the
    // range is 12 with count 5.
    label.glyphCount = static_cast<std::uint32_t>(glyphs_.size()) - label.firstGlyph;
    label.shift = static_cast<float>(BitmapFontAlignShift(width, align));
    labels_.push_back(label);
}

// Counts capacity rather than size, since cleared arrays still hold their storage.
std::size_t GLLabelBatch::MemoryBytes() const
{
    return labels_.capacity() * sizeof(Label) + glyphs_.capacity() * sizeof(std::int32_t) +
           fonts_.capacity() * sizeof(BitmapFont*) + placed_.capacity() * sizeof(Placed) +
           vertices_.capacity() * sizeof(float);
}

void GLLabelBatch::Draw()
{
    if (labels_.empty()) return;
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (renderMode != GL_RENDER) {
        // Text draws nothing in a selection or feedback pass; its raster position gives the hit.
        for (const Label& label : labels_) glRasterPos3f(label.x, label.y, label.z);
        return;
    }

    // The raster position of each anchor, as glRasterPos computes it.
    float modelview[16], projection[16];
    // These queries must come before the matrix and viewport changes further down, which would
    // otherwise be what the anchors are projected with.
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble depthRange[2];
    glGetDoublev(GL_DEPTH_RANGE, depthRange);
    const float halfWidth = 0.5F * static_cast<float>(viewport[2]);
    const float halfHeight = 0.5F * static_cast<float>(viewport[3]);
    // Maps -1..1 to window coordinates: a viewport starting at x = 10 with width 200 gives scale
    // 100 and translate 110, so -1 lands on 10 and 1 on 210.
    const float scale[3] = {halfWidth, halfHeight, static_cast<float>(0.5 * (depthRange[1] - depthRange[0]))};
    const float translate[3] = {halfWidth + static_cast<float>(viewport[0]),
                                halfHeight + static_cast<float>(viewport[1]),
                                static_cast<float>(0.5 * (depthRange[0] + depthRange[1]))};
    // placed_ runs parallel to labels_, index for index, and the quad loop below depends on that.
    placed_.resize(labels_.size());
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        const Label& label = labels_[k];
        Placed& placed = placed_[k];
        const float object[4] = {label.x, label.y, label.z, 1.0F};
        float eye[4], clip[4];
        Transform(eye, modelview, object);
        Transform(clip, projection, eye);
        // Keeps an anchor while x, y and z all lie within -w..w, edges included. A negative w
        // fails for every value, which drops anchors behind the eye.
        placed.valid = !(clip[2] > clip[3] || clip[2] < -clip[3] || clip[0] > clip[3] || clip[0] < -clip[3] ||
                         clip[1] > clip[3] || clip[1] < -clip[3]);
        if (!placed.valid) continue;
        // After the test above, w can be 0 only when x, y and z are 0 too; the factor 1 then
        // avoids dividing by zero.
        const float d = clip[3] == 0.0F ? 1.0F : 1.0F / clip[3];
        placed.x = clip[0] * d * scale[0] + translate[0];
        placed.y = clip[1] * d * scale[1] + translate[1];
        // kProjectedDepth is negative, so it selects the projected depth, while a caller's 0 still
        // counts as a given depth.
        placed.depth = label.depth >= 0.0F ? label.depth : clip[2] * d * scale[2] + translate[2];
    }

    for (BitmapFont* font : fonts_) BitmapFontUploadAtlas(font);

    // Quads in window pixels: a viewport of the largest size whose side is a power of two maps
    // whole pixels to clip coordinates exactly, and nothing of a glyph is cut at the caller's
    // viewport (glBitmap's pixels are not).
    GLint maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // Limits of 10000 and 12000 give 8192; if the query leaves zeros, side stays 1.
    int side = 1;
    while (side * 2 <= std::min(maxViewport[0], maxViewport[1])) side *= 2;
    // Pixel p becomes p * 2 / side - 1; with side 8192, pixel 4096 lands on 0.
    const float toClip = 2.0F / static_cast<float>(side);

    // The attribute groups include the matrix mode but not the matrices, which is why each matrix
    // stack is pushed separately. Vertex array state is client state and needs its own stack.
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT |
                 GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // The texture matrix is reset as well because it would move the glyphs' texture coordinates.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, side, side);
    // With the full range, a vertex z of depth * 2 - 1 arrives at exactly the window depth stored
    // for the label, whatever range the caller had set.
    glDepthRange(0.0, 1.0);
    // Switches off what could recolour, shift or cut the quads. The depth test, depth mask and
    // blending are left alone so that the caller's settings take effect.
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_POLYGON_STIPPLE);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_FOG);
    for (GLenum plane = GL_CLIP_PLANE0; plane < GL_CLIP_PLANE0 + 6; ++plane) glDisable(plane);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_FLAT);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Drops fragments whose modulated alpha is 0, so the background of a glyph's quad writes
    // neither colour nor depth.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0F);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // An array the caller left enabled would be read by glDrawArrays through the caller's own
    // pointer, possibly beyond its end.
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);

    for (std::size_t f = 0; f < fonts_.size(); ++f) {
        const BitmapFont& font = *fonts_[f];
        for (std::size_t page = 0; page < font.atlasPages.size(); ++page) {
            const BitmapFont::AtlasPage& atlas = font.atlasPages[page];
            const float sScale = 1.0F / static_cast<float>(atlas.width);
            const float tScale = 1.0F / static_cast<float>(atlas.height);
            // Each page refills vertices_ from the start; glDrawArrays has read the client arrays
            // by the time it returns, so the previous page's vertices may be overwritten.
            std::size_t used = 0;
            for (std::size_t k = 0; k < labels_.size(); ++k) {
                const Label& label = labels_[k];
                const Placed& placed = placed_[k];
                if (label.font != f || !placed.valid) continue;
                const float z = placed.depth * 2.0F - 1.0F;
                float rasterX = placed.x + label.shift;
                for (std::uint32_t g = 0; g < label.glyphCount; ++g) {
                    const auto& glyph = font.atlasGlyphs[static_cast<std::size_t>(glyphs_[label.firstGlyph + g])];
                    if (glyph.width > 0 && glyph.page == page) {
                        const float epsilon = 0.0001F;
                        // The small offset keeps rounding noise from moving a glyph by a pixel: a
                        // raster x of 100.99995 with origin 0 gives 101, not 100.
                        const float x0 = std::floor(rasterX + epsilon - glyph.xorig);
                        const float y0 = std::floor(placed.y + epsilon - glyph.yorig);
                        const float x1 = x0 + glyph.width, y1 = y0 + glyph.height;
                        // Texture coordinates lie on texel edges, giving one texel per pixel: x 32
                        // and width 8 on a page 256 wide run from 0.125 to 0.15625.
                        const float s0 = glyph.x * sScale, s1 = (glyph.x + glyph.width) * sScale;
                        const float t0 = glyph.y * tScale, t1 = (glyph.y + glyph.height) * tScale;
                        const float corners[4][4] = {
                            {x0, y0, s0, t0}, {x1, y0, s1, t0}, {x1, y1, s1, t1}, {x0, y1, s0, t1}};
                        // Growth at least doubles the size (36, 72, 144 floats for the first three
                        // quads), and the vector never shrinks, so later frames reuse it.
                        if (vertices_.size() < (used + 4) * kFloatsPerVertex)
                            vertices_.resize(std::max((used + 4) * kFloatsPerVertex, vertices_.size() * 2));
                        for (const auto& c : corners) {
                            float* v = vertices_.data() + used * kFloatsPerVertex;
                            v[0] = c[0] * toClip - 1.0F;
                            v[1] = c[1] * toClip - 1.0F;
                            v[2] = z;
                            v[3] = c[2];
                            v[4] = c[3];
                            v[5] = label.colour[0];
                            v[6] = label.colour[1];
                            v[7] = label.colour[2];
                            v[8] = label.colour[3];
                            ++used;
                        }
                    }
                    // Also advances past blank glyphs and those on other pages; otherwise the rest
                    // of the text would slide left on this page.
                    rasterX += glyph.advance;
                }
            }
            if (used == 0) continue;
            glBindTexture(GL_TEXTURE_2D, atlas.texture);
            const GLsizei stride = kFloatsPerVertex * sizeof(float);
            // The pointers are taken only after the page's last resize, since growing may move the
            // storage.
            glVertexPointer(3, GL_FLOAT, stride, vertices_.data());
            glTexCoordPointer(2, GL_FLOAT, stride, vertices_.data() + 3);
            glColorPointer(4, GL_FLOAT, stride, vertices_.data() + 5);
            glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(used));
        }
    }

    // The matrices are popped before the attributes, because glPopAttrib then brings back the
    // caller's matrix mode that these calls change.
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}
