#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/TBaseElementAssignmentForm.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QTableWidget;
class RadioGroup;

// The information window of one line element (truss, beam-column, damper or bilinear damper):
// its tag, number and kind, the names and positions of its end nodes ("Location"), its
// assignments by kind ("Assignments") and the fixed-end forces of its element load in the load
// case picked or typed into the load-case box ("Loads"). It is filled once, when the element is
// set; only the load page is refilled, and a pick first checks that the element store still
// holds the element: a window whose element is gone closes. OK closes it.
//
// Modeless, sizeable, on top, centred on the screen; it frees itself when closed.
class TLineDataForm final : public TBaseElementAssignmentForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TLineDataForm;

    explicit TLineDataForm(DialogContext& context);

    void ShowCurrentValues() override;

    void FormCreate();
    void ComboBox2Change();
    void BitBtn2Click();

    // The window's number display: thresholds 0.00999 and 1e10, "0.000" between, zero "0.".
    NumberDisplay Numbers;

    QGroupBox* IDGroupBox = nullptr;
    QLineEdit* LabeledEdit4 = nullptr;    // Tag
    QLineEdit* LabeledEdit3 = nullptr;    // ID Number
    QLineEdit* LabeledEdit_EP = nullptr;  // Element Type
    QTabWidget* PageControl = nullptr;
    QTableWidget* StringGrid1 = nullptr;  // Location
    QTableWidget* StringGrid2 = nullptr;  // Assignments
    QComboBox* ComboBox2 = nullptr;       // load case
    QLineEdit* FEF_TYPE_LabeledEdit = nullptr;
    RadioGroup* FEF_DIR_RadioGroup = nullptr;
    QTableWidget* StringGrid3 = nullptr;  // fixed-end forces
    QPushButton* BitBtn2 = nullptr;       // OK

private:
    void ShowLocation();
    void ShowTruss();
    void ShowBeamColumn();
    void ShowDamper();
    // Rows 2 and 3 of a damper: how its spring is given.
    void ShowDamperSpring();
    void FillLoadCases();
};
