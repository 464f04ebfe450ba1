#pragma once

#include <optional>
#include <string>
#include <vector>

class LineElement;
class Node;
class Selection;

// What the editing actions need of the main window: its views, buttons and status bar, the
// constraint dialog and its number display. The main window implements it; tests record it.
class ModelEditHost {
public:
    virtual ~ModelEditHost() = default;

    virtual bool HasPlaneView() = 0;
    // The view-plane type the plane view shows (only asked while it is open).
    virtual int PlaneViewPlaneType() = 0;
    // Shows the selection count, then paints the 3-D view and the plane view at once.
    virtual void RepaintViews() = 0;
    virtual void RepaintPlaneView() = 0;
    // The view plane of the combo box applied again (without, or with refreshing the picked
    // lists and repainting).
    virtual void ApplyViewPlaneSelection() = 0;
    virtual void ShowPlaneComboBoxChange() = 0;
    virtual void SetUndoRedoButtons(bool canUndo, bool canRedo) = 0;
    virtual void EnableSaveButton() = 0;
    virtual void AssignGroupColors() = 0;
    // Panel 0 of the status bar.
    virtual void SetStatusText(const std::string& text) = 0;
    // Opens the constraint dialog on the nodes (modeless).
    virtual void OpenAssignConstraintForm(const std::vector<Node*>& nodes) = 0;
    virtual std::string FormatNumber(float value) = 0;
};

// The main window's direct model edits on the current selection: delete, deselect, undo and
// redo, secondary nodes, joint and panel elements, the rigid diaphragm, one value for many
// elements, renaming, changing the kind of line elements, merging, dividing, default local axes
// and the element flags. Questions, messages and input boxes go through PlatformUi; a cancelled
// input box changes nothing. Whatever removes objects from the stores (a command, its undo or
// redo, the AREA deletion) drops them from the selection before anything reads it again.
class ModelEditActions {
public:
    ModelEditActions(Selection& selection, ModelEditHost& host) : selection_(selection), host_(host) {}

    // Tool buttons "Delete", "Deselect", "Undo", "Redo".
    void Delete();
    void Deselect();
    void Undo();
    void Redo();

    void AssignDoubleNode();
    void AssignJointElement();
    void AddPanelElement();
    void AssignRigidDiaphragm();

    void AssignElemPhi();
    void AssignKi();
    void AssignThickness();
    void AssignDampingCoefficient();
    void AssignDampingExponent();

    void RenameLineElement();
    void RenameNode();

    // After the question every selected element is asked first (EditChecks::AsKind): when one
    // could not stand as the new kind, a message names it and why, ending "No element was
    // converted.", and none is.
    void ConvertToBeamColumn();
    void ConvertToTruss();
    void ConvertToDamper();

    // Only selected elements that continue one another in one line through a shared node merge.
    // "Done!" follows a merge, after a line for each selected element left as it was and why (it
    // shares no node with another selected element, or it turns at the node it shares). A
    // selection of which no element merges, a merge that would take a node out of the model with
    // what it holds besides the merged elements (EditChecks::NodeHolds), or merge two parts that
    // are not alike (of two kinds, of different sections or property sets or other values,
    // carrying element loads, meeting at a joint or panel element: ElementDB::MergeTwo), or give a
    // set's spring modulus over the merged length that no model file holds, merges nothing: a
    // message names each element and why, or the node and what it holds, or the two elements and
    // what differs, ending "No element was merged."; the model, the selection and the undo history
    // stay. Two dampers of one set merge into a damper of that set.
    void Merge();
    // Set by the divide dialog before it calls Divide.
    int DivisionCount = 2;
    float DivisionRatio = 1.0F;
    // A division that gives a beam-column piece too short for its rigid end zone (one that fitted
    // the divided element) is taken back: a message names the divided element and the zone,
    // ending "No element was divided.". A selection that holds a damper divides nothing: a damper
    // is one device between two nodes, and pieces of it in series would damp otherwise; the
    // message names it, the selection and the undo history stay. True when the elements were
    // divided.
    bool Divide();

    void DefaultLocalAxes();
    void SetOutputResponse(bool on);
    void SetGeometricNonlinear(bool on);

    // The command history emptied / the Undo and Redo buttons set from it.
    void ClearUndoHistory();
    void UpdateUndoRedoButtons();

    // The number of an input box: blanks around it allowed, nothing else. Throws
    // std::invalid_argument naming the field (the box's prompt) and the text when it is not a
    // number (FieldNumber.h).
    static double ParseNumber(const std::string& text, const std::string& field = {});

private:
    enum class Kind { BeamColumn, Truss, Damper };
    void Convert(Kind kind);
    // Asks for one number; nothing on Cancel. Throws as ParseNumber.
    std::optional<double> AskNumber(const std::string& caption, const std::string& prompt,
                                    const std::string& defaultText);
    void ClearSelectionAndRepaint();
    // After an edit that took objects out of the stores: the selection drops them, the view
    // plane's selection is applied again, emptyLists empties the lists the edit used, and the
    // undo/redo and save buttons follow.
    void SettleAfterRemoval(void (*emptyLists)(Selection&));
    // Whether line elements are selected; when none is, a message asks for one.
    bool LineElementsSelected();
    // One number for the given value of every selected line element (the undo history emptied
    // first); nothing on Cancel.
    void AssignLineElementValue(const std::string& caption, const std::string& prompt, const std::string& defaultText,
                                float LineElement::*value);

    Selection& selection_;
    ModelEditHost& host_;
};
