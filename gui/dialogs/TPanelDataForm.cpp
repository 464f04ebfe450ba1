/*
 * Shows one panel element's data in a two-page window: its name and number, the four corner nodes
 * with their coordinates, and its property, output and group assignments. The constructor takes
 * the widgets from a shared two-page frame, then writes the row labels and opens the first page.
 * ShowPanel fills the value cells by fixed row numbers, so the label lists, the row counts and
 * those numbers have to change together. Nothing here writes to the panel.
 */
#include "dialogs/TPanelDataForm.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/ElementInfoGrid.h"
#include "model/Node.h"
#include "model/PanelElement.h"
#include "records/MaterialFlyweight.h"
#include "records/PanelElementProperties.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

using ElementInfoGrid::SetLabels;
using ElementInfoGrid::SetValue;

namespace {

// Four corners (I, J, K, L) of four rows each: node tag, X, Y and Z.
constexpr int kLocationRows = 16;
constexpr int kAssignmentRows = 6;

}  // namespace

TPanelDataForm::TPanelDataForm(DialogContext& context)
    : TBaseElementAssignmentForm(&context), Numbers(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "PanelDataForm", true);
    const ElementInfoGrid::TwoPageFrame frame =
        ElementInfoGrid::MakeTwoPageFrame(this, "Panel Identification", kLocationRows, kAssignmentRows);
    IDGroupBox = frame.id;
    LabeledEdit1 = frame.tag;
    LabeledEdit2 = frame.number;
    // Name and number are display only; no code here reads an edited value back into the panel.
    LabeledEdit1->setReadOnly(true);
    LabeledEdit2->setReadOnly(true);
    PageControl1 = frame.pages;
    StringGrid1 = frame.location;
    StringGrid2 = frame.assignments;
    BitBtn1 = frame.ok;
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Needs StringGrid1 and StringGrid2 from the frame above, as it labels their rows.
    FormPaint();
    FormCreate();
}

void TPanelDataForm::FormCreate() { PageControl1->setCurrentIndex(0); }

void TPanelDataForm::FormPaint()
{
    SetLabels(StringGrid1, {"[1] End I Node Tag", "       End I Node X", "       End I Node Y", "       End I Node Z",
                            "[2] End J Node Tag", "       End J Node X", "       End J Node Y", "       End J Node Z",
                            "[3] End K Node Tag", "       End K Node X", "       End K Node Y", "       End K Node Z",
                            "[4] End L Node Tag", "       End L Node X", "       End L Node Y", "       End L Node Z"});
    SetLabels(StringGrid2, {"[1] Panel Property", "         Material", "         Thickness", "[2] Output Response",
                            "[3] Energy Group", "[4] Force Group"});
}

// Keeps the pointer without taking ownership. A null panel is recorded as the current one, but the
// title and fields are left as they stand.
void TPanelDataForm::ShowPanel(PanelElement* panel)
{
    CurrentPanelElement = panel;
    if (panel == nullptr) return;
    FormPaint();
    setWindowTitle(QString::fromStdString("Panel : " + panel->name));
    LabeledEdit1->setText(QString::fromStdString(panel->name));
    LabeledEdit2->setText(QString::number(panel->number));

    for (int corner = 0; corner < 4; ++corner) {
        const Node* node = panel->nodes[static_cast<std::size_t>(corner)];
        if (node == nullptr) continue;
        // Matches the label order in FormPaint: corner 2 (End K) starts at row 8, so its Z goes to
        // row 11.
        const int first = 4 * corner;
        SetValue(StringGrid1, first, node->name);
        SetValue(StringGrid1, first + 1, Numbers.FormatNumber(node->x));
        SetValue(StringGrid1, first + 2, Numbers.FormatNumber(node->y));
        SetValue(StringGrid1, first + 3, Numbers.FormatNumber(node->z));
    }

    // A set without a material still shows its tag and thickness; without a set, only row 0 is
    // marked undefined.
    if (const PanelElementProperties* set = panel->properties; set != nullptr) {
        SetValue(StringGrid2, 0, set->GetTag());
        const MaterialFlyweight* material = set->GetMaterial();
        SetValue(StringGrid2, 1, material != nullptr ? material->GetTag() : "UNDEFINED!");
        SetValue(StringGrid2, 2, Numbers.FormatNumber(set->thickness));
    } else {
        SetValue(StringGrid2, 0, "UNDEFINED!");
    }
    SetValue(StringGrid2, 3, ElementInfoGrid::Flag(panel->outputResponse));
    SetValue(StringGrid2, 4, ElementInfoGrid::GroupName(panel->energyGroup));
    SetValue(StringGrid2, 5, ElementInfoGrid::GroupName(panel->forceGroup));
}

void TPanelDataForm::showEvent(QShowEvent* event)
{
    TBaseElementAssignmentForm::showEvent(event);
    // The main window adopts the window after making it: it is centred on its first showing.
    if (!centred_) DefinitionRules::Centre(this, DefinitionRules::Position::MainFormCenter);
    // Later showings skip the centring, so a window the user has moved is not pulled back.
    centred_ = true;
}

void TPanelDataForm::BitBtn1Click() { close(); }
