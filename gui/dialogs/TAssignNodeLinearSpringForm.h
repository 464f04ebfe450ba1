#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/TBaseNodeAssignmentForm.h"

#include <array>
#include <map>
#include <string>

class DialogContext;
class QLineEdit;
class QPushButton;

// The linear spring of the selected nodes: a symmetric 6 x 6 stiffness matrix over ux, uy, uz,
// rx, ry, rz. The edits Edit1_1 .. Edit6_6 (row, column) hold it; the 21 on and above the
// diagonal are typed, the 15 below mirror them and are disabled. A node keeps the upper triangle
// under the keys "Kux" .. "Krz" (diagonal) and "Kuxuy" .. "Kryrz" (row's degree, then the
// column's); an absent term is zero.
//
// Opened on one node, the caption is its name and the edits show its terms (a coupling term kept
// under the transposed key, "Kuyux", shows in its cell too); a value shown that way and left as it
// is goes back as the stored value, not as its rounded text. Opened on several nodes, every edit
// shows "0.".
//
// Typing: every edit keeps what is typed; the mirror of a coupling edit shows its text at every
// change. OK gives every selected node exactly the matrix shown (zero terms are not kept, keys
// are always written in the row-column form), clears the selection, repaints and closes. An edit
// that holds no number (empty included): "Invalid Value" with the term's message ("Kux: '0,5' is
// not a number; write the decimal point as '.'"), no node changes and the dialog stays open with
// the texts as typed. Cancel only closes.
//
// A tool window, not on top, shown modeless; it frees itself when closed.
class TAssignNodeLinearSpringForm final : public TBaseNodeAssignmentForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TAssignNodeLinearSpringForm;
    using SpringMap = std::map<std::string, double>;

    explicit TAssignNodeLinearSpringForm(DialogContext& context);

    void Apply() override;
    void ShowCurrentValues() override;
    // Fills SpringMatrix from the 21 edits; false, with the map empty, when one holds no number.
    virtual bool ReadSpringMatrix();

    // The change handler of an enabled edit (row and column from 1, row <= column).
    void EditChange(int row, int column);
    void BitBtn1Click();
    void BitBtn2Click();

    // Edit<row>_<column>, rows and columns from 1.
    QLineEdit* Edit(int row, int column) const { return Edits[row - 1][column - 1]; }
    // "Kux" for (1, 1), "Kuxuy" for (1, 2): the key of a cell on or above the diagonal.
    static std::string Key(int row, int column);

    SpringMap SpringMatrix;
    NumberDisplay Numbers;

    std::array<std::array<QLineEdit*, 6>, 6> Edits{};
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
};
