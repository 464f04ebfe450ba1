/*
 * Adds, copies, edits and deletes the material records of a shared store, with one tab page for
 * each of ten material kinds. A constant table drives it all: BuildWindow makes the pages from it,
 * and showing, reading and creating a record walk the same field lists, where a field's position
 * is the record's parameter position. The radio group sets the mode, the list text picks
 * SelectedRecord, and OK acts on the two. RecordUnitPair carries the units from the last shown
 * record, or from the current settings, to the next record created.
 */
#include "dialogs/TMaterialDefineForm.h"

#include "base/ExceptionWall.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/UnitPair.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogText.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace {

// ---- The page table ----

// One parameter of a kind: the caption of its label, the name of its edit, the column of the
// page it stands in (from 1), its label's colour and whether it holds a whole number. A page's
// fields are listed by parameter position, which is also their screen order column by column.
struct Field {
    // The caption is more than screen text: CheckLimits compares it to decide which limits apply,
    // and it names the field in error messages. Rewording one can switch off its check.
    const char* label;
    const char* edit;
    // Used as an index into the row counters of BuildWindow, which has counters for columns 1 to
    // 3.
    int column;
    const char* colour = nullptr;  // null: cream
    bool whole = false;
};

constexpr const char* Yellow = "#FFFF00";
constexpr const char* Fuchsia = "#FF00FF";
constexpr const char* Aqua = "#00FFFF";
constexpr const char* Lime = "#00FF00";
constexpr const char* Red = "#FF0000";
constexpr const char* Cream = "#FFFBF0";

using Values = std::vector<double>;
using Made = std::unique_ptr<MaterialFlyweight>;

// A kind built from its tag alone takes its numbers by position afterwards.
template <class Kind>
Made FromTag(const std::string& tag, const Values& v)
{
    auto record = std::make_unique<Kind>(tag);
    // The field order of the page is taken as the kind's own parameter numbering, so a field moved
    // in its table would land in another parameter.
    for (std::size_t p = 0; p < v.size(); ++p) record->SetParameter(p, v[p]);
    return record;
}

template <class Kind>
bool Is(const MaterialFlyweight& record)
{
    // Compares the exact class, so a record of a class derived from Kind does not match. At most
    // one page can therefore claim a record, whatever the order of the table.
    return typeid(record) == typeid(Kind);
}

// Everything that sets one kind's page apart: its texts and colours, its fields, the test that a
// record belongs to it and the function that makes one. The make function indexes the values
// without checking, so it must get one value for each field, as PageValues delivers.
struct PageKind {
    const char* tab;
    const char* group;
    const char* groupName;
    const char* groupColour;
    const char* tagEdit;
    std::span<const Field> fields;
    bool (*is)(const MaterialFlyweight&);
    Made (*make)(const std::string& tag, const Values& v);
    int secondColumnRow = 0;  // the grid row where the columns after the first begin
};

constexpr Field Elastic[] = {{"E", "edit_1E", 1}, {"Nu", "edit_1Nu", 1}};
constexpr Field Bilinear[] = {{"Ei", "edit_2Ei", 1},
                              {"SHR", "edit_2SHR", 1},
                              {"fyt", "edit_2fyt", 1},
                              {"fyc", "edit_2fyc", 1},
                              {"Nu", "edit_2Nu", 1}};
// Twelve fields, at positions 0 to 11. The make function picks them by number, so the modulus is
// 0, Nu is 10 and the whole-number subStep is 11, with the nine numbers between 0 and 10 passed as
// an array.
constexpr Field Hardening[] = {{"Ei", "edit_3Ei", 1},
                               {"fyt", "edit_3fyt", 1},
                               {"fyc", "edit_3fyc", 1},
                               {"Hsio1+", "edit_3Hsio1p", 1, Yellow},
                               {"Hsio2+", "edit_3Hsio2p", 1, Yellow},
                               {"Hsio1-", "edit_3Hsio1m", 2, Fuchsia},
                               {"Hsio2-", "edit_3Hsio2m", 2, Fuchsia},
                               {"Hkin1", "edit_3Hkin1", 2, Aqua},
                               {"Hkin2", "edit_3Hkin2", 2, Aqua},
                               {"B/Y", "edit_3BY", 2},
                               {"Nu", "edit_3Nu", 2},
                               {"subStep", "edit_3subStep", 2, Lime, true}};
