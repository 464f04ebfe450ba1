/*
 * Reads and bounds the numbers of a Fracture line, then registers the material. Read is separate
 * from Execute so that a derived commander can build another law from the same values.
 */
#include "Commander/FractureCommander.h"

#include "Material/Fracture.h"

#include <cmath>

FractureCommander::Values FractureCommander::Read() const
{
    Values v{};
    // Keeps Ei and fy above zero: -200 gives 200, and 0 gives 1e-10.
    const auto floored = [this](int k) {
        const double x = std::fabs(RealAt(k));
        return x > 1e-10 ? x : 1e-10;
    };
    v.Ei = floored(3);
    v.fy = floored(4);
    const double nu = RealAt(5);
    // A value out of range is replaced, not clamped: 0.6 gives 0, not 0.5.
    v.nu = nu >= 0.0 && nu <= 0.5 ? nu : 0.0;
    const double UFac = RealAt(6);
    v.UFac = UFac >= 0.0 && UFac <= 1.0 ? UFac : 1.0;
    for (int i = 0; i < 8; ++i) v.points[i] = std::fabs(RealAt(7 + i));
    // Slots 8 to 15 hold the negative side and are never positive: a 3 at token 16 gives points[9]
    // = -3.
    for (int i = 0; i < 8; ++i) v.points[8 + i] = Has(15 + i) ? -std::fabs(RealAt(15 + i)) : -v.points[i];
    return v;
}

void FractureCommander::Execute(SpaceModel& theModel)
{
    const Values v = Read();
    const int position = SearchMaterial(theModel);
    Register(theModel, new Fracture(Command[2], v.Ei, v.fy, v.nu, v.UFac, v.points), position);
}
