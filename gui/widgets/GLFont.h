#pragma once

#include <QFont>

#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPaintDevice;

// Bitmap-font text for the OpenGL windows (fixed-function pipeline: display lists of glBitmap
// glyphs drawn at the current raster position). Every GL widget - the model views, the plots,
// the dialog previews - owns its fonts and makes them while its own context is current, since
// display lists belong to the context they were made in.
//
// Text is UTF-8. The glyphs of U+0000..U+00FF are made at creation as 256 consecutive display
// lists from listBase; any other character gets its own list the first time a text draws it
// (Chinese node names use the system's CJK font through Qt's font fallback). Widths are the
// advances QFontMetrics reports, in device-independent pixels of the device the font was made
// for. Malformed UTF-8 draws U+FFFD for each bad byte.
//
// The drawing functions do nothing for a null font or text, so a window whose fonts could not be
// made simply shows no text. Text whose raster position lies outside the view volume is not drawn
// (the OpenGL rule for invalid raster positions).
//
// Every font also keeps the same glyph bits in a glyph atlas (an alpha texture made on first use,
// one page while it can grow, more pages past the largest texture size), from which a
// GLLabelBatch draws many labels in one call.
struct BitmapFont {
    struct Glyph {
        unsigned list = 0;  // display list, 0 until first drawn
        int width = 0;
        int atlasIndex = -1;  // entry of atlasGlyphs, -1 until first batched
    };

    // A glyph's bits in the atlas: the same rectangle, origin and advance as its glBitmap.
    struct AtlasGlyph {
        std::uint16_t page = 0;
        std::uint16_t x = 0, y = 0;  // lower-left texel of the glyph's rows (bottom row first)
        std::uint16_t width = 0, height = 0;
        float xorig = 0, yorig = 0;
        float advance = 0;
    };
    struct AtlasPage {
        unsigned texture = 0;              // 0 until uploaded
        int width = 0, height = 0;         // texels (powers of two)
        std::vector<std::uint8_t> texels;  // 0 or 255, rows bottom to top
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool dirty = true;    // texels changed since the upload
        bool resized = true;  // size changed since the upload
    };

    int listBase = 0;               // first of the 256 lists of U+0000..U+00FF
    std::array<int, 256> widths{};  // advance of U+0000..U+00FF
    int height = 0;                 // the height asked for at creation
    bool symbolSet = false;         // face "symbol": letters are the Greek symbols

    QFont font;
    std::unordered_map<char32_t, Glyph> others;  // characters above U+00FF

    // Entries 0..255 are U+0000..U+00FF (made at creation); others are added on first use.
    std::vector<AtlasGlyph> atlasGlyphs;
    std::vector<AtlasPage> atlasPages;
    int atlasMaxSize = 0;  // largest texture side of the context, read at creation
};

// The atlas entry of a character (U+0000..U+00FF its own index; others rendered and packed on
// first use, with no GL context needed: the page is uploaded when next drawn). -1 for a null font.
int BitmapFontAtlasGlyph(BitmapFont* font, char32_t c);

// Bytes of the font's atlas kept in memory: the pages' texels and the glyph entries (the
// textures hold as many texels again).
std::size_t BitmapFontAtlasBytes(const BitmapFont* font);

// Uploads the pages changed since their last upload (GL context of the font current). Leaves the
// texture binding of GL_TEXTURE_2D as it was.
void BitmapFontUploadAtlas(BitmapFont* font);

// Makes a font of the face, height (pixels), weight (0 = normal, else 1..1000 as the usual font
// weights, 400 normal, 700 bold) and italic (0 or 1) for the GL context current now; `device` is
// the widget the context draws on (its DPI; may be null). The face "Arial" is the system's sans
// font; the face "symbol" (any case) maps the Latin letters to the Greek ones as the classic
// symbol character set does. Returns null when no context is current or no display lists can be
// had. The caller owns the result and frees it with BitmapFontDelete (same context current).
BitmapFont* BitmapFontCreate(QPaintDevice* device, const char* face, int height, int weight, int italic);

// Frees the font's display lists and the record; null is allowed.
void BitmapFontDelete(BitmapFont* font);

// Draws the UTF-8 text at the current raster position; each glyph advances the raster position by
// its width.
void BitmapFontPuts(BitmapFont* font, const char* text);

// Draws the UTF-8 text aligned on the current raster position: align < 0 ends the text there,
// align = 0 centres it (the shift is half the width rounded toward zero), align > 0 starts it
// there. Names and legends are drawn with this, never passed as a format.
void BitmapFontPutsAligned(BitmapFont* font, int align, const char* text);

// Formats the arguments by the printf format (numbers in the C locale whatever the process
// locale; at most 1023 bytes, cut at a character boundary), then draws it as BitmapFontPutsAligned.
void BitmapFontPrintf(BitmapFont* font, int align, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// --- Pieces usable without a GL context -------------------------------------------------------

// Whether the face selects the symbol character set ("symbol" compared without regard to case).
bool BitmapFontIsSymbolFace(const char* face);

// The Qt font a bitmap font of these arguments draws its glyphs with (BitmapFontCreate's):
// "Arial" is the system's sans font, without antialiasing, `height` pixels high (0: Qt's size).
QFont BitmapFontFace(const char* face, int height, int weight, int italic);

// The character a byte stands for in the symbol character set (Greek letters for the Latin ones,
// the others unchanged).
char32_t BitmapFontSymbolChar(char32_t c);

// The horizontal raster move that aligns a text of the total width: -width for align < 0,
// -width / 2 rounded toward zero for align = 0, 0 for align > 0.
int BitmapFontAlignShift(int totalWidth, int align);

// Decodes one UTF-8 character starting at text[pos] and advances pos; a malformed or cut
// sequence gives U+FFFD and advances by one byte.
char32_t BitmapFontDecodeUtf8(std::string_view text, std::size_t& pos);

// Formats into the buffer as BitmapFontPrintf does: C locale, cut to size - 1 bytes at a
// character boundary. Returns the length written.
int BitmapFontFormat(char* buffer, std::size_t size, const char* format, std::va_list args);
int BitmapFontFormat(char* buffer, std::size_t size, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// Sum of the advances of the text's characters (characters above U+00FF measured once and kept).
int BitmapFontTextWidth(BitmapFont* font, std::string_view text);
