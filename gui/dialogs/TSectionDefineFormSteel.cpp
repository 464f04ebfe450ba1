// The shape pages of the section dialog (3 "4.I/W" to 10 "11.Tee"): the dimensions, nine hinge
// materials and an interaction surface; the record draws its outline and computes its eight
// properties itself. A new record takes the pending factors of the section store.

#include "dialogs/TSectionDefineForm.h"

#include "base/FieldNumber.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "records/SectionDimensions.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>
#include <utility>

namespace {

using Values = std::vector<double>;
using Shape = SectionOutline::Shape;

template <class Record, std::size_t... I>
std::unique_ptr<ShapeSectionFlyweight> MakeWith(const std::string& tag, const Values& d, std::index_sequence<I...>)
{
    return std::make_unique<Record>(tag, d[I]...);
}
// The record from the tag and its N dimensions in constructor order.
template <class Record, std::size_t N>
std::unique_ptr<ShapeSectionFlyweight> Make(const std::string& tag, const Values& d)
{
    // N is written by hand in each row of Pages() and has to equal the number of edits in that
    // row, since the values come from those edits in the same order. The I/W row lists six edits
    // and uses Make<IShapeSectionFlyweight, 6>.
    return MakeWith<Record>(tag, d, std::make_index_sequence<N>{});
}

// One row per page, in page order from page 3. direct: every change of a dimension redraws the
// preview; otherwise only a number greater than 0 does.
struct ShapePage {
    const char* caption;
    const char* group;
    const char* tag;
    const char* surface;
    const char* hingePrefix;
    // Null on the Circle and Tee rows, so code that takes this name must accept a null pointer.
    const char* observers;
    const char* property;
    Shape shape;
    bool direct;
    // The order is a contract: the edits are built, read back and handed to the record's
    // constructor by position, and ShowShapeSection writes GetDimensions() into them the same way.
    // Swapping two entries would swap two dimensions without any error.
    std::vector<std::pair<std::string, QString>> dimensions;  // edit, caption
    // A plain function pointer to one instantiation of Make, which lets rows for different record
    // classes share a single table type.
    std::unique_ptr<ShapeSectionFlyweight> (*make)(const std::string&, const Values&);
};

// The table is built on the first call and then shared, so the references handed out by Row stay
// valid for the rest of the run. The position of a row is its meaning: Row and the kKinds array in
// CheckShapeDimensions both count from the first shape page, so a page inserted here needs its
// kind inserted at the same place there.
const std::vector<ShapePage>& Pages()
{
    static const std::vector<ShapePage> pages = {
        {"4.I/W",
         "[4] I/W Property Data",
         "Edit_1_Tag",
         "ComboBox_1_IS",
         "ComboBox1_Mat_",
         "Button2",
         "Button3",
         Shape::IShape,
         false,
         {{"edt_1t3", "Outside Height (t3)"},
          {"edt_1t2", "Top Flange Width (t2)"},
          {"edt_1tf", "Top Flange Thickness (tf)"},
          {"edt_1tw", "Web Thickness (tw)"},
          {"edt_1t2b", "Bottom Flange Width (t2b)"},
          {"edt_1tfb", "Bottom Flange Thickness (tfb)"}},
         Make<IShapeSectionFlyweight, 6>},
        {"5.Box",
         "[5] Box Property Data",
         "Edit_2_Tag",
         "ComboBox_2_IS",
         "BOX_Mat_",
         "Button4",
         "Button5",
         Shape::Box,
         true,
         {{"edt_2t3", "Outside Depth (t3)"},
          {"edt_2t2", "Outside Width (t2)"},
          {"edt_2tf", "Flange Thickness (tf)"},
          {"edt_2tw", "Web Thickness (tw)"}},
         Make<BoxSectionFlyweight, 4>},
        {"6.Pipe",
         "[6] Pipe Property Data",
         "Edit_3_Tag",
         "ComboBox_3_IS",
         "PIPE_Mat_",
         "Button6",
         "Button7",
         Shape::Pipe,
         false,
         {{"edt_3t3", "Outside Diameter (t3)"}, {"edt_3tw", "Wall Thickness (tw)"}},
         Make<PipeSectionFlyweight, 2>},
        {"7.Angle",
         "[7] Angle Property Data",
         "Edit_4_Tag",
         "ComboBox_4_IS",
         "ANGLE_Mat_",
         "Button8",
         "Button9",
         Shape::Angle,
         false,
         {{"edt_4t3", "Outside Vertical Leg (t3)"},
          {"edt_4t2", "Outside Horizontal Leg (t2)"},
          {"edt_4tf", "Horizontal Leg Thickness (tf)"},
          {"edt_4tw", "Vertical Leg Thickness (tw)"}},
         Make<AngleSectionFlyweight, 4>},
        {"8.Rectangular",
         "[8] Rectangular Property Data",
         "Edit_5_Tag",
         "ComboBox_5_IS",
         "RECT_Mat_",
         "Button10",
         "Button11",
         Shape::Rect,
         false,
         {{"edt_5t3", "Depth (t3)"}, {"edt_5t2", "Width (t2)"}},
         Make<RectSectionFlyweight, 2>},
        {"9.Channel",
         "[9] Channel Property Data",
         "Edit_6_Tag",
         "ComboBox_6_IS",
         "CH_Mat_",
         "Button12",
         "Button13",
         Shape::Channel,
         false,
         {{"edt_6t3", "Outside Depth (t3)"},
          {"edt_6t2", "Outside Width (t2)"},
          {"edt_6tf", "Flange Thickness (tf)"},
          {"edt_6tw", "Web Thickness (tw)"}},
         Make<ChannelSectionFlyweight, 4>},
        {"10.Circle",
         "[10] Circle Property Data",
         "Edit_9_Tag",
         "ComboBox_9_IS",
         "CIRCLE_Mat_",
         nullptr,
         "Button15",
         Shape::Circle,
         true,
         {{"Edit_9_t3", "Diameter (t3)"}},
         Make<CircleSectionFlyweight, 1>},
        {"11.Tee",
         "Property Data",
         "Edit_10_Tag",
         "ComboBox_10_IS",
         "TEE_Mat_",
         nullptr,
         "Button16",
         Shape::Tee,
         true,
         {{"Edit_10_t3", "Outside Stem (t3)"},
          {"Edit_10_t2", "Outside Flange (t2)"},
          {"Edit_10_tf", "Flange Thickness (tf)"},
          {"Edit_10_tw", "Stem Thickness (tw)"}},
         Make<TeeSectionFlyweight, 4>},
    };
    return pages;
}

// Page 3 gives row 0 and page 10 gives row 7. The subscript is unchecked, so the page must be one
// of the shape pages.
const ShapePage& Row(int page) { return Pages()[page - TSectionDefineForm::FirstShapePage]; }

}  // namespace

