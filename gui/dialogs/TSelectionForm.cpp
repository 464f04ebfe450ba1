/*
 * Selects elements, AREAs and nodes of the model by conditions that can be combined, separately
 * for an element half and a node half. The constructor builds both halves, connects the handlers
 * and fills the name lists from the model stores; Refresh repeats the filling when the model may
 * have changed. Sliders, edits and the range boxes kept in GridDB describe the coordinate bounds
 * together. OK first reads the needed bounds, then empties the old selection and runs a
 * whole-model or an in-plane pass for each half, which narrows the candidate lists by one checked
 * condition after another.
 */
#include "dialogs/TSelectionForm.h"

#include "base/ExceptionWall.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/AREA.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The captions of the six bounds, in bound order.
const char* const kBoundCaptions[6] = {"X min", "X max", "Y min", "Y max", "Z min", "Z max"};

// The options of each half.
constexpr int kOptionAll = 0;
// These values are the positions of the captions "All", "In-Plane" and "None" in both option
// groups, so the captions and the constants must keep the same order.
constexpr int kOptionInPlane = 1;
// Also what OK writes into the Selection once it has finished.
constexpr int kOptionNone = 2;

// The key under which the element kinds flag AREAs.
constexpr auto kAreaKind = static_cast<ElementType>(7);

// A colour given as the class library's 0x00BBGGRR number.
QColor LibraryColor(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// A half in the colour of its range box, its captions light on it; the page control inside keeps
// the ordinary colours.
void ColourHalf(QGroupBox* half, QTabWidget* pages, const QColor& colour)
{
    // Taken before the half is coloured, because the page control inside inherits its parent's
    // palette and needs the ordinary colours back.
    const QPalette ordinary = half->palette();
    QPalette coloured = ordinary;
    coloured.setColor(QPalette::Window, colour);
    coloured.setColor(QPalette::WindowText, Qt::white);
    half->setAutoFillBackground(true);
    half->setPalette(coloured);
    // Roles set explicitly on the page control are no longer inherited from the half, so its pages
    // keep the ordinary window and text colours while the group box around them is coloured.
    QPalette inside = pages->palette();
    inside.setColor(QPalette::Window, ordinary.color(QPalette::Window));
    inside.setColor(QPalette::WindowText, ordinary.color(QPalette::WindowText));
    pages->setPalette(inside);
}

QCheckBox* AddCheckBox(QLayout* layout, const QString& caption, bool checked)
{
    // The box is created without a parent; adding it to a layout that already belongs to a widget
    // hands it to that widget, which then deletes it.
    auto* box = new QCheckBox(caption);
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

// A page with the name combo, the list of the chosen names and the add and remove buttons in a
// "Click to:" group (add above).
QWidget* NamePage(QWidget* above, QComboBox*& combo, QListWidget*& list, QToolButton*& add, QToolButton*& remove,
                  QStyle* style)
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* names = new QVBoxLayout;
    // The Group and Constraint pages pass a radio group here; the other name pages pass null and
    // start with the combo.
    if (above != nullptr) names->addWidget(above);
    // The parameters are references to the form's own pointers, so these assignments are what
    // fills the members.
    combo = new QComboBox;
    MakeTypedComboBox(combo);
    list = new QListWidget;
    names->addWidget(combo);
    names->addWidget(list);
    layout->addLayout(names, 1);
    auto* click = new QGroupBox("Click to:");
    auto* buttons = new QVBoxLayout(click);
    add = new QToolButton;
    add->setIcon(style->standardIcon(QStyle::SP_ArrowDown));
    remove = new QToolButton;
    remove->setIcon(style->standardIcon(QStyle::SP_DialogDiscardButton));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addWidget(click);
    return page;
}

// The "Coordinate" page: a "Selection Range" group of six labelled edits each with its bar.
QWidget* RangePage(const std::array<QLineEdit**, 6>& edits, const std::array<QSlider**, 6>& bars)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox("Selection Range");
    auto* grid = new QGridLayout(group);
    // Even bounds are minima and odd ones maxima, so they start as "0" and "10000"; the
    // constructor replaces these texts in ResetRanges. The caller passes the addresses of its
    // pointers because the widgets do not exist before this loop.
    for (int k = 0; k < 6; ++k) {
        *edits[k] = new QLineEdit(k % 2 == 0 ? "0" : "10000");
        *bars[k] = new QSlider(Qt::Horizontal);
        // Each bound takes two grid rows, label and edit above the bar: bound 3 ("Y max") uses row
        // 6 for the label and edit and row 7 for its bar, which spans both columns.
        grid->addWidget(new QLabel(kBoundCaptions[k]), 2 * k, 0);
        grid->addWidget(*edits[k], 2 * k, 1);
        grid->addWidget(*bars[k], 2 * k + 1, 0, 1, 2);
    }
    layout->addWidget(group);
    return page;
}

}  // namespace

