// The frame of the section dialog: modes, the section list, OK, the material, surface and unit
// boxes, the display colour, the "Observers" and "Property" buttons, the page steps that every
// page shares and the preview. The pages' own steps are in TSectionDefineFormBeamColumn.cpp,
// TSectionDefineFormSteel.cpp and TSectionDefineFormRC.cpp.

#include "dialogs/TSectionDefineForm.h"

#include "Format/InputText.h"
#include "base/ExceptionWall.h"
#include "base/FieldNumber.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/cmUnit.h"
#include "base/units/ftUnit.h"
#include "base/units/inUnit.h"
#include "base/units/mUnit.h"
#include "base/units/mmUnit.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "dialogs/SectionPanel.h"
#include "dialogs/TModifyParametersForm.h"
#include "records/BCSectionFlyweight.h"
#include "records/InteractionSurface.h"
#include "records/InteractionSurfaceDB.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"
#include "school/RCSHEARWALLSection.h"
#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"
#include "widgets/RadioGroup.h"
#include "widgets/ScrollPage.h"
#include "widgets/TypedComboBox.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace {

// Shown in a box whose slot is empty and keeps no name. It is ordinary text to WriteMaterials and
// WriteSurface: they look it up like a tag, and when nothing bears it the slot is set to null.
constexpr const char* kUndefined = "Undefined!";

// The page of each record class, compared exactly, in the order the list asks them.
struct KindPage {
    // typeid yields an object that lives until the program ends and cannot be copied, so the table
    // holds references to it.
    const std::type_info& type;
    TSectionDefineForm::PageIndex page;
};
const KindPage kKindPages[] = {
    {typeid(BCSectionFlyweight), TSectionDefineForm::BCSectionPage},
    {typeid(BCSectionSecondFlyweight), TSectionDefineForm::BCSection02Page},
    {typeid(IShapeSectionFlyweight), TSectionDefineForm::IShapePage},
    {typeid(BoxSectionFlyweight), TSectionDefineForm::BoxPage},
    {typeid(PipeSectionFlyweight), TSectionDefineForm::PipePage},
    {typeid(AngleSectionFlyweight), TSectionDefineForm::AnglePage},
    {typeid(RectSectionFlyweight), TSectionDefineForm::RectPage},
    {typeid(ChannelSectionFlyweight), TSectionDefineForm::ChannelPage},
    {typeid(CircleSectionFlyweight), TSectionDefineForm::CirclePage},
    {typeid(TeeSectionFlyweight), TSectionDefineForm::TeePage},
    {typeid(RCRectangularSection), TSectionDefineForm::RCRectangularPage},
    {typeid(BCSectionThirdFlyweight), TSectionDefineForm::BCSection03Page},
    {typeid(RCTeeSection), TSectionDefineForm::RCTeePage},
    {typeid(RCSWSection), TSectionDefineForm::RCSWPage},
    {typeid(RCCIRCLESection), TSectionDefineForm::RCCirclePage},
    {typeid(RCBRICKWALLSection), TSectionDefineForm::RCBrickWallPage},
    {typeid(RCSHEARWALLSection), TSectionDefineForm::RCShearWallPage},
};

// The length units the unit box names.
struct UnitKind {
    const char* name;
    // Goes from a unit object to its name; ShowLengthUnit asks each entry in turn.
    bool (*is)(const LengthUnit&);
    // Goes from the name back to an object. Each call makes a new one, because ApplyLengthUnit
    // hands it over to the section.
    std::unique_ptr<LengthUnit> (*make)();
};
template <class Unit>
bool IsUnit(const LengthUnit& unit)
{
    return typeid(unit) == typeid(Unit);
}
template <class Unit>
std::unique_ptr<LengthUnit> MakeUnit()
{
    return std::make_unique<Unit>();
}
const UnitKind kUnits[] = {{"in", IsUnit<inUnit>, MakeUnit<inUnit>},
                           {"ft", IsUnit<ftUnit>, MakeUnit<ftUnit>},
                           {"mm", IsUnit<mmUnit>, MakeUnit<mmUnit>},
                           {"cm", IsUnit<cmUnit>, MakeUnit<cmUnit>},
                           {"m", IsUnit<mUnit>, MakeUnit<mUnit>}};

using Slots = TSectionDefineForm::SlotKind;

// Null for a section of another class. The slot helpers below count on that: reading an action
// slot then gives null, and setting or releasing one does nothing, so they may be called for any
// section.
BCSectionSecondFlyweight* ActionSection(SectionFlyweight& section)
{
    return dynamic_cast<BCSectionSecondFlyweight*>(&section);
}

MaterialFlyweight* SlotMaterial(SectionFlyweight& section, Slots kind, int slot)
{
    switch (kind) {
    case Slots::Base: return section.GetMaterial();
    // Slots count from 0 here but from 1 in GetActionMaterial: slot 0 reads material 1, and slot 4
    // reads material 5. SetActionSlot and ReleaseActionSlot keep the same pairing.
    case Slots::Action: return ActionSection(section) ? ActionSection(section)->GetActionMaterial(slot + 1) : nullptr;
    // The box number is cast straight to the enumerator, so the hinge boxes of a page must stand
    // in the order of HingeSlot.
    case Slots::Hinge: return section.GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot));
    }
    return nullptr;
}

