#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/TBaseDefinitionForm.h"

class LoadCaseFactory;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

// "Define Static Load Case": names and removes the static load cases. The lists leave out the
// cases the area-load assignment makes ("GUI_AREA_LOAD_" and more). Add appends a case of the
// name in the combo (a name in use is passed over silently); Delete removes the case of that name
// (one of those area-load cases too, typed in) or says "Not Found", but refuses a case that the
// model still holds, naming what holds it (loads on nodes, elements or areas, analysis cases that
// use it, analysis lines kept as text that name it: LoadCaseFactory::RemoveLoadCaseNotInUse), and
// then keeps the list and the name typed. A case that goes while records taken out of the model
// and kept for undo still carry its loads empties the undo history (the main window's Undo and
// Redo are updated), so that no undo gives the model loads of a case it no longer has.
// Both pass over an empty name only ("0" is a name here) and leave the combo empty. OK closes the
// dialog; nothing else is refreshed.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TDefineStaticLoadForm final : public TBaseDefinitionForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TDefineStaticLoadForm;

    explicit TDefineStaticLoadForm(DialogContext* context = nullptr);
    explicit TDefineStaticLoadForm(DialogContext& context) : TDefineStaticLoadForm(&context) {}

    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // Not owned.
    ::LoadCaseFactory* LoadCaseFactory = nullptr;

    QComboBox* ComboBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // add
    QToolButton* SpeedButton2 = nullptr;  // delete
    QPushButton* BitBtn1 = nullptr;       // OK
    QPushButton* BitBtn2 = nullptr;       // Cancel, never shown

private:
    void RefreshList();
};
