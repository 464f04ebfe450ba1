#pragma once

#include "Section/EndStiffness.h"
#include "Section/SectionProperties.h"
#include "Utility/Matrix.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Material;
class Fiber;  // the fibre protocol, declared with the fibre section

// Base of every force-deformation law of a beam-column member: the lumped-plasticity end
// sections and the fibre section. A section turns an increment of the member's deformations into
// forces, a tangent stiffness and per-component state codes, driven event to event like a
// material: GetEventFactor tells how much of the whole increment the section can take before its
// next event, UpdateState applies that fraction, CommitState closes an accepted step.
//
// Beam-column kinds work on the six basic deformations of the member (6 x 1):
//   0 axial elongation, 1 twist, 2 rotation at I about z, 3 rotation at J about z,
//   4 rotation at I about y, 5 rotation at J about y;
// their stiffness is 6 x 6 over that vector, and their ten components (per-component arrays,
// forces 10 x 1, yield capacities) are ordered
//   0 Mz_I, 1 Mz_J, 2 My_I, 3 My_J, 4 Vy_I, 5 Vy_J, 6 Vz_I, 7 Vz_J, 8 axial force P, 9 torque T.
// Section properties travel together as one SectionProperties, the six end-stiffness
// coefficients of the two bending planes as one EndStiffness.
//
// The model keeps one prototype per section, which is never driven; every element drives its own
// copy made with GetCopy for its geometry, and owns it.
class Section {
public:
    // Upper-cases nameText in place (the caller's text changes too) and keeps the name; allocates
    // the per-component arrays with componentCount zeros. The material and fibre lists start
    // empty; each kind fills them with its own copies.
    // With neverYields (no component ever yields: every spring linear for good) the state codes
    // and the plastic deformations are shared rows of zeros, which the kind must never write;
    // only the deformations get storage of their own.
    Section(std::string& nameText, int componentCount, int materialCount, int fiberCount, bool neverYields = false);
    virtual ~Section();

    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    // A new section of the same kind, name and properties with fresh copies of its materials,
    // fibres and interaction surface, bound to one element's geometry: L is the length over which
    // bending and shear act, La the length for the axial and torsional stiffness, and c the
    // end-moment / end-rotation coefficients of the two bending planes.
    virtual Section* GetCopy(double L, double La, const EndStiffness& c) = 0;
    // Writes into factor the fraction of the whole increment up to the section's next event, at
    // most remainingFraction.
    virtual void GetEventFactor(double& factor, const Matrix& deformationIncrement, double remainingFraction,
                                int step) = 0;
    // Applies fraction x increment: deformations, state codes, plastic deformations, forces and
    // stiffness.
    virtual void UpdateState(const Matrix& deformationIncrement, int step, double fraction) = 0;
    virtual void CommitState() = 0;

    // The returned matrices and arrays belong to the section and stay valid for its lifetime;
    // their contents change with every UpdateState and CommitState.
    virtual const Matrix& GetStiffness() = 0;
    virtual const Matrix& GetFlexibility() = 0;
    virtual const Matrix& GetForce() = 0;
    virtual const int* GetStateCodes() = 0;
    // True (the default) when the response is linear in the deformation between the events that
    // GetEventFactor tells; false when something else moves with the state between them.
    virtual bool IsLinearBetweenEvents() const { return true; }
    // True when, within the present step, a component came onto a drop the rest of the member
    // cannot follow (a snap-back: the end would have to turn back while the force falls) and no
    // state past the drop lies within its law's next events: the step has no answer the
    // event-to-event method can reach, and the driver stops the run with its convergence failure
    // at this step. Cleared by the first update of the next step and by the commit.
    virtual bool CannotFollowDrop() const { return false; }
    // True when the stiffness the section hands out (GetStiffness) takes a component on a
    // falling branch of its law at its unloading stiffness instead of its negative tangent: the
    // structure is then solved with a stiffness that is not its tangent, whose corrections carry
    // the fall on step by step (a correction relaxed as if it were the tangent's would not).
    virtual bool HandsOutUnloadingStiffness() const { return false; }
    // Asked when a factorization of a step's corrections finds the tangent negative: a section
    // whose components' laws keep every state they pass (Material::KeepsEveryState) and are on a
    // falling branch hands them out at their initial stiffness for the rest of the step (a fibre
    // section stays stiff enough for its element's own iterations), and says so. Others: false.
    virtual bool TakeFalls(int /*step*/) { return false; }
    // Every component linear for good: GetEventFactor always leaves the whole fraction, so a
    // user may drive the section with one UpdateState of the whole increment and ask nothing.
    virtual bool IsLinearForGood() const { return false; }
    // The yield capacity of each of the ten components (10 x 1); 1e50 each unless a kind knows.
    Matrix GetYieldCapacities();
    // The same ten capacities, written into an array of the caller's (nothing allocated).
    virtual void YieldCapacities(double (&capacities)[10]);
    virtual const double* GetDeformation() = 0;
    virtual const double* GetAccumPlasticDeform() = 0;
    virtual const double* GetPosPlasticDeform() = 0;
    virtual const double* GetNegPlasticDeform() = 0;
    // The yield rotations of Mz_I, Mz_J, My_I, My_J into rotations[0..3]; kinds that do not know
    // them leave the array as it is.
    virtual void GetYieldRotations(double* rotations);
    // Whether any component counts as yielded now.
    virtual bool IsYielded() = 0;