// Thirteen fields: Ei is position 0, the eleven that follow go into the array and Nu is position
// 12.
constexpr Field Degrading[] = {{"Ei", "edit_4Ei", 1},
                               {"fyt", "edit_4Fyt", 1},
                               {"fyc", "edit_4Fyc", 1},
                               {"SHR+", "edit_4SHRp", 1, Yellow},
                               {"SHR-", "edit_4SHRm", 1, Yellow},
                               {"FStiff1", "edit_4FStiff1", 2, Aqua},
                               {"FStren1", "edit_4FStren1", 2, Aqua},
                               {"FPinch1", "edit_4FPinch1", 2, Aqua},
                               {"BV", "edit_4BV", 2},
                               {"FStiff2", "edit_4FStiff2", 2, Lime},
                               {"FStren2", "edit_4FStren2", 2, Lime},
                               {"FPinch2", "edit_4FPinch2", 2, Lime},
                               {"Nu", "edit_4Nu", 2}};
constexpr Field BilinearElastic[] = {{"Ei+", "edit_5Eip", 1, Yellow}, {"SHR+", "edit_5SHRp", 1, Yellow},
                                     {"fyt", "edit_5fyt", 1, Yellow}, {"Nu", "edit_5Nu", 1},
                                     {"Ei-", "edit_5Eim", 2, Aqua},   {"SHR-", "edit_5SHRm", 2, Aqua},
                                     {"fyc", "edit_5fyc", 2, Aqua}};
// The last field is a whole number, so it is read with truncation and shown without a decimal
// point.
constexpr Field Bilinear02[] = {{"Ei", "edit_6Ei", 1},   {"SHR", "edit_6SHR", 1},
                                {"fyt", "edit_6fyt", 1}, {"fyc", "edit_6fyc", 1},
                                {"Nu", "edit_6Nu", 1},   {"Buckle", "edit_6Buckle", 1, nullptr, true}};
// Fracture and Fracture02: Ei, fy, Nu, Ufac, then the backbone points B to E and B' to E'.
#define KORVAL_FRACTURE_FIELDS(p, c)                                                                                   \
    {"Ei", p "Ei", 1}, {"fy", p "fy", 1}, {"Nu", p "Nu", 1}, {"Ufac", p "Ufac", 1}, {"Bx", p "Bx", 2, Yellow},         \
        {"By", p "By", 2, Yellow}, {"Cx", p "Cx", 2, c}, {"Cy", p "Cy", 2, c}, {"Dx", p "Dx", 2, Aqua},                \
        {"Dy", p "Dy", 2, Aqua}, {"Ex", p "Ex", 2, Lime}, {"Ey", p "Ey", 2, Lime}, {"B'x", p "B2x", 3, Yellow},        \
        {"B'y", p "B2y", 3, Yellow}, {"C'x", p "C2x", 3, c}, {"C'y", p "C2y", 3, c}, {"D'x", p "D2x", 3, Aqua},        \
        {"D'y", p "D2y", 3, Aqua}, {"E'x", p "E2x", 3, Lime},                                                          \
    {                                                                                                                  \
        "E'y", p "E2y", 3, Lime                                                                                        \
    }
// The two fracture pages have the same twenty fields in the same order; only the prefix of the
// edit names and the colour of the C points differ.
constexpr Field Fracture[] = {KORVAL_FRACTURE_FIELDS("edit_7", Fuchsia)};
constexpr Field Fracture02[] = {KORVAL_FRACTURE_FIELDS("edit_9", Red)};
#undef KORVAL_FRACTURE_FIELDS
// Eighteen fields in three columns of five, seven and six. Only Einit and Nu have limits to keep;
// captions such as E5 and E8 are not among those CheckLimits tests.
constexpr Field Buckle[] = {{"Einit", "edit8_Einit", 1}, {"PCR", "edit8_PCR", 1}, {"fy", "edit8_fy", 1},
                            {"SHR", "edit8_SHR", 1},     {"U34", "edit8_U34", 1}, {"U45", "edit8_U45", 2},
                            {"P45", "edit8_P45", 2},     {"E5", "edit8_E5", 2},   {"U6", "edit8_U6", 2},
                            {"P6", "edit8_P6", 2},       {"U7", "edit8_U7", 2},   {"P7", "edit8_P7", 2},
                            {"U8", "edit8_U8", 3},       {"P8", "edit8_P8", 3},   {"E8", "edit8_E8", 3},
                            {"PCRF", "edit8_PCRF", 3},   {"GF", "edit8_GF", 3},   {"Nu", "edit8_Nu", 3}};
