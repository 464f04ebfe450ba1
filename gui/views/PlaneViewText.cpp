/*
 * Draws labels by painting each text once with Qt and packing it into a one-bit bitmap for OpenGL.
 * Print asks Render for the bitmap, which comes from the cache or is built and stored there, then
 * shifts the raster position and draws. The cache key is the text alone, which suffices because
 * the font is set once, in the constructor.
 */
#include "views/PlaneViewText.h"

#include "views/PlaneViewGeometry.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <GL/gl.h>

#include <algorithm>

PlaneLabelFont::PlaneLabelFont(int pixelHeight, bool italic) : height_(std::max(1, pixelHeight))
{
    font_.setFamily("Sans Serif");
    font_.setStyleHint(QFont::SansSerif);
    font_.setPixelSize(height_);
    font_.setItalic(italic);
}

int PlaneLabelFont::TextWidth(const std::string& text) const
{
    return QFontMetrics(font_).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

const PlaneLabelFont::Bitmap& PlaneLabelFont::Render(const std::string& text)
{
    // Labels repeat from paint to paint (names, load values); a bounded cache keeps them.
    if (const auto found = cache_.find(text); found != cache_.end()) return found->second;
    // Clearing ends every reference handed out before, so a caller must finish with one bitmap
    // before it asks for the next.
    if (cache_.size() > 20000) cache_.clear();

    Bitmap bitmap;
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(font_);
    bitmap.advance = metrics.horizontalAdvance(string);
    bitmap.width = std::max(1, bitmap.advance);
    bitmap.height = std::max(1, metrics.height());
    bitmap.descent = metrics.descent();
    QImage image(bitmap.width, bitmap.height, QImage::Format_Grayscale8);
    image.fill(0);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), string);
    }
    const int rowBytes = (bitmap.width + 7) / 8;
    bitmap.bits.assign(static_cast<std::size_t>(rowBytes * bitmap.height), 0);
    for (int row = 0; row < bitmap.height; ++row) {
        // QImage stores its top row first and glBitmap wants the bottom row first. Pixel x = 10
        // becomes bit 0x20 of byte 1.
        const uchar* line = image.constScanLine(bitmap.height - 1 - row);
        std::uint8_t* out = bitmap.bits.data() + static_cast<std::size_t>(row * rowBytes);
        for (int x = 0; x < bitmap.width; ++x)
            if (line[x] >= 128) out[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    return cache_.emplace(text, std::move(bitmap)).first->second;
}

void PlaneLabelFont::Print(int alignment, const std::string& text)
{
    if (text.empty()) return;
    const Bitmap& bitmap = Render(text);
    // Rows are padded to whole bytes only; the default alignment of 4 would misread them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Move the raster position by the alignment, then draw with the baseline at the position.
    const int shift = planeview::LabelShift(alignment, bitmap.advance);
    if (shift != 0) glBitmap(0, 0, 0, 0, static_cast<GLfloat>(shift), 0, nullptr);
    glBitmap(bitmap.width, bitmap.height, 0, static_cast<GLfloat>(bitmap.descent),
             static_cast<GLfloat>(bitmap.advance), 0, bitmap.bits.data());
}
