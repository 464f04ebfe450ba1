#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

class AREA;
class DialogContext;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Area Information": shows, read-only, one AREA as it was when set: its tag, the plan area, the
// centroid and the four corners ("Location"), and its surface load per load case in ascending
// case name ("Loads"; titled "Load Case", "Value", or a single empty row without titles when the
// AREA carries no load). The window does not follow later changes of the AREA. OK closes it.
//
// Modeless, sizeable, centred on the screen; it frees itself when closed.
class TAreaDataForm final : public QWidget, public MainFormDialog, public AreaDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TAreaDataForm;

    explicit TAreaDataForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    void SetCurrentArea(AREA* area) override { SetArea(area); }

    void SetArea(AREA* area);
    void ShowArea();
    void ShowLocation();
    void ShowLoads();
    void BitBtn1Click();

    QLineEdit* LabeledEdit1 = nullptr;  // Tag
    QTabWidget* PageControl1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;  // Location
    QTableWidget* StringGrid3 = nullptr;  // Uniform Loads
    QPushButton* BitBtn1 = nullptr;       // OK

private:
    AREA* area_ = nullptr;
};
