#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/PropertySetForm.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"

#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QTabWidget;
class SectionFlyweightFactory;

// "Define Velocity-dependent element properties": adds, copies, shows, edits and deletes the
// property sets of damper elements (PropertySetForm has the steps). A set joins a spring K and a
// damper C side by side ("Kelvin") or in series ("Maxwell"); the spring is a frame section or a
// stiffness, the damper C and eta or a bilinear damper Fr, C1, C2. A section name that matches no
// section shows "Undefined Section!" and the set goes on without one (an edit keeps the section
// it had). Numbers are stored as typed; no units.
//
// The pages offered, the model picture and the section and set lists are brought up to date when
// the window is shown and whenever it is activated, so sections and sets defined elsewhere meanwhile
// are offered. In "Add New" the set list is empty and disabled. OK ends with the main window's
// views repainted (its selection is kept). A fixed-size window on top, centred on the desktop,
// freed when closed.
class TDEFINE_VELOCITY_DEP_ELEMENT_FORM final
    : public PropertySetFormOf<VelocityDepPropertiesFactory, VelocityDepProperties,
                               &VelocityDepProperties::displayColor> {
public:
    static constexpr DialogName ClassName = DialogNames::TDEFINE_VELOCITY_DEP_ELEMENT_FORM;

    // Without a context OK refreshes no main window.
    TDEFINE_VELOCITY_DEP_ELEMENT_FORM();
    explicit TDEFINE_VELOCITY_DEP_ELEMENT_FORM(DialogContext& context);

    // The refills of the shown window.
    void FormPaint();
    void Spring_RadioGroupClick();
    void Damping_RadioGroupClick();
    void ModelTypeComboBoxChange() { ShowModelPicture(); }
    void FunctionRadioGroupClick();
    void VDP_ComboBoxChange() { SetListChange(); }
    void BitBtn1Click() { OkClick(); }
    void BitBtn2Click() { CancelClick(); }

    // The model pictures: spring K and dashpot C side by side (Kelvin) or in one line (Maxwell).
    static QPixmap DamperModelPicture(bool maxwell);

    ::SectionFlyweightFactory* SectionFlyweightFactory = nullptr;  // not owned

    QComboBox* VDP_ComboBox = nullptr;       // the set list
    QPushButton* BitBtn1 = nullptr;          // OK
    QPushButton* BitBtn2 = nullptr;          // Cancel
    QGroupBox* GroupBox4 = nullptr;          // "Velocity-dependent  element property"
    QComboBox* ModelTypeComboBox = nullptr;  // "Kelvin", "Maxwell"
    QLabel* K_DamperModelImage = nullptr;
    QLabel* M_DamperModelImage = nullptr;
    // "[K] Spring Component".
    RadioGroup* Spring_RadioGroup = nullptr;  // "Section", "Stiffness"
    QTabWidget* Spring_PageControl = nullptr;
    QComboBox* SectionComboBox = nullptr;
    QLineEdit* Edit_Stiffness = nullptr;
    // "[C] Damping Force".
    RadioGroup* Damping_RadioGroup = nullptr;  // "Damper", "Bilinear Damper"
    QTabWidget* Damping_PageControl = nullptr;
    QLineEdit* LabeledEdit_Damping_cof = nullptr;  // C
    QLineEdit* LabeledEdit_Damping_exp = nullptr;  // eta
    QLineEdit* LabeledEdit_BD_Fr = nullptr;
    QLineEdit* LabeledEdit_BD_C1 = nullptr;
    QLineEdit* LabeledEdit_BD_C2 = nullptr;

protected:
    void WindowShown() override { FormPaint(); }

private:
    void FillSectionList();
    void ShowModelPicture();

    void ShowCurrentValues() override;
    void ReadValues(bool editing) override;
    VelocityDepProperties* NewSet(const std::string& tag) override;
    void WriteValues(VelocityDepProperties& set) override;

    // The words and numbers read by ReadValues, written by WriteValues.
    struct Values {
        std::string modelWord, springWord, damperWord;
        std::string sectionName;
        float stiffness = 0.0F;
        float C = 0.0F, eta = 0.0F;
        float Fr = 0.0F, C1 = 0.0F, C2 = 0.0F;
    } read_;
};
