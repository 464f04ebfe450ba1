/*
 * Runs the add, copy, edit and delete steps of a property dialog through virtual hooks, without
 * knowing the type of the sets. A change of the list text selects a set and loads the fields; OK
 * goes through RunMode to one of the steps, which read the fields back before the store changes.
 * The current set, held by the derived class, and DialogColour link the two paths. Changes the
 * form itself makes to the list text block signals, so that they do not select a set.
 */
#include "dialogs/PropertySetForm.h"

#include "base/ExceptionWall.h"
#include "dialogs/DialogContext.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

namespace {

// Each component times 255, truncated to a byte.
PlatformUi::Color Bytes(const PropertySetForm::Colour& colour)
{
    PlatformUi::Color bytes{};
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        // For example 0.5 gives 127.5 and is stored as 127. Values beyond either end are clamped
        // first, because converting a float outside the byte's range is undefined.
        const float scaled = colour[k] * 255.0F;
        bytes[k] = static_cast<std::uint8_t>(scaled <= 0.0F ? 0.0F : scaled >= 255.0F ? 255.0F : scaled);
    }
    return bytes;
}

// Repaints the main window's views when OK ends, however it ends.
class RefreshAtEnd {
public:
    RefreshAtEnd(DialogContext* context, bool clearSelection) : context_(context), clearSelection_(clearSelection) {}
    ~RefreshAtEnd()
    {
        // Without a context there is nothing to refresh. The selection is cleared before the
        // repaint, so that the views are drawn without it.
        if (context_ == nullptr) return;
        if (clearSelection_) context_->ClearSelection();
        context_->RepaintViews();
    }
    RefreshAtEnd(const RefreshAtEnd&) = delete;
    RefreshAtEnd& operator=(const RefreshAtEnd&) = delete;

private:
    DialogContext* context_;
    bool clearSelection_;
};

}  // namespace

// The derived dialog does not exist yet, so no store or value hook is called here and the set list
// stays empty until FillSetList runs.
PropertySetForm::PropertySetForm(DialogContext* context, Kind kind)
    : QWidget(nullptr), Context(context), kind_(std::move(kind)), numbers_(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, kind_.caption, kind_.stayOnTop);

    columns_ = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    const QString& noun = kind_.noun;
    FunctionRadioGroup = new RadioGroup(
        "Click to:", {"Add New " + noun, "Add Copy of " + noun, "Edit/Show " + noun, "Delete " + noun}, 1, this);
    FunctionRadioGroup->SetItemIndex(0);
    left->addWidget(FunctionRadioGroup);
    ListLabel = new QLabel("List", this);
    left->addWidget(ListLabel);
    SetList = new QComboBox(this);
    MakeTypedComboBox(SetList);
    SetList->setInsertPolicy(QComboBox::NoInsert);
    left->addWidget(SetList);
    left->addStretch();
    OkButton = new QPushButton("OK", this);
    CancelButton = new QPushButton("Cancel", this);
    left->addWidget(OkButton);
    left->addWidget(CancelButton);
    columns_->addLayout(left);

    TagBox = new QGroupBox("Tag", this);
    Edit_Tag = new QLineEdit(TagBox);
    Edit_Tag->setMinimumWidth(120);
    (new QVBoxLayout(TagBox))->addWidget(Edit_Tag);
    DefinitionRules::FilterBlanks(Edit_Tag);

    ColourBox = new QGroupBox(kind_.colourCaption, this);
    ColorPanel = new ColourFrame(ColourBox);
    (new QVBoxLayout(ColourBox))->addWidget(ColorPanel);
    DialogColour = kind_.startColour;
    ColorPanel->SetBytes(Bytes(DialogColour));

    // This fires for typed text as well as for a chosen item, so SetListChange also sees
    // half-typed tags.
    connect(SetList, &QComboBox::currentTextChanged, this, [this] { RunGuarded([this] { SetListChange(); }); });
    connect(OkButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { OkClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelClick(); });
    ColorPanel->onClick = [this] { ColorPanelClick(); };
}

void PropertySetForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centring happens once, so a window the user has moved stays there when it is shown again.
    if (!centred_) {
        centred_ = true;
        DefinitionRules::Centre(this, kind_.position);
    }
    WindowShown();
}

void PropertySetForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends ActivationChange on losing activation too, hence the second test. One opening can
    // both show and activate the window, so an override of WindowShown must bear repeated runs.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) WindowShown();
}

void PropertySetForm::FillSetList()
{
    const QString text = SetList->currentText();
    DefinitionRules::FillRecordList(SetList, nullptr, StoredTags());
    // No item stays current, so that choosing any of them is a change.
    const QSignalBlocker blocker(SetList);
    SetList->setCurrentIndex(-1);
    SetList->setEditText(text);
}

void PropertySetForm::SetListText(const QString& text)
{
    // An unblocked change would run SetListChange, which looks up the new text and replaces the
    // current set.
    const QSignalBlocker blocker(SetList);
    SetList->setEditText(text);
}

void PropertySetForm::ShowValue(QLineEdit* edit, float value) const
{
    DefinitionRules::ShowNumber(edit, value, numbers_);
}

float PropertySetForm::ReadNumber(const QLineEdit* edit, const QString& field)
{
    return static_cast<float>(DefinitionRules::ShownNumber(edit, field));
}

// Only std::invalid_argument becomes this message; other exceptions leave through OkClick, whose
// refresh still runs, and reach RunGuarded.
bool PropertySetForm::ReadAllValues(bool editing)
{
    try {
        ReadValues(editing);
        return true;
    } catch (const std::invalid_argument& error) {
        PlatformUi::Current().ShowMessage(std::string("Please define the properties completely!\n") + error.what());
        return false;
    }
}

