#pragma once

#include "Section/Section.h"

#include <array>
#include <memory>
#include <vector>

class InteractionSurface;

// Lumped-plasticity beam-column section: an elastic member with eight end springs (bending
// Mz_I, Mz_J, My_I, My_J and shear Vy_I, Vy_J, Vz_I, Vz_J), each driven by its own material copy
// whose "strain" is the spring force over a section property (Sz, Sy, Avy, Avz). A spring adds
// flexibility at its end when its material softens; axial force and torque stay linear.
//
// Material slots: 0, 1 bending about z at I and J; 2, 3 bending about y; 4, 5 shear along y;
// 6, 7 shear along z; 8 axial; 9 torsion (8 and 9 give only their modulus and Poisson ratio).
//
// Beyond the plain rules:
// - the hinge flexibility of a bending spring is measured from the end flexibility of a
//   prismatic member with the plane's initial modulus, L / (3 E Iz), so an element's own
//   end-stiffness coefficients survive every stiffness refresh while the springs are elastic;
// - a tangent below 1e-9 of the material's initial modulus is taken as that floor, so a spring
//   whose material has no stiffness left releases its end instead of producing 0 / 0;
// - the stiffness handed out (GetStiffness) takes a spring on a falling branch (a negative
//   tangent) at its elastic stiffness, its unloading one; the section's own increments follow
//   the tangent;
// - a spring whose section property is not above 1e-10 (no section modulus or shear area) is
//   rigid and elastic: its material is not driven and its force follows the increments; with no
//   shear area a plane has no shear flexibility.
class BCSection : public Section {
public:
    // Prototype: five materials (z bending, y bending, y shear, z shear, axial/torsion), each
    // copied twice into slots 0..9; a copy of the surface when one is given. Never driven.
    BCSection(std::string& nameText, const std::vector<Material*>& materials5, InteractionSurface* surface,
              const SectionProperties& properties);
    // Element copy: as the prototype, bound to L (bending and shear), La (axial and torsion) and
    // the end-stiffness coefficients of both bending planes; starts elastic.
    BCSection(std::string& nameText, const std::vector<Material*>& materials5, InteractionSurface* surface,
              const SectionProperties& properties, double L, double La, const EndStiffness& c);
    ~BCSection() override;

    Section* GetCopy(double L, double La, const EndStiffness& c) override;
    void GetEventFactor(double& factor, const Matrix& deformationIncrement, double remainingFraction,
                        int step) override;
    void UpdateState(const Matrix& deformationIncrement, int step, double fraction) override;
    void CommitState() override;
    const Matrix& GetStiffness() override { return stiffness; }
    // The springs give no flexibility matrix: zeros once bound to a member, empty before.
    const Matrix& GetFlexibility() override;
    const Matrix& GetForce() override { return force; }
    const int* GetStateCodes() override { return stateCodes.data(); }
    const double* GetDeformation() override { return deformations.data(); }
    const double* GetAccumPlasticDeform() override { return accumPlasticDeform.data(); }
    const double* GetPosPlasticDeform() override { return posPlasticDeform.data(); }
    const double* GetNegPlasticDeform() override { return negPlasticDeform.data(); }
    bool IsYielded() override;
    void Print(std::FILE* file) override;
    SectionProperties GetProperties() override { return properties; }
    // The stiffness is rewritten only when a spring's tangent changed since it was last formed.
    bool CountsStiffnessChanges() const override { return true; }
    bool IsLinearForGood() const override { return allLinear; }
    bool CannotFollowDrop() const override { return cannotFollowDrop; }
    bool HandsOutUnloadingStiffness() const override { return unloadingStiffness; }
    // The shear springs carry the end shears of the member's loads (Section.h): a spring's force
    // is the shear of the end moments plus the applied reaction at its end, and a yielded spring
    // slips under the reaction's increments as under those of the moments.
    bool CarriesLoadShear() const override { return true; }
    void SetLoadShearIncrement(const double* dV) override;
    void LoadShearSlip(const double* V, double* slip) const override;
    // Set by an update that drives both yielded shear springs of a plane, each keeping less than
    // kShearMechanism of its initial tangent, further with the load shear.
    int ShearMechanismPlane(double& kept) const override
    {
        kept = shearMechanismKept;
        return shearMechanismPlane;
    }
    // The share of its elastic stiffness below which a yielded shear spring counts as having
    // none left: the solver's own mechanism threshold.
    static constexpr double kShearMechanism = 1e-4;
    // The share of its stress a law must lose at once, at one strain, for the loss to count as a
    // drop (JumpPastDrop).
    static constexpr double kDropShare = 1e-6;

