#pragma once

#include <QFrame>
#include <QScrollArea>
#include <QWidget>

// A dialog page in a scroll area, so that a tall (or wide) page does not make its dialog taller
// than a laptop's screen: the page keeps its own size and scrolls inside the space the dialog
// has. The scroll area is named after the page ("TabSheet3Scroll").
inline QScrollArea* ScrollPage(QWidget* page)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(page->objectName() + "Scroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    return scroll;
}
