// The reinforced-concrete pages of the section dialog (11 "矩形", 12 "雙T型", 13 "單翼", 14 "圓形",
// 15 "磚牆", 16 "剪力"). A page shows, copies, edits and deletes a record of its kind; a new record
// is only ever made from a shown copy. The typed values are stored as typed (cm, kgf), the record
// computes its outline, its properties and its hinge materials.
//
// Every value is read before anything is made or changed: a refused add constructs nothing, so
// no hinge material named after a refused tag is left in the material store, and a modify that
// meets a value that is not a number names it and leaves the record as it was. A new record keeps
// the property factors its constructor gives (the cracked-section factors of its kind).
//
// Bars: each section owns its own. Show copies the record's bars into the working list, Add and
// Modify give the record copies of the working list, ordered by Top, then Left.

#include "dialogs/TSectionDefineForm.h"

#include "base/FieldNumber.h"
#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogText.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/Rebar.h"
#include "records/SectionDimensions.h"
#include "records/SectionFlyweightFactory.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"
#include "school/RCSHEARWALLSection.h"
#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace {

// Makes a control, names it after the member that holds it.
#define KORVAL_NAMED(member) member, #member

// Stores the new control in the member passed by reference and returns it too, so a call can sit
// inside addRow or an initializer list while later methods still reach the box through its member.
// The edit gets no parent here; the layout it is added to gives it one.
QLineEdit* NewEdit(QLineEdit*& member, const char* name)
{
    member = new QLineEdit;
    member->setObjectName(name);
    return member;
}

// Fills the box with the bar sizes in BarSizes order. The column pages ask for a fixed list, so
// their text can be parsed as "#" and a number; the shear wall asks for editable boxes, whose text
// is stored as typed.
QComboBox* NewSizeBox(QComboBox*& member, const char* name, bool editable)
{
    member = new QComboBox;
    member->setObjectName(name);
    member->addItems(TSectionDefineForm::BarSizes());
    if (editable) {
        MakeTypedComboBox(member);
        // A designation typed by hand stays in the edit field and does not become a new item, so
        // the list keeps the same eleven sizes.
        member->setInsertPolicy(QComboBox::NoInsert);
    }
    return member;
}

// Hands the new group's layout back through form. Page builders reuse one form variable, so every
// addRow after a NewGroup call lands in the newest group; the order of those calls decides where a
// row appears.
QGroupBox* NewGroup(const char* caption, QFormLayout*& form)
{
    auto* group = new QGroupBox(caption);
    form = new QFormLayout(group);
    return group;
}

// Same pattern as NewEdit. The click handlers are connected at the end of BuildRCPages, once the
// buttons exist.
QPushButton* NewButton(QPushButton*& member, const char* name, const char* text)
{
    member = new QPushButton(text);
    member->setObjectName(name);
    return member;
}

// The values of a column page (11 to 14), read before anything changes.
struct ColumnValues {
    // The order is t3, t2, tf, tw. A rectangle fills the first two, a circle just t3. MakeColumn
    // and StoreColumn index the vector without a bounds check, so whoever fills it must keep both
    // order and length.
    std::vector<double> dimensions;  // in constructor order
    float fcp = 0.0f;
    float fyl = 0.0f;
    float fyt = 0.0f;
    float cover = 0.0f;
    float hoop = 0.0f;  // the whole number after "#"
    float spacing = 0.0f;
    std::int32_t num_hoop = 0;
    // 1 when the check box is ticked, otherwise 0.
    std::int32_t TR = 0;
    // The radio group's item index: 0 for "+Z", 1 for "-Z ". Kinds other than the single wing
    // leave it at 1 and never store it.
    int wing = 1;  // the single wing's direction
};

// What ReadShearWall collects before a shear wall is made or changed. The three bar sizes stay
// text, since the record keeps designations and not numbers.
struct ShearWallValues {
    std::vector<double> dimensions;  // lw, t2, tf, tw, t2b, tfb
    float f_c = 0.0f, H = 0.0f, Hn = 0.0f, mu = 0.0f;
    std::string db_sz;
    float f_y = 0.0f;
    std::string dbh_sz;
    float f_yh = 0.0f, nh = 0.0f;
    std::string dbv_sz;
    float f_yv = 0.0f, nv = 0.0f;
};

// What ReadBrickWall collects. bond and confinement hold the record's own codes, not box indexes:
// bond runs from 1 to 4 and confinement from 2 to 5 for the items offered.
struct BrickWallValues {
    float t = 0.0f, f_mc = 0.0f, f_bc = 0.0f, sigma_N = 0.0f;
    std::int32_t bond = 0, confinement = 0;
    float widthOffset = 0.0f, heightOffset = 0.0f;
};

// Reads the box through ShownNumber, with field as the name an error message uses, then narrows to
// float because the records hold these values in single precision.
float Float(const QLineEdit* edit, const QString& field)
{
    return static_cast<float>(DefinitionRules::ShownNumber(edit, field));
}

// A combo box's item index, or the conversion error naming the box when none is chosen.
std::int32_t Choice(const QComboBox* box, const QString& field)
{
    const int index = box->currentIndex();
    // In a box that can be typed into, the text may differ from the item at the current index;
    // such text counts as no choice. An index of -1 means nothing is selected.
    if (index < 0 || box->currentText() != box->itemText(index))
        throw std::invalid_argument(field.toStdString() + ": no item is chosen");
    return index;
}

// The column kinds, one template per record class.
template <class Record>
constexpr int ColumnDimensionCount()
{
    // Gives 2 for the rectangle, 1 for the circle and 4 for the double T and the single wing. Load
    // and store use it inside if constexpr, so t2, tf and tw are not even compiled for a record
    // type that lacks them.
    if constexpr (std::is_same_v<Record, RCRectangularSection>) return 2;
    if constexpr (std::is_same_v<Record, RCCIRCLESection>) return 1;
    return 4;
}

// Calls the record's constructor, which takes the dimensions and fcp (and the wing's direction for
// the single wing). The remaining reinforcement values do not pass through it, so the caller
// follows with StoreColumn.
template <class Record>
std::unique_ptr<SectionFlyweight> MakeColumn(const std::string& tag, const ColumnValues& v)
{
    const std::vector<double>& d = v.dimensions;
    if constexpr (std::is_same_v<Record, RCRectangularSection>)
        return std::make_unique<Record>(tag, d[0], d[1], v.fcp);
    else if constexpr (std::is_same_v<Record, RCCIRCLESection>)
        return std::make_unique<Record>(tag, d[0], v.fcp);
    else if constexpr (std::is_same_v<Record, RCSWSection>)
        return std::make_unique<Record>(tag, d[0], d[1], d[2], d[3], v.fcp, v.wing);
    else
        return std::make_unique<Record>(tag, d[0], d[1], d[2], d[3], v.fcp);
}

// Writes the values into a record of the page's kind. The cast is unchecked: the section must
// really be a Record. With dimensions false, as right after MakeColumn, the values the constructor
// already took are skipped; with true, as in a modify, they are written as well. Properties are
// not recomputed here.
template <class Record>
void StoreColumn(SectionFlyweight& section, const ColumnValues& v, bool dimensions)
{
    auto& r = static_cast<Record&>(section);
    if (dimensions) {
        const std::vector<double>& d = v.dimensions;
        r.t3 = d[0];
        if constexpr (ColumnDimensionCount<Record>() >= 2) r.t2 = d[1];
        if constexpr (ColumnDimensionCount<Record>() == 4) {
            r.tf = d[2];
            r.tw = d[3];
        }
        // The direction and fcp belong to the skipped part because MakeColumn already passed them
        // to the constructor.
        if constexpr (std::is_same_v<Record, RCSWSection>) r.FlangeDirection = v.wing;
        r.fcp = v.fcp;
    }
    r.fyl = v.fyl;
    r.fyt = v.fyt;
    r.cover = v.cover;
    r.hoop = v.hoop;
    r.spacing = v.spacing;
    r.num_hoop = v.num_hoop;
    r.TR = v.TR;
}

