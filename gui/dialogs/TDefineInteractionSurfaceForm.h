#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/TBaseDefinitionForm.h"
#include "records/InteractionSurface.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTableWidget;
class RadioGroup;
class InteractionSurfaceDB;

// "Define Interaction Surface": adds, shows, edits and deletes the P-M interaction surfaces of the
// model. The data are a key/value list of eleven rows, the tag and the ten numbers of the record
// in its order; rows 6 to 9 are named after the "Type" chosen ("Steel": pME pPE pMF pPF, "RC":
// pMC pPC pMD pPD). Choosing or typing a tag in the list shows that surface and its kind.
//
// OK carries out the mode chosen under "Click to:":
//   "Add"     a new surface of the chosen type ("Input Error!" without a tag, "Please define a
//             section completely!" when a number is missing, "Add to DataBase failed" (Steel) or
//             "Duplicate Interaction Surface!" (RC) for a tag in use);
//   "Edit"    the surface shown takes the list's tag and numbers and stays of its own kind
//             whatever "Type" says. An empty tag ("Input Error!"), a tag of another surface
//             ("Duplicate Interaction Surface!") or a number that does not convert (an error
//             naming the row) leaves it as it was. A complete edit leaves no surface shown;
//   "Delete"  the surface of the list's tag, at once, unless sections use it.
// Nothing here refreshes the main window.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TDefineInteractionSurfaceForm final : public TBaseDefinitionForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TDefineInteractionSurfaceForm;

    // The items of "Click to:" and of "Type".
    enum Mode { AddMode, EditMode, DeleteMode };
    enum Kind { SteelKind, RCKind };
    // Row 0 holds the tag, rows 1 to 10 the ten numbers.
    static constexpr int RowCount = 1 + InteractionSurface::NumberCount;

    explicit TDefineInteractionSurfaceForm(DialogContext* context = nullptr);
    explicit TDefineInteractionSurfaceForm(DialogContext& context) : TDefineInteractionSurfaceForm(&context) {}

    void ComboBox1Change();
    void ISTypeRadioGroupClick();
    void BitBtn1Click();
    void BitBtn2Click();
    // The list's items become the stored tags, in order; its text stays.
    void FillSurfaceList();
    // Empties the values of all eleven rows.
    void ClearSurfaceValues();

    QString Key(int row) const;
    QString Value(int row) const;

    // Not owned.
    InteractionSurfaceDB* SurfaceDB = nullptr;
    // The surface last shown or added; null when none is.
    InteractionSurface* CurrentSurface = nullptr;

    RadioGroup* RadioGroup1 = nullptr;       // Click to:
    QComboBox* ComboBox1 = nullptr;          // List
    RadioGroup* ISTypeRadioGroup = nullptr;  // Type
    QGroupBox* GroupBox1 = nullptr;          // Data
    QTableWidget* ValueListEditor1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

private:
    void AddSurface();
    void EditSurface();
    void DeleteSurface();
    void ShowNumber(int row, double value);
    // The ten numbers of rows 1 to 10: a number shown from the store and not changed is the stored
    // value. Nothing when one holds no number, or, with namingField, an error naming its row.
    std::optional<InteractionSurface::Numbers> ReadNumbers(bool namingField) const;

    NumberDisplay display_;
};
