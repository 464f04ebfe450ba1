/*
 * Gives the selected line elements rigid end zones, either from two typed lengths or from a ticked
 * record of the store. OK clears Refused and runs the assignment through ApplyToHeld; Apply then
 * picks the option by the page that is current. Both options work in two passes: ZoneRefusal first
 * tries the zone on the elements, and only when none objects does a second loop change them.
 * Refused carries the outcome back to BitBtn1Click, which closes the dialog only when it is empty.
 * Typed lengths end up in a record chosen by OwnRecord, so that zones of other elements do not
 * move.
 */
#include "dialogs/TAssignREZForm.h"

#include "base/FieldNumber.h"
#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/EditChecks.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "widgets/RadioGroup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Appended to the refusal text by both options; the leading line break puts it on a line of its
// own.
constexpr const char* kNothingAssigned = "\nNo zone was assigned.";

std::optional<double> Number(const QLineEdit* edit) { return FieldNumber::TryReal(edit->text().toStdString()); }

// Offsets worked out from the lengths, as the six digits a model file holds them in.
std::vector<double> AsWritten(const std::array<float, 3>& offsets)
{
    return {ModelText::AsWritten(offsets[0]), ModelText::AsWritten(offsets[1]), ModelText::AsWritten(offsets[2])};
}

// Changes the record in place, so every element that uses it is affected. Callers pass only a
// record the element uses alone or one that is not in use. UpdateLengths comes last, after both
// vectors are new.
void WriteOffsets(REZ* zone, const std::array<float, 3>& offsetI, const std::array<float, 3>& offsetJ)
{
    zone->offsetI = AsWritten(offsetI);
    zone->offsetJ = AsWritten(offsetJ);
    zone->UpdateLengths();
}

// The element is the only one that uses the zone (it may stand twice in the zone's list).
bool UsedAloneBy(const REZ* zone, const LineElement* element)
{
    // The empty test is needed because all_of is true for an empty list: a record with no users
    // would otherwise count as used by this element.
    const auto& users = zone->GetObservers();
    return !users.empty() &&
           std::all_of(users.begin(), users.end(), [element](const LineElement* user) { return user == element; });
}

}  // namespace

