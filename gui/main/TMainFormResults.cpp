// Result displays.
// Handlers that are still empty do nothing yet.

#include "main/TMainForm.h"

#include <QTimer>
#include <QToolButton>

void TMainForm::AssignGroupColors() {}

void TMainForm::Timer1Timer(QObject*) {}

void TMainForm::Timer2Timer(QObject*) {}

void TMainForm::Timer3Timer(QObject*) {}

// "Show Structure": the animations stop, the result readers go, the selection is emptied and the
// views show the model.
void TMainForm::SpeedButton9Click(QObject*)
{
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    FreeResultReaders();
    ClearSelection();
    MODEL_VIEW = 1;
    MODE_SHAPE_VIEW = DEFORMED_SHAPE_VIEW = GROUP_VIEW = 0;
    SpeedButton9->setChecked(true);
    RepaintViews();
}

void TMainForm::Structure1Click(QObject* Sender)
{
    SpeedButton9Click(Sender);
}
