/*
 * Wraps two plot windows so that the main window can handle them as MainFormDialog objects. Create
 * builds the window and returns a ResultWindowSeam parented to it, while Refresh goes back through
 * Widget to feed new energy data to an existing window.
 */
#include "dialogs/ResultWindowDialogs.h"

#include "dialogs/DialogContext.h"
#include "dialogs/MainFormDialog.h"
#include "files/ModelFileSession.h"
#include "plots/TDisplayResponseTimeHistoryForm.h"
#include "plots/TShowEnergyForm.h"
#include "results/ReadEnergy3D.h"

#include <QObject>
#include <QWidget>

#include <algorithm>

namespace {

// The main window's side of a result window that is no dialog of its own kind: it goes with the
// window (as its child).
class ResultWindowSeam final : public QObject, public MainFormDialog {
public:
    // The window is the QObject parent, so deleting it deletes the seam too; window_ is not an
    // owning pointer.
    explicit ResultWindowSeam(QWidget* window) : QObject(window), window_(window) {}
    QWidget* Widget() override { return window_; }

private:
    QWidget* window_;
};

}  // namespace

MainFormDialog* ShowEnergyDialog::Create(DialogContext& context)
{
    std::int32_t stepCount = 0;
    const ReadEnergy3D* energy = context.OpenEnergyTable(stepCount);
    if (energy == nullptr || !energy->IsOpen) return nullptr;
    // A negative count becomes 0 before the cast; -1 would otherwise turn into 4294967295 steps.
    auto* window = new TShowEnergyForm(nullptr, static_cast<std::uint32_t>(std::max(0, stepCount)), energy->Columns);
    window->Redraw();
    return new ResultWindowSeam(window);
}

bool ShowEnergyDialog::Refresh(MainFormDialog& dialog, DialogContext& context)
{
    auto* window = dynamic_cast<TShowEnergyForm*>(dialog.Widget());
    std::int32_t stepCount = 0;
    const ReadEnergy3D* energy = context.OpenEnergyTable(stepCount);
    // All checks precede the assignments, so a false result leaves the window's data unchanged.
    if (window == nullptr || energy == nullptr || !energy->IsOpen) return false;
    window->StepCount = static_cast<std::uint32_t>(std::max(0, stepCount));
    window->EnergyColumns = energy->Columns;
    window->Redraw();
    return true;
}

MainFormDialog* ResponseTimeHistoryDialog::Create(DialogContext& context)
{
    return new ResultWindowSeam(new TDisplayResponseTimeHistoryForm(nullptr, context.FileSettings().ModelBasePath,
                                                                    context.ResponseChunkSizeKB()));
}
