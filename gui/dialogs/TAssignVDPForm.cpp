/*
 * Lets the user tick one velocity-dependent property set and gives it to the selected line
 * elements, or takes their sets away. The elements must be handed over first, which fills the list
 * through ShowCurrentValues; the ticks and the current row then carry the choice. OK runs
 * ApplyToHeld, which drops elements no longer held before Apply reaches AssignToElements.
 */
#include "dialogs/TAssignVDPForm.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/LineElement.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <string>

TAssignVDPForm::TAssignVDPForm(DialogContext& context)
    : TBaseElementAssignmentForm(&context), Factory(VelocityDepPropertiesFactory::Instance())
{
    DefinitionRules::SetUpWindow(this, "Assign Velocity-dependent Properties", true);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Velocity-dependent properties", this);
    auto* groupLayout = new QVBoxLayout(group);
    CheckListBox1 = new QListWidget(group);
    groupLayout->addWidget(CheckListBox1);
    layout->addWidget(group);
    DefinitionRules::AddOkCancel(
        layout, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });
    connect(CheckListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { CheckListBox1Click(item); });
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TAssignVDPForm::ShowCurrentValues()
{
    CheckListBox1->clear();
    // Stays null for several selected elements, so nothing is ticked then, even when they share
    // one set.
    const VelocityDepProperties* own = nullptr;
    if (LineElements.size() == 1 && LineElements.front() != nullptr) own = LineElements.front()->velocityDepProperties;
    for (const VelocityDepProperties* set : Factory->Sets()) {
        auto* item = new QListWidgetItem(QString::fromStdString(set->GetTag()), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(own != nullptr && own->GetTag() == set->GetTag() ? Qt::Checked : Qt::Unchecked);
    }
    // Without a current row, OK with nothing ticked or clicked finds no current item and clears
    // the elements' sets.
    CheckListBox1->setCurrentRow(-1);
}

void TAssignVDPForm::CheckListBox1Click(QListWidgetItem* item)
{
    // The clicked item must be current before the loop unticks the rest, because the current item
    // is the one ticked again. Clicking a ticked item therefore leaves it ticked.
    if (item != nullptr) CheckListBox1->setCurrentItem(item);
    for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
    if (QListWidgetItem* current = CheckListBox1->currentItem()) current->setCheckState(Qt::Checked);
}

void TAssignVDPForm::Apply() { AssignToElements(); }

void TAssignVDPForm::AssignToElements()
{
    // Each ticked row becomes current in turn, so the last one wins: with rows 1 and 3 ticked, row
    // 3 stays current.
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked) CheckListBox1->setCurrentRow(i);
    if (LineElements.empty() || Factory->Sets().empty()) return;

    VelocityDepProperties* chosen = nullptr;
    if (const QListWidgetItem* current = CheckListBox1->currentItem()) {
        // The item's place in the store, unless the store changed while the dialog was open:
        // then the set of the item's tag, and nothing when that set is gone.
        const auto& sets = Factory->Sets();
        const std::string tag = current->text().toStdString();
        const auto row = static_cast<std::size_t>(CheckListBox1->row(current));
        // Example: B was listed at row 1 of A, B, C. If A has gone since, row 1 holds C, the tags
        // differ and the search finds B at row 0.
        if (row < sets.size() && sets[row]->GetTag() == tag) {
            chosen = sets[row];
        } else {
            for (VelocityDepProperties* set : sets)
                if (set->GetTag() == tag) chosen = set;
            // Going on with null would clear the elements' sets instead of leaving them alone.
            if (chosen == nullptr) return;
        }
    }
    // A spring given by a stiffness is written with the modulus length x stiffness: a set that
    // would give a damper one no model file holds is given to no element.
    if (chosen != nullptr && chosen->GetSpringWord() == "DEFINED_By_STIFFNESS") {
        // Every element is asked before the first one is written, so a refusal for the third
        // leaves the first two unchanged as well.
        for (const LineElement* element : LineElements) {
            const std::string refusal = element->SpringModulusRefusal(chosen->GetTag(), chosen->stiffness);
            if (!refusal.empty()) throw std::invalid_argument(refusal + "\nNo set was assigned.");
        }
    }
    for (LineElement* element : LineElements) {
        if (chosen == nullptr)
            element->ClearVelocityDepProperties();
        else
            element->SetVelocityDepProperties(chosen);
    }
}

void TAssignVDPForm::BitBtn1Click()
{
    // An exception from here skips the lines below, so the selection is kept and the window is not
    // closed by this method.
    ApplyToHeld();
    Context->ClearSelection();
    Context->RepaintViews();
    close();
}

void TAssignVDPForm::BitBtn2Click() { close(); }
