/*
 * Lets the user choose which force or energy groups the views draw in colour and carries the
 * choice out on OK. The ticked radio button selects the store: a click on either button refills
 * the combo through ListGroups, and OK reads the button again to decide which store to ask. No
 * group pointers are kept in between, just the combo's text, so groups are found by name as the
 * store stands when OK is pressed.
 */
#include "dialogs/TSeDisplayGroupForm.h"

#include "base/ExceptionWall.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

TSeDisplayGroupForm::TSeDisplayGroupForm(DialogContext& context)
    : MainForm(&context), ForceGpDB(::ForceGpDB::Instance()), EnergyGpDB(::EnergyGpDB::Instance())
{
    DefinitionRules::SetUpWindow(this, "Show Groups", true);
    auto* layout = new QVBoxLayout(this);
    auto* list = new QGroupBox("Group List", this);
    auto* listLayout = new QHBoxLayout(list);
    RadioButton1 = new QRadioButton("Force Group", list);
    RadioButton2 = new QRadioButton("Energy Group", list);
    listLayout->addWidget(RadioButton1);
    listLayout->addWidget(RadioButton2);
    layout->addWidget(list);
    ComboBox1 = new QComboBox(this);
    MakeTypedComboBox(ComboBox1);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(ComboBox1);
    BitBtn1 = new QPushButton("OK", this);
    layout->addWidget(BitBtn1);

    // A click on a radio button, not its being unticked by the other one.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TSeDisplayGroupForm::FormCreate()
{
    // setChecked() does not emit clicked, so the connected handler stays silent and the list has
    // to be filled by the call below.
    RadioButton1->setChecked(true);
    ListForceGroups();
}

void TSeDisplayGroupForm::ListForceGroups() { ListGroups(*ForceGpDB); }

void TSeDisplayGroupForm::ListEnergyGroups() { ListGroups(*EnergyGpDB); }

void TSeDisplayGroupForm::ListGroups(const GroupStore& store)
{
    std::vector<std::string> names = store.GetGroupNames();
    const bool any = !names.empty();
    if (any) names.emplace_back(AllGroupsItem);
    DefinitionRules::FillRecordList(ComboBox1, nullptr, names);
    if (any) ComboBox1->setEditText(AllGroupsItem);
}

void TSeDisplayGroupForm::BitBtn1Click()
{
    const QString text = ComboBox1->currentText();
    const bool force = RadioButton1->isChecked();
    // The cast gives both arms of the conditional the common type GroupStore; two different store
    // classes would not convert to one another.
    const GroupStore& store = force ? static_cast<const GroupStore&>(*ForceGpDB) : *EnergyGpDB;
    // Empties the shown list, then shows the groups and gives them their colours.
    MainForm->ShowGroupsInColour(store.GetGroups(text.toStdString()));
    MainForm->ShowGroupView();
    MainForm->RepaintViews();
    // After the repaint, which writes the selection count into panel 0.
    MainForm->SetStatusPanelText(1, text);
    MainForm->SetStatusPanelText(0, force ? "Show Force Group - Ready" : "Show Energy Group - Ready");
    // An exception in a step above skips this line, so the window then stays open with the user's
    // choice still in it.
    close();
}
