/*
 * Lays out two buttons in a row and puts off placing the window until it is first shown.
 */
#include "dialogs/TFiberSectionDefineForm.h"

#include "dialogs/DefinitionRules.h"

#include <QHBoxLayout>
#include <QPushButton>

TFiberSectionDefineForm::TFiberSectionDefineForm(DialogContext* context) : TBaseDefinitionForm(context)
{
    DefinitionRules::SetUpWindow(this, "FiberSectionDefineForm", true);
    auto* row = new QHBoxLayout(this);
    BitBtn1 = new QPushButton("OK");
    BitBtn2 = new QPushButton("Cancel");
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
}

void TFiberSectionDefineForm::showEvent(QShowEvent* event)
{
    TBaseDefinitionForm::showEvent(event);
    // Show events come again after a hide or a minimise, and centring then would undo a move by
    // the user.
    if (placed_) return;
    placed_ = true;
    DefinitionRules::Centre(this, DefinitionRules::Position::MainFormCenter);
}
