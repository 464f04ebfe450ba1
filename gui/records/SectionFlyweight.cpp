/*
 * Keeps the links between a section and the records around it, and supplies the bar and torsion
 * formulas and line pieces that the section kinds share. Material slots change through
 * AssignMaterialSlot and ReleaseMaterialSlot, which keep each material's section list in step with
 * the slots; the single surface slot attaches and detaches directly. An empty slot may still have
 * a name in missingNames_, which the slot setters drop and the token functions write out. A kind's
 * Write can build its lines from these pieces, and RecordLines runs that Write and filters its
 * text.
 */
#include "records/SectionFlyweight.h"

#include "base/PlatformUi.h"
#include "model/LineElement.h"
#include "records/InteractionSurface.h"
#include "records/InteractionSurfaceDB.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/RecordText.h"
#include "records/SectionFlyweightFactory.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace {

// Length dimension of each property: A L², Iz, Iy, J L⁴, Sz, Sy L³, Avy, Avz L².
constexpr std::array<int, SectionFlyweight::PropertyCount> LengthDimension{2, 4, 4, 4, 3, 3, 2, 2};

constexpr float Pi = 3.1415925f;

// Takes out each matching entry in one pass and keeps the others in order; an entry that is not in
// the list changes nothing.
template <typename T>
void RemoveEvery(std::vector<T*>& list, T* entry)
{
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
}

}  // namespace

SectionFlyweight::SectionFlyweight(std::string tag, std::string typeWord)
    : propertyFactors(PropertyCount, 1.0), materialStore_(MaterialFlyweightFactory::Instance()), tag_(std::move(tag)),
      typeWord_(std::move(typeWord))
{
}

// A virtual call made while this destructor runs reaches the base CountMaterialSlots, so slots
// that a kind adds are neither counted nor released here; the kind has to release them in its own
// destructor.
SectionFlyweight::~SectionFlyweight()
{
    // Every slot is released so that no material or surface keeps listing a destroyed section.
    ReleaseMaterialSlot(material_);
    for (auto& slot : hingeMaterials_) ReleaseMaterialSlot(slot);
    if (surface_ != nullptr) {
        surface_->DetachSection(this);
        surface_ = nullptr;
    }
}

void SectionFlyweight::ConvertByDimension(std::vector<double>& values, double factor)
{
    // Capped by both sizes, so an empty list is left alone and values past the eighth stay as they
    // are. With factor 100, an area of 20000 becomes 20000 / 100² = 2 and an Iz of 3e8 becomes 3e8
    // / 100⁴ = 3.
    const std::size_t count = std::min<std::size_t>(values.size(), PropertyCount);
    for (std::size_t i = 0; i < count; ++i) values[i] /= std::pow(factor, LengthDimension[i]);
}

void SectionFlyweight::ConvertLengthUnit(double factor) { ConvertByDimension(properties, factor); }

void SectionFlyweight::ConvertBaseLengthUnit(double factor) { ConvertByDimension(baseProperties, factor); }

void SectionFlyweight::AttachElement(LineElement* element) { elementObservers_.push_back(element); }

void SectionFlyweight::DetachElement(LineElement* element) { RemoveEvery(elementObservers_, element); }

void SectionFlyweight::DetachElements(const std::unordered_set<const LineElement*>& elements)
{
    std::erase_if(elementObservers_, [&](const LineElement* e) { return elements.count(e) != 0; });
}

void SectionFlyweight::AttachVelocityDepProperties(VelocityDepProperties* properties)
{
    damperObservers_.push_back(properties);
}

void SectionFlyweight::DetachVelocityDepProperties(VelocityDepProperties* properties)
{
    RemoveEvery(damperObservers_, properties);
}

int SectionFlyweight::CountMaterialSlots(const MaterialFlyweight* material) const
{
    // Empty slots hold null too, so without this test a null argument would count them.
    if (material == nullptr) return 0;
    int count = material_ == material ? 1 : 0;
    for (const MaterialFlyweight* held : hingeMaterials_) count += held == material ? 1 : 0;
    return count;
}

