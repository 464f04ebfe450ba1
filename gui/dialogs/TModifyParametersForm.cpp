/*
 * Shows eight section values and their eight multipliers for editing, either on one
 * SectionFlyweight or on the pending factors of the section store. Section alone decides which:
 * ShowFactors, OK and Defaults each branch on whether it is null. Numbers go from the model into
 * the edits through ShowFactors and come back through ReadGroup on OK.
 */
#include "dialogs/TModifyParametersForm.h"

#include "base/ExceptionWall.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "records/RecordText.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace {

// The label order is also the storage order: index i picks the edit and the entry of properties,
// propertyFactors and defaultFactors alike, so index 3 is J throughout. Moving a label alone would
// show values under the wrong name.
constexpr std::size_t kCount = 8;
constexpr const char* kLabels[kCount] = {"Area", "Iz", "Iy", "J", "Sz", "Sy", "Avy", "Avz"};
constexpr const char* kPropertyGroup = "Section Properties";
constexpr const char* kFactorGroup = "Property Modifiers";

// A group of eight labelled edits named prefix + label.
QGroupBox* EditGroup(const char* caption, const QString& prefix, std::array<QLineEdit*, kCount>& edits)
{
    // The group starts without a parent; the constructor's layouts adopt it later, and the form
    // layout hands the labels and edits to the group.
    auto* group = new QGroupBox(caption);
    auto* form = new QFormLayout(group);
    for (std::size_t i = 0; i < kCount; ++i) {
        edits[i] = new QLineEdit;
        edits[i]->setObjectName(prefix + kLabels[i]);
        form->addRow(new QLabel(kLabels[i]), edits[i]);
    }
    return group;
}

// The eight values of a group, each field named by its label and group; the first that is not a
// number raises the conversion error.
std::vector<double> ReadGroup(const std::array<QLineEdit*, kCount>& edits, const char* group)
{
    std::vector<double> values(kCount);
    for (std::size_t i = 0; i < kCount; ++i)
        values[i] = DefinitionRules::ShownNumber(edits[i], QString("%1 (%2)").arg(kLabels[i], group));
    return values;
}

// A shape section's engine line holds each property times its factor: a product no model file
// can hold is refused with the factor's field named, before anything is stored (the save would
// otherwise have to leave the line out, and the engine would find the section missing).
void CheckEngineProducts(const SectionFlyweight* section, const std::vector<double>& properties,
                         const std::vector<double>& factors, const std::array<QLineEdit*, kCount>& factorEdits)
{
    if (dynamic_cast<const ShapeSectionFlyweight*>(section) == nullptr) return;
    for (std::size_t i = 0; i < kCount; ++i) {
        if (RecordText::Holdable(properties[i] * factors[i])) continue;
        // %1 stands twice in the pattern and both places take the label. The factor is quoted as
        // typed, the property as formatted from the number read.
        throw std::invalid_argument(QString("%1 (%2): '%3' times the section's %1 (%4) is beyond the range of the "
                                            "model's numbers")
                                        .arg(kLabels[i], kFactorGroup, factorEdits[i]->text(),
                                             QString::fromStdString(RecordText::Number(properties[i])))
                                        .toStdString());
    }
}

}  // namespace

TModifyParametersForm::TModifyParametersForm(QWidget* mainWindow)
    : QWidget(mainWindow), SectionStore(SectionFlyweightFactory::Instance()), display_(DefinitionRules::Numbers())
{
    DefinitionRules::SetUpWindow(this, "Analysis Property Modification Factors", true);

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    GroupBox1 = EditGroup(kPropertyGroup, "Edit1_", PropertyEdits);
    GroupBox2 = EditGroup(kFactorGroup, "LabeledEdit_F_", FactorEdits);
    groups->addWidget(GroupBox1);
    groups->addWidget(GroupBox2);
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("OK");
    BitBtn2 = new QPushButton("Cancel");
    BitBtn3 = new QPushButton("Defaults");
    BitBtn3->setToolTip("Reset Defaults");
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3}) buttons->addWidget(button);
    layout->addLayout(buttons);

    // OK and Defaults can throw, and an exception must not travel out through Qt's signal
    // delivery, so both run inside RunGuarded.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn3Click(); }); });

    DefinitionRules::Centre(this, DefinitionRules::Position::MainFormCenter);
}

void TModifyParametersForm::ShowFactorsOf(SectionFlyweight* section)
{
    // Set first, because ShowFactors reads Section to choose its source. The pointer is kept, not
    // a copy, so the section has to stay alive while the form uses it.
    Section = section;
    ShowFactors();
}

void TModifyParametersForm::ShowFactors()
{
    GroupBox1->setEnabled(Section != nullptr);
    if (Section != nullptr) {
        for (std::size_t i = 0; i < kCount; ++i) {
            DefinitionRules::ShowNumber(PropertyEdits[i], Section->properties.at(i), display_);
            DefinitionRules::ShowNumber(FactorEdits[i], Section->propertyFactors.at(i), display_);
        }
        return;
    }
    // Pending factors the store was never given count as the default 1.
    const std::vector<double>& pending = SectionStore->defaultFactors;
    // With three pending factors, fields 0 to 2 show them and fields 3 to 7 show 1.
    for (std::size_t i = 0; i < kCount; ++i) {
        DefinitionRules::ResetNumber(PropertyEdits[i], QString());
        DefinitionRules::ShowNumber(FactorEdits[i], i < pending.size() ? pending[i] : 1.0, display_);
    }
}

void TModifyParametersForm::BitBtn1Click()
{
    if (Section != nullptr) {
        // Both groups go into locals and are checked before the first assignment, so a throw
        // leaves the section untouched and skips close().
        std::vector<double> properties = ReadGroup(PropertyEdits, kPropertyGroup);
        std::vector<double> factors = ReadGroup(FactorEdits, kFactorGroup);
        CheckEngineProducts(Section, properties, factors, FactorEdits);
        Section->properties = std::move(properties);
        Section->propertyFactors = std::move(factors);
        PlatformUi::Current().ShowMessage("Parameters of the section have been modifid successfully!");
    } else {
        // The property edits are blank in this mode and are not read. OK always leaves exactly
        // eight pending factors.
        SectionStore->defaultFactors = ReadGroup(FactorEdits, kFactorGroup);
        PlatformUi::Current().ShowMessage("Parameters have been modifid successfully!");
    }
    close();
}

void TModifyParametersForm::BitBtn2Click() { close(); }

// Changes the model at once, without waiting for OK, so a later Cancel does not undo it.
// ShowFactors then refills every field from the stored values, which drops factors typed but not
// yet confirmed.
void TModifyParametersForm::BitBtn3Click()
{
    if (Section != nullptr)
        Section->ComputeProperties();
    else
        SectionStore->defaultFactors.assign(kCount, 1.0);
    ShowFactors();
}