constexpr Field TensionOnly[] = {
    {"Ei", "Edit_10_Ei", 1}, {"SHR", "Edit_10_SHR", 1}, {"fy", "Edit_10_fy", 1}, {"Nu", "Edit_10_Nu", 1}};

// The index in this table is also the tab index and the index into Pages. The two page limits
// below count from the start of it, so inserting or moving a kind means revisiting them.
const PageKind kPages[TMaterialDefineForm::PageCount] = {
    {"1.Elastic", "[1] Elastic Material", "DEMGroupBox", "#800000", "edit_1Tag", Elastic, Is<ElasticFlyweight>,
     [](const std::string& tag, const Values& v) -> Made {
         return std::make_unique<ElasticFlyweight>(tag, v[0], v[1]);
     }},
    {"2.Bilinear", "[2] Bilinear Material", "DBMGroupBox", "#827809", "edit_2Tag", Bilinear, Is<BilinearFlyweight>,
     [](const std::string& tag, const Values& v) -> Made {
         return std::make_unique<BilinearFlyweight>(tag, v[0], v[1], v[2], v[3], v[4]);
     }},
    {"3.Hardening", "[3] Hardening Material", "DHMGroupBox", "#003E5B", "edit_3Tag", Hardening, Is<HardeningFlyweight>,
     [](const std::string& tag, const Values& v) -> Made {
         // The constructor takes the sub-step count ahead of the array, so position 11 is used
         // before 1 to 9. The cast to int stays in range because WholeOf has refused any number
         // outside 32 bits.
         return std::make_unique<HardeningFlyweight>(
             tag, v[0], static_cast<int>(v[11]),
             std::array<double, 9>{v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]}, v[10]);
     }},
    {"4.Degrading", "[4] Degrading Material", "DDMGroupBox", "#004040", "edit_4Tag", Degrading, Is<DegradingFlyweight>,
     [](const std::string& tag, const Values& v) -> Made {
         return std::make_unique<DegradingFlyweight>(
             tag, v[0], std::array<double, 11>{v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]},
             v[12]);
     }},
    {"5.Bilinear-Elastic", "[5] Bilinear-Elastic Material", "DBEMGroupBox", "#0A3D11", "edit_5Tag", BilinearElastic,
     Is<BilinearElasticFlyweight>, FromTag<BilinearElasticFlyweight>, 1},
    {"6.Bilinear02", "[6] Bilinear02 Material", "DBTMGroupBox", "#391458", "edit_6Tag", Bilinear02,
     Is<BilinearSecondFlyweight>, FromTag<BilinearSecondFlyweight>},
    {"7.Fracture", "[7] Fracture Material", "DFMGroupBox", "#31363C", "edit_7Tag", Fracture, Is<FractureFlyweight>,
     FromTag<FractureFlyweight>},
    {"8.Buckle", "[8] Buckle Material", "DBUKMGroupBox", "#5B1402", "edit8_Tag", Buckle, Is<BuckleFlyweight>,
     FromTag<BuckleFlyweight>},
    {"9.Fracture02", "[9] Fracture02 Material", "DFTMGroupBox", "#000000", "edit_9Tag", Fracture02,
     Is<FractureSecondFlyweight>, FromTag<FractureSecondFlyweight>},
    {"10.TensionOnlyBilinear", "[10] Tension-only Bilinear Material", "DTOBMGroupBox", "#00004F", "Edit_10_Tag",
     TensionOnly, Is<TensionOnlyBilinearFlyweight>,
     [](const std::string& tag, const Values& v) -> Made {
         return std::make_unique<TensionOnlyBilinearFlyweight>(tag, v[0], v[1], v[2], v[3]);
     }},
};

// The tag edits of these pages drop blanks; the last page's keeps them.
constexpr int kFilteredTagPages = 9;
// Showing a record of these pages makes its units the record unit pair.
constexpr int kPagesWithRecordUnits = 6;

// The values are the positions of the radio group's captions, so both orders must change together.
enum Mode { AddNew = 0, AddCopy = 1, EditShow = 2, Delete = 3 };

void Message(const char* text) { PlatformUi::Current().ShowMessage(text); }

