#pragma once

#include "ElementLoad.h"

// Twelve fixed-end forces entered by the user (type word "USERDEFINE"), direction
// "USER_DEFINED_IN_LOCAL" or "USER_DEFINED_IN_GLOBAL". They are added unchanged; a load that does
// not hold exactly twelve values contributes nothing (AccumulateFixedEndForces gives false) and
// is never written. Forces still as read are written back exactly, others in six digits.
class UDefineFEFElementLoad final : public ElementLoad {
public:
    explicit UDefineFEFElementLoad(std::string loadName);

    bool ComputeFixedEndForces(const LineElement&) override { return true; }
    void Write(std::ostream& out, const std::string& prefix) const override;
    bool AccumulateFixedEndForces(const LineElement& element, std::vector<double>& forces) const override;
    double GetMaxMagnitude() const override { return 0.0; }
    bool IsNonZero() const override;
    // Force k is still the number its lines gave (readForces times readFactor).
    bool HoldsReadForce(std::size_t k) const override;
    const std::vector<double>* ForcesAsRead(double& factor) const override;

    // The twelve forces as a model-file line gave them and the factor of the element's engine
    // line they were taken with (the forces are their products); empty and 1 for a load made in
    // the program. Set by the reader only.
    std::vector<double> readForces;
    double readFactor = 1.0;
};
