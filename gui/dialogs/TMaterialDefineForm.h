#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/TBaseDefinitionForm.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

class MaterialFlyweight;
class MaterialFlyweightFactory;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class RadioGroup;

// "Define Materials": adds, copies, shows, edits and deletes the records of the material store,
// one page of edits per material kind (Elastic, Bilinear, Hardening, Degrading, Bilinear-Elastic,
// Bilinear02, Fracture, Buckle, Fracture02, Tension-only Bilinear). One table in the source gives
// each page its tag edit and, per parameter position, the edit, its label and whether it holds a
// whole number; clearing, showing, adding and editing all follow it.
//
// "Click to:" chooses what OK does:
//   Add New Material      the open page becomes a new record, confirmed first; the record is
//                         stamped with the record unit pair (its numbers are not converted);
//   Add Copy of Material  the page of the record shown, under the proposed tag M1_1, M1_2, ...;
//   Edit/Show Material    the page is written into the record shown, confirmed first;
//   Delete Material       the record named in the list is removed, confirmed first (the store
//                         refuses, silently, while a section or property set uses it).
// Choosing a record in the list shows it: its page becomes the only visible tab and the current
// one. The list is looked up at every change of its text; while the text names no stored record
// the dialog's status line under the list says "TempMaterialFlyweight == NULL" (never a message
// box, which would take the letters typed next). The record unit pair is the model's at start
// and on "Add New Material"; showing a record of the first six kinds makes it that record's, so
// that a copy keeps the units of its numbers.
//
// Edit reads every field before it writes: a field that holds no number stops it with the
// conversion error naming the field and the record stays as it was. The tag edits of the first
// nine pages drop blanks as they are typed; the tenth page's keeps them.
//
// A stay-on-top tool window centred on the desktop, shown modeless; it frees itself when closed.
// OK refreshes nothing in the main window.
class TMaterialDefineForm final : public TBaseDefinitionForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TMaterialDefineForm;
    static constexpr int PageCount = 10;

    // Without a context the dialog works on the stores alone.
    TMaterialDefineForm();
    explicit TMaterialDefineForm(DialogContext& context);

    // ---- Handlers ----
    void FormCreate();
    void RadioGroup1Click();
    void MaterialComboBoxChange();
    void BitBtn1Click();  // OK
    void BitBtn2Click();  // Cancel

    // ---- Pages (index 0 to 9: kind 1 to 10) ----
    void ClearPage(int page);
    void ClearAllPages();
    // The tag edits of the first nine pages.
    void ClearTagEdits();
    // The selected record on its page: the only visible tab, made current; with copy, the tag
    // edit proposes the copy tag.
    void ShowMaterial(int page, bool copy);
    // The add routine of the current page.
    void AddMaterial();
    // Asks, then writes the current page into the selected record.
    void EditMaterial();

    // ---- The material list and the record unit pair ----
    void FillMaterialList();
    void ShowCurrentUnitPair();
    void ShowRecordUnitPair(const MaterialFlyweight* record);
    // Gives the record the units named by the record unit pair; an unknown pair gives it the
    // current units, after "No this Unit type".
    void StampRecordUnits(MaterialFlyweight& record);

    QString FormatNumber(float value) const;

    // The edit of the given name ("edit_2Ei", "Edit_10_Tag"), or null.
    QLineEdit* Edit(const QString& name) const;

    // Not owned.
    MaterialFlyweightFactory* Store = nullptr;
    // The record last shown or found; null when none.
    MaterialFlyweight* SelectedRecord = nullptr;
    // "kN-m" and the like: the units of the numbers typed into the pages.
    std::string RecordUnitPair;
    const NumberDisplay Display;

    // ---- Controls ----
    RadioGroup* RadioGroup1 = nullptr;  // Click to:
    QComboBox* MaterialComboBox = nullptr;
    // Under the list: "TempMaterialFlyweight == NULL" while its text names no stored material.
    QLabel* StatusLine = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
    QGroupBox* MatGroupBox = nullptr;
    QTabWidget* PageControl1 = nullptr;
    struct Page {
        QWidget* TabSheet = nullptr;
        QGroupBox* GroupBox = nullptr;
        QLineEdit* Tag = nullptr;
        std::vector<QLineEdit*> Values;  // by parameter position
        std::vector<QLabel*> Labels;     // by parameter position
    };
    std::array<Page, PageCount> Pages;

private:
    void BuildWindow();
    // The page's values by position, read before anything is written; a field that holds no
    // number, or a modulus or Poisson's ratio no material can have, throws std::invalid_argument
    // naming it.
    std::vector<double> PageValues(int page) const;
    void AddPageMaterial(int page);
    void EditPageMaterial(int page);
    void DeleteMaterial();
    // The list's text set by the dialog itself: no record is shown for it.
    void SetListText(const QString& text);
};