// A whole number of the page: the number typed, truncated toward zero to 32 bits.
double WholeOf(const QLineEdit* edit, const QString& field)
{
    // Truncating comes first and the range is tested afterwards: 3.9 becomes 3, -3.9 becomes -3,
    // and 2147483647.5 is still accepted as 2147483647.
    const double value = std::trunc(DialogText::Number(edit, field));
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw std::invalid_argument(field.toStdString() + ": '" + edit->text().toStdString() +
                                    "' is not a whole number of the field's range");
    return value;
}

// The limits a material's number must keep: a modulus (E, Ei, Ei+, Ei-, Einit) is greater than
// 0, Poisson's ratio (Nu) lies between -1 and 0.5.
void CheckLimits(const Field& field, double value, const QLineEdit* edit)
{
    // Fields with other captions pass without a limit. The typed text goes along with the value so
    // that a complaint can quote what the user entered.
    const std::string label = field.label;
    const std::string text = edit->text().toStdString();
    if (label == "E" || label == "Ei" || label == "Ei+" || label == "Ei-" || label == "Einit")
        FieldNumber::CheckPositive(value, text, label);
    else if (label == "Nu")
        FieldNumber::CheckPoissonRatio(value, text, label);
}

// A stored whole number as the page shows it: truncated toward zero, no point.
QString WholeText(double value)
{
    const double whole = std::trunc(value);
    // Truncating -0.4 gives negative zero, which could be printed with a minus sign, so zero has a
    // text of its own.
    return whole == 0.0 ? QString("0") : QString::number(whole, 'f', 0);
}

}  // namespace

// The whole window is built by the delegated constructor before Context is set, so nothing called
// while building may rely on Context.
TMaterialDefineForm::TMaterialDefineForm(DialogContext& context) : TMaterialDefineForm() { Context = &context; }

// The order is fixed: FormCreate works on the pages and lists that BuildWindow creates, and
// centring comes after the window has its size.
TMaterialDefineForm::TMaterialDefineForm()
    : Store(MaterialFlyweightFactory::Instance()), Display(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "Define Materials", true);
    BuildWindow();
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::DesktopCenter);
}

