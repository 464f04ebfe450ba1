#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/TBaseElementAssignmentForm.h"

class QGroupBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The information window of one joint element ("Joint : <name>"): its tag and number, the names
// of its two nodes and their positions measured from the first X, Y and Z grid lines
// ("Location"; an axis without grid lines counts from 0), and its property set, output flag and
// energy group ("Assignments"; ten rows when the set's rotation is given by a node K, else seven).
// It is filled once and does not follow later changes. OK closes it.
//
// Modeless, sizeable, centred on the main window; it frees itself when closed.
class TJointDataForm final : public TBaseElementAssignmentForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TJointDataForm;

    explicit TJointDataForm(DialogContext& context);

    // The main window's opener hands the first selected joint here.
    void SetCurrentJointElement(JointElement* joint) override { ShowJoint(joint); }

    void ShowJoint(JointElement* joint);
    void FormCreate();
    void BitBtn1Click();

    // The window's number display: thresholds 0.00999 and 1e10, "0.000" between, zero "0.".
    NumberDisplay Numbers;
    // The first grid line of X, Y and Z when the window was filled.
    double X0 = 0.0;
    double Y0 = 0.0;
    double Z0 = 0.0;

    QGroupBox* IDGroupBox = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;  // Tag
    QLineEdit* LabeledEdit2 = nullptr;  // ID Number
    QTabWidget* PageControl1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;  // Location
    QTableWidget* StringGrid2 = nullptr;  // Assignments
    QPushButton* BitBtn1 = nullptr;       // OK

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadGridOrigin();
    void WriteLayout(bool nodeK);

    bool centred_ = false;
};
