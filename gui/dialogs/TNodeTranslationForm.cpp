/*
 * Builds the window that shifts the assigned nodes by one increment per axis and carries the shift
 * out on OK. Nodes and SecondNodes hold what moves; the OK handler reads the three edits into one
 * array, joins both lists and hands them to NodeMove::Move in a single call. The undo history, the
 * plane view and the window itself are touched only after that call has returned.
 */
#include "dialogs/TNodeTranslationForm.h"

#include "base/FieldNumber.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/Node.h"
#include "model/NodeMove.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Used both as row labels and as the field names in the number errors, so index i must stay the
// axis of delta[i].
constexpr std::array<const char*, 3> kDeltaCaptions{"Delta X", "Delta Y", "Delta Z"};

}  // namespace

TNodeTranslationForm::TNodeTranslationForm(DialogContext& context) : TBaseNodeAssignmentForm(&context)
{
    DefinitionRules::SetUpWindow(this, Caption, false);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Change Coordinates by:", this);
    auto* form = new QFormLayout(group);
    LabeledEdit1 = new QLineEdit("0", group);
    LabeledEdit2 = new QLineEdit("0", group);
    LabeledEdit3 = new QLineEdit("0", group);
    form->addRow(kDeltaCaptions[0], LabeledEdit1);
    form->addRow(kDeltaCaptions[1], LabeledEdit2);
    form->addRow(kDeltaCaptions[2], LabeledEdit3);
    layout->addWidget(group);
    DefinitionRules::AddOkCancel(
        layout, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { close(); });
    layout->setSizeConstraint(QLayout::SetFixedSize);
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TNodeTranslationForm::ShowCurrentValues()
{
    // Looks at Nodes alone: one ordinary node together with several secondary ones still puts the
    // ordinary node's name in the title.
    if (Nodes.size() == 1 && Nodes.front() != nullptr)
        setWindowTitle(QString::fromStdString(std::string(Caption) + ": node " + Nodes.front()->name));
}

void TNodeTranslationForm::BitBtn1Click()
{
    // Comes before the emptiness test, so that the test sees the lists as this call leaves them.
    DropMissingObjects();
    if (Nodes.empty() && SecondNodes.empty()) return;
    std::array<double, 3> delta{};
    const std::array<QLineEdit*, 3> edits{LabeledEdit1, LabeledEdit2, LabeledEdit3};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        // No node moves unless all three increments are numbers: the first that is not is named
        // with its text, which stays as typed.
        try {
            delta[i] = FieldNumber::Real(edits[i]->text().toStdString(), kDeltaCaptions[i]);
        } catch (const std::invalid_argument& error) {
            DefinitionRules::ShowInvalidValue(error);
            edits[i]->setFocus();
            return;
        }
    }
    // Every number the move makes is checked first: a refused move names the record and the
    // number, and nothing moves.
    std::vector<Node*> moving = Nodes;
    moving.insert(moving.end(), SecondNodes.begin(), SecondNodes.end());
    NodeMove::Move(moving, delta);
    if (Context != nullptr) {
        Context->ClearUndoHistory();
        Context->ShowPlaneComboBoxChange();
    }
    close();
}
