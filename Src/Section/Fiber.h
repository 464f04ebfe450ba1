#pragma once

#include "Utility/Matrix.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Material;

// A fibre of a fibre section: a small area at the point (y, z) of the cross-section with its own
// uniaxial material copy. For the section deformations (phi_z, phi_y, eps0) the fibre strain is
//   eps = eps0 - y phi_z + z phi_y,
// so a fibre contributes the force s A (-y, z, 1) and the stiffness Et A v v^T, v = (-y, z, 1).
class Fiber {
public:
    // Upper-cases nameText in place (the caller's text changes too) and keeps the name.
    Fiber(std::string& nameText, double y, double z, double area);
    virtual ~Fiber();

    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    virtual void Print(std::FILE* file) = 0;
    virtual double GetY() = 0;
    virtual double GetZ() = 0;
    virtual double GetArea() = 0;
    virtual Material* GetMaterial() = 0;
    // A new fibre of the same kind, name, place and area with a fresh copy of its material.
    virtual Fiber* GetCopy() = 0;
    virtual const Matrix& GetStiffness() = 0;
    virtual const Matrix& GetForce() = 0;
    virtual void UpdateStiffness() = 0;
    virtual void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) = 0;
    virtual void UpdateState(double strainIncrement, int step, double fraction) = 0;
    virtual bool IsYielded() = 0;
    virtual void CommitState() = 0;
    virtual int GetStateCode() = 0;

    const std::string& GetName() const { return name; }
    const char* GetTypeWord() const { return typeWord; }

protected:
    std::string name;
    const char* typeWord = "";
    double y;
    double z;
    double area;
    // Owned material copies (one for a uniaxial fibre).
    std::vector<std::unique_ptr<Material>> materials;
    int stateCode = 0;
};