void TSectionDefineForm::BuildShapePages()
{
    // The loop runs up to BuiltPageCount, so the table needs a row for each page below that
    // number.
    for (int page = FirstShapePage; page < BuiltPageCount; ++page) {
        const ShapePage& row = Row(page);
        BuildPage(page, {row.caption, row.group, row.tag, row.surface, SlotKind::Hinge, HingeBoxes(row.hingePrefix),
                         "Dimensions", row.dimensions, row.observers, row.property});
        PageAt(page).shape = row.shape;
        // The edits exist only once BuildPage has run. The page number is captured by value
        // because the loop variable is gone by the time a text changes.
        for (QLineEdit* edit : PageAt(page).numbers)
            connect(edit, &QLineEdit::textChanged, this,
                    [this, page](const QString& text) { DimensionChange(page, text); });
    }
}

void TSectionDefineForm::CheckShapeDimensions(int page, const std::vector<double>& dimensions,
                                              const std::vector<QString>& captions)
{
    using SectionDimensions::Kind;
    // Same order as the rows of Pages(): page 3 picks Kind::IShape and page 10 picks Kind::Tee.
    static constexpr Kind kKinds[] = {Kind::IShape, Kind::Box,     Kind::Pipe,   Kind::Angle,
                                      Kind::Rect,   Kind::Channel, Kind::Circle, Kind::Tee};
    // The captions travel along as standard strings so that the check has a name for each
    // dimension, in the order of the values.
    std::vector<std::string> names;
    for (const QString& caption : captions) names.push_back(caption.toStdString());
    SectionDimensions::Check(kKinds[page - FirstShapePage], dimensions, names);
}

