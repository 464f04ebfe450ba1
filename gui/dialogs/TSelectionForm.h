#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"
#include "model/AbsElement.h"
#include "model/Selection.h"

#include <QWidget>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

class ConstraintDB;
class DialogContext;
class ElementDB;
class EnergyGpDB;
class ForceGpDB;
class GridDB;
class LoadCaseFactory;
class NodeDB;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;
class RadioGroup;

// "SelectionForm": selects elements and AREAs, and nodes, by conditions instead of with the
// mouse. Each half (elements on the left, nodes on the right) has its "Options" ("All" the whole
// model, "In-Plane" the current view plane, "None" nothing), its condition boxes, each of which
// shows the page of its condition, and on those pages the coordinate range and the lists of
// chosen names.
//
// Coordinate ranges: a bar position p (0 to 250) of axis a stands for
//   first + (last - first) p / 250
// with the first and last grid line of the axis, written into the half's range box of the grid
// store (the views draw it while the half's option is not "None") and shown in the bar's edit. A
// lower bound moved onto or past its upper bound drags the upper one along, and the other way
// round. An axis without grid lines has its bars at 0 (disabled) and its edits at "0.". A bound
// shown by the dialog and left unchanged counts with its exact value, not its rounded text; a
// typed bound counts as typed (typing moves neither bar nor box).
//
// OK reads every bound it needs first: one that is no number shows "Invalid Value" with the bound's
// own message ("Node Selection X min: 'abc' is not a number") and leaves the
// selection, the options and the dialog as they were. Otherwise the twelve picked and selected
// lists of the main window are emptied and each half not at "None" starts from every candidate
// (of the model, or of the view plane with its AREAs and secondary nodes) and keeps what passes
// each checked condition, in the order elements Type, Coordinate, Tag, Group, Load Case and
// nodes Type, Coordinate, Constraint, Tag, Load Case, Lumped Mass. At the end the selected lists
// hold the result and the picked lists the part of it on the view plane; both options go back to
// "None", the views repaint and the dialog hides (it is made once per model and shown again by
// "Search and Select", keeping its conditions and names; Refresh renews the offered names and
// the ranges).
//
// Choosing another kind of group drops the chosen group names (names of the other kind select
// nothing); Refresh keeps them and lists them again.
//
// A stay-on-top tool window without a close button; closing it only hides it.
class TSelectionForm final : public QWidget, public MainFormDialog, public SelectionListDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TSelectionForm;

    explicit TSelectionForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    void RefreshLists() override { Refresh(); }

    // The offered names and the ranges renewed; the two options pushed to the main window and
    // the views repainted.
    void Refresh();
    void FillElementTagList();
    void FillGroupList();
    void FillElementLoadCaseList();
    void FillNodeLoadCaseList();
    void FillNodeTagList();
    void FillConstraintList();
    // Every bar to the ends of its axis's grid lines, every edit to the first and last line.
    void ResetRanges();
    void ShowElementConditionPages();
    void ShowNodeConditionPages();
    std::string FormatNumber(float value) const { return Numbers.FormatNumber(value); }
    static std::string CutTrailingZeros(const std::string& text) { return NumberDisplay::CutTrailingZeros(text); }

    // Add (odd) and remove (even) buttons of the six name lists.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void Elem_Tag_ListBoxDblClick();
    void Group_ListBoxDblClick();
    void Elem_Load_ListBoxDblClick();
    void Nodal_Load_ListBoxDblClick();
    void Node_Tag_ListBoxDblClick();
    void Constraint_ListBoxDblClick();
    void Eleme_Group_RadioGroupClick();
    void E_Position_CheckBoxClick();
    void E_Type_CheckBoxClick();
    void E_Group_CheckBoxClick();
    void E_Tag_CheckBoxClick();
    void E_Load_CheckBoxClick();
    void N_Position_CheckBoxClick();
    void N_Type_CheckBoxClick();
    void N_Tag_CheckBoxClick();
    void Constraint_CheckBoxClick();
    void N_Load_CheckBoxClick();
    void SelectElementRadioGroupClick();
    void SelectNodeRadioGroupClick();
    // Bar k of a half (0 X min, 1 X max, 2 Y min, 3 Y max, 4 Z min, 5 Z max) moved.
    void ElementTrackBarChange(int bound) { TrackBarChange(false, bound); }
    void NodeTrackBarChange(int bound) { TrackBarChange(true, bound); }

    // OK: the selection by the checked conditions.
    void BitBtn1Click();
    void SelectElementsInPlane();
    void SelectElementsInModel();
    void SelectNodesInPlane();
    void SelectNodesInModel();
    void ReadElementTypes();
    void ReadNodeTypes();
    // The six bounds of the half's edits; false, with the range untouched and the bound's message
    // shown, when one is no number.
    bool ReadElementRange();
    bool ReadNodeRange();
    void CollectConstraintNodes();

    // The main window's services; null while the constructor runs.
    DialogContext* MainWindow = nullptr;

    // The stores, not owned.
    ::ForceGpDB* ForceGpDB = nullptr;
    ::EnergyGpDB* EnergyGpDB = nullptr;
    ::ElementDB* ElementDB = nullptr;
    ::NodeDB* NodeDB = nullptr;
    ::LoadCaseFactory* LoadCaseFactory = nullptr;
    ::GridDB* GridDB = nullptr;
    ::ConstraintDB* ConstraintDB = nullptr;

    // The names each list holds, sorted and each once.
    std::set<std::string> ChosenElementTags;
    std::set<std::string> ChosenGroups;
    std::set<std::string> ChosenElementLoadCases;
    std::set<std::string> ChosenNodeLoadCases;
    std::set<std::string> ChosenNodeTags;
    std::set<std::string> ChosenConstraints;
    // The nodes of the chosen constraints that the "Nodes of the Constraint" choice takes.
    std::set<std::string> ConstraintNodeNames;

    // What OK read: the element kinds (7 for AREAs), member types, node types and the ranges
    // (X min, X max, Y min, Y max, Z min, Z max).
    std::map<ElementType, bool> ElementTypeFlags;
    std::map<std::string, bool> MemberTypeFlags;
    std::map<std::string, bool> NodeTypeFlags;
    Selection::Bounds ElementRange{};
    Selection::Bounds NodeRange{};

    // The names offered in the element tag list.
    std::vector<std::string> ElementNames;
    // Bar steps across the grid extent of an axis.
    float TrackDivisions = 250.0F;
    NumberDisplay Numbers;

    // ---- "Element/Area Selection" ----
    QGroupBox* GroupBox1 = nullptr;
    RadioGroup* SelectElementRadioGroup = nullptr;  // "Options"
    QCheckBox* E_Position_CheckBox = nullptr;
    QCheckBox* E_Type_CheckBox = nullptr;
    QCheckBox* E_Group_CheckBox = nullptr;
    QCheckBox* E_Tag_CheckBox = nullptr;
    QCheckBox* E_Load_CheckBox = nullptr;
    QTabWidget* Element_PageControl = nullptr;
    // "Coordinate".
    QLineEdit *X_min = nullptr, *X_max = nullptr, *Y_min = nullptr, *Y_max = nullptr, *Z_min = nullptr,
              *Z_max = nullptr;
    QSlider *XminTrackBar = nullptr, *XmaxTrackBar = nullptr, *YminTrackBar = nullptr, *YmaxTrackBar = nullptr,
            *ZminTrackBar = nullptr, *ZmaxTrackBar = nullptr;
    // "Type".
    QCheckBox *BeamColumn_CheckBox = nullptr, *Truss_CheckBox = nullptr, *Damper_CheckBox = nullptr,
              *Panel_CheckBox = nullptr, *Joint_CheckBox = nullptr, *AREA_CheckBox = nullptr;
    QCheckBox *Beam_CheckBox = nullptr, *Column_CheckBox = nullptr, *Brace_CheckBox = nullptr;
    // "Group".
    RadioGroup* Eleme_Group_RadioGroup = nullptr;  // "Group Types"
    QComboBox* Group_ComboBox = nullptr;
    QListWidget* Group_ListBox = nullptr;
    QToolButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;
    // "Tag".
    QComboBox* Elem_Tag_ComboBox = nullptr;
    QListWidget* Elem_Tag_ListBox = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    // "Load Case".
    QComboBox* Elem_Load_ComboBox = nullptr;
    QListWidget* Elem_Load_ListBox = nullptr;
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;

    // ---- "Node Selection" ----
    QGroupBox* GroupBox2 = nullptr;
    RadioGroup* SelectNodeRadioGroup = nullptr;  // "Options"
    QCheckBox* N_Position_CheckBox = nullptr;
    QCheckBox* N_Type_CheckBox = nullptr;
    QCheckBox* N_Tag_CheckBox = nullptr;
    QCheckBox* Constraint_CheckBox = nullptr;
    QCheckBox* Mass_CheckBox = nullptr;
    QCheckBox* N_Load_CheckBox = nullptr;
    QTabWidget* Node_PageControl = nullptr;
    // "Coordinate".
    QLineEdit *NX_min = nullptr, *NX_max = nullptr, *NY_min = nullptr, *NY_max = nullptr, *NZ_min = nullptr,
              *NZ_max = nullptr;
    QSlider *NXminTrackBar = nullptr, *NXmaxTrackBar = nullptr, *NYminTrackBar = nullptr, *NYmaxTrackBar = nullptr,
            *NZminTrackBar = nullptr, *NZmaxTrackBar = nullptr;
    // "Type".
    QCheckBox *PrimeNode_CheckBox = nullptr, *SecondaryNode_CheckBox = nullptr;
    // "Constraint".
    RadioGroup* Constraint_RadioGroup = nullptr;  // "Nodes of the Constraint"
    QComboBox* Constraint_ComboBox = nullptr;
    QListWidget* Constraint_ListBox = nullptr;
    QToolButton *SpeedButton11 = nullptr, *SpeedButton12 = nullptr;
    // "Tag".
    QComboBox* Node_Tag_ComboBox = nullptr;
    QListWidget* Node_Tag_ListBox = nullptr;
    QToolButton *SpeedButton9 = nullptr, *SpeedButton10 = nullptr;
    // "Load Case".
    QComboBox* Nodal_Load_ComboBox = nullptr;
    QListWidget* Nodal_Load_ListBox = nullptr;
    QToolButton *SpeedButton7 = nullptr, *SpeedButton8 = nullptr;

    QPushButton* BitBtn1 = nullptr;  // OK

    // The page of each condition in its half's page control.
    enum ElementPage { ElementCoordinatePage = 0, ElementTypePage, ElementGroupPage, ElementTagPage, ElementLoadPage };
    enum NodePage { NodeCoordinatePage = 0, NodeTypePage, NodeConstraintPage, NodeTagPage, NodeLoadPage };

