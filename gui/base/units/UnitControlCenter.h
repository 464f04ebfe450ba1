#pragma once

#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"

#include <iosfwd>
#include <memory>
#include <string>

// The model's unit settings: the current length and force unit and the ones current before the
// last change (kgf and m at creation). Every number of the model is in the current units; after a
// change the main window rescales the model by LengthRescaleFactor and ForceRescaleFactor (previous
// to current). Units are told apart by class only.
//
// SetLengthUnit/SetForceUnit take the unit: of another class than the current one, the current
// becomes the previous and the given one current; of the same class, the given one is dropped and
// nothing changes. Read sets current and previous alike (reading a model never rescales it) and
// shows "Invalid Force Unit" / "Invalid Length Unit" for a name it does not know, taking lb / in.
// Write gives the two model-file lines: the force unit name, then the length unit name.
//
// The references handed out stay valid until the next change of that kind of unit.
class UnitControlCenter {
public:
    static UnitControlCenter* Instance();

    void SetLengthUnit(std::unique_ptr<LengthUnit> unit);
    void SetForceUnit(std::unique_ptr<ForceUnit> unit);
    std::unique_ptr<LengthUnit> CloneLengthUnit() const;
    std::unique_ptr<ForceUnit> CloneForceUnit() const;

    void Write(std::ostream& out) const;
    // Takes the units of the given names (without regard to case); a name of no unit takes lb or
    // in and, unless quiet (a caller that names the line itself), shows "Invalid Force Unit" or
    // "Invalid Length Unit".
    void Read(const std::string& forceName, const std::string& lengthName, bool quiet = false);

    const LengthUnit& CurrentLengthUnit() const { return *currentLength_; }
    const LengthUnit& PreviousLengthUnit() const { return *previousLength_; }
    const ForceUnit& CurrentForceUnit() const { return *currentForce_; }
    const ForceUnit& PreviousForceUnit() const { return *previousForce_; }

    // Factors that turn a value in the previous unit into the current unit.
    double LengthRescaleFactor() const { return currentLength_->FactorFrom(*previousLength_); }
    double ForceRescaleFactor() const { return currentForce_->FactorFrom(*previousForce_); }

    // The unit name written to and read from the model file ("lb", "kip", "kN", "kgf", "N",
    // "Ton"; "in", "ft", "mm", "cm", "m").
    static std::string NameOf(const ForceUnit& unit);
    static std::string NameOf(const LengthUnit& unit);

    // Back to the state at creation: kgf and m, current and previous.
    void Reset();

private:
    UnitControlCenter();

    // Shared because after Read the current and the previous field hold one object.
    std::shared_ptr<const LengthUnit> currentLength_;
    std::shared_ptr<const LengthUnit> previousLength_;
    std::shared_ptr<const ForceUnit> currentForce_;
    std::shared_ptr<const ForceUnit> previousForce_;
};