// The reverse of StoreColumn with dimensions true: it reads the same fields in the same order.
// ShowRCSection fills the page from it, and ModifyRCSection keeps its result to restore a section
// whose new properties are refused, so a field added to one must be added to the other.
template <class Record>
ColumnValues LoadColumn(const SectionFlyweight& section)
{
    const auto& r = static_cast<const Record&>(section);
    ColumnValues v;
    v.dimensions.push_back(r.t3);
    if constexpr (ColumnDimensionCount<Record>() >= 2) v.dimensions.push_back(r.t2);
    if constexpr (ColumnDimensionCount<Record>() == 4) {
        v.dimensions.push_back(r.tf);
        v.dimensions.push_back(r.tw);
    }
    if constexpr (std::is_same_v<Record, RCSWSection>) v.wing = r.FlangeDirection;
    v.fcp = r.fcp;
    v.fyl = r.fyl;
    v.fyt = r.fyt;
    v.cover = r.cover;
    v.hoop = r.hoop;
    v.spacing = r.spacing;
    v.num_hoop = r.num_hoop;
    v.TR = r.TR;
    return v;
}

// One row of functions per column kind. They take the base type, so the page methods can handle
// four record classes without naming them; each function casts to its own class inside.
struct ColumnKind {
    const std::type_info& type;
    std::unique_ptr<SectionFlyweight> (*make)(const std::string&, const ColumnValues&);
    void (*store)(SectionFlyweight&, const ColumnValues&, bool);
    ColumnValues (*load)(const SectionFlyweight&);
};
template <class Record>
ColumnKind KindOf()
{
    return {typeid(Record), MakeColumn<Record>, StoreColumn<Record>, LoadColumn<Record>};
}
// The rows stand in page order from FirstRCPage: page 13 gives index 2, the single wing. The table
// is built on the first call. There is no range check, so callers test IsColumnPage first.
const ColumnKind& ColumnKindAt(int page)
{
    static const ColumnKind kinds[] = {KindOf<RCRectangularSection>(), KindOf<RCTeeSection>(), KindOf<RCSWSection>(),
                                       KindOf<RCCIRCLESection>()};
    return kinds[page - TSectionDefineForm::FirstRCPage];
}

// True for pages 11 to 14. The brick wall (15) and the shear wall (16) have records of another
// shape and take their own branches in the page methods.
bool IsColumnPage(int page)
{
    return page >= TSectionDefineForm::FirstRCPage && page < TSectionDefineForm::RCBrickWallPage;
}

// The hoop box's item for a stored bar number: 3 to 11, 14 and 18 have one; another number
// above 11 keeps the box as it is (nullopt), one below 3 selects none (-1).
std::optional<int> HoopItem(float hoop)
{
    // Tested before rounding, because lround has no defined result for an infinity or a NaN.
    if (!std::isfinite(hoop)) return -1;
    const long n = std::lround(hoop);
    // The items "#3" to "#11" are consecutive, so the index is the number less 3: 3 gives 0 and 11
    // gives 8. "#14" and "#18" follow at 9 and 10, which ties this function to the order in
    // BarSizes.
    if (n >= 3 && n <= 11) return static_cast<int>(n - 3);
    if (n == 14) return 9;
    if (n == 18) return 10;
    // For example 12 has no item, so the caller leaves the box alone, while 2 falls through to -1
    // and empties the selection.
    if (n > 11) return std::nullopt;
    return -1;
}

// The position is the stored code less 1: the first item is bond 1, the last is bond 4. Reordering
// the items would change the meaning of stored records.
const char* const kBondItems[] = {"[1] 英國式砌法(English Bond)", "[2] 法國式砌法(Flemish Bond)", "[3] 二順一丁砌法",
                                  "[4] 順砌法(Stretching Bond)"};
// The position is the stored code less 2: the first item is confinement 2, the last is 5. Show and
// read apply the same shift, so both must change together.
const char* const kConfinementItems[] = {"台度磚牆(windowsill)", "三面圍束(wing wall)", "四面圍束(4-sides)",
                                         "無側邊圍束磚牆"};

// Goes through ResetNumber rather than clearing the widget directly, as the number boxes are
// filled through DefinitionRules too.
void ClearEdit(QLineEdit* edit) { DefinitionRules::ResetNumber(edit, QString()); }

}  // namespace

// One list shared by the size boxes. Its order is relied on by HoopItem, and its "#" prefix by
// ReadColumn, which drops the first character and parses the rest.
const QStringList& TSectionDefineForm::BarSizes()
{
    static const QStringList sizes = {"#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10", "#11", "#14", "#18"};
    return sizes;
}

// ---- Building the pages ----

