#pragma once

#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class DialogContext;
class ElementDB;
class ForceUnit;
class JointElement;
class LengthUnit;
class LineElement;
class PanelElement;
class QLabel;
class QLineEdit;
class UnitControlCenter;

// The base of the dialogs that work on selected line, panel and joint elements. It holds the
// dialog's own copies of the selection lists, a current element of each, the unit settings and
// the element store; its own window is empty. The main window hands the selection over once, at
// opening, by one of three routes:
//   A  SetLineElements(selected line elements): stores them, the first becomes current, shows;
//   B  SetLineElementList / SetPanelElements / SetJointElements (the lists as they are), then
//      UpdateCurrentElements and ShowCurrentValues;
//   C  SetCurrentLineElement(element): an information window on one element.
// A dialog's OK calls ApplyToHeld (Apply on what the stores still hold); a window that shows its
// elements again calls ShowHeldValues. The elements belong to the stores, never to the dialog.
class TBaseElementAssignmentForm : public QWidget,
                                   public MainFormDialog,
                                   public ElementSelectionDialog,
                                   public ItemInfoDialog {
    Q_OBJECT

public:
    explicit TBaseElementAssignmentForm(DialogContext* context = nullptr);
    ~TBaseElementAssignmentForm() override;

    QWidget* Widget() override { return this; }

    // ---- The row of operations the derived dialogs replace ----
    // The OK action; nothing in the base.
    virtual void Apply() {}
    // Route A. An empty list shows "empty " and goes on: no current element, the controls are
    // filled from the empty selection.
    void SetLineElements(const std::vector<LineElement*>& lines) override;
    // Writes the dialog's choice into the selected elements; nothing in the base.
    virtual void AssignToElements() {}
    // Route C: the element becomes current and is shown.
    void SetCurrentLineElement(LineElement* element) override;
    // The first element of each list becomes its current one (null for an empty list); nothing
    // is shown.
    void UpdateCurrentElements() override;
    // Fills the controls; nothing in the base.
    void ShowCurrentValues() override {}

    // ---- Route B: the lists as they are ----
    void SetLineElementList(const std::vector<LineElement*>& lines) override { LineElements = lines; }
    void SetPanelElements(const std::vector<PanelElement*>& panels) override { PanelElements = panels; }
    void SetJointElements(const std::vector<JointElement*>& joints) override { JointElements = joints; }

    // ---- Objects the stores no longer hold ----
    // Drops them from the three lists; a current element no longer held becomes null.
    void DropMissingObjects();
    // The OK step: DropMissingObjects, then Apply.
    void ApplyToHeld();
    // An open window reads its elements again: DropMissingObjects, then ShowCurrentValues.
    void ShowHeldValues();

    // Writes the current force-length unit pair ("kN-m") into the control; "No this Unit type"
    // for a pair of no known classes, the control keeping its text.
    void ShowUnitName(QLabel* control);
    void ShowUnitName(QLineEdit* control);
    // "3.000" gives "3.": trailing zeros after a point are cut, the point stays.
    static std::string CutTrailingZeros(const std::string& text);

    // The copies taken by ShowUnitName; null before the first call.
    std::unique_ptr<LengthUnit> CurrentLengthUnit;
    std::unique_ptr<ForceUnit> CurrentForceUnit;
    // Not owned.
    ::UnitControlCenter* UnitCenter = nullptr;
    LineElement* CurrentLineElement = nullptr;
    std::vector<LineElement*> LineElements;
    PanelElement* CurrentPanelElement = nullptr;
    std::vector<PanelElement*> PanelElements;
    JointElement* CurrentJointElement = nullptr;
    std::vector<JointElement*> JointElements;
    ::ElementDB* ElementStore = nullptr;
    // The main window's services; null for a dialog made on its own.
    DialogContext* Context = nullptr;
};
