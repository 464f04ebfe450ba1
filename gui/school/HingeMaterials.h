#pragma once

#include "records/SectionFlyweight.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>

class MaterialFlyweight;

// The nine hinge materials of the school-building sections (reinforced-concrete columns and
// beams, brick-wall struts) and the one checked way of writing hinge backbones into them.
//
// Names: the section tag followed by "_Mat_Mz_i", "_Mat_Mz_j", "_Mat_My_i", "_Mat_My_j",
// "_Mat_Vy_i", "_Mat_Vy_j", "_Mat_Vz_i", "_Mat_Vz_j", "_Mat_P_T", in hinge-slot order.
//
// FindOrMake: for each slot, a record the material store already holds under the name (read from
// the model file, or made for an earlier section of the tag) is used unchanged, whatever its kind
// and parameters; otherwise a new record is made with kgf and cm units and added to the store.
// Either way it is then set into the section's slot.
//
// Writers: a hinge material found by name may be anything the user defined under that name, so
// every backbone write goes through WriteFractureParameters, which writes only into a "Fracture02"
// record with its twenty parameters, only when every value is finite, and never past the list.
// A refused write changes nothing.
namespace HingeMaterials {

// Fracture02 parameter positions (from 0): Ei, fy, Nu, Ufac, then the points B to E of the
// positive branch (x, y each) and of the negative branch.
enum FractureParameter : std::size_t {
    Ei = 0,
    Fy,
    Nu,
    Ufac,
    Bx,
    By,
    Cx,
    Cy,
    Dx,
    Dy,
    Ex,
    Ey,
    NegBx,
    NegBy,
    NegCx,
    NegCy,
    NegDx,
    NegDy,
    NegEx,
    NegEy,
};
inline constexpr std::size_t FractureParameterCount = 20;
inline constexpr const char* FractureTypeWord = "Fracture02";

// The backbone a new Fracture02 hinge starts with (parameters Bx to E'y), which the elastic and
// no-shear-failure presets write back: points at ±100, ±200, ±300 and ±400, far beyond any drift
// the analysis reaches, so the hinge stays elastic.
inline constexpr std::array<double, 16> ElasticBackbone{100,  100,  200,  200,  300,  300,  400,  400,
                                                        -100, -100, -200, -200, -300, -300, -400, -400};

// The suffix of each hinge slot's material name.
const char* Suffix(SectionFlyweight::HingeSlot slot);
// The tag followed by the slot's suffix ("C1" and MzI give "C1_Mat_Mz_i").
std::string Name(const std::string& sectionTag, SectionFlyweight::HingeSlot slot);

// How the section's new hinge materials start: Fracture02 records with Ei = modulus, fy = yield,
// Nu = poisson, Ufac 1 and the elastic backbone; Elastic records with E = modulus, Nu = poisson.
struct HingeStart {
    float modulus = 0.0f;
    float yield = 0.0f;
    float poisson = 0.0f;
    std::array<bool, SectionFlyweight::HingeSlotCount> fracture{};  // true: Fracture02, false: Elastic
};

// The hinges of a wall (shear wall, wing wall) that can yield: the moment hinges at both ends
// and the shear hinge at end i; the rest stays elastic.
inline constexpr std::array<bool, SectionFlyweight::HingeSlotCount> WallYieldingHinges{true,  true,  false, false, true,
                                                                                       false, false, false, false};

// Finds or makes the nine materials named after the section's tag and sets them into its slots.
void FindOrMake(SectionFlyweight& section, const HingeStart& start);

// What became of a checked write.
enum class WriteResult {
    Written,
    NoMaterial,   // the slot is empty
    NotFracture,  // not a Fracture02 record with twenty parameters (a user's record of the name)
    PastList,     // the values would run past the parameter list
    NotFinite,    // a value is not a number or infinite
};

// Writes values into the parameters from position first on, all or none: only into a Fracture02
// record with twenty parameters, only when every value is finite and the last position lies
// inside the list.
WriteResult WriteFractureParameters(MaterialFlyweight* material, std::size_t first, std::span<const double> values);
// Writes the elastic backbone (Bx to E'y) into the record, with the same checks.
WriteResult WriteElasticBackbone(MaterialFlyweight* material);
// Writes one value at a position of any record that has it (the modulus of an Elastic record as
// well as of a Fracture02 one); refuses a non-finite value and a position past the list.
WriteResult WriteParameter(MaterialFlyweight* material, std::size_t position, double value);

// One line saying why a write left the material unchanged, for the reports ("" when Written):
// "C1_Mat_Mz_i is not a Fracture02 material with twenty parameters: left unchanged".
std::string Explain(WriteResult result, const std::string& materialName);

}  // namespace HingeMaterials
