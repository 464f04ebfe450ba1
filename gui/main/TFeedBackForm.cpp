/*
 * Builds the contact window, a top-level window even when it has a parent, and centres it on the
 * primary screen.
 */
#include "main/TFeedBackForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TFeedBackForm::TFeedBackForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Contact us");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("KORVAL: three-dimensional structural and earthquake analysis", this));
    layout->addWidget(new QLabel("NEPRAL structural engineering software", this));
    layout->addWidget(new QLabel("Questions and reports: support@nepral.example", this));
    setFixedSize(420, 120);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Needs the fixed size set above: on a 1920x1080 screen at the origin, (959, 539) less
        // (209, 59) gives (750, 480).
        move(area.center() - rect().center());
    }
}
