/*
 * Fills a read-only style window from one line element, with pages for location, assignments and
 * loads. The constructor builds empty widgets; ShowCurrentValues then writes the parts every kind
 * shares and branches on the element's kind to a Show method that labels and fills the assignments
 * grid. Trusses and beam-columns also get their load cases listed, with nothing picked. After
 * that, a change of the load-case text is what brings new data in: ComboBox2Change looks the load
 * up by name in the element and rewrites the type, direction and force cells.
 */
#include "dialogs/TLineDataForm.h"

#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/ElementInfoGrid.h"
#include "dialogs/HeldObjects.h"
#include "model/ElementLoad.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "records/MaterialFlyweight.h"
#include "records/REZ.h"
#include "records/SectionFlyweight.h"
#include "records/VelocityDepProperties.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

using ElementInfoGrid::AddPage;
using ElementInfoGrid::Flag;
using ElementInfoGrid::GroupName;
using ElementInfoGrid::LocationLabels;
using ElementInfoGrid::SetCell;
using ElementInfoGrid::SetLabels;
using ElementInfoGrid::SetValue;

namespace {

// Row 0 holds the length and each end node takes four rows (name, x, y, z), so 1 + 2 * 4 = 9.
// ShowLocation computes its row numbers from this layout.
constexpr int kLocationRows = 9;
// Enough for the five rows of a truss. A beam-column needs more and raises the row count itself.
constexpr int kAssignmentRows = 5;
constexpr int kRowHeight = 24;
constexpr int kNarrowColumn = 200;
constexpr int kWideColumn = 235;

}  // namespace