// The action slots of a BCSection02 by number (0 Mz .. 4 P-T). A switch rather than a table of
// member-function pointers: the sanitized build reported an index of such a table out of bounds
// for a slot within them.
void SetActionSlot(BCSectionSecondFlyweight& section, int slot, MaterialFlyweight* material)
{
    switch (slot) {
    case 0: section.SetMaterial1(material); break;
    case 1: section.SetMaterial2(material); break;
    case 2: section.SetMaterial3(material); break;
    case 3: section.SetMaterial4(material); break;
    case 4: section.SetMaterial5(material); break;
    default: break;
    }
}

void ReleaseActionSlot(BCSectionSecondFlyweight& section, int slot)
{
    switch (slot) {
    case 0: section.ReleaseMaterial1(); break;
    case 1: section.ReleaseMaterial2(); break;
    case 2: section.ReleaseMaterial3(); break;
    case 3: section.ReleaseMaterial4(); break;
    case 4: section.ReleaseMaterial5(); break;
    default: break;
    }
}

void SetSlot(SectionFlyweight& section, Slots kind, int slot, MaterialFlyweight* material)
{
    switch (kind) {
    case Slots::Base: section.SetMaterial(material); break;
    case Slots::Action:
        if (BCSectionSecondFlyweight* action = ActionSection(section)) SetActionSlot(*action, slot, material);
        break;
    case Slots::Hinge: section.SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot), material); break;
    }
}

// The record's slot number (SectionFlyweight::KeepMissingName) of a page's material box.
int RecordSlot(Slots kind, int slot)
{
    switch (kind) {
    case Slots::Base: return SectionFlyweight::kBaseSlot;
    // The section's own slots follow a fixed base: action box 2 becomes kOwnSlot + 2. A hinge box
    // uses its index unchanged, so the names of the two kinds are looked up under different
    // numbers only through this mapping.
    case Slots::Action: return SectionFlyweight::kOwnSlot + slot;
    case Slots::Hinge: return slot;
    }
    return slot;
}

// The name the record keeps for the slot, or empty.
std::string MissingName(const SectionFlyweight& section, int slot)
{
    const auto found = section.MissingNames().find(slot);
    return found != section.MissingNames().end() ? found->second : std::string();
}

// Whether the box still shows the kept name, which names nothing in the model.
bool ShowsMissingName(const std::string& text, const std::string& missing)
{
    return !missing.empty() && Format::SameName(text, missing);
}

void ReleaseSlot(SectionFlyweight& section, Slots kind, int slot)
{
    switch (kind) {
    case Slots::Base: section.ReleaseMaterial(); break;
    case Slots::Action:
        if (BCSectionSecondFlyweight* action = ActionSection(section)) ReleaseActionSlot(*action, slot);
        break;
    case Slots::Hinge: section.ReleaseHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot)); break;
    }
}

QString TagText(const std::string& tag) { return QString::fromStdString(tag); }

QComboBox* NewPickBox(const std::string& name)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromStdString(name));
    MakeTypedComboBox(box);
    // By default Enter in an editable combo box appends the typed text as an item; the lists must
    // hold nothing but tags from the stores.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

}  // namespace

