/*
 * Keeps a current and a previous unit for force and for length, which together give the rescale
 * factors. A setter shifts current into previous, while Read and Reset make the two alike, so that
 * nothing is left to rescale. Only one step is remembered, so a caller must apply the factor after
 * each real change and before the next one. The same name tables serve writing and reading, which
 * lets a written name be read back as the same class.
 */
#include "base/units/UnitControlCenter.h"

#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "base/units/KNUnit.h"
#include "base/units/NUnit.h"
#include "base/units/TonUnit.h"
#include "base/units/cmUnit.h"
#include "base/units/ftUnit.h"
#include "base/units/inUnit.h"
#include "base/units/kgfUnit.h"
#include "base/units/kipUnit.h"
#include "base/units/lbUnit.h"
#include "base/units/mUnit.h"
#include "base/units/mmUnit.h"

#include <ostream>

namespace {

// The unit names in the order in which Read tests them, each with a maker of its class.
struct ForceName {
    const char* name;
    std::unique_ptr<ForceUnit> (*make)();
};
struct LengthName {
    const char* name;
    std::unique_ptr<LengthUnit> (*make)();
};

// Each instantiation is a plain function with the base class in its return type, so makers of
// different units fit one table column.
template <class Unit, class Base>
std::unique_ptr<Base> Make()
{
    return std::make_unique<Unit>();
}

const ForceName forceNames[] = {
    {"lb", Make<lbUnit, ForceUnit>},   {"kip", Make<kipUnit, ForceUnit>}, {"kN", Make<KNUnit, ForceUnit>},
    {"kgf", Make<kgfUnit, ForceUnit>}, {"N", Make<NUnit, ForceUnit>},     {"Ton", Make<TonUnit, ForceUnit>},
};
const LengthName lengthNames[] = {
    {"in", Make<inUnit, LengthUnit>}, {"ft", Make<ftUnit, LengthUnit>}, {"mm", Make<mmUnit, LengthUnit>},
    {"cm", Make<cmUnit, LengthUnit>}, {"m", Make<mUnit, LengthUnit>},
};

}  // namespace

UnitControlCenter* UnitControlCenter::Instance()
{
    // Created on the first call and never deleted, so it stays usable while other static objects
    // are destroyed.
    static UnitControlCenter* instance = new UnitControlCenter();
    return instance;
}

UnitControlCenter::UnitControlCenter() { Reset(); }

void UnitControlCenter::Reset()
{
    // The constructor relies on this to fill all four fields, since the setters and accessors
    // dereference them without a null test.
    currentLength_ = std::make_shared<mUnit>();
    previousLength_ = std::make_shared<mUnit>();
    currentForce_ = std::make_shared<kgfUnit>();
    previousForce_ = std::make_shared<kgfUnit>();
}

void UnitControlCenter::SetLengthUnit(std::unique_ptr<LengthUnit> unit)
{
    // The null test must come first because SameUnit dereferences. Setting the same class again
    // also leaves the previous unit alone, so the factor of the last change remains.
    if (unit == nullptr || SameUnit(*unit, *currentLength_)) return;
    // The old unit must move out before the field is overwritten. Going from cm to in leaves cm as
    // previous, and LengthRescaleFactor then gives 0.3937008.
    previousLength_ = std::move(currentLength_);
    currentLength_ = std::move(unit);
}

void UnitControlCenter::SetForceUnit(std::unique_ptr<ForceUnit> unit)
{
    if (unit == nullptr || SameUnit(*unit, *currentForce_)) return;
    previousForce_ = std::move(currentForce_);
    currentForce_ = std::move(unit);
}

std::unique_ptr<LengthUnit> UnitControlCenter::CloneLengthUnit() const { return currentLength_->Clone(); }

std::unique_ptr<ForceUnit> UnitControlCenter::CloneForceUnit() const { return currentForce_->Clone(); }

std::string UnitControlCenter::NameOf(const ForceUnit& unit)
{
    // Units are compared by dynamic class, so a temporary object is made for each entry until one
    // matches.
    for (const ForceName& entry : forceNames)
        if (SameUnit(*entry.make(), unit)) return entry.name;
    return unit.symbol;
}

std::string UnitControlCenter::NameOf(const LengthUnit& unit)
{
    for (const LengthName& entry : lengthNames)
        if (SameUnit(*entry.make(), unit)) return entry.name;
    return unit.symbol;
}

void UnitControlCenter::Write(std::ostream& out) const
{
    out << NameOf(*currentForce_) << ModelText::EndOfLine;
    out << NameOf(*currentLength_) << ModelText::EndOfLine;
}

void UnitControlCenter::Read(const std::string& forceName, const std::string& lengthName, bool quiet)
{
    // Force is settled completely before length, so a bad force name does not stop the length from
    // being read; two bad names show two messages.
    std::shared_ptr<const ForceUnit> force;
    for (const ForceName& entry : forceNames)
        if (Format::SameName(forceName, entry.name)) {
            force = entry.make();
            break;
        }
    if (force == nullptr) {
        if (!quiet) PlatformUi::Current().ShowMessage("Invalid Force Unit");
        force = std::make_shared<lbUnit>();
    }
    currentForce_ = force;
    // Both fields share one object, which makes ForceRescaleFactor the factor of a unit to itself.
    previousForce_ = force;

    std::shared_ptr<const LengthUnit> length;
    for (const LengthName& entry : lengthNames)
        if (Format::SameName(lengthName, entry.name)) {
            length = entry.make();
            break;
        }
    if (length == nullptr) {
        if (!quiet) PlatformUi::Current().ShowMessage("Invalid Length Unit");
        length = std::make_shared<inUnit>();
    }
    currentLength_ = length;
    previousLength_ = length;
}
