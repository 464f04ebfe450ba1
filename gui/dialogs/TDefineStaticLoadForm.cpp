#include "dialogs/TDefineStaticLoadForm.h"
#include "Format/InputText.h"
#include "base/PlatformUi.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "dialogs/NameListForm.h"
#include "model/LoadCaseFactory.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <string>
#include <vector>

TDefineStaticLoadForm::TDefineStaticLoadForm(DialogContext* context)
    : TBaseDefinitionForm(context), LoadCaseFactory(::LoadCaseFactory::Instance())
{
    DefinitionRules::SetUpWindow(this, "Define Static Load Case", true);
    const NameListForm::Controls c =
        NameListForm::Build(this, {"Define Load Case", "Click to :", "", "", /*edit=*/false, /*cancel=*/true});
    ComboBox1 = c.combo;
    ListBox1 = c.list;
    SpeedButton1 = c.add;
    SpeedButton2 = c.remove;
    BitBtn1 = c.ok;
    BitBtn2 = c.cancel;
    BitBtn2->hide();
    NameListForm::OnClick(SpeedButton1, this, [this] { SpeedButton1Click(); });
    NameListForm::OnClick(SpeedButton2, this, [this] { SpeedButton2Click(); });
    NameListForm::OnClick(BitBtn1, this, [this] { BitBtn1Click(); });
    NameListForm::OnClick(BitBtn2, this, [this] { BitBtn2Click(); });
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TDefineStaticLoadForm::RefreshList()
{
    std::vector<std::string> names;
    for (const LoadCase* loadCase : LoadCaseFactory->Cases())
        if (!loadCase->IsAreaLoadCase()) names.push_back(loadCase->name);
    DefinitionRules::FillRecordList(ComboBox1, ListBox1, names);
}

void TDefineStaticLoadForm::FormCreate() { RefreshList(); }

void TDefineStaticLoadForm::SpeedButton1Click()
{
    if (!NameListForm::Named(ComboBox1->currentText(), false)) return;
    // A time history's direction without a ground motion is written "none", and the analysis
    // program looks that name up among the patterns first: a case of that name would be taken
    // for the motion.
    const std::string name = ComboBox1->currentText().toStdString();
    if (Format::SameName(name, "None")) {
        PlatformUi::Current().ShowMessage("\"" + name +
                                          "\" cannot name a load case: a time history reads None as no ground motion.");
        return;
    }
    LoadCaseFactory->AddLoadCase(name);
    RefreshList();
    ComboBox1->setEditText("");
}

void TDefineStaticLoadForm::SpeedButton2Click()
{
    if (!NameListForm::Named(ComboBox1->currentText(), false)) return;
    const std::string name = ComboBox1->currentText().toStdString();
    // Loads of a case the model no longer holds may still be on nodes, elements or areas taken
    // out of the model and kept for undo.
    const bool loadsKept = LoadCaseFactory->HasLoadCarriers(name);
    // A case the model still holds stays, and the list and the name typed stay as they were.
    if (!LoadCaseFactory->RemoveLoadCaseNotInUse(name)) return;
    // An undo or redo must not give the model back loads of a case that is gone.
    if (loadsKept && Context != nullptr) Context->ClearUndoHistory();
    RefreshList();
    ComboBox1->setEditText("");
}

void TDefineStaticLoadForm::BitBtn1Click() { close(); }

void TDefineStaticLoadForm::BitBtn2Click() { close(); }
