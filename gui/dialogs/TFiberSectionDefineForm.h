#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/TBaseDefinitionForm.h"

class QPushButton;

// The fibre-section dialog: a window with an OK and a Cancel button that do nothing (neither
// closes it nor changes anything); it reads and writes no store. A stay-on-top tool window in the
// middle of the main window, shown modeless; it frees itself when closed.
class TFiberSectionDefineForm final : public TBaseDefinitionForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TFiberSectionDefineForm;

    explicit TFiberSectionDefineForm(DialogContext* context = nullptr);
    explicit TFiberSectionDefineForm(DialogContext& context) : TFiberSectionDefineForm(&context) {}

    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

protected:
    // The main window is known once the window is shown: it opens in its middle.
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};
