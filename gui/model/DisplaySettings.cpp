/*
 * Holds the display colours, sizes and switches, and moves them to and from three text files. One
 * table per file pairs keywords with pointers to members; the reader and the writer walk the same
 * table, so its order is the file's order. Readers skip the keyword without comparing it, which
 * makes position alone decide where a value goes. They return false only when the file cannot be
 * opened, and a short file still counts as read. ReadSizeFile does not refresh the derived line
 * widths; UpdateDerivedSizes does that.
 */
#include "model/DisplaySettings.h"

#include "base/ModelText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// Points into a DisplaySettings object, so an entry is usable only while that object lives; count
// is the number of floats at values.
struct ColorEntry {
    const char* keyword;
    float* values;
    int count;
};

// Serves const writers and non-const readers with one table. The const_cast removes the protection
// for the writers, which must therefore only read through the entries.
template <class Settings>
std::array<ColorEntry, DisplaySettings::ColorEntryCount> ColorEntries(Settings& s)
{
    auto* d = const_cast<DisplaySettings*>(static_cast<const DisplaySettings*>(&s));
    auto e = [](const char* keyword, auto& color) {
        return ColorEntry{keyword, color.data(), static_cast<int>(color.size())};
    };
    // Adding, removing or moving a row changes the file layout and shifts the values of files
    // already saved. DblNode_Tag occurs twice with the same member: both rows are written, and on
    // reading the second one's values remain. The row count has to agree with ColorEntryCount, as
    // missing rows would become null entries.
    return {{
        e("Background", d->BackgroundColor),
        e("RefWord", d->RefWordColor),
        e("Grid", d->GridColor),
        e("Snap", d->SnapColor),
        e("Line", d->LineColor),
        e("Node", d->NodeColor),
        e("DblNode", d->DblNodeColor),
        e("Beam", d->BeamColor),
        e("Column", d->ColumnColor),
        e("Brace", d->BraceColor),
        e("Joint", d->JointColor),
        e("Panel", d->PanelColor),
        e("BoundaryCondition", d->BoundaryConditionColor),
        e("Constraint", d->ConstraintColor),
        e("REZ", d->REZColor),
        e("CrossSection", d->CrossSectionColor),
        e("Mass", d->MassColor),
        e("Node_Tag", d->NodeTagColor),
        e("DblNode_Tag", d->DblNodeTagColor),
        e("Element_Tag", d->ElementTagColor),
        e("pLoad_Value", d->PLoadValueColor),
        e("tLoad_Value", d->TLoadValueColor),
        e("DblNode_Tag", d->DblNodeTagColor),
        e("nLoad_Value", d->NLoadValueColor),
        e("REZ_Tag", d->REZTagColor),
        e("pLoad", d->PLoadColor),
        e("tLoad", d->TLoadColor),
        e("nLoad", d->NLoadColor),
        e("nMoment", d->NMomentColor),
        e("FEF_Load", d->FEFLoadColor),
        e("FEF_Moment", d->FEFMomentColor),
        e("Selected_Node", d->SelectedNodeColor),
        e("Selected_DblNode", d->SelectedDblNodeColor),
        e("Selected_LineElem", d->SelectedLineElemColor),
        e("Selected_JointElem", d->SelectedJointElemColor),
        e("Selected_PanelElem", d->SelectedPanelElemColor),
        e("AREA", d->AREAColor),
    }};
}

// One size entry: a float or an int32 member.
struct SizeEntry {
    const char* keyword;
    // Exactly one of the two pointers is set; the reader and the writer use whole whenever real is
    // null.
    float* real;
    std::int32_t* whole;
};

