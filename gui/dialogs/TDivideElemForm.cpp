/*
 * Reads a piece count and a length ratio from two edits and has the context divide the selected
 * elements by them. OK works in a fixed order: read, check, divide, then refresh the group colours
 * and the views and close. A step that fails leaves the handler before the next one starts.
 */
#include "dialogs/TDivideElemForm.h"

#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "dialogs/DialogText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>

TDivideElemForm::TDivideElemForm(DialogContext& context) : Context(&context)
{
    DefinitionRules::SetUpWindow(this, "Divide selected elements", false);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    LabeledEdit1 = new QLineEdit("2");
    LabeledEdit2 = new QLineEdit("1");
    fields->addWidget(new QLabel("Divide into"), 0, 0);
    fields->addWidget(LabeledEdit1, 0, 1);
    fields->addWidget(new QLabel("elements"), 0, 2);
    fields->addWidget(new QLabel("Last/First ratio"), 1, 0);
    fields->addWidget(LabeledEdit2, 1, 1);
    layout->addLayout(fields);
    DefinitionRules::AddOkCancel(
        layout, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::MainFormCenter);
}

void TDivideElemForm::BitBtn1Click()
{
    if (Context == nullptr) return;
    // Both numbers are read and checked before anything is divided.
    const std::int32_t pieces = DialogText::Integer(LabeledEdit1, "Divide into");
    const auto ratio = static_cast<float>(DialogText::Number(LabeledEdit2, "Last/First ratio"));
    if (pieces < 2) {
        PlatformUi::Current().ShowMessage("An element can only be divided into 2 or more elements!");
        LabeledEdit1->setFocus();
        return;
    }
    // The negated comparison refuses NaN too, which a test for ratio <= 0 would let through. It
    // sees the value after narrowing to float: a typed 1e-60 has become 0 by then and is refused.
    if (!(ratio > 0.0F)) {
        PlatformUi::Current().ShowMessage("The Last/First ratio must be greater than 0!");
        LabeledEdit2->setFocus();
        return;
    }
    // A refused division has said why and changed nothing: the dialog stays as it is.
    if (!Context->DivideSelectedElements(pieces, ratio)) return;
    // Reached only after a successful division; the colours are assigned before the repaint so
    // that the views draw with them.
    Context->AssignGroupColors();
    PlatformUi::Current().ShowMessage("Done!");
    Context->RepaintViews();
    close();
}

void TDivideElemForm::BitBtn2Click() { close(); }
