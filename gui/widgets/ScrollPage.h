#pragma once

#include <QFrame>
#include <QScrollArea>
#include <QSize>
#include <QWidget>

// What a page's scroll area asks its dialog for: Qt's share (at most some 36 x 24 lines, the rest
// of the page scrolls), or the whole page, so that the dialog opens showing all of it where the
// screen has the room and the page scrolls only in a smaller window.
enum class PageRoom { Share, Whole };

// A scroll area that asks for the whole of its page; it still shrinks to Qt's minimum.
class WholePageScrollArea final : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        if (widget() == nullptr) return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame, frame);
    }
};

// A dialog page in a scroll area, so that a tall (or wide) page does not make its dialog taller
// than a laptop's screen: the page keeps its own size and scrolls inside the space the dialog
// has. The scroll area is named after the page ("TabSheet3Scroll").
inline QScrollArea* ScrollPage(QWidget* page, PageRoom room = PageRoom::Share)
{
    QScrollArea* scroll = room == PageRoom::Whole ? new WholePageScrollArea : new QScrollArea;
    scroll->setObjectName(page->objectName() + "Scroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    return scroll;
}
