#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/TBaseNodeAssignmentForm.h"

class QLineEdit;
class QPushButton;

// "Move Nodes": the selected nodes, ordinary and secondary alike, move by the same increments
// along X, Y and Z; the elements follow their nodes. OK empties the undo history, rebuilds the
// plane view and closes; the main window's selection stays.
//
// The three increments are read before any node moves: a text that is no number moves no node,
// "Invalid Value" names the field and its text ("Delta X: '0,02' is not a number; write the
// decimal point as '.'"), the text stays as typed and the dialog stays open. A move that would make a number no model
// file can hold (a coordinate, an area's plan area, a damper's spring modulus, a load's fixed-end forces) is refused by
// NodeMove::Move, and so is a move a node's coordinates cannot take back (moved back by the same increments the node
// would not stand where it stood in the model file's digits): its message names the record and the number, no node
// moves, the undo history stays and so does the dialog.
//
// A window with a fixed border, shown modeless; it frees itself when closed.
class TNodeTranslationForm final : public TBaseNodeAssignmentForm {
public:
    static constexpr DialogName ClassName = DialogNames::TNodeTranslationForm;
    static constexpr const char* Caption = "Move Nodes";

    explicit TNodeTranslationForm(DialogContext& context);

    // One ordinary node: the caption names it too ("Move Nodes: node 3").
    void ShowCurrentValues() override;
    void BitBtn1Click();

    QLineEdit* LabeledEdit1 = nullptr;  // Delta X
    QLineEdit* LabeledEdit2 = nullptr;  // Delta Y
    QLineEdit* LabeledEdit3 = nullptr;  // Delta Z
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};