void TSectionDefineForm::BuildRCPages()
{
    // For each column page the controls are made first and handed to the page's RCColumnPage, then
    // BuildRCColumnPage lays them out; it would meet null pointers if called sooner. The pages are
    // built in the order of their numbers, 11 to 16.
    RCColumnPage& rect = RCColumnAt(RCRectangularPage);
    rect.tag = NewEdit(KORVAL_NAMED(Edit_11_Tag));
    rect.dimensions = {NewEdit(KORVAL_NAMED(Edit_11_t3)), NewEdit(KORVAL_NAMED(Edit_11_t2))};
    // The captions label the rows and also name the field in an error message, so there must be
    // one for each dimension box, in the same order.
    rect.dimensionCaptions = {"Depth (t3)", "Width (t2)"};
    rect.fcp = NewEdit(KORVAL_NAMED(LabeledEdit_fcp));
    rect.fyl = NewEdit(KORVAL_NAMED(LabeledEdit_fyl));
    rect.fyt = NewEdit(KORVAL_NAMED(LabeledEdit_fyt));
    rect.cover = NewEdit(KORVAL_NAMED(LabeledEdit_cover));
    rect.hoop = NewSizeBox(KORVAL_NAMED(ComboBox_hoop), false);
    rect.spacing = NewEdit(KORVAL_NAMED(LabeledEdit_spacing));
    rect.num_hoop = NewEdit(KORVAL_NAMED(LabeledEdit_num_hoop));
    // The check box is kept twice: the page's TR serves the code common to the column kinds, the
    // named member serves code that wants this one box.
    rect.TR = CheckBox_TR = new QCheckBox("Transverse Reinforcement");
    CheckBox_TR->setObjectName("CheckBox_TR");
    rect.Es = NewEdit(KORVAL_NAMED(LabeledEdit_Es));
    rect.property = NewButton(KORVAL_NAMED(Button17), "Property");
    rect.rebarArea = RebarArea11 = new QGroupBox;
    BuildRCColumnPage(RCRectangularPage, "矩形");

    // No captions are set for the double T or the single wing; BuildRCColumnPage supplies the four
    // that both use.
    RCColumnPage& tee = RCColumnAt(RCTeePage);
    tee.tag = NewEdit(KORVAL_NAMED(RC_TEE_Tag));
    tee.dimensions = {NewEdit(KORVAL_NAMED(RC_TEE_t3)), NewEdit(KORVAL_NAMED(RC_TEE_t2)),
                      NewEdit(KORVAL_NAMED(RC_TEE_tf)), NewEdit(KORVAL_NAMED(RC_TEE_tw))};
    tee.fcp = NewEdit(KORVAL_NAMED(RC_TEE_fcp));
    tee.fyl = NewEdit(KORVAL_NAMED(RC_TEE_fyl));
    tee.fyt = NewEdit(KORVAL_NAMED(RC_TEE_fyt));
    tee.cover = NewEdit(KORVAL_NAMED(RC_TEE_cover));
    tee.hoop = NewSizeBox(KORVAL_NAMED(RC_TEE_hoop), false);
    tee.spacing = NewEdit(KORVAL_NAMED(RC_TEE_spacing));
    tee.num_hoop = NewEdit(KORVAL_NAMED(RC_TEE_num_hoop));
    tee.TR = RC_TEE_TR = new QCheckBox("Transverse Reinforcement");
    RC_TEE_TR->setObjectName("RC_TEE_TR");
    tee.Es = NewEdit(KORVAL_NAMED(LabeledEdit7));
    tee.property = NewButton(KORVAL_NAMED(Button40), "Property");
    tee.rebarArea = RebarArea12 = new QGroupBox;
    BuildRCColumnPage(RCTeePage, "雙T型");

    RCColumnPage& wing = RCColumnAt(RCSWPage);
    wing.tag = NewEdit(KORVAL_NAMED(RC_SW_Tag));
    wing.dimensions = {NewEdit(KORVAL_NAMED(RC_SW_t3)), NewEdit(KORVAL_NAMED(RC_SW_t2)),
                       NewEdit(KORVAL_NAMED(RC_SW_tf)), NewEdit(KORVAL_NAMED(RC_SW_tw))};
    wing.fcp = NewEdit(KORVAL_NAMED(RC_SW_fcp));
    wing.fyl = NewEdit(KORVAL_NAMED(RC_SW_fyl));
    wing.fyt = NewEdit(KORVAL_NAMED(RC_SW_fyt));
    wing.cover = NewEdit(KORVAL_NAMED(RC_SW_cover));
    wing.hoop = NewSizeBox(KORVAL_NAMED(RC_SW_hoop), false);
    wing.spacing = NewEdit(KORVAL_NAMED(RC_SW_spacing));
    wing.num_hoop = NewEdit(KORVAL_NAMED(RC_SW_num_hoop));
    wing.TR = RC_SW_TR = new QCheckBox("Transverse Reinforcement");
    RC_SW_TR->setObjectName("RC_SW_TR");
    wing.Es = NewEdit(KORVAL_NAMED(RC_SW_Es));
    wing.property = NewButton(KORVAL_NAMED(Button27), "Property");
    wing.rebarArea = RebarArea13 = new QGroupBox;
    RC_SW_Flange_RadioGroup = new RadioGroup("Direction of Singe Wing", {"+Z", "-Z "}, 2, nullptr);
    RC_SW_Flange_RadioGroup->setObjectName("RC_SW_Flange_RadioGroup");
    // Matches the default wing of ColumnValues. The item is chosen before onClick is set, so this
    // first choice cannot reach the click handler.
    RC_SW_Flange_RadioGroup->SetItemIndex(1);
    RC_SW_Flange_RadioGroup->onClick = [this](int) { RC_SW_Flange_RadioGroupClick(); };
    // The radio group has to exist by now, since the layout adds it for this page.
    BuildRCColumnPage(RCSWPage, "單翼");

    RCColumnPage& circle = RCColumnAt(RCCirclePage);
    circle.tag = NewEdit(KORVAL_NAMED(RC_CIRCLE_Tag));
    // A single dimension: the loops over dimensions in the layout, read, show and clear code then
    // run once, with no special case for the circle.
    circle.dimensions = {NewEdit(KORVAL_NAMED(RC_CIRCLE_t3))};
    circle.dimensionCaptions = {"Diameter (t3)"};
    circle.fcp = NewEdit(KORVAL_NAMED(RC_CIRCLE_fcp));
    circle.fyl = NewEdit(KORVAL_NAMED(RC_CIRCLE_fyl));
    circle.fyt = NewEdit(KORVAL_NAMED(RC_CIRCLE_fyt));
    circle.cover = NewEdit(KORVAL_NAMED(RC_CIRCLE_cover));
    circle.hoop = NewSizeBox(KORVAL_NAMED(RC_CIRCLE_hoop), false);
    circle.spacing = NewEdit(KORVAL_NAMED(RC_CIRCLE_spacing));
    circle.num_hoop = NewEdit(KORVAL_NAMED(RC_CIRCLE_num_hoop));
    circle.TR = RC_CIRCLE_TR = new QCheckBox("Transverse Reinforcement");
    RC_CIRCLE_TR->setObjectName("RC_CIRCLE_TR");
    circle.Es = NewEdit(KORVAL_NAMED(RC_CIRCLE_Es));
    circle.property = NewButton(KORVAL_NAMED(Button31), "Property");
    circle.rebarArea = RebarArea14 = new QGroupBox;
    BuildRCColumnPage(RCCirclePage, "圓形");

    BuildRCBRICKWALLPage();
    BuildRCSHEARWALLPage();

    // Every dimension change redraws the preview; the circle's diameter shares the rectangle's
    // depth handler, the single wing's boxes those of the double T.
    using Handler = void (TSectionDefineForm::*)();
    // The array copies the pointers as they stand, so it must come after all six pages have been
    // built. The brick wall's boxes have no entry: changing them calls no handler from here.
    const std::pair<QLineEdit*, Handler> redraws[] = {
        {Edit_11_t3, &TSectionDefineForm::Edit_11_t3Change},
        {RC_CIRCLE_t3, &TSectionDefineForm::Edit_11_t3Change},
        {Edit_11_t2, &TSectionDefineForm::Edit_11_t2Change},
        {RC_TEE_t3, &TSectionDefineForm::RC_TEE_t3Change},
        {RC_SW_t3, &TSectionDefineForm::RC_TEE_t3Change},
        {RC_TEE_t2, &TSectionDefineForm::RC_TEE_t2Change},
        {RC_SW_t2, &TSectionDefineForm::RC_TEE_t2Change},
        {RC_TEE_tf, &TSectionDefineForm::RC_TEE_tfChange},
        {RC_SW_tf, &TSectionDefineForm::RC_TEE_tfChange},
        {RC_TEE_tw, &TSectionDefineForm::RC_TEE_twChange},
        {RC_SW_tw, &TSectionDefineForm::RC_TEE_twChange},
        {RC_SHEARWALL_lw, &TSectionDefineForm::RC_SHEARWALL_lwChange},
        {RC_SHEARWALL_t2, &TSectionDefineForm::RC_SHEARWALL_t2Change},
        {RC_SHEARWALL_tf, &TSectionDefineForm::RC_SHEARWALL_tfChange},
        {RC_SHEARWALL_tw, &TSectionDefineForm::RC_SHEARWALL_twChange},
        {RC_SHEARWALL_t2b, &TSectionDefineForm::RC_SHEARWALL_t2bChange},
        {RC_SHEARWALL_tfb, &TSectionDefineForm::RC_SHEARWALL_tfbChange},
    };
    // The handler is copied into the lambda under its own name, since a structured binding cannot
    // be captured directly before C++20. With the dialog as context object, the connection ends
    // when the dialog is destroyed.
    for (const auto& [edit, handler] : redraws)
        connect(edit, &QLineEdit::textChanged, this, [this, handler = handler] { (this->*handler)(); });

    // "Property" of the column pages and the shear wall, "Observers" of the shear wall: on the
    // shown record of the page's kind.
    for (int page = FirstRCPage; page < RCBrickWallPage; ++page)
        connect(RCColumnAt(page).property, &QPushButton::clicked, this, [this, page] { PropertyClick(page); });
    // Button36 and Button37 are made by BuildRCSHEARWALLPage, so these connections must follow
    // that call.
    connect(Button36, &QPushButton::clicked, this, [this] { ObserversClick(RCShearWallPage); });
    connect(Button37, &QPushButton::clicked, this, [this] { PropertyClick(RCShearWallPage); });
}

