/*
 * Shows a byte colour as the Window background of a sunken frame and passes left clicks to a
 * callback.
 */
#include "widgets/ColourFrame.h"

#include <QColor>
#include <QMouseEvent>
#include <QPalette>

ColourFrame::ColourFrame(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // Without it Qt leaves the background unfilled, and the palette colour would not show.
    setAutoFillBackground(true);
    setMinimumSize(48, 24);
    SetBytes(bytes_);
}

void ColourFrame::SetBytes(const PlatformUi::Color& bytes)
{
    bytes_ = bytes;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(bytes[0], bytes[1], bytes[2]));
    setPalette(palette);
}

void ColourFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onClick) onClick();
}
