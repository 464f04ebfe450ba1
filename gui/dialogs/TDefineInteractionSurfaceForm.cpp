/*
 * Shows interaction surfaces in a two-column table and applies an add, edit or delete to the
 * shared store when OK is pressed. Choosing or typing a tag sets CurrentSurface and fills the
 * table; Edit works on that pointer, while Delete looks up the combo's text afresh. Table row 0 is
 * the tag and row i + 1 is number i, for showing and reading alike. A shown number keeps its
 * stored value beside the rounded text, so that an untouched cell is read back without loss.
 */
#include "dialogs/TDefineInteractionSurfaceForm.h"

#include "base/ExceptionWall.h"
#include "base/FieldNumber.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogText.h"
#include "records/InteractionSurfaceDB.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kKeyColumn = 0;
constexpr int kValueColumn = 1;
// The first and last row named after the type.
constexpr int kFirstTypedRow = 5;
// Rows count from 0 here: 5 to 8 are the sixth to ninth rows of the table.
constexpr int kLastTypedRow = 8;

// The index is the table row, so the order has to follow the record's numbers: entry 1, "pMA",
// labels numbers[0].
const char* const kSteelKeys[TDefineInteractionSurfaceForm::RowCount] = {"Tag", "pMA", "pPA", "pMB",    "pPB",   "pME",
                                                                         "pPE", "pMF", "pPF", "Alpha1", "Alpha2"};
// Indexed by row - kFirstTypedRow: row 6 gives entry 1, "pPC".
const char* const kRCTypedKeys[kLastTypedRow - kFirstTypedRow + 1] = {"pMC", "pPC", "pMD", "pPD"};

// A value cell shown from the store keeps the text shown and the stored value beside it.
constexpr int kShownTextRole = Qt::UserRole;
// The text has three decimals, so a stored 1.23456 shows as "1.235"; reading the text back would
// lose the rest.
constexpr int kShownValueRole = Qt::UserRole + 1;

// Gives -1 for a surface of neither kind, which callers have to test before using the result as a
// "Type" item.
int KindOf(const InteractionSurface& surface)
{
    if (dynamic_cast<const SteelInteractionSurface*>(&surface) != nullptr)
        return TDefineInteractionSurfaceForm::SteelKind;
    if (dynamic_cast<const ConcreteInteractionSurface*>(&surface) != nullptr)
        return TDefineInteractionSurfaceForm::RCKind;
    return -1;
}

// One body serves both kinds because their constructors take the tag and ten numbers in the same
// order; n[0] comes from row 1.
template <class Surface>
std::unique_ptr<InteractionSurface> Make(const std::string& tag, const InteractionSurface::Numbers& n)
{
    return std::make_unique<Surface>(tag, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9]);
}

}  // namespace

TDefineInteractionSurfaceForm::TDefineInteractionSurfaceForm(DialogContext* context)
    : TBaseDefinitionForm(context), SurfaceDB(InteractionSurfaceDB::Instance()),
      display_(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "Define Interaction Surface", true);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    RadioGroup1 = new RadioGroup("Click to:", {"Add", "Edit", "Delete"}, 1, this);
    RadioGroup1->SetItemIndex(AddMode);
    left->addWidget(RadioGroup1);
    left->addWidget(new QLabel("List"));
    ComboBox1 = new QComboBox;
    MakeTypedComboBox(ComboBox1);
    // Without this, pressing Enter would add the typed text to the list although no surface of
    // that tag is stored.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    left->addWidget(ComboBox1);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("OK");
    BitBtn2 = new QPushButton("Cancel");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    left->addLayout(buttons);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    ISTypeRadioGroup = new RadioGroup("Type", {"Steel", "RC"}, 2, this);
    ISTypeRadioGroup->SetItemIndex(SteelKind);
    right->addWidget(ISTypeRadioGroup);
    GroupBox1 = new QGroupBox("Data");
    auto* data = new QVBoxLayout(GroupBox1);
    ValueListEditor1 = new QTableWidget(RowCount, 2);
    ValueListEditor1->setHorizontalHeaderLabels({"Parament", "Value"});
    ValueListEditor1->verticalHeader()->hide();
    ValueListEditor1->verticalHeader()->setDefaultSectionSize(22);
    ValueListEditor1->setColumnWidth(kKeyColumn, 139);
    ValueListEditor1->setColumnWidth(kValueColumn, 88);
    for (int row = 0; row < RowCount; ++row) {
        auto* key = new QTableWidgetItem(kSteelKeys[row]);
        // Leaving out the editable and selectable flags keeps the parameter names fixed; the value
        // cells keep the default flags and can be typed in.
        key->setFlags(Qt::ItemIsEnabled);
        ValueListEditor1->setItem(row, kKeyColumn, key);
        // An unset cell has a null item, and the methods below use item() without a test, so each
        // cell gets one here.
        ValueListEditor1->setItem(row, kValueColumn, new QTableWidgetItem);
    }
    const int frame = 2 * ValueListEditor1->frameWidth();
    // Room for both columns (139 + 88 = 227) and all eleven rows (11 * 22 = 242) plus header and
    // frame, so the table needs no scrolling.
    ValueListEditor1->setMinimumSize(139 + 88 + frame,
                                     RowCount * 22 + ValueListEditor1->horizontalHeader()->sizeHint().height() + frame);
    data->addWidget(ValueListEditor1);
    right->addWidget(GroupBox1);
    layout->addLayout(right);

    ISTypeRadioGroup->onClick = [this](int) { ISTypeRadioGroupClick(); };
    // Only the user's changes of the list text show a surface: a chosen item, or typing.
    const auto show = [this] { RunGuarded([this] { ComboBox1Change(); }); };
    connect(ComboBox1, &QComboBox::textActivated, this, show);
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, show);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // Filling the list is no user action, so the dialog opens with an empty table and no
    // CurrentSurface.
    FillSurfaceList();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