// Lays out one column page from the controls in its RCColumnPage; tag, boxes, TR, property and
// rebarArea must be set before the call. The four column kinds share this layout and differ just
// in their dimensions and, for the single wing, the direction.
void TSectionDefineForm::BuildRCColumnPage(int page, const char* caption)
{
    RCColumnPage& p = RCColumnAt(page);
    // A page that brought its own captions keeps them. The fallback has four entries, which fits
    // the pages with t3, t2, tf and tw; a new page with another number of boxes must set its own.
    if (p.dimensionCaptions.empty())
        p.dimensionCaptions = {"Outside Stem (t3)", "Outside Flange (t2)", "Flange Thickness (tf)",
                               "Stem Thickness (tw)"};
    auto* sheet = new QWidget;
    // The object name counts from 1 while pages count from 0: page 11 becomes "TabSheet12". The
    // bar area below uses the page number itself, so the same page has "RebarArea11".
    sheet->setObjectName(QString("TabSheet%1").arg(page + 1));
    auto* sheetLayout = new QHBoxLayout(sheet);
    auto* left = new QVBoxLayout;
    QFormLayout* form = nullptr;
    QGroupBox* data = NewGroup("Property Data", form);
    form->addRow("Tag", p.tag);
    form->addRow(new QLabel("Only for VELDRUM"));
    left->addWidget(data);
    QGroupBox* dimensions = NewGroup("Dimensions", form);
    for (std::size_t i = 0; i < p.dimensions.size(); ++i) form->addRow(p.dimensionCaptions[i], p.dimensions[i]);
    // The direction is stored with the dimensions, and just the single wing has one.
    if (page == RCSWPage) form->addRow(RC_SW_Flange_RadioGroup);
    left->addWidget(dimensions);
    QGroupBox* reinforcement = NewGroup("Concrete Reinforcement", form);
    form->addRow("fcp", p.fcp);
    form->addRow("fyl", p.fyl);
    form->addRow("fyt", p.fyt);
    form->addRow("cover", p.cover);
    form->addRow("Confinement Bar Size", p.hoop);
    form->addRow("spacing", p.spacing);
    form->addRow("num_hoop", p.num_hoop);
    form->addRow(p.TR);
    form->addRow("Es", p.Es);
    // A starting text for display. ReadColumn does not read this box and ClearRCPage does not
    // empty it, so what it holds survives an add or a clear.
    p.Es->setText("2040000");
    left->addWidget(reinforcement);
    left->addWidget(p.property);
    left->addStretch();
    sheetLayout->addLayout(left);
    p.rebarArea->setObjectName(QString("RebarArea%1").arg(page));
    // The stretch factor of 1 gives the spare width to the bar area; the column of boxes keeps its
    // natural width.
    sheetLayout->addWidget(p.rebarArea, 1);
    AddPage(sheet, caption);
}

// Unlike the column pages, the brick wall makes its controls in place, one inside each addRow. It
// has no bar area, which is why the bar steps in show, add, modify and clear pass this page by.
void TSectionDefineForm::BuildRCBRICKWALLPage()
{
    auto* sheet = new QWidget;
    sheet->setObjectName("TabSheet16");
    auto* sheetLayout = new QVBoxLayout(sheet);
    QFormLayout* form = nullptr;
    QGroupBox* data = NewGroup("Property Data", form);
    form->addRow("Tag", NewEdit(KORVAL_NAMED(RC_BRICKWALL_Tag)));
    form->addRow(new QLabel("Only for VELDRUM"));
    form->addRow("Thickness", NewEdit(KORVAL_NAMED(RC_BRICKWALL_thick)));
    form->addRow("f_mc", NewEdit(KORVAL_NAMED(RC_BRICKWALL_f_mc)));
    form->addRow("f_bc", NewEdit(KORVAL_NAMED(RC_BRICKWALL_f_bc)));
    form->addRow("P", NewEdit(KORVAL_NAMED(RC_BRICKWALL_SIGMA_N)));
    // Left non-editable, so the index alone identifies the choice; Choice turns an empty selection
    // into an error when the page is read.
    RC_BRICKWALL_Bond = new QComboBox;
    RC_BRICKWALL_Bond->setObjectName("RC_BRICKWALL_Bond");
    for (const char* item : kBondItems) RC_BRICKWALL_Bond->addItem(QString::fromUtf8(item));
    form->addRow("Bond", RC_BRICKWALL_Bond);
    RC_BRICKWALL_Confinement = new QComboBox;
    RC_BRICKWALL_Confinement->setObjectName("RC_BRICKWALL_Confinement");
    for (const char* item : kConfinementItems) RC_BRICKWALL_Confinement->addItem(QString::fromUtf8(item));
    form->addRow("Confinement", RC_BRICKWALL_Confinement);
    // Wb goes with the record's widthOffset and Hb with its heightOffset; show and read keep the
    // same pairing.
    form->addRow("Width Offset", NewEdit(KORVAL_NAMED(RC_BRICKWALL_Wb_offset)));
    form->addRow("Height Offset", NewEdit(KORVAL_NAMED(RC_BRICKWALL_Hb_offset)));
    sheetLayout->addWidget(data);
    sheetLayout->addStretch();
    AddPage(sheet, "磚牆");
}

