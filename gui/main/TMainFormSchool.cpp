// The school-building evaluation tools: their windows get the model's state from here, and the
// sections of the model are changed on their behalf.

#include "main/TMainForm.h"

#include "base/PlatformUi.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/TSetSchoolHingePropertyForm.h"
#include "model/ElementDB.h"
#include "model/ForceGpDB.h"
#include "model/LineElement.h"
#include "records/AnalysisFactory.h"
#include "records/SectionFlyweight.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QToolButton>
#include <QWidget>

namespace {

constexpr const char* kSaveFirst = "Please save as an input file and then run it again!";

// Runs the section operation on the section of every selected line element, in selection order
// (a shared section once per element); an element without a section is passed over.
void ModifySelectedSections(TMainForm& form, void (SectionFlyweight::*operation)())
{
    if (form.SelectedLineElements.empty()) return;
    form.ClearUndoHistory();
    if (!PlatformUi::Current().Confirm("Do you want to modify the RC Section?", "Please note")) return;
    for (LineElement* element : form.SelectedLineElements)
        if (element != nullptr && element->section != nullptr) (element->section->*operation)();
    form.RepaintViews();
}

}  // namespace

// "Durnal": the performance ground-acceleration window on the model's push-over curve; the one
// open is brought to the front.
void TMainForm::SpeedButton31Click(QObject*)
{
    SetSaveEnabled(true);
    if (BringForward(DialogNames::TPGA_CALCULATE_Form)) return;
    MainFormDialog* dialog = CreateDialog(DialogNames::TPGA_CALCULATE_Form);
    if (dialog == nullptr) return;
    if (auto* tool = AsRole<SchoolToolDialog>(dialog)) {
        tool->SetPushoverDirection(AnalysisFactory->GetPushoverDirection());
        tool->SetAnimationMemoryBudget(AnimationMemoryBudget);
        tool->SetModelBasePath(ModelBasePath);
        tool->Prepare();
    }
    ShowDialog(dialog);
}

// "Vosk": a gravity run without braces, then the hinge-property dialog with the model path and the
// force groups.
void TMainForm::SpeedButton32Click(QObject*)
{
    if (ModelBasePath.empty()) {
        PlatformUi::Current().ShowMessage(kSaveFirst);
        return;
    }
    RunMRFGravityAnalysis1Click(this);
    MainFormDialog* dialog = CreateDialog(DialogNames::TSetSchoolHingePropertyForm);
    if (dialog == nullptr) return;
    if (auto* tool = AsRole<SchoolToolDialog>(dialog)) {
        // The input file the run has just read: the run's results must not be older.
        tool->SetModelBasePath(ModelBasePath);
        tool->SetForceGroupItems(ForceGpDB->GetGroupNames(), "");
    }
    // OK names a run that ended without its results as failed, with the engine's reason.
    if (auto* vosk = dynamic_cast<TSetSchoolHingePropertyForm*>(dialog))
        vosk->SetRunEndQuery([this]() -> std::optional<EngineRunController::End> {
            if (Engine.IsRunning()) return std::nullopt;
            return LastEngineRunEnd;
        });
    ShowDialog(dialog);
}

// "Plerime": the reinforced-concrete members back on their parent sections.
void TMainForm::SpeedButton33Click(QObject*)
{
    if (ModelBasePath.empty()) {
        PlatformUi::Current().ShowMessage(kSaveFirst);
        return;
    }
    const WaitCursor hourglass;
    if (!PlatformUi::Current().Confirm("Return to the original state without the setting of Hinge Properties?",
                                       "Please note!"))
        return;
    ElementDB->RestoreParentSections();
    PlatformUi::Current().ShowMessage("Restore Successfully!");
    if (PlaneView != nullptr) PlaneView->FormPaint();
}

void TMainForm::Elastic1Click(QObject*) { ModifySelectedSections(*this, &SectionFlyweight::MakeElastic); }

void TMainForm::WOShearFailure1Click(QObject*) { ModifySelectedSections(*this, &SectionFlyweight::RemoveShearFailure); }

void TMainForm::SetBuildingOptions1Click(QObject* Sender) { SetDisplayItems1Click(Sender); }