// The list is made without a parent, so the caller has to place it in a layout or give it one. It
// holds the materials known at the time of the call and does not follow later changes.
QComboBox* PropertySetForm::NewMaterialList()
{
    auto* list = new QComboBox;
    MakeTypedComboBox(list);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMinimumContentsLength(12);
    const auto& records = MaterialFlyweightFactory::Instance()->Records();
    std::vector<std::string> tags;
    tags.reserve(records.size());
    for (const MaterialFlyweight* record : records) tags.push_back(record->GetTag());
    DefinitionRules::FillRecordList(list, nullptr, tags);
    return list;
}

// DialogColour takes the exact components and not the panel's bytes: 0.5 stays 0.5, where the way
// through the byte 127 would give about 0.498.
void PropertySetForm::ShowColour(const Colour& colour)
{
    ColorPanel->SetBytes(Bytes(colour));
    // An edit gives the set the dialog colour: the one shown, so that it keeps its own.
    DialogColour = colour;
}

void PropertySetForm::SetListChange()
{
    // Text that names no set also leaves no current set, because SelectSet stores the failed
    // lookup, while the fields keep what they showed.
    if (!SelectSet(SetList->currentText().toStdString())) return;
    const std::string tag = CurrentTag();
    if (FunctionRadioGroup->ItemIndex() == 1)
        Edit_Tag->setText(QString::fromStdString(
            DefinitionRules::CopyTag(tag, [this](const std::string& candidate) { return IsNewTag(candidate); })));
    else
        Edit_Tag->setText(QString::fromStdString(tag));
    ShowCurrentValues();
    ShowColour(CurrentColour());
}

void PropertySetForm::ColorPanelClick()
{
    if (const auto chosen = PlatformUi::Current().ChooseColor(ColorPanel->Bytes())) ColorPanel->SetBytes(*chosen);
    const PlatformUi::Color& bytes = ColorPanel->Bytes();
    for (std::size_t k = 0; k < bytes.size(); ++k) DialogColour[k] = static_cast<float>(bytes[k]) / 255.0F;
}

void PropertySetForm::CancelClick() { close(); }

void PropertySetForm::OkClick()
{
    // Declared first so that it is destroyed last: the views repaint after the list is refilled,
    // and also on an early return or an exception.
    const RefreshAtEnd refresh(Context, kind_.clearSelection);
    if (!RunMode()) return;
    // FillSetList preserves the list's text, so the text has to be emptied before it.
    SetListText("");
    FillSetList();
}

// True means that the list is to be reset, not that something changed: a declined question or a
// refused tag returns true as well. False comes from a copy without a current set and from a
// delete whose list text names no set.
bool PropertySetForm::RunMode()
{
    switch (FunctionRadioGroup->ItemIndex()) {
    case 0:
        if (DefinitionRules::Confirm(("Add New " + kind_.noun).toStdString())) AddSet();
        return true;
    case 1:
        if (!HasCurrentSet()) {
            PlatformUi::Current().ShowMessage(kind_.mustBeSelected);
            return false;
        }
        // The copy is built from the fields, with whatever the user changed in them; the current
        // set only has to exist.
        if (DefinitionRules::Confirm(("Add Copy of " + kind_.noun).toStdString())) AddSet();
        return true;
    case 2: EditSet(); return true;
    case 3: return DeleteSet();
    default: return true;
    }
}

void PropertySetForm::AddSet()
{
    PlatformUi& ui = PlatformUi::Current();
    const std::string tag = Edit_Tag->text().toStdString();
    if (tag.empty()) {
        ui.ShowMessage("A Tag must be entered!");
        return;
    }
    if (!IsNewTag(tag)) {
        ui.ShowMessage("Duplicate Tag!");
        return;
    }
    // AddReadSet relies on the values ReadValues has just taken in, so nothing is created until
    // the whole reading has succeeded.
    if (!ReadAllValues(false)) return;
    AddReadSet(tag);
    if (kind_.clearTagAfterChange) Edit_Tag->clear();
}

// Every check and every field comes first: a refused edit changes nothing.
void PropertySetForm::EditSet()
{
    PlatformUi& ui = PlatformUi::Current();
    if (!HasCurrentSet()) {
        ui.ShowMessage(kind_.mustBeSelected);
        return;
    }
    const std::string tag = Edit_Tag->text().toStdString();
    if (tag.empty()) {
        ui.ShowMessage(kind_.editWithoutTag);
        return;
    }
    // A set may keep its own tag, which IsNewTag alone would refuse because the store already
    // holds it.
    if (tag != CurrentTag() && !IsNewTag(tag)) {
        ui.ShowMessage(kind_.editDuplicateTag);
        return;
    }
    if (!ReadAllValues(true)) return;
    WriteReadValues(tag);
    if (kind_.clearTagAfterChange) Edit_Tag->clear();
}

// The set to delete is looked up from the list's text, not taken from the current set, which an
// earlier add or edit may have left. Forgetting that one first means an early return leaves no
// current set either.
bool PropertySetForm::DeleteSet()
{
    ForgetCurrentSet();
    const std::string listed = SetList->currentText().toStdString();
    if (listed.empty() || !SelectSet(listed)) return false;
    // The question needs CurrentTag while the set still exists, and removal is tried only after a
    // yes. If the store refuses it, the tag field keeps its text.
    if (DefinitionRules::Confirm("Delete " + CurrentTag() + "?") && RemoveCurrentSet()) {
        SetListText("");
        if (kind_.clearTagAfterChange) Edit_Tag->clear();
    }
    // No later Edit/Show may write into a set the store no longer holds.
    ForgetCurrentSet();
    return true;
}
