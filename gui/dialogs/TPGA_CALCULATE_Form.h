#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"
#include "school/PGAEvaluation.h"

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class DialogContext;
class GridDB;
class NodeDB;
class QAction;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableWidget;
class RadioGroup;

// "Durnal": the performance-target ground acceleration Ap of a school building. Shows the story
// table and the site spectrum values of the grid store, loads the building's capacity curve
// (displacement against base shear) from "<model>.PDCurve" or from a user's file, plots it and
// writes the Ap report of the evaluation's results.
//
// "執行運算" checks the window's inputs, scans the member damage of the model's push-over run
// (MemberDamageScan), evaluates Ap row by row along the curve (PGAEvaluation::Evaluate) and shows
// the result grid, the criteria labels, the governing Ap and the curves "[2]" and "[3]", all from
// the one evaluation it holds (LastEvaluation), from which the report is written too. "Delete" and
// "Add/Edit" are the window's only changes to the model (the story table of the grid store), and
// "User-Define" writes the model's curve file, each only while the model the window was opened
// for is still open (ModelStillOpen); the spectrum edits and the usage group are copies that
// nothing writes back.
//
// The plot panel is an OpenGL drawing (compatibility context, OpenGL 1.1); on a platform without
// OpenGL (offscreen) it stays a plain white panel. A window on top, freed when closed.
class TPGA_CALCULATE_Form final : public QWidget, public MainFormDialog, public SchoolToolDialog {
public:
    static constexpr DialogName ClassName = DialogNames::TPGA_CALCULATE_Form;
    static constexpr const char* Caption = "Durnal";
    // "User-Define"'s file types: the first shows the model's curve files and the plot window's
    // saved plots together.
    static constexpr const char* CurveFileFilter = "Capacity curve|*.PDCurve *.txt|PD Curve|*.PDCurve|Text|*.txt|All|*";

    explicit TPGA_CALCULATE_Form(DialogContext& context);
    ~TPGA_CALCULATE_Form() override;

    QWidget* Widget() override { return this; }
    // The model the window is opened for: its path, and the path of the model the main window has
    // open then (the window acts for that model only; see ModelStillOpen).
    void SetModelBasePath(const std::string& path) override;
    void Prepare() override { LoadPDCurve(); }

    // ---- Operations ----
    // The story table and the spectrum values from the grid store.
    void RefreshStoryTable();
    // Reads "<model>.PDCurve" (signs kept: the evaluation measures the push from its start) and
    // selects the capacity curve. A curve that PGAEvaluation::ReadCurve refuses is named in a
    // message and not taken: the window starts without a curve.
    void LoadPDCurve();
    // Builds the picture of the selected curve and has the panel draw it.
    void DrawCurvePlot();
    // The criteria area, the governing Ap, the stop line, the title and the result grid from
    // `LastEvaluation`: blank before an evaluation, filled after one.
    void ShowEvaluation();
    // Whether the model this window was opened for is still the main window's model. When it is
    // not, the window changes nothing of the model and writes none of its files: it says so
    // (ModelChangedText) and does nothing.
    bool ModelStillOpen() const;
    static std::string ModelChangedText(const std::string& basePath);
    // What "User-Define" says of a model's curve file the user may not write
    // (PGAEvaluation::CurveFileReadOnly): nothing is asked, taken or written.
    static std::string ReadOnlyCurveFileText(const std::string& path);
    // What "User-Define" says of a model's curve file whose folder it may not write in
    // (PGAEvaluation::CurveFolderUnwritable gives why), before anything is asked:
    //   "The model's curve file /m/School.PDCurve cannot be written: its folder /m is read-only.
    //    The curve is not loaded. Nothing is written."
    static std::string UnwritableCurveFileText(const std::string& path, const std::string& why);
    // The plot panel's pixels as shown.
    QImage CapturePanel();
    // The panel's label font as its labels are placed (PGAEvaluation::LayOutLabels).
    static const LabelLayout::Font& PanelLabelFont();

