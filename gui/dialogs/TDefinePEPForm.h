#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/PropertySetForm.h"
#include "records/PanelElementProperties.h"
#include "records/PanelElementPropertiesFactory.h"

#include <string>

class MaterialFlyweightFactory;
class QComboBox;
class QGroupBox;
class QLineEdit;

// "Define Panel Element Properties": adds, copies, shows, edits and deletes the panel-element
// property sets, each a material and a thickness (PropertySetForm has the steps). A material text
// that names no material leaves the set without one; the thickness is stored as typed. The
// material list is filled once, when the dialog is made, so the main window makes a new dialog on
// every use of its command. OK ends with the main window's selection cleared and its views
// repainted. A stay-on-top tool window centred on the screen.
class TDefinePEPForm final
    : public PropertySetFormOf<PanelElementPropertiesFactory, PanelElementProperties, &PanelElementProperties::color> {
public:
    static constexpr DialogName ClassName = DialogNames::TDefinePEPForm;

    // Without a context OK refreshes no main window.
    TDefinePEPForm();
    explicit TDefinePEPForm(DialogContext& context);

    void PEP_ComboBoxChange() { SetListChange(); }
    void BitBtn3Click() { OkClick(); }
    void BitBtn1Click() { CancelClick(); }

    ::MaterialFlyweightFactory* MaterialFlyweightFactory = nullptr;  // not owned

    QComboBox* PEP_ComboBox = nullptr;  // the set list
    QPushButton* BitBtn3 = nullptr;     // OK
    QPushButton* BitBtn1 = nullptr;     // Cancel
    QGroupBox* GroupBox1 = nullptr;     // "Panel property"
    QComboBox* Mat_ComboBox = nullptr;
    QLineEdit* Thickness_Edit = nullptr;

private:
    void ShowCurrentValues() override;
    void ReadValues(bool editing) override;
    PanelElementProperties* NewSet(const std::string& tag) override;
    void WriteValues(PanelElementProperties& set) override;

    float thickness_ = 0.0F;  // read by ReadValues
};
