#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/TBaseElementAssignmentForm.h"

class QGroupBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The information window of one panel element ("Panel : <name>"): its tag and number, the names
// and stored positions of its four corner nodes ("Location"), and its property set, output flag
// and groups ("Assignments"). It is filled once and does not follow later changes. OK closes it.
//
// Modeless, sizeable, on top, centred on the main window; it frees itself when closed.
class TPanelDataForm final : public TBaseElementAssignmentForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TPanelDataForm;

    explicit TPanelDataForm(DialogContext& context);

    // The main window's opener hands the first selected panel here.
    void SetCurrentPanelElement(PanelElement* panel) override { ShowPanel(panel); }

    void ShowPanel(PanelElement* panel);
    // The row counts and labels of both grids.
    void FormPaint();
    void FormCreate();
    void BitBtn1Click();

    // The window's number display: thresholds 0.00999 and 1e10, "0.000" between, zero "0.".
    NumberDisplay Numbers;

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
    bool centred_ = false;
};
