/*
 * Runs a name list whose buttons act at once on the shared constraint store. Add and Delete pass
 * the combo's text to the store, then refill the widgets from it, so the window keeps no copy of
 * the names. Edit looks the name up and hands the constraint to a separate editor window obtained
 * through the context. Both closing buttons share one finishing step, since the store has already
 * changed by then.
 */
#include "dialogs/TDefineConstraintForm.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "dialogs/DialogFactory.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/NameListForm.h"
#include "model/ConstraintDB.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <string>
#include <vector>

TDefineConstraintForm::TDefineConstraintForm(DialogContext& context)
    : ConstraintDB(::ConstraintDB::Instance()), Context(&context)
{
    DefinitionRules::SetUpWindow(this, "Define Constraint", true);
    const NameListForm::Controls c =
        NameListForm::Build(this, {"Constraints", "Click to:", "Add", "Delete", /*edit=*/true, /*cancel=*/true});
    ComboBox1 = c.combo;
    ListBox1 = c.list;
    SpeedButton1 = c.add;
    SpeedButton2 = c.remove;
    SpeedButton3 = c.edit;
    BitBtn1 = c.ok;
    BitBtn2 = c.cancel;
    NameListForm::OnClick(SpeedButton1, this, [this] { SpeedButton1Click(); });
    NameListForm::OnClick(SpeedButton2, this, [this] { SpeedButton2Click(); });
    NameListForm::OnClick(SpeedButton3, this, [this] { SpeedButton3Click(); });
    NameListForm::OnClick(BitBtn1, this, [this] { BitBtn1Click(); });
    NameListForm::OnClick(BitBtn2, this, [this] { BitBtn2Click(); });
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TDefineConstraintForm::RefreshList()
{
    std::vector<std::string> names;
    names.reserve(ConstraintDB->constraints.size());
    for (const Constraint* constraint : ConstraintDB->constraints) names.push_back(constraint->name);
    DefinitionRules::FillRecordList(ComboBox1, ListBox1, names);
}

void TDefineConstraintForm::FormCreate() { RefreshList(); }

void TDefineConstraintForm::SpeedButton1Click()
{
    if (!NameListForm::Named(ComboBox1->currentText(), true)) return;
    ConstraintDB->CreateConstraint(ComboBox1->currentText().toStdString());
    ComboBox1->setEditText("");
    RefreshList();
}

void TDefineConstraintForm::SpeedButton2Click()
{
    if (!NameListForm::Named(ComboBox1->currentText(), true)) return;
    // The constraint last chosen may be the one about to go.
    LastChosen = nullptr;
    // LastChosen is dropped whether or not the store removes anything, so a refused Delete forgets
    // the choice too.
    ConstraintDB->RemoveConstraint(ComboBox1->currentText().toStdString());
    ComboBox1->setEditText("");
    RefreshList();
}

// Only a listed constraint is edited: a name no constraint has makes none.
void TDefineConstraintForm::SpeedButton3Click()
{
    // The result is kept even when no editor opens: a constraint with one node stays in
    // LastChosen.
    LastChosen = ConstraintDB->FindConstraint(ComboBox1->currentText().toStdString());
    if (LastChosen == nullptr || LastChosen->nodes.size() < 2) return;
    // The editor belongs to the main window, as the dialogs it opens do, and outlives this one.
    MainFormDialog* editor = Context->CreateDialog(DialogNames::TRearrangeConstraintForm);
    if (editor == nullptr) return;
    QWidget* window = editor->Widget();
    // The window's own flags are passed along with Qt::Window because setParent would otherwise
    // turn it into a child drawn inside the parent. Changing the parent also hides a widget, so
    // show() has to come later.
    if (window->parent() == nullptr && parentWidget() != nullptr)
        window->setParent(parentWidget(), window->windowFlags() | Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    Editor = window;
    // The constraint is set before the window is shown.
    if (auto* role = AsRole<ConstraintDialog>(editor)) role->SetConstraint(LastChosen);
    window->show();
}

void TDefineConstraintForm::Finish()
{
    // Collected before the repaint so that the views draw the current constraints; close() is last
    // because the dialog frees itself.
    ConstraintDB->UpdateViewPlaneConstraints();
    Context->EnableSaveButton();
    Context->RepaintViews();
    close();
}

void TDefineConstraintForm::BitBtn1Click() { Finish(); }

void TDefineConstraintForm::BitBtn2Click() { Finish(); }
