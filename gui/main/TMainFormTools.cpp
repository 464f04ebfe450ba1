// Tool modes, view planes, zoom, snapshots and printing.
// Handlers that are still empty do nothing yet.

#include "main/TMainForm.h"

#include <QButtonGroup>
#include <QToolButton>

void TMainForm::PushDisplayFlags() {}

void TMainForm::EnableSaveButton() {}

void TMainForm::ApplyViewPlaneSelection() {}

void TMainForm::FillViewPlaneCombo() {}

void TMainForm::PrintBitmapFile(const std::string&) {}

void TMainForm::SelectSpeedButtonClick(QObject*) {}

void TMainForm::PointertoSelect1Click(QObject*) {}

void TMainForm::RBSpeedButtonClick(QObject*) {}

void TMainForm::RubberBand1Click(QObject*) {}

void TMainForm::SpeedButton28Click(QObject*) {}

void TMainForm::IntersectingSelect1Click(QObject*) {}

void TMainForm::AddBeamColumnSpeedButtonClick(QObject*) {}

void TMainForm::AddTrussSpeedButtonClick(QObject*) {}

void TMainForm::SpeedButton19Click(QObject*) {}

void TMainForm::SpeedButton24Click(QObject*) {}

void TMainForm::SpeedButton15Click(QObject*) {}

void TMainForm::AddBeamColumn1Click(QObject*) {}

void TMainForm::AddTruss1Click(QObject*) {}

void TMainForm::AddDamper1Click(QObject*) {}

void TMainForm::AddNode1Click(QObject*) {}

void TMainForm::SanptoGridIntersections1Click(QObject*) {}

void TMainForm::SnaptoNodes1Click(QObject*) {}

void TMainForm::ShowPlaneComboBoxChange(QObject*) {}

void TMainForm::SpeedButton13Click(QObject*) {}

void TMainForm::SpeedButton14Click(QObject*) {}

void TMainForm::SpeedButton12Click(QObject*) {}

void TMainForm::SpeedButton21Click(QObject*) {}

void TMainForm::PrintSpeedButtonClick(QObject*) {}

void TMainForm::RepaintViews()
{
    ShowSelectionCount();
    if (View3D != nullptr) View3D->FormPaint();
    if (PlaneView != nullptr) PlaneView->FormPaint();
}

void TMainForm::ReleaseAddButtons()
{
    // The buttons are exclusive: lifting one needs the group's exclusivity off for a moment.
    ModeButtons->setExclusive(false);
    for (QToolButton* button : {AddNodeSpeedButton, AddBeamColumnSpeedButton, AddTrussSpeedButton, AddDamperSpeedButton})
        button->setChecked(false);
    ModeButtons->setExclusive(true);
}

bool TMainForm::IsAddModeActive() const
{
    for (const QToolButton* button : {AddNodeSpeedButton, AddBeamColumnSpeedButton, AddTrussSpeedButton,
                                      AddDamperSpeedButton, AddPanelSpeedButton, AddAREASpeedButton})
        if (button->isChecked()) return true;
    return false;
}
