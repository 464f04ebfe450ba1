#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <array>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

class AnalysisCommand;
class AnalysisFactory;
class DialogContext;
class LoadCaseFactory;
class NodeDB;
class RadioGroup;

// "Set Analysis Options": the analysis queue of the model (the cases the saved file hands the
// engine, in order), the analysis title and the geometric-nonlinearity option, and one page per
// case kind on which a case is shown, copied, edited or built.
//
// The mode ("Click to:") decides what a double click on a queue row and OK do: mode 0 builds a new
// case from the active page, mode 1 shows a case as a copy (a free tag) and builds it, mode 2
// shows a case for editing and writes the page back into it, mode 3 deletes the highlighted case.
// Every change goes into AnalysisFactory at once; OK keeps the dialog open.
//
// A number field keeps whatever is typed into it. A page is written into a case only when every
// field converts and has its sign (counts greater than 0; damping ratios, the time step and the
// Rayleigh coefficients not below 0): otherwise "Please check your input data!" over the line that
// names the field and its text, and the case (or the queue) and the page stay as they were. A number shown from a case
// reads back as the stored value while its text is unchanged. The selected case is dropped when the store no longer
// holds it (another dialog deleted it).
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TAnalysisSettingForm final : public QWidget, public MainFormDialog, public AnalysisSettingDialog {
public:
    static constexpr DialogName ClassName = DialogNames::TAnalysisSettingForm;

    explicit TAnalysisSettingForm(DialogContext& context);
    ~TAnalysisSettingForm() override;

    QWidget* Widget() override { return this; }
    void SetAnalysisTitle(const std::string& title) override;
    void ShowGeometricNonlinearOption() override;

    // The case kinds in page order.
    enum Page { Modal, OneStep, Dynamic, LoadControl, DispControl, PageCount };
    static const std::array<const char*, PageCount> TypeWords;

    void FillQueueList();
    // "Load Combination (Static Load)": the combination of the queue's enabled one-step
    // ("OneStepNLSAnalysis") cases, "?" for none, whatever case or page is shown; the combination
    // of the case shown stands in its own page's lists.
    void ShowStaticLoadCombination();
    std::string FormatNumber(float value) const { return Display.FormatNumber(value); }

    // ---- Handlers ----
    void RadioGroup2Click();
    void CheckListBox1DblClick();
    void AnaComboBoxChange();
    void BitBtn1Click();
    void SpeedButton_UPClick() { MoveSelected(-1); }
    void SpeedButton_DwnClick() { MoveSelected(+1); }
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // The ground-motion file button of direction 0 (X), 1 (Y) or 2 (Z).
    void PickRecordFile(int direction);

    // ---- The pages ----
    // Shows the case on its page, alone (copy: under a free tag).
    void ShowCase(AnalysisCommand* command, bool copy);
    void AddAnalysisFromPage();
    void EditSelectedAnalysis();
    void DeleteSelectedAnalysis();
    void ClearAllPages();
    void ClearPage(int page);

    // ---- The load combinations of pages 2, 4 and 5 ----
    struct Combination {
        QComboBox* combo = nullptr;   // load case
        QLineEdit* factor = nullptr;  // scale factor
        QListWidget* names = nullptr;
        QListWidget* factors = nullptr;
        QPushButton* add = nullptr;
        QPushButton* remove = nullptr;
        std::map<std::string, float> cases;
        bool allowAll = false;  // "ALL" puts every listed load case in
    };
    void ShowLoadCombination(Combination& combination);
    void AddToCombination(Combination& combination);
    void RemoveFromCombination(Combination& combination);
    void CombinationRowDoubleClick(Combination& combination, QListWidget* clicked);
    Combination& CombinationOf(int page);

    // Not owned.
    ::AnalysisFactory* AnalysisFactory = nullptr;
    ::NodeDB* NodeDB = nullptr;
    ::LoadCaseFactory* LoadCaseFactory = nullptr;
    DialogContext* Context = nullptr;
    AnalysisCommand* SelectedAnalysis = nullptr;
    NumberDisplay Display;

    Combination OneStepNLSLoadCases, LoadControlNLSLoadCases, DispControlNLSLoadCases;

    RadioGroup* RadioGroup2 = nullptr;     // Click to:
    QListWidget* CheckListBox1 = nullptr;  // Analysis Queue
    QToolButton* SpeedButton_UP = nullptr;
    QToolButton* SpeedButton_Dwn = nullptr;
    QPushButton* Button1 = nullptr;  // Enable All
    QPushButton* Button2 = nullptr;  // Disable All
    QComboBox* AnaComboBox = nullptr;
    QLineEdit* Edit1 = nullptr;         // Analysis Title
    RadioGroup* RadioGroup1 = nullptr;  // Geometric Nonlinear Effect
    QLabel* Label5 = nullptr;           // Load Combination (Static Load)
    QPushButton* BitBtn1 = nullptr;     // OK
    QPushButton* BitBtn2 = nullptr;     // Cancel
    QTabWidget* PageControl1 = nullptr;

    std::array<QLineEdit*, PageCount> TagEdits{};      // LabeledEdit17, 20, 18, 22, 25
    std::array<QCheckBox*, PageCount> EnabledBoxes{};  // CheckBox3, 4, 5, 6, 7
    // Page 1.
    QLineEdit *LabeledEdit1 = nullptr, *LabeledEdit2 = nullptr, *LabeledEdit3 = nullptr;  // Modes, ID_M1, ID_M2
    QLineEdit *LabeledEdit4 = nullptr, *LabeledEdit5 = nullptr;                           // C1, C2
    // Page 3: per direction the file name, time factor, magnitude factor and direction factor.
    struct GroundMotionEdits {
        QLineEdit* file = nullptr;
        QLineEdit* timeFactor = nullptr;
        QLineEdit* magnitudeFactor = nullptr;
        QLineEdit* directionFactor = nullptr;
        QToolButton* pick = nullptr;
    };
    std::array<GroundMotionEdits, 3> GroundMotions;
    QLineEdit* LabeledEdit15 = nullptr;  // StpLength
    QLineEdit* LabeledEdit16 = nullptr;  // AnaSteps
    QLineEdit* LabeledEdit6 = nullptr;   // Alpha
    QLineEdit* LabeledEdit7 = nullptr;   // Beta
    QLineEdit* LabeledEdit8 = nullptr;   // Beta0
    QPushButton* Button3 = nullptr;      // Load from *.eigen
    QComboBox* IntergrationMethodComboBox = nullptr;
    // Page 4.
    QLineEdit* LabeledEdit23 = nullptr;  // Load Steps
    // Page 5.
    QComboBox* ComboBox5 = nullptr;      // Node
    QComboBox* ComboBox4 = nullptr;      // DOF
    QLineEdit* LabeledEdit26 = nullptr;  // Total Disp.
    QLineEdit* LabeledEdit27 = nullptr;  // Steps
    QCheckBox* CheckBox2 = nullptr;      // Push-over Mode (never shown)

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    void FormCreate();
    bool DropStaleSelection();
    void MoveSelected(int step);
    void ShowAllTabs();
    // Writes the page into the case; throws std::invalid_argument (nothing written) when a field
    // does not convert or a record file name holds a blank.
    void WritePage(int page, AnalysisCommand& command);
    // The monitored node of page 5 names a node of the store; "error" otherwise.
    bool MonitorNodeExists();
    void FinishPage(int page);

    // The queue rows' cases, in row order.
    std::vector<AnalysisCommand*> rows_;
};