TAssignREZForm::TAssignREZForm(DialogContext& context)
    : TBaseElementAssignmentForm(&context), REZStore(REZFactory::Instance())
{
    DefinitionRules::SetUpWindow(this, "Frame End Length Offsets", true);
    auto* layout = new QVBoxLayout(this);
    // The order of the options must match the order of the tabs added below, since
    // OptionRadioGroupClick uses the item index as the page index.
    OptionRadioGroup =
        new RadioGroup("Options", {"Defined by End Offset Lengths", "Defined by Rigid-End-Zone Property"}, 1, this);
    OptionRadioGroup->SetItemIndex(0);
    layout->addWidget(OptionRadioGroup);

    REZ_PageControl = new QTabWidget(this);
    TabSheet1 = new QWidget(REZ_PageControl);
    auto* offsetLayout = new QVBoxLayout(TabSheet1);
    auto* offsets = new QGroupBox("End Offset Along Length", TabSheet1);
    auto* offsetForm = new QFormLayout(offsets);
    END_I_LabeledEdit = new QLineEdit("0", offsets);
    END_J_LabeledEdit = new QLineEdit("0", offsets);
    offsetForm->addRow("End-I Offset Length", END_I_LabeledEdit);
    offsetForm->addRow("End-J Offset Length", END_J_LabeledEdit);
    offsetLayout->addWidget(offsets);
    REZ_PageControl->addTab(TabSheet1, "[1] Defined by Offset Lengths");
    TabSheet2 = new QWidget(REZ_PageControl);
    auto* recordLayout = new QVBoxLayout(TabSheet2);
    auto* records = new QGroupBox("Rigid-End-Zone", TabSheet2);
    auto* recordsLayout = new QVBoxLayout(records);
    CheckListBox1 = new QListWidget(records);
    recordsLayout->addWidget(CheckListBox1);
    recordLayout->addWidget(records);
    REZ_PageControl->addTab(TabSheet2, "[2] Defined by REZ");
    layout->addWidget(REZ_PageControl);

    DefinitionRules::AddOkCancel(layout, this, BitBtn1, BitBtn2);

    // Connected after the pages exist, because the handler works on REZ_PageControl. The direct
    // call further down brings the pages in line with option 0 set above.
    OptionRadioGroup->onClick = [this](int) { OptionRadioGroupClick(); };
    connect(CheckListBox1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { CheckListBox1ClickCheck(item); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    OptionRadioGroupClick();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TAssignREZForm::ShowCurrentValues()
{
    {
        // Filling the list and setting check states emits itemChanged, which would run
        // CheckListBox1ClickCheck for items still being set up. The inner block ends the silence
        // before the page is chosen.
        const QSignalBlocker quiet(CheckListBox1);
        CheckListBox1->clear();
        const REZ* own =
            LineElements.size() == 1 && LineElements.front() != nullptr ? LineElements.front()->rigidEndZone : nullptr;
        for (const REZ* zone : REZStore->GetZones()) {
            auto* item = new QListWidgetItem(QString::fromStdString(zone->GetTag()), CheckListBox1);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Compared by tag, the same key AssignByRecord later uses to find the record from the
            // item's text.
            const bool ticked = own != nullptr && own->GetTag() == zone->GetTag();
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            if (ticked) REZ_PageControl->setCurrentWidget(TabSheet2);
        }
    }
    // The radio choice has the last word on the page, whatever page the loop made current.
    OptionRadioGroupClick();
}

void TAssignREZForm::OptionRadioGroupClick()
{
    const int shown = OptionRadioGroup->ItemIndex();
    // All pages are hidden first, then the chosen one is shown and made current. With no option
    // chosen (index below 0) none is shown.
    for (int page = 0; page < REZ_PageControl->count(); ++page) REZ_PageControl->setTabVisible(page, false);
    if (shown < 0 || shown >= REZ_PageControl->count()) return;
    REZ_PageControl->setTabVisible(shown, true);
    REZ_PageControl->setCurrentIndex(shown);
}

void TAssignREZForm::CheckListBox1ClickCheck(QListWidgetItem* item)
{
    if (item == nullptr) return;
    // Without the blocker each setCheckState below would emit itemChanged and call this method
    // again.
    const QSignalBlocker quiet(CheckListBox1);
    // Read before the loop, which unticks this item along with the others.
    const bool ticked = item->checkState() != Qt::Unchecked;
    for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
    if (ticked) {
        item->setCheckState(Qt::Checked);
        CheckListBox1->setCurrentItem(item);
    } else {
        CheckListBox1->setCurrentRow(-1);
    }
}

namespace {

// The offsets of end I and end J for lengths measured along the element; none for an element
// of no length.
std::optional<std::pair<std::array<float, 3>, std::array<float, 3>>> OffsetsAlong(LineElement& element, double lengthI,
                                                                                  double lengthJ)
{
    const double length = element.ComputeLength();
    // Written as a negated comparison so that a length that is not a number is turned away as well
    // as zero, before the division below.
    if (!(length > 0.0)) return std::nullopt;
    const std::array<double, 3> delta{std::fabs(double(element.nodeJ->x) - element.nodeI->x),
                                      std::fabs(double(element.nodeJ->y) - element.nodeI->y),
                                      std::fabs(double(element.nodeJ->z) - element.nodeI->z)};
    std::pair<std::array<float, 3>, std::array<float, 3>> offsets;
    for (std::size_t k = 0; k < 3; ++k) {
        offsets.first[k] = static_cast<float>(delta[k] * lengthI / length);
        offsets.second[k] = static_cast<float>(delta[k] * lengthJ / length);
    }
    return offsets;
}

// The check of the element as it would stand with the zone; the element is as it was afterwards.
std::string ZoneRefusal(LineElement& element, REZ* zone)
{
    REZ* was = element.rigidEndZone;
    // The field is set directly, not through SetRigidEndZone, and put back before returning. The
    // restore matters: AssignByOffsetLengths passes a local zone that is gone after its loop step.
    element.rigidEndZone = zone;
    std::string refusal = EditChecks::RigidEndZone(element);
    element.rigidEndZone = was;
    return refusal;
}

}  // namespace

void TAssignREZForm::Apply()
{
    // Goes by the visible page, not the radio group; OptionRadioGroupClick keeps the two in step.
    if (REZ_PageControl->currentWidget() == TabSheet2)
        AssignByRecord();
    else
        AssignByOffsetLengths();
}

void TAssignREZForm::AssignByRecord()
{
    // The tick decides, not the highlight: the current row is cleared and then set to the ticked
    // item. With nothing ticked there is no current item, chosen stays null and the zones are
    // cleared below.
    CheckListBox1->setCurrentRow(-1);
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked) CheckListBox1->setCurrentRow(i);
    if (LineElements.empty() || REZStore->GetZones().empty()) return;

    REZ* chosen = nullptr;
    if (const QListWidgetItem* current = CheckListBox1->currentItem()) {
        chosen = REZStore->Find(current->text().toStdString());
        // A record taken out of the store while the dialog was open is given to nobody.
        if (chosen == nullptr) return;
    }
    // Every element is asked first, so that a zone too long for one of them is given to none.
    for (LineElement* element : LineElements) {
        // An element that already has this zone, or has none when none is chosen, is not asked
        // again.
        if (element->rigidEndZone == chosen) continue;
        Refused = ZoneRefusal(*element, chosen);
        if (!Refused.empty()) {
            PlatformUi::Current().ShowMessage(Refused + kNothingAssigned);
            return;
        }
    }
    for (LineElement* element : LineElements) {
        if (chosen == nullptr)
            element->ClearRigidEndZone();
        else
            element->SetRigidEndZone(chosen);
    }
}

void TAssignREZForm::AssignByOffsetLengths()
{
    const std::optional<double> lengthI = Number(END_I_LabeledEdit);
    const std::optional<double> lengthJ = Number(END_J_LabeledEdit);
    if (!lengthI || !lengthJ) {
        PlatformUi::Current().ShowMessage("Incorrect Input!");
        return;
    }
    for (LineElement* element : LineElements) {
        const auto offsets = OffsetsAlong(*element, *lengthI, *lengthJ);
        if (!offsets) continue;
        // Built with the same rounding as the record written later, so the check judges the values
        // that will be stored. An element of no length is passed over here and reported in the
        // second loop.
        REZ asked("", AsWritten(offsets->first), AsWritten(offsets->second));
        Refused = ZoneRefusal(*element, &asked);
        if (Refused.empty()) continue;
        // The zone the lengths make has no tag yet.
        const std::string unnamed = "rigid end zone  ";
        if (const auto at = Refused.find(unnamed); at != std::string::npos)
            Refused.replace(at, unnamed.size(), "rigid end zone ");
        PlatformUi::Current().ShowMessage(Refused + kNothingAssigned);
        return;
    }
    for (LineElement* element : LineElements) {
        const double length = element->ComputeLength();
        // Offsets are fractions of the length: an element whose ends coincide has no direction.
        if (!(length > 0.0)) {
            PlatformUi::Current().ShowMessage("The element " + element->name +
                                              " has zero length: no end offsets assigned.");
            continue;
        }
        // Has a value here, because OffsetsAlong makes the same length test as the one just above.
        const auto offsets = OffsetsAlong(*element, *lengthI, *lengthJ);
        element->SetRigidEndZone(OwnRecord(element, offsets->first, offsets->second));
    }
}

REZ* TAssignREZForm::OwnRecord(LineElement* element, const std::array<float, 3>& offsetI,
                               const std::array<float, 3>& offsetJ)
{
    // The element's own record is overwritten under whatever tag it has, so pressing OK again with
    // new lengths does not add another record.
    if (REZ* own = element->rigidEndZone; own != nullptr && UsedAloneBy(own, element)) {
        WriteOffsets(own, offsetI, offsetJ);
        return own;
    }
    // The element lets go of its zone before the search by name, whose IsInUse test is about the
    // other users.
    element->ClearRigidEndZone();
    const std::string base = element->name + "_REZ";
    std::string tag = base;
    REZ* zone = REZStore->Find(tag);
    if (zone != nullptr && zone->IsInUse()) {
        // Writing into the record of the element's name would move the zones of the elements
        // that use it: the element gets a new record under the first tag not yet listed.
        zone = nullptr;
        // Counting starts at 1 and stops at the first tag the store does not list, even if a
        // listed one is unused. For element "B1" with "B1_REZ" in use and "B1_REZ_1" listed, the
        // tag is "B1_REZ_2". The zone stays null, so a new record is made below.
        long n = 0;
        do tag = base + "_" + std::to_string(++n);
        while (REZStore->Find(tag) != nullptr);
    }
    if (zone != nullptr) {
        WriteOffsets(zone, offsetI, offsetJ);
        return zone;
    }
    auto made = std::make_unique<REZ>(tag, AsWritten(offsetI), AsWritten(offsetJ));
    // Released only once Add has accepted the record; when Add returns false the unique_ptr
    // deletes it and the caller gets null.
    if (!REZStore->Add(made.get())) return nullptr;
    return made.release();
}

void TAssignREZForm::BitBtn1Click()
{
    // Cleared so that a refusal from an earlier OK does not keep the dialog open. Unreadable
    // lengths show their message without setting Refused, so that case goes on to close.
    Refused.clear();
    ApplyToHeld();
    // A refused assignment leaves the dialog open with the user's values.
    if (!Refused.empty()) return;
    Context->EnableSaveButton();
    Context->ClearSelection();
    Context->RepaintViews();
    close();
}

void TAssignREZForm::BitBtn2Click() { close(); }