// The conditional refresh passes over a text that is not a number ("-" or "1e-" while typing).
void TSectionDefineForm::DimensionChange(int page, const QString& text)
{
    // Direct pages redraw even for an empty or half typed text, so UpdatePreview has to cope with
    // unusable numbers there.
    if (Row(page).direct) {
        UpdatePreview();
        return;
    }
    if (text.isEmpty()) return;
    // While "0.5" is typed on a page that is not direct, the "0" is a number but not above zero,
    // so the old preview stays; "0.5" then redraws it.
    const auto value = FieldNumber::TryReal(text.toStdString());
    if (value && *value > 0.0) UpdatePreview();
}

void TSectionDefineForm::ShowShapeSection(int page, bool copy)
{
    ShowOnlyPage(page);
    ShowPageSlots(page, copy);
    // The cast also yields null when there is no current section, so the test below leaves before
    // the pointer is dereferenced. A section belonging to another page leaves this page's
    // dimension edits as they are.
    const auto* shape = dynamic_cast<const ShapeSectionFlyweight*>(CurrentSection);
    if (shape == nullptr || PageOf(*CurrentSection) != page) return;
    const std::vector<double>& dimensions = shape->GetDimensions();
    // Bounded by both lengths, so a record and a page with differing counts fill just the edits
    // they have in common.
    for (std::size_t i = 0; i < dimensions.size() && i < PageAt(page).numbers.size(); ++i)
        DefinitionRules::ShowNumber(PageAt(page).numbers[i], dimensions[i], display_);
    // A copy added from the page takes the shown record's factors.
    if (copy) SectionStore->defaultFactors = CurrentSection->propertyFactors;
}

// The tag and every dimension are checked before a record is made: a refused add leaves no
// material or surface listing a record. A used tag still empties every page.
void TSectionDefineForm::AddShapeSection(int page)
{
    // The refusals down to the missing dimensions return without clearing, so what was typed stays
    // on the page for correction.
    const std::string tag = TrimmedTag(page);
    if (tag.empty()) {
        PlatformUi::Current().ShowMessage("Input error!");
        return;
    }
    if (DefinitionRules::RefuseUnwritableTag(tag)) return;
    const auto dimensions = NumbersOrMessage(page);
    if (!dimensions) return;
    // The tag is looked up before the record is made, so a duplicate never reaches GiveSlots.
    if (SectionStore->Find(tag) != nullptr) {
        PlatformUi::Current().ShowMessage("Input error!");
        ClearAllPages();
        return;
    }
    // The row's maker passes the numbers on by position; the unique_ptr owns the record until the
    // store has accepted it.
    std::unique_ptr<ShapeSectionFlyweight> section = Row(page).make(tag, *dimensions);
    if (SectionStore->defaultFactors.size() == section->propertyFactors.size())
        section->propertyFactors = SectionStore->defaultFactors;
    // The hinge materials and the surface are set before the record enters the store, so the store
    // receives it complete.
    GiveSlots(*section, page);
    // The store takes a raw pointer. After a successful Add, release() gives up ownership without
    // deleting the record; after a refused one the unique_ptr still owns it and deletes it on
    // return.
    if (SectionStore->Add(section.get())) {
        section.release();
        SectionComboBox->addItem(QString::fromStdString(tag));
        SectionComboBox->setEditText(QString::fromStdString(tag));
    } else {
        PlatformUi::Current().ShowMessage("Input error!");
    }
    ClearAllPages();
}

// Every dimension is read before anything changes; the frame then rebuilds the outline and the
// properties.
bool TSectionDefineForm::ModifyShapeSection(int page)
{
    // The reference form of dynamic_cast throws std::bad_cast if the current section is not a
    // shape, and CurrentSection must not be null here.
    auto& section = dynamic_cast<ShapeSectionFlyweight&>(*CurrentSection);
    std::string tag;
    // False means the tag was refused and the section is still unchanged; on success tag holds the
    // name to use below.
    if (!CheckModifiedTag(section, page, tag)) return false;
    const std::vector<double> dimensions = CheckedNumbers(page);
    // The rename goes through the store, which finds records by tag, and is skipped when the tag
    // is unchanged.
    if (tag != section.GetTag()) SectionStore->Rename(&section, tag);
    WriteMaterials(section, page, true);
    WriteSurface(section, page);
    section.SetDimensions(dimensions);
    return true;
}
