#include "main/TMainForm.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("KORVAL");
}