// Builds the widgets with no element at hand, so the pages hold only fixed labels until
// ShowCurrentValues runs. The signals are connected after the widgets they touch have been
// created.
TLineDataForm::TLineDataForm(DialogContext& context)
    : TBaseElementAssignmentForm(&context), Numbers(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "LineDataForm", true);
    auto* layout = new QVBoxLayout(this);

    IDGroupBox = new QGroupBox("Identification", this);
    auto* idLayout = new QFormLayout(IDGroupBox);
    LabeledEdit4 = new QLineEdit(IDGroupBox);
    LabeledEdit3 = new QLineEdit(IDGroupBox);
    LabeledEdit_EP = new QLineEdit(IDGroupBox);
    // The identification only reports the element, so the user can select and copy the texts but
    // not change them.
    for (QLineEdit* edit : {LabeledEdit4, LabeledEdit3, LabeledEdit_EP}) edit->setReadOnly(true);
    idLayout->addRow("Tag", LabeledEdit4);
    idLayout->addRow("ID Number", LabeledEdit3);
    idLayout->addRow("Element Type", LabeledEdit_EP);
    layout->addWidget(IDGroupBox);

    auto* information = new QGroupBox("Information", this);
    PageControl = new QTabWidget(information);

    StringGrid1 = ElementInfoGrid::Make(kLocationRows, 2);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AddPage(PageControl, "Location", "Location", StringGrid1);

    StringGrid2 = ElementInfoGrid::Make(kAssignmentRows, 2);
    AddPage(PageControl, "Assignments", "Assignments", StringGrid2);

    auto* loads = new QWidget;
    auto* loadLayout = new QVBoxLayout(loads);
    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(new QLabel("Load Case", loads));
    ComboBox2 = new QComboBox(loads);
    MakeTypedComboBox(ComboBox2);
    // Typed text is only a name to look up among the element's loads; without this, pressing Enter
    // would add it to the list as if it were a load case.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    caseRow->addWidget(ComboBox2, 1);
    loadLayout->addLayout(caseRow);
    auto* typeRow = new QFormLayout;
    FEF_TYPE_LabeledEdit = new QLineEdit(loads);
    typeRow->addRow("Type", FEF_TYPE_LabeledEdit);
    loadLayout->addLayout(typeRow);
    // The item order matters: ComboBox2Change sets index 0 for local and 1 for global.
    FEF_DIR_RadioGroup = new RadioGroup("Direction", {"Local", "Global"}, 2, loads);
    FEF_DIR_RadioGroup->SetItemIndex(0);
    loadLayout->addWidget(FEF_DIR_RadioGroup);
    // One heading row plus six force components, and one label column plus one column for each end
    // node.
    StringGrid3 = ElementInfoGrid::Make(7, 3);
    loadLayout->addWidget(StringGrid3);
    AddPage(PageControl, "Loads", "Fixed End Force of Element Load", loads);

    (new QVBoxLayout(information))->addWidget(PageControl);
    layout->addWidget(information, 1);

    BitBtn2 = new QPushButton("OK", this);
    layout->addWidget(BitBtn2, 0, Qt::AlignHCenter);
    // This signal comes with typing as well as with a pick from the list, so the slot must cope
    // with half-typed names that match no load.
    connect(ComboBox2, &QComboBox::currentTextChanged, this, [this] { ComboBox2Change(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    LocationLabels(StringGrid1);
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TLineDataForm::FormCreate() { PageControl->setCurrentIndex(0); }

// With no element set, the window keeps its empty pages. The location and the force grid's
// headings do not depend on the kind, so they are written before the switch, and an unknown kind
// still shows them after its message.
void TLineDataForm::ShowCurrentValues()
{
    if (CurrentLineElement == nullptr) return;
    const LineElement& element = *CurrentLineElement;
    LabeledEdit4->setText(QString::fromStdString(element.name));
    LabeledEdit3->setText(QString::number(element.number));

    ShowLocation();

    SetCell(StringGrid3, 0, 1, "I-Node");
    SetCell(StringGrid3, 0, 2, "J-Node");
    // Row 0 carries the node headings, so the components start at row 1: PX is row 1 and MZ is row
    // 6. ComboBox2Change writes the forces by the same numbering.
    int row = 1;
    for (const char* label : {"PX", "PY", "PZ", "MX", "MY", "MZ"}) SetCell(StringGrid3, row++, 0, label);

    switch (element.kind) {
    case kTruss: ShowTruss(); break;
    case kBeamColumn: ShowBeamColumn(); break;
    case kDamper: ShowDamper(); break;
    default: PlatformUi::Current().ShowMessage("LineElement Type?"); break;
    }
}

// Writes the length and then both end nodes with one loop, using the number display of this window
// for the coordinates.
void TLineDataForm::ShowLocation()
{
    LineElement& element = *CurrentLineElement;
    LocationLabels(StringGrid1);
    SetValue(StringGrid1, 0, ElementInfoGrid::Number(Numbers, element.ComputeLength()));
    const Node* ends[2] = {element.nodeI, element.nodeJ};
    for (int end = 0; end < 2; ++end) {
        const Node* node = ends[end];
        // An end without a node leaves its four value cells as they are, while the other end is
        // still shown.
        if (node == nullptr) continue;
        // Node I (end 0) starts at row 1 and fills rows 1 to 4; node J (end 1) starts at 1 + 4 = 5
        // and fills rows 5 to 8, the last row of the grid.
        const int first = 1 + 4 * end;
        SetValue(StringGrid1, first, node->name);
        SetValue(StringGrid1, first + 1, Numbers.FormatNumber(node->x));
        SetValue(StringGrid1, first + 2, Numbers.FormatNumber(node->y));
        SetValue(StringGrid1, first + 3, Numbers.FormatNumber(node->z));
    }
}

// The values are written by fixed row number, so each must stay in step with the label at the same
// position in the list.
void TLineDataForm::ShowTruss()
{
    const LineElement& element = *CurrentLineElement;
    LabeledEdit_EP->setText("TRUSS");
    setWindowTitle(QString::fromStdString("Truss : " + element.name));
    IDGroupBox->setTitle("Truss Identification");
    SetLabels(StringGrid2, {"[1] Section", "[2] Geometric Nonlinear Effect", "[3] Output Response", "[4] Energy Group",
                            "[5] Force Group"});
    StringGrid2->setColumnWidth(0, kWideColumn);
    // A question mark stands for a missing section, which also keeps the tag from being read
    // through a null pointer.
    SetValue(StringGrid2, 0, element.section != nullptr ? element.section->GetTag() : "?");
    SetValue(StringGrid2, 1, Flag(element.geometricNonlinear));
    SetValue(StringGrid2, 2, Flag(element.outputResponse));
    SetValue(StringGrid2, 3, GroupName(element.energyGroup));
    SetValue(StringGrid2, 4, GroupName(element.forceGroup));
    FillLoadCases();
}

// Uses eight numbered rows and, below them, six sub-rows for the factors of row 8, flexural
// stiffness.
void TLineDataForm::ShowBeamColumn()
{
    const LineElement& element = *CurrentLineElement;
    LabeledEdit_EP->setText("BEAMCOLUMN");
    setWindowTitle(QString::fromStdString("BeamColumn : " + element.name));
    IDGroupBox->setTitle("BeamColumn Identification");
    // Eighteen blanks indent the factor names so that they read as parts of the heading above
    // them.
    const std::string sub = std::string(18, ' ');
    SetLabels(StringGrid2,
              {"[1] Section", "[2] Rigid End Zone", "[3] Geometric Nonlinear Effect", "[4] Output Response",
               "[5] Phi Angle(in degrees)", "[6] Energy Group", "[7] Force  Group", "[8] Flexural Stiffness"});
    // Eight assignments plus six factors make 14 rows. The count must be raised before the factors
    // are written, since a table widget does not take items for rows it does not have.
    StringGrid2->setRowCount(14);
    int row = 8;
    // The names fill rows 8 to 13 in the order in which the element's stiffness coefficients are
    // written further down. Changing one order without the other would put values beside the wrong
    // names.
    for (const char* factor : {"KZii", "KZjj", "KZij", "KYii", "KYjj", "KYij"})
        SetCell(StringGrid2, row++, 0, sub + factor);
    StringGrid2->setColumnWidth(0, kWideColumn);

    SetValue(StringGrid2, 0, element.section != nullptr ? element.section->GetTag() : "?");
    if (REZ* zone = element.rigidEndZone; zone != nullptr) {
        // The lengths are brought up to date before they are read for the text below.
        zone->UpdateLengths();
        SetValue(StringGrid2, 1,
                 zone->GetTag() + " ( I = " + Numbers.FormatNumber(zone->lengthI) +
                     " ; J = " + Numbers.FormatNumber(zone->lengthJ) + " ) ");
    } else {
        SetValue(StringGrid2, 1, "Undefined");
    }
    SetValue(StringGrid2, 2, Flag(element.geometricNonlinear));
    SetValue(StringGrid2, 3, Flag(element.outputResponse));
    SetValue(StringGrid2, 4, Numbers.FormatNumber(element.angle));
    SetValue(StringGrid2, 5, GroupName(element.energyGroup));
    SetValue(StringGrid2, 6, GroupName(element.forceGroup));
    row = 8;
    for (const float factor : element.stiffnessCoefficients) SetValue(StringGrid2, row++, Numbers.FormatNumber(factor));
    FillLoadCases();
}

// The damper's property set decides the layout. The type text starts as undefined and is replaced
// only when the set's damper word is one of the two known here, so a missing set or another word
// leaves it standing.
void TLineDataForm::ShowDamper()
{
    const LineElement& element = *CurrentLineElement;
    setWindowTitle(QString::fromStdString("Damper : " + element.name));
    IDGroupBox->setTitle("Damper Identification");
    LabeledEdit_EP->setText("UNDEFINED!");
    // Removes the cell items but keeps the rows and columns.
    StringGrid2->clearContents();
    const VelocityDepProperties* set = element.velocityDepProperties;
    if (set == nullptr) return;
    SetValue(StringGrid2, 0, set->GetTag());

    const std::string& word = set->GetDamperWord();
    // Both layouts keep the model in row 1 and the spring in rows 2 and 3, so ShowDamperSpring
    // serves either one. They part at row 5: this one has two damping values, the bilinear one
    // three, which moves the output flag from row 7 to row 8.
    if (word == "DEFINED_By_DAMPER") {
        LabeledEdit_EP->setText("DAMPER");
        // The last sub-row is the Greek small letter eta.
        SetLabels(StringGrid2,
                  {"[1] Damper Property", "         Model Type", "         Spring Component",
                   "                  Section", "         Damping Force", "                  C",
                   "                  \u03b7", "[2] Output Response", "[3] Energy Group", "[4] Force Group"});
        StringGrid2->setColumnWidth(0, kNarrowColumn);
        SetValue(StringGrid2, 1, set->GetModelWord());
        ShowDamperSpring();
        SetValue(StringGrid2, 5, Numbers.FormatNumber(set->C));
        SetValue(StringGrid2, 6, Numbers.FormatNumber(set->eta));
        SetValue(StringGrid2, 7, Flag(element.outputResponse));
        SetValue(StringGrid2, 8, GroupName(element.energyGroup));
        SetValue(StringGrid2, 9, GroupName(element.forceGroup));
    } else if (word == "DEFINED_By_BILINEAR_DAMPER") {
        // Replaces the plain damper title set at the top of the method.
        setWindowTitle(QString::fromStdString("Bilinear Damper : " + element.name));
        IDGroupBox->setTitle("Bilinear Damper Identification");
        LabeledEdit_EP->setText("BILINEAR_DAMPER");
        SetLabels(StringGrid2, {"[1] Damper Property", "         Model Type", "         Spring Component",
                                "                  Section", "         Damping Force", "                  Fr",
                                "                  C1", "                  C2", "[2] Output Response",
                                "[3] Energy Group", "[4] Force Group"});
        StringGrid2->setColumnWidth(0, kNarrowColumn);
        StringGrid2->setMinimumWidth(400);
        SetValue(StringGrid2, 1, set->GetModelWord());
        ShowDamperSpring();
        SetValue(StringGrid2, 5, Numbers.FormatNumber(set->Fr));
        SetValue(StringGrid2, 6, Numbers.FormatNumber(set->C1));
        SetValue(StringGrid2, 7, Numbers.FormatNumber(set->C2));
        SetValue(StringGrid2, 8, Flag(element.outputResponse));
        SetValue(StringGrid2, 9, GroupName(element.energyGroup));
        SetValue(StringGrid2, 10, GroupName(element.forceGroup));
    }
}

// Needs a property set: ShowDamper returns early when there is none. It must also run after the
// labels are written, because a spring given by stiffness changes one of them. Any other spring
// word leaves both values blank.
void TLineDataForm::ShowDamperSpring()
{
    const VelocityDepProperties& set = *CurrentLineElement->velocityDepProperties;
    const std::string& word = set.GetSpringWord();
    if (word == "DEFINED_By_SECTION") {
        SetValue(StringGrid2, 2, "Defined by Section");
        const SectionFlyweight* section = set.GetSection();
        if (section == nullptr) {
            SetValue(StringGrid2, 3, "?");
        } else if (const MaterialFlyweight* material = section->GetMaterial(); material != nullptr) {
            SetValue(StringGrid2, 3, section->GetTag() + " (Material: " + material->GetTag() + ")");
        } else {
            // The section is known but has no material, so only the material is shown as a
            // question mark.
            SetValue(StringGrid2, 3, section->GetTag() + " (?)");
        }
    } else if (word == "DEFINED_By_STIFFNESS") {
        SetValue(StringGrid2, 2, "Defined by Stiffness");
        // Row 3 was labelled for a section; here the same row holds the spring's stiffness, so its
        // label is replaced.
        SetCell(StringGrid2, 3, 0, "             Stiffness");
        SetValue(StringGrid2, 3, Numbers.FormatNumber(set.stiffness));
    }
}

void TLineDataForm::FillLoadCases()
{
    // Filling the list picks no case: the grid stays empty until the user picks one.
    const QSignalBlocker quiet(ComboBox2);
    ComboBox2->clear();
    for (const auto& load : CurrentLineElement->elementLoads) ComboBox2->addItem(QString::fromStdString(load->name));
    // Qt makes the first item added to an empty combo box the current one, so the choice has to be
    // taken back after the loop.
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText("");
}

void TLineDataForm::ComboBox2Change()
{
    // The window is not told when its element goes: it checks with the element store before it
    // reads the loads again, and closes when the element is no longer there.
    CurrentLineElement = HeldObjects::Held(CurrentLineElement);
    // The held pointer was just replaced by the store's answer, so null here means the element is
    // gone, and nothing below may read it.
    if (CurrentLineElement == nullptr) {
        close();
        return;
    }
    const LineElement& element = *CurrentLineElement;
    const std::string name = ComboBox2->currentText().toStdString();
    // An empty text, or one that matches no load, leaves the page showing what it showed before.
    if (element.elementLoads.empty() || name.empty()) return;
    for (const auto& held : element.elementLoads) {
        const ElementLoad& load = *held;
        // The loop runs on after a match, so if several loads share the name, the last of them is
        // the one left on the page.
        if (load.name != name) continue;
        // The first component load tells the type and direction; a load without components its own.
        const ElementLoad& first = load.Begin() != load.End() ? **load.Begin() : load;
        FEF_TYPE_LabeledEdit->setText(QString::fromStdString(first.type));
        FEF_DIR_RadioGroup->SetItemIndex(first.direction == "USER_DEFINED_IN_GLOBAL" ? 1 : 0);
        // The forces come from the load itself, even when the type and direction come from its
        // first component.
        const std::vector<double>& forces = load.fixedEndForces;
        for (int k = 0; k < 12; ++k) {
            const std::size_t at = static_cast<std::size_t>(k);
            SetCell(StringGrid3, 1 + k % 6, 1 + k / 6,
                    at < forces.size() ? ElementInfoGrid::Number(Numbers, forces[at]) : std::string());
        }
    }
}

void TLineDataForm::BitBtn2Click() { close(); }