// Row order is the file order here too, and the choice of pointer decides whether the number is
// parsed as a float or as an integer.
template <class Settings>
std::array<SizeEntry, DisplaySettings::SizeEntryCount> SizeEntries(Settings& s)
{
    auto* d = const_cast<DisplaySettings*>(static_cast<const DisplaySettings*>(&s));
    return {{
        {"GroupLineSize", &d->GroupLineSize, nullptr},
        {"ColumnLineSize", &d->ColumnLineSize, nullptr},
        {"BraceLineSize", &d->BraceLineSize, nullptr},
        {"BeamLineSize", &d->BeamLineSize, nullptr},
        {"REZ_Line_size", nullptr, &d->REZLineSize},
        {"GridLineSize", &d->GridLineSize, nullptr},
        {"SnapPointSize", &d->SnapPointSize, nullptr},
        {"NodePointSize", &d->NodePointSize, nullptr},
        {"Node_Info_Tag_Size", nullptr, &d->NodeInfoTagSize},
        {"Element_Info_Tag_Size", nullptr, &d->ElementInfoTagSize},
        {"eLoad_Value_Size", nullptr, &d->ELoadValueSize},
        {"nLoad_Value_Size", nullptr, &d->NLoadValueSize},
        {"nMoment_Value_Size", nullptr, &d->NMomentValueSize},
        {"OffsetRatio", &d->OffsetRatio, nullptr},
        {"SecondaryNodePointSize", &d->SecondaryNodePointSize, nullptr},
        {"JointElementSize", &d->JointElementSize, nullptr},
    }};
}

struct ItemEntry {
    const char* keyword;
    std::uint8_t* flag;
};

// The row order is shared with the size-independent defaults array in SetSwitchDefaults as well as
// with the item file.
template <class Settings>
std::array<ItemEntry, DisplaySettings::ItemEntryCount> ItemEntries(Settings& s)
{
    auto* d = const_cast<DisplaySettings*>(static_cast<const DisplaySettings*>(&s));
    return {{
        {"DisplayNode", &d->DisplayNode},
        {"DisplayElement", &d->DisplayElement},
        {"DisplayNodeTag", &d->DisplayNodeTag},
        {"DisplayElementTag", &d->DisplayElementTag},
        {"DisplayBoundaryCondition", &d->DisplayBoundaryCondition},
        {"DisplayNodalMass", &d->DisplayNodalMass},
        {"DisplayREZ", &d->DisplayREZ},
        {"DisplayREZ_Tag", &d->DisplayREZ_Tag},
        {"DisplayFGroup", &d->DisplayFGroup},
        {"DisplayEGroup", &d->DisplayEGroup},
        {"DisplayGrid", &d->DisplayGrid},
        {"DisplayIndexRect", &d->DisplayIndexRect},
        {"DisplayCoordinateRef", &d->DisplayCoordinateRef},
        {"DisplayElementLoad", &d->DisplayElementLoad},
        {"DisplayNodalLoad", &d->DisplayNodalLoad},
        {"DisplayDoubleNodeTag", &d->DisplayDoubleNodeTag},
        {"DisplayElemType", &d->DisplayElemType},
        {"DisplayElemSec", &d->DisplayElemSec},
        {"DisplayElemMat", &d->DisplayElemMat},
        {"DisplayCrossSection", &d->DisplayCrossSection},
        {"DisplayConstraint", &d->DisplayConstraint},
        {"DisplayLoadTag", &d->DisplayLoadTag},
        {"DisplayShrinkage", &d->DisplayShrinkage},
        {"Display_Area", &d->Display_Area},
        {"Display_Local_Axis", &d->Display_Local_Axis},
    }};
}

// Reads a settings file as a stream reads words and numbers, in the C locale: words end at white
// space; a number ends at the first character that cannot continue it, so text glued to a number
// starts the next word.
class WordReader {
public:
    explicit WordReader(std::string text) : text_(std::move(text)) {}

    // At the end of the text it returns false and leaves word untouched, which ReadItemFile relies
    // on.
    bool Word(std::string& word)
    {
        SkipSpace();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
        if (pos_ == start) return false;
        word.assign(text_, start, pos_ - start);
        return true;
    }

    bool Real(float& value) { return Number(value); }
    bool Whole(std::int32_t& value) { return Number(value); }

private:
    static bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
    void SkipSpace()
    {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    }

