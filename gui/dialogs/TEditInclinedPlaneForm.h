#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <array>

class DialogContext;
class GridDB;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTableWidget;

// "EditInclinedPlaneForm": the inclined planes of the grid store by name, the plane through three
// typed points and a domain inside the grid's range. It writes nothing into the model: the plane
// chooser, "Modify", "Delete" and "Solve" have no action, coefficients and domain are shown only.
//
// "count" reads the points P1, P2, P3 and shows a, b, c, d of a x + b y + c z + d = 0 with c = 1:
// the normal (P2 - P1) x (P3 - P1) divided by its Z part. A point that is no number, or a plane
// that holds the Z direction (no form with c = 1), shows "Error" and keeps what was shown.
//
// Six sliders (positions 0 to 250) set the minimum and maximum X, Y and Z: a position p stands for
// first + (last - first) p / 250 with the direction's first and last grid line (0 for a direction
// without lines). A minimum moved onto or past its maximum drags the maximum along, and the other
// way round.
//
// A tool window, shown modeless; it frees itself when closed.
class TEditInclinedPlaneForm final : public QWidget, public MainFormDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TEditInclinedPlaneForm;
    static constexpr int SliderDivisor = 250;

    explicit TEditInclinedPlaneForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    void Fill() override { FillPlaneLists(); }

    void FillPlaneLists();
    void ListBox1DblClick();
    void ComboBox1Change() {}
    void BitBtn1Click() {}  // Delete
    void BitBtn2Click() {}  // Modify
    void BitBtn3Click() {}  // Close (the button closes the window)
    void Button1Click();    // count

    void X_min_TrackBarChange() { TrackBarChange(0, true); }
    void X_max_TrackBarChange() { TrackBarChange(0, false); }
    void Y_min_TrackBarChange() { TrackBarChange(1, true); }
    void Y_max_TrackBarChange() { TrackBarChange(1, false); }
    void Z_min_TrackBarChange() { TrackBarChange(2, true); }
    void Z_max_TrackBarChange() { TrackBarChange(2, false); }

    // Not owned.
    ::GridDB* GridDB = nullptr;
    DialogContext* Context = nullptr;

    // The edges P2 - P1 and P3 - P1 of the last computation, and its coefficients.
    std::array<double, 3> U{};
    std::array<double, 3> W{};
    float A = 0, B = 0, C = 0, D = 0;

    // "Edit Inclined Plane".
    QComboBox* ComboBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn2 = nullptr;  // Modify
    QPushButton* BitBtn1 = nullptr;  // Delete
    // "Position".
    QLineEdit* LabeledEdit_X1 = nullptr;
    QLineEdit* LabeledEdit_X2 = nullptr;
    QLineEdit* LabeledEdit_X3 = nullptr;
    QLineEdit* LabeledEdit_Y1 = nullptr;
    QLineEdit* LabeledEdit_Y2 = nullptr;
    QLineEdit* LabeledEdit_Y3 = nullptr;
    QLineEdit* LabeledEdit_Z1 = nullptr;
    QLineEdit* LabeledEdit_Z2 = nullptr;
    QLineEdit* LabeledEdit_Z3 = nullptr;
    QPushButton* Button1 = nullptr;  // count
    QPushButton* Button2 = nullptr;  // Solve
    // "Information": "Parameters".
    QLineEdit* A_LabeledEdit = nullptr;
    QLineEdit* B_LabeledEdit = nullptr;
    QLineEdit* C_LabeledEdit = nullptr;
    QLineEdit* D_LabeledEdit = nullptr;
    // "Information": "Domain".
    QSlider* X_min_TrackBar = nullptr;
    QSlider* X_max_TrackBar = nullptr;
    QSlider* Y_min_TrackBar = nullptr;
    QSlider* Y_max_TrackBar = nullptr;
    QSlider* Z_min_TrackBar = nullptr;
    QSlider* Z_max_TrackBar = nullptr;
    QLineEdit* X_min_LabeledEdit = nullptr;
    QLineEdit* X_max_LabeledEdit = nullptr;
    QLineEdit* Y_min_LabeledEdit = nullptr;
    QLineEdit* Y_max_LabeledEdit = nullptr;
    QLineEdit* Z_min_LabeledEdit = nullptr;
    QLineEdit* Z_max_LabeledEdit = nullptr;
    // "Information": "Details".
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* BitBtn3 = nullptr;  // Close

private:
    // The slider of direction (0 X, 1 Y, 2 Z) moved: its value shown, the partner dragged along.
    void TrackBarChange(int direction, bool minimum);

    // Minimum and maximum of X, Y, Z in this order.
    std::array<QSlider*, 6> sliders_{};
    std::array<QLineEdit*, 6> domainEdits_{};
    NumberDisplay display_;
};