// Makes and lays out the shear wall's controls in one pass. The row captions for the dimensions
// are the names ReadShearWall uses in its errors, so a message can be matched to a box.
void TSectionDefineForm::BuildRCSHEARWALLPage()
{
    auto* sheet = new QWidget;
    sheet->setObjectName("TabSheet17");
    auto* sheetLayout = new QHBoxLayout(sheet);
    auto* left = new QVBoxLayout;
    QFormLayout* form = nullptr;
    QGroupBox* data = NewGroup("Property Data", form);
    form->addRow("Tag", NewEdit(KORVAL_NAMED(RC_SHEARWALL_Tag)));
    form->addRow(new QLabel("Only for VELDRUM"));
    left->addWidget(data);
    QGroupBox* dimensions = NewGroup("Dimensions", form);
    form->addRow("lw", NewEdit(KORVAL_NAMED(RC_SHEARWALL_lw)));
    form->addRow("t2", NewEdit(KORVAL_NAMED(RC_SHEARWALL_t2)));
    form->addRow("tf", NewEdit(KORVAL_NAMED(RC_SHEARWALL_tf)));
    form->addRow("tw", NewEdit(KORVAL_NAMED(RC_SHEARWALL_tw)));
    form->addRow("t2b", NewEdit(KORVAL_NAMED(RC_SHEARWALL_t2b)));
    form->addRow("tfb", NewEdit(KORVAL_NAMED(RC_SHEARWALL_tfb)));
    left->addWidget(dimensions);
    QGroupBox* reinforcement = NewGroup("Concrete Reinforcement", form);
    form->addRow("f_c", NewEdit(KORVAL_NAMED(RC_SHEARWALL_f_c)));
    form->addRow("H", NewEdit(KORVAL_NAMED(RC_SHEARWALL_H)));
    form->addRow("Hn", NewEdit(KORVAL_NAMED(RC_SHEARWALL_Hn)));
    form->addRow("mu", NewEdit(KORVAL_NAMED(RC_SHEARWALL_mu)));
    // A model file may carry any designation: the boxes show the stored text as it is.
    form->addRow("db size", NewSizeBox(KORVAL_NAMED(RC_SHEARWALL_db_sz), true));
    form->addRow("f_y", NewEdit(KORVAL_NAMED(RC_SHEARWALL_f_y)));
    form->addRow("dbh size", NewSizeBox(KORVAL_NAMED(RC_SHEARWALL_dbh_sz), true));
    form->addRow("f_yh", NewEdit(KORVAL_NAMED(RC_SHEARWALL_f_yh)));
    form->addRow("nh", NewEdit(KORVAL_NAMED(RC_SHEARWALL_nh)));
    form->addRow("dbv size", NewSizeBox(KORVAL_NAMED(RC_SHEARWALL_dbv_sz), true));
    form->addRow("f_yv", NewEdit(KORVAL_NAMED(RC_SHEARWALL_f_yv)));
    form->addRow("nv", NewEdit(KORVAL_NAMED(RC_SHEARWALL_nv)));
    left->addWidget(reinforcement);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(NewButton(KORVAL_NAMED(Button36), "Observers"));
    buttons->addWidget(NewButton(KORVAL_NAMED(Button37), "Property"));
    left->addLayout(buttons);
    left->addStretch();
    sheetLayout->addLayout(left);
    // Made last but needed before the bar grids are refreshed, as this page shows bars like the
    // column pages do.
    RebarArea16 = new QGroupBox;
    RebarArea16->setObjectName("RebarArea16");
    sheetLayout->addWidget(RebarArea16, 1);
    AddPage(sheet, "剪力");
}

// Every page that is neither a column nor the brick wall gets the shear wall's box, so a page
// outside 11 to 16 would not be noticed here.
QLineEdit* TSectionDefineForm::RCTagBox(int page) const
{
    if (IsColumnPage(page)) return rcColumns_[page - FirstRCPage].tag;
    return page == RCBrickWallPage ? RC_BRICKWALL_Tag : RC_SHEARWALL_Tag;
}

// Lets the frame run a page's actions without a switch over the page. Each row lists clear, add,
// show, show as a copy, modify and refresh of the bar grid, in that order.
const TSectionDefineForm::RCPageOperations& TSectionDefineForm::RCOperationsOf(int page)
{
    using F = TSectionDefineForm;
    // The rows follow the page numbers from FirstRCPage. The brick wall's last entry is nullptr
    // since it has no bars, so a caller must test that pointer before using it.
    static constexpr RCPageOperations kOperations[] = {
        {&F::ClearRCRectangularSectionPage, &F::AddRCRectangularSection, &F::ShowRCRectangularSection,
         &F::ShowRCRectangularSectionCopy, &F::ModifyRCRectangularSection, &F::RefreshRCRectangularSectionBarGrid},
        {&F::ClearRCTeeSectionPage, &F::AddRCTeeSection, &F::ShowRCTeeSection, &F::ShowRCTeeSectionCopy,
         &F::ModifyRCTeeSection, &F::RefreshRCTeeSectionBarGrid},
        {&F::ClearRCSWSectionPage, &F::AddRCSWSection, &F::ShowRCSWSection, &F::ShowRCSWSectionCopy,
         &F::ModifyRCSWSection, &F::RefreshRCSWSectionBarGrid},
        {&F::ClearRCCIRCLESectionPage, &F::AddRCCIRCLESection, &F::ShowRCCIRCLESection, &F::ShowRCCIRCLESectionCopy,
         &F::ModifyRCCIRCLESection, &F::RefreshRCCIRCLESectionBarGrid},
        {&F::ClearRCBRICKWALLSectionPage, &F::AddRCBRICKWALLSection, &F::ShowRCBRICKWALLSection,
         &F::ShowRCBRICKWALLSectionCopy, &F::ModifyRCBRICKWALLSection, nullptr},
        {&F::ClearRCSHEARWALLSectionPage, &F::AddRCSHEARWALLSection, &F::ShowRCSHEARWALLSection,
         &F::ShowRCSHEARWALLSectionCopy, &F::ModifyRCSHEARWALLSection, &F::RefreshRCSHEARWALLSectionBarGrid},
    };
    // Catches a page added without a row, or the reverse. It compares the counts, not the order,
    // so a swapped pair of rows would still compile.
    static_assert(std::size(kOperations) == PageCount - FirstRCPage);
    return kOperations[page - FirstRCPage];
}

// ---- Bars ----

void TSectionDefineForm::TakeRCBars(const SectionFlyweight& section, int page)
{
    // The working list is loaded before the refresh, so the page's grid shows this section's bars
    // and not those of the section shown before.
    LoadRebars(section);
    RefreshBarsOf(page);
}

// Passes the working list on to the section. The assignment replaces the section's bars as a
// whole, so modifying the same section twice does not double them. The working list itself is left
// for the caller to empty.
void TSectionDefineForm::GiveRCBars(SectionFlyweight& section, int page)
{
    RefreshBarsOf(page);
    section.rebars = RebarsForNewSection();
}

// Empties the working list, then refreshes every grid and not just the current page's, because the
// pages draw on the same list.
void TSectionDefineForm::DropRCBars()
{
    ClearRebars();
    RefreshAllBarGrids();
}

// ---- Clear ----

void TSectionDefineForm::ClearRCPage(int page)
{
    // Resets a page to its empty state. The single wing's direction is not touched, so it carries
    // over to the next section; the bars go with the page, except on the brick wall, which has
    // none.
    if (IsColumnPage(page)) {
        RCColumnPage& p = RCColumnAt(page);
        ClearEdit(p.tag);
        for (QLineEdit* edit : p.dimensions) ClearEdit(edit);
        for (QLineEdit* edit : {p.fcp, p.fyl, p.fyt, p.cover, p.spacing, p.num_hoop}) ClearEdit(edit);
        // Index 0 is "#3", so a cleared page still has a size that ReadColumn can parse.
        p.hoop->setCurrentIndex(0);
        p.TR->setChecked(false);
        DropRCBars();
    } else if (page == RCBrickWallPage) {
        for (QLineEdit* edit : {RC_BRICKWALL_Tag, RC_BRICKWALL_thick, RC_BRICKWALL_f_mc, RC_BRICKWALL_f_bc,
                                RC_BRICKWALL_SIGMA_N, RC_BRICKWALL_Hb_offset, RC_BRICKWALL_Wb_offset})
            ClearEdit(edit);
        RC_BRICKWALL_Bond->setCurrentIndex(0);
        RC_BRICKWALL_Confinement->setCurrentIndex(0);
    } else {
        for (QLineEdit* edit :
             {RC_SHEARWALL_Tag, RC_SHEARWALL_lw, RC_SHEARWALL_t2, RC_SHEARWALL_tf, RC_SHEARWALL_tw, RC_SHEARWALL_t2b,
              RC_SHEARWALL_tfb, RC_SHEARWALL_f_c, RC_SHEARWALL_H, RC_SHEARWALL_Hn, RC_SHEARWALL_mu, RC_SHEARWALL_f_y,
              RC_SHEARWALL_f_yh, RC_SHEARWALL_nh, RC_SHEARWALL_f_yv, RC_SHEARWALL_nv})
            ClearEdit(edit);
        for (QComboBox* box : {RC_SHEARWALL_db_sz, RC_SHEARWALL_dbh_sz, RC_SHEARWALL_dbv_sz}) {
            box->setCurrentIndex(0);
            // The text is set as well as the index, so the box reads "#3" whatever designation was
            // typed or shown in it before.
            box->setEditText(box->itemText(0));
        }
        DropRCBars();
    }
}

