/*
 * Builds the lumped-mass window and writes its six fields to every held node. ShowCurrentValues
 * fills the fields through ShowNumber or ResetNumber, and Apply reads them back through
 * ShownNumber, which pairs with those two. OK reaches Apply through the base class and only then
 * touches the save button, the selection and the views. Cancel changes nothing.
 */
#include "dialogs/TAssignNodalLumpMassForm.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/Node.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

const char* const kCaption = "Assign Nodal Lumped Masses";
// The position here is also the index into LabeledEdits and into a node's lumpedMass, so the three
// orders must change together.
const char* const kLabels[] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};

}  // namespace

TAssignNodalLumpMassForm::TAssignNodalLumpMassForm(DialogContext& context)
    : TBaseNodeAssignmentForm(&context), Numbers(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, kCaption, true);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(kCaption, this);
    auto* frameLayout = new QHBoxLayout(frame);
    for (int group = 0; group < 2; ++group) {
        auto* box =
            new QGroupBox(group == 0 ? "Masses in Global Directions" : "Mom. of Inertia in Global Directions", frame);
        auto* form = new QFormLayout(box);
        // Group 0 covers indices 0 to 2 (UX, UY, UZ) and group 1 covers 3 to 5 (RX, RY, RZ).
        for (int i = 3 * group; i < 3 * group + 3; ++i) {
            LabeledEdits[i] = new QLineEdit("0", box);
            form->addRow(kLabels[i], LabeledEdits[i]);
        }
        frameLayout->addWidget(box);
    }
    layout->addWidget(frame);
    DefinitionRules::AddOkCancel(
        layout, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TAssignNodalLumpMassForm::ShowCurrentValues()
{
    // With several nodes held this is null, so no single node's masses are shown as if they
    // belonged to all of them.
    const Node* node = Nodes.size() == 1 ? Nodes.front() : nullptr;
    if (node != nullptr && node->HasMass()) {
        setWindowTitle(QString::fromStdString(node->name));
        for (std::size_t i = 0; i < LabeledEdits.size(); ++i)
            DefinitionRules::ShowNumber(LabeledEdits[i], node->lumpedMass[i], Numbers);
        return;
    }
    for (QLineEdit* edit : LabeledEdits) DefinitionRules::ResetNumber(edit, "0.");
}

void TAssignNodalLumpMassForm::Apply()
{
    if (Nodes.empty()) return;
    // Every field first: a bad one stops OK before any node has changed.
    std::vector<double> masses(LabeledEdits.size(), 0.0);
    // A blank field, or one holding only spaces, never reaches the number reader and keeps the 0.0
    // set above.
    for (std::size_t i = 0; i < LabeledEdits.size(); ++i)
        if (!LabeledEdits[i]->text().trimmed().isEmpty())
            masses[i] = DefinitionRules::ShownNumber(LabeledEdits[i], kLabels[i]);
    for (Node* node : Nodes) {
        node->lumpedMass = masses;
        // Must follow the assignment, because it judges the masses just written.
        node->DropZeroMass();
    }
}

void TAssignNodalLumpMassForm::BitBtn1Click()
{
    // An exception from reading a field leaves here, so none of the steps below run and the window
    // stays open.
    ApplyToHeld();
    Context->EnableSaveButton();
    Context->ClearSelection();
    Context->RepaintViews();
    close();
}

void TAssignNodalLumpMassForm::BitBtn2Click() { close(); }
