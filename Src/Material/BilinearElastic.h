#pragma once

#include "Material/Material.h"

// Nonlinear elastic law with separate bilinear branches in tension and compression; loading and
// unloading follow the same curve: Ei+ up to fyt and Ei+ x SHR+ beyond it, Ei- down to fyc and
// Ei- x SHR- beyond it. The strain is re-anchored on the curve at every breakpoint.
// State codes: 0 elastic positive side, 1 elastic negative side, 2 hardening positive side,
// 3 hardening negative side. Never counts as yielded.
class BilinearElastic : public Material {
public:
    BilinearElastic(std::string& nameText, double EiPos, double SHRPos, double fyt, double EiNeg, double SHRNeg,
                    double fyc, double nu);

    Material* GetCopy() override;
    double GetInitialTangent() override { return (EiPos + EiNeg) / 2.0; }
    double GetTangent() override;
    double GetStress() override { return stress; }
    double GetPoissonRatio() override { return nu; }
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    void CommitState() override { lastStep = -1; }
    // Ei+, SHR+, fyt, Ei-, SHR-, fyc; count 6.
    void GetParameters(double* parameters, int& count) override;
    void Print(std::FILE* file) override;
    bool IsYielded() override { return false; }

private:
    enum class Target { None, Tension, Compression, Zero };

    struct Increment {
        double dS = 0.0;         // stress increment of the whole strain increment
        double direction = 0.0;  // its sign tells the direction: dS, or the strain increment on a flat branch
        bool flat = false;       // present branch has zero slope
        bool empty = false;
    };

    Increment IncrementOf(double strainIncrement);
    // The breakpoint the present branch heads for, for an increment in the given direction.
    Target TargetOf(double direction) const;
    // Fraction of the whole increment up to the target.
    double FractionTo(Target target, const Increment& inc, double strainIncrement) const;
    double TargetStress(Target target) const;

    double EiPos;
    double EiNeg;
    double K2Pos;
    double K2Neg;
    double fyt;
    double fyc;
    double nu;
    int lastStep = -1;
};