    InteractionSurface* GetSurface() const { return surface.get(); }

protected:
    // For the kinds with other ways of choosing the materials: ten materials in slot order, each
    // copied once.
    BCSection(std::string& nameText, const char* typeWordText, const std::vector<Material*>& materials10,
              InteractionSurface* surface, const SectionProperties& properties);
    // Sets up the elastic initial state of an element copy.
    void BindGeometry(double L, double La, const EndStiffness& c);
    // The name of the surface for the echo, or "None".
    const char* SurfaceName() const;
    // Yield strength of each spring material times its property, A x fy for the axial slot and
    // J x G/E x fy for the torsion slot (the capacities of the kinds with separate materials).
    void MaterialYieldCapacities(double (&capacities)[10]);
    // The material pointers of the given slots, for building a copy.
    std::vector<Material*> Slots(std::initializer_list<int> slots) const;

    // The ten spring laws: the section's own copies (in materials) or, for a law linear for
    // good, the prototype's object, shared and never driven.
    Material* spring[10] = {};
    double length = 0.0;
    SectionProperties properties;
    std::unique_ptr<InteractionSurface> surface;

private:
    // Per-unit-fraction spring force increments and material strain increments of dD.
    void SpringIncrements(const Matrix& dD, double dF[8], double dEps[8]);
    // Each spring's section property (Sz, Sz, Sy, Sy, Avy, Avy, Avz, Avz).
    double SpringProperty(int k) const;
    // The flexibility a spring's hinge flexibility is measured from.
    double ReferenceFlexibility(int k) const;
    double FlooredTangent(int k);
    // Takes the springs' floored tangents and, when one of them differs from those the
    // stiffness was formed from (or it was not formed from them yet), forms the hinge
    // flexibilities and the stiffness anew.
    void RefreshStiffness();
    // Writes the bending blocks of both planes (kz: z-z at I, I-J, J; ky the same) into the
    // stiffness.
    void WriteBending(const double kz[3], const double ky[3]);

    // The load shear increment per unit fraction (Vy_I, Vy_J, Vz_I, Vz_J) and whether any of
    // it is not zero.
    double loadShear[4] = {};
    bool loadShearActive = false;
    // The plane whose shear springs the load shear drove past their strength (-1: none) and
    // the stiffness they keep (ShearMechanismPlane).
    int shearMechanismPlane = -1;
    double shearMechanismKept = 0.0;
    // Marks the plane when the load shear of an update of fraction fr drives both its springs,
    // yielded with no stiffness left, further.
    void CheckShearMechanism(double fr);