// ---- Reading and showing the values ----

namespace {

// Raises the error naming the first dimension of a concrete page that no section can have.
void CheckDimensions(int page, const std::vector<double>& dimensions, const std::vector<QString>& captions)
{
    using SectionDimensions::Kind;
    // One kind per page from 11 on. The fifth entry just holds the brick wall's place so that the
    // shear wall lands on index 5; the return below keeps it from being used.
    static constexpr Kind kKinds[] = {Kind::RCRect,   Kind::RCTee,  Kind::RCSingleWing,
                                      Kind::RCCircle, Kind::RCRect, Kind::RCShearWall};
    // The brick wall has no outline dimensions to check here; ReadBrickWall tests its thickness
    // itself.
    if (page == TSectionDefineForm::RCBrickWallPage) return;
    // The names run parallel to the dimensions, so the check can say which box holds the wrong
    // value.
    std::vector<std::string> names;
    for (const QString& caption : captions) names.push_back(caption.toStdString());
    SectionDimensions::Check(kKinds[page - TSectionDefineForm::FirstRCPage], dimensions, names);
}

// Reads a column page into plain values and touches no record, so a caller that reads first can
// stop at an error with nothing to undo. A missing wing choice raises invalid_argument with the
// field's name, the same type that AddRCSection turns into a message.
ColumnValues ReadColumn(int page, const TSectionDefineForm::RCColumnPage& p, const RadioGroup* wing, bool withWing)
{
    ColumnValues v;
    for (std::size_t i = 0; i < p.dimensions.size(); ++i)
        v.dimensions.push_back(DefinitionRules::ShownNumber(p.dimensions[i], p.dimensionCaptions[i]));
    // The dimensions are tested as a set once they have been read, and before the reinforcement
    // boxes; a page with both a bad dimension and a bad fcp reports the dimension.
    CheckDimensions(page, v.dimensions, p.dimensionCaptions);
    v.fcp = Float(p.fcp, "fcp");
    v.fyl = Float(p.fyl, "fyl");
    v.fyt = Float(p.fyt, "fyt");
    v.cover = Float(p.cover, "cover");
    // Drops the "#" and parses the rest: "#10" becomes "10" and is stored as 10.0.
    v.hoop = static_cast<float>(DialogText::Integer(p.hoop->currentText().mid(1), "Confinement Bar Size"));
    v.spacing = Float(p.spacing, "spacing");
    v.num_hoop = DialogText::Integer(p.num_hoop, "num_hoop");
    v.TR = p.TR->isChecked() ? 1 : 0;
    // withWing is true just for the single wing's page. Elsewhere the radio group is ignored, so
    // its state cannot stop another kind from being read.
    if (withWing) {
        if (wing->ItemIndex() < 0) throw std::invalid_argument("Direction of Singe Wing: no item is chosen");
        v.wing = wing->ItemIndex();
    }
    return v;
}

}  // namespace

// ---- Show ----

void TSectionDefineForm::ShowRCSection(int page, bool copy)
{
    // Fills the page from CurrentSection, which must be set and be a record of this page's kind,
    // since the casts below are unchecked. With copy true the same values appear under a new tag,
    // ready for AddRCSection.
    ShowOnlyPage(page);
    SectionFlyweight& section = *CurrentSection;
    // For a copy, CopyTag is given a test against the store, so it can settle on a tag not yet in
    // use; otherwise the record's own tag is shown.
    const std::string tag =
        copy ? DefinitionRules::CopyTag(section.GetTag(),
                                        [this](const std::string& t) { return SectionStore->IsNewTag(t); })
             : section.GetTag();
    RCTagBox(page)->setText(QString::fromStdString(tag));
    if (page != RCBrickWallPage) TakeRCBars(section, page);

    if (IsColumnPage(page)) {
        const ColumnValues v = ColumnKindAt(page).load(section);
        RCColumnPage& p = RCColumnAt(page);
        // Bounded by both lengths, so neither a missing box nor a missing value is read past its
        // end.
        for (std::size_t i = 0; i < p.dimensions.size() && i < v.dimensions.size(); ++i)
            DefinitionRules::ShowNumber(p.dimensions[i], v.dimensions[i], display_);
        DefinitionRules::ShowNumber(p.fcp, v.fcp, display_);
        DefinitionRules::ShowNumber(p.fyl, v.fyl, display_);
        DefinitionRules::ShowNumber(p.fyt, v.fyt, display_);
        DefinitionRules::ShowNumber(p.cover, v.cover, display_);
        // Nothing is done for a bar number such as 12, while -1 clears the selection; HoopItem
        // draws that line.
        if (const std::optional<int> item = HoopItem(v.hoop)) p.hoop->setCurrentIndex(*item);
        DefinitionRules::ShowNumber(p.spacing, v.spacing, display_);
        // A whole number, so it is written out in full rather than through the display format the
        // real values use.
        DefinitionRules::ResetNumber(p.num_hoop, QString::number(v.num_hoop));
        // Just the value 1 ticks the box; any other stored number shows as unticked.
        p.TR->setChecked(v.TR == 1);
        if (page == RCSWPage) RC_SW_Flange_RadioGroup->SetItemIndex(v.wing);
    } else if (page == RCBrickWallPage) {
        const auto& r = static_cast<const RCBRICKWALLSection&>(section);
        DefinitionRules::ShowNumber(RC_BRICKWALL_thick, r.t, display_);
        DefinitionRules::ShowNumber(RC_BRICKWALL_f_mc, r.f_mc, display_);
        DefinitionRules::ShowNumber(RC_BRICKWALL_f_bc, r.f_bc, display_);
        DefinitionRules::ShowNumber(RC_BRICKWALL_SIGMA_N, r.sigma_N, display_);
        // Code 1 selects item 0. A stored 0 gives -1 and leaves nothing selected, which Choice
        // then reports if the page is read before an item is picked.
        RC_BRICKWALL_Bond->setCurrentIndex(r.bond - 1);
        // Code 2 selects item 0 and code 5 selects item 3.
        RC_BRICKWALL_Confinement->setCurrentIndex(r.confinement - 2);
        DefinitionRules::ShowNumber(RC_BRICKWALL_Wb_offset, r.widthOffset, display_);
        DefinitionRules::ShowNumber(RC_BRICKWALL_Hb_offset, r.heightOffset, display_);
    } else {
        const auto& r = static_cast<const RCSHEARWALLSection&>(section);
        // The dimensions are listed as double and the other values as float, so each reaches
        // ShowNumber in the precision the list gives it and no dimension is narrowed on the way.
        const std::pair<QLineEdit*, double> dimensions[] = {{RC_SHEARWALL_lw, r.lw},   {RC_SHEARWALL_t2, r.t2},
                                                            {RC_SHEARWALL_tf, r.tf},   {RC_SHEARWALL_tw, r.tw},
                                                            {RC_SHEARWALL_t2b, r.t2b}, {RC_SHEARWALL_tfb, r.tfb}};
        for (const auto& [edit, value] : dimensions) DefinitionRules::ShowNumber(edit, value, display_);
        const std::pair<QLineEdit*, float> values[] = {
            {RC_SHEARWALL_f_c, r.f_c}, {RC_SHEARWALL_H, r.H},       {RC_SHEARWALL_Hn, r.Hn},
            {RC_SHEARWALL_mu, r.mu},   {RC_SHEARWALL_f_y, r.f_y},   {RC_SHEARWALL_f_yh, r.f_yh},
            {RC_SHEARWALL_nh, r.nh},   {RC_SHEARWALL_f_yv, r.f_yv}, {RC_SHEARWALL_nv, r.nv}};
        for (const auto& [edit, value] : values) DefinitionRules::ShowNumber(edit, value, display_);
        // The text is set instead of an index, because a designation absent from the list has no
        // index and would be lost.
        RC_SHEARWALL_db_sz->setEditText(QString::fromStdString(r.db_sz));
        RC_SHEARWALL_dbh_sz->setEditText(QString::fromStdString(r.dbh_sz));
        RC_SHEARWALL_dbv_sz->setEditText(QString::fromStdString(r.dbv_sz));
    }
    // A copy hands the source's property factors to the store as its default factors. Showing a
    // section without copying leaves the defaults alone.
    if (copy && page != RCBrickWallPage) SectionStore->defaultFactors = section.propertyFactors;
}