TSectionDefineForm::TSectionDefineForm(DialogContext* context)
    : TBaseDefinitionForm(context), SectionStore(SectionFlyweightFactory::Instance()),
      SurfaceStore(InteractionSurfaceDB::Instance()), MaterialStore(MaterialFlyweightFactory::Instance()),
      display_(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "Define Sections", true);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    RadioGroup1 = new RadioGroup(
        "Click to:", {"Add New Section", "Add Copy of Section", "Edit/Show Section", "Delete Section"}, 1, this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->SetItemIndex(AddNewMode);
    left->addWidget(RadioGroup1);
    left->addWidget(new QLabel("List"));
    SectionComboBox = NewPickBox("SectionComboBox");
    left->addWidget(SectionComboBox);
    UnitComboBox = new QComboBox;
    UnitComboBox->setObjectName("UnitComboBox");
    MakeTypedComboBox(UnitComboBox);
    for (const UnitKind& unit : kUnits) UnitComboBox->addItem(unit.name);
    UnitComboBox->hide();
    left->addWidget(UnitComboBox);
    left->addWidget(new QLabel("Display Color"));
    Display_Color_Panel = new QPushButton;
    Display_Color_Panel->setObjectName("Display_Color_Panel");
    Display_Color_Panel->setFlat(true);
    Display_Color_Panel->setAutoFillBackground(true);
    left->addWidget(Display_Color_Panel);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("OK");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("Cancel");
    BitBtn2->setObjectName("BitBtn2");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    left->addLayout(buttons);
    layout->addLayout(left);

    auto* sections = new QGroupBox("Sections");
    auto* sectionsLayout = new QHBoxLayout(sections);
    // The kinds are listed beside the pages: seventeen tabs do not fit a row, and the list reaches
    // every kind by mouse and keyboard. The list stands for the tab bar, which stays hidden.
    SectionKindList = new QListWidget;
    SectionKindList->setObjectName("SectionKindList");
    SectionKindList->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    SectionKindList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    sectionsLayout->addWidget(SectionKindList);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName("PageControl1");
    PageControl1->tabBar()->hide();
    sectionsLayout->addWidget(PageControl1, 1);
    // The pages (the concrete ones with their bar tables) take more of the width than the preview.
    layout->addWidget(sections, 3);
    SectionPanel = new ::SectionPanel;
    SectionPanel->setObjectName("SectionPanel");
    layout->addWidget(SectionPanel, 2);

    // The pages must be built in the order of PageIndex. BuildPage stores the boxes under its
    // index while AddPage appends the tab and the list row, so the three numbers agree only if
    // every page is added in its turn.
    BuildBeamColumnPages();
    BuildShapePages();
    BuildRCPages();
    BuildRebarTables();

    // The signals are connected once all pages exist. Adding the first tab already emits
    // currentChanged, and the handlers reach for the kind list, the page records and the preview.
    RadioGroup1->onClick = [this](int) { RadioGroup1Click(); };
    const auto choose = [this] { RunGuarded([this] { SectionComboBoxChange(); }); };
    // textActivated reports a pick and textEdited a keystroke. Neither is emitted when the program
    // sets the text, so refilling or clearing the list does not load a section.
    connect(SectionComboBox, &QComboBox::textActivated, this, choose);
    connect(SectionComboBox->lineEdit(), &QLineEdit::textEdited, this, choose);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        ShowKindList();
        PageControl1Change();
    });
    connect(SectionKindList, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current row. A row whose tab is hidden is refused as
        // well, so the list cannot lead to a page that ShowOnlyPage has taken away.
        if (row >= 0 && row < PageCount && PageControl1->isTabVisible(row)) PageControl1->setCurrentIndex(row);
    });
    connect(Display_Color_Panel, &QPushButton::clicked, this, [this] { Display_Color_PanelClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    for (int page = 0; page < BuiltPageCount; ++page) {
        // BuildPage leaves the pointer null when the layout gives no name for the button, so a
        // page may lack one or both.
        if (QPushButton* button = pages_[page].observers)
            connect(button, &QPushButton::clicked, this, [this, page] { ObserversClick(page); });
        if (QPushButton* button = pages_[page].property)
            connect(button, &QPushButton::clicked, this, [this, page] { PropertyClick(page); });
    }

    ShowDisplayColor();
    // The start-up: the mode's pages, every page empty, the model's length unit, the lists.
    if (SectionStore->GetSections().empty()) RadioGroup1->SetItemIndex(AddNewMode);
    // In Add New mode this clears the tags and the bars but not the other boxes, hence the
    // separate ClearAllPages() after it.
    RadioGroup1Click();
    ClearAllPages();
    // The unit box is hidden, yet it has a use: ApplyLengthUnit reads its text to give a section
    // its unit. The clone is destroyed at the end of this statement, which is late enough because
    // ShowLengthUnit keeps no pointer to it.
    ShowLengthUnit(UnitControlCenter->CloneLengthUnit().get());
    FillSectionList();
    FillMaterialLists();
    FillInteractionSurfaceLists();
    PageControl1->setCurrentIndex(BCSectionPage);
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

TSectionDefineForm::~TSectionDefineForm() = default;

// ---- Building the pages ----

std::vector<std::pair<std::string, QString>> TSectionDefineForm::HingeBoxes(const std::string& prefix)
{
    // P_T must stay last: BuildPage and MatPTChange take the last material box for the axial one.
    // The others stand in slot order. With the prefix "A", the suffix "Mz_i" gives the object name
    // "AMz_i" and the label "Mat-Mz-i".
    static const char* const kSuffixes[] = {"Mz_i", "Mz_j", "My_i", "My_j", "Vy_i", "Vy_j", "Vz_i", "Vz_j", "P_T"};
    std::vector<std::pair<std::string, QString>> boxes;
    for (const char* suffix : kSuffixes) {
        QString label = QString("Mat-") + suffix;
        label.replace('_', '-');
        boxes.emplace_back(prefix + suffix, label);
    }
    return boxes;
}

void TSectionDefineForm::BuildPage(int index, const PageLayout& layout)
{
    // Everything made here is recorded in pages_[index], through which the shared steps later
    // reach the boxes. Index 0 gives the sheet the name "TabSheet1".
    Page& page = pages_[index];
    auto* sheet = new QWidget;
    sheet->setObjectName(QString("TabSheet%1").arg(index + 1));
    auto* sheetLayout = new QVBoxLayout(sheet);
    auto* data = new QGroupBox(QString::fromUtf8(layout.group));
    auto* form = new QFormLayout(data);
    page.tag = new QLineEdit;
    page.tag->setObjectName(layout.tag);
    form->addRow("Tag", page.tag);
    page.surface = NewPickBox(layout.surface);
    form->addRow("Interaction Surface", page.surface);
    page.slotKind = layout.slotKind;
    for (const auto& [name, label] : layout.materials) {
        // The position in page.materials is the slot number handed to SlotMaterial, SetSlot and
        // ReleaseSlot, so the order of the layout decides which slot a box reads and writes.
        page.materials.push_back(NewPickBox(name));
        form->addRow(label, page.materials.back());
    }
    sheetLayout->addWidget(data);
    auto* numbers = new QGroupBox(layout.numbersGroup);
    auto* numbersForm = new QFormLayout(numbers);
    for (const auto& [name, caption] : layout.numbers) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromStdString(name));
        numbersForm->addRow(caption, edit);
        // Edits and captions are appended in step, since CheckedNumbers pairs them by index to
        // name the field it reads.
        page.numbers.push_back(edit);
        page.numberCaptions.push_back(caption);
    }
    sheetLayout->addWidget(numbers);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* text) -> QPushButton* {
        if (name == nullptr) return nullptr;
        auto* made = new QPushButton(text);
        made->setObjectName(name);
        buttons->addWidget(made);
        return made;
    };
    page.observers = button(layout.observers, "Observers");
    page.property = button(layout.property, "Property");
    sheetLayout->addLayout(buttons);
    sheetLayout->addStretch();
    AddPage(sheet, layout.caption);
    // The axial material fills the page's empty hinge boxes when the user picks or types it.
    if (page.slotKind == SlotKind::Hinge) {
        QComboBox* axial = page.materials.back();
        const auto fill = [this, index] { MatPTChange(index); };
        connect(axial, &QComboBox::textActivated, this, fill);
        connect(axial->lineEdit(), &QLineEdit::textEdited, this, fill);
    }
}