// The slot comes by reference so that it can be emptied before the count, which then covers only
// the remaining slots. With one material in MzI and MzJ, releasing MzI leaves a count of 1 and
// keeps the registration; releasing MzJ then gives 0 and detaches the section.
void SectionFlyweight::ReleaseMaterialSlot(MaterialFlyweight*& slot)
{
    MaterialFlyweight* const old = slot;
    if (old == nullptr) return;
    slot = nullptr;
    if (CountMaterialSlots(old) == 0) old->DetachSection(this);
}

void SectionFlyweight::AssignMaterialSlot(MaterialFlyweight*& slot, MaterialFlyweight* material)
{
    ReleaseMaterialSlot(slot);
    if (material == nullptr) return;
    // Must be read before the slot is filled, or the new entry would count itself and the material
    // would never be told of this section. If this slot alone already held the material, the
    // release above has detached the section, and it is attached again here.
    const bool alreadyRegistered = CountMaterialSlots(material) > 0;
    slot = material;
    if (!alreadyRegistered) material->AttachSection(this);
}

void SectionFlyweight::SetMaterial(MaterialFlyweight* material)
{
    // AssignMaterialSlot knows nothing of missing names, so the kept name is dropped through this
    // call, also when the new material is null.
    ReleaseMaterial();
    AssignMaterialSlot(material_, material);
}

void SectionFlyweight::ReleaseMaterial()
{
    DropMissingName(kBaseSlot);
    ReleaseMaterialSlot(material_);
}

// The old surface is let go before the new one is looked at, so null leaves the slot empty and
// without a kept name, and passing the surface already held detaches the section and attaches it
// again. There is one surface slot, so no count is needed as for materials.
void SectionFlyweight::SetInteractionSurface(InteractionSurface* surface)
{
    ReleaseInteractionSurface();
    DropMissingName(kSurfaceSlot);
    if (surface == nullptr) return;
    surface_ = surface;
    surface_->AttachSection(this);
}

void SectionFlyweight::ReleaseInteractionSurface()
{
    DropMissingName(kSurfaceSlot);
    if (surface_ == nullptr) return;
    surface_->DetachSection(this);
    surface_ = nullptr;
}

MaterialFlyweight* SectionFlyweight::GetAxialMaterial() const
{
    return hingeMaterials_[PT] != nullptr ? hingeMaterials_[PT] : material_;
}

void SectionFlyweight::ReleaseAllMaterials()
{
    ReleaseMaterial();
    for (auto& slot : hingeMaterials_) ReleaseMaterialSlot(slot);
    ReleaseInteractionSurface();
}

std::unique_ptr<SectionFlyweight> SectionFlyweight::Clone(const std::string&) const { return nullptr; }

// The order of the steps matters: the pointers are copied first because releasing sets the slots
// to null, and all slots are released before the store is asked to remove anything, since a
// material that still lists this section counts as used.
void SectionFlyweight::DeleteOwnMaterials()
{
    std::array<MaterialFlyweight*, 1 + HingeSlotCount> noted{};
    noted[0] = material_;
    std::copy(hingeMaterials_.begin(), hingeMaterials_.end(), noted.begin() + 1);
    ReleaseMaterialSlot(material_);
    for (auto& slot : hingeMaterials_) ReleaseMaterialSlot(slot);
    for (MaterialFlyweight* material : noted) {
        if (material != nullptr) materialStore_->Remove(material);
    }
}

// The enum value serves both as the index into hingeMaterials_ and as the key of the slot's
// missing name.
void SectionFlyweight::SetHingeMaterial(HingeSlot slot, MaterialFlyweight* material)
{
    DropMissingName(slot);
    AssignMaterialSlot(hingeMaterials_[slot], material);
}

void SectionFlyweight::ReleaseHingeMaterial(HingeSlot slot)
{
    DropMissingName(slot);
    ReleaseMaterialSlot(hingeMaterials_[slot]);
}

