#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

class DialogContext;
class EnergyGpDB;
class ForceGpDB;
class GroupStore;
class QComboBox;
class QPushButton;
class QRadioButton;

// "Show Groups": the force groups or the energy groups the views draw in colour, one group by
// name or "All Groups" of the ticked kind. OK hands the chosen groups to the main window, which
// gives each its own colour, and switches the views to the group picture (the shown groups'
// members in their colours, the grid and the axes, nothing else); the status bar tells which.
// A typed name no group of the ticked kind bears shows no group at all.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed. It keeps no group: the
// stores are read when the list is filled and again on OK.
class TSeDisplayGroupForm final : public QWidget, public MainFormDialog {
public:
    static constexpr DialogName ClassName = DialogNames::TSeDisplayGroupForm;
    // The item that stands for every group of the ticked kind.
    static constexpr const char* AllGroupsItem = "All Groups";

    explicit TSeDisplayGroupForm(DialogContext& context);

    QWidget* Widget() override { return this; }

    // ---- Handlers ----
    void FormCreate();
    void RadioButton1Click() { ListForceGroups(); }
    void RadioButton2Click() { ListEnergyGroups(); }
    void BitBtn1Click();

    // The combo's items become the group names of the store, then "All Groups", which also
    // becomes the text; an empty store leaves the list empty and the text as it was.
    void ListForceGroups();
    void ListEnergyGroups();

    // Not owned.
    DialogContext* MainForm = nullptr;
    ::ForceGpDB* ForceGpDB = nullptr;
    ::EnergyGpDB* EnergyGpDB = nullptr;

    // "Group List".
    QRadioButton* RadioButton1 = nullptr;  // Force Group
    QRadioButton* RadioButton2 = nullptr;  // Energy Group
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK

private:
    void ListGroups(const GroupStore& store);
};