// ---- Modes and the list ----

void TSectionDefineForm::RadioGroup1Click()
{
    // Runs at start-up and when a mode is chosen. The store's default factors all go back to 1.0,
    // so nothing set there under one mode lasts into the next.
    SectionStore->defaultFactors.assign(SectionFlyweight::PropertyCount, 1.0);
    // Brings back the tabs that ShowOnlyPage hid while a section was shown.
    for (int page = 0; page < PageCount; ++page) PageControl1->setTabVisible(page, page < BuiltPageCount);
    const bool addNew = RadioGroup1->ItemIndex() == AddNewMode;
    // Add New keeps the numbers, materials and surfaces that stand on the pages and empties the
    // tags, so the values of the last section can serve for the next. The other modes begin with
    // empty pages, to be filled from a picked section.
    if (addNew)
        ClearAllTags();
    else
        ClearAllPages();
    // The list keeps its tags, so that the user picks one after choosing the mode; only the
    // text goes.
    SectionComboBox->clearEditText();
    SectionComboBox->setEnabled(!addNew);
    ShowKindList();
}

int TSectionDefineForm::PageOf(const SectionFlyweight& section)
{
    // typeid looks at the record's actual class, so an RCTeeSection gives RCTeePage, while a class
    // merely derived from a listed one matches nothing. The -1 for such a record is a valid answer
    // that callers must expect; it is not a page to index with.
    for (const KindPage& kind : kKindPages)
        if (typeid(section) == kind.type) return kind.page;
    return -1;
}

void TSectionDefineForm::SectionComboBoxChange()
{
    // Also runs at every keystroke in the list. While the text names no section, CurrentSection
    // stays null and the pages go on showing what they had.
    CurrentSection = nullptr;
    const std::string text = SectionComboBox->currentText().toStdString();
    if (text.empty()) return;
    CurrentSection = SectionStore->Find(text);
    if (CurrentSection == nullptr) return;
    WaitCursor wait;
    const bool copy = RadioGroup1->ItemIndex() == AddCopyMode;
    const int page = PageOf(*CurrentSection);
    if (page < 0)
        PlatformUi::Current().ShowMessage("Undefined Type!");
    else if (page < BeamColumnPageCount)
        ShowBeamColumnSection(page, copy);
    else if (page < FirstRCPage)
        ShowShapeSection(page, copy);
    else {
        // The page number has picked the record's family; for concrete pages a table of member
        // functions then supplies the step, one entry for showing the record itself and one for
        // showing it as a copy.
        const RCPageOperations& operations = RCOperationsOf(page);
        (this->*(copy ? operations.showCopy : operations.show))();
    }
    // The dialog's colour follows the record, also for a copy, because GiveSlots passes
    // DisplayColor on to the section it fills.
    DisplayColor = CurrentSection->displayColor;
    ShowDisplayColor();
    UpdatePreview();
    // Outside Edit and Delete the record was just a source for the page. Forgetting it keeps
    // "Observers" and "Property" from acting on the original while the user works on a new
    // section.
    if (RadioGroup1->ItemIndex() == AddNewMode || copy) CurrentSection = nullptr;
}

void TSectionDefineForm::FillSectionList()
{
    std::vector<std::string> tags;
    tags.reserve(SectionStore->GetSections().size());
    for (const SectionFlyweight* section : SectionStore->GetSections()) tags.push_back(section->GetTag());
    DefinitionRules::FillRecordList(SectionComboBox, nullptr, tags);
}

void TSectionDefineForm::FillMaterialLists()
{
    // Appends to the boxes without clearing them, unlike FillInteractionSurfaceLists, so a second
    // call would list the tags twice.
    QStringList tags;
    for (const MaterialFlyweight* material : MaterialStore->Records()) tags.push_back(TagText(material->GetTag()));
    for (Page& page : pages_)
        for (QComboBox* box : page.materials) {
            // Adding items to an empty combo box makes the first one current and so changes the
            // text; the text is saved and put back, or an empty box would seem to name a material.
            const QString text = box->currentText();
            box->addItems(tags);
            box->setEditText(text);
        }
}

