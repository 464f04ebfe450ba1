/*
 * Builds a tick-list dialog from a Kind and turns the user's ticks into one choice that is written
 * to the selected elements. The constructor connects one of three item signals by the picking
 * mode, and the three handlers end in TickAlone, which rewrites the ticks with the list's signals
 * blocked. On OK, ChosenRow reduces the list to a row, AssignToElements passes row and name to
 * Assign, and chosen_ keeps the name for ShowChosenGroups. The write therefore has to come before
 * the tail.
 */
#include "dialogs/RecordAssignmentForm.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/GroupStore.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

RecordAssignmentForm::RecordAssignmentForm(DialogContext& context, const Kind& kind)
    : TBaseElementAssignmentForm(&context), kind_(kind)
{
    DefinitionRules::SetUpWindow(this, kind_.caption, true);
    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(kind_.box, this);
    auto* boxLayout = new QVBoxLayout(GroupBox1);
    CheckListBox1 = new QListWidget(GroupBox1);
    boxLayout->addWidget(CheckListBox1);
    layout->addWidget(GroupBox1);
    DefinitionRules::AddOkCancel(layout, this, BitBtn1, BitBtn2);
    // The handlers assume that just one of these signals is connected. itemChanged also fires when
    // code sets a tick, which is why the methods that set ticks block the list's signals.
    switch (kind_.picking) {
    case Picking::TickedAlone:
        connect(CheckListBox1, &QListWidget::itemChanged, this,
                [this](QListWidgetItem* item) { CheckListBox1ClickCheck(item); });
        break;
    case Picking::DoubleClicked:
        connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] { CheckListBox1DblClick(); });
        break;
    case Picking::ClickedAlone:
        connect(CheckListBox1, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { CheckListBox1Click(item); });
        break;
    }
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

// Kinds not counted are treated as empty: one line and three joints with countsJoints false give
// the line, while with countsJoints true the sum is 4 and all pointers stay null.
RecordAssignmentForm::Single RecordAssignmentForm::SingleElement(bool countsLines, bool countsPanels,
                                                                 bool countsJoints) const
{
    const std::size_t lines = countsLines ? LineElements.size() : 0;
    const std::size_t panels = countsPanels ? PanelElements.size() : 0;
    const std::size_t joints = countsJoints ? JointElements.size() : 0;
    Single one;
    if (lines + panels + joints != 1) return one;
    if (lines == 1) one.line = LineElements.front();
    if (panels == 1) one.panel = PanelElements.front();
    if (joints == 1) one.joint = JointElements.front();
    return one;
}

void RecordAssignmentForm::ShowCurrentValues()
{
    // Without the blocker, setting the first check state would emit itemChanged and start
    // TickAlone on a half-filled list.
    const QSignalBlocker quiet(CheckListBox1);
    CheckListBox1->clear();
    const std::string held = HeldName();
    for (const std::string& name : RecordNames()) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The test for an empty name keeps a record without a name from being ticked when the
        // element holds none.
        item->setCheckState(!held.empty() && name == held ? Qt::Checked : Qt::Unchecked);
    }
    CheckListBox1->setCurrentRow(-1);
}

void RecordAssignmentForm::TickAlone(int row)
{
    // Each setCheckState would otherwise emit itemChanged and lead back into this method.
    const QSignalBlocker quiet(CheckListBox1);
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(i == row ? Qt::Checked : Qt::Unchecked);
    CheckListBox1->setCurrentRow(row);
}

void RecordAssignmentForm::CheckListBox1ClickCheck(QListWidgetItem* item)
{
    // The rule in CheckListBox1DblClick looks at the current item only, so the changed item has to
    // become current first.
    if (item != nullptr) CheckListBox1->setCurrentItem(item);
    CheckListBox1DblClick();
}

void RecordAssignmentForm::CheckListBox1DblClick()
{
    const QListWidgetItem* current = CheckListBox1->currentItem();
    // With row 0 ticked and row 2 newly ticked, this calls TickAlone(2) and row 0 is cleared; an
    // unticked current item gives -1, which clears all ticks.
    TickAlone(current != nullptr && current->checkState() != Qt::Unchecked ? CheckListBox1->row(current) : -1);
}

void RecordAssignmentForm::CheckListBox1Click(QListWidgetItem* item)
{
    if (item != nullptr) CheckListBox1->setCurrentItem(item);
    TickAlone(CheckListBox1->currentRow());
}

int RecordAssignmentForm::ChosenRow()
{
    // The highlighted row is only a starting value. A ticked row overwrites it, and the last one
    // wins: ticks at 1 and 4 give 4.
    int row = kind_.highlightedIsChoice ? CheckListBox1->currentRow() : -1;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() != Qt::Unchecked) row = i;
    CheckListBox1->setCurrentRow(row);
    return row;
}

void RecordAssignmentForm::AssignToElements()
{
    const int row = ChosenRow();
    const std::string name = row >= 0 ? CheckListBox1->item(row)->text().toStdString() : std::string();
    // Reset first, so that a refused write or a choice of nothing leaves no group name from
    // before.
    chosen_.reset();
    if (Assign(row, name) && row >= 0) chosen_ = name;
}

void RecordAssignmentForm::ShowChosenGroups()
{
    // kind_.groups defaults to null, so a kind with Tail::ShownGroups must set it.
    GroupStore* store = kind_.groups();
    std::vector<AbsGroup*> shown;
    if (Context->ShownGroupCount() > 1)
        shown = store->GetGroups("All Groups");
    else if (chosen_)
        shown = store->GetGroups(*chosen_);
    Context->ShowGroupsInColour(shown);
}

void RecordAssignmentForm::BitBtn1Click()
{
    // The tail runs whether or not Assign wrote anything.
    ApplyToHeld();
    switch (kind_.tail) {
    case Tail::ShownGroups:
        ShowChosenGroups();
        Context->ClearSelection();
        Context->RepaintViews();
        break;
    case Tail::SaveClearRepaint:
        Context->EnableSaveButton();
        Context->ClearSelection();
        Context->RepaintViews();
        break;
    case Tail::None: break;
    }
    close();
}

void RecordAssignmentForm::BitBtn2Click() { close(); }
