#pragma once

#include "Material/Material.h"

// Uniaxial concrete working in compression only; compressive strains and stresses are negative.
// Envelope: the Popovics curve through the peak (ec, fc),
//   x = strain / ec, stress = fc r x / (r - 1 + x^r), r = Ec / (Ec - fc / ec),
// followed down to the crushing strain ecu, after which the stress is 0 for good. An unloading
// from the envelope point (eun, sun), xun = eun / ec, runs straight to the plastic strain
// xp ec, xp = xun (0.145 xun + 0.13), and the material is then open (zero stress) until the
// strain comes back there; reloading runs straight back to the envelope point where the
// unloading began. Tension carries nothing; a virgin material pulled in tension returns to the
// envelope's start when its strain comes back to 0.
//
// The law needs Ec > fc / ec (r finite and above 1); the "Material Concrete" line refuses
// others. Every reversal starts an unloading or reloading at once: the law keeps no step memory.
// The commit of an envelope state prepares the unloading (state 2), that of the open state the
// reloading (state 3), so a step that continues in compression starts with two zero-fraction
// events that bring it back onto the envelope.
// State codes: 0 envelope before the peak, 1 envelope beyond it, 2 unloading, 3 reloading,
// 4 open, 5 tension before any compression, 6 crushed; 0 to 4 count as yielded.
class Concrete : public Material {
public:
    Concrete(std::string& nameText, double Ec, double fc, double ec, double ecu, double nu);

    Material* GetCopy() override;
    double GetInitialTangent() override { return Ec; }
    double GetTangent() override { return Et; }
    double GetStress() override { return stress; }
    double GetPoissonRatio() override { return nu; }
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    void CommitState() override;
    // Writes nothing, neither values nor count.
    void GetParameters(double* parameters, int& count) override;
    void Print(std::FILE* file) override;
    bool IsYielded() override { return stateCode >= 0 && stateCode <= 4; }
    // The law keeps no memory of the step: every reversal starts an unloading or a reloading.
    bool KeepsEveryState() const override { return true; }

    // The Popovics exponent of these values, Ec / (Ec - fc / ec); the curve exists when
    // Ec > fc / ec (both quotients positive for fc, ec < 0).
    static bool HasEnvelope(double Ec, double fc, double ec) { return Ec > fc / ec; }

private:
    // Stress and tangent of the envelope at the present strain.
    void SetOnEnvelope();
    double EnvelopeStress(double x) const;
    // The unloading line from the present envelope point.
    void SetUpUnloading();
    // The reloading line from the present (open) point; state 3, or 0 when nothing is left of
    // the plastic strain.
    void SetUpReloading();

    double Ec;
    double fc;
    double ec;
    double ecu;
    double nu;
    double Et;
    double eun = 0.0;
    double xun = 0.0;
    double xp = 0.0;
    double r;
};