QString TDefineInteractionSurfaceForm::Key(int row) const { return ValueListEditor1->item(row, kKeyColumn)->text(); }

QString TDefineInteractionSurfaceForm::Value(int row) const
{
    return ValueListEditor1->item(row, kValueColumn)->text();
}

void TDefineInteractionSurfaceForm::FillSurfaceList()
{
    std::vector<std::string> tags;
    tags.reserve(SurfaceDB->GetSurfaces().size());
    for (const InteractionSurface* surface : SurfaceDB->GetSurfaces()) tags.push_back(surface->GetTag());
    // There is no list box in this window, so the tags go to the combo alone.
    DefinitionRules::FillRecordList(ComboBox1, nullptr, tags);
}

void TDefineInteractionSurfaceForm::ClearSurfaceValues()
{
    for (int row = 0; row < RowCount; ++row) {
        QTableWidgetItem* value = ValueListEditor1->item(row, kValueColumn);
        value->setText(QString());
        // The kept text and value go too. Otherwise, typing a text equal to the old one, say
        // "1.235", would bring back the 1.23456 stored behind it.
        value->setData(kShownTextRole, QVariant());
        value->setData(kShownValueRole, QVariant());
    }
}

void TDefineInteractionSurfaceForm::ShowNumber(int row, double value)
{
    // Only the text passes through float; the item data below keeps the full double.
    const QString text = QString::fromStdString(display_.FormatNumber(static_cast<float>(value)));
    QTableWidgetItem* item = ValueListEditor1->item(row, kValueColumn);
    item->setText(text);
    item->setData(kShownTextRole, text);
    item->setData(kShownValueRole, value);
}