void TSectionDefineForm::FillInteractionSurfaceLists()
{
    QStringList tags;
    for (const InteractionSurface* surface : SurfaceStore->GetSurfaces()) tags.push_back(TagText(surface->GetTag()));
    for (Page& page : pages_) {
        // clear() also empties the edit text of an editable box, so what the user had there is
        // kept and restored around the refill.
        const QString text = page.surface->currentText();
        page.surface->clear();
        page.surface->addItems(tags);
        page.surface->setEditText(text);
    }
}

// ---- OK and Cancel ----

void TSectionDefineForm::BitBtn1Click()
{
    // The add modes make a section from the visible page; Edit and Delete work on the stored one
    // named in the list. An early return leaves the dialog as it is, whereas a break, even after a
    // refused confirmation, goes on to ClosingSteps, which drops the selection and repaints the
    // views.
    WaitCursor wait;
    switch (RadioGroup1->ItemIndex()) {
    case AddNewMode:
        if (DefinitionRules::Confirm("Add New Section ")) AddSectionFromPage();
        break;
    case AddCopyMode:
        if (DefinitionRules::Confirm("Add Copy of Section")) AddSectionFromPage();
        break;
    case EditMode: {
        // Edit needs a section that has been shown, because OK writes the page into it. Delete
        // takes the name alone and has no such test.
        if (CurrentSection == nullptr) {
            PlatformUi::Current().ShowMessage("A Section must be selected!");
            return;
        }
        const std::string text = SectionComboBox->currentText().toStdString();
        if (text.empty()) return;
        // Found again by its tag, so a section that has left the store since it was shown is not
        // written to.
        CurrentSection = SectionStore->Find(text);
        if (CurrentSection == nullptr) return;
        ModifyCurrentSection();
        break;
    }
    case DeleteMode: {
        CurrentSection = nullptr;
        const std::string text = SectionComboBox->currentText().toStdString();
        if (text.empty()) return;
        CurrentSection = SectionStore->Find(text);
        if (CurrentSection == nullptr) return;
        DeleteSection();
        break;
    }
    default: break;
    }
    ClosingSteps();
}

void TSectionDefineForm::BitBtn2Click() { close(); }

// The store releases a removed section's slots, so its materials are noted first; each leaves the
// material store only when nothing else uses it.
void TSectionDefineForm::DeleteSection()
{
    SectionFlyweight& section = *CurrentSection;
    if (!DefinitionRules::Confirm("Delete " + section.GetTag() + "?")) return;
    const bool deleteMaterials = DefinitionRules::Confirm("Do you want to delete its materials?");
    std::vector<MaterialFlyweight*> held;
    for (const SlotKind kind : {SlotKind::Base, SlotKind::Action, SlotKind::Hinge}) {
        // Each section is asked for its one base slot, five action slots and all hinge slots,
        // whatever its class; SlotMaterial answers null for action slots it does not have, and
        // nulls are not collected.
        const int count = kind == SlotKind::Base ? 1 : kind == SlotKind::Action ? 5 : SectionFlyweight::HingeSlotCount;
        for (int slot = 0; slot < count; ++slot)
            if (MaterialFlyweight* material = SlotMaterial(section, kind, slot)) held.push_back(material);
    }
    // When the store does not remove the section, its materials are left alone and the pages keep
    // their contents. After a removal the reference above must not be used again.
    if (!SectionStore->Remove(&section)) return;
    if (deleteMaterials) {
        // One material may fill several slots. If nine hinge slots share it, nine equal pointers
        // are held, and sorting brings them together so that unique() leaves one. Without this the
        // loop would ask IsInUse() of a material it had just removed from the store.
        std::sort(held.begin(), held.end());
        held.erase(std::unique(held.begin(), held.end()), held.end());
        for (MaterialFlyweight* material : held)
            if (!material->IsInUse()) MaterialStore->Remove(material);
    }
    SectionComboBox->setEditText(QString());
    ClearAllPages();
}

void TSectionDefineForm::ClosingSteps()
{
    // Dropped first, since a deletion may just have ended the record it pointed to. The list is
    // then read again from the store to show added, renamed and deleted tags.
    CurrentSection = nullptr;
    FillSectionList();
    if (Context == nullptr) return;
    try {
        // A repaint that throws invalid_argument ends in a message here. The change to the store
        // has been made by then and stands.
        Context->RepaintViews();
    } catch (const std::invalid_argument&) {
        PlatformUi::Current().ShowMessage("Invalid Value");
    }
}

void TSectionDefineForm::AddSectionFromPage()
{
    const int page = PageControl1->currentIndex();
    if (page < 0 || page >= PageCount) return;
    // The order of PageIndex makes these tests enough: beam and column pages come first, then the
    // steel shapes, then the concrete pages from FirstRCPage on. A new page must go into the range
    // of its family.
    if (page < BeamColumnPageCount)
        AddBeamColumnSection(page);
    else if (page < FirstRCPage)
        AddShapeSection(page);
    else
        (this->*RCOperationsOf(page).add)();
}

