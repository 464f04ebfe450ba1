/*
 * Edits six stiffness factors and copies them to every line element the dialog holds. Two tables
 * drive it: kFactors builds the edits and names them in errors, kFastSettings builds the preset
 * buttons. On OK the edit texts are read into StiffnessFactors, and Apply copies that array into
 * the elements.
 */
#include "dialogs/TModifyStiffnessForm.h"

#include "dialogs/DefinitionRules.h"
#include "model/LineElement.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <vector>

namespace {

using Form = TModifyStiffnessForm;

struct Factor {
    const char* label;
    // A pointer to member lets the constant table name an edit before any form exists.
    QLineEdit* Form::*edit;
    const char* text;  // the beam-column value
};
// The row order is the index order of Edits, StiffnessFactors and stiffnessCoefficients; the
// constructor also puts rows 0 to 2 in the Z group and the rest in the Y group.
constexpr std::array<Factor, Form::kFactorCount> kFactors{{
    {"KZii", &Form::Edit1_KZii, "4"},
    {"KZjj", &Form::Edit1_KZjj, "4"},
    {"KZij", &Form::Edit1_KZij, "2"},
    {"KYii", &Form::Edit1_KYii, "4"},
    {"KYjj", &Form::Edit1_KYjj, "4"},
    {"KYij", &Form::Edit1_KYij, "2"},
}};

// A fast-set button writes its texts into the edits from the first one on.
struct FastSetting {
    const char* caption;
    QPushButton* Form::*button;
    int first;
    std::vector<const char*> texts;
};
const std::array<FastSetting, 5> kFastSettings{{
    {"Pin at local Z-axis at End I", &Form::Button1, 0, {"0", "3", "0"}},
    {"Pin at local Z-axis at End J", &Form::Button2, 0, {"3", "0", "0"}},
    {"Pin at local Y-axis at End I", &Form::Button3, 3, {"0", "3", "0"}},
    {"Pin at local Y-axis at End J", &Form::Button4, 3, {"3", "0", "0"}},
    {"Default (BeamColumn)", &Form::Button5, 0, {"4", "4", "2", "4", "4", "2"}},
}};

}  // namespace

TModifyStiffnessForm::TModifyStiffnessForm(DialogContext& context)
    : TBaseElementAssignmentForm(&context), Numbers(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "ModifyStiffnessForm", true);
    auto* layout = new QVBoxLayout(this);
    auto* axes = new QHBoxLayout;
    GroupBox1 = new QGroupBox("Local Z axis", this);
    GroupBox2 = new QGroupBox("Local Y axis", this);
    auto* zRows = new QFormLayout(GroupBox1);
    auto* yRows = new QFormLayout(GroupBox2);
    for (int k = 0; k < kFactorCount; ++k) {
        QGroupBox* box = k < 3 ? GroupBox1 : GroupBox2;
        QLineEdit* edit = this->*kFactors[k].edit = Edits[k] = new QLineEdit(kFactors[k].text, box);
        (k < 3 ? zRows : yRows)->addRow(kFactors[k].label, edit);
    }
    axes->addWidget(GroupBox1);
    axes->addWidget(GroupBox2);
    layout->addLayout(axes);
    GroupBox3 = new QGroupBox("Fast Set", this);
    auto* fastRows = new QVBoxLayout(GroupBox3);
    for (int b = 0; b < static_cast<int>(kFastSettings.size()); ++b) {
        QPushButton* button = this->*kFastSettings[b].button = new QPushButton(kFastSettings[b].caption, GroupBox3);
        fastRows->addWidget(button);
        // b is captured by value because the loop variable is gone by the time of a click; FastSet
        // counts from 1, hence b + 1.
        connect(button, &QPushButton::clicked, this, [this, b] { FastSet(b + 1); });
    }
    layout->addWidget(GroupBox3);
    DefinitionRules::AddOkCancel(
        layout, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TModifyStiffnessForm::ShowCurrentValues()
{
    // The size test comes first because front() on an empty list is undefined. On return the edits
    // keep the texts they already have.
    if (LineElements.size() != 1 || CurrentLineElement != LineElements.front() || CurrentLineElement == nullptr) return;
    for (int k = 0; k < kFactorCount; ++k)
        DefinitionRules::ShowNumber(Edits[k], CurrentLineElement->stiffnessCoefficients[k], Numbers);
}

void TModifyStiffnessForm::FastSet(int button)
{
    // Button 3 has first = 3, so 0, 3, 0 land in KYii, KYjj and KYij and the Z edits stay as they
    // are. A number outside 1 to 5 makes at() throw.
    const FastSetting& setting = kFastSettings.at(static_cast<std::size_t>(button - 1));
    for (std::size_t t = 0; t < setting.texts.size(); ++t)
        DefinitionRules::ResetNumber(Edits[setting.first + t], setting.texts[t]);
}

void TModifyStiffnessForm::Apply()
{
    for (LineElement* element : LineElements) element->stiffnessCoefficients = StiffnessFactors;
}

void TModifyStiffnessForm::BitBtn1Click()
{
    try {
        // A bad field at k = 4 leaves entries 0 to 3 already overwritten, but the return comes
        // before ApplyToHeld, so no element receives the mixture, and the next successful OK
        // rewrites all six.
        for (int k = 0; k < kFactorCount; ++k)
            StiffnessFactors[k] = DefinitionRules::ShownNumber(Edits[k], kFactors[k].label);
    } catch (const std::invalid_argument& error) {
        DefinitionRules::ShowInvalidValue(error);
        return;
    }
    ApplyToHeld();
    close();
}

void TModifyStiffnessForm::BitBtn2Click() { close(); }
