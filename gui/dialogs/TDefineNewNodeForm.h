#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"
#include "dialogs/NodeDofGroups.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

class DialogContext;
class NodeDB;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Define a New Node": adds one node at a time by its tag (no blanks), its position and the
// state of each degree of freedom. Choosing a node in "Copy from the existing node" takes over its
// position and makes every degree of freedom identical to it. The dialog stays open after each
// addition; the new node is numbered from the store's running number and is not an undoable
// command.
//
// Nothing is added for a taken tag ("Duplicatec Tag!"), a position that is no number ("Invalid
// Value"), or a partner that names no node or the new node itself (a message naming the degree
// of freedom).
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TDefineNewNodeForm final : public QWidget, public MainFormDialog {
public:
    static constexpr DialogName ClassName = DialogNames::TDefineNewNodeForm;

    explicit TDefineNewNodeForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    void Fill() override { FillNodeLists(); }

    // The copy box and the six partner boxes list the store's ordinary nodes.
    void FillNodeLists();
    void CopyComboBoxChange();
    void ReadRestraintStates();
    // True when a node was added.
    bool AddNode();
    void BitBtn1Click();

    std::array<std::int32_t, NodeDofGroups::kDofCount> DofStates{};
    std::array<std::string, NodeDofGroups::kDofCount> DofPartners;

    // Not owned.
    ::NodeDB* NodeStore = nullptr;
    DialogContext* Context = nullptr;

    QLineEdit* Edit1 = nullptr;  // Tag
    QLineEdit* LabeledEdit_POS_X = nullptr;
    QLineEdit* LabeledEdit_POS_Y = nullptr;
    QLineEdit* LabeledEdit_POS_Z = nullptr;
    NodeDofGroups* DOF = nullptr;
    QComboBox* CopyComboBox = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};