// Builds the widgets, then gathers the range controls, connects the handlers and fills the lists,
// in that order, since each step uses what the one before it made. The store members carry the
// names of their classes, hence the leading :: to reach the class. The stores are held as pointers
// for the life of the dialog.
TSelectionForm::TSelectionForm(DialogContext& context)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint),
      ForceGpDB(::ForceGpDB::Instance()), EnergyGpDB(::EnergyGpDB::Instance()), ElementDB(::ElementDB::Instance()),
      NodeDB(::NodeDB::Instance()), LoadCaseFactory(::LoadCaseFactory::Instance()), GridDB(::GridDB::Instance()),
      ConstraintDB(::ConstraintDB::Instance()), Numbers(DefinitionRules::Numbers("0.000"))
{
    setWindowTitle("SelectionForm");
    QStyle* look = style();
    auto* layout = new QVBoxLayout(this);
    auto* halves = new QHBoxLayout;
    layout->addLayout(halves);

    // ---- Elements and AREAs ----
    GroupBox1 = new QGroupBox("Element/Area Selection");
    auto* elementLayout = new QVBoxLayout(GroupBox1);
    // The item positions serve as the kOption values, which OK and the click handlers read through
    // ItemIndex().
    SelectElementRadioGroup = new RadioGroup("Options", {"All", "In-Plane", "None"}, 3, GroupBox1);
    SelectElementRadioGroup->SetItemIndex(kOptionAll);
    elementLayout->addWidget(SelectElementRadioGroup);
    auto* elementConditions = new QGroupBox("Selection Condition");
    auto* elementConditionLayout = new QHBoxLayout(elementConditions);
    E_Position_CheckBox = AddCheckBox(elementConditionLayout, "Coordinate", true);
    E_Type_CheckBox = AddCheckBox(elementConditionLayout, "Type", false);
    E_Group_CheckBox = AddCheckBox(elementConditionLayout, "Group", false);
    E_Tag_CheckBox = AddCheckBox(elementConditionLayout, "Tag", false);
    E_Load_CheckBox = AddCheckBox(elementConditionLayout, "Load Case", false);
    elementLayout->addWidget(elementConditions);
    Element_PageControl = new QTabWidget;
    Element_PageControl->setUsesScrollButtons(false);
    elementLayout->addWidget(Element_PageControl, 1);

    // The order of the addTab calls fixes the page numbers. ShowElementConditionPages and the page
    // constants given to ConditionClicked rely on it: Coordinate, Type, Group, Tag, Load Case.
    Element_PageControl->addTab(
        RangePage({&X_min, &X_max, &Y_min, &Y_max, &Z_min, &Z_max},
                  {&XminTrackBar, &XmaxTrackBar, &YminTrackBar, &YmaxTrackBar, &ZminTrackBar, &ZmaxTrackBar}),
        "Coordinate");
    auto* typePage = new QWidget;
    auto* typeLayout = new QHBoxLayout(typePage);
    auto* elementTypes = new QGroupBox("Element/Area Types");
    auto* elementTypesLayout = new QVBoxLayout(elementTypes);
    BeamColumn_CheckBox = AddCheckBox(elementTypesLayout, "BeamColumn", true);
    Truss_CheckBox = AddCheckBox(elementTypesLayout, "Truss", true);
    Damper_CheckBox = AddCheckBox(elementTypesLayout, "Damper", true);
    Panel_CheckBox = AddCheckBox(elementTypesLayout, "Panel", true);
    Joint_CheckBox = AddCheckBox(elementTypesLayout, "Joint", true);
    AREA_CheckBox = AddCheckBox(elementTypesLayout, "AREA", false);
    auto* geometricTypes = new QGroupBox("Geometric Types");
    auto* geometricTypesLayout = new QVBoxLayout(geometricTypes);
    Beam_CheckBox = AddCheckBox(geometricTypesLayout, "Beam", true);
    Column_CheckBox = AddCheckBox(geometricTypesLayout, "Column", true);
    Brace_CheckBox = AddCheckBox(geometricTypesLayout, "Brace", true);
    geometricTypesLayout->addStretch();
    typeLayout->addWidget(elementTypes);
    typeLayout->addWidget(geometricTypes);
    Element_PageControl->addTab(typePage, "Type");
    // Parented to the form for now; the layout in NamePage moves it onto the Group page. Its index
    // has to be set before FillGroupList first reads it.
    Eleme_Group_RadioGroup = new RadioGroup("Group Types", {"Force", "Energy"}, 2, this);
    Eleme_Group_RadioGroup->SetItemIndex(0);
    Element_PageControl->addTab(
        NamePage(Eleme_Group_RadioGroup, Group_ComboBox, Group_ListBox, SpeedButton3, SpeedButton4, look), "Group");
    Element_PageControl->addTab(
        NamePage(nullptr, Elem_Tag_ComboBox, Elem_Tag_ListBox, SpeedButton1, SpeedButton2, look), "Tag");
    Element_PageControl->addTab(
        NamePage(nullptr, Elem_Load_ComboBox, Elem_Load_ListBox, SpeedButton5, SpeedButton6, look), "Load Case");
    // The number holds red in its lowest byte: 5052992 is 0x4D1A40, which gives red 64, green 26
    // and blue 77.
    ColourHalf(GroupBox1, Element_PageControl, LibraryColor(5052992));
    halves->addWidget(GroupBox1);

    // ---- Nodes ----
    GroupBox2 = new QGroupBox("Node Selection");
    auto* nodeLayout = new QVBoxLayout(GroupBox2);
    SelectNodeRadioGroup = new RadioGroup("Options", {"All", "In-Plane", "None"}, 3, GroupBox2);
    SelectNodeRadioGroup->SetItemIndex(kOptionAll);
    nodeLayout->addWidget(SelectNodeRadioGroup);
    auto* nodeConditions = new QGroupBox("Selection Condition");
    auto* nodeConditionLayout = new QGridLayout(nodeConditions);
    N_Position_CheckBox = new QCheckBox("Coordinate");
    N_Position_CheckBox->setChecked(true);
    N_Type_CheckBox = new QCheckBox("Type");
    N_Tag_CheckBox = new QCheckBox("Tag");
    Constraint_CheckBox = new QCheckBox("Constraint");
    Mass_CheckBox = new QCheckBox("Lumped Mass");
    N_Load_CheckBox = new QCheckBox("Load Case");
    // This is the order of the boxes on screen, not that of the pages: Constraint comes after Tag
    // here but before it among the tabs. Lumped Mass has no page at all.
    const std::array<QCheckBox*, 6> nodeBoxes{N_Position_CheckBox, N_Type_CheckBox, N_Tag_CheckBox,
                                              Constraint_CheckBox, Mass_CheckBox,   N_Load_CheckBox};
    // Two rows of three: box 4, Lumped Mass, lands in row 1, column 1.
    for (int k = 0; k < 6; ++k) nodeConditionLayout->addWidget(nodeBoxes[k], k / 3, k % 3);
    nodeLayout->addWidget(nodeConditions);
    Node_PageControl = new QTabWidget;
    Node_PageControl->setUsesScrollButtons(false);
    nodeLayout->addWidget(Node_PageControl, 1);

    // As in the other half, the order of the tabs is relied on elsewhere: Coordinate, Type,
    // Constraint, Tag, Load Case.
    Node_PageControl->addTab(
        RangePage({&NX_min, &NX_max, &NY_min, &NY_max, &NZ_min, &NZ_max},
                  {&NXminTrackBar, &NXmaxTrackBar, &NYminTrackBar, &NYmaxTrackBar, &NZminTrackBar, &NZmaxTrackBar}),
        "Coordinate");
    auto* nodeTypePage = new QWidget;
    auto* nodeTypeLayout = new QVBoxLayout(nodeTypePage);
    auto* nodeTypes = new QGroupBox("Node Types");
    auto* nodeTypesLayout = new QVBoxLayout(nodeTypes);
    PrimeNode_CheckBox = AddCheckBox(nodeTypesLayout, "Prime Node", true);
    SecondaryNode_CheckBox = AddCheckBox(nodeTypesLayout, "Secondary Node ", true);
    nodeTypeLayout->addWidget(nodeTypes);
    nodeTypeLayout->addStretch();
    Node_PageControl->addTab(nodeTypePage, "Type");
    Constraint_RadioGroup = new RadioGroup("Nodes of the Constraint", {"All", "Master", "Slave"}, 3, this);
    Constraint_RadioGroup->SetItemIndex(0);
    Node_PageControl->addTab(
        NamePage(Constraint_RadioGroup, Constraint_ComboBox, Constraint_ListBox, SpeedButton11, SpeedButton12, look),
        "Constraint");
    Node_PageControl->addTab(NamePage(nullptr, Node_Tag_ComboBox, Node_Tag_ListBox, SpeedButton9, SpeedButton10, look),
                             "Tag");
    Node_PageControl->addTab(
        NamePage(nullptr, Nodal_Load_ComboBox, Nodal_Load_ListBox, SpeedButton7, SpeedButton8, look), "Load Case");
    ColourHalf(GroupBox2, Node_PageControl, LibraryColor(11698701));
    halves->addWidget(GroupBox2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = new QPushButton("OK");
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);

    // Possible only now that RangePage has created the widgets. The arrays are in bound order, so
    // bound / 2 is the axis and an even index is the lower end; TrackBarChange and ResetAxis
    // compute with that.
    elementRange_ = {{XminTrackBar, XmaxTrackBar, YminTrackBar, YmaxTrackBar, ZminTrackBar, ZmaxTrackBar},
                     {X_min, X_max, Y_min, Y_max, Z_min, Z_max}};
    nodeRange_ = {{NXminTrackBar, NXmaxTrackBar, NYminTrackBar, NYmaxTrackBar, NZminTrackBar, NZmaxTrackBar},
                  {NX_min, NX_max, NY_min, NY_max, NZ_min, NZ_max}};

    // Handlers; an exception one throws is shown and goes no further.
    const auto on = [this](auto* sender, auto signal, void (TSelectionForm::*handler)()) {
        // The connected lambda takes no arguments, so signals with different parameters can share
        // handlers of one form. Passing this as context ends the connection together with the
        // dialog, and RunGuarded keeps exceptions from passing through Qt's event handling, which
        // does not support them.
        connect(sender, signal, this, [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    };
    on(SpeedButton1, &QToolButton::clicked, &TSelectionForm::SpeedButton1Click);
    on(SpeedButton2, &QToolButton::clicked, &TSelectionForm::SpeedButton2Click);
    on(SpeedButton3, &QToolButton::clicked, &TSelectionForm::SpeedButton3Click);
    on(SpeedButton4, &QToolButton::clicked, &TSelectionForm::SpeedButton4Click);
    on(SpeedButton5, &QToolButton::clicked, &TSelectionForm::SpeedButton5Click);
    on(SpeedButton6, &QToolButton::clicked, &TSelectionForm::SpeedButton6Click);
    on(SpeedButton7, &QToolButton::clicked, &TSelectionForm::SpeedButton7Click);
    on(SpeedButton8, &QToolButton::clicked, &TSelectionForm::SpeedButton8Click);
    on(SpeedButton9, &QToolButton::clicked, &TSelectionForm::SpeedButton9Click);
    on(SpeedButton10, &QToolButton::clicked, &TSelectionForm::SpeedButton10Click);
    on(SpeedButton11, &QToolButton::clicked, &TSelectionForm::SpeedButton11Click);
    on(SpeedButton12, &QToolButton::clicked, &TSelectionForm::SpeedButton12Click);
    on(Elem_Tag_ListBox, &QListWidget::itemDoubleClicked, &TSelectionForm::Elem_Tag_ListBoxDblClick);
    on(Group_ListBox, &QListWidget::itemDoubleClicked, &TSelectionForm::Group_ListBoxDblClick);
    on(Elem_Load_ListBox, &QListWidget::itemDoubleClicked, &TSelectionForm::Elem_Load_ListBoxDblClick);
    on(Nodal_Load_ListBox, &QListWidget::itemDoubleClicked, &TSelectionForm::Nodal_Load_ListBoxDblClick);
    on(Node_Tag_ListBox, &QListWidget::itemDoubleClicked, &TSelectionForm::Node_Tag_ListBoxDblClick);
    on(Constraint_ListBox, &QListWidget::itemDoubleClicked, &TSelectionForm::Constraint_ListBoxDblClick);
    // The clicked signal comes from the user and not from setChecked, so setting a box in code
    // changes no pages. Mass_CheckBox has no handler, as it has no page to show; OK reads its
    // state directly.
    on(E_Position_CheckBox, &QCheckBox::clicked, &TSelectionForm::E_Position_CheckBoxClick);
    on(E_Type_CheckBox, &QCheckBox::clicked, &TSelectionForm::E_Type_CheckBoxClick);
    on(E_Group_CheckBox, &QCheckBox::clicked, &TSelectionForm::E_Group_CheckBoxClick);
    on(E_Tag_CheckBox, &QCheckBox::clicked, &TSelectionForm::E_Tag_CheckBoxClick);
    on(E_Load_CheckBox, &QCheckBox::clicked, &TSelectionForm::E_Load_CheckBoxClick);
    on(N_Position_CheckBox, &QCheckBox::clicked, &TSelectionForm::N_Position_CheckBoxClick);
    on(N_Type_CheckBox, &QCheckBox::clicked, &TSelectionForm::N_Type_CheckBoxClick);
    on(N_Tag_CheckBox, &QCheckBox::clicked, &TSelectionForm::N_Tag_CheckBoxClick);
    on(Constraint_CheckBox, &QCheckBox::clicked, &TSelectionForm::Constraint_CheckBoxClick);
    on(N_Load_CheckBox, &QCheckBox::clicked, &TSelectionForm::N_Load_CheckBoxClick);
    on(BitBtn1, &QPushButton::clicked, &TSelectionForm::BitBtn1Click);
    Eleme_Group_RadioGroup->onClick = [this](int) { RunGuarded([this] { Eleme_Group_RadioGroupClick(); }); };
    SelectElementRadioGroup->onClick = [this](int) { RunGuarded([this] { SelectElementRadioGroupClick(); }); };
    SelectNodeRadioGroup->onClick = [this](int) { RunGuarded([this] { SelectNodeRadioGroupClick(); }); };
    // Unlike clicked, valueChanged also fires when code moves a bar. TrackBarChange and ResetAxis
    // count on this, and it does not fire when the value stays the same.
    for (int k = 0; k < 6; ++k) {
        connect(elementRange_.bars[k], &QSlider::valueChanged, this,
                [this, k] { RunGuarded([this, k] { ElementTrackBarChange(k); }); });
        connect(nodeRange_.bars[k], &QSlider::valueChanged, this,
                [this, k] { RunGuarded([this, k] { NodeTrackBarChange(k); }); });
    }

    // Runs after the handlers are connected, so the bar moves in ResetRanges already go through
    // TrackBarChange. MainWindow is set after this block, and the null checks in the handlers
    // cover the time until then.
    FillElementTagList();
    FillGroupList();
    FillElementLoadCaseList();
    FillNodeLoadCaseList();
    FillNodeTagList();
    FillConstraintList();
    ResetRanges();
    ShowElementConditionPages();
    ShowNodeConditionPages();

    resize(582, 475);
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
    // From here on the dialog works for the main window.
    MainWindow = &context;
}

// Null while the dialog has no main window or the window has no selection, so callers test the
// result before using it.
Selection* TSelectionForm::ModelSelection() const
{
    return MainWindow != nullptr ? MainWindow->ModelSelection() : nullptr;
}

// Brings the offered names, bounds and visible pages in line with the current model. The names
// already chosen stay in their sets, but typed bounds are lost, because ResetRanges returns them
// to the ends of the grid.
void TSelectionForm::Refresh()
{
    FillElementTagList();
    FillGroupList();
    FillElementLoadCaseList();
    FillNodeLoadCaseList();
    FillNodeTagList();
    FillConstraintList();
    ResetRanges();
    ShowElementConditionPages();
    ShowNodeConditionPages();
    if (MainWindow == nullptr) return;
    // OK leaves both options of the Selection at None while the radio groups keep their choice;
    // this puts the shown choice back in force.
    if (Selection* selection = ModelSelection()) {
        selection->ElementSelectOption = SelectElementRadioGroup->ItemIndex();
        selection->NodeSelectOption = SelectNodeRadioGroup->ItemIndex();
    }
    MainWindow->RepaintViews();
}

// ---- The offered names ----

void TSelectionForm::FillElementTagList()
{
    ElementNames = ElementDB->GetElementNames();
    // Clearing first keeps a repeated fill from listing names twice. The same holds for the other
    // Fill methods.
    Elem_Tag_ComboBox->clear();
    for (const std::string& name : ElementNames) Elem_Tag_ComboBox->addItem(QString::fromStdString(name));
}

// Serves both the first filling and a change of the group kind. On a plain refresh the kind is
// unchanged, so the chosen names survive.
void TSelectionForm::FillGroupList()
{
    const int kind = Eleme_Group_RadioGroup->ItemIndex();
    // Names of the other kind of group select nothing: a change of kind drops them.
    if (kind != listedGroupKind_) ChosenGroups.clear();
    // Recorded after the comparison above; setting it earlier would make the kinds always look
    // equal and keep names of the wrong kind.
    listedGroupKind_ = kind;
    Group_ComboBox->clear();
    // Index 1 is Energy, and any other index falls back to the force groups. The cast on one
    // branch gives the conditional a common base type, since the two stores are different classes.
    const GroupStore* groups = kind == 1 ? static_cast<const GroupStore*>(EnergyGpDB) : ForceGpDB;
    for (const std::string& name : groups->GetGroupNames()) Group_ComboBox->addItem(QString::fromStdString(name));
    // Redrawn from the set in any case, so the list box also empties when the set has just been
    // dropped.
    ShowNames(ChosenGroups, Group_ListBox);
}

void TSelectionForm::FillElementLoadCaseList()
{
    Elem_Load_ComboBox->clear();
    // Both load case combos are filled from the same cases; the elements and the nodes differ in
    // their sets of chosen names.
    for (const LoadCase* loadCase : LoadCaseFactory->Cases())
        Elem_Load_ComboBox->addItem(QString::fromStdString(loadCase->name));
}

void TSelectionForm::FillNodeLoadCaseList()
{
    Nodal_Load_ComboBox->clear();
    for (const LoadCase* loadCase : LoadCaseFactory->Cases())
        Nodal_Load_ComboBox->addItem(QString::fromStdString(loadCase->name));
}

void TSelectionForm::FillNodeTagList()
{
    Node_Tag_ComboBox->clear();
    // Offers the primary nodes alone. AddName takes whatever text the combo holds, so a name that
    // is not offered can still be typed and added.
    for (const Node* node : NodeDB->GetPrimaryNodes()) Node_Tag_ComboBox->addItem(QString::fromStdString(node->name));
}

void TSelectionForm::FillConstraintList()
{
    Constraint_ComboBox->clear();
    for (const Constraint* constraint : ConstraintDB->constraints)
        Constraint_ComboBox->addItem(QString::fromStdString(constraint->name));
}

// ---- The name lists ----

void TSelectionForm::ShowNames(const std::set<std::string>& names, QListWidget* list)
{
    // The list box is rebuilt from the set, which makes the set the one source of truth and shows
    // the names sorted. Rebuilding deletes the old items, so the current item of the list is lost.
    list->clear();
    for (const std::string& name : names) list->addItem(QString::fromStdString(name));
}

// Adds the combo's text to the set and redraws the list. The set ignores a name it already holds,
// an empty text is passed over, and the text is not compared with the model here.
void TSelectionForm::AddName(QComboBox* combo, std::set<std::string>& names, QListWidget* list)
{
    const QString text = combo->currentText();
    if (text.isEmpty()) return;
    names.insert(text.toStdString());
    ShowNames(names, list);
}

// The name to remove comes from the combo and not from the marked list item; a double click on the
// item copies it there first. Erasing a name that is not in the set changes nothing.
void TSelectionForm::RemoveName(QComboBox* combo, std::set<std::string>& names, QListWidget* list)
{
    const QString text = combo->currentText();
    if (!text.isEmpty()) names.erase(text.toStdString());
    ShowNames(names, list);
}

void TSelectionForm::CopyChosenItem(QListWidget* list, QComboBox* combo)
{
    const QListWidgetItem* item = list->currentItem();
    // In a list widget the current item can be unselected, for example after its selection was
    // toggled off, so both conditions are tested.
    if (item == nullptr || !item->isSelected()) return;
    combo->setEditText(item->text());
}

// The twelve buttons work in pairs, the odd number adding and the even one removing. Both buttons
// of a pair must name the same combo, set and list, or the list would no longer show the set that
// OK uses.
void TSelectionForm::SpeedButton1Click() { AddName(Elem_Tag_ComboBox, ChosenElementTags, Elem_Tag_ListBox); }
void TSelectionForm::SpeedButton2Click() { RemoveName(Elem_Tag_ComboBox, ChosenElementTags, Elem_Tag_ListBox); }
void TSelectionForm::SpeedButton3Click() { AddName(Group_ComboBox, ChosenGroups, Group_ListBox); }
void TSelectionForm::SpeedButton4Click() { RemoveName(Group_ComboBox, ChosenGroups, Group_ListBox); }
void TSelectionForm::SpeedButton5Click() { AddName(Elem_Load_ComboBox, ChosenElementLoadCases, Elem_Load_ListBox); }
void TSelectionForm::SpeedButton6Click() { RemoveName(Elem_Load_ComboBox, ChosenElementLoadCases, Elem_Load_ListBox); }
void TSelectionForm::SpeedButton7Click() { AddName(Nodal_Load_ComboBox, ChosenNodeLoadCases, Nodal_Load_ListBox); }
void TSelectionForm::SpeedButton8Click() { RemoveName(Nodal_Load_ComboBox, ChosenNodeLoadCases, Nodal_Load_ListBox); }
void TSelectionForm::SpeedButton9Click() { AddName(Node_Tag_ComboBox, ChosenNodeTags, Node_Tag_ListBox); }
void TSelectionForm::SpeedButton10Click() { RemoveName(Node_Tag_ComboBox, ChosenNodeTags, Node_Tag_ListBox); }
void TSelectionForm::SpeedButton11Click() { AddName(Constraint_ComboBox, ChosenConstraints, Constraint_ListBox); }
void TSelectionForm::SpeedButton12Click() { RemoveName(Constraint_ComboBox, ChosenConstraints, Constraint_ListBox); }

// Double clicks put a chosen name back into the combo of the same page, where the remove button of
// that page looks for it.
void TSelectionForm::Elem_Tag_ListBoxDblClick() { CopyChosenItem(Elem_Tag_ListBox, Elem_Tag_ComboBox); }
void TSelectionForm::Group_ListBoxDblClick() { CopyChosenItem(Group_ListBox, Group_ComboBox); }
void TSelectionForm::Elem_Load_ListBoxDblClick() { CopyChosenItem(Elem_Load_ListBox, Elem_Load_ComboBox); }
void TSelectionForm::Nodal_Load_ListBoxDblClick() { CopyChosenItem(Nodal_Load_ListBox, Nodal_Load_ComboBox); }
void TSelectionForm::Node_Tag_ListBoxDblClick() { CopyChosenItem(Node_Tag_ListBox, Node_Tag_ComboBox); }
void TSelectionForm::Constraint_ListBoxDblClick() { CopyChosenItem(Constraint_ListBox, Constraint_ComboBox); }

// Refilling is enough: FillGroupList notices the changed kind itself and drops the names chosen
// for the other kind.
void TSelectionForm::Eleme_Group_RadioGroupClick() { FillGroupList(); }

// ---- Conditions and their pages ----

void TSelectionForm::ShowElementConditionPages()
{
    // Indexed by page number, so the order must be that of the addTab calls in the constructor.
    const std::array<QCheckBox*, 5> boxes{E_Position_CheckBox, E_Type_CheckBox, E_Group_CheckBox, E_Tag_CheckBox,
                                          E_Load_CheckBox};
    // Hiding all tabs before showing the checked ones can move the current page to another tab,
    // which is why ConditionClicked selects the page afterwards.
    for (int page = 0; page < Element_PageControl->count(); ++page) Element_PageControl->setTabVisible(page, false);
    for (int page = 0; page < static_cast<int>(boxes.size()); ++page)
        if (boxes[page]->isChecked()) Element_PageControl->setTabVisible(page, true);
}

void TSelectionForm::ShowNodeConditionPages()
{
    // Constraint stands before Tag, following the tabs and not the check boxes on screen. The
    // Lumped Mass box is absent because it has no page.
    const std::array<QCheckBox*, 5> boxes{N_Position_CheckBox, N_Type_CheckBox, Constraint_CheckBox, N_Tag_CheckBox,
                                          N_Load_CheckBox};
    for (int page = 0; page < Node_PageControl->count(); ++page) Node_PageControl->setTabVisible(page, false);
    for (int page = 0; page < static_cast<int>(boxes.size()); ++page)
        if (boxes[page]->isChecked()) Node_PageControl->setTabVisible(page, true);
}

// Common to the condition boxes of both halves. The page argument must be the tab that belongs to
// the box, counted in the tab order of that half.
void TSelectionForm::ConditionClicked(QCheckBox* box, QTabWidget* pages, int page, bool nodes)
{
    if (nodes)
        ShowNodeConditionPages();
    else
        ShowElementConditionPages();
    // Done after the tabs are shown again, since the page may have been hidden until this click.
    // An unchecked box leaves the choice of the current tab to Qt.
    if (box->isChecked()) pages->setCurrentIndex(page);
}

void TSelectionForm::E_Position_CheckBoxClick()
{
    ConditionClicked(E_Position_CheckBox, Element_PageControl, ElementCoordinatePage, false);
}
void TSelectionForm::E_Type_CheckBoxClick()
{
    ConditionClicked(E_Type_CheckBox, Element_PageControl, ElementTypePage, false);
}
void TSelectionForm::E_Group_CheckBoxClick()
{
    ConditionClicked(E_Group_CheckBox, Element_PageControl, ElementGroupPage, false);
}
void TSelectionForm::E_Tag_CheckBoxClick()
{
    ConditionClicked(E_Tag_CheckBox, Element_PageControl, ElementTagPage, false);
}
void TSelectionForm::E_Load_CheckBoxClick()
{
    ConditionClicked(E_Load_CheckBox, Element_PageControl, ElementLoadPage, false);
}
void TSelectionForm::N_Position_CheckBoxClick()
{
    ConditionClicked(N_Position_CheckBox, Node_PageControl, NodeCoordinatePage, true);
}
void TSelectionForm::N_Type_CheckBoxClick() { ConditionClicked(N_Type_CheckBox, Node_PageControl, NodeTypePage, true); }
void TSelectionForm::N_Tag_CheckBoxClick() { ConditionClicked(N_Tag_CheckBox, Node_PageControl, NodeTagPage, true); }
void TSelectionForm::Constraint_CheckBoxClick()
{
    ConditionClicked(Constraint_CheckBox, Node_PageControl, NodeConstraintPage, true);
}
void TSelectionForm::N_Load_CheckBoxClick() { ConditionClicked(N_Load_CheckBox, Node_PageControl, NodeLoadPage, true); }

// Takes effect at once, without OK: the option goes into the Selection and the views are
// repainted. The selected lists themselves stay untouched until OK.
void TSelectionForm::SelectElementRadioGroupClick()
{
    if (MainWindow == nullptr) return;
    if (Selection* selection = ModelSelection()) selection->ElementSelectOption = SelectElementRadioGroup->ItemIndex();
    MainWindow->RepaintViews();
}

// The counterpart for the nodes; the option of the elements is left alone.
void TSelectionForm::SelectNodeRadioGroupClick()
{
    if (MainWindow == nullptr) return;
    if (Selection* selection = ModelSelection()) selection->NodeSelectOption = SelectNodeRadioGroup->ItemIndex();
    MainWindow->RepaintViews();
}

// ---- Ranges ----

std::array<float, 6>& TSelectionForm::RangeBox(bool nodes)
{
    // Returns a reference into GridDB, so writing through it changes the stored box directly.
    // Entry 2 * axis is the lower end and 2 * axis + 1 the upper one.
    return nodes ? GridDB->nodeSelectionRange : GridDB->elementSelectionRange;
}

// Gives the first and last grid line of an axis, numbered 0 to 2 for X, Y and Z. Without lines
// both values are 0 and the result is false, so a caller that ignores the result still has defined
// numbers.
bool TSelectionForm::AxisExtent(int axis, float& first, float& last) const
{
    first = last = 0.0F;
    // Uses find because operator[] would add an empty entry to the map for an axis without lines.
    const auto lines = GridDB->gridLines.find(static_cast<ViewPlaneType>(axis));
    if (lines == GridDB->gridLines.end() || lines->second.empty()) return false;
    // The ends are the front and back of the list, not a computed minimum and maximum, so the
    // stored order of the lines decides which one is the lower end.
    first = lines->second.front();
    last = lines->second.back();
    return true;
}

// Turns a bar position into a coordinate, stores and shows it, and keeps the lower bound from
// passing the upper one. Bound 3, for example, is the upper end of axis 1 and has bound 2 as its
// partner.
void TSelectionForm::TrackBarChange(bool nodes, int bound)
{
    RangeControls& range = Range(nodes);
    const int axis = bound / 2;
    const bool lower = bound % 2 == 0;
    const int partner = lower ? bound + 1 : bound - 1;
    float first = 0.0F, last = 0.0F;
    AxisExtent(axis, first, last);

    const long double position = range.bars[bound]->value();
    // Linear between the ends: with lines from -10 to 30, a bar at a quarter of TrackDivisions
    // gives -10 + 40 * 0.25 = 0. Working in long double delays the rounding to float until the
    // end. An axis without lines yields 0 at any position.
    const auto value = static_cast<float>(first + (static_cast<long double>(last) - first) * position /
                                                      static_cast<int>(TrackDivisions));
    RangeBox(nodes)[bound] = value;
    DefinitionRules::ShowNumber(range.edits[bound], value, Numbers);

    // Reads the partner's edit and not its bar, because a number typed there does not move the
    // bar.
    const double other = DefinitionRules::ShownNumber(range.edits[partner], kBoundCaptions[partner]);
    // Equal values count as meeting. If the lower bound is moved to 20 while the upper shows 15,
    // the upper follows to 20. The partner's handler may then set this bar in turn, but to the
    // position it already has, which emits no signal, so the mutual calls end.
    if (lower ? other <= value : other >= value) {
        // The partner follows: its bar (running its own handler) and its edit.
        range.bars[partner]->setValue(range.bars[bound]->value());
        // Needed when the partner's bar already stood at this position: no handler ran then, and
        // its edit could still show a typed number.
        DefinitionRules::ShowNumber(range.edits[partner], value, Numbers);
    }
    if (MainWindow != nullptr) MainWindow->RepaintViews();
}

// Returns one axis of one half to the full extent of the grid: bars to their ends, edits and
// stored box to the first and last line. The direct writes at the end settle the values whatever
// the bar handlers did on the way.
void TSelectionForm::ResetAxis(bool nodes, int axis)
{
    RangeControls& range = Range(nodes);
    QSlider* lowerBar = range.bars[2 * axis];
    QSlider* upperBar = range.bars[2 * axis + 1];
    float first = 0.0F, last = 0.0F;
    const bool lined = AxisExtent(axis, first, last);
    const int steps = static_cast<int>(TrackDivisions);
    // The range is set before any value because a slider clamps its value to its range; otherwise
    // the upper bar could stop short of its end.
    for (QSlider* bar : {lowerBar, upperBar}) bar->setRange(0, steps);
    // An axis without grid lines keeps its bars at 0: there is no extent to move over.
    const int upperEnd = lined ? steps : 0;
    // Changing a bar runs TrackBarChange, where the bar set last can pull its partner along if
    // both ends are equal, as with a single grid line. The order here can therefore decide where
    // the two bars come to rest.
    if (axis == 1) {
        upperBar->setValue(upperEnd);
        lowerBar->setValue(0);
    } else {
        lowerBar->setValue(0);
        upperBar->setValue(upperEnd);
    }
    // Disabled bars on an axis without lines still leave the edits open for typing, and OK reads
    // the edits.
    lowerBar->setEnabled(lined);
    upperBar->setEnabled(lined);
    // Overwrites typed numbers as well as anything the handlers showed; without grid lines both
    // edits show zero.
    DefinitionRules::ShowNumber(range.edits[2 * axis], first, Numbers);
    DefinitionRules::ShowNumber(range.edits[2 * axis + 1], last, Numbers);
    // A bar already at its end ran no handler: the box takes the ends as well.
    RangeBox(nodes)[2 * axis] = first;
    RangeBox(nodes)[2 * axis + 1] = last;
}

void TSelectionForm::ResetRanges()
{
    // The halves have separate controls and boxes, so both are reset, with axis 1 after the other
    // two.
    for (const bool nodes : {false, true})
        for (const int axis : {0, 2, 1}) ResetAxis(nodes, axis);
}

// A bound is named by its half and its caption ("Node Selection X min"), since both halves have
// the same six captions.
bool TSelectionForm::ReadRange(bool nodes, Selection::Bounds& range)
{
    // Collected in a local array first, so a refused bound halfway through leaves the caller's
    // range as it was.
    Selection::Bounds read{};
    const QString half = nodes ? "Node Selection " : "Element/Area Selection ";
    for (int k = 0; k < 6; ++k) {
        try {
            // Takes the numbers from the edits, which hold typed values as well as those set by
            // the bars. A text that is no number arrives as std::invalid_argument.
            read[k] = static_cast<float>(DefinitionRules::ShownNumber(Range(nodes).edits[k], half + kBoundCaptions[k]));
        } catch (const std::invalid_argument& error) {
            // The message is shown here, so callers just stop on false. Other kinds of exception
            // pass on to RunGuarded in the click handler.
            DefinitionRules::ShowInvalidValue(error);
            return false;
        }
    }
    range = read;
    return true;
}

// The results stay in ElementRange and NodeRange, which the narrowing steps use later;
// BitBtn1Click must therefore read them before it starts a pass.
bool TSelectionForm::ReadElementRange() { return ReadRange(false, ElementRange); }
bool TSelectionForm::ReadNodeRange() { return ReadRange(true, NodeRange); }

// ---- OK ----

void TSelectionForm::ReadElementTypes()
{
    // Each flag is assigned on every call, so no state from an earlier OK remains.
    ElementTypeFlags[kBeamColumn] = BeamColumn_CheckBox->isChecked();
    ElementTypeFlags[kTruss] = Truss_CheckBox->isChecked();
    ElementTypeFlags[kDamper] = Damper_CheckBox->isChecked();
    ElementTypeFlags[kJointElement] = Joint_CheckBox->isChecked();
    ElementTypeFlags[kPanel] = Panel_CheckBox->isChecked();
    // AREAs share the map of the element kinds under a key made by a cast, so that one kind filter
    // can serve both.
    ElementTypeFlags[kAreaKind] = AREA_CheckBox->isChecked();
    // The geometric types are a second, separate map keyed by these upper-case words; the filter
    // for line elements receives it.
    MemberTypeFlags["BEAM"] = Beam_CheckBox->isChecked();
    MemberTypeFlags["BRACE"] = Brace_CheckBox->isChecked();
    MemberTypeFlags["COLUMN"] = Column_CheckBox->isChecked();
}

void TSelectionForm::ReadNodeTypes()
{
    // Leaves exactly the two keys set below.
    NodeTypeFlags.clear();
    NodeTypeFlags["PRIME"] = PrimeNode_CheckBox->isChecked();
    NodeTypeFlags["SECONDARY"] = SecondaryNode_CheckBox->isChecked();
}

void TSelectionForm::CollectConstraintNodes()
{
    // Starts empty on each call and gathers the names over all chosen constraints. The set merges
    // a node shared by several of them, and with no constraint chosen it stays empty.
    ConstraintNodeNames.clear();
    // The position in the radio group: 0 All, 1 Master, 2 Slave.
    const int choice = Constraint_RadioGroup->ItemIndex();
    for (const std::string& name : ChosenConstraints) {
        // A name that is no constraint adds nothing (and makes none).
        const Constraint* constraint = ConstraintDB->FindConstraint(name);
        // The test for an empty node list protects front() and begin() + 1 below, both undefined
        // on an empty vector.
        if (constraint == nullptr || constraint->nodes.empty()) continue;
        const std::vector<Node*>& nodes = constraint->nodes;
        // The first node is the master and the rest are slaves. For nodes A, B, C the choice
        // Master adds A, Slave adds B and C, and All adds the three of them.
        switch (choice) {
        case 1: ConstraintNodeNames.insert(nodes.front()->name); break;
        case 2:
            for (auto node = nodes.begin() + 1; node != nodes.end(); ++node) ConstraintNodeNames.insert((*node)->name);
            break;
        default:
            for (const Node* node : nodes) ConstraintNodeNames.insert(node->name);
            break;
        }
    }
}

namespace {

// The element conditions in their order, on the lists of one scope.
void NarrowElements(TSelectionForm& form, Selection& selection, Selection::Scope scope)
{
    // The checked conditions apply one after another to the same lists, so an item has to meet all
    // of them; an unchecked condition is skipped. The type flags are read from the boxes at this
    // point.
    if (form.E_Type_CheckBox->isChecked()) {
        form.ReadElementTypes();
        selection.FilterElementsByKind(scope, form.ElementTypeFlags);
        selection.FilterLineElementsByMemberType(scope, form.MemberTypeFlags);
    }
    // ElementRange was filled by ReadElementRange before the pass began, which OK does whenever
    // this box is checked and the half is in use.
    if (form.E_Position_CheckBox->isChecked()) selection.FilterElementsByCoordinates(scope, form.ElementRange);
    if (form.E_Tag_CheckBox->isChecked()) selection.FilterElementsByTag(scope, form.ChosenElementTags);
    if (form.E_Group_CheckBox->isChecked()) {
        // The same test as in FillGroupList, so the chosen names are looked up among the kind of
        // group they were offered from.
        if (form.Eleme_Group_RadioGroup->ItemIndex() == 1)
            selection.FilterElementsByEnergyGroup(scope, form.ChosenGroups);
        else
            selection.FilterElementsByForceGroup(scope, form.ChosenGroups);
    }
    if (form.E_Load_CheckBox->isChecked()) selection.FilterLineElementsByLoadCase(scope, form.ChosenElementLoadCases);
}

// The node conditions in their order, on the lists of one scope.
void NarrowNodes(TSelectionForm& form, Selection& selection, Selection::Scope scope)
{
    if (form.N_Type_CheckBox->isChecked()) {
        form.ReadNodeTypes();
        selection.FilterNodesByType(scope, form.NodeTypeFlags);
    }
    if (form.N_Position_CheckBox->isChecked()) selection.FilterNodesByCoordinates(scope, form.NodeRange);
    if (form.Constraint_CheckBox->isChecked()) {
        // The names have to be gathered first, as the filter sees nothing but the finished set.
        form.CollectConstraintNodes();
        selection.FilterNodesByName(scope, form.ConstraintNodeNames);
    }
    // Uses the same name filter as the constraints but with its own set, so with both conditions
    // checked a node must appear in both sets.
    if (form.N_Tag_CheckBox->isChecked()) selection.FilterNodesByName(scope, form.ChosenNodeTags);
    if (form.N_Load_CheckBox->isChecked()) selection.FilterNodesByLoadCase(scope, form.ChosenNodeLoadCases);
    // Needs no list of names; the check box is the whole condition.
    if (form.Mass_CheckBox->isChecked()) selection.FilterNodesWithLumpedMass(scope);
}

}  // namespace

// Starts from the whole model, narrows that, and then lets PickInPlaneElements derive the plane
// part. The pick has to come last, or it would work on lists that are not yet narrowed.
void TSelectionForm::SelectElementsInModel()
{
    Selection* selection = ModelSelection();
    if (selection == nullptr) return;
    selection->StartElementsAll();
    NarrowElements(*this, *selection, Selection::Scope::All);
    selection->PickInPlaneElements();
    MainWindow->ShowSelectionCount();
}

// Works the other way round from the whole-model pass: the picked lists of the view plane are
// narrowed first and then become the selection, so nothing outside the plane is selected.
void TSelectionForm::SelectElementsInPlane()
{
    Selection* selection = ModelSelection();
    if (selection == nullptr) return;
    selection->StartElementsInPlane();
    // The AREAs of the view plane are candidates as well.
    selection->SelectedAREAs.clear();
    selection->PickedAREAs.clear();
    // Goes through all AREAs of the model and keeps those the store places in the view plane.
    for (AREA* area : ElementDB->GetAllAreas())
        if (ElementDB->IsAreaInViewPlane(area)) selection->PickedAREAs.push_back(area);
    NarrowElements(*this, *selection, Selection::Scope::InPlane);
    // Copied after the narrowing, so the selected and picked lists agree when the pass ends.
    selection->SelectedLineElements = selection->PickedLineElements;
    selection->SelectedJointElements = selection->PickedJointElements;
    selection->SelectedPanelElements = selection->PickedPanelElements;
    selection->SelectedAREAs = selection->PickedAREAs;
    MainWindow->ShowSelectionCount();
}

// The same course as for the elements: start with all nodes, narrow, then pick the part in the
// view plane.
void TSelectionForm::SelectNodesInModel()
{
    Selection* selection = ModelSelection();
    if (selection == nullptr) return;
    selection->StartNodesAll();
    NarrowNodes(*this, *selection, Selection::Scope::All);
    selection->PickInPlaneNodes();
    MainWindow->ShowSelectionCount();
}

// Narrows the picked nodes of the view plane and copies them to the selected lists, the secondary
// nodes alongside the primary ones.
void TSelectionForm::SelectNodesInPlane()
{
    Selection* selection = ModelSelection();
    if (selection == nullptr) return;
    selection->StartNodesInPlane();
    // The secondary nodes of the plane by their place, as the plane part of a whole-model
    // selection takes them (the store lists them by plane only as they are made).
    selection->PickedSecondaryNodes.clear();
    // Rebuilds the list just cleared by testing each twin node against the current view plane.
    for (Node* node : NodeDB->GetTwinNodes())
        if (ElementDB->IsNodeInViewPlane(node)) selection->PickedSecondaryNodes.push_back(node);
    NarrowNodes(*this, *selection, Selection::Scope::InPlane);
    // Both node lists are copied after NarrowNodes, since copying earlier would select nodes that
    // fail a condition.
    selection->SelectedNodes = selection->PickedNodes;
    selection->SelectedSecondaryNodes = selection->PickedSecondaryNodes;
    MainWindow->ShowSelectionCount();
}

void TSelectionForm::BitBtn1Click()
{
    Selection* selection = ModelSelection();
    if (selection == nullptr) return;
    // Taken from the radio groups, because the options in the Selection may already stand at None
    // from an earlier OK.
    const int elementOption = SelectElementRadioGroup->ItemIndex();
    const int nodeOption = SelectNodeRadioGroup->ItemIndex();
    // Every bound is read before anything changes: a bound that is no number leaves the selection
    // as it was and the dialog open.
    // The first bound refused has shown its message (naming it).
    const bool elementRangeRead =
        elementOption == kOptionNone || !E_Position_CheckBox->isChecked() || ReadElementRange();
    // The bounds are read just when the half is in use and its Coordinate box is checked, so an
    // unusable text in a range that is not needed does not hold up OK.
    if (!elementRangeRead) return;
    const bool nodeRangeRead = nodeOption == kOptionNone || !N_Position_CheckBox->isChecked() || ReadNodeRange();
    if (!nodeRangeRead) return;

    // The old selection is dropped for both halves, including one set to None, which therefore
    // ends up empty. The loops are separate because a braced list needs pointers of one type.
    for (auto* list : {&selection->PickedLineElements, &selection->SelectedLineElements}) list->clear();
    for (auto* list : {&selection->PickedNodes, &selection->SelectedNodes, &selection->PickedSecondaryNodes,
                       &selection->SelectedSecondaryNodes})
        list->clear();
    for (auto* list : {&selection->PickedJointElements, &selection->SelectedJointElements}) list->clear();
    for (auto* list : {&selection->PickedPanelElements, &selection->SelectedPanelElements}) list->clear();
    for (auto* list : {&selection->PickedAREAs, &selection->SelectedAREAs}) list->clear();

    // For each half at most one of the two passes runs, and None runs neither. The element and
    // node passes fill different lists.
    if (elementOption == kOptionAll) SelectElementsInModel();
    if (elementOption == kOptionInPlane) SelectElementsInPlane();
    if (nodeOption == kOptionAll) SelectNodesInModel();
    if (nodeOption == kOptionInPlane) SelectNodesInPlane();

    // Reset after the passes, while the radio groups keep the user's choice for the next Refresh
    // or click.
    selection->ElementSelectOption = kOptionNone;
    selection->NodeSelectOption = kOptionNone;
    MainWindow->RepaintViews();
    // Hides the dialog without destroying it, so the chosen names and checked conditions are still
    // there when it is shown again.
    hide();
}
