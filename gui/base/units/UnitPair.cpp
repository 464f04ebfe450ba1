/*
 * Maps the text of a force-length pair, its table index and its two unit classes onto one another.
 * The table position is the index, so lookups by text or by class return a number that the text
 * and maker methods accept. MakeCurrent chains these: it finds the index, makes both units and
 * passes them to the unit settings.
 */
#include "base/units/UnitPair.h"

#include "base/ModelText.h"
#include "base/units/KNUnit.h"
#include "base/units/NUnit.h"
#include "base/units/TonUnit.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/cmUnit.h"
#include "base/units/ftUnit.h"
#include "base/units/inUnit.h"
#include "base/units/kgfUnit.h"
#include "base/units/kipUnit.h"
#include "base/units/lbUnit.h"
#include "base/units/mUnit.h"
#include "base/units/mmUnit.h"

namespace {

template <class Unit, class Base>
std::unique_ptr<Base> Make()
{
    return std::make_unique<Unit>();
}

// Makers are stored instead of objects, so each request yields a new unit that the caller owns.
struct Entry {
    const char* text;
    std::unique_ptr<ForceUnit> (*makeForce)();
    std::unique_ptr<LengthUnit> (*makeLength)();
};

constexpr auto lb = Make<lbUnit, ForceUnit>;
constexpr auto kip = Make<kipUnit, ForceUnit>;
constexpr auto kN = Make<KNUnit, ForceUnit>;
constexpr auto kgf = Make<kgfUnit, ForceUnit>;
constexpr auto N = Make<NUnit, ForceUnit>;
constexpr auto Ton = Make<TonUnit, ForceUnit>;
constexpr auto in = Make<inUnit, LengthUnit>;
constexpr auto ft = Make<ftUnit, LengthUnit>;
constexpr auto mm = Make<mmUnit, LengthUnit>;
constexpr auto cm = Make<cmUnit, LengthUnit>;
constexpr auto m = Make<mUnit, LengthUnit>;

// Reordering changes what an index means to callers. Count fixes the array size, and an entry left
// out would hold null pointers that the loops below use.
const Entry entries[UnitPair::Count] = {
    {"lb-in", lb, in},   {"lb-ft", lb, ft},   {"kip-in", kip, in}, {"kip-ft", kip, ft},
    {"kN-mm", kN, mm},   {"kN-cm", kN, cm},   {"kN-m", kN, m},     {"kgf-mm", kgf, mm},
    {"kgf-cm", kgf, cm}, {"kgf-m", kgf, m},   {"N-mm", N, mm},     {"N-cm", N, cm},
    {"N-m", N, m},       {"Ton-mm", Ton, mm}, {"Ton-cm", Ton, cm}, {"Ton-m", Ton, m},
};

// Guards the methods that take an index, so the -1 of a failed search can be passed on and gives
// an empty text or a null unit.
bool Valid(int index) { return index >= 0 && index < UnitPair::Count; }

}  // namespace

int UnitPair::Find(std::string_view text)
{
    for (int i = 0; i < Count; ++i)
        if (Format::SameName(text, entries[i].text)) return i;
    return -1;
}

int UnitPair::IndexOf(const ForceUnit& force, const LengthUnit& length)
{
    // The length unit is made only when the force class already matches.
    for (int i = 0; i < Count; ++i)
        if (SameUnit(*entries[i].makeForce(), force) && SameUnit(*entries[i].makeLength(), length)) return i;
    return -1;
}

std::string UnitPair::Text(int index) { return Valid(index) ? entries[index].text : ""; }

std::unique_ptr<ForceUnit> UnitPair::MakeForceUnit(int index)
{
    return Valid(index) ? entries[index].makeForce() : nullptr;
}

std::unique_ptr<LengthUnit> UnitPair::MakeLengthUnit(int index)
{
    return Valid(index) ? entries[index].makeLength() : nullptr;
}

bool UnitPair::MakeCurrent(std::string_view text)
{
    const int index = Find(text);
    // Tested before either setter runs, so an unknown text cannot change just one of the two
    // units.
    if (index < 0) return false;
    // From kgf-m, the text "kgf-cm" leaves the force fields untouched and shifts only the length,
    // because the setter drops a unit of the current class.
    UnitControlCenter::Instance()->SetForceUnit(MakeForceUnit(index));
    UnitControlCenter::Instance()->SetLengthUnit(MakeLengthUnit(index));
    return true;
}
