#pragma once

#include "Section/BCSection.h"

class Hardening;

// Beam-column end section whose eight springs follow the two-surface hardening law (Hardening)
// in terms of the spring forces: yield forces S fyt and S fyc, bounding forces S BS/YS fyt and
// S BS/YS fyc, with S the spring's property (Sz, Sy, Avy, Avz). No command builds it; an element
// drives it through the section protocol like any other kind.
//
// It is the BCSection of that material, number for number (forces, stiffness, state codes,
// events, the commit that returns every spring to its elastic state with the ranges kept), with
// the type word "BC Section", E A / L and G J / L over the bending length L, and the yield
// rotations of its bending springs.
class HardeningSection : public BCSection {
public:
    // Prototype (never driven).
    HardeningSection(std::string& nameText, Hardening& material, InteractionSurface* surface,
                     const SectionProperties& properties);
    // Element copy bound to L and the end-stiffness coefficients; starts elastic.
    HardeningSection(std::string& nameText, Hardening& material, InteractionSurface* surface,
                     const SectionProperties& properties, double L, const EndStiffness& c);

    // La is not used: the axial and torsional stiffness use L.
    Section* GetCopy(double L, double La, const EndStiffness& c) override;
    // With P the axial force when compressive (else 0) and b = 1 - P / (fyc A): the rotation
    // |b x (present lower yield force of the spring) / (E I / L) / 6| of each bending spring.
    void GetYieldRotations(double* rotations) override;

    // Drives this section alone through the whole increment dD with the event-to-event loop, in
    // at most max(Step + 1, 1000) sub-steps; when they do not suffice the run ends with
    // "Hardening section failed to converge!".
    void UpdateStateFully(const Matrix& dD, int step);

private:
    Hardening& Spring(int k) const;

    int subStepLimit;
};