// A record without a page of its kind (or shown on another page) is never written from a page.
void TSectionDefineForm::ModifyCurrentSection()
{
    const int page = PageControl1->currentIndex();
    if (PageOf(*CurrentSection) != page) {
        PlatformUi::Current().ShowMessage("Undefined Type!");
        return;
    }
    if (!DefinitionRules::Confirm("Modify " + CurrentSection->GetTag() + "?")) return;
    const bool written = page < BeamColumnPageCount ? ModifyBeamColumnSection(page)
                         : page < FirstRCPage       ? ModifyShapeSection(page)
                                                    : (this->*RCOperationsOf(page).modify)();
    // A refused page leaves the outline, properties and colour as they were. The steps below must
    // follow the write, because they work from the dimensions now in the record.
    if (!written) return;
    CurrentSection->BuildOutline();
    CurrentSection->ComputeProperties();
    CurrentSection->displayColor = DisplayColor;
}

// ---- Steps every page shares ----

void TSectionDefineForm::ClearPage(int index)
{
    Page& page = pages_[index];
    page.tag->clear();
    // The kept names go together with the boxes. One left behind would match the same name typed
    // for another section later, and WriteMaterials or WriteSurface would then store it there as a
    // missing name.
    page.missingMaterials.clear();
    page.missingSurface.clear();
    page.surface->setEditText(QString());
    for (QComboBox* box : page.materials) box->setEditText(QString());
    for (QLineEdit* edit : page.numbers) DefinitionRules::ResetNumber(edit, QString());
}

void TSectionDefineForm::ClearAllPages()
{
    for (int page = 0; page < BuiltPageCount; ++page) ClearPage(page);
    // The concrete pages also hold contents outside pages_, so each has its own clearing step.
    for (int page = FirstRCPage; page < PageCount; ++page) (this->*RCOperationsOf(page).clear)();
}

void TSectionDefineForm::ClearAllTags()
{
    // Walks the whole of pages_ without a null test, so every page must have been built before the
    // first mode change.
    for (Page& page : pages_) page.tag->clear();
    for (int page = FirstRCPage; page < PageCount; ++page) RCTagBox(page)->clear();
    DropRCBars();
}

void TSectionDefineForm::ShowOnlyPage(int page)
{
    // Hiding the current tab makes Qt move to another visible one, so the page may change during
    // this loop. Setting the index afterwards settles on the wanted page, and ShowKindList() is
    // called for the case where that page was current already and no signal came.
    for (int other = 0; other < PageCount; ++other) PageControl1->setTabVisible(other, other == page);
    PageControl1->setCurrentIndex(page);
    ShowKindList();
}

void TSectionDefineForm::AddPage(QWidget* sheet, const char* caption)
{
    // Tab and row are added together, so row n of the kind list stands for page n. ShowKindList
    // and the row handler rely on that.
    PageControl1->addTab(ScrollPage(sheet), QString::fromUtf8(caption));
    SectionKindList->addItem(QString::fromUtf8(caption));
}

void TSectionDefineForm::ShowKindList()
{
    // setCurrentRow() would otherwise emit currentRowChanged, whose handler sets the page, while
    // this function is itself called in answer to a page change. The block ends with the function.
    const QSignalBlocker quiet(SectionKindList);
    for (int page = 0; page < SectionKindList->count(); ++page)
        SectionKindList->item(page)->setHidden(!PageControl1->isTabVisible(page));
    SectionKindList->setCurrentRow(PageControl1->currentIndex());
}

void TSectionDefineForm::ShowPageSlots(int index, bool copy)
{
    Page& page = pages_[index];
    SectionFlyweight& section = *CurrentSection;
    // For a copy the section's own tag is only the starting point; CopyTag is given a test that
    // tells which tags are still free in the store.
    const std::string tag =
        copy ? DefinitionRules::CopyTag(section.GetTag(),
                                        [this](const std::string& t) { return SectionStore->IsNewTag(t); })
             : section.GetTag();
    page.tag->setText(TagText(tag));
    // An empty slot that keeps the name of a material or surface the model does not define shows
    // that name, so that OK writes it back as the record holds it.
    page.missingMaterials.assign(page.materials.size(), std::string());
    for (std::size_t slot = 0; slot < page.materials.size(); ++slot) {
        const MaterialFlyweight* material = SlotMaterial(section, page.slotKind, static_cast<int>(slot));
        if (material != nullptr) {
            page.materials[slot]->setEditText(TagText(material->GetTag()));
            continue;
        }
        page.missingMaterials[slot] = MissingName(section, RecordSlot(page.slotKind, static_cast<int>(slot)));
        // An empty slot that keeps the name "M1" shows "M1", and the page remembers it for
        // WriteMaterials to compare with; one that keeps no name shows the undefined text instead.
        page.materials[slot]->setEditText(page.missingMaterials[slot].empty() ? QString(kUndefined)
                                                                              : TagText(page.missingMaterials[slot]));
    }
    const InteractionSurface* surface = section.GetInteractionSurface();
    page.missingSurface = surface != nullptr ? std::string() : MissingName(section, SectionFlyweight::kSurfaceSlot);
    page.surface->setEditText(surface                        ? TagText(surface->GetTag())
                              : !page.missingSurface.empty() ? TagText(page.missingSurface)
                                                             : QString(kUndefined));
}

void TSectionDefineForm::GiveSlots(SectionFlyweight& section, int page)
{
    section.displayColor = DisplayColor;
    // With false, an empty box leaves the slot as the section has it; with true it releases the
    // slot. The test before WriteSurface does the same for the surface, since WriteSurface
    // releases on empty text.
    WriteMaterials(section, page, false);
    if (!pages_[page].surface->currentText().isEmpty()) WriteSurface(section, page);
    ApplyLengthUnit(section);
}

