#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <string>

class Constraint;
class ConstraintDB;
class DialogContext;
class Node;
class NodeDB;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// "Constraint Data": the nodes of one rigid-diaphragm constraint, edited in place. It shows the
// constraint's tag and master node (its first node), lists the slave nodes by name and offers
// the nodes at the master's level (as found when the constraint was set) as candidates; a name
// may also be typed. Add attaches the named node unless it is listed already or belongs to a
// constraint ("Unavailable! NODE: <n> Belongs to CONSTRAINT: <c>"); Remove detaches a listed
// slave; "RESET" asks, then detaches every node and leaves the constraint listed under its name.
// Each change acts at once; there is nothing to commit or undo, and the views are not repainted.
//
// The dialog keeps the constraint's name and finds the constraint in the store again before
// each use: a constraint the store no longer lists is dropped and nothing changes.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TRearrangeConstraintForm final : public QWidget, public MainFormDialog, public ConstraintDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TRearrangeConstraintForm;

    explicit TRearrangeConstraintForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    void SetConstraint(Constraint* constraint) override;

    void RefreshSlaveList();
    void ListBox1DblClick();
    void BitBtn3Click();       // Add
    void BitBtn4Click();       // Remove
    void SpeedButton4Click();  // RESET
    void BitBtn1Click();
    void BitBtn2Click();

    // The listed constraint of the kept name, or null (the name is then forgotten).
    Constraint* CurrentConstraint();

    // Not owned.
    ::ConstraintDB* ConstraintDB = nullptr;
    ::NodeDB* NodeDB = nullptr;
    // The name of the constraint being edited; empty for none.
    std::string ConstraintName;

    QLineEdit* Edit_Tag = nullptr;
    QLineEdit* Edit1 = nullptr;  // master
    QComboBox* ComboBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QToolButton* BitBtn3 = nullptr;       // Add
    QToolButton* BitBtn4 = nullptr;       // Delete
    QToolButton* SpeedButton4 = nullptr;  // RESET
    QPushButton* BitBtn2 = nullptr;       // Close
    QPushButton* BitBtn1 = nullptr;       // OK, hidden

private:
    void ClearControls();
    // The slave (a node of the constraint after the first) of the given name, or null.
    static Node* Slave(const Constraint& constraint, const std::string& name);
};
