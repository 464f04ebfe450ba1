/*
 * Gives one uniform load value to a group of areas under a named load case, or takes the load
 * away. SetAreas supplies the areas and ShowLoadCases fills the box; BitBtn1Click then works in
 * two passes. The first reads and checks all that can be refused, the second looks up the case and
 * changes the areas, so a refusal leaves both as they were. The views are told last, once all
 * areas carry their new loads.
 */
#include "dialogs/TAssignAreaLoadForm.h"

#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "dialogs/DialogText.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/ElementLoadReach.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <string>
#include <unordered_set>

TAssignAreaLoadForm::TAssignAreaLoadForm(DialogContext& context)
    : LoadCaseFactory(::LoadCaseFactory::Instance()), context_(context)
{
    DefinitionRules::SetUpWindow(this, "Uniform surface loads", true);
    auto* layout = new QVBoxLayout(this);

    auto* caseGroup = new QGroupBox("Load Case", this);
    ComboBox1 = new QComboBox(caseGroup);
    MakeTypedComboBox(ComboBox1);
    (new QVBoxLayout(caseGroup))->addWidget(ComboBox1);
    layout->addWidget(caseGroup);

    // The captions must keep the order of the Option enum, since the chosen index is compared with
    // its values: 0 adds, 1 replaces, 2 deletes.
    RadioGroup1 = new RadioGroup("Options",
                                 {"Add to Existing Loads", "Replace Existing Loads", "Delete Existing Loads"}, 1, this);
    RadioGroup1->SetItemIndex(ReplaceExisting);
    layout->addWidget(RadioGroup1);

    auto* loadGroup = new QGroupBox("Uniform Load in Gravity direction", this);
    auto* form = new QFormLayout(loadGroup);
    LabeledEdit1 = new QLineEdit(loadGroup);
    form->addRow("Load ", LabeledEdit1);
    layout->addWidget(loadGroup);

    DefinitionRules::AddOkCancel(
        layout, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TAssignAreaLoadForm::ShowLoadCases()
{
    ComboBox1->clear();
    for (const LoadCase* loadCase : LoadCaseFactory->Cases())
        if (!loadCase->IsAreaLoadCase()) ComboBox1->addItem(QString::fromStdString(loadCase->name));
    // Filling an empty box makes its first item current. Undoing that means a case must be chosen,
    // and OK without a choice meets the empty-name message.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText("");
}

// The pointers are compared by address and not followed, as an area may have been deleted since it
// was handed over. The order of the remaining areas is kept.
void TAssignAreaLoadForm::DropMissingAreas()
{
    const std::vector<AREA*>& held = ElementDB::Instance()->areas;
    const std::unordered_set<const AREA*> stored(held.begin(), held.end());
    std::erase_if(Areas, [&](const AREA* area) { return stored.count(area) == 0; });
}

void TAssignAreaLoadForm::BitBtn1Click()
{
    const std::string caseName = ComboBox1->currentText().toStdString();
    if (caseName.empty()) {
        PlatformUi::Current().ShowMessage("Please select a load case.");
        return;
    }
    const int option = RadioGroup1->ItemIndex();
    // Read before the case is looked up: a text that is no number stops here, changing nothing.
    const float value = option == DeleteExisting ? 0.0F : static_cast<float>(DialogText::Number(LabeledEdit1, "Load"));

    // This has to come before the loops below, which follow the pointers.
    DropMissingAreas();
    // Every sum is checked before any area changes: one that no model file can hold stops here,
    // naming the field and the area, and nothing changes.
    if (option == AddToExisting)
        for (const AREA* area : Areas) {
            const auto kept = area->loads.find(caseName);
            // An area without a load of this case gets the plain value, so there is no sum to
            // check.
            if (kept == area->loads.end()) continue;
            try {
                // The sum is formed in double so that the check sees it before it is narrowed to
                // float. The result is dropped here; what counts is whether it throws.
                ModelText::Held(static_cast<double>(kept->second) + value);
            } catch (const ModelText::UnholdableNumber& sum) {
                throw std::invalid_argument("Load: the sum on area " + area->name + " of case " + caseName + ": " +
                                            sum.what());
            }
        }
    // The lookup waits until the checks are done because it makes a new case for an unknown name.
    CurrentLoadCase = LoadCaseFactory->FindLoadCase(caseName);
    for (AREA* area : Areas) {
        switch (option) {
        case AddToExisting: {
            const auto kept = area->loads.find(caseName);
            // This is the same sum that the check above accepted, so the two expressions must
            // change together. An area holding 1.5 that is given 2 ends at 3.5; one without a load
            // ends at 2.
            area->SetAreaLoad(CurrentLoadCase, kept == area->loads.end()
                                                   ? value
                                                   : ModelText::Held(static_cast<double>(kept->second) + value));
            break;
        }
        case ReplaceExisting: area->SetAreaLoad(CurrentLoadCase, value); break;
        // DeleteExisting lands here; value is 0 then and is not used.
        default: area->RemoveAreaLoad(CurrentLoadCase); break;
        }
    }
    // Loads the views will show and the analysis program will run without are never given in
    // silence.
    if (option != DeleteExisting) {
        const std::string note = ElementLoadReach::AreaAssignNote(caseName, Areas);
        if (!note.empty()) PlatformUi::Current().ShowMessage(note);
    }
    context_.ShowCaseLoads(caseName);
    context_.ShowAreaLoads();
    context_.ClearSelection();
    context_.RepaintViews();
    close();
}

void TAssignAreaLoadForm::BitBtn2Click() { close(); }
