/*
 * Turns a Qt font into one-bit glyphs for OpenGL text, held both as display lists that call
 * glBitmap and as texels packed into alpha texture pages. Creation makes both forms for codes 0 to
 * 255; a higher character is measured, compiled or packed when first asked for and kept in the
 * font's map. Measuring and drawing decode UTF-8 with the same function, so the summed advances
 * match the raster moves. Creation needs a current GL context, printing starts at the current
 * raster position, and new atlas glyphs reach their texture through the upload call.
 */
#include "widgets/GLFont.h"

#include <QFontMetrics>
#include <QImage>
#include <QOpenGLContext>
#include <QPainter>
#include <QString>

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <locale.h>
#include <new>
#include <vector>

namespace {

// Stands for a byte the decoder cannot use. Being above U+00FF, it takes the on-demand glyph path
// like other high characters.
constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kFormatBufferSize = 1024;

// A code point above U+FFFF becomes two UTF-16 units here, so the text cannot be built from a
// single QChar.
QString CharacterText(char32_t c) { return QString::fromUcs4(&c, 1); }

int Advance(const QFontMetrics& metrics, char32_t c) { return metrics.horizontalAdvance(CharacterText(c)); }

// A glyph's bitmap as glBitmap takes it: rows bottom to top, one byte per pixel (0 or 1), the
// origin at the glyph's pen position on the baseline.
struct GlyphImage {
    int width = 0, height = 0;
    float xorig = 0, yorig = 0;
    std::vector<std::uint8_t> pixels;  // empty for a glyph without pixels
};

// The bitmap spans the font's full ascent and descent, and in width both the ink and the advance.
// With ink from -2 to 7 and an advance of 9, left is -2, right is max(8, 9) = 9, the width is 11
// and xorig is 2.
GlyphImage RenderGlyph(const QFont& font, const QFontMetrics& metrics, char32_t c, int advance)
{
    const QString text = CharacterText(c);
    const QRect box = metrics.boundingRect(text);
    const int left = std::min(box.left(), 0);
    // QRect::right() is the last column inside the box, hence the 1 added to get an exclusive
    // edge.
    const int right = std::max(box.right() + 1, advance);
    const int width = std::max(right - left, 0);
    const int ascent = metrics.ascent();
    const int descent = metrics.descent();
    const int height = std::max(ascent + descent, 0);

    GlyphImage glyph;
    glyph.xorig = static_cast<float>(-left);
    glyph.yorig = static_cast<float>(descent);
    if (width > 0 && height > 0) {
        QImage image(width, height, QImage::Format_Grayscale8);
        image.fill(0);
        {
            // The inner scope ends the painter before the image's rows are read.
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(QPoint(-left, ascent), text);
        }
        glyph.width = width;
        glyph.height = height;
        glyph.pixels.assign(static_cast<std::size_t>(width) * height, 0);
        for (int row = 0; row < height; ++row) {
            // QImage stores its top row first while glBitmap wants the bottom row first, so the
            // rows are taken in reverse. The baseline then lies `descent` rows above the bottom,
            // which is yorig.
            const uchar* line = image.constScanLine(height - 1 - row);
            std::uint8_t* out = glyph.pixels.data() + static_cast<std::size_t>(row) * width;
            // The cut at half intensity leaves pure on or off pixels even if the painter delivered
            // grey edges.
            for (int x = 0; x < width; ++x) out[x] = line[x] >= 128 ? 1 : 0;
        }
    }
    return glyph;
}

// Compiles the glyph into display list `list`: a glBitmap (most significant bit first) moving the
// raster position by the advance.
void CompileGlyph(unsigned list, const GlyphImage& glyph, int advance)
{
    std::vector<GLubyte> bits;
    // Rounds up to whole bytes: 11 pixels take 2 bytes. Pixel 10 then lands in byte 1 under the
    // mask 0x80 >> 2 = 0x20.
    const int rowBytes = (glyph.width + 7) / 8;
    if (!glyph.pixels.empty()) {
        bits.assign(static_cast<std::size_t>(rowBytes) * glyph.height, 0);
        for (int row = 0; row < glyph.height; ++row) {
            const std::uint8_t* in = glyph.pixels.data() + static_cast<std::size_t>(row) * glyph.width;
            GLubyte* out = bits.data() + static_cast<std::size_t>(row) * rowBytes;
            for (int x = 0; x < glyph.width; ++x)
                if (in[x] != 0) out[x / 8] |= static_cast<GLubyte>(0x80u >> (x % 8));
        }
    }
    glNewList(list, GL_COMPILE);
    // A glyph without pixels still gets a list: a bitmap of size zero draws nothing but moves the
    // raster position, as a space must.
    glBitmap(bits.empty() ? 0 : glyph.width, bits.empty() ? 0 : glyph.height, glyph.xorig, glyph.yorig,
             static_cast<GLfloat>(advance), 0.0F, bits.empty() ? nullptr : bits.data());
    glEndList();
}

constexpr int kAtlasWidth = 512;
constexpr int kAtlasFirstHeight = 128;
constexpr int kAtlasPadding = 1;  // texels between glyphs

// Packs the glyph into the font's atlas (shelves of rows; a page doubles its height while it may,
// then a new page starts) and returns its entry.
BitmapFont::AtlasGlyph PackGlyph(BitmapFont* font, const GlyphImage& glyph, int advance)
{
    BitmapFont::AtlasGlyph entry;
    entry.xorig = glyph.xorig;
    entry.yorig = glyph.yorig;
    entry.advance = static_cast<float>(advance);
    if (glyph.pixels.empty()) return entry;
    const int maxSize = std::max(font->atlasMaxSize, 64);
    const int w = glyph.width, h = glyph.height;
    if (w + kAtlasPadding > std::max(kAtlasWidth, maxSize) || h + kAtlasPadding > maxSize) return entry;  // never fits
    // The width is at least 512, or the next power of two that holds the glyph, within the texture
    // limit: a glyph 600 wide needs 601 texels and gets 1024. The height starts at 128 and doubles
    // until the glyph fits, so one 200 high gets 256.
    const auto newPage = [&] {
        BitmapFont::AtlasPage page;
        page.width =
            std::min(std::max(kAtlasWidth, 1 << static_cast<int>(std::ceil(std::log2(w + kAtlasPadding)))), maxSize);
        page.height = std::min(kAtlasFirstHeight, maxSize);
        while (page.height < h + kAtlasPadding) page.height *= 2;
        page.texels.assign(static_cast<std::size_t>(page.width) * page.height, 0);
        font->atlasPages.push_back(std::move(page));
    };
    if (font->atlasPages.empty()) newPage();
    // Only the last page is tried; earlier pages are not searched for gaps. The page pointer is
    // fetched anew on each pass because adding a page can move the vector's storage.
    for (;;) {
        BitmapFont::AtlasPage* page = &font->atlasPages.back();
        // The glyph would pass the right edge, so a new shelf starts above the tallest glyph of
        // this one. With shelfX 505 and w 8, 505 + 8 + 1 = 514 exceeds 512.
        if (page->shelfX + w + kAtlasPadding > page->width) {
            page->shelfY += page->shelfHeight;
            page->shelfX = 0;
            page->shelfHeight = 0;
        }
        if (page->width < w + kAtlasPadding) {
            newPage();
            continue;
        }
        // Growing in height alone keeps the row stride, so existing texels stay in place and
        // resize() only appends zero rows. The resized flag makes the upload allocate the texture
        // again at the new size.
        while (page->shelfY + h + kAtlasPadding > page->height && page->height * 2 <= maxSize) {
            page->height *= 2;
            page->texels.resize(static_cast<std::size_t>(page->width) * page->height, 0);
            page->resized = true;
        }
        if (page->shelfY + h + kAtlasPadding > page->height) {
            newPage();
            continue;
        }
        entry.page = static_cast<std::uint16_t>(font->atlasPages.size() - 1);
        entry.x = static_cast<std::uint16_t>(page->shelfX);
        entry.y = static_cast<std::uint16_t>(page->shelfY);
        entry.width = static_cast<std::uint16_t>(w);
        entry.height = static_cast<std::uint16_t>(h);
        for (int row = 0; row < h; ++row) {
            const std::uint8_t* in = glyph.pixels.data() + static_cast<std::size_t>(row) * w;
            std::uint8_t* out =
                page->texels.data() + static_cast<std::size_t>(page->shelfY + row) * page->width + page->shelfX;
            for (int x = 0; x < w; ++x) out[x] = in[x] != 0 ? 255 : 0;
        }
        // The padding is counted to the right of and above the glyph, which keeps neighbours one
        // empty texel apart.
        page->shelfX += w + kAtlasPadding;
        page->shelfHeight = std::max(page->shelfHeight, h + kAtlasPadding);
        page->dirty = true;
        return entry;
    }
}

// The glyph of a character above U+00FF, made when first needed. Its list is made only when a GL
// context is current (drawing); measuring needs none.
BitmapFont::Glyph& OtherGlyph(BitmapFont* font, char32_t c, bool needList)
{
    auto found = font->others.find(c);
    if (found == font->others.end()) {
        const QFontMetrics metrics(font->font);
        found = font->others.emplace(c, BitmapFont::Glyph{0, Advance(metrics, c)}).first;
    }
    BitmapFont::Glyph& glyph = found->second;
    if (needList && glyph.list == 0 && QOpenGLContext::currentContext() != nullptr) {
        const GLuint list = glGenLists(1);
        if (list != 0) {
            const QFontMetrics metrics(font->font);
            glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            CompileGlyph(list, RenderGlyph(font->font, metrics, c, glyph.width), glyph.width);
            glPopClientAttrib();
            glyph.list = list;
        }
    }
    return glyph;
}

// Made once and kept for the whole run, so formatting does not create a locale at each call.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Length of the longest prefix of text[0..length) that ends on a whole UTF-8 character.
std::size_t WholeCharacters(const char* text, std::size_t length)
{
    std::size_t start = length;
    std::size_t back = 0;
    while (start > 0 && back < 4) {
        const auto byte = static_cast<unsigned char>(text[start - 1]);
        if ((byte & 0xC0) != 0x80) {
            const std::size_t need = byte < 0x80             ? 1
                                     : (byte & 0xE0) == 0xC0 ? 2
                                     : (byte & 0xF0) == 0xE0 ? 3
                                     : (byte & 0xF8) == 0xF0 ? 4
                                                             : 1;
            return (length - (start - 1) >= need) ? length : start - 1;
        }
        --start;
        ++back;
    }
    return length;
}

}  // namespace

