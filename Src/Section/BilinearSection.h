#pragma once

#include "Section/Section.h"

#include <memory>

class InteractionSurface;

// Beam-column section with four rigid-plastic bending hinges (Mz_I, Mz_J, My_I, My_J) on an
// elastic member, giving the member the bilinear law of its material: the bending stiffness is
// split into an elastic-perfectly-plastic part K1 (share 1 - SHR) and a linear hardening part K2
// (share SHR). A hinge yields when its K1 moment reaches its yield moment; while it yields, K1
// no longer resists rotation at that end. Yield moments come from the yield stresses and the
// section moduli, or from the interaction surface after every update when the section has one.
// Shear is elastic; axial force and torque are linear.
//
// Hinge codes (components 0 to 3): 0 elastic, 1 yielding, 2 committed after yielding.
// GetStateCodes gives, per component, 1 while a hinge yields (its K1 moment on a yield moment).
//
// A hinge's plastic rotation is always its K1 part's own: the end rotations D less the elastic
// member's share of the K1 moments, theta_p = D - flexibility x M1, however the increments fell
// into sub-steps and corrections. Every update that turns a hinge keeps that so: a released hinge
// takes the plastic share of the increment, a moment held back at a yield moment turns its hinge
// by what it lost, and a retrace within a step goes back to the plastic rotation the yielding
// began (or went on) from.
class BilinearSection : public Section {
public:
    // Prototype: a copy of the (Bilinear) material and of the surface when given. Never driven.
    BilinearSection(std::string& nameText, Material* material, InteractionSurface* surface,
                    const SectionProperties& properties);
    // Element copy bound to L (bending, shear, axial and torsion) and the end-stiffness
    // coefficients; starts elastic.
    BilinearSection(std::string& nameText, Material* material, InteractionSurface* surface,
                    const SectionProperties& properties, double L, const EndStiffness& c);
    ~BilinearSection() override;

    // La is not used.
    Section* GetCopy(double L, double La, const EndStiffness& c) override;
    void GetEventFactor(double& factor, const Matrix& deformationIncrement, double remainingFraction,
                        int step) override;
    void UpdateState(const Matrix& deformationIncrement, int step, double fraction) override;
    void CommitState() override;
    // An interaction surface moves the yield moments with the axial force after every update.
    bool IsLinearBetweenEvents() const override { return surface == nullptr; }
    const Matrix& GetStiffness() override { return stiffness; }
    const Matrix& GetFlexibility() override { return flexibility; }
    const Matrix& GetForce() override { return force; }
    const int* GetStateCodes() override { return atBound; }
    const double* GetDeformation() override { return deformations.data(); }
    const double* GetAccumPlasticDeform() override { return accumPlasticDeform.data(); }
    const double* GetPosPlasticDeform() override { return posPlasticDeform.data(); }
    const double* GetNegPlasticDeform() override { return negPlasticDeform.data(); }
    void GetYieldRotations(double* rotations) override;
    // True while a hinge has code 1.
    bool IsYielded() override;
    void Print(std::FILE* file) override;
    SectionProperties GetProperties() override { return properties; }

    // The hinge codes 0..3 (0 elastic, 1 yielding, 2 committed after yielding).
    int GetHingeCode(int k) const { return stateCodes[static_cast<size_t>(k)]; }
    // The yield moment of hinge k, positive (true) or negative side.
    double GetYieldMoment(int k, bool positive) const { return capacity[2 * k + (positive ? 0 : 1)]; }
    bool StiffnessChanged() const { return stiffnessChanged; }

private:
    enum Event { None = 0, ReachesYield = 1, ReachesOnset = 2 };

    // The K1 hinge block of one plane (rows/columns 2-3 or 4-5) for the given codes.
    void Block(const int codes[4], double B[2][2][2]) const;
    // Per unit fraction of dD with the given codes: the K1 moment increments and the plastic
    // rotation increments of the released hinges (I released: dD2 + dD3 Kz12 / Kz11; J released:
    // dD3 + dD2 Kz12 / Kz22; both: dD2 and dD3; likewise about y), 0 for the others.
    void Increments(const Matrix& dD, const int codes[4], double dM[4], double dThetaP[4]) const;
    // Runs the hinge events over f; with apply the update's transitions and marks are made.
    double Events(double f, const double dM[4], const double dThetaP[4], int step, bool apply);
    // Adds the plastic rotation t of hinge k to its positive or negative sum (a retrace takes it
    // back from the side it was gained on).
    void AddPlasticShare(int k, double t, bool retrace);
    // Holds every K1 moment within its yield moments. A hinge held back turns plastically by
    // what its moment lost, so that the K1 moments stay those of the elastic member on the end
    // rotations less the plastic ones: plastic rotation = D - flexibility x K1 moments, always.
    void ClampToCapacities();
    // What Clamp did to a hinge: nothing, held its moment back to a yield moment (the hinge yields
    // on), or raised a released hinge's moment back after its yield moment rose within the step,
    // turning back plastic rotation gained in the step.
    enum class ClampKind { Unchanged, Held, Retraced };
    // Holds the K1 moment of hinge k within its yield moments, adding the change of the moment to
    // change: a moment past a yield moment is held back to it (the hinge yields); a yielding
    // hinge whose yield moment the axial force has raised within the step follows it back up as
    // far as the plastic rotation it gained in the step allows. A hinge whose moment is left
    // below kStillYielding of its yield moments is elastic again.
    ClampKind Clamp(int k, double& change);
    // The share of its yield moment below which a hinge's moment no longer counts as on it.
    static constexpr double kStillYielding = 0.99;
    // A retrace this near its onset (as a fraction of the increment) is taken to be at it.
    static constexpr double kAtOnset = 1e-9;
    void TranslateBounds(int k, bool fromOnset);
    void WriteBendingBlock(const int codes[4]);

    double length = 0.0;
    SectionProperties properties;
    double poissonRatio;
    std::unique_ptr<InteractionSurface> surface;
    double k1Z[3] = {}, k1Y[3] = {};
    double flexZ[3] = {}, flexY[3] = {};
    double shearFlexY = 0.0, shearFlexZ = 0.0;
    double bendingZ = 0.0, bendingY = 0.0;
    double shearStiffY = 0.0, shearStiffZ = 0.0;
    double axialStiff = 0.0, torsionStiff = 0.0;
    double hardeningRatio = 0.0;
    double elasticShare = 1.0;
    double condensedZ[2] = {}, condensedY[2] = {};
    double carryOverZ[2] = {}, carryOverY[2] = {};
    // Per hinge, the plastic rotation at which its present yielding began (or went on, at the
    // step's start): a retrace within the step goes back to it.
    double onsetPlastic[4] = {};
    Matrix stiffness;
    Matrix flexibility;
    Matrix force;
    double capacity[8] = {};
    double moment1[4] = {};
    double boundPos[4] = {}, boundNeg[4] = {};
    double boundPos0[4] = {}, boundNeg0[4] = {};
    int atBound[10] = {};
    int lastStep = -1;
    bool stiffnessChanged = false;
    int eventKind[4] = {};
    int retracing[4] = {};
    double eventMoment[4] = {};
    double moment2[4] = {};
    double fyc = 0.0;
};
