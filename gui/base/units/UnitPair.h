#pragma once

#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"

#include <memory>
#include <string>
#include <string_view>

// The sixteen force-length unit pairs the model can be edited in, in the order in which they are
// matched: "lb-in", "lb-ft", "kip-in", "kip-ft", "kN-mm", "kN-cm", "kN-m", "kgf-mm", "kgf-cm",
// "kgf-m", "N-mm", "N-cm", "N-m", "Ton-mm", "Ton-cm", "Ton-m". A pair is named by its index.
class UnitPair {
public:
    static constexpr int Count = 16;

    // The first pair whose text equals the given one ignoring case, or -1.
    static int Find(std::string_view text);
    // The first pair of the units' classes, or -1.
    static int IndexOf(const ForceUnit& force, const LengthUnit& length);

    static std::string Text(int index);
    static std::unique_ptr<ForceUnit> MakeForceUnit(int index);
    static std::unique_ptr<LengthUnit> MakeLengthUnit(int index);

    // Hands new units of the pair named by the text to the unit settings, the force unit first
    // (each becomes current when its class differs from the current one); false, and nothing
    // changed, when the text names no pair. Model values are not converted here.
    static bool MakeCurrent(std::string_view text);
};