void TSectionDefineForm::WriteMaterials(SectionFlyweight& section, int index, bool emptyReleases)
{
    const Page& page = pages_[index];
    for (std::size_t slot = 0; slot < page.materials.size(); ++slot) {
        const std::string text = page.materials[slot]->currentText().toStdString();
        if (!text.empty()) {
            // A known tag puts its material into the slot. An unknown one puts null there, and the
            // name is kept on the record only if it is the missing name the page showed: "M1" left
            // untouched survives OK, while a mistyped "M2" is not remembered.
            MaterialFlyweight* material = MaterialStore->Find(text);
            SetSlot(section, page.slotKind, static_cast<int>(slot), material);
            // ClearPage empties missingMaterials but leaves the boxes, so the slot must be checked
            // against its size before it is used as an index.
            if (material == nullptr && slot < page.missingMaterials.size() &&
                ShowsMissingName(text, page.missingMaterials[slot]))
                section.KeepMissingName(RecordSlot(page.slotKind, static_cast<int>(slot)), text);
        } else if (emptyReleases)
            ReleaseSlot(section, page.slotKind, static_cast<int>(slot));
    }
}

void TSectionDefineForm::WriteSurface(SectionFlyweight& section, int page)
{
    const std::string text = pages_[page].surface->currentText().toStdString();
    if (text.empty()) {
        section.ReleaseInteractionSurface();
        return;
    }
    InteractionSurface* surface = SurfaceStore->Find(text);
    section.SetInteractionSurface(surface);
    if (surface == nullptr && ShowsMissingName(text, pages_[page].missingSurface))
        section.KeepMissingName(SectionFlyweight::kSurfaceSlot, text);
}

bool TSectionDefineForm::CheckModifiedTag(const SectionFlyweight& section, int page, std::string& tag) const
{
    // The tag is handed back through the parameter even when the check fails, so callers must go
    // by the result.
    tag = pages_[page].tag->text().toStdString();
    if (tag.empty()) {
        PlatformUi::Current().ShowMessage("A Section Tag must be entered!");
        return false;
    }
    if (DefinitionRules::RefuseUnwritableTag(tag)) return false;
    // A section may keep its own tag although the store already holds it. Section "B1" passes with
    // "B1", but is refused "B2" if another section bears that tag.
    if (tag != section.GetTag() && !SectionStore->IsNewTag(tag)) {
        PlatformUi::Current().ShowMessage("Duplicate Section Tag!");
        return false;
    }
    return true;
}

std::string TSectionDefineForm::TrimmedTag(int page) const
{
    const QString text = pages_[page].tag->text();
    // Cuts off spaces and control characters at both ends and leaves those inside. Two spaces,
    // "B1", a space and a tab have size 6; first stops at 2 and last at 4, so "B1" remains. Text
    // of blanks alone ends with first equal to last and gives an empty tag.
    int first = 0;
    int last = text.size();
    while (first < last && text[first].unicode() <= ' ') ++first;
    while (last > first && text[last - 1].unicode() <= ' ') --last;
    return text.mid(first, last - first).toStdString();
}

std::optional<std::vector<double>> TSectionDefineForm::NumbersOrMessage(int page) const
{
    try {
        // The message shown is the exception's own text. Exceptions of other types pass through to
        // the caller, so an empty result means the user has already been told.
        return CheckedNumbers(page);
    } catch (const std::invalid_argument& error) {
        PlatformUi::Current().ShowMessage(error.what());
        return std::nullopt;
    }
}

std::vector<double> TSectionDefineForm::CheckedNumbers(int index) const
{
    const Page& page = pages_[index];
    std::vector<double> numbers;
    numbers.reserve(page.numbers.size());
    for (std::size_t i = 0; i < page.numbers.size(); ++i)
        numbers.push_back(DefinitionRules::ShownNumber(page.numbers[i], page.numberCaptions[i]));
    // The checks need the complete list, since they judge the numbers by their place in it. A
    // check that objects throws, which is how NumbersOrMessage learns of it.
    if (index >= FirstShapePage) CheckShapeDimensions(index, numbers, page.numberCaptions);
    if (index < BeamColumnPageCount) CheckBeamColumnProperties(index, numbers);
    return numbers;
}

void TSectionDefineForm::MatPTChange(int index)
{
    Page& page = pages_[index];
    const QString axial = page.materials.back()->currentText();
    if (axial.isEmpty()) return;
    // The bound leaves out the last box, the axial one the text comes from; of nine boxes, slots 0
    // to 7 are looked at.
    for (std::size_t slot = 0; slot + 1 < page.materials.size(); ++slot)
        if (page.materials[slot]->currentText().isEmpty()) page.materials[slot]->setEditText(axial);
}

// ---- Unit and colour ----

void TSectionDefineForm::ShowLengthUnit(const LengthUnit* unit)
{
    if (unit == nullptr) return;
    for (const UnitKind& kind : kUnits)
        if (kind.is(*unit)) {
            UnitComboBox->setCurrentText(kind.name);
            return;
        }
    PlatformUi::Current().ShowMessage("No this Unit type");
}