// Compares the whole name without regard to case: "Symbol" matches, "Symbol MT" does not. A null
// name is no match.
bool BitmapFontIsSymbolFace(const char* face)
{
    if (face == nullptr) return false;
    static constexpr char kSymbol[] = "symbol";
    std::size_t i = 0;
    for (; face[i] != '\0' && i < sizeof kSymbol - 1; ++i)
        if (std::tolower(static_cast<unsigned char>(face[i])) != kSymbol[i]) return false;
    return i == sizeof kSymbol - 1 && face[i] == '\0';
}

// The sign of the height is dropped, so -12 and 12 both mean 12 pixels; 0 keeps Qt's default size,
// and a weight of 0 or less its default weight. Asking for no antialiasing suits the one-bit
// glyphs made from the font.
QFont BitmapFontFace(const char* face, int height, int weight, int italic)
{
    const QString family = QString::fromUtf8(face != nullptr ? face : "");
    QFont qfont(family.compare("Arial", Qt::CaseInsensitive) == 0 ? QString("Sans Serif") : family);
    qfont.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    if (height != 0) qfont.setPixelSize(height < 0 ? -height : height);
    if (weight > 0) qfont.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    qfont.setItalic(italic != 0);
    return qfont;
}

// Each table is indexed by the letter's distance from A or a: 'Q' is entry 16 and gives U+0398.
// Digits, punctuation and other characters pass through unchanged.
char32_t BitmapFontSymbolChar(char32_t c)
{
    // The classic symbol set puts the Greek letters on the Latin ones, in its own order.
    static constexpr char32_t kUpper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                            0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                            0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
    static constexpr char32_t kLower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                            0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                            0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
    if (c >= U'A' && c <= U'Z') return kUpper[c - U'A'];
    if (c >= U'a' && c <= U'z') return kLower[c - U'a'];
    return c;
}

