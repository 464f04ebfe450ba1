// The text viewers of the engine's result files and of model files.
#include "main/TMainForm.h"

#include "base/ModelPaths.h"
#include "base/PlatformUi.h"

namespace {

constexpr const char* ViewFilter = "KORVAL|*.ipt|SAP7XX|*.s2k|All|*";

}  // namespace

void TMainForm::ShowModelTextFile(const std::string& suffix)
{
    PlatformUi& ui = PlatformUi::Current();
    // The engine names its files in its own case (".Echo", ".Eigen"): the suffix is matched
    // whatever its case, the model's own path exactly.
    const std::string found = ModelPaths::FindWithSuffix(ModelBasePath, suffix);
    if (found.empty()) {
        ui.ShowMessage(ModelBasePath + suffix + "  does not exist!");
        return;
    }
    if (!ui.ShowTextFile(found)) ui.ShowMessage("Cannot read file " + found);
}

void TMainForm::Opentheiptfile1Click(QObject*) { ShowModelTextFile(".ipt"); }
void TMainForm::ECHO1Click(QObject*) { ShowModelTextFile(".ECHO"); }
void TMainForm::OpentheECHO2file1Click(QObject*) { ShowModelTextFile(".ipt_echo"); }
void TMainForm::Eigen1Click(QObject*) { ShowModelTextFile(".EIGEN"); }
void TMainForm::OpentheENERGYfile1Click(QObject*) { ShowModelTextFile(".ENERGY"); }
void TMainForm::Lateral1Click(QObject*) { ShowModelTextFile("[LATERAL_CAPACITY_Calculated_by_VELDRUM].txt"); }
void TMainForm::HingeProperties1Click(QObject*) { ShowModelTextFile("[HINGE_PROPERTIES_Calculated_by_VELDRUM].txt"); }

void TMainForm::SpeedButton18Click(QObject*)
{
    SelectPointerTool();
    PlatformUi& ui = PlatformUi::Current();
    const std::string chosen = ui.OpenFileName(ViewFilter, ModelPaths::DialogFolder(InputFilePath));
    if (chosen.empty()) return;
    EnableSaveButton();
    if (!ui.ShowTextFile(chosen)) ui.ShowMessage("Cannot read file " + chosen);
}