// ---- Add ----

namespace {

// Reads the shear wall page into plain values, in the manner of ReadColumn. The pairs are listed
// in constructor order (lw, t2, tf, tw, t2b, tfb), and both AddRCSection and StoreShearWall rely
// on those positions.
ShearWallValues ReadShearWall(const TSectionDefineForm& d)
{
    ShearWallValues v;
    const std::pair<QLineEdit*, const char*> dimensions[] = {{d.RC_SHEARWALL_lw, "lw"},   {d.RC_SHEARWALL_t2, "t2"},
                                                             {d.RC_SHEARWALL_tf, "tf"},   {d.RC_SHEARWALL_tw, "tw"},
                                                             {d.RC_SHEARWALL_t2b, "t2b"}, {d.RC_SHEARWALL_tfb, "tfb"}};
    std::vector<QString> captions;
    for (const auto& [edit, caption] : dimensions) {
        v.dimensions.push_back(DefinitionRules::ShownNumber(edit, caption));
        captions.push_back(caption);
    }
    CheckDimensions(TSectionDefineForm::RCShearWallPage, v.dimensions, captions);
    v.f_c = Float(d.RC_SHEARWALL_f_c, "f_c");
    v.H = Float(d.RC_SHEARWALL_H, "H");
    v.Hn = Float(d.RC_SHEARWALL_Hn, "Hn");
    v.mu = Float(d.RC_SHEARWALL_mu, "mu");
    // The sizes are taken as text without a check, so a designation outside the list, or an empty
    // one, passes through unchanged.
    v.db_sz = d.RC_SHEARWALL_db_sz->currentText().toStdString();
    v.f_y = Float(d.RC_SHEARWALL_f_y, "f_y");
    v.dbh_sz = d.RC_SHEARWALL_dbh_sz->currentText().toStdString();
    v.f_yh = Float(d.RC_SHEARWALL_f_yh, "f_yh");
    v.nh = Float(d.RC_SHEARWALL_nh, "nh");
    v.dbv_sz = d.RC_SHEARWALL_dbv_sz->currentText().toStdString();
    v.f_yv = Float(d.RC_SHEARWALL_f_yv, "f_yv");
    v.nv = Float(d.RC_SHEARWALL_nv, "nv");
    return v;
}

// As in StoreColumn, the flag is false after construction and true in a modify. One difference:
// f_c is written either way, although the constructor receives it too.
void StoreShearWall(RCSHEARWALLSection& r, const ShearWallValues& v, bool dimensions)
{
    if (dimensions) {
        r.lw = v.dimensions[0];
        r.t2 = v.dimensions[1];
        r.tf = v.dimensions[2];
        r.tw = v.dimensions[3];
        r.t2b = v.dimensions[4];
        r.tfb = v.dimensions[5];
    }
    r.f_c = v.f_c;
    r.H = v.H;
    r.Hn = v.Hn;
    r.mu = v.mu;
    r.db_sz = v.db_sz;
    r.f_y = v.f_y;
    r.dbh_sz = v.dbh_sz;
    r.f_yh = v.f_yh;
    r.nh = v.nh;
    r.dbv_sz = v.dbv_sz;
    r.f_yv = v.f_yv;
    r.nv = v.nv;
}

BrickWallValues ReadBrickWall(const TSectionDefineForm& d)
{
    BrickWallValues v;
    v.t = Float(d.RC_BRICKWALL_thick, "Thickness");
    // Tested after narrowing to float, so a tiny value such as 1e-50, which becomes 0 in single
    // precision, is refused along with 0 and negative ones.
    if (v.t <= 0.0f) throw std::invalid_argument("Thickness: must be greater than 0");
    v.f_mc = Float(d.RC_BRICKWALL_f_mc, "f_mc");
    v.f_bc = Float(d.RC_BRICKWALL_f_bc, "f_bc");
    v.sigma_N = Float(d.RC_BRICKWALL_SIGMA_N, "P");
    // Undoes the shift made when showing: item 0 is stored as bond 1, item 3 as bond 4.
    v.bond = Choice(d.RC_BRICKWALL_Bond, "Bond") + 1;
    // Item 0 is stored as confinement 2, item 3 as 5.
    v.confinement = Choice(d.RC_BRICKWALL_Confinement, "Confinement") + 2;
    v.widthOffset = Float(d.RC_BRICKWALL_Wb_offset, "Width Offset");
    v.heightOffset = Float(d.RC_BRICKWALL_Hb_offset, "Height Offset");
    return v;
}

// Needs no flag: an add passes every one of these values to the constructor, so this function
// serves just the modify, which writes them all.
void StoreBrickWall(RCBRICKWALLSection& r, const BrickWallValues& v)
{
    r.t = v.t;
    r.f_mc = v.f_mc;
    r.f_bc = v.f_bc;
    r.sigma_N = v.sigma_N;
    r.bond = v.bond;
    r.confinement = v.confinement;
    r.widthOffset = v.widthOffset;
    r.heightOffset = v.heightOffset;
}

// The reason no model file can hold the section's properties as the model keeps them ("a number
// of the model ... is beyond the range of the model's numbers ..."); empty when it can.
std::string UnholdableProperties(const SectionFlyweight& section)
{
    // Stops at the first property that Held refuses and returns its message. It judges the
    // properties as they are now, so after a change of values ComputeProperties must have run.
    // Exceptions of other types pass through to the caller.
    try {
        for (const double property : section.properties) ModelText::Held(property);
    } catch (const ModelText::UnholdableNumber& refused) {
        return refused.what();
    }
    return {};
}

}  // namespace

