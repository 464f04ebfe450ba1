#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/GroupDefinitionForm.h"

class DialogContext;

// "Define Energy Groups": the group dialog on the energy-group store (GroupDefinitionForm.h).
class TDefineEnergyGpForm final : public GroupDefinitionForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TDefineEnergyGpForm;

    TDefineEnergyGpForm();
    explicit TDefineEnergyGpForm(DialogContext&) : TDefineEnergyGpForm() {}
};
