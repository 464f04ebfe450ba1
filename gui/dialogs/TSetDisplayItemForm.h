#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"
#include "model/DisplaySettings.h"

#include <QWidget>

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

class ColourFrame;
class DialogContext;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Set Building View Options": what the plane view and the 3-D view draw (the display switches),
// the colours of the drawn items, labels and background, line widths, point sizes, the label font
// heights and the translucency (alpha) of five items. The dialog keeps no copy of the settings: it
// is filled from the main window's settings (ShowSettings) and writes back into them.
//
// - A colour panel click opens the colour dialog on the panel's colour; whether the user confirms
//   or not, the panel's colour is stored at once into its colour as byte / 255 (so Cancel of the
//   whole dialog does not take a colour back). The background panel also sets the contrast
//   colours: "RefWord" and "Line" black on a pure white background, else white; the selected node,
//   joint and panel colours green, blue and cyan when every background component is at least 0.8,
//   else white.
// - The label boxes are exclusive: "Node Tag" against "Secondary Node Tag"; "Element Tag",
//   "Element Type", "Section/Property Tag" and "Rigid End Zone Tag" among themselves. Filling
//   ticks the boxes in their numbering order, so of several switches of a set that are on, the box
//   ticked last stays ("Secondary Node Tag"; "Section/Property Tag" before "Element Type" before
//   "Rigid End Zone Tag" before "Element Tag").
// - Sizes show with one decimal, alphas with two, the label heights as whole numbers. A number the
//   user has not edited is taken back as the value it shows (1.26 shown as "1.3" stays 1.26).
// - OK reads every edit first: a text that is no number gives "Invalid Value" with the edit's own
//   message ("Grid alpha: 'abc' is not a number") and nothing at all is stored (the dialog stays
//   open). Otherwise the switches, sizes and alphas are stored, the
//   main window passes colours, sizes and switches on to what draws, writes the three settings
//   files, the diaphragms of the view plane are found again, both views repaint and the dialog
//   closes.
//
// A stay-on-top tool window of fixed size, shown modeless, one at a time (the main window sees
// to that); it frees itself when closed.
class TSetDisplayItemForm final : public QWidget, public MainFormDialog {
public:
    static constexpr DialogName ClassName = DialogNames::TSetDisplayItemForm;

    explicit TSetDisplayItemForm(DialogContext& context);
    ~TSetDisplayItemForm() override;

    QWidget* Widget() override { return this; }
    void Fill() override { ShowSettings(); }

    // ---- Handlers ----
    // The edits start empty.
    void FormCreate();
    // Panels, boxes and edits from the main window's settings.
    void ShowSettings();
    // Boxes and edits into the main window's settings; false, with "Invalid Value", the edit's
    // message and nothing stored, when an edit holds no number of its kind.
    bool ApplySettings();
    // The colour choice of one panel, stored into the colour's red, green and blue.
    void PickColor(ColourFrame* panel, float* color);
    void Panel1Click();
    void Panel2Click() { PickColor(Panel2, Settings->ColumnColor.data()); }
    void Panel3Click() { PickColor(Panel3, Settings->BeamColor.data()); }
    void Panel4Click() { PickColor(Panel4, Settings->BraceColor.data()); }
    void Panel5Click() { PickColor(Panel5, Settings->JointColor.data()); }
    void Panel6Click() { PickColor(Panel6, Settings->PanelColor.data()); }
    void Panel7Click() { PickColor(Panel7, Settings->NodeColor.data()); }
    void Panel8Click() { PickColor(Panel8, Settings->DblNodeColor.data()); }
    void Panel9Click() { PickColor(Panel9, Settings->BoundaryConditionColor.data()); }
    void Panel10Click() { PickColor(Panel10, Settings->CrossSectionColor.data()); }
    void Panel11Click() { PickColor(Panel11, Settings->ConstraintColor.data()); }
    void Panel12Click() { PickColor(Panel12, Settings->GridColor.data()); }
    void Panel13Click() { PickColor(Panel13, Settings->MassColor.data()); }
    void Panel14Click() { PickColor(Panel14, Settings->NodeTagColor.data()); }
    void Panel15Click() { PickColor(Panel15, Settings->ElementTagColor.data()); }
    void Panel16Click() { PickColor(Panel16, Settings->REZColor.data()); }
    void Panel17Click() { PickColor(Panel17, Settings->AREAColor.data()); }
    void CheckBox3Click();
    void CheckBox13Click();
    void CheckBox4Click();
    void CheckBox14Click();
    void CheckBox15Click();
    void CheckBox11Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // The settings edited: the main window's (not owned).
    DisplaySettings* Settings = nullptr;
    DialogContext* Context = nullptr;

    QGroupBox* GroupBox1 = nullptr;  // "Display Items"
    QGroupBox* GroupBox2 = nullptr;  // "Node Information"
    QGroupBox* GroupBox3 = nullptr;  // "Element/Area Information"
    QGroupBox* GroupBox4 = nullptr;  // "Others"
    QGroupBox* GroupBox5 = nullptr;  // "Color && Size"