    // ---- Handlers ----
    void FormCreate();
    void BitBtn1Click();  // "Add/Edit"
    void BitBtn2Click();  // "Delete"
    void BitBtn3Click();  // "執行運算"
    void BitBtn4Click();  // "User-Define"
    // A click on a story copies it into the edit row, as a double click does.
    void BP_StringGridClick() { BP_StringGridDblClick(); }
    void BP_StringGridDblClick();
    // A node chosen: its elevation (Y, in the model's length unit) becomes the height in cm.
    void NODEComboBoxChange();
    void CurveComboBoxChange();
    void FormPaint() { CurveComboBoxChange(); }
    void CapturePicture1Click();
    void Printtabletofile1Click();

    // Not owned.
    DialogContext* MainForm = nullptr;
    GridDB* Grid = nullptr;
    NodeDB* Nodes = nullptr;
    std::string ModelBasePath;

    // The capacity curve (its displacements and base shears are the result columns "Disp." and
    // "Force") and its evaluation: the result table, the criteria, the curves "[2]" and "[3]" and
    // the damage maps (rows 0 before one, and after a new curve is taken).
    PGAEvaluation::CapacityCurve Curve;
    PGAEvaluation::Evaluation LastEvaluation;
    // What the panel shows: the picture of the selected curve and the curve's colour.
    PGAEvaluation::CurvePicture Picture;
    std::array<float, 3> CurveColor{1.0f, 0.0f, 0.0f};
    // Clear while a plot is being built: a capture then waits.
    bool Idle = true;

    // "建築物基本參數".
    QTableWidget* BP_StringGrid = nullptr;
    QComboBox* NODEComboBox = nullptr;
    QLineEdit* Height_LabeledEdit = nullptr;
    QLineEdit* Weight_LabeledEdit = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    // "工址震譜參數", "KAPA", "用途分組".
    QLineEdit* S_s_LabeledEdit = nullptr;
    QLineEdit* S_1_LabeledEdit = nullptr;
    QLineEdit* KAPA_Edit = nullptr;
    RadioGroup* UsageRadioGroup = nullptr;
    // "容量曲線" and "Plots".
    QPushButton* BitBtn4 = nullptr;
    QWidget* CurvePanel = nullptr;
    QComboBox* CurveComboBox = nullptr;
    // "性能目標地表加速度Ap計算".
    QLabel* V_Label = nullptr;
    QLabel* step_Vmax_Label = nullptr;
    QLabel* Ap_Vmax_Label = nullptr;
    QLabel* Dr_Label = nullptr;
    QLabel* step_Dr_Label = nullptr;
    QLabel* Ap_Dr_Label = nullptr;
    QLabel* step_VL_Label = nullptr;
    QLabel* Ap_VL_Label = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Ap_Label = nullptr;
    QPushButton* BitBtn3 = nullptr;
    // "The push-over stopped at step 8 of the curve (the engine's step 22): the curve ends there."
    // for the push-over curve of a stopped run.
    QLabel* Stopped_Label = nullptr;
    // "Ap詳細計算結果列表".
    QTableWidget* PGA_StringGrid = nullptr;
    QLabel* Max_PGA_Label = nullptr;
    QLabel* Max_BaseShear_Label = nullptr;
    // "File".
    QMenuBar* MainMenu1 = nullptr;
    QAction* Printtabletofile1 = nullptr;
    QAction* CapturePicture1 = nullptr;

private:
    class CurveArea;
    CurveArea* curveArea_ = nullptr;
    QWidget* BuildStoryGroup();
    // A loaded curve becomes the window's and is selected; the evaluation of the one before goes.
    void TakeCurve(PGAEvaluation::CapacityCurve curve);
    // The main window's model path when this window was opened.
    std::string openedWithSession_;
    QWidget* BuildCriteriaGroup();
    // The edit's text as a number (C notation, any locale), or nothing.
    static bool ReadNumber(const QLineEdit* edit, float& value);
    // ReadNumber, and when the text is no number the message naming the field below "Incorrect
    // Input!" ("Incorrect Input!\nHeight (cm): 'abc' is not a number").
    static bool ReadField(const QLineEdit* edit, const char* field, float& value);
    static std::string IncorrectInputText(const std::string& why);
};