    // Shear from loads between the member's ends. A load on the span adds end shears that the
    // end moments do not show (its simple-span reactions, w L / 2 at each end of a uniform load).
    // A kind whose shear springs carry them answers true to CarriesLoadShear: its forces 4 to 7
    // are then the whole end shears, and the member tells it, before driving it, the increment of
    // those reactions per unit fraction of the next increments with SetLoadShearIncrement
    // (dV[4]: Vy_I, Vy_J, Vz_I, Vz_J, end forces on the member, in force until set again; all
    // zero between loads). LoadShearSlip writes the basic deformation (6) that end shears V[4] of
    // that kind add through the springs' present tangents beyond the elastic member's: zero
    // while the shear springs are elastic. The other kinds ignore the load shears.
    virtual bool CarriesLoadShear() const { return false; }
    virtual void SetLoadShearIncrement(const double* /*dV*/) {}
    virtual void LoadShearSlip(const double* /*V*/, double* slip) const
    {
        for (int c = 0; c < 6; ++c) slip[c] = 0.0;
    }
    // A plane of a section whose shear springs carry the load shears has no shear strength left
    // once both its springs have yielded with (nearly) no stiffness: a load on the span that
    // still grows the shear of both can only be carried by the floored tangents, a mechanism.
    // Returns the plane (0: local y, 1: local z) where an update has driven such springs further,
    // else -1, with the stiffness they keep as a fraction of their elastic one in kept.
    virtual int ShearMechanismPlane(double& /*kept*/) const { return -1; }
    // The section's line(s) in the model echo.
    virtual void Print(std::FILE* file) = 0;
    virtual int GetFiberCount() { return fiberCount; }
    // The eight section properties.
    virtual SectionProperties GetProperties() = 0;

    // Stiffness change count, for callers that would otherwise keep a copy of the stiffness to
    // see whether an update changed it. A kind that keeps the count returns true from
    // CountsStiffnessChanges; its GetStiffnessChanges then grows whenever UpdateState or
    // CommitState rewrites the stiffness, and while it stays the same the stiffness is unchanged
    // to the bit. MarkStiffness remembers the present stiffness (copied only when it is first
    // rewritten afterwards): GetMarkedStiffness is the stiffness at the last mark.
    virtual bool CountsStiffnessChanges() const { return false; }
    std::uint64_t GetStiffnessChanges() const { return stiffnessChanges; }
    void MarkStiffness() { markedChanges = stiffnessChanges; }
    const Matrix& GetMarkedStiffness() { return stiffnessChanges == markedChanges ? GetStiffness() : *markedStiffness; }
    // Marks the present stiffness and frees the copy of an earlier one: for a user that has
    // compared it and expects no change to come (a section linear for good rewrites its stiffness
    // once, when it is first formed from its springs' tangents).
    void ReleaseMarkedStiffness()
    {
        markedChanges = stiffnessChanges;
        markedStiffness.reset();
    }

    const std::string& GetName() const { return name; }
    const char* GetTypeWord() const { return typeWord; }

protected:
    // Writes the fields that begin every section's echo: the name and the type word.
    void PrintNameAndType(std::FILE* file) const;
    // A counting kind calls this just before it rewrites its stiffness.
    void BeforeStiffnessChange(const Matrix& present)
    {
        if (stiffnessChanges == markedChanges) {
            if (markedStiffness)
                *markedStiffness = present;
            else
                markedStiffness = std::make_unique<Matrix>(present);
        }
        ++stiffnessChanges;
    }

    std::string name;
    const char* typeWord = "";
    int componentCount;
    int materialCount;
    int fiberCount;
    // Owned material copies, in the kind's order.
    std::vector<std::unique_ptr<Material>> materials;
    // Owned fibre copies of a fibre section. Each fibre has this one owner; the shared pointer
    // only lets the base release fibres without seeing their class.
    std::vector<std::shared_ptr<Fiber>> fibers;
    // One value per component, in storage of the section's (or in rows of zeros shared by every
    // section that never yields).
    template <class T>
    class ComponentRow {
    public:
        T& operator[](std::size_t i) { return values[i]; }
        const T& operator[](std::size_t i) const { return values[i]; }
        T* data() { return values; }
        const T* data() const { return values; }
        std::size_t size() const { return count; }
        T* begin() { return values; }
        T* end() { return values + count; }

    private:
        friend class Section;
        T* values = nullptr;
        std::size_t count = 0;
    };
    ComponentRow<int> stateCodes;
    ComponentRow<int> prevStateCodes;
    ComponentRow<double> deformations;
    ComponentRow<double> accumPlasticDeform;
    ComponentRow<double> posPlasticDeform;
    ComponentRow<double> negPlasticDeform;
    // Whether the codes and plastic deformations are the shared rows of zeros.
    bool SharesZeroRows() const { return rowCodes == nullptr; }

private:
    // The storage of the component rows: the four rows of doubles, the two of codes.
    std::unique_ptr<double[]> rowValues;
    std::unique_ptr<int[]> rowCodes;
    std::uint64_t stiffnessChanges = 0;
    std::uint64_t markedChanges = 0;
    // The stiffness at the mark once it was rewritten (made at the first rewrite).
    std::unique_ptr<Matrix> markedStiffness;
};
