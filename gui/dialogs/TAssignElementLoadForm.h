#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/TBaseElementAssignmentForm.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CompositeElementLoad;
class LoadCase;
class LoadCaseFactory;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class RadioGroup;

// "Assign Element Loads": puts the loads of one load case on the selected line elements, one
// page per kind: user-given fixed-end forces ("FEF"), a uniform load ("Uniform Load") or a list
// of point loads ("Point Load"). "Options" says what happens to an element's load of the case:
// Add (merged into a kept load of the same kind and direction, else it takes its place),
// Replace, or Delete (every load of the case goes, whichever page). Each page's OK builds one
// composite per element, then shows the loads of the case, clears the selection, repaints and
// closes. Loads of the case that a save will not give the analysis program (a case no gravity
// analysis takes, a damper's: ElementLoadReach) are named in a message before it closes: where
// they will not run, why, and for such a case, that a gravity analysis of it would apply them.
//
// Every field and row is read before anything is made or changed: a text that is no number, or
// a point position outside 0 to 1, shows "Invalid Value" with the field's or cell's own message
// and nothing is assigned (no case is made either). With one element selected, choosing a case
// shows the element's load of it; a
// value shown that way and left as it is goes back as the stored value, not as its rounded text.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TAssignElementLoadForm final : public TBaseElementAssignmentForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TAssignElementLoadForm;
    enum Option { Add = 0, Replace = 1, Delete = 2 };

    explicit TAssignElementLoadForm(DialogContext& context);

    // The caption (the element's tag when one is selected) and the load-case list.
    void ShowCurrentValues() override;

    void ComboBox2Change();
    void BitBtn1Click();  // OK of "FEF"
    void BitBtn3Click();  // OK of "Uniform Load"
    void BitBtn5Click();  // OK of "Point Load"
    void BitBtn7Click();  // a row from "Point load" and "Relative Position From I node"
    void BitBtn8Click();  // deletes the current row
    void ValueListEditor1DblClick();

    // Radio index 0 to 6 and the direction words ("LOAD_DIR_LX" ... "GRAVITY"); any index
    // outside 0 to 5 is "GRAVITY", any other word index 6.
    static std::string DirectionText(int index);
    static int DirectionIndex(const std::string& text);

    // Not owned.
    ::LoadCaseFactory* LoadCaseFactory = nullptr;
    // The case of the last OK.
    LoadCase* CurrentLoadCase = nullptr;
    // The twelve forces of the last "FEF" OK, PXi to MZj.
    std::vector<double> FEF;
    NumberDisplay Numbers;

    QComboBox* ComboBox2 = nullptr;
    RadioGroup* RadioGroup2 = nullptr;  // Options
    QTabWidget* PageControl1 = nullptr;
    RadioGroup* FEF_DIR_RadioGroup = nullptr;
    std::array<QLineEdit*, 12> FEFEdits{};  // LabeledEdit1 .. LabeledEdit12
    RadioGroup* UNIFORM_LOAD_RadioGroup = nullptr;
    QLineEdit* LabeledEdit13 = nullptr;  // Load/Length
    RadioGroup* POINT_LOAD_RadioGroup = nullptr;
    QLineEdit* LabeledEdit14 = nullptr;        // Point load
    QLineEdit* LabeledEdit15 = nullptr;        // Relative Position From I node
    QTableWidget* ValueListEditor1 = nullptr;  // "Position", "Load"
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QPushButton* BitBtn8 = nullptr;

private:
    // Makes the composite of one element; null when nothing is to be added (Delete).
    using Maker = std::unique_ptr<CompositeElementLoad> (TAssignElementLoadForm::*)(const std::string&) const;
    // The common OK: the checks with the page's messages, then the option on every element, the
    // refresh and the close.
    void AssignLoads(const char* noCase, const char* noElement, bool (TAssignElementLoadForm::*read)(), Maker make);
    // The page's fields and rows; each throws std::invalid_argument naming the first field or cell
    // refused ("PXi: 'abc' is not a number", "Position 2: '1.5' must lie between 0 and 1").
    bool ReadFEF();
    bool ReadUniform();
    bool ReadPoints();
    std::unique_ptr<CompositeElementLoad> MakeFEF(const std::string& caseName) const;
    std::unique_ptr<CompositeElementLoad> MakeUniform(const std::string& caseName) const;
    std::unique_ptr<CompositeElementLoad> MakePoints(const std::string& caseName) const;
    void ResetFields();
    void AppendRow(const QString& position, const QString& load);

    float uniformValue_ = 0.0F;
    // Position and load of each row.
    std::vector<std::pair<float, float>> points_;
};
