#pragma once

#include "base/NumberDisplay.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/MainFormDialog.h"
#include "widgets/ColourFrame.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class DialogContext;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;

// What the joint-, panel- and damper-property dialogs do alike, on the sets of one store:
//
// - the "Click to:" mode group ("Add New <noun>", "Add Copy of <noun>", "Edit/Show <noun>",
//   "Delete <noun>"), the set list, the tag field (blanks filtered), OK and Cancel;
// - choosing a set in the list shows it (in "Add Copy of" under the first free copy tag) and makes
//   its colour the dialog colour, so an edit keeps the colour the panel shows;
// - OK by the mode: Add New and Add Copy of ask first and build a new set from the values shown;
//   Edit/Show writes them into the current set; Delete asks "Delete <tag>?" and takes the set out
//   of its store. Add and edit check the tag and read every field before anything changes ("Please
//   define the properties completely!" and the field's own message for a field that holds no
//   number: nothing changed, the dialog stays open). After a delete no set is current. Unless
//   the mode ended early the list is emptied and refilled; in every case the main window repaints
//   its views (after clearing its selection, where the kind says so);
// - the colour panel: a click opens the colour dialog on the panel's colour; the dialog colour
//   becomes the panel's bytes / 255, whether the user chose or not.
//
// The dialogs derive from PropertySetFormOf, which binds these steps to a store and its sets.
class PropertySetForm : public QWidget, public MainFormDialog {
public:
    using Colour = std::array<float, 3>;

    // The texts and window rules of one dialog.
    struct Kind {
        QString caption;               // "Define Joint Element Properties"
        QString noun;                  // "Joint Properties"
        std::string mustBeSelected;    // "Joint properties must be selected!"
        std::string editWithoutTag;    // "A Section Tag must be entered!"
        std::string editDuplicateTag;  // "Duplicate Section Tag!"
        QString colourCaption;         // "Color"
        bool stayOnTop = true;
        DefinitionRules::Position position = DefinitionRules::Position::ScreenCenter;
        bool clearSelection = true;        // the refresh after OK empties the selection first
        bool clearTagAfterChange = false;  // an add, an edit or a removal empties the tag field
        Colour startColour{1.0F, 1.0F, 0.0F};
    };

    QWidget* Widget() override { return this; }

    // The set list's change, OK and Cancel.
    void SetListChange();
    void OkClick();
    void CancelClick();
    void ColorPanelClick();

    RadioGroup* FunctionRadioGroup = nullptr;
    QLabel* ListLabel = nullptr;   // "List"
    QComboBox* SetList = nullptr;  // the tags of every set of the store
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QGroupBox* TagBox = nullptr;  // "Tag"
    QLineEdit* Edit_Tag = nullptr;
    QGroupBox* ColourBox = nullptr;  // the kind's colour caption
    ColourFrame* ColorPanel = nullptr;
    // The colour add and edit give a set.
    Colour DialogColour{};
    // The main window's services; null for a dialog made on its own.
    DialogContext* Context = nullptr;

protected:
    PropertySetForm(DialogContext* context, Kind kind);

    // The left column (mode group, list, OK, Cancel) is laid out; the dialog adds its values.
    QHBoxLayout* Columns() const { return columns_; }
    // The list's items become the stored tags; its text stays.
    void FillSetList();
    void SetListText(const QString& text);
    // A number shown from a set, and the number in a field: the stored value while the text shown
    // is unchanged. A field that holds no number (or one beyond single precision) throws
    // std::invalid_argument naming the field by its caption and the text typed.
    void ShowValue(QLineEdit* edit, float value) const;
    static float ReadNumber(const QLineEdit* edit, const QString& field);
    // An editable list of the material tags, in store order, with an empty text.
    static QComboBox* NewMaterialList();
    // Runs on the first show and whenever the window is shown again or activated.
    virtual void WindowShown() {}

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    // ---- The store and its sets (PropertySetFormOf) ----
    virtual std::vector<std::string> StoredTags() const = 0;
    // The current set := the set of the tag; false when there is none.
    virtual bool SelectSet(const std::string& tag) = 0;
    virtual bool HasCurrentSet() const = 0;
    virtual void ForgetCurrentSet() = 0;
    virtual std::string CurrentTag() const = 0;
    virtual Colour CurrentColour() const = 0;
    virtual bool IsNewTag(const std::string& tag) = 0;
    virtual bool RemoveCurrentSet() = 0;
    // A new set of the tag with the values read, stored and made current.
    virtual void AddReadSet(const std::string& tag) = 0;
    // The current set takes the tag and the values read.
    virtual void WriteReadValues(const std::string& tag) = 0;

    // ---- The dialog's values ----
    // Shows the current set's values (everything but its tag and colour).
    virtual void ShowCurrentValues() = 0;
    // Reads every field a new set (editing false) or the current set needs; throws
    // std::invalid_argument (by ReadNumber) at the first field that holds no number.
    virtual void ReadValues(bool editing) = 0;

private:
    // false when the handler ends early (no list reset).
    bool RunMode();
    // ReadValues; false, with "Please define the properties completely!" and the field's message,
    // when a field holds no number.
    bool ReadAllValues(bool editing);
    void AddSet();
    void EditSet();
    bool DeleteSet();
    void ShowColour(const Colour& colour);

    Kind kind_;
    NumberDisplay numbers_;
    QHBoxLayout* columns_ = nullptr;
    bool centred_ = false;
};

// The steps of PropertySetForm on the sets of Store (JointElementPropertiesFactory and the like),
// whose colour is the member ColourOf of Set.
template <class Store, class Set, std::array<float, 3> Set::*ColourOf>
class PropertySetFormOf : public PropertySetForm {
public:
    // The set last found, shown or added; null at the start and after a delete. Not owned.
    Set* CurrentSet = nullptr;
    Store* SetStore = Store::Instance();

protected:
    using PropertySetForm::PropertySetForm;

    // A new set of the tag and of the kind the values read ask for.
    virtual Set* NewSet(const std::string& tag) = 0;
    // Writes the values read into the set (not its tag or colour).
    virtual void WriteValues(Set& set) = 0;

    std::vector<std::string> StoredTags() const override
    {
        std::vector<std::string> tags;
        tags.reserve(SetStore->Sets().size());
        for (const Set* set : SetStore->Sets()) tags.push_back(set->GetTag());
        return tags;
    }
    bool SelectSet(const std::string& tag) override
    {
        CurrentSet = SetStore->Find(tag);
        return CurrentSet != nullptr;
    }
    bool HasCurrentSet() const override { return CurrentSet != nullptr; }
    void ForgetCurrentSet() override { CurrentSet = nullptr; }
    std::string CurrentTag() const override { return CurrentSet->GetTag(); }
    Colour CurrentColour() const override { return CurrentSet->*ColourOf; }
    bool IsNewTag(const std::string& tag) override { return SetStore->IsNewTag(tag); }
    bool RemoveCurrentSet() override { return SetStore->Remove(CurrentSet); }
    void AddReadSet(const std::string& tag) override
    {
        Set* set = NewSet(tag);
        WriteValues(*set);
        set->*ColourOf = DialogColour;
        SetStore->Add(set);
        CurrentSet = set;
    }
    void WriteReadValues(const std::string& tag) override
    {
        SetStore->Rename(CurrentSet, tag);
        WriteValues(*CurrentSet);
        CurrentSet->*ColourOf = DialogColour;
    }
};