    double hingeFlex[8] = {};
    double elasticFlexZ[3] = {};
    double elasticFlexY[3] = {};
    double shearFlexY = 0.0, shearFlexZ = 0.0;
    double stiffZ[3] = {};
    double stiffY[3] = {};
    double bendingZ = 0.0, bendingY = 0.0;
    double shearStiffY = 0.0, shearStiffZ = 0.0;
    double axialStiff = 0.0, torsionStiff = 0.0;
    // The strains of the springs whose laws are linear for good (the law's state, kept here).
    double linearStrain[8] = {};
    bool linear[8] = {};
    bool allLinear = false;
    // The floored tangent of each spring's material in its present state (read by every
    // increment), and whether the hinge flexibilities and the stiffness are those of these
    // tangents.
    double springTangent[8] = {};
    bool stiffnessOfTangents = false;
    // The spring increments of the deformation increment incrementOf (valid while known and
    // the stiffness and the tangents stay those they were computed with): the event query and
    // the update of one pass ask for the same. Made by a section with springs that have
    // events; one whose springs are all linear for good is never asked for events.
    struct IncrementCache {
        bool known = false;
        double incrementOf[6] = {};
        double force[8] = {}, strain[8] = {};
    };
    std::unique_ptr<IncrementCache> increments;
    void ForgetIncrements()
    {
        if (increments) increments->known = false;
    }
    // Storage of stiffness, flexibility and force (element copies).
    std::array<double, 36 + 10> matrixValues{};
    Matrix stiffness;
    Matrix force;
    int lastStep = -1;
    double axialLength = 0.0;
    // The springs of the plane of spring k: its bending springs at I and J and its shear springs at
    // I and J (z: bending about z with shear along y), and k's place among them.
    struct Plane {
        bool z;
        int springs[4];
        int own;
    };
    static Plane PlaneOf(int k);
    // How the rest of spring k's plane answers a rotation theta of k's hinge at the member's
    // present end deformations: the end moments it sheds are -y theta, and k's force meets the
    // stiffness kappa = u_k y (the plane's flexibility without k's hinge is A, y = A^-1 u_k, u_k
    // the ends k's hinge turns). The other hinges are taken at the section's tangents, or at their
    // laws' present tangents. Where no other spring of the plane falls, the rest must be stiff (a
    // positive A and kappa); where one falls, the rest may give way itself. False when the rest
    // gives no answer.
    bool AnswerOfTheRest(const Plane& plane, bool atSectionTangents, double hinge[4], double y[2], double& kappa);
    // A spring that has just come onto a falling branch steeper than the rest of the member can
    // follow (its end would have to turn back while its force falls: a snap-back inside the
    // member) has no state along the fall at the member's present end deformations; the state
    // that keeps them lies further along its backbone: past the drop, or on the fall where a
    // spring the jump turns elastic lets the member follow it. JumpPastDrop moves spring k
    // there at once (its law driven event by event along its backbone in the direction of
    // increment, its strain increment of the update) and passes the end moments and shears the
    // jump sheds to the other springs of its plane piece by piece, each along its own law: where
    // one of them meets an event (a plateau retraced to its elastic branch, a fall at its foot),
    // the rest of the member answers anew from there, and a spring of the plane already on a fall
    // goes on along it. False, with nothing changed, when the member follows the
    // fall; false also when no state past the drop lies within the law's next events. fallStart
    // is the stress the fall starts from: the law's own at the start of a fall, the stress before
    // the drop for a law that has dropped its stress at once. Such a law is past a drop no member
    // can follow: the jump goes on from where the law now is, the other springs still at the
    // force before the drop.
    // With stalled, the jump is taken whatever the rest of the member's rate at the present
    // tangents (see PassStalledFall).
    bool JumpPastDrop(int k, int step, double increment, double fallStart, bool stalled = false);
    // A fall that a spring of its plane keeps turning back: events of no fraction within a step
    // that come back to the same state codes (a fall that the other end's yielding reverses, an
    // unloading that lets the other end unload, which lets the fall go on, at the same point). No
    // set of branches then moves the increment on, so the falling spring of that plane takes its
    // jump past the drop at once.
    void PassStalledFall(int step, double fr);
    // The state codes after the last events of no fraction within the present step, newest first.
    struct Stall {
        static constexpr int kKept = 8;
        int passes = 0;
        std::array<std::array<int, 8>, kKept> codes{};
    } stall;
    // The events a jump may pass, its own and those of the springs it sheds forces to.
    static constexpr int kJumpEvents = 256;
    // The hinge flexibility of spring k at the tangent Et: its flexibility less the member's own
    // share of it (0 for a rigid spring).
    double HingeFlexibility(int k, double Et) const;
    // Et times the hinge flexibility spring k has at the tangent Et (finite at Et = 0).
    double HingeRate(int k, double Et) const;
    // Set by a jump past a drop that finds no state within the laws' next events; a new step or a
    // commit clears it.
    bool cannotFollowDrop = false;
    // GetStiffness takes a spring on a falling branch at its elastic stiffness (RefreshStiffness).
    bool unloadingStiffness = false;
};
