#pragma once

#include <span>

class Element;
class Matrix;
class SpaceModel;
class SystemEquation;

// Carries the state of the whole model through one analysis step: drives the elements' state
// updates, collects their forces into global vectors, moves the nodes, updates envelopes,
// commits, and keeps the model's energy accumulators.
class ResponseTracer {
public:
    ResponseTracer(SpaceModel& model, SystemEquation& sysEq);
    virtual ~ResponseTracer();

    ResponseTracer(const ResponseTracer&) = delete;
    ResponseTracer& operator=(const ResponseTracer&) = delete;

    virtual void UpdateState(int step, double timeStepLen) = 0;
    // Each vector has one entry per equation and is overwritten. The stiffness resisting force
    // holds, beside the elements' forces, those of the springs and the constraint penalties
    // (SystemEquation::supportK times U), so that it balances the load that K u answers.
    virtual void GetStiffResistingForce(std::span<double> f) = 0;
    virtual void GetDampResistingForce(std::span<double> f) = 0;
    virtual void GetInertiaResistingForce(std::span<double> f) = 0;
    // Hands the increments to the nodes and adds them to the equations' total displacement U.
    virtual void UpdateNodes(const Matrix& DOFIDTable) = 0;
    virtual void UpdateElementEnvelopes(double t) = 0;
    virtual void UpdateNodeEnvelopes(double t) = 0;
    virtual void CommitState() = 0;

    // Adds one element's force vector to f through the element's location array; entries at
    // DOFs without an equation are dropped (ResponseTracerCollect.h).
    static void Scatter(std::span<double> f, const Element& element, const Matrix& force);
    // The same with the magnitude of each entry.
    static void ScatterMagnitude(std::span<double> f, const Element& element, const Matrix& force);

protected:
    // Zeroes f, then adds every element's force vector (given by get) through its location
    // array; entries at DOFs without an equation are dropped.
    template <class Get>
    void Collect(std::span<double> f, Get get);
    // Adds the forces of the stiffness that no element holds (springs, constraint penalties):
    // that stiffness times the total displacement of the equations.
    void AddSupportForces(std::span<double> f) const;
    // Adds the magnitude of each support term's force at both its equations.
    void AddSupportMagnitudes(std::span<double> f) const;
    // Adds the increments dU to the total displacement of the equations.
    void AccumulateDisplacement();

    SpaceModel& model;
    SystemEquation& sysEq;
};
