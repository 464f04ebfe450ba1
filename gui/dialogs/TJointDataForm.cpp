/*
 * Fills a read-only style summary of one joint: its name and number, the positions of its two end
 * nodes, and its assigned properties. ShowJoint drives the work: it takes the grid origin, picks
 * one of two row layouts by how the joint's direction is defined, then writes the values into the
 * matching rows. The layout has to be chosen before any value is written, because the row numbers
 * depend on it.
 */
#include "dialogs/TJointDataForm.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/ElementInfoGrid.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/Node.h"
#include "records/JointElementProperties.h"
#include "records/MaterialFlyweight.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

using ElementInfoGrid::SetCell;
using ElementInfoGrid::SetLabels;
using ElementInfoGrid::SetValue;

namespace {

constexpr int kColumnWidth = 200;
constexpr int kGridWidth = 400;

// The first grid line of the axis (0 X, 1 Y, 2 Z); 0 for an axis without lines.
double FirstGridLine(const GridDB& grid, ViewPlaneType axis)
{
    // Uses find because the store is const here and operator[] would have to insert a missing
    // axis. The result is the first line as stored, which is the lowest only if the list is
    // sorted.
    const auto lines = grid.gridLines.find(axis);
    if (lines == grid.gridLines.end() || lines->second.empty()) return 0.0;
    return lines->second.front();
}

}  // namespace

TJointDataForm::TJointDataForm(DialogContext& context)
    : TBaseElementAssignmentForm(&context), Numbers(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "JointDataForm", false);
    const ElementInfoGrid::TwoPageFrame frame = ElementInfoGrid::MakeTwoPageFrame(this, "Joint Identification", 9, 7);
    IDGroupBox = frame.id;
    LabeledEdit1 = frame.tag;
    LabeledEdit2 = frame.number;
    PageControl1 = frame.pages;
    StringGrid1 = frame.location;
    StringGrid2 = frame.assignments;
    BitBtn1 = frame.ok;
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    FormCreate();
}

void TJointDataForm::FormCreate() { PageControl1->setCurrentIndex(0); }

void TJointDataForm::ReadGridOrigin()
{
    // Read again for each joint shown, so the positions follow a grid that has changed since the
    // last one.
    const ::GridDB& grid = *::GridDB::Instance();
    // A YZ plane lies at a constant X, so its first line gives X0. In the same way ZX gives Y0 and
    // XY gives Z0.
    X0 = FirstGridLine(grid, ViewPlaneYZ);
    Y0 = FirstGridLine(grid, ViewPlaneZX);
    Z0 = FirstGridLine(grid, ViewPlaneXY);
}

void TJointDataForm::WriteLayout(bool nodeK)
{
    // The node K layout has three more rows, 10 instead of 7. In both, the last two rows are the
    // output response and the energy group, and ShowJoint relies on that.
    if (nodeK) {
        SetLabels(StringGrid2,
                  {"[1] Joint Property", "         Model Type", "         Material", "         Rotational Stiffness",
                   "         Direction", "                  NKx", "                  NKy", "                  NKz",
                   "[2] Output Response", "[3] Energy Group"});
    } else {
        SetLabels(StringGrid2,
                  {"[1] Joint Property", "         Model Type", "         Material", "         Rotational Stiffness",
                   "         Direction", "[2] Output Response", "[3] Energy Group"});
    }
    StringGrid2->setColumnWidth(0, kColumnWidth);
    StringGrid2->setMinimumWidth(kGridWidth);
    ElementInfoGrid::LocationLabels(StringGrid1);
}

void TJointDataForm::ShowJoint(JointElement* joint)
{
    CurrentJointElement = joint;
    if (joint == nullptr) return;
    ReadGridOrigin();
    const JointElementProperties* set = joint->properties;
    // An axis word of "0" means the direction comes from node K instead of a named axis. Without a
    // property set the shorter layout is used.
    const bool nodeK = set != nullptr && set->axisWord == "0";
    WriteLayout(nodeK);

    setWindowTitle(QString::fromStdString("Joint : " + joint->name));
    LabeledEdit1->setText(QString::fromStdString(joint->name));
    LabeledEdit2->setText(QString::number(joint->number));

    // A joint has no length. Positions are measured from the grid origin in double precision.
    SetValue(StringGrid1, 0, "0");
    const Node* ends[2] = {joint->nodeI, joint->nodeJ};
    for (int end = 0; end < 2; ++end) {
        const Node* node = ends[end];
        if (node == nullptr) continue;
        const int first = 1 + 4 * end;
        SetValue(StringGrid1, first, node->name);
        // Widened to double before the subtraction: a node at x = 1250 with X0 = 250 shows 1000.
        SetValue(StringGrid1, first + 1, ElementInfoGrid::Number(Numbers, static_cast<double>(node->x) - X0));
        SetValue(StringGrid1, first + 2, ElementInfoGrid::Number(Numbers, static_cast<double>(node->y) - Y0));
        SetValue(StringGrid1, first + 3, ElementInfoGrid::Number(Numbers, static_cast<double>(node->z) - Z0));
    }

    if (set != nullptr) {
        SetValue(StringGrid2, 0, set->GetTag());
        SetValue(StringGrid2, 1, set->GetTypeWord());
        const MaterialFlyweight* material = set->GetMaterial();
        SetValue(StringGrid2, 2, material != nullptr ? material->GetTag() : "UNDEFINED!");
        SetValue(StringGrid2, 3, Numbers.FormatNumber(set->ki));
        if (nodeK) {
            SetValue(StringGrid2, 4, "Defined by node K");
            // The three components go to rows 5 to 7, which exist only in the node K layout.
            for (int axis = 0; axis < 3; ++axis)
                SetValue(StringGrid2, 5 + axis, Numbers.FormatNumber(set->nodeK[static_cast<std::size_t>(axis)]));
        } else {
            SetValue(StringGrid2, 4, set->axisWord);
        }
    } else {
        SetValue(StringGrid2, 0, "UNDEFINED!");
    }
    // Counting back from the end serves both layouts: the flag and the group land in rows 8 and 9
    // of 10, or rows 5 and 6 of 7.
    const int rows = StringGrid2->rowCount();
    SetValue(StringGrid2, rows - 2, ElementInfoGrid::Flag(joint->outputResponse));
    SetValue(StringGrid2, rows - 1, ElementInfoGrid::GroupName(joint->energyGroup));
}

void TJointDataForm::showEvent(QShowEvent* event)
{
    TBaseElementAssignmentForm::showEvent(event);
    // The main window adopts the window after making it: it is centred on its first showing.
    if (!centred_) DefinitionRules::Centre(this, DefinitionRules::Position::MainFormCenter);
    // Set after the first showing, so that a window the user has moved is not pulled back to the
    // centre when shown again.
    centred_ = true;
}

void TJointDataForm::BitBtn1Click() { close(); }