void TSectionDefineForm::ApplyLengthUnit(SectionFlyweight& section)
{
    const QString text = UnitComboBox->currentText();
    for (const UnitKind& kind : kUnits)
        if (text == kind.name) {
            // Every section gets a unit object of its own. The name is compared exactly, so text
            // that differs from the table in case alone ends in the message.
            section.SetLengthUnit(kind.make());
            return;
        }
    PlatformUi::Current().ShowMessage("No this Unit type");
}

void TSectionDefineForm::ShowDisplayColor()
{
    int value = 0;
    // Packs the colour with red in the lowest byte and blue in the highest, cutting fractions off.
    // Red 1, green 0.5, blue 0 gives bytes 255, 127, 0 and the value 127 * 256 + 255 = 32767.
    for (int i = 2; i >= 0; --i) value = value * 256 + static_cast<int>(DisplayColor[i] * 255.0f);
    SetPanelColor(value);
}

void TSectionDefineForm::SetPanelColor(int value)
{
    // The packed value is kept because the colour dialog starts from it. Unpacking follows the
    // order of ShowDisplayColor: 32767 gives red 255, green 127, blue 0.
    panelColor_ = value;
    const QColor colour(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
    Display_Color_Panel->setStyleSheet(QString("background-color: %1; border: 1px solid gray;").arg(colour.name()));
}

// The colour dialog starts from the panel; cancelled, the panel's colour still becomes the
// display colour.
void TSectionDefineForm::Display_Color_PanelClick()
{
    PlatformUi::Color bytes{static_cast<std::uint8_t>(panelColor_ & 0xff),
                            static_cast<std::uint8_t>((panelColor_ >> 8) & 0xff),
                            static_cast<std::uint8_t>((panelColor_ >> 16) & 0xff)};
    if (const auto chosen = PlatformUi::Current().ChooseColor(bytes)) {
        bytes = *chosen;
        SetPanelColor(bytes[0] + 256 * bytes[1] + 65536 * bytes[2]);
    }
    // The colour comes back from whole bytes, so even a cancelled dialog may shift it slightly: a
    // component of 0.5 was packed as 127 and returns as 127/255, about 0.498.
    for (int i = 0; i < 3; ++i) DisplayColor[i] = static_cast<float>(bytes[i]) / 255.0f;
    UpdatePreview();
}

// ---- "Observers" and "Property" ----

void TSectionDefineForm::ObserversClick(int page)
{
    // CurrentSection may belong to another page than the button's, so the kinds are compared and a
    // mismatch does nothing.
    if (CurrentSection != nullptr && PageOf(*CurrentSection) == page) CurrentSection->ShowObservers();
}

// The reinforced-concrete pages have no pending factors to edit: without a shown record of the
// page's kind they say so.
void TSectionDefineForm::PropertyClick(int page)
{
    const bool current = CurrentSection != nullptr && PageOf(*CurrentSection) == page;
    if (page >= FirstRCPage && !current) {
        PlatformUi::Current().ShowMessage("Defined by default");
        return;
    }
    auto* form = new TModifyParametersForm(this);
    // A widget with a parent is drawn inside it unless flagged as a window; the flag makes the
    // form float above this dialog. It is set before show(), because changing window flags hides a
    // visible widget.
    if (!form->isWindow()) form->setWindowFlag(Qt::Tool);
    form->setAttribute(Qt::WA_DeleteOnClose);
    FactorForm = form;
    if (CurrentSection != nullptr && PageOf(*CurrentSection) == page)
        form->ShowFactorsOf(CurrentSection);
    else
        form->ShowFactors();
    form->show();
}

// ---- Preview ----

void TSectionDefineForm::PageControl1Change() { UpdatePreview(); }

void TSectionDefineForm::UpdatePreview()
{
    const int index = PageControl1->currentIndex();
    // All dimensions start at zero, so those a shape has no edit for stay zero. Pages before
    // FirstShapePage skip the reading altogether and are drawn with Shape::None.
    SectionOutline::Dimensions dimensions{};
    SectionOutline::Shape shape = SectionOutline::Shape::None;
    if (index >= FirstShapePage && index < BuiltPageCount) {
        const Page& page = pages_[index];
        shape = page.shape;
        // The pipe's second edit is its wall thickness (tw); the others follow t3, t2, tf, tw, t2b, tfb.
        const bool pipe = shape == SectionOutline::Shape::Pipe;
        // For a pipe with the edits 10 and 0.5, dimensions[0] becomes 10 and dimensions[3] becomes
        // 0.5, with zeros between. For other shapes edit i goes to dimensions[i].
        for (std::size_t i = 0; i < page.numbers.size(); ++i) {
            const auto value = FieldNumber::TryReal(page.numbers[i]->text().toStdString());
            // A field that does not read as a number, such as an empty one, leaves the last
            // drawing in place and shows no message. Concrete pages do the same below when
            // ReadRCPreview returns false.
            if (!value) return;
            dimensions[pipe && i == 1 ? 3 : i] = *value;
        }
    }
    int wing = 0;
    if (index >= FirstRCPage && !ReadRCPreview(index, shape, dimensions, wing)) return;
    SectionPanel->Draw(SectionOutline::Make(shape, dimensions, wing, PreviewBars()), DisplayColor);
}
