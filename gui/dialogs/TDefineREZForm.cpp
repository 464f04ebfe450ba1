/*
 * Edits the rigid end zones held by the shared REZFactory, with one OK button whose effect depends
 * on the chosen mode. Choosing or typing a tag in the list records it in LastChosenTag and fills
 * the offset fields; Edit and Delete then act on that zone, while Add works from the typed tag
 * alone. The factory holds the zones and the dialog keeps just a pointer, which another dialog can
 * make stale, so ChosenZone renews it before use. Offsets are read in full before a zone is made
 * or changed.
 */
#include "dialogs/TDefineREZForm.h"

#include "base/ExceptionWall.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/EditChecks.h"
#include "model/LineElement.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace {

// The captions of the six offsets, in the order of OffsetEdits.
const char* const kOffsetCaptions[] = {"Xi", "Yi", "Zi", "Xj", "Yj", "Zj"};
const char* const kCaption = "Please note";

}  // namespace

TDefineREZForm::TDefineREZForm(DialogContext& context)
    : QWidget(nullptr), Factory(REZFactory::Instance()), Context(&context), display_(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "Define Rigid End Zone", true);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    // The captions must stay in the order of Mode, because BitBtn1Click compares the item index
    // with it: "Delete" is item 2, which is DeleteMode.
    RadioGroup1 = new RadioGroup("Click to :", {"Add", "Edit", "Delete", "Delete Redundant REZs"}, 1, this);
    RadioGroup1->SetItemIndex(AddMode);
    left->addWidget(RadioGroup1);
    left->addWidget(new QLabel("List"));
    ComboBox1 = new QComboBox;
    MakeTypedComboBox(ComboBox1);
    // Otherwise pressing Enter would add the typed text to the list as an item, even when no zone
    // has that tag.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    left->addWidget(ComboBox1);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("OK");
    BitBtn2 = new QPushButton("Cancel");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    left->addStretch();
    left->addLayout(buttons);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* tagForm = new QFormLayout;
    LabeledEdit7 = new QLineEdit;
    tagForm->addRow(new QLabel("Tag"), LabeledEdit7);
    right->addLayout(tagForm);
    // Holds the addresses of the members, so the loop below can both create each edit and store it
    // in its field.
    QLineEdit** edits[] = {&LabeledEdit1, &LabeledEdit2, &LabeledEdit3, &LabeledEdit4, &LabeledEdit5, &LabeledEdit6};
    QFormLayout* end = nullptr;
    for (int i = 0; i < 6; ++i) {
        // A new group starts at 0 and at 3: index 4, for example, becomes the second row of "End
        // J", captioned "Yj".
        if (i % 3 == 0) {
            auto* group = new QGroupBox(i == 0 ? "End I" : "End J");
            end = new QFormLayout(group);
            right->addWidget(group);
        }
        *edits[i] = new QLineEdit("0");
        end->addRow(new QLabel(kOffsetCaptions[i]), *edits[i]);
    }
    layout->addLayout(right);

    DefinitionRules::FilterBlanks(LabeledEdit7);
    // Only the user's changes of the list text show a zone: a chosen item, or typing.
    const auto show = [this] { RunGuarded([this] { ComboBox1Change(); }); };
    connect(ComboBox1, &QComboBox::textActivated, this, show);
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, show);
    // ReadOffsets can throw on a field without a number, and an exception must not pass out of a
    // slot into Qt's event loop.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    FillList();
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TDefineREZForm::FormCreate()
{
    if (Factory->GetZones().empty()) RadioGroup1->SetItemIndex(AddMode);
}

std::array<QLineEdit*, 6> TDefineREZForm::OffsetEdits() const
{
    return {LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit4, LabeledEdit5, LabeledEdit6};
}

// Gives the offsets back by value and changes no zone, so a throw part way through leaves the
// model as it was. Callers must therefore call it before their first write.
TDefineREZForm::Offsets TDefineREZForm::ReadOffsets() const
{
    Offsets offsets{};
    const auto edits = OffsetEdits();
    for (std::size_t i = 0; i < edits.size(); ++i)
        offsets[i] = DefinitionRules::ShownNumber(edits[i], kOffsetCaptions[i]);
    return offsets;
}

void TDefineREZForm::ShowOffsets(const REZ& zone)
{
    const auto edits = OffsetEdits();
    // End J lies three places after end I: axis 1 fills edits[1] (Yi) and edits[4] (Yj).
    for (std::size_t axis = 0; axis < 3; ++axis) {
        DefinitionRules::ShowNumber(edits[axis], zone.offsetI[axis], display_);
        DefinitionRules::ShowNumber(edits[axis + 3], zone.offsetJ[axis], display_);
    }
}

void TDefineREZForm::ClearFields()
{
    LabeledEdit7->clear();
    for (QLineEdit* edit : OffsetEdits()) DefinitionRules::ShowNumber(edit, 0.0, display_);
}

void TDefineREZForm::FillList()
{
    std::vector<std::string> tags;
    tags.reserve(Factory->GetZones().size());
    for (const REZ* zone : Factory->GetZones()) tags.push_back(zone->GetTag());
    // The null stands for the list box that this dialog does not have.
    DefinitionRules::FillRecordList(ComboBox1, nullptr, tags);
}

