#pragma once

class ElemLoadCase;
class Section;

// The element loads of a frame member (BeamColumn, BeamColumn02, FiberBeamColumn and
// FiberBeamColumn02) as the member carries them, as far as they have been applied. A Truss
// uses the axial part alone: its basic stiffness has only the axial entry, so only the axial
// force at end I is carried by its material, and its other fixed-end forces reach the nodes.
//
// The loads reach the nodes as the opposites of their fixed-end forces (the element load
// vector). The member's end forces are those of its deformations plus the fixed-end forces
// applied so far; the part of them that the basic forces hold,
//     q0 = (-FX_I, -MX_I, MZ_I, MZ_J, MY_I, MY_J)   (local fixed-end forces; the basic order
//           axial force and torque at end I, Mz_I, Mz_J, My_I, My_J),
// is carried by the member's section(s): they are driven with the basic deformation increment
// plus dShare x v0, v0 = k0^-1 q0 with k0 the member's initial basic stiffness. The section is
// so deformed as the member's elastic interior is by the load (the negative of the simple-span
// end rotations of the load), and its forces become the end forces of deformations and load:
// elastic, q = k v + share q0; with hinges, the end moment that reaches the yield surface is the
// whole one. The rest of the fixed-end forces, r = FEF - transpose(A) q0 (the simple-span
// reactions), is added to the end shears when they are written.
//
// Equilibrium: the load vector holds -share FEF; the resisting force the solver sees is
// transpose(A) (q - share q0), which for an elastic member is transpose(A) k v, the same as
// without this bookkeeping, so the displacements of an elastic model do not change. Once the
// tangent k of the section differs from k0 (a hinge), a share increment dShare changes that
// resisting force by transpose(A) k dv + dShare transpose(A) (k - k0) v0: the element load
// vector of that state adds transpose(A) (k - k0) v0, so that the increments the solver finds
// with the tangent stiffness keep the member in equilibrium.
//
// A section whose shear springs carry the end shears of the loads (Section::CarriesLoadShear)
// is told, with each increment, the increment of the reactions' end shears; its forces then hold
// the whole end shears and none is added to them. A yielded shear spring slips under those
// shears as well: the section's tangent turns the loads' deformation v0 less that slip s into
// forces, and the element load vector adds transpose(A) ((k - k0) v0 - k s).
//
// The share is set by the element-load pre-step before each of its sub-steps (0 to 1) and stays
// 1 after it: no later analysis scales element loads.
class MemberLoad {
public:
    // The case's fixed-end forces times each entry's factor and the member's factor LFac, in the
    // member's local axes (ex, ey, ez; loads in global axes are turned onto them), for the clear
    // length L.
    MemberLoad(const ElemLoadCase& loadCase, double LFac, const double ex[3], const double ey[3], const double ez[3],
               double L);

    // Forms v0 from the member's initial basic stiffness (6 x 6, row-major, basic order); a
    // component without stiffness gets no offset, nor does a member whose stiffness is singular.
    void BindStiffness(const double* k0);

    // The share the next state update brings the loads to.
    void SetTargetShare(double share) { targetShare = share; }
    double GetAppliedShare() const { return appliedShare; }
    bool HasPendingShare() const { return targetShare != appliedShare; }
    // Adds (target - applied) v0 to the basic deformation increment dv (6 values); with advance
    // the applied share becomes the target (a state update), without it nothing changes (a
    // question about the increment).
    void AddDeformationOffset(double* dv, bool advance);

    // The fixed-end forces (12, local end-force order as below), for the whole load.
    const double* FixedEndForces() const { return fef; }
    // The element's nodal loads of the fixed-end forces (12, global axes, with the arms of a rigid
    // end zone), kept for an element that forms them once from its initial geometry.
    void KeepNodalLoads(const double* loads)
    {
        for (int c = 0; c < 12; ++c) nodalLoads[c] = loads[c];
    }
    const double* NodalLoads() const { return nodalLoads; }
    // (kt - k0) v0 - kt slip into out (6 values, basic order): the basic forces that the
    // tangent kt (6 x 6, row-major) adds to the element load vector, for the whole load, with
    // slip the basic deformation that the yielded shear springs of a section that carries the
    // loads' end shears add under the whole load's end shears (Section::LoadShearSlip; none
    // without such a section, or with null); exactly zero while kt equals k0 and there is no slip.
    void TangentLoad(const double* kt, const double* k0, const Section* section, double* out) const;
    // Tells a section that carries the loads' end shears (Section::CarriesLoadShear) the part of
    // the reactions' end shears the next state update applies ((target - applied) share).
    void PassPendingEndShears(Section& section) const;
    // The work over one state update of basic forces that went from qBefore to qAfter (basic
    // order) as the solver's equilibrium counts it, for the components first .. first + count - 1:
    // over the nodes' own deformation increment dvNodal, with the forces less the applied loads'
    // part (share before the update sharePrev, after it the applied share). For an elastic member
    // that is the work of its deformations' forces, as without loads.
    double DeformationWork(const double* dvNodal, const double* qBefore, const double* qAfter, double sharePrev,
                           int first, int count) const;
    // q0 (basic order), for the whole load.
    const double* BasicForces() const { return q0; }
    // The fixed-end forces outside the basic forces, for the whole load, in local end-force
    // order FX_I, FY_I, FZ_I, MX_I, MY_I, MZ_I, then the same at J.
    const double* Reactions() const { return reactions; }
    // Adds the applied share of the reactions to the ten output components (Mz_I, Mz_J, My_I,
    // My_J, Vy_I, Vy_J, Vz_I, Vz_J, axial force, torque): the end shears.
    void AddToComponents(double* components) const;
    // Adds the applied share of the reactions to the end forces (12, local) of the basic forces.
    void AddToLocalEndForces(double* endForces) const;

private:
    double fef[12] = {};
    double nodalLoads[12] = {};
    double q0[6] = {};
    double reactions[12] = {};
    double v0[6] = {};
    double appliedShare = 0.0;
    double targetShare = 0.0;
};
