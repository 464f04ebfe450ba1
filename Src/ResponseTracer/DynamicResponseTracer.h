#pragma once

#include "ResponseTracer/ResponseTracer.h"

// Tracer of the time-history methods; carries the Rayleigh coefficients. Beta multiplies each
// element's current stiffness and Beta0 its initial stiffness in the element damping; Alpha
// (mass-proportional) is kept for the method.
class DynamicResponseTracer : public ResponseTracer {
public:
    DynamicResponseTracer(SpaceModel& model, SystemEquation& sysEq, double Alpha, double Beta, double Beta0);
    ~DynamicResponseTracer() override;

    void UpdateState(int step, double timeStepLen) override;
    void GetStiffResistingForce(std::span<double> f) override;
    void GetDampResistingForce(std::span<double> f) override;
    // Both of the above in one pass over the elements (the same sums in the same order).
    void GetResistingForces(std::span<double> stiff, std::span<double> damp);
    // The forces that meet at each equation: the magnitudes of every element's stiffness and
    // damping force components and of every support term's force there, summed.
    void GetMeetingForces(std::span<double> f);
    // UpdateState, then GetResistingForces, with each element asked for its forces right after
    // its own update (the same values and sums): what the update formed (a beam-column's
    // compatibility) is still at hand, and the element is visited once.
    void UpdateStateAndForces(int step, double timeStepLen, std::span<double> stiff, std::span<double> damp);
    // The elements' device forces.
    void GetInertiaResistingForce(std::span<double> f) override;
    void UpdateNodes(const Matrix& DOFIDTable) override;
    void UpdateElementEnvelopes(double t) override;
    void UpdateNodeEnvelopes(double t) override;
    // Commits the elements only.
    void CommitState() override;

    double Alpha, Beta, Beta0;

private:
    void UpdateElement(Element& element, int step, double timeStepLen);
};
