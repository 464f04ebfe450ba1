/*
 * Supplies the panel-specific part of a property-set form: a material list and a thickness field,
 * placed beside the controls that PropertySetForm provides. The base works through four overrides,
 * which show the current set, read the fields, make a set and write the values into it. The
 * thickness passes from reading to writing through thickness_, so ReadValues has to run before
 * WriteValues.
 */
#include "dialogs/TDefinePEPForm.h"

#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// On top, centred on the screen, the selection cleared after OK, yellow at the start.
const PropertySetForm::Kind kPanelKind{.caption = "Define Panel Element Properties",
                                       .noun = "Panel Properties",
                                       .mustBeSelected = "Panel properties must be selected!",
                                       .editWithoutTag = "A Section Tag must be entered!",
                                       .editDuplicateTag = "Duplicate Section Tag!",
                                       .colourCaption = "Color"};

}  // namespace

// The default constructor builds the whole form first and Context is set afterwards, so nothing
// built there may rely on this context.
TDefinePEPForm::TDefinePEPForm(DialogContext& context) : TDefinePEPForm() { Context = &context; }

TDefinePEPForm::TDefinePEPForm() : PropertySetFormOf(nullptr, kPanelKind)
{
    // The member has the same name as the class and hides it here, hence the leading "::".
    MaterialFlyweightFactory = ::MaterialFlyweightFactory::Instance();
    PEP_ComboBox = SetList;
    BitBtn3 = OkButton;
    BitBtn1 = CancelButton;

    GroupBox1 = new QGroupBox("Panel property", this);
    auto* frame = new QVBoxLayout(GroupBox1);
    frame->addWidget(TagBox);
    // Made without a parent: adding a box to a layout gives it one, so Qt frees it with the form.
    auto* values = new QGroupBox("Panel Element Properties");
    auto* valueRow = new QHBoxLayout(values);
    auto* material = new QGroupBox("Material");
    Mat_ComboBox = NewMaterialList();
    (new QVBoxLayout(material))->addWidget(Mat_ComboBox);
    valueRow->addWidget(material);
    auto* thickness = new QGroupBox("Thickness");
    Thickness_Edit = new QLineEdit("0");
    (new QVBoxLayout(thickness))->addWidget(Thickness_Edit);
    valueRow->addWidget(thickness);
    frame->addWidget(values);
    frame->addWidget(ColourBox);
    frame->addStretch();
    Columns()->addWidget(GroupBox1, 1);

    FillSetList();
}

// CurrentSet must not be null here, whereas its material may be, which shows as an empty text.
void TDefinePEPForm::ShowCurrentValues()
{
    const MaterialFlyweight* material = CurrentSet->GetMaterial();
    Mat_ComboBox->setEditText(material != nullptr ? QString::fromStdString(material->GetTag()) : QString());
    ShowValue(Thickness_Edit, CurrentSet->thickness);
}

void TDefinePEPForm::ReadValues(bool) { thickness_ = ReadNumber(Thickness_Edit, "Thickness"); }

PanelElementProperties* TDefinePEPForm::NewSet(const std::string& tag) { return new PanelElementProperties(tag); }

void TDefinePEPForm::WriteValues(PanelElementProperties& set)
{
    // Looked up by text rather than by list position, so a typed tag counts as much as a chosen
    // one.
    set.SetMaterial(MaterialFlyweightFactory->Find(Mat_ComboBox->currentText().toStdString()));
    set.thickness = thickness_;
}
