/*
 * Static counterpart of the dynamic tracer: elements are updated from dU alone, damping and
 * inertia forces are zero, and the nodes receive displacement increments only. UpdateState and
 * UpdateStateAndForce share one element loop, which also books the change in strain energy as
 * input energy. CommitState then replaces that running input energy with the total strain energy
 * and clears the motion quantities.
 */
#include "ResponseTracer/StaticResponseTracer.h"

#include "Node/Node.h"
#include "ResponseTracer/ResponseTracerCollect.h"
#include "SystemEquation/SystemEquation.h"

StaticResponseTracer::StaticResponseTracer(SpaceModel& m, SystemEquation& s) : ResponseTracer(m, s) {}

StaticResponseTracer::~StaticResponseTracer() = default;

void StaticResponseTracer::UpdateElements(int step, std::span<double>* forces)
{
    model.groupData.ZeroForceSums();
    // Input energy grows by exactly what the loop adds to strainEnergy1: if that goes from 10 to
    // 12.5, inputEnergy gains 2.5.
    const double before = model.strainEnergy1;
    for (Element* element : model.elements) {
        element->UpdateStaticState(model.strainEnergy1, model.groupData, sysEq.KModified, sysEq.dU.data(), step);
        // A null pointer means that only the state is wanted. Otherwise the force is added
        // straight after the element's own update, which saves a second pass.
        if (forces != nullptr) Scatter(*forces, *element, element->GetStaticResistingForce());
    }
    model.inputEnergy += model.strainEnergy1 - before;
}

void StaticResponseTracer::UpdateState(int step, double /*timeStepLen*/) { UpdateElements(step, nullptr); }

void StaticResponseTracer::UpdateStateAndForce(int step, std::span<double> f)
{
    // UpdateElements only adds to f, so it must be cleared here.
    std::fill(f.begin(), f.end(), 0.0);
    UpdateElements(step, &f);
    AddSupportForces(f);
}

void StaticResponseTracer::GetStiffResistingForce(std::span<double> f)
{
    Collect(f, [](Element& e) -> const Matrix& { return e.GetStaticResistingForce(); });
    AddSupportForces(f);
}

void StaticResponseTracer::GetMeetingForces(std::span<double> f)
{
    std::fill(f.begin(), f.end(), 0.0);
    for (Element* element : model.elements) ScatterMagnitude(f, *element, element->GetStaticResistingForce());
    AddSupportMagnitudes(f);
}

void StaticResponseTracer::GetDampResistingForce(std::span<double> f) { std::fill(f.begin(), f.end(), 0.0); }

void StaticResponseTracer::GetInertiaResistingForce(std::span<double> f) { std::fill(f.begin(), f.end(), 0.0); }

void StaticResponseTracer::UpdateNodes(const Matrix& DOFIDTable)
{
    AccumulateDisplacement();
    const int n = std::min(static_cast<int>(model.nodes.size()), DOFIDTable.RowSize());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 6; ++j) {
            const int e = static_cast<int>(DOFIDTable(i, j));
            // Equation numbers count from 1; a DOF whose number is outside 1 to the size of dU is
            // not moved.
            if (e >= 1 && e <= static_cast<int>(sysEq.dU.size())) model.nodes[i]->AddDispIncrement(sysEq.dU[e - 1], j);
        }
}

void StaticResponseTracer::UpdateElementEnvelopes(double t)
{
    for (Element* element : model.elements) element->UpdateEnvelope(t);
}

void StaticResponseTracer::UpdateNodeEnvelopes(double t)
{
    // Here t carries a step number, and the cast drops any fraction, so 3.9 is recorded as step 3.
    for (Node* node : model.nodes) node->UpdateEnvelopeAtStep(static_cast<int>(t));
}

void StaticResponseTracer::CommitState()
{
    for (Element* element : model.elements) element->CommitState();
    for (Node* node : model.nodes) node->ZeroVelocityAcceleration();
    // Set rather than added to: with strain energies of 8 and 2 the input becomes 10, which
    // balances once the kinetic and damping energies below are zero.
    model.inputEnergy = model.strainEnergy1 + model.strainEnergy2;
    model.kineticEnergy = 0.0;
    model.dampingEnergy = 0.0;
    for (int k = 0; k < 3; ++k) {
        model.groundAcc[k] = 0.0;
        model.groundVel[k] = 0.0;
    }
}