    // On failure value keeps its old content and the position stays at the start of the text that
    // did not parse, so a later Word call would return it.
    template <class T>
    bool Number(T& value)
    {
        SkipSpace();
        std::size_t start = pos_;
        // A leading plus sign is allowed before the digits, as a stream allows it.
        if (start + 1 < text_.size() && text_[start] == '+' && text_[start + 1] != '-') ++start;
        const char* first = text_.data() + start;
        const char* last = text_.data() + text_.size();
        if (first < last && std::isalpha(static_cast<unsigned char>(*first))) return false;  // no "inf", "nan"
        T read{};
        // from_chars ignores the locale and stops at the first character that does not fit:
        // "1Grid" yields 1, and the next word is "Grid". A number out of range for T is a failure.
        const auto result = std::from_chars(first, last, read);
        if (result.ec != std::errc()) return false;
        value = read;
        pos_ = static_cast<std::size_t>(result.ptr - text_.data());
        return true;
    }

    std::string text_;
    std::size_t pos_ = 0;
};

bool Load(const std::string& path, std::string& text)
{
    // Binary mode keeps the bytes as stored; a carriage return does no harm, since the reader
    // treats it as white space.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool Save(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Flushed before the state is tested, so that a failed write of buffered text shows in the
    // result. The old content is already gone by then, because opening truncates the file.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

DisplaySettings::DisplaySettings()
{
    SetColorDefaults();
    SetSizeDefaults();
    SetSwitchDefaults();
}

void DisplaySettings::SetColorDefaults()
{
    BackgroundColor = {0, 0, 0};
    RefWordColor = {1, 1, 1};
    GridColor = {0.4F, 0.4F, 0.4F, 0.5F};
    SnapColor = {1, 0, 0};
    LineColor = {1, 1, 1};
    NodeColor = {1, 0, 0};
    DblNodeColor = {0, 0.8F, 1};
    BeamColor = {1, 1, 0};
    ColumnColor = {0, 1, 0};
    BraceColor = {0, 1, 1};
    JointColor = {0.6F, 0.4F, 0.6F};
    PanelColor = {0.5F, 0, 0};
    BoundaryConditionColor = {0.5F, 0.5F, 0.8F, 0.8F};
    ConstraintColor = {0.8F, 0.6F, 0.4F, 0.3F};
    REZColor = {0.3F, 0.66F, 0.72F};
    CrossSectionColor = {0.5F, 0.15F, 0.7F};
    MassColor = {1, 1, 1, 0.4F};
    NodeTagColor = {0.7F, 0.4F, 0.5F};
    DblNodeTagColor = {0.7F, 0.4F, 0.5F};
    ElementTagColor = {0.4F, 0.3F, 0.8F};
    PLoadValueColor = {1, 0, 0};
    TLoadValueColor = {1, 0, 0};
    NLoadValueColor = {1, 0, 0};
    REZTagColor = {0.3F, 0.66F, 0.72F};
    PLoadColor = {1, 0.65F, 0};
    TLoadColor = {0.88F, 0.45F, 0.6F};
    NLoadColor = {1, 0, 0};
    NMomentColor = {0, 1, 0};
    FEFLoadColor = {0.84F, 0.64F, 0.74F};
    FEFMomentColor = {0.24F, 0.64F, 0.94F};
    SelectedNodeColor = {1, 1, 1};
    SelectedDblNodeColor = {1, 1, 1};
    SelectedLineElemColor = {1, 0, 0};
    SelectedJointElemColor = {1, 1, 1};
    SelectedPanelElemColor = {1, 1, 1};
    AREAColor = {1, 1, 0, 0.4F};
    // Has no row in ColorEntries, so colour files neither change nor store it.
    NMomentValueColor = {0, 1, 0};
}

void DisplaySettings::SetSizeDefaults()
{
    GroupLineSize = 1;
    ColumnLineSize = 1;
    BraceLineSize = 1;
    BeamLineSize = 1;
    REZLineSize = 3;
    GridLineSize = 2;
    SnapPointSize = 5;
    NodePointSize = 1.5F;
    NodeInfoTagSize = 12;
    ElementInfoTagSize = 12;
    ELoadValueSize = 14;
    NLoadValueSize = 14;
    NMomentValueSize = 14;
    OffsetRatio = 0.05F;
    SecondaryNodePointSize = 7.5F;
    JointElementSize = 5;
    // Depends on GroupLineSize being set above; gives 2 with the default of 1.
    SelectedLineWidth = 2 * GroupLineSize;
}

void DisplaySettings::SetSwitchDefaults()
{
    // Matched to ItemEntries by position: the third and fourth zeros belong to DisplayNodeTag and
    // DisplayElementTag. A row inserted there needs its default at the same place here, or the
    // later switches take their neighbours' values.
    static constexpr std::array<std::uint8_t, ItemEntryCount> defaults = {1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1,
                                                                          1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    const auto entries = ItemEntries(*this);
    for (int i = 0; i < ItemEntryCount; ++i) *entries[i].flag = defaults[i];
}

void DisplaySettings::UpdateDerivedSizes()
{
    // Replaces whatever GroupLineSize held, including a value read from a size file. Column 1,
    // brace 2 and beam 3 give a group size of 3 and a selected width of 6.
    GroupLineSize = std::max({ColumnLineSize, BraceLineSize, BeamLineSize});
    SelectedLineWidth = 2 * GroupLineSize;
}

bool DisplaySettings::ReadColorFile(const std::string& path)
{
    std::string text;
    if (!Load(path, text)) return false;
    WordReader reader(std::move(text));
    std::string keyword;
    for (const ColorEntry& entry : ColorEntries(*this)) {
        reader.Word(keyword);
        // Stops at the first number that cannot be read. If a three-value colour has only two
        // numbers, the third read meets the next keyword and fails: the two values stay changed,
        // while the third and all later colours keep what they had.
        for (int i = 0; i < entry.count; ++i)
            if (!reader.Real(entry.values[i])) return true;
    }
    return true;
}

bool DisplaySettings::WriteColorFile(const std::string& path) const
{
    std::string text;
    for (const ColorEntry& entry : ColorEntries(*this)) {
        text += entry.keyword;
        for (int i = 0; i < entry.count; ++i) {
            text += "  ";
            text += ModelText::Number(entry.values[i]);
        }
        text += ModelText::EndOfLine;
    }
    return Save(path, text);
}

bool DisplaySettings::ReadSizeFile(const std::string& path)
{
    std::string text;
    if (!Load(path, text)) return false;
    WordReader reader(std::move(text));
    std::string keyword;
    for (const SizeEntry& entry : SizeEntries(*this)) {
        reader.Word(keyword);
        // An integer entry given as 12.5 takes 12 and leaves ".5", which is then consumed as the
        // next keyword; the real keyword stands where a number is expected, and reading ends
        // there.
        const bool read = entry.real != nullptr ? reader.Real(*entry.real) : reader.Whole(*entry.whole);
        // Sizes read so far stay in effect and the rest keep their previous values.
        if (!read) break;
    }
    return true;
}

bool DisplaySettings::WriteSizeFile(const std::string& path) const
{
    std::string text;
    for (const SizeEntry& entry : SizeEntries(*this)) {
        text += entry.keyword;
        text += "  ";
        // Integer members are written without a fraction, as the reader needs them.
        text += entry.real != nullptr ? ModelText::Number(*entry.real) : std::to_string(*entry.whole);
        text += ModelText::EndOfLine;
    }
    return Save(path, text);
}

bool DisplaySettings::ReadItemFile(const std::string& path)
{
    std::string text;
    if (!Load(path, text)) return false;
    WordReader reader(std::move(text));
    std::string keyword;
    // One value word serves every entry: an entry that finds no word of its own takes the last
    // one read.
    std::string value;
    // Unlike the other two readers, this one does not stop early. If the file ends after
    // "DisplayElement ON", the remaining switches are all turned on as well; an empty file turns
    // every switch off.
    for (const ItemEntry& entry : ItemEntries(*this)) {
        reader.Word(keyword);
        // Only the exact word "ON" sets a flag; "on" or "1" clears it. A missing value makes the
        // next keyword count as the value and shifts the pairs after it.
        reader.Word(value);
        *entry.flag = value == "ON" ? 1 : 0;
    }
    return true;
}

bool DisplaySettings::WriteItemFile(const std::string& path) const
{
    std::string text;
    for (const ItemEntry& entry : ItemEntries(*this)) {
        text += entry.keyword;
        text += "  ";
        // Any nonzero flag is written as ON, so it comes back as 1.
        text += *entry.flag != 0 ? "ON" : "OFF";
        text += ModelText::EndOfLine;
    }
    return Save(path, text);
}
