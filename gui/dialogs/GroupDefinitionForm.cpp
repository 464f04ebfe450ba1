/*
 * Shows the group names of the store it is given and passes each addition or removal straight to
 * that store, so nothing is left for OK to apply. Both buttons take the name from the combo box,
 * and the lists are then rebuilt from the store.
 */
#include "dialogs/GroupDefinitionForm.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/NameListForm.h"
#include "model/GroupStore.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

GroupDefinitionForm::GroupDefinitionForm(GroupStore* store, const QString& caption, const QString& listCaption)
    : Store(store)
{
    DefinitionRules::SetUpWindow(this, caption, true);
    const NameListForm::Controls c = NameListForm::Build(this, {listCaption, "Click to :", "Add", "Delete"});
    ComboBox1 = c.combo;
    ListBox1 = c.list;
    SpeedButton1 = c.add;
    SpeedButton2 = c.remove;
    BitBtn1 = c.ok;
    NameListForm::OnClick(SpeedButton1, this, [this] { SpeedButton1Click(); });
    NameListForm::OnClick(SpeedButton2, this, [this] { SpeedButton2Click(); });
    NameListForm::OnClick(BitBtn1, this, [this] { BitBtn1Click(); });
    // Fills the combo and the list, so it has to follow the assignments from Build above.
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void GroupDefinitionForm::RefreshList()
{
    DefinitionRules::FillRecordList(ComboBox1, ListBox1, Store->GetGroupNames());
}

void GroupDefinitionForm::FormCreate() { RefreshList(); }

void GroupDefinitionForm::SpeedButton1Click()
{
    if (!NameListForm::Named(ComboBox1->currentText(), true)) return;
    Store->AddGroup(ComboBox1->currentText().toStdString());
    ComboBox1->setEditText("");
    // Read again from the store, not appended here, because the store may turn the name down.
    RefreshList();
}

void GroupDefinitionForm::SpeedButton2Click()
{
    if (!NameListForm::Named(ComboBox1->currentText(), true)) return;
    Store->RemoveGroup(ComboBox1->currentText().toStdString());
    ComboBox1->setEditText("");
    // A group the store refuses to remove therefore stays listed.
    RefreshList();
}

void GroupDefinitionForm::BitBtn1Click() { close(); }