    QCheckBox* CheckBox1 = nullptr;   // "Node"
    QCheckBox* CheckBox2 = nullptr;   // "Element"
    QCheckBox* CheckBox3 = nullptr;   // "Node Tag"
    QCheckBox* CheckBox4 = nullptr;   // "Element Tag"
    QCheckBox* CheckBox5 = nullptr;   // "Supports"
    QCheckBox* CheckBox6 = nullptr;   // "Nodal Mass"
    QCheckBox* CheckBox7 = nullptr;   // "Rigid End Zone"
    QCheckBox* CheckBox8 = nullptr;   // "Grid Lines"
    QCheckBox* CheckBox9 = nullptr;   // "Index Plane"
    QCheckBox* CheckBox10 = nullptr;  // "Global Axes"
    QCheckBox* CheckBox11 = nullptr;  // "Rigid End Zone Tag"
    QCheckBox* CheckBox12 = nullptr;  // "Nodal Load" (hidden)
    QCheckBox* CheckBox13 = nullptr;  // "Secondary Node Tag" (hidden)
    QCheckBox* CheckBox14 = nullptr;  // "Element Type"
    QCheckBox* CheckBox15 = nullptr;  // "Section/Property Tag"
    QCheckBox* CheckBox16 = nullptr;  // "Material Tag" (hidden)
    QCheckBox* CheckBox17 = nullptr;  // "Section Extrusion/Property Color"
    QCheckBox* CheckBox18 = nullptr;  // "Diaphragm Extent"
    QCheckBox* CheckBox19 = nullptr;  // "Shrinkage"
    QCheckBox* CheckBox20 = nullptr;  // "Area"
    QCheckBox* CheckBox21 = nullptr;  // "Line Local Axes in 3D view"

    ColourFrame* Panel1 = nullptr;   // Background
    ColourFrame* Panel2 = nullptr;   // Column
    ColourFrame* Panel3 = nullptr;   // Beam
    ColourFrame* Panel4 = nullptr;   // Brace
    ColourFrame* Panel5 = nullptr;   // Joint
    ColourFrame* Panel6 = nullptr;   // Panel
    ColourFrame* Panel7 = nullptr;   // Node
    ColourFrame* Panel8 = nullptr;   // Secondary Node
    ColourFrame* Panel9 = nullptr;   // Boundary Condition
    ColourFrame* Panel10 = nullptr;  // Section
    ColourFrame* Panel11 = nullptr;  // Constraint
    ColourFrame* Panel12 = nullptr;  // Grid
    ColourFrame* Panel13 = nullptr;  // Lumped Mass
    ColourFrame* Panel14 = nullptr;  // Node Information
    ColourFrame* Panel15 = nullptr;  // Element Information
    ColourFrame* Panel16 = nullptr;  // Rigid End Zone
    ColourFrame* Panel17 = nullptr;  // Area

    QLineEdit* Edit2 = nullptr;   // ColumnLineSize
    QLineEdit* Edit3 = nullptr;   // BeamLineSize
    QLineEdit* Edit4 = nullptr;   // BraceLineSize
    QLineEdit* Edit5 = nullptr;   // JointElementSize
    QLineEdit* Edit7 = nullptr;   // NodePointSize
    QLineEdit* Edit8 = nullptr;   // SecondaryNodePointSize
    QLineEdit* Edit9 = nullptr;   // REZ_Line_size (whole)
    QLineEdit* Edit10 = nullptr;  // alpha of BoundaryCondition
    QLineEdit* Edit11 = nullptr;  // alpha of Constraint
    QLineEdit* Edit13 = nullptr;  // alpha of Grid
    QLineEdit* Edit14 = nullptr;  // alpha of Mass
    QLineEdit* Edit15 = nullptr;  // Node_Info_Tag_Size (whole)
    QLineEdit* Edit16 = nullptr;  // Element_Info_Tag_Size (whole)
    QLineEdit* Edit17 = nullptr;  // alpha of AREA

    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

private:
    // An edit and the setting it shows: a single-precision value with its display format, or a
    // whole number.
    // whole number. In the order OK reads them.
    struct NumberField {
        QLineEdit* edit;
        float* real;          // null for a whole number
        std::int32_t* whole;  // null for a single-precision value
        const char* format;   // "0.0" or "0.00"
        const char* caption;  // the row's label, and "alpha" for a transparency ("Grid alpha")
    };
    static constexpr std::size_t kNumberFields = 14;
    std::array<NumberField, kNumberFields> NumberFields() const;
    // The panels with their colours, and the boxes with their switches, in their numbering order.
    std::array<std::pair<ColourFrame*, const float*>, 17> ColourPanels() const;
    std::array<std::pair<QCheckBox*, std::uint8_t*>, 21> Switches() const;

    // The settings edited when there is no main window.
    std::unique_ptr<DisplaySettings> ownSettings_;
    // The text each number edit was given and the value it stands for.
    std::array<QString, kNumberFields> shownTexts_;
    std::array<double, kNumberFields> shownValues_{};
};