void SectionFlyweight::SetMaterialMzI(MaterialFlyweight* m) { SetHingeMaterial(MzI, m); }
void SectionFlyweight::SetMaterialMzJ(MaterialFlyweight* m) { SetHingeMaterial(MzJ, m); }
void SectionFlyweight::SetMaterialMyI(MaterialFlyweight* m) { SetHingeMaterial(MyI, m); }
void SectionFlyweight::SetMaterialMyJ(MaterialFlyweight* m) { SetHingeMaterial(MyJ, m); }
void SectionFlyweight::SetMaterialVyI(MaterialFlyweight* m) { SetHingeMaterial(VyI, m); }
void SectionFlyweight::SetMaterialVyJ(MaterialFlyweight* m) { SetHingeMaterial(VyJ, m); }
void SectionFlyweight::SetMaterialVzI(MaterialFlyweight* m) { SetHingeMaterial(VzI, m); }
void SectionFlyweight::SetMaterialVzJ(MaterialFlyweight* m) { SetHingeMaterial(VzJ, m); }
void SectionFlyweight::SetMaterialPT(MaterialFlyweight* m) { SetHingeMaterial(PT, m); }
void SectionFlyweight::ReleaseMaterialMzI() { ReleaseHingeMaterial(MzI); }
void SectionFlyweight::ReleaseMaterialMzJ() { ReleaseHingeMaterial(MzJ); }
void SectionFlyweight::ReleaseMaterialMyI() { ReleaseHingeMaterial(MyI); }
void SectionFlyweight::ReleaseMaterialMyJ() { ReleaseHingeMaterial(MyJ); }
void SectionFlyweight::ReleaseMaterialVyI() { ReleaseHingeMaterial(VyI); }
void SectionFlyweight::ReleaseMaterialVyJ() { ReleaseHingeMaterial(VyJ); }
void SectionFlyweight::ReleaseMaterialVzI() { ReleaseHingeMaterial(VzI); }
void SectionFlyweight::ReleaseMaterialVzJ() { ReleaseHingeMaterial(VzJ); }
void SectionFlyweight::ReleaseMaterialPT() { ReleaseHingeMaterial(PT); }

void SectionFlyweight::SetLengthUnit(std::unique_ptr<LengthUnit> unit) { lengthUnit_ = std::move(unit); }

bool SectionFlyweight::AddTo(SectionFlyweightFactory& store)
{
    // Only the empty tag is refused here; a tag already in the store is left to Append, whose
    // result is passed on.
    if (tag_.empty()) return false;
    return store.Append(this);
}

void SectionFlyweight::ShowObservers() const
{
    std::string text = "Total Observers : " + std::to_string(elementObservers_.size()) + " ----> ";
    // An element attached twice is counted and named twice, because the list keeps double entries.
    for (std::size_t i = 0; i < elementObservers_.size(); ++i) {
        if (i > 0) text += " ; ";
        text += elementObservers_[i]->name;
    }
    text += " . ";
    PlatformUi::Current().ShowMessage(text);
}

// Expects a nonzero a that is not shorter than b. The ratio is single precision, the polynomial is
// worked out in double and the result narrowed. For a = 2, b = 1: r = 0.5, so (1 - 0.315 +
// 0.001625) / 3 = 0.2289.
float SectionFlyweight::TorsionFactor(float a, float b)
{
    const float r = b / a;
    return static_cast<float>((1.0 - 0.63 * r + 0.052 * std::pow(static_cast<double>(r), 5)) / 3.0);
}

float SectionFlyweight::Max(float a, float b) { return a > b ? a : b; }

float SectionFlyweight::Min(float a, float b) { return a < b ? a : b; }

namespace {

// The side of the square bar of equal area for the large bar numbers (cm); 0 when none.
float LargeBarSide(int barNumber)
{
    switch (barNumber) {
    case 9: return 2.54f;
    case 10: return 2.8575f;
    case 11: return 3.175f;
    case 14: return 3.81f;
    case 18: return 5.08f;
    default: return 0.0f;
    }
}

}  // namespace

// Up to number 8 the diameter is the number in eighths of an inch, turned into cm: number 4 gives
// d = 1.27 and an area of about 1.267. Larger numbers use the square bar's side: number 10 gives
// 2.8575² = 8.165, and 12, which has no side, gives 0.
float SectionFlyweight::RebarArea(int barNumber)
{
    if (barNumber <= 8) {
        const float d = static_cast<float>(barNumber) * 2.54f / 8.0f;
        return Pi / 4.0f * d * d;
    }
    const float side = LargeBarSide(barNumber);
    return side * side;
}

// For the large bars this is the diameter of the circle whose area equals the square bar's. Number
// 9: 2.54² = 6.4516, divided by Pi is 2.0536, and twice the root is about 2.866.
float SectionFlyweight::RebarDiameter(int barNumber)
{
    if (barNumber <= 8) return static_cast<float>(barNumber) * 2.54f / 8.0f;
    const float side = LargeBarSide(barNumber);
    const float square = side * side;
    const float quotient = square / Pi;
    return 2.0f * std::sqrt(quotient);
}

