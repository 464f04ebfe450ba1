/*
 * Takes a load case name and a tick for the values from the user and hands both to the main
 * window. The constructor builds the widgets and has FormCreate fill the list from the load case
 * store. OK then sends the tick, the name, a repaint and the status texts through MainForm, in
 * that order, and closes. The case travels as its name, not as a pointer.
 */
#include "dialogs/TSetLoadDisplayForm.h"

#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "widgets/TypedComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

TSetLoadDisplayForm::TSetLoadDisplayForm(DialogContext& context)
    : MainForm(&context), LoadCaseFactory(::LoadCaseFactory::Instance()), ElementDB(::ElementDB::Instance()),
      NodeDB(::NodeDB::Instance())
{
    DefinitionRules::SetUpWindow(this, "Show Loads", true);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Load Case", this);
    auto* groupLayout = new QVBoxLayout(group);
    ComboBox1 = new QComboBox(group);
    MakeTypedComboBox(ComboBox1);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    CheckBox1 = new QCheckBox("Show Loading Values", group);
    groupLayout->addWidget(ComboBox1);
    groupLayout->addWidget(CheckBox1);
    layout->addWidget(group);
    DefinitionRules::AddOkCancel(
        layout, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Fills ComboBox1, so it has to come after the widgets are made.
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TSetLoadDisplayForm::FormCreate()
{
    std::vector<std::string> names;
    names.reserve(LoadCaseFactory->Cases().size());
    // Each pointer is dereferenced without a test, so the store must hold no null entry.
    for (const LoadCase* loadCase : LoadCaseFactory->Cases()) names.push_back(loadCase->name);
    ComboBox1->setEditText({});
    DefinitionRules::FillRecordList(ComboBox1, nullptr, names);
}

void TSetLoadDisplayForm::BitBtn1Click()
{
    const QString name = ComboBox1->currentText();
    // Empty text leaves DisplayLoadTag as it was and ShowCaseLoads uncalled, while the repaint, a
    // status text and the close below still happen.
    if (!name.isEmpty()) {
        // The values switch first: the load switches and the scales then reach the stores together.
        if (DisplaySettings* settings = MainForm->ViewSettings())
            settings->DisplayLoadTag = CheckBox1->isChecked() ? 1 : 0;
        MainForm->ShowCaseLoads(name.toStdString());
    }
    MainForm->RepaintViews();
    // The status after the repaint, which writes the selection count into panel 0.
    if (!name.isEmpty()) {
        MainForm->SetStatusPanelText(1, name);
        MainForm->SetStatusPanelText(0, "Show Load Case - Ready");
    } else {
        MainForm->SetStatusPanelText(0, "Show Load Case - Error");
        PlatformUi::Current().ShowMessage("Please Select a Load Tag!");
    }
    close();
}
