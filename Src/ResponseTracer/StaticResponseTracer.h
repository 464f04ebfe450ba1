#pragma once

#include "ResponseTracer/ResponseTracer.h"

// Tracer of the pre-analysis and the static methods: the "time" is the step number, and the
// input energy follows the stored strain energy.
class StaticResponseTracer : public ResponseTracer {
public:
    StaticResponseTracer(SpaceModel& model, SystemEquation& sysEq);
    ~StaticResponseTracer() override;

    void UpdateState(int step, double timeStepLen) override;
    // UpdateState, with each element's resisting force gathered into f right after its update
    // (one visit of each element), then the springs' and penalties' forces: f as
    // GetStiffResistingForce gives it afterwards.
    void UpdateStateAndForce(int step, std::span<double> f);
    void GetStiffResistingForce(std::span<double> f) override;
    // The forces that meet at each equation: the magnitudes of every element's resisting force
    // components and of every support term's force there, summed (the scale of its balance).
    void GetMeetingForces(std::span<double> f);
    // Always zero.
    void GetDampResistingForce(std::span<double> f) override;
    // Always zero.
    void GetInertiaResistingForce(std::span<double> f) override;
    void UpdateNodes(const Matrix& DOFIDTable) override;
    void UpdateElementEnvelopes(double t) override;
    // Records the step number t truncated to an integer.
    void UpdateNodeEnvelopes(double t) override;
    // Commits the elements, clears node velocities and accelerations, sets the input energy to
    // the strain energy and clears the kinetic and damping energy and the ground motion.
    void CommitState() override;

private:
    // Every element's state determination, with its resisting force added to *forces right after
    // its own update when forces is given.
    void UpdateElements(int step, std::span<double>* forces);
};