// The tag and every value are checked before the record is made (its constructor finds or makes
// the hinge materials named after the tag): a refused add leaves the material store as it was.
void TSectionDefineForm::AddRCSection(int page)
{
    const std::string tag = RCTagBox(page)->text().trimmed().toStdString();
    if (tag.empty()) {
        PlatformUi::Current().ShowMessage("Input error!");
        return;
    }
    if (DefinitionRules::RefuseUnwritableTag(tag)) return;
    // The materials held before, so that a refused section takes the hinge materials it made away.
    const std::vector<MaterialFlyweight*>& held = MaterialFlyweightFactory::Instance()->Records();
    // A copy of the pointers is needed: Records() returns a reference to the store's own list,
    // which grows when the section's constructor makes hinge materials.
    const std::unordered_set<const MaterialFlyweight*> known(held.begin(), held.end());
    // Still null after the try block when the tag is in use; that is how the code below tells a
    // duplicate from a made section.
    std::unique_ptr<SectionFlyweight> section;
    try {
        if (IsColumnPage(page)) {
            // The values are read before the tag is looked up, so with both a bad value and a used
            // tag the message names the value.
            const ColumnValues v = ReadColumn(page, RCColumnAt(page), RC_SW_Flange_RadioGroup, page == RCSWPage);
            if (SectionStore->Find(tag) == nullptr) {
                section = ColumnKindAt(page).make(tag, v);
                // Adds what the constructor does not take (fyl, fyt, cover, hoop, spacing,
                // num_hoop, TR); false leaves the rest as constructed.
                ColumnKindAt(page).store(*section, v, false);
            }
        } else if (page == RCBrickWallPage) {
            const BrickWallValues v = ReadBrickWall(*this);
            if (SectionStore->Find(tag) == nullptr)
                section = std::make_unique<RCBRICKWALLSection>(tag, v.t, v.f_mc, v.f_bc, v.sigma_N, v.bond,
                                                               v.confinement, v.widthOffset, v.heightOffset);
        } else {
            const ShearWallValues v = ReadShearWall(*this);
            if (SectionStore->Find(tag) == nullptr) {
                const std::vector<double>& d = v.dimensions;
                // Held under its own type first, because StoreShearWall needs the derived class;
                // the move then hands it to the common pointer without a cast.
                auto wall = std::make_unique<RCSHEARWALLSection>(tag, d[0], d[1], d[2], d[3], d[4], d[5], v.f_c);
                StoreShearWall(*wall, v, false);
                section = std::move(wall);
            }
        }
    } catch (const std::invalid_argument& error) {
        // The field that is not a number, or the dimension no section can have.
        PlatformUi::Current().ShowMessage(error.what());
        // The page keeps what was typed, so just the named field has to be corrected. A tag in
        // use, by contrast, clears the pages.
        return;
    }
    if (section == nullptr) {
        // The tag is in use.
        PlatformUi::Current().ShowMessage("Input error!");
        ClearAllPages();
        return;
    }
    // Properties no model file can hold refuse the section: the hinge materials its construction
    // made leave the store again, and nothing changes.
    if (const std::string refused = UnholdableProperties(*section); !refused.empty()) {
        MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
        // The new materials are gathered first and removed afterwards, since removing from the
        // store while looping over its own list would disturb the loop.
        std::vector<MaterialFlyweight*> made;
        for (MaterialFlyweight* material : materials->Records())
            if (known.count(material) == 0) made.push_back(material);
        // The section goes before its hinge materials, so it does not outlive anything it was
        // built with.
        section.reset();
        for (MaterialFlyweight* material : made) materials->Remove(material);
        PlatformUi::Current().ShowMessage("Section " + tag + ": " + refused);
        return;
    }
    section->displayColor = DisplayColor;
    if (page != RCBrickWallPage) {
        // The section receives its bars before the working list is emptied; in the reverse order
        // it would be stored without any.
        GiveRCBars(*section, page);
        DropRCBars();
    }
    ApplyLengthUnit(*section);
    // The store gets a raw pointer and takes over the section when it returns true, so release
    // must follow at once or the section would be deleted twice. On false the unique_ptr still
    // owns it and deletes it on leaving.
    if (SectionStore->Add(section.get())) {
        section.release();
        SectionComboBox->addItem(QString::fromStdString(tag));
        SectionComboBox->setEditText(QString::fromStdString(tag));
    } else {
        PlatformUi::Current().ShowMessage("Input error!");
    }
    // Reached whether or not the store accepted the section, so the pages end empty in both cases.
    ClearAllPages();
}

// ---- Modify ----

// The tag and every value are read first; a value that is not a number raises the error naming
// it and the record stays as it was. The frame then rebuilds the outline and the properties.
bool TSectionDefineForm::ModifyRCSection(int page)
{
    // Works on CurrentSection in place. It returns false when a message was shown and the section
    // is unchanged, true once the new values are in. An invalid value is not caught here: the
    // exception leaves the method before the first write.
    SectionFlyweight& section = *CurrentSection;
    const std::string tag = RCTagBox(page)->text().toStdString();
    if (tag.empty()) {
        PlatformUi::Current().ShowMessage("A Section Tag must be entered!");
        return false;
    }
    if (DefinitionRules::RefuseUnwritableTag(tag)) return false;
    // An unchanged tag is found in the store as the section's own, so it is exempt from the test;
    // just a different tag has to be new.
    if (tag != section.GetTag() && !SectionStore->IsNewTag(tag)) {
        PlatformUi::Current().ShowMessage("Duplicate Section Tag!");
        return false;
    }
    if (IsColumnPage(page)) {
        const ColumnValues v = ReadColumn(page, RCColumnAt(page), RC_SW_Flange_RadioGroup, page == RCSWPage);
        // The new values are tried first: properties no model file can hold put the old values
        // back, and the section stays as it was.
        const ColumnKind& kind = ColumnKindAt(page);
        // Taken before the trial write. It covers each field that store writes, so putting it back
        // undoes the trial completely.
        const ColumnValues old = kind.load(section);
        kind.store(section, v, true);
        // The check below looks at the computed properties, so they have to be brought in line
        // with the new values first.
        section.ComputeProperties();
        if (const std::string refused = UnholdableProperties(section); !refused.empty()) {
            kind.store(section, old, true);
            // The old values alone are not enough: the properties still come from the refused ones
            // until they are computed again.
            section.ComputeProperties();
            PlatformUi::Current().ShowMessage("Section " + section.GetTag() + ": " + refused);
            return false;
        }
        // Renamed after the trial, so a refused change keeps the old tag, and the message above
        // names the section as the user knows it.
        if (tag != section.GetTag()) SectionStore->Rename(&section, tag);
        GiveRCBars(section, page);
        ColumnKindAt(page).store(section, v, true);
    } else if (page == RCBrickWallPage) {
        const BrickWallValues v = ReadBrickWall(*this);
        // No bars are handed over here, since this page has none. The rename waits until the
        // values have been read, so an invalid value leaves the tag alone.
        if (tag != section.GetTag()) SectionStore->Rename(&section, tag);
        StoreBrickWall(static_cast<RCBRICKWALLSection&>(section), v);
    } else {
        const ShearWallValues v = ReadShearWall(*this);
        if (tag != section.GetTag()) SectionStore->Rename(&section, tag);
        // Replaces the section's bars with the working list that ShowRCSection loaded and the user
        // may have edited since.
        GiveRCBars(section, page);
        StoreShearWall(static_cast<RCSHEARWALLSection&>(section), v, true);
    }
    // Runs after the last write for each of the three kinds, so the properties match the stored
    // values when the caller gets true.
    section.ComputeProperties();
    return true;
}

#undef KORVAL_NAMED
