#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/GroupDefinitionForm.h"

class DialogContext;

// "Define Force Groups": the group dialog on the force-group store (GroupDefinitionForm.h).
class TDefineForceGpForm final : public GroupDefinitionForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TDefineForceGpForm;

    TDefineForceGpForm();
    explicit TDefineForceGpForm(DialogContext&) : TDefineForceGpForm() {}
};