// Gives the move to make before drawing: a negative align ends the text at the current position, 0
// centres it and a positive one starts it there. A centred width of 7 moves by -3.
int BitmapFontAlignShift(int totalWidth, int align)
{
    if (align < 0) return -totalWidth;
    if (align == 0) return -(totalWidth / 2);  // integer division rounds toward zero
    return 0;
}

// Needs pos < text.size() and moves it on by at least one byte, so the callers' loops end. The
// bytes C3 A9 give (3 << 6) | 0x29 = 0xE9. On an error one byte is consumed, so a broken sequence
// can yield several replacement characters.
char32_t BitmapFontDecodeUtf8(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t need = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        need = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 3, c = lead & 0x07, least = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // The last continuation byte would sit at pos + need, so that index must lie inside the text.
    if (pos + need >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        const auto byte = static_cast<unsigned char>(text[pos + k]);
        if ((byte & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        c = (c << 6) | (byte & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the least value 0x80), values past the
    // Unicode range, and surrogates.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += need + 1;
    return c;
}

// Returns null without a current context, memory or display lists. The caller owns the result and
// releases it with BitmapFontDelete.
BitmapFont* BitmapFontCreate(QPaintDevice* device, const char* face, int height, int weight, int italic)
{
    if (QOpenGLContext::currentContext() == nullptr) return nullptr;
    auto* font = new (std::nothrow) BitmapFont;
    if (font == nullptr) return nullptr;
    // The 256 names are consecutive, so drawing finds a character's list by adding its code to the
    // base.
    const GLuint base = glGenLists(256);
    if (base == 0) {
        delete font;
        return nullptr;
    }
    font->listBase = static_cast<int>(base);
    font->height = height;
    font->symbolSet = BitmapFontIsSymbolFace(face);

    const QFont qfont = BitmapFontFace(face, height, weight, italic);
    font->font = qfont;

    const QFontMetrics metrics = device != nullptr ? QFontMetrics(qfont, device) : QFontMetrics(qfont);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // 1024 serves as the limit when the query reports nothing usable.
    font->atlasMaxSize = maxSize > 0 ? static_cast<int>(maxSize) : 1024;
    font->atlasGlyphs.reserve(512);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (char32_t code = 0; code < 256; ++code) {
        // The Greek mapping is applied here alone: lists, widths and atlas entries stay keyed by
        // the original code, so text is measured and drawn without mapping it again.
        const char32_t shown = font->symbolSet ? BitmapFontSymbolChar(code) : code;
        const int advance = Advance(metrics, shown);
        font->widths[code] = advance;
        const GlyphImage glyph = RenderGlyph(qfont, metrics, shown, advance);
        CompileGlyph(base + code, glyph, advance);
        // One entry is pushed per code, even for an empty glyph, so the index equals the code.
        // BitmapFontAtlasGlyph relies on this.
        font->atlasGlyphs.push_back(PackGlyph(font, glyph, advance));
    }
    glPopClientAttrib();
    return font;
}

// Call it with the font's GL context current: the lists and textures are deleted only then, while
// the memory is freed either way. Null does nothing.
void BitmapFontDelete(BitmapFont* font)
{
    if (font == nullptr) return;
    if (QOpenGLContext::currentContext() != nullptr) {
        glDeleteLists(static_cast<GLuint>(font->listBase), 256);
        for (const auto& entry : font->others)
            if (entry.second.list != 0) glDeleteLists(entry.second.list, 1);
        for (const BitmapFont::AtlasPage& page : font->atlasPages)
            if (page.texture != 0) glDeleteTextures(1, &page.texture);
    }
    delete font;
}

// Returns an index into atlasGlyphs, or -1 for a null font. It needs no GL context, but a glyph
// packed here marks its page dirty, so BitmapFontUploadAtlas must run before the texture is drawn
// from.
int BitmapFontAtlasGlyph(BitmapFont* font, char32_t c)
{
    if (font == nullptr) return -1;
    if (c < 256) return static_cast<int>(c);
    BitmapFont::Glyph& glyph = OtherGlyph(font, c, false);
    if (glyph.atlasIndex < 0) {
        const QFontMetrics metrics(font->font);
        const GlyphImage image = RenderGlyph(font->font, metrics, c, glyph.width);
        // The index is taken before the push, when the size equals the new entry's position. It is
        // stored even if the glyph got no place, so the packing is not repeated.
        glyph.atlasIndex = static_cast<int>(font->atlasGlyphs.size());
        font->atlasGlyphs.push_back(PackGlyph(font, image, glyph.width));
    }
    return glyph.atlasIndex;
}

// Counts reserved capacity, not just the part in use, of the entries and the pages' texels.
// Texture memory is not included.
std::size_t BitmapFontAtlasBytes(const BitmapFont* font)
{
    if (font == nullptr) return 0;
    std::size_t bytes = font->atlasGlyphs.capacity() * sizeof(BitmapFont::AtlasGlyph);
    for (const BitmapFont::AtlasPage& page : font->atlasPages) bytes += page.texels.capacity();
    return bytes;
}

// Needs a current GL context once there is something to send. The caller's 2-D texture binding and
// unpack settings are put back at the end.
void BitmapFontUploadAtlas(BitmapFont* font)
{
    if (font == nullptr) return;
    // With nothing changed since the last upload the function returns before it touches GL, so it
    // is cheap to call before each drawing.
    bool any = false;
    for (const BitmapFont::AtlasPage& page : font->atlasPages)
        any = any || page.dirty || page.resized || page.texture == 0;
    if (!any) return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A row length or skip left by other code would make GL read the tightly packed texels from
    // wrong places.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    for (BitmapFont::AtlasPage& page : font->atlasPages) {
        if (page.texture == 0) {
            glGenTextures(1, &page.texture);
            // A new texture has no storage yet, so it must go through glTexImage2D below.
            page.resized = true;
        }
        if (!page.dirty && !page.resized) continue;
        glBindTexture(GL_TEXTURE_2D, page.texture);
        if (page.resized) {
            // Nearest filtering keeps the one-bit glyph edges sharp when a texel maps to a pixel.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, page.width, page.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                         page.texels.data());
        } else {
            // The size is unchanged, so the whole page is rewritten into the storage the texture
            // already has.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.width, page.height, GL_ALPHA, GL_UNSIGNED_BYTE,
                            page.texels.data());
        }
        page.dirty = page.resized = false;
    }
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

// Adds the advances of single characters, without kerning, just as the lists move the raster
// position. It works without a GL context, since it asks for no lists.
int BitmapFontTextWidth(BitmapFont* font, std::string_view text)
{
    if (font == nullptr) return 0;
    int sum = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = BitmapFontDecodeUtf8(text, pos);
        sum += c < 256 ? font->widths[c] : OtherGlyph(font, c, false).width;
    }
    return sum;
}

void BitmapFontPuts(BitmapFont* font, const char* text)
{
    if (font == nullptr || text == nullptr || *text == '\0') return;
    const std::string_view view(text);
    // Lists are called in batches from a fixed buffer: one glCallLists for a label of ordinary length.
    GLuint batch[256];
    GLsizei count = 0;
    // The batch holds full list names, so the list base must be 0 while it is called; the
    // attribute stack restores the caller's base.
    glPushAttrib(GL_LIST_BIT);
    glListBase(0);
    std::size_t pos = 0;
    while (pos < view.size()) {
        const char32_t c = BitmapFontDecodeUtf8(view, pos);
        GLuint list = 0;
        if (c < 256) {
            list = static_cast<GLuint>(font->listBase) + c;
        } else {
            auto found = font->others.find(c);
            if (found == font->others.end() || found->second.list == 0) {
                // Making a list between calls: flush what is batched first.
                if (count > 0) glCallLists(count, GL_UNSIGNED_INT, batch);
                count = 0;
                list = OtherGlyph(font, c, true).list;
            } else {
                list = found->second.list;
            }
        }
        // List 0 means none could be made, and the character is left out.
        if (list == 0) continue;
        batch[count++] = list;
        // A full batch is sent at once to keep the next write inside the array: 300 characters go
        // out as 256 and then 44.
        if (count == static_cast<GLsizei>(std::size(batch))) {
            glCallLists(count, GL_UNSIGNED_INT, batch);
            count = 0;
        }
    }
    if (count > 0) glCallLists(count, GL_UNSIGNED_INT, batch);
    glPopAttrib();
}

void BitmapFontPutsAligned(BitmapFont* font, int align, const char* text)
{
    if (font == nullptr || text == nullptr) return;
    const int shift = BitmapFontAlignShift(BitmapFontTextWidth(font, text), align);
    // An empty bitmap moves the raster position in window pixels. Unlike a new glRasterPos, the
    // move is not clipped, so text may start beyond the window's edge and still show its visible
    // part.
    if (shift != 0) glBitmap(0, 0, 0.0F, 0.0F, static_cast<GLfloat>(shift), 0.0F, nullptr);
    BitmapFontPuts(font, text);
}

// Returns the byte count without the terminator, and leaves the buffer terminated whenever it has
// room for a byte. The arguments are used up by the call; va_end remains with the caller.
int BitmapFontFormat(char* buffer, std::size_t size, const char* format, std::va_list args)
{
    if (buffer == nullptr || size == 0) return 0;
    buffer[0] = '\0';
    if (format == nullptr) return 0;
    // The C locale keeps the decimal point a dot whatever the user's language. uselocale changes
    // the calling thread alone, and the previous locale comes back right after formatting.
    const locale_t previous = uselocale(CLocale());
    const int written = std::vsnprintf(buffer, size, format, args);
    uselocale(previous);
    if (written < 0) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t length = std::min(static_cast<std::size_t>(written), size - 1);
    // vsnprintf reports the full length even when it cuts. With size 8 and 10 bytes wanted, 7
    // remain, and fewer if the cut splits a UTF-8 character.
    if (static_cast<std::size_t>(written) > size - 1) {
        length = WholeCharacters(buffer, length);
        buffer[length] = '\0';
    }
    return static_cast<int>(length);
}

int BitmapFontFormat(char* buffer, std::size_t size, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    // Passing a va_list selects the overload above, not this one again.
    const int length = BitmapFontFormat(buffer, size, format, args);
    va_end(args);
    return length;
}

// Text beyond 1023 bytes is cut at a whole character before it is measured, so the alignment fits
// what is drawn.
void BitmapFontPrintf(BitmapFont* font, int align, const char* format, ...)
{
    if (font == nullptr || format == nullptr) return;
    char buffer[kFormatBufferSize];
    std::va_list args;
    va_start(args, format);
    BitmapFontFormat(buffer, sizeof buffer, format, args);
    va_end(args);
    BitmapFontPutsAligned(font, align, buffer);
}
