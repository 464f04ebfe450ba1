#pragma once

#include "Section/BCSection.h"

class Degrading;

// Beam-column end section whose eight springs follow the degrading law with pinching
// (Degrading) in terms of the spring forces: yield forces S fyt and S fyc with S the spring's
// property (Sz, Sy, Avy, Avz). No command builds it; an element drives it through the section
// protocol like any other kind.
//
// It is the BCSection of that material, number for number, with the type word "BC Section",
// E A / L and G J / L over the bending length L, the yield rotations of its bending springs, and
// committed state codes of its own: a spring committed on the pinched reloading (2), the
// reloading from the pinching point (3) or the envelope (4) reports 6, 7 or 8 until its next
// update.
class DegradingSection : public BCSection {
public:
    // Prototype (never driven).
    DegradingSection(std::string& nameText, Degrading& material, InteractionSurface* surface,
                     const SectionProperties& properties);
    // Element copy bound to L and the end-stiffness coefficients; starts elastic.
    DegradingSection(std::string& nameText, Degrading& material, InteractionSurface* surface,
                     const SectionProperties& properties, double L, const EndStiffness& c);

    // La is not used: the axial and torsional stiffness use L.
    Section* GetCopy(double L, double La, const EndStiffness& c) override;
    void CommitState() override;
    // With P the axial force when compressive (else 0) and b = 1 - P / (fyc A): the rotation
    // |b x (present negative strength force of the spring) / (E I / L) / 6| of each bending
    // spring.
    void GetYieldRotations(double* rotations) override;

    // Drives this section alone through the whole increment dD with the event-to-event loop, in
    // at most 1000 sub-steps; when they do not suffice the run ends with "Degrading section failed
    // to converge!".
    void UpdateStateFully(const Matrix& dD, int step);

private:
    Degrading& Spring(int k) const;
};
