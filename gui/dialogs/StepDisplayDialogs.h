#pragma once

#include "results/ReadPlasticHinge3D.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class ReadNodeDis3D;
class ResultSession;

// What the dialogs that show one output step of the response files (deformed shape, plastic
// hinges) and the main window's animations share.
namespace StepDisplayDialogs {

// The "Animation" group: the animation box, a row of the interval caption, the interval edit and
// "(1/1000 Sec.)", then the record and the show-step boxes.
QGroupBox* AnimationGroup(QWidget* parent, QCheckBox* animation, const QString& intervalCaption, QLineEdit* interval,
                          QCheckBox* record, QCheckBox* showStep);
// The OK and Cancel buttons at the right of a row.
QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel);

// Whether step lies in 1 .. count; false after the message that it does not.
bool StepInRange(std::int32_t step, std::int32_t count);

// "There is no <what> response file for analysis step <step>."
std::string NoResponseFileText(const char* what, std::int32_t step);

// The reader of output step s among a dialog's copies of the main window's node (element)
// response readers, with the index of its chunk; null, with NoResponseFileText, when the chunk has
// no copy.
ReadNodeDis3D* HeldReaderOfStep(const ResultSession& results, const std::vector<ReadNodeDis3D*>& copies,
                                std::int32_t step, std::int64_t& index);
ReadPlasticHinge3D* HeldReaderOfStep(const ResultSession& results, const std::vector<ReadPlasticHinge3D*>& copies,
                                     std::int32_t step, std::int64_t& index);

// The state of a state list's item k: 1 .. 4 the envelopes and accumulations, any other Now.
HingeState HingeStateOf(int k);

}  // namespace StepDisplayDialogs
