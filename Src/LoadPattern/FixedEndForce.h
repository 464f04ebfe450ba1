#pragma once

#include "LoadPattern/ElementLoad.h"
#include "Utility/Matrix.h"

// Fixed-end forces of an element: FX, FY, FZ, MX, MY, MZ at end I, then the same at end J.
class FixedEndForce : public ElementLoad {
public:
    // values: twelve doubles, stored unchanged.
    FixedEndForce(std::string name, int isGlobal, const double* values);
    ~FixedEndForce() override;

    // FX, FY, FZ at I, then at J (6 x 1).
    const Matrix& GetForces() const override { return forces; }
    // MX, MY, MZ at I, then at J (6 x 1).
    const Matrix& GetMoments() const override { return moments; }
    // Echoes the negated values of both ends with the direction word.
    void Print(std::FILE* file) const override;

private:
    Matrix forces;
    Matrix moments;
};
