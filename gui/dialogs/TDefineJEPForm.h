#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/PropertySetForm.h"
#include "records/JointElementProperties.h"
#include "records/JointElementPropertiesFactory.h"

#include <array>
#include <string>

class MaterialFlyweightFactory;
class QComboBox;
class QGroupBox;
class QLineEdit;

// "Define Joint Element Properties": adds, copies, shows, edits and deletes the joint-element
// property sets (PropertySetForm has the steps they share). A set is of one of two element types:
// "Joint" ("JOINT_ELEMENT": a material, the initial rotational stiffness Ki and the rotation axis,
// a global axis or the direction towards node K) or "6-dof Joint" ("6DJOINT_ELEMENT": a material,
// C and eta for each of DX, DY, DZ, RX, RY, RZ). A new set is of the type chosen in "Element
// Type"; an edit keeps the set's own type. A material text that names no material leaves the set
// (or the row) without one. Numbers are stored as typed; no units.
//
// The material lists are filled once, when the dialog is made. OK ends with the main window's
// selection cleared and its views repainted. A tool window centred on the main window, freed when
// closed; the main window opens it through DialogFactory under its ClassName.
class TDefineJEPForm final
    : public PropertySetFormOf<JointElementPropertiesFactory, JointElementProperties, &JointElementProperties::color> {
public:
    static constexpr DialogName ClassName = DialogNames::TDefineJEPForm;

    // Without a context OK refreshes no main window.
    TDefineJEPForm();
    explicit TDefineJEPForm(DialogContext& context);

    void ElementTypeClick();
    void DOF_ComboBoxChange();
    void JEP_ComboBoxChange() { SetListChange(); }
    void BitBtn3Click() { OkClick(); }
    void BitBtn1Click() { CancelClick(); }

    ::MaterialFlyweightFactory* MaterialFlyweightFactory = nullptr;  // not owned

    QComboBox* JEP_ComboBox = nullptr;  // the set list
    QPushButton* BitBtn3 = nullptr;     // OK
    QPushButton* BitBtn1 = nullptr;     // Cancel
    QGroupBox* GroupBox1 = nullptr;     // "Joint property"
    RadioGroup* ElementType = nullptr;  // "Joint", "6-dof Joint"
    // "Joint Element Properties".
    QGroupBox* JOINT_GroupBox = nullptr;
    QComboBox* Mat_ComboBox = nullptr;
    QLineEdit* Ki_Edit = nullptr;
    QComboBox* DOF_ComboBox = nullptr;  // "Defined by node K", "Global RX", "Global RY", "Global RZ"
    QGroupBox* Node_K_GroupBox = nullptr;
    QLineEdit* LabeledEdit_POS_X = nullptr;
    QLineEdit* LabeledEdit_POS_Y = nullptr;
    QLineEdit* LabeledEdit_POS_Z = nullptr;
    // "6-dof Joint Element Properties": a row per degree of freedom, DX to RZ (DX_MAT_ComboBox,
    // LabeledEdit_C1, LabeledEdit_exp1 to RZ_MAT_ComboBox, LabeledEdit_C6, LabeledEdit_exp6).
    QGroupBox* SIX_DOF_JOINT_GroupBox = nullptr;
    std::array<QComboBox*, JointElementProperties::kDofCount> DOF_MAT_ComboBox{};
    std::array<QLineEdit*, JointElementProperties::kDofCount> LabeledEdit_C{};
    std::array<QLineEdit*, JointElementProperties::kDofCount> LabeledEdit_exp{};

private:
    void ShowCurrentValues() override;
    void ReadValues(bool editing) override;
    JointElementProperties* NewSet(const std::string& tag) override;
    void WriteValues(JointElementProperties& set) override;

    // The values read by ReadValues, written by WriteValues.
    struct Values {
        bool rotational = true;
        float ki = 0.0F;
        std::string axisWord;
        std::array<float, 3> nodeK{};
        std::array<float, JointElementProperties::kDofCount> c{};
        std::array<float, JointElementProperties::kDofCount> eta{};
    } read_;
};
