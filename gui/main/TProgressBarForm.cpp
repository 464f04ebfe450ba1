/*
 * Builds the busy window complete in its constructor and leaves progress to the holder, who sets
 * ProgressBar1 and Label1 directly.
 */
#include "main/TProgressBarForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TProgressBarForm::TProgressBarForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::WaitCursor);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    resize(360, 60);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Needs the final size, so it follows resize: on a 1920x1080 screen at the origin,
        // (959,539) - (179,29) puts the corner at (780,510).
        move(area.center() - rect().center());
    }
}