void TDefineREZForm::ComboBox1Change()
{
    // "Tag" takes the list text through its blank filter; what it keeps is the tag chosen.
    LabeledEdit7->setText(ComboBox1->currentText());
    LastChosenTag = LabeledEdit7->text().toStdString();
    // When no zone is found, CurrentREZ becomes null, which turns Edit and Delete into no-ops, and
    // the offset fields keep what they held.
    CurrentREZ = Factory->Find(LastChosenTag);
    if (CurrentREZ == nullptr) {
        PlatformUi::Current().ShowMessage("Operating Error!");
        return;
    }
    ShowOffsets(*CurrentREZ);
}

REZ* TDefineREZForm::ChosenZone()
{
    // The old pointer is only compared with null, never followed, as its zone may be gone. The
    // test also matters after a deletion: if Z1 is deleted and a new Z1 added, LastChosenTag still
    // says Z1, yet the new zone must be chosen before it can be edited.
    if (CurrentREZ == nullptr) return nullptr;
    CurrentREZ = Factory->Find(LastChosenTag);
    return CurrentREZ;
}

void TDefineREZForm::BitBtn1Click()
{
    switch (RadioGroup1->ItemIndex()) {
    case AddMode: AddZone(); break;
    case EditMode: EditZone(); break;
    case DeleteMode: DeleteZone(); break;
    case DeleteRedundantMode: DeleteRedundantZones(); break;
    default: break;
    }
}

void TDefineREZForm::BitBtn2Click() { close(); }

void TDefineREZForm::AddZone()
{
    const std::string tag = LabeledEdit7->text().toStdString();
    // An empty or taken tag ends the call without a message and leaves the typed values in place.
    if (tag.empty() || !Factory->IsNewTag(tag)) return;
    const Offsets o = ReadOffsets();
    auto zone =
        std::make_unique<REZ>(tag, std::vector<double>{o[0], o[1], o[2]}, std::vector<double>{o[3], o[4], o[5]});
    // Until Add succeeds the unique_ptr owns the zone and frees it on a refusal. Releasing it only
    // afterwards leaves the zone to the factory without a leak or a double delete.
    if (!Factory->Add(zone.get())) return;
    zone.release();
    // The list shows the new tag without choosing it.
    ComboBox1->setEditText(QString::fromStdString(tag));
    FillList();
    ClearFields();
}

void TDefineREZForm::EditZone()
{
    REZ* zone = ChosenZone();
    if (zone == nullptr || !DefinitionRules::Confirm("Modify " + zone->GetTag() + "?", kCaption)) return;
    const Offsets o = ReadOffsets();
    // The analysis program takes the zone only while it is shorter than each element using it:
    // the new offsets are asked of every such element first (an element whose zone it stopped on
    // before is not asked again), and a refusal puts the old ones back.
    const std::vector<double> oldI = zone->offsetI;
    const std::vector<double> oldJ = zone->offsetJ;
    std::vector<LineElement*> fitted;
    // Say A, B and C use the zone and C fails the check already: only A and B are kept, so C
    // cannot block the edit.
    for (LineElement* user : zone->GetObservers())
        if (user != nullptr && EditChecks::RigidEndZone(*user).empty()) fitted.push_back(user);
    // Writes into the existing vectors, so each must already hold three values, as AddZone gives
    // them.
    for (std::size_t axis = 0; axis < 3; ++axis) {
        zone->offsetI[axis] = o[axis];
        zone->offsetJ[axis] = o[axis + 3];
    }
    // The lengths derive from the offsets and must be renewed after every change to them, before
    // the elements are checked and again after the old offsets are put back.
    zone->UpdateLengths();
    for (const LineElement* user : fitted) {
        const std::string refusal = EditChecks::RigidEndZone(*user);
        // One refusal is enough to undo the edit for all users; the first one found supplies the
        // message.
        if (refusal.empty()) continue;
        zone->offsetI = oldI;
        zone->offsetJ = oldJ;
        zone->UpdateLengths();
        PlatformUi::Current().ShowMessage(refusal + "\nNo zone was modified.");
        return;
    }
    Context->EnableSaveButton();
    Context->RepaintViews();
}

void TDefineREZForm::DeleteZone()
{
    REZ* zone = ChosenZone();
    if (zone == nullptr || !DefinitionRules::Confirm("Remove " + zone->GetTag() + "?", kCaption)) return;
    // A refused removal leaves the choice, the fields and the list untouched.
    if (!Factory->Remove(zone)) return;
    CurrentREZ = nullptr;
    ClearFields();
    ComboBox1->setEditText(QString());
    FillList();
}

void TDefineREZForm::DeleteRedundantZones()
{
    if (!DefinitionRules::Confirm("Delete Redundant REZs?", kCaption)) return;
    Factory->RemoveUnused();
    // The chosen zone may be among those removed, so the pointer is dropped in every case; a zone
    // that survived has to be chosen again.
    CurrentREZ = nullptr;
    ClearFields();
    ComboBox1->setEditText(QString());
    FillList();
}