// Decides cell by cell: text equal to what ShowNumber put there yields the stored double, other
// text is converted. With "1.235" shown for 1.23456, an untouched cell gives 1.23456 and a typed
// "1.24" gives 1.24.
std::optional<InteractionSurface::Numbers> TDefineInteractionSurfaceForm::ReadNumbers(bool namingField) const
{
    InteractionSurface::Numbers numbers{};
    for (int i = 0; i < InteractionSurface::NumberCount; ++i) {
        const QTableWidgetItem* item = ValueListEditor1->item(i + 1, kValueColumn);
        const QVariant shown = item->data(kShownTextRole);
        // The validity test matters for a cleared cell: an invalid QVariant converts to an empty
        // string, which would equal the empty text and read as 0.
        if (shown.isValid() && shown.toString() == item->text()) {
            numbers[i] = item->data(kShownValueRole).toDouble();
        } else if (namingField) {
            // A text that does not convert raises an error here, so with namingField the method
            // never returns an empty optional.
            numbers[i] = DialogText::Number(item->text(), Key(i + 1));
        } else if (const auto typed = FieldNumber::TryReal(item->text().toStdString())) {
            numbers[i] = *typed;
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

// Only the names change, row 5 from "pME" to "pMC" for instance; numbers already typed stay in
// their rows.
void TDefineInteractionSurfaceForm::ISTypeRadioGroupClick()
{
    const bool steel = ISTypeRadioGroup->ItemIndex() == SteelKind;
    for (int row = kFirstTypedRow; row <= kLastTypedRow; ++row)
        ValueListEditor1->item(row, kKeyColumn)->setText(steel ? kSteelKeys[row] : kRCTypedKeys[row - kFirstTypedRow]);
}

void TDefineInteractionSurfaceForm::ComboBox1Change()
{
    // Runs at each keystroke, so typing "S10" shows a stored "S1" on the way. A text that matches
    // nothing clears CurrentSurface but leaves the table as it is, which lets the shown numbers
    // serve for an Add under another tag.
    CurrentSurface = SurfaceDB->Find(ComboBox1->currentText().toStdString());
    if (CurrentSurface == nullptr) return;
    const int kind = KindOf(*CurrentSurface);
    if (kind < 0) {
        PlatformUi::Current().ShowMessage("Unexpected!");
        return;
    }
    ISTypeRadioGroup->SetItemIndex(kind);
    // Called directly so that the names fit the kind whether or not SetItemIndex runs onClick.
    ISTypeRadioGroupClick();
    ClearSurfaceValues();
    ValueListEditor1->item(0, kValueColumn)->setText(QString::fromStdString(CurrentSurface->GetTag()));
    for (int i = 0; i < InteractionSurface::NumberCount; ++i) ShowNumber(i + 1, CurrentSurface->numbers[i]);
}

// The window stays open after OK, ready for another surface; with no mode chosen nothing happens.
void TDefineInteractionSurfaceForm::BitBtn1Click()
{
    switch (RadioGroup1->ItemIndex()) {
    case AddMode: AddSurface(); break;
    case EditMode: EditSurface(); break;
    case DeleteMode: DeleteSurface(); break;
    default: break;
    }
}

void TDefineInteractionSurfaceForm::BitBtn2Click() { close(); }

void TDefineInteractionSurfaceForm::AddSurface()
{
    const QString tag = Value(0);
    if (tag.isEmpty()) {
        PlatformUi::Current().ShowMessage("Input Error!");
        return;
    }
    if (DefinitionRules::RefuseUnwritableTag(tag.toStdString()) ||
        DefinitionRules::RefuseTagReadAsNone(tag.toStdString(), "an interaction surface"))
        return;
    // Without namingField a missing number gives an empty optional, answered by one message for
    // the whole table.
    const auto numbers = ReadNumbers(false);
    if (!numbers) {
        PlatformUi::Current().ShowMessage("Please define a section completely!");
        return;
    }
    const bool steel = ISTypeRadioGroup->ItemIndex() == SteelKind;
    auto surface = steel ? Make<SteelInteractionSurface>(tag.toStdString(), *numbers)
                         : Make<ConcreteInteractionSurface>(tag.toStdString(), *numbers);
    // The unique_ptr still owns the surface while the store decides: a refusal frees it on return,
    // and after success release() gives it up.
    if (!SurfaceDB->Add(surface.get())) {
        // After a refused tag, a later Edit must not reach the surface shown before.
        CurrentSurface = nullptr;
        PlatformUi::Current().ShowMessage(steel ? "Add to DataBase failed" : "Duplicate Interaction Surface!");
        return;
    }
    CurrentSurface = surface.release();
    ComboBox1->addItem(tag);
    ComboBox1->setEditText(tag);
    // The table is ready for the next Add. CurrentSurface is the new surface, but an Edit straight
    // away stops at the empty tag.
    ClearSurfaceValues();
}

// Everything is checked before the surface changes; it keeps its own kind whatever "Type" shows
// (both kinds keep their ten numbers in the same places).
void TDefineInteractionSurfaceForm::EditSurface()
{
    // With no surface shown, OK does nothing and gives no message.
    if (CurrentSurface == nullptr) return;
    const std::string tag = Value(0).toStdString();
    if (tag.empty()) {
        PlatformUi::Current().ShowMessage("Input Error!");
        return;
    }
    if (DefinitionRules::RefuseUnwritableTag(tag)) return;
    // A surface read from a file under "0" keeps its tag; none is renamed to it.
    if (tag != CurrentSurface->GetTag() && DefinitionRules::RefuseTagReadAsNone(tag, "an interaction surface")) return;
    // Read before the rename, so a bad number leaves the tag unchanged as well. The optional is
    // dereferenced untested because a failed read with namingField raises an error instead.
    const InteractionSurface::Numbers numbers = *ReadNumbers(true);
    // The last step that can refuse; the numbers are written only after it.
    if (!SurfaceDB->Rename(CurrentSurface, tag)) {
        PlatformUi::Current().ShowMessage("Duplicate Interaction Surface!");
        return;
    }
    CurrentSurface->numbers = numbers;
    // Another OK does nothing until a surface is chosen again.
    CurrentSurface = nullptr;
}

void TDefineInteractionSurfaceForm::DeleteSurface()
{
    // A refused removal leaves the table, the combo's text and CurrentSurface alone.
    if (!SurfaceDB->Remove(SurfaceDB->Find(ComboBox1->currentText().toStdString()))) return;
    // The surface shown may be the one removed: no later Edit reaches it.
    CurrentSurface = nullptr;
    ClearSurfaceValues();
    // Refilling keeps the combo's text, so the removed tag is wiped by hand.
    ComboBox1->setEditText(QString());
    FillSurfaceList();
}
