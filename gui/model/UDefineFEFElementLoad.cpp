/*
 * Adds twelve given end forces to an element's force vector and writes them out, recognising
 * values unchanged since reading by repeating the product of read number and factor.
 */
#include "UDefineFEFElementLoad.h"
#include "base/ModelText.h"

#include "LineElement.h"

#include <algorithm>
#include <cmath>

UDefineFEFElementLoad::UDefineFEFElementLoad(std::string loadName) : ElementLoad(std::move(loadName))
{
    type = "USERDEFINE";
}

bool UDefineFEFElementLoad::AccumulateFixedEndForces(const LineElement&, std::vector<double>& f) const
{
    // Tested before PrepareForces, so a load with the wrong count leaves the vector untouched.
    if (fixedEndForces.size() != 12) return false;
    if (!PrepareForces(f)) return false;
    for (std::size_t k = 0; k < 12; ++k) f[k] += fixedEndForces[k];
    return true;
}

bool UDefineFEFElementLoad::IsNonZero() const
{
    return fixedEndForces.size() == 12 &&
           std::any_of(fixedEndForces.begin(), fixedEndForces.end(), [](double v) { return v != 0.0; });
}

bool UDefineFEFElementLoad::HoldsReadForce(std::size_t k) const
{
    // The size tests guard the indexing. The comparison is exact: 2.5 read with factor 2 holds
    // while the force is 5.
    return readForces.size() == 12 && fixedEndForces.size() == 12 && k < 12 &&
           fixedEndForces[k] == readForces[k] * readFactor;
}

const std::vector<double>* UDefineFEFElementLoad::ForcesAsRead(double& factor) const
{
    // One changed force is enough for null, and factor is then left unset.
    for (std::size_t k = 0; k < 12; ++k)
        if (!HoldsReadForce(k)) return nullptr;
    factor = readFactor;
    return &readForces;
}

void UDefineFEFElementLoad::Write(std::ostream& out, const std::string& prefix) const
{
    out << prefix << "  User_Define_FEF"
        << "  " << direction << ' ';
    for (std::size_t k = 0; k < fixedEndForces.size(); ++k) out << ForceText(k) << "  ";
    out << ModelText::EndOfLine;
}
