#pragma once

#include "Commander/Commander.h"

class Material;
class SpaceModel;

// Commanders of the "Material" lines: token 2 is the material's name.
class MaterialCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;

protected:
    // Position of the material named by token 2 in the model's list (the list's size when new).
    int SearchMaterial(const SpaceModel& theModel) const;
    // Appends the new prototype, or puts it in place of the one at position with the warning of
    // a redefined material and a key wait.
    void Register(SpaceModel& theModel, Material* material, int position);

    // Number rules of the material parameters, applied to token k.
    double Modulus(int k) const;           // |x| floored at 1e-12
    double PositiveStrength(int k) const;  // |x| floored at 1e-6
    double NegativeStrength(int k) const;  // -|x|, magnitude floored at 1e-6
    double SignedRatio(int k) const;       // |x| floored at 1e-6, with the sign of x (0 gives +1e-6)
    double Poisson(int k) const;           // |x| when within 0.5, else 0; 0 when the token is missing
};
