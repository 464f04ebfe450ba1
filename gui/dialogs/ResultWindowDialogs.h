#pragma once

#include "dialogs/DialogNames.h"

class DialogContext;
class MainFormDialog;

// The result windows of the plots folder as dialogs of the main window: each window goes with
// the dialog side made for it (its child).

// The energy window draws the energy table the main window has just read; nothing without one.
struct ShowEnergyDialog {
    static constexpr DialogName ClassName = DialogNames::TShowEnergyForm;
    static MainFormDialog* Create(DialogContext& context);
    // The energy window of the dialog takes the energy table the main window has just read and
    // draws it again; false when the dialog is no energy window or there is no table.
    static bool Refresh(MainFormDialog& dialog, DialogContext& context);
};

// The plot window finds its files itself, by the model's path and the chunk size.
struct ResponseTimeHistoryDialog {
    static constexpr DialogName ClassName = DialogNames::TDisplayResponseTimeHistoryForm;
    static MainFormDialog* Create(DialogContext& context);
};
