#pragma once

#include "dialogs/MainFormDialog.h"

#include <QWidget>

class GroupStore;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

// The body of "Define Energy Groups" and "Define Force Groups": names and removes the groups of a
// group store. Add appends an empty group of the name in the combo (the store decides what a name
// in use does: the force groups say "Duplication"); Delete removes a group no element belongs to
// ("It has observers!" otherwise, "Not Found" for a name no group has). Both pass over an empty
// name and "0" and leave the combo empty. OK closes the dialog; nothing else is refreshed.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class GroupDefinitionForm : public QWidget, public MainFormDialog {
    Q_OBJECT

public:
    QWidget* Widget() override { return this; }

    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn1Click();

    // Not owned.
    GroupStore* Store = nullptr;

    QComboBox* ComboBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // Add
    QToolButton* SpeedButton2 = nullptr;  // Delete
    QPushButton* BitBtn1 = nullptr;       // OK

protected:
    GroupDefinitionForm(GroupStore* store, const QString& caption, const QString& listCaption);

private:
    void RefreshList();
};