private:
    // One half's bars and edits in bound order, and its box in the grid store.
    struct RangeControls {
        std::array<QSlider*, 6> bars{};
        std::array<QLineEdit*, 6> edits{};
    };
    RangeControls& Range(bool nodes) { return nodes ? nodeRange_ : elementRange_; }
    std::array<float, 6>& RangeBox(bool nodes);
    // The first and last grid line of axis 0 X, 1 Y, 2 Z; false for an axis without lines.
    bool AxisExtent(int axis, float& first, float& last) const;
    void TrackBarChange(bool nodes, int bound);
    void ResetAxis(bool nodes, int axis);
    bool ReadRange(bool nodes, Selection::Bounds& range);
    // The combo's text added to or removed from the set; the list shows the set again.
    static void AddName(QComboBox* combo, std::set<std::string>& names, QListWidget* list);
    static void RemoveName(QComboBox* combo, std::set<std::string>& names, QListWidget* list);
    static void ShowNames(const std::set<std::string>& names, QListWidget* list);
    static void CopyChosenItem(QListWidget* list, QComboBox* combo);
    void ConditionClicked(QCheckBox* box, QTabWidget* pages, int page, bool nodes);
    Selection* ModelSelection() const;

    RangeControls elementRange_;
    RangeControls nodeRange_;
    // The group kind the group lists were last filled with (0 force, 1 energy).
    int listedGroupKind_ = 0;
};