// Creates the mode and list column on the left, then one tab for each entry of the page table, and
// connects the signals last, so that no handler runs on a half-built window.
void TMaterialDefineForm::BuildWindow()
{
    setAutoFillBackground(true);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor("#008080"));
    setPalette(teal);
    setStyleSheet(QString("QLabel { color: %1; font-weight: bold; }"
                          "QLineEdit { font-family: 'Arial Black'; font-weight: bold; color: black; }")
                      .arg(QString(Cream)));

    RadioGroup1 = new RadioGroup(
        "Click to:", {"Add New Material", "Add Copy of Material", "Edit/Show Material", "Delete Material"}, 1, this);
    RadioGroup1->setStyleSheet("QGroupBox { background-color: #FF8000; }");
    MaterialComboBox = new QComboBox(this);
    MaterialComboBox->setObjectName("MaterialComboBox");
    MakeTypedComboBox(MaterialComboBox);
    // The typed text is a tag to look up, not a new entry; the list itself is filled from the
    // store.
    MaterialComboBox->setInsertPolicy(QComboBox::NoInsert);
    BitBtn1 = new QPushButton("OK", this);
    BitBtn2 = new QPushButton("Cancel", this);

    auto* left = new QVBoxLayout;
    left->addWidget(RadioGroup1);
    left->addWidget(new QLabel("List", this));
    left->addWidget(MaterialComboBox);
    StatusLine = new QLabel(this);
    StatusLine->setObjectName("StatusLine");
    StatusLine->setWordWrap(true);
    StatusLine->setStyleSheet("QLabel#StatusLine { color: yellow; }");
    left->addWidget(StatusLine);
    left->addWidget(BitBtn1);
    left->addWidget(BitBtn2);
    left->addStretch();

    MatGroupBox = new QGroupBox("Materials", this);
    MatGroupBox->setObjectName("MatGroupBox");
    MatGroupBox->setStyleSheet("QGroupBox#MatGroupBox { background-color: #800040; }");
    PageControl1 = new QTabWidget(MatGroupBox);
    (new QVBoxLayout(MatGroupBox))->addWidget(PageControl1);

    for (int k = 0; k < PageCount; ++k) {
        const PageKind& kind = kPages[k];
        Page& page = Pages[k];
        page.TabSheet = new QWidget;
        page.TabSheet->setObjectName(QString("TabSheet%1").arg(k + 1));
        page.GroupBox = new QGroupBox(kind.group, page.TabSheet);
        page.GroupBox->setObjectName(kind.groupName);
        page.GroupBox->setStyleSheet(QString("QGroupBox#%1 { background-color: %2; color: %3; }")
                                         .arg(QString(kind.groupName), QString(kind.groupColour), QString(Cream)));
        (new QVBoxLayout(page.TabSheet))->addWidget(page.GroupBox);
        auto* grid = new QGridLayout(page.GroupBox);

        // A page column is a pair of grid columns, label and then edit: page column 1 uses grid
        // columns 0 and 1, page column 2 uses 2 and 3.
        const auto addField = [&](const char* caption, const char* name, const char* colour, int row, int column) {
            auto* label = new QLabel(caption, page.GroupBox);
            if (colour != nullptr) label->setStyleSheet(QString("color: %1;").arg(QString(colour)));
            auto* edit = new QLineEdit(page.GroupBox);
            // The object name is what Edit searches for, so it has to be unique within the window.
            edit->setObjectName(name);
            grid->addWidget(label, row, 2 * (column - 1));
            grid->addWidget(edit, row, 2 * (column - 1) + 1);
            return std::pair{label, edit};
        };
        page.Tag = addField("Tag", kind.tagEdit, nullptr, 0, 1).second;
        // The next free grid row for each page column; index 0 is unused as columns count from 1.
        // The first column starts at row 1, below the tag. The others start at the kind's own row:
        // with 1, as on the Bilinear-Elastic page, "Ei-" stands level with "Ei+", and with 0 the
        // column starts level with the tag.
        std::array<int, 4> nextRow{0, 1, kind.secondColumnRow, kind.secondColumnRow};
        for (const Field& field : kind.fields) {
            // Taking the row also advances that column's counter. The label and edit are then
            // appended in table order, so that Values[p] is the edit of parameter p.
            const auto [label, edit] =
                addField(field.label, field.edit, field.colour, nextRow[field.column]++, field.column);
            page.Labels.push_back(label);
            page.Values.push_back(edit);
        }
        // The row after the last one used takes up the spare height, which keeps the fields
        // together at the top.
        grid->setRowStretch(grid->rowCount(), 1);
        PageControl1->addTab(page.TabSheet, kind.tab);
        if (k < kFilteredTagPages) DefinitionRules::FilterBlanks(page.Tag);
    }

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(MatGroupBox, 1);
    resize(837, 458);

    // The handlers that can meet bad input run through RunGuarded. EditPageMaterial depends on it,
    // since it does not catch what PageValues throws.
    RadioGroup1->onClick = [this](int) { RunGuarded([this] { RadioGroup1Click(); }); };
    // Comes with each typed letter as well as with a pick, so the lookup also runs on unfinished
    // tags.
    connect(MaterialComboBox, &QComboBox::editTextChanged, this,
            [this] { RunGuarded([this] { MaterialComboBoxChange(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

// ---- Start-up and modes ----

void TMaterialDefineForm::FormCreate()
{
    // Sets the starting mode and then runs its handler by hand, so the start does not depend on
    // whether setting the index reports a click. The full clear follows because the Add New mode
    // by itself empties only tags.
    RadioGroup1->SetItemIndex(AddNew);
    PageControl1->setCurrentIndex(0);
    RadioGroup1Click();
    ClearAllPages();
    FillMaterialList();
    ShowCurrentUnitPair();
}

void TMaterialDefineForm::RadioGroup1Click()
{
    // ShowMaterial leaves a single tab visible; a change of mode brings all of them back.
    for (int k = 0; k < PageCount; ++k) PageControl1->setTabVisible(k, true);
    const int mode = RadioGroup1->ItemIndex();
    // Add New keeps the numbers on the pages, so the values of a record just shown can serve as
    // the start of a new one. The other modes begin with empty pages.
    if (mode == AddNew)
        ClearTagEdits();
    else
        ClearAllPages();
    SetListText("");
    MaterialComboBox->setEnabled(mode != AddNew);
    // SetListText keeps the list's signal from firing, so the selection is not dropped by the
    // change handler and has to be dropped here. Add Copy then needs a fresh pick, which
    // BitBtn1Click checks for.
    if (mode == AddNew || mode == AddCopy) SelectedRecord = nullptr;
    // A new material is not derived from a record, so it takes the units now in use rather than
    // those of the record last shown.
    if (mode == AddNew) ShowCurrentUnitPair();
}

// Runs the action of the chosen mode. After an add or edit the selection is dropped and the list
// refilled, even when the user declined the question, so the next edit or copy needs a new pick.
void TMaterialDefineForm::BitBtn1Click()
{
    const WaitCursor wait;
    switch (RadioGroup1->ItemIndex()) {
    case AddNew:
        if (DefinitionRules::Confirm("Add New Material")) AddMaterial();
        break;
    case AddCopy:
        if (SelectedRecord == nullptr) {
            Message("A Material must be selected!");
            return;
        }
        if (DefinitionRules::Confirm("Add Copy of Material")) AddMaterial();
        break;
    case EditShow: EditMaterial(); break;
    // Returns at once because DeleteMaterial drops the selection and refills the list itself.
    case Delete: DeleteMaterial(); return;
    default: return;
    }
    SelectedRecord = nullptr;
    FillMaterialList();
}

void TMaterialDefineForm::BitBtn2Click() { close(); }

// Works from the text in the list, looked up afresh in the store, and not from SelectedRecord.
// That pointer is dropped first, so it cannot be left pointing at a removed record.
void TMaterialDefineForm::DeleteMaterial()
{
    SelectedRecord = nullptr;
    const std::string tag = MaterialComboBox->currentText().toStdString();
    if (tag.empty()) return;
    MaterialFlyweight* record = Store->Find(tag);
    if (record == nullptr) return;
    // Removal is tried only after the user agrees, and the pages are cleared only when the store
    // reports success. Otherwise the record stays on the screen.
    if (DefinitionRules::Confirm("Delete " + tag + "?") && Store->Remove(record)) {
        SetListText("");
        ClearAllPages();
    }
    SelectedRecord = nullptr;
    FillMaterialList();
}

// ---- Pages ----

void TMaterialDefineForm::ClearPage(int page)
{
    if (page < 0 || page >= PageCount) return;
    Pages[page].Tag->clear();
    for (QLineEdit* edit : Pages[page].Values) edit->clear();
}

void TMaterialDefineForm::ClearAllPages()
{
    for (int k = 0; k < PageCount; ++k) ClearPage(k);
}

void TMaterialDefineForm::ClearTagEdits()
{
    for (int k = 0; k < kFilteredTagPages; ++k) Pages[k].Tag->clear();
}

QString TMaterialDefineForm::FormatNumber(float value) const
{
    return QString::fromStdString(Display.FormatNumber(value));
}

// Finds an edit by the object name given in the page table and returns null when there is none of
// that name.
QLineEdit* TMaterialDefineForm::Edit(const QString& name) const { return findChild<QLineEdit*>(name); }

// ---- Showing a record ----

void TMaterialDefineForm::MaterialComboBoxChange()
{
    // Dropped before the lookup, so an empty or unknown text leaves no record selected for OK to
    // act on.
    SelectedRecord = nullptr;
    StatusLine->clear();
    const std::string tag = MaterialComboBox->currentText().toStdString();
    if (tag.empty()) return;
    SelectedRecord = Store->Find(tag);
    if (SelectedRecord == nullptr) {
        // Said beside the list, not in a box: the user may be typing a tag letter by letter, and
        // a box would take the letters that follow.
        StatusLine->setText("TempMaterialFlyweight == NULL");
        return;
    }
    // The first kind whose exact class matches decides the page; the mode decides whether the tag
    // is shown as it is or as a copy's.
    for (int k = 0; k < PageCount; ++k) {
        if (kPages[k].is(*SelectedRecord)) {
            ShowMaterial(k, RadioGroup1->ItemIndex() == AddCopy);
            return;
        }
    }
    Message("Undefined Type!");
}

// Puts the selected record on its page and hides the other tabs. The current tab matters later:
// adding and editing take the page to read from it.
void TMaterialDefineForm::ShowMaterial(int page, bool copy)
{
    if (SelectedRecord == nullptr || page < 0 || page >= PageCount) return;
    for (int k = 0; k < PageCount; ++k) PageControl1->setTabVisible(k, false);
    PageControl1->setTabVisible(page, true);
    PageControl1->setCurrentIndex(page);

    Page& shown = Pages[page];
    shown.Tag->setText(QString::fromStdString(SelectedRecord->GetTag()));
    // The copy needs a tag of its own, so CopyTag is given the store's test for unused tags. Only
    // the edit changes here; the record that is copied keeps its tag.
    if (copy) {
        const std::string tag = DefinitionRules::CopyTag(shown.Tag->text().toStdString(),
                                                         [this](const std::string& t) { return Store->IsNewTag(t); });
        shown.Tag->setText(QString::fromStdString(tag));
    }
    const std::span<const Field> fields = kPages[page].fields;
    for (std::size_t p = 0; p < fields.size(); ++p) {
        const double value = SelectedRecord->GetParameter(p);
        if (fields[p].whole)
            shown.Values[p]->setText(WholeText(value));
        else
            DefinitionRules::ShowNumber(shown.Values[p], value, Display);
    }
    // The pair noted here is what StampRecordUnits uses later, so a copy made from one of the
    // first six pages gets the units of its source. The remaining pages leave the noted pair as it
    // was.
    if (page < kPagesWithRecordUnits) ShowRecordUnitPair(SelectedRecord);
}

// ---- Adding and editing ----

std::vector<double> TMaterialDefineForm::PageValues(int page) const
{
    // Reads the fields in table order, so the result's index is the parameter position. The first
    // field that cannot be read or breaks a limit ends the reading with an exception, and no
    // partial list is returned.
    const std::span<const Field> fields = kPages[page].fields;
    std::vector<double> values;
    values.reserve(fields.size());
    for (std::size_t p = 0; p < fields.size(); ++p) {
        const QLineEdit* edit = Pages[page].Values[p];
        values.push_back(fields[p].whole ? WholeOf(edit, fields[p].label)
                                         : DefinitionRules::ShownNumber(edit, fields[p].label));
        // Checked straight after reading, so the message concerns the first bad field in page
        // order.
        CheckLimits(fields[p], values.back(), edit);
    }
    return values;
}

void TMaterialDefineForm::AddMaterial() { AddPageMaterial(PageControl1->currentIndex()); }

// Tests the tag first, then reads the numbers, and only then creates a record. Each refusal up to
// that point returns with the page untouched, so the user can correct the entry and press OK
// again.
void TMaterialDefineForm::AddPageMaterial(int page)
{
    if (page < 0 || page >= PageCount) return;
    const std::string tag = Pages[page].Tag->text().toStdString();
    if (tag.empty()) {
        Message("A Material Tag must be entered!");
        return;
    }
    if (DefinitionRules::RefuseUnwritableTag(tag)) return;
    if (!Store->IsNewTag(tag)) {
        Message("Duplicate Material Tag!");
        return;
    }
    if (DefinitionRules::RefuseTagReadAsNone(tag, "a material")) return;
    std::vector<double> values;
    // Caught here so that an incomplete page gets its own message and the typed values stay for
    // mending.
    try {
        values = PageValues(page);
    } catch (const std::invalid_argument& error) {
        // The field to mend follows the message.
        PlatformUi::Current().ShowMessage(std::string("Please define a material completely!\n") + error.what());
        return;
    }
    std::unique_ptr<MaterialFlyweight> record = kPages[page].make(tag, values);
    // The units are set before the store receives the record, so it is complete when added.
    StampRecordUnits(*record);
    if (Store->Add(record.get())) {
        // Once the store has accepted the record it is the owner, so the pointer gives it up
        // without freeing it. When Add fails the pointer still owns the record and frees it at the
        // end of the method.
        static_cast<void>(record.release());
        const QString added = QString::fromStdString(tag);
        // Without the block, adding the item and setting the text would run
        // MaterialComboBoxChange, which would select the new record and hide the other tabs in the
        // middle of the add.
        const QSignalBlocker blocker(MaterialComboBox);
        MaterialComboBox->addItem(added);
        MaterialComboBox->setEditText(added);
    } else {
        Message("Input error!");
    }
    ClearAllPages();
}

void TMaterialDefineForm::EditMaterial()
{
    if (SelectedRecord == nullptr) return;
    // A record another dialog deleted, or one of a model since closed, is no longer the
    // model's: there is nothing to edit.
    if (Store->Find(SelectedRecord->GetTag()) != SelectedRecord) return;
    if (!DefinitionRules::Confirm("Edit " + SelectedRecord->GetTag() + "?")) return;
    // The visible tab is the one ShowMaterial chose for the selected record; EditPageMaterial
    // still tests that the two agree.
    EditPageMaterial(PageControl1->currentIndex());
}

// Every check and every field is read before the record changes: a refused tag or a field that
// holds no number leaves it as it was.
void TMaterialDefineForm::EditPageMaterial(int page)
{
    // A parameter position has a meaning only within its own kind, so values from a page of
    // another kind must not be written to the record.
    if (page < 0 || page >= PageCount || !kPages[page].is(*SelectedRecord)) return;
    const std::string tag = Pages[page].Tag->text().toStdString();
    if (tag.empty()) {
        Message("A Material Tag must be entered!");
        return;
    }
    if (DefinitionRules::RefuseUnwritableTag(tag)) return;
    // The store already knows the record's own tag, so the test for duplicates would refuse every
    // edit that keeps it. The test is made only when the tag has changed.
    const bool renamed = tag != SelectedRecord->GetTag();
    if (renamed && !Store->IsNewTag(tag)) {
        Message("Duplicate Material Tag!");
        return;
    }
    // A material read from a file under "0" keeps its tag; none is renamed to it.
    if (renamed && DefinitionRules::RefuseTagReadAsNone(tag, "a material")) return;
    // Throws on a bad field, and at this point neither the tag nor any parameter has been changed.
    const std::vector<double> values = PageValues(page);
    // Goes through the store, which looks records up by tag, rather than changing the tag on the
    // record alone.
    if (renamed) Store->Rename(SelectedRecord, tag);
    for (std::size_t p = 0; p < values.size(); ++p) SelectedRecord->SetParameter(p, values[p]);
}

// ---- The material list and the record unit pair ----

void TMaterialDefineForm::SetListText(const QString& text)
{
    // Changing the text must not run the lookup. The change handler would also have cleared the
    // status line, so that is done by hand below.
    const QSignalBlocker blocker(MaterialComboBox);
    MaterialComboBox->setEditText(text);
    StatusLine->clear();
}

void TMaterialDefineForm::FillMaterialList()
{
    std::vector<std::string> tags;
    tags.reserve(Store->Records().size());
    for (const MaterialFlyweight* record : Store->Records()) tags.push_back(record->GetTag());
    DefinitionRules::FillRecordList(MaterialComboBox, nullptr, tags);
}

namespace {

// The pair of the two units, or nothing when either is missing; "No this Unit type" for a pair
// of unknown classes.
bool PairOf(const ForceUnit* force, const LengthUnit* length, std::string& pair)
{
    // On either failure the caller's text is left alone, so RecordUnitPair keeps the pair it held
    // before.
    if (force == nullptr || length == nullptr) return false;
    const int index = UnitPair::IndexOf(*force, *length);
    if (index < 0) {
        Message("No this Unit type");
        return false;
    }
    pair = UnitPair::Text(index);
    return true;
}

}  // namespace

void TMaterialDefineForm::ShowCurrentUnitPair()
{
    // The clones belong to this method and live until it ends; PairOf only looks at them to find
    // the text.
    const std::unique_ptr<ForceUnit> force = UnitControlCenter->CloneForceUnit();
    const std::unique_ptr<LengthUnit> length = UnitControlCenter->CloneLengthUnit();
    PairOf(force.get(), length.get(), RecordUnitPair);
}

void TMaterialDefineForm::ShowRecordUnitPair(const MaterialFlyweight* record)
{
    // A record without one of its units changes nothing, and the pair noted earlier stays in
    // force.
    if (record != nullptr) PairOf(record->GetForceUnit(), record->GetLengthUnit(), RecordUnitPair);
}

// Turns the noted text back into a pair by comparing it with the text of each known pair, then
// gives the record newly made units of that index.
void TMaterialDefineForm::StampRecordUnits(MaterialFlyweight& record)
{
    for (int i = 0; i < UnitPair::Count; ++i) {
        if (UnitPair::Text(i) == RecordUnitPair) {
            record.SetUnits(UnitPair::MakeForceUnit(i), UnitPair::MakeLengthUnit(i));
            return;
        }
    }
    // Reached when the noted text is none of the known pairs. The record then takes the units now
    // in use, so it is still given a pair, and the user is told.
    record.ReplaceUnits(UnitControlCenter->CloneForceUnit(), UnitControlCenter->CloneLengthUnit());
    Message("No this Unit type");
}
