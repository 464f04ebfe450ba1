#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct BitmapFont;

// Labels drawn from the fonts' glyph atlases: every label of one font (and atlas page) is one run
// of textured quads, and all of them go out in one glDrawArrays (OpenGL 1.1 vertex arrays).
//
// The picture is the one BitmapFontPutsAligned draws at a glRasterPos of the anchor: the anchor
// is projected on the CPU with the modelview, projection, viewport and depth range current at
// Draw (the arithmetic of the raster position, in single precision), a label whose anchor lies
// outside the view volume is not drawn, each glyph's lower-left pixel is
// floor(raster + 0.0001 - origin) and its pixels are the glyph's bits in the label's colour at the
// anchor's window depth (the caller's depth test, depth writes and blending apply). The colour is
// the raster colour the old call would have had: the colour given, which must have alpha > 0
// (the glyph's texels are cut out with an alpha test), lighting not applied.
//
// Usage (the fonts' GL context current for Add and Draw):
//     GLLabelBatch labels;                      // kept by the view
//     labels.Clear();                           // when the model or the display changes
//     labels.Add(font, -1, x, y, z, colour, node->name);   // anchor in model coordinates
//     ...
//     labels.Draw();                            // every frame, after setting the camera
// The texts are decoded at Add; Draw only projects the anchors and fills arrays it keeps, so once
// its arrays have grown a frame allocates nothing. The batch keeps the font pointers: Clear it
// before a font it holds is deleted or replaced.
//
// Order: labels of one font are drawn in the order they were added; fonts in the order first
// used. In GL_SELECT mode Draw draws nothing and sets the raster position at each valid anchor
// (as glRasterPos does for the old text, each gives a hit under the name loaded then).
class GLLabelBatch {
public:
    // A label's window depth is the projected anchor's, unless a depth in [0, 1] is given.
    static constexpr float kProjectedDepth = -1.0F;

    // Forgets the labels; the arrays keep their capacity.
    void Clear();
    // Adds a label anchored at (x, y, z) of the model coordinates current at Draw, aligned as
    // BitmapFontPutsAligned (align < 0 ends the text at the anchor, 0 centres it, > 0 starts it
    // there). A null font or an empty text adds nothing.
    void Add(BitmapFont* font, int align, float x, float y, float z, const std::array<float, 4>& colour,
             std::string_view text, float windowDepth = kProjectedDepth);
    // Draws every label (see above), restoring every GL state it touches.
    void Draw();

    bool Empty() const { return labels_.empty(); }
    std::size_t Size() const { return labels_.size(); }
    // Bytes the batch holds (labels, glyph indices and vertex arrays).
    std::size_t MemoryBytes() const;

private:
    struct Label {
        float x = 0, y = 0, z = 0;
        std::array<float, 4> colour{};
        float depth = kProjectedDepth;
        float shift = 0;               // raster move of the alignment
        std::uint32_t font = 0;        // index into fonts_
        std::uint32_t firstGlyph = 0;  // range of glyphs_
        std::uint32_t glyphCount = 0;
    };
    // Window position of a label's raster position, or false when it is invalid.
    struct Placed {
        float x = 0, y = 0, depth = 0;
        bool valid = false;
    };

    std::vector<Label> labels_;
    std::vector<std::int32_t> glyphs_;  // atlas entries of the labels' characters
    std::vector<BitmapFont*> fonts_;
    std::vector<Placed> placed_;
    std::vector<float> vertices_;  // x y z s t r g b a per vertex
};