float SectionFlyweight::RebarDiameterFromName(const std::string& designation)
{
    if (designation.size() < 2) throw std::invalid_argument("not a bar designation: '" + designation + "'");
    // The first character is skipped without being looked at; the size test above guarantees that
    // at least one character follows it.
    const char* first = designation.data() + 1;
    const char* last = designation.data() + designation.size();
    int number = 0;
    const auto result = std::from_chars(first, last, number);
    // Comparing ptr with last refuses trailing text such as "#8a", which from_chars alone would
    // accept as 8; "# 8" fails because from_chars skips no blanks. "#12" parses and yields
    // diameter 0.
    if (result.ec != std::errc() || result.ptr != last)
        throw std::invalid_argument("not a bar designation: '" + designation + "'");
    return RebarDiameter(number);
}

// A record wins over a kept name, and a kept name over the mark of none. The store is asked at
// each call, so the mark for the same empty slot can differ between two saves.
std::string SectionFlyweight::MaterialSlotToken(const MaterialFlyweight* material, int slot) const
{
    if (material != nullptr) return ModelText::Name(material->GetTag());
    if (const auto missing = missingNames_.find(slot); missing != missingNames_.end())
        return ModelText::Name(missing->second);
    return MaterialFlyweightFactory::Instance()->Find("0") != nullptr ? "Undefined!" : "0";
}

std::string SectionFlyweight::HingeSlotToken(HingeSlot slot) const
{
    return MaterialSlotToken(hingeMaterials_[slot], slot);
}

std::string SectionFlyweight::SurfaceSlotToken() const
{
    if (surface_ != nullptr) return ModelText::Name(surface_->GetTag());
    if (const auto missing = missingNames_.find(kSurfaceSlot); missing != missingNames_.end())
        return ModelText::Name(missing->second);
    return InteractionSurfaceDB::Instance()->Holds("0") ? "Undefined!" : "0";
}

void SectionFlyweight::WriteMaterialSlot(std::ostream& out, const MaterialFlyweight* material, int slot) const
{
    out << MaterialSlotToken(material, slot) << ' ';
}

void SectionFlyweight::WriteSurfaceSlot(std::ostream& out) const { out << SurfaceSlotToken() << ' '; }

void SectionFlyweight::WriteHingeAndSurfaceSlots(std::ostream& out) const
{
    // The loop index doubles as the missing-name key, which works because the HingeSlot values run
    // from 0 to 8 in writing order.
    for (int slot = 0; slot < HingeSlotCount; ++slot) WriteMaterialSlot(out, hingeMaterials_[slot], slot);
    WriteSurfaceSlot(out);
}

void SectionFlyweight::WriteFactorLine(std::ostream& out) const
{
    out << "GUI_SECTION_PROPERTY_FACTOR " << ModelText::Name(tag_) << ' ';
    for (double factor : propertyFactors) out << RecordText::Number(factor) << ' ';
    out << RecordText::EndOfLine;
}

void SectionFlyweight::WriteColorLine(std::ostream& out) const
{
    out << "GUI_SECTION_DISPLAY_COLOR " << ModelText::Name(tag_) << ' ';
    for (float component : displayColor) out << RecordText::Number(static_cast<double>(component)) << "  ";
    out << RecordText::EndOfLine;
}

// Splits the whole output of Write by line start, keeping the order within each group. If both
// groups have lines, the engine's are dropped; if Write gives nothing, the result is empty.
std::string SectionFlyweight::RecordLines() const
{
    std::ostringstream all;
    Write(all);
    std::istringstream lines(all.str());
    std::string record, engine;
    // getline strips the LF, so it is put back on each line. The test matches only at the line's
    // start and is case-sensitive, so "GUI_SECTION_PROPERTY_FACTOR ..." counts as a record line.
    for (std::string line; std::getline(lines, line);)
        (line.rfind("Section ", 0) != 0 ? record : engine).append(line).push_back('\n');
    // A kind of the engine's lines alone (the beam-column sections) has its engine line as its
    // record, under the program's keyword.
    if (record.empty() && !engine.empty()) return "GUI_" + engine;
    return record;
}
