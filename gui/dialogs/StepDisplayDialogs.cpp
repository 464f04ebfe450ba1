/*
 * Builds small widget rows for the step dialogs and finds the response reader that holds an output
 * step. Both HeldReaderOfStep overloads ask the ResultSession for the step's chunk and let one
 * template look that chunk up in the dialog's copies. Messages go through PlatformUi; the
 * missing-file text and the hinge states come from ResultSession.
 */
#include "dialogs/StepDisplayDialogs.h"

#include "base/PlatformUi.h"
#include "results/ReadNodeDis3D.h"
#include "results/ResultSession.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace StepDisplayDialogs {

namespace {

// Looks up copies[chunk] for both kinds of reader. A negative chunk, a chunk past the end and a
// slot holding null end the same way: a message naming the step, and null. With 3 copies, chunks 0
// to 2 can give a reader and chunk 3 cannot. The pointer returned is the one held in copies.
template <class Reader>
Reader* HeldCopy(const std::vector<Reader*>& copies, std::int32_t step, std::int64_t chunk, const char* what,
                 std::int64_t& index)
{
    // Set before the test, so the caller gets the chunk number even when the result is null.
    index = chunk;
    Reader* reader = index >= 0 && index < static_cast<std::int64_t>(copies.size())
                         ? copies[static_cast<std::size_t>(index)]
                         : nullptr;
    if (reader == nullptr) {
        PlatformUi::Current().ShowMessage(NoResponseFileText(what, step));
        return nullptr;
    }
    return reader;
}

}  // namespace

QGroupBox* AnimationGroup(QWidget* parent, QCheckBox* animation, const QString& intervalCaption, QLineEdit* interval,
                          QCheckBox* record, QCheckBox* showStep)
{
    auto* group = new QGroupBox("Animation", parent);
    auto* rows = new QVBoxLayout(group);
    rows->addWidget(animation);
    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(new QLabel(intervalCaption, group));
    intervalRow->addWidget(interval);
    intervalRow->addWidget(new QLabel("(1/1000 Sec.)", group));
    rows->addLayout(intervalRow);
    rows->addWidget(record);
    rows->addWidget(showStep);
    return group;
}

QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

bool StepInRange(std::int32_t step, std::int32_t count)
{
    // Steps count from 1, so a count of 0 refuses every step.
    if (step >= 1 && step <= count) return true;
    PlatformUi::Current().ShowMessage("Step " + std::to_string(step) + " is outside the analysis steps 1 to " +
                                      std::to_string(count) + ".");
    return false;
}

std::string NoResponseFileText(const char* what, std::int32_t step)
{
    return ResultSession::NoResponseFileText(what, step);
}

ReadNodeDis3D* HeldReaderOfStep(const ResultSession& results, const std::vector<ReadNodeDis3D*>& copies,
                                std::int32_t step, std::int64_t& index)
{
    return HeldCopy(copies, step, results.NodeChunkOf(step), "node", index);
}

ReadPlasticHinge3D* HeldReaderOfStep(const ResultSession& results, const std::vector<ReadPlasticHinge3D*>& copies,
                                     std::int32_t step, std::int64_t& index)
{
    return HeldCopy(copies, step, results.HingeChunkOf(step), "element", index);
}

HingeState HingeStateOf(int k) { return ResultSession::HingeStateOf(k); }

}  // namespace StepDisplayDialogs
