#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <vector>

class AREA;
class DialogContext;
class LoadCase;
class LoadCaseFactory;
class QComboBox;
class QLineEdit;
class QPushButton;
class RadioGroup;

// "Uniform surface loads": sets, adds to or removes the uniform surface load (gravity direction,
// force per area) of one load case on the AREAs selected in the main window. OK then shows the
// loads of that case, passes the AREA loads on to the elements again, clears the selection,
// repaints and closes; Cancel closes.
//
// The load case is the text of the box; an empty text is refused ("Please select a load case.")
// and a name not yet in use makes a new case. "Load " is read before any case is made: a text
// that is no number stops OK with the error naming the field, and nothing is changed. "Add to
// Existing Loads" adds the value to each AREA's load of the case (an AREA without one gets the
// value). AREAs the element store no longer holds are passed over.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TAssignAreaLoadForm final : public QWidget, public MainFormDialog, public AreaDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TAssignAreaLoadForm;
    enum Option { AddToExisting = 0, ReplaceExisting = 1, DeleteExisting = 2 };

    explicit TAssignAreaLoadForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    void Fill() override { ShowLoadCases(); }
    void SetAreas(const std::vector<AREA*>& areas) override { Areas = areas; }

    // The box lists the load cases in store order, without the area-load cases.
    void ShowLoadCases();
    void BitBtn1Click();
    void BitBtn2Click();

    std::vector<AREA*> Areas;
    // Not owned.
    ::LoadCaseFactory* LoadCaseFactory = nullptr;
    // The case of the last OK.
    LoadCase* CurrentLoadCase = nullptr;

    QComboBox* ComboBox1 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

private:
    void DropMissingAreas();

    DialogContext& context_;
};
