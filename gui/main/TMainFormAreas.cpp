// AREAs and the distribution of their surface loads: making an AREA from four picked nodes, the
// area-load and area-data dialogs, the distribution mode and the distributions themselves (the
// work is AreaLoadDistribution's; the window adds its check marks, selection and views).

#include "main/TMainForm.h"

#include "dialogs/DialogRoles.h"
#include "model/AreaLoadDistribution.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"

#include <QAction>
#include <QToolButton>

namespace {

// A distribution with the window's mode, not copied into the load-case store.
AreaLoadDistribution DistributionIn(const std::string& mode)
{
    AreaLoadDistribution distribution;
    distribution.AreaLoadMode = mode;
    return distribution;
}

}  // namespace

void TMainForm::DistributeAreaLoads() { DistributionIn(AreaLoadMode).DistributeAreaLoads(); }

void TMainForm::DistributeAreaLoadsToNodes(const std::string& pattern)
{
    DistributionIn(AreaLoadMode).DistributeAreaLoadsToNodes(pattern);
}

void TMainForm::DistributeAreaLoadsToBeams(const std::string& pattern)
{
    DistributionIn(AreaLoadMode).DistributeAreaLoadsToBeams(pattern);
}

void TMainForm::ShowCaseLoads(const std::string& caseName)
{
    DisplayElementLoad = ElementDB->ComputeMaxElementLoads(caseName) ? 1 : 0;
    DisplayNodalLoad = NodeDB->ComputeMaxNodalLoads(caseName) ? 1 : 0;
    PushDisplayFlags();
}

void TMainForm::ShowAreaLoads()
{
    Display_Area = 1;
    DistributeAreaLoads();
    PushDisplayFlags();
}

// The corners are placed in the plane the plane view shows; without a plane view there is no
// such plane and nothing is made.
void TMainForm::AddAREAActionExecute(QObject*)
{
    if (PlaneView == nullptr) return;
    if (PickedNodes.size() != 4) return;
    AreaLoadDistribution::AddAREA(PlaneView->PlaneType, PickedNodes);
    ModelMayHaveChanged();
    ClearSelection();
    RepaintViews();
}

void TMainForm::AssignAreaLoadExecute(QObject*)
{
    ClearUndoHistory();
    MainFormDialog* dialog = CreateDialog(DialogNames::TAssignAreaLoadForm);
    if (dialog == nullptr) return;
    if (auto* areas = AsRole<AreaDialog>(dialog)) areas->SetAreas(SelectedAREAs);
    dialog->Fill();
    ShowDialog(dialog);
}

void TMainForm::ShowAreaDataClick(QObject*)
{
    if (SelectedAREAs.empty()) return;
    MainFormDialog* dialog = CreateDialog(DialogNames::TAreaDataForm);
    if (dialog == nullptr) return;
    if (auto* areas = AsRole<AreaDialog>(dialog)) areas->SetCurrentArea(SelectedAREAs.front());
    ShowDialog(dialog);
}

namespace {

void SwitchMode(TMainForm& form, const char* mode)
{
    form.SpeedButton9Click(form.SpeedButton9);
    form.SpeedButton9->setChecked(true);
    const bool beams = std::string(mode) == AreaLoadDistribution::kByBeamSpanLoad;
    form.byBeamSpanLoad->setChecked(beams);
    form.byNodalLoad->setChecked(!beams);
    form.AreaLoadMode = mode;
    // Copies the mode into the load-case store, distributes and says "Done!".
    DistributionIn(mode).SwitchAreaLoadMode(mode);
}

}  // namespace

void TMainForm::byBeamSpanLoadClick(QObject*) { SwitchMode(*this, AreaLoadDistribution::kByBeamSpanLoad); }

void TMainForm::byNodalLoadClick(QObject*) { SwitchMode(*this, AreaLoadDistribution::kByNodalLoad); }
