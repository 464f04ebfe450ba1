#pragma once

#include <QFont>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Labels of the plane view drawn as OpenGL bitmaps at the current raster position, in the
// current raster colour (the colour set before glRasterPos), like a bitmap font of display lists.
// The glyphs come from a QFont of the given pixel height for every character of a UTF-8 text
// (fallback fonts supply what the face lacks, Chinese included); the widths from QFontMetrics.
// A text is drawn as it is, never read as a format. Alignment: below 0 the text ends at the
// raster position, 0 centres it (moving left by half its width, rounded towards zero), above 0 it
// starts there. Needs a current compatibility-profile context while printing.
class PlaneLabelFont {
public:
    // "Arial" is taken as the system's sans-serif face.
    PlaneLabelFont(int pixelHeight, bool italic);

    void Print(int alignment, const std::string& text);
    // Width in pixels of a text in this font.
    int TextWidth(const std::string& text) const;
    int Height() const { return height_; }

private:
    struct Bitmap {
        int width = 0;
        int height = 0;
        int descent = 0;
        int advance = 0;
        std::vector<std::uint8_t> bits;  // rows bottom-up, each padded to whole bytes
    };
    const Bitmap& Render(const std::string& text);

    QFont font_;
    int height_ = 0;
    std::unordered_map<std::string, Bitmap> cache_;
};
