/*
 * Builds the nodal-load window and applies its six values to the held nodes under the load case
 * named in the combo box. Changing the case text reloads the fields from a single held node. OK
 * looks up the case, reads the fields into Values, copies them to a fixed array and adds, replaces
 * or removes node by node according to the chosen option. Apply is a separate route that only
 * adds.
 */
#include "dialogs/TAssignNodeForceForm.h"

#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Index i labels field i, names it in the "Invalid Value" message and matches entry i of a node's
// stored load, so the order must not change on its own.
const char* const kLoadCaptions[] = {"Force in X direction", "Force in Y direction", "Force in Z direction",
                                     "Moment about X axis",  "Moment about Y axis",  "Moment about Z axis"};

}  // namespace

// The member LoadCaseFactory has the same name as its class, so the class has to be written with a
// leading :: here.
TAssignNodeForceForm::TAssignNodeForceForm(DialogContext& context)
    : TBaseNodeAssignmentForm(&context), LoadCaseFactory(::LoadCaseFactory::Instance()),
      Numbers(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "Nodal Loads", true);
    auto* layout = new QVBoxLayout(this);

    auto* caseGroup = new QGroupBox("Specify Load Case", this);
    auto* caseRow = new QHBoxLayout(caseGroup);
    caseRow->addWidget(new QLabel("Load Case", caseGroup));
    ComboBox1 = new QComboBox(caseGroup);
    MakeTypedComboBox(ComboBox1);
    caseRow->addWidget(ComboBox1, 1);
    layout->addWidget(caseGroup);

    RadioGroup1 = new RadioGroup("Options",
                                 {"Add to Existing Loads", "Replace Existing Loads", "Delete Existing Loads"}, 1, this);
    // The Option values are the positions of the captions above: Replace is 1, the second button.
    // Reordering the captions would change what OK does.
    RadioGroup1->SetItemIndex(Replace);
    layout->addWidget(RadioGroup1);

    auto* loads = new QGroupBox("Loads", this);
    auto* form = new QFormLayout(loads);
    for (std::size_t i = 0; i < LoadEdits.size(); ++i) {
        LoadEdits[i] = new QLineEdit("0", loads);
        form->addRow(kLoadCaptions[i], LoadEdits[i]);
    }
    layout->addWidget(loads);

    DefinitionRules::AddOkCancel(layout, this, BitBtn1, BitBtn2);

    // Typed text triggers this as well as a picked item, so a half-typed name that matches no case
    // resets the fields to 0.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TAssignNodeForceForm::ShowCurrentValues()
{
    if (Nodes.size() == 1 && Nodes.front() != nullptr) setWindowTitle(QString::fromStdString(Nodes.front()->name));
    FillLoadCaseList();
}

void TAssignNodeForceForm::FillLoadCaseList()
{
    // Clearing and refilling the box would otherwise fire ComboBox1Change and overwrite the load
    // fields.
    const QSignalBlocker quiet(ComboBox1);
    const QString text = ComboBox1->currentText();
    ComboBox1->clear();
    for (const LoadCase* loadCase : LoadCaseFactory->Cases())
        if (!loadCase->IsAreaLoadCase()) ComboBox1->addItem(QString::fromStdString(loadCase->name));
    // Adding items can make the first one current. Dropping the index also empties the edit text,
    // so the saved text is put back after it, not before.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(text);
}

LoadCase* TAssignNodeForceForm::CurrentLoadCase() const
{
    return LoadCaseFactory->LookUp(ComboBox1->currentText().toStdString());
}

void TAssignNodeForceForm::ClearLoadFields()
{
    for (QLineEdit* edit : LoadEdits) DefinitionRules::ResetNumber(edit, "0");
}

void TAssignNodeForceForm::ComboBox1Change()
{
    // The window is modeless and the model can change while it is open, so this comes before Nodes
    // is counted or its front is used.
    DropMissingObjects();
    const LoadCase* loadCase = Nodes.size() == 1 ? CurrentLoadCase() : nullptr;
    if (loadCase != nullptr) {
        const auto entry = Nodes.front()->nodalLoads.find(loadCase->name);
        // The loop below indexes the stored load by field, so an entry without exactly six values
        // is not shown and the fields are reset instead.
        if (entry != Nodes.front()->nodalLoads.end() && entry->second.size() == LoadEdits.size()) {
            for (std::size_t i = 0; i < LoadEdits.size(); ++i)
                DefinitionRules::ShowNumber(LoadEdits[i], entry->second[i], Numbers);
            return;
        }
    }
    ClearLoadFields();
}

bool TAssignNodeForceForm::ReadLoadValues()
{
    // Values are gathered locally and moved into the member only once all six are read. If the
    // fourth field is refused, Values still holds the previous complete set.
    std::vector<double> values;
    values.reserve(LoadEdits.size());
    for (std::size_t i = 0; i < LoadEdits.size(); ++i) {
        const QLineEdit* edit = LoadEdits[i];
        if (edit->text().isEmpty()) {
            values.push_back(0.0);
            continue;
        }
        try {
            values.push_back(DefinitionRules::ShownNumber(edit, kLoadCaptions[i]));
        } catch (const std::invalid_argument& error) {
            DefinitionRules::ShowInvalidValue(error);
            return false;
        }
    }
    Values = std::move(values);
    return true;
}

std::array<double, 6> TAssignNodeForceForm::ValueArray() const
{
    // Entries that Values does not supply stay 0. Before the first successful read Values is empty
    // and the result is six zeros.
    std::array<double, 6> values{};
    for (std::size_t i = 0; i < values.size() && i < Values.size(); ++i) values[i] = Values[i];
    return values;
}

// Without nodes or a known case this returns silently, unlike OK, which shows a message. It
// ignores the option buttons.
void TAssignNodeForceForm::Apply()
{
    LoadCase* loadCase = CurrentLoadCase();
    if (Nodes.empty() || loadCase == nullptr) return;
    if (!ReadLoadValues()) return;
    const std::array<double, 6> values = ValueArray();
    for (Node* node : Nodes) node->SetNodalLoad(loadCase, values);
}

void TAssignNodeForceForm::BitBtn1Click()
{
    DropMissingObjects();
    LoadCase* loadCase = CurrentLoadCase();
    if (loadCase == nullptr) {
        PlatformUi::Current().ShowMessage("Please select a load case.");
        return;
    }
    const int option = RadioGroup1->ItemIndex();
    if (option == Replace && Nodes.empty()) return;
    // Every edit is read before the first node changes.
    if (option != Delete && !ReadLoadValues()) return;
    // Delete skips the reading, so this may then hold older values or zeros; the removal branch
    // does not use them.
    const std::array<double, 6> values = ValueArray();
    for (Node* node : Nodes) {
        if (option == Add)
            node->SetNodalLoad(loadCase, values);
        else if (option == Replace)
            node->ReplaceNodalLoad(loadCase, values);
        else if (node->nodalLoads.count(loadCase->name) != 0)
            node->RemoveNodalLoad(loadCase);
    }
    // Runs after the last node has changed, so the views are repainted with the new loads.
    if (Context != nullptr) {
        Context->ShowCaseLoads(loadCase->name);
        Context->ClearSelection();
        Context->RepaintViews();
    }
    close();
}
