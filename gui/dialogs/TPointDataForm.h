#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/TBaseNodeAssignmentForm.h"

#include <array>

class GridDB;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class RadioGroup;

// The information window of one node ("Node : <name>"): its tag ("Unnamed" when it has none) and
// number, and on six pages its location, its degree-of-freedom states ("Restraint", shown but not
// changeable), its nodal loads per load case (the load-case box lists the node's cases in name
// order and shows the last; choosing or typing a case name shows that case, a name that is no
// case of the node shows no values and adds nothing), its lumped masses, its linear springs (the
// six diagonal keys, then each coupling key it holds in key order) and its response values of
// the shown step ("Results", shown only when the node holds them). It is filled once, when the
// node is set, and does not follow later changes. OK closes it.
//
// Modeless, sizeable, on top; it frees itself when closed.
class TPointDataForm final : public TBaseNodeAssignmentForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TPointDataForm;

    explicit TPointDataForm(DialogContext& context);

    void ShowCurrentValues() override;

    void SetRowLabels();
    void ResetRestraintControls();
    void ColourRestraintGroup(int dof);
    void ShowSprings();
    void ShowLoads();
    void ShowResults();

    void ComboBox2Change();
    void Button1Click();  // Observer
    void BitBtn1Click();
    void BitBtn2Click();

    // Not owned.
    ::GridDB* GridDB = nullptr;

    QLineEdit* LabeledEdit1 = nullptr;  // Tag
    QLineEdit* LabeledEdit2 = nullptr;  // ID Number
    QTabWidget* PageControl1 = nullptr;
    QWidget* RestraintPage = nullptr;
    QWidget* ResultsPage = nullptr;
    QTableWidget* StringGrid1 = nullptr;  // Location
    std::array<RadioGroup*, 6> RestraintGroups{};
    std::array<QComboBox*, 6> PartnerBoxes{};  // UX_ComboBox .. RZ_ComboBox
    QComboBox* ComboBox2 = nullptr;            // load case
    QTableWidget* StringGrid2 = nullptr;       // loads
    QTableWidget* StringGrid3 = nullptr;       // masses
    QTableWidget* StringGrid4 = nullptr;       // springs
    QTableWidget* ResultStringGrid = nullptr;
    QPushButton* Button1 = nullptr;  // Observer, hidden
    QPushButton* BitBtn1 = nullptr;  // OK

    // Radio items of a restraint group.
    enum RestraintItem { kActive = 0, kIdentical, kRestrained };

private:
    // Shows the six values of a load case, or none for null.
    void ShowLoadValues(const std::vector<double>* values);
};
