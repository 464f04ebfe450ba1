#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

class DialogContext;
class QLineEdit;
class QPushButton;

// "Divide selected elements": every selected line element becomes N elements in a chain from its
// end I to its end J whose lengths grow linearly, the last r times the first (piece k of N spans
// (1 + (k - 1)(r - 1)/(N - 1)) / ((r + 1) N / 2) of the element). The main window divides
// (DivideSelectedElements: the division empties the selection and cannot be undone); then the
// shown groups take fresh colours, "Done!", the views repaint and the dialog closes. A division
// the main window refuses (a damper selected, a piece too short for its rigid end zone) has shown
// its reason and divided nothing: no "Done!", and the dialog stays open.
//
// N ("Divide into") must be a whole number of at least 2 and r ("Last/First ratio") a number
// greater than 0: otherwise a message says so, nothing is divided and the dialog stays open.
//
// A sizeable tool window, shown modeless; it frees itself when closed.
class TDivideElemForm final : public QWidget, public MainFormDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TDivideElemForm;

    explicit TDivideElemForm(DialogContext& context);

    QWidget* Widget() override { return this; }

    void BitBtn1Click();  // OK
    void BitBtn2Click();  // Cancel

    // Not owned.
    DialogContext* Context = nullptr;

    QLineEdit* LabeledEdit1 = nullptr;  // Divide into
    QLineEdit* LabeledEdit2 = nullptr;  // Last/First ratio
    QPushButton* BitBtn1 = nullptr;     // OK
    QPushButton* BitBtn2 = nullptr;     // Cancel
};
