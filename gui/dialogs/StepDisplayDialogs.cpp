#include "dialogs/StepDisplayDialogs.h"

#include "main/TMainForm.h"
#include "model/PlatformUi.h"
#include "results/ReadNodeDis3D.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace StepDisplayDialogs {

namespace {

// The index of the response chunk that holds step s.
std::int64_t ChunkIndexOf(std::int32_t step, std::int32_t stepsPerChunk, bool numbered)
{
    if (!numbered || stepsPerChunk < 1) return 0;
    return (static_cast<std::int64_t>(step) - 1) / stepsPerChunk;
}

template <class Reader>
Reader* HeldCopy(const TMainForm& form, const std::vector<Reader*>& copies, std::int32_t step,
                 std::int32_t stepsPerChunk, bool numbered, const char* what, std::int64_t& index)
{
    index = ChunkIndexOf(step, stepsPerChunk, numbered);
    Reader* reader = index >= 0 && index < static_cast<std::int64_t>(copies.size())
                         ? copies[static_cast<std::size_t>(index)]
                         : nullptr;
    if (reader == nullptr || !form.HoldsReader(reader)) {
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
    if (step >= 1 && step <= count) return true;
    PlatformUi::Current().ShowMessage("Step " + std::to_string(step) + " is outside the analysis steps 1 to " +
                                      std::to_string(count) + ".");
    return false;
}

std::string NoResponseFileText(const char* what, std::int32_t step)
{
    return "There is no " + std::string(what) + " response file for analysis step " + std::to_string(step) + ".";
}

ReadNodeDis3D* HeldReaderOfStep(const TMainForm& form, const std::vector<ReadNodeDis3D*>& copies, std::int32_t step,
                                std::int64_t& index)
{
    return HeldCopy(form, copies, step, form.NodeStepsPerChunk, form.NodeChunksNumbered != 0, "node", index);
}

ReadPlasticHinge3D* HeldReaderOfStep(const TMainForm& form, const std::vector<ReadPlasticHinge3D*>& copies,
                                     std::int32_t step, std::int64_t& index)
{
    return HeldCopy(form, copies, step, form.ElementStepsPerChunk, form.HingeChunksNumbered != 0, "element", index);
}

HingeState HingeStateOf(int k)
{
    switch (k) {
    case 1: return HingeState::EnvelopePositive;
    case 2: return HingeState::EnvelopeNegative;
    case 3: return HingeState::AccumulativePositive;
    case 4: return HingeState::AccumulativeNegative;
    default: return HingeState::Now;
    }
}

}  // namespace StepDisplayDialogs
