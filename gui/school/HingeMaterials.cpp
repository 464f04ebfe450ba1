/*
 * Gives the nine hinge slots of a section their materials and guards later writes into them.
 * FindOrMake takes each record from the shared store by tag plus suffix or adds a new one, so two
 * sections with equal tags share records and a write made through one shows in the other. The
 * writers finish their checks before the first SetParameter and return a WriteResult, which
 * Explain turns into report text.
 */
#include "school/HingeMaterials.h"

#include "base/units/cmUnit.h"
#include "base/units/kgfUnit.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace HingeMaterials {

namespace {

// Indexed by the numeric value of HingeSlot, so the order must follow that enum. Stored materials
// are looked up by these exact strings: changing one makes FindOrMake create a new record beside
// the old.
constexpr std::array<const char*, SectionFlyweight::HingeSlotCount> Suffixes{
    "_Mat_Mz_i", "_Mat_Mz_j", "_Mat_My_i", "_Mat_My_j", "_Mat_Vy_i", "_Mat_Vy_j", "_Mat_Vz_i", "_Mat_Vz_j", "_Mat_P_T",
};

// The yield value matters for a fracture hinge alone; an Elastic record is built without it.
std::unique_ptr<MaterialFlyweight> MakeNew(const std::string& name, const HingeStart& start, bool fracture)
{
    std::unique_ptr<MaterialFlyweight> material;
    if (fracture)
        material = std::make_unique<FractureSecondFlyweight>(name, start.modulus, start.yield, start.poisson, 1.0f);
    else
        material = std::make_unique<ElasticFlyweight>(name, start.modulus, start.poisson);
    material->SetUnits(std::make_unique<kgfUnit>(), std::make_unique<cmUnit>());
    return material;
}

bool IsFractureHinge(const MaterialFlyweight& material)
{
    return material.GetTypeWord() == FractureTypeWord && material.ParameterCount() == FractureParameterCount;
}

}  // namespace

const char* Suffix(SectionFlyweight::HingeSlot slot) { return Suffixes[static_cast<std::size_t>(slot)]; }

std::string Name(const std::string& sectionTag, SectionFlyweight::HingeSlot slot) { return sectionTag + Suffix(slot); }

void FindOrMake(SectionFlyweight& section, const HingeStart& start)
{
    MaterialFlyweightFactory& store = *MaterialFlyweightFactory::Instance();
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i) {
        const auto slot = static_cast<SectionFlyweight::HingeSlot>(i);
        const std::string name = Name(section.GetTag(), slot);
        MaterialFlyweight* material = store.Find(name);
        if (material == nullptr) {
            std::unique_ptr<MaterialFlyweight> made = MakeNew(name, start, start.fracture[static_cast<std::size_t>(i)]);
            // The store takes the record it accepts; a refused one (no such case after Find) dies here.
            if (store.Add(made.get())) material = made.release();
        }
        // Also reached with null when Add refused the new record, so the slot never points at the
        // one just destroyed.
        section.SetHingeMaterial(slot, material);
    }
}

WriteResult WriteFractureParameters(MaterialFlyweight* material, std::size_t first, std::span<const double> values)
{
    if (material == nullptr) return WriteResult::NoMaterial;
    if (!IsFractureHinge(*material)) return WriteResult::NotFracture;
    // Testing first before subtracting keeps the unsigned difference from wrapping. With first =
    // Bx = 4 sixteen values just fit (20 - 4 = 16), with first = 5 they are refused, and an empty
    // span at 20 passes and writes nothing.
    if (first > FractureParameterCount || values.size() > FractureParameterCount - first) return WriteResult::PastList;
    if (!std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }))
        return WriteResult::NotFinite;
    for (std::size_t i = 0; i < values.size(); ++i) material->SetParameter(first + i, values[i]);
    return WriteResult::Written;
}

WriteResult WriteElasticBackbone(MaterialFlyweight* material)
{
    return WriteFractureParameters(material, Bx, ElasticBackbone);
}

WriteResult WriteParameter(MaterialFlyweight* material, std::size_t position, double value)
{
    if (material == nullptr) return WriteResult::NoMaterial;
    if (position >= material->ParameterCount()) return WriteResult::PastList;
    if (!std::isfinite(value)) return WriteResult::NotFinite;
    material->SetParameter(position, value);
    return WriteResult::Written;
}

std::string Explain(WriteResult result, const std::string& materialName)
{
    switch (result) {
    case WriteResult::Written: return "";
    case WriteResult::NoMaterial: return materialName + " is missing: nothing written";
    case WriteResult::NotFracture:
        return materialName + " is not a Fracture02 material with twenty parameters: left unchanged";
    case WriteResult::PastList: return materialName + " has no parameter at that place: left unchanged";
    case WriteResult::NotFinite: return materialName + " would receive a value that is not a number: left unchanged";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "";
}

}  // namespace HingeMaterials
