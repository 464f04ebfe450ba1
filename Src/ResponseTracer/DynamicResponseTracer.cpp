/*
 * Drives the elements through one time-history step and sums their forces into vectors with one
 * entry per equation. The element updates take the increments and velocities from the shared
 * sysEq, along with the model's energy accumulators; the getters then ask the elements for their
 * forces. Support forces come from the total displacement U, which within this class changes only
 * in UpdateNodes. That method adds dU each time it is called, so it must run once per increment,
 * and support forces taken before it do not include that increment.
 */
#include "ResponseTracer/DynamicResponseTracer.h"

#include "Node/Node.h"
#include "ResponseTracer/ResponseTracerCollect.h"
#include "SystemEquation/SystemEquation.h"

#include <algorithm>

DynamicResponseTracer::DynamicResponseTracer(SpaceModel& m, SystemEquation& s, double alpha, double beta, double beta0)
    : ResponseTracer(m, s), Alpha(alpha), Beta(beta), Beta0(beta0)
{
}

DynamicResponseTracer::~DynamicResponseTracer() = default;

void DynamicResponseTracer::UpdateElement(Element& element, int step, double timeStepLen)
{
    // The step length is not an argument of the update below, so the element must be given it
    // first.
    element.SetTimeStep(timeStepLen);
    element.UpdateDynamicState(model.strainEnergy2, model.dampingEnergy, model.groupData, sysEq.KModified,
                               sysEq.CModified, sysEq.dU.data(), sysEq.V.data(), sysEq.dV.data(), Beta, Beta0, step);
}

void DynamicResponseTracer::UpdateState(int step, double timeStepLen)
{
    // Zeroed once before the loop, because the same groupData is handed to every element's update.
    model.groupData.ZeroForceSums();
    for (Element* element : model.elements) UpdateElement(*element, step, timeStepLen);
}

void DynamicResponseTracer::UpdateStateAndForces(int step, double timeStepLen, std::span<double> stiff,
                                                 std::span<double> damp)
{
    model.groupData.ZeroForceSums();
    std::fill(stiff.begin(), stiff.end(), 0.0);
    std::fill(damp.begin(), damp.end(), 0.0);
    for (Element* element : model.elements) {
        UpdateElement(*element, step, timeStepLen);
        Scatter(stiff, *element, element->GetResistingForce());
        Scatter(damp, *element, element->GetDampingForce());
    }
    // The springs' and penalties' forces take the total displacement, which no update changes.
    AddSupportForces(stiff);
}

void DynamicResponseTracer::GetStiffResistingForce(std::span<double> f)
{
    Collect(f, [](Element& e) -> const Matrix& { return e.GetResistingForce(); });
    AddSupportForces(f);
}

void DynamicResponseTracer::GetDampResistingForce(std::span<double> f)
{
    Collect(f, [](Element& e) -> const Matrix& { return e.GetDampingForce(); });
}

void DynamicResponseTracer::GetMeetingForces(std::span<double> f)
{
    // Magnitudes cannot cancel: element forces of 5 and -5 at one equation give 10 here but 0 in
    // GetResistingForces, so the result can serve as a scale for how large the balancing forces
    // are.
    std::fill(f.begin(), f.end(), 0.0);
    for (Element* element : model.elements) {
        ScatterMagnitude(f, *element, element->GetResistingForce());
        ScatterMagnitude(f, *element, element->GetDampingForce());
    }
    AddSupportMagnitudes(f);
}

void DynamicResponseTracer::GetResistingForces(std::span<double> stiff, std::span<double> damp)
{
    std::fill(stiff.begin(), stiff.end(), 0.0);
    std::fill(damp.begin(), damp.end(), 0.0);
    for (Element* element : model.elements) {
        // Each vector is used up before the element is asked for the next one: an element may
        // hand both out of one work vector.
        Scatter(stiff, *element, element->GetResistingForce());
        Scatter(damp, *element, element->GetDampingForce());
    }
    AddSupportForces(stiff);
}

void DynamicResponseTracer::GetInertiaResistingForce(std::span<double> f)
{
    Collect(f, [](Element& e) -> const Matrix& { return e.GetDeviceForce(); });
}

void DynamicResponseTracer::UpdateNodes(const Matrix& DOFIDTable)
{
    AccumulateDisplacement();
    const int n = std::min(static_cast<int>(model.nodes.size()), DOFIDTable.RowSize());
    const int numEq = static_cast<int>(sysEq.dU.size());
    // The rates are used only when dV and dA both have one entry per equation. Otherwise the nodes
    // get zero velocity and acceleration increments, and neither vector is indexed.
    const bool dynamic = static_cast<int>(sysEq.dV.size()) == numEq && static_cast<int>(sysEq.dA.size()) == numEq;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 6; ++j) {
            const int e = static_cast<int>(DOFIDTable(i, j));
            // Table entries are equation numbers counted from 1, so entry 3 reads dU[2]. Entries
            // of 0 or below, or past the last equation, leave that DOF of the node unchanged.
            if (e < 1 || e > numEq) continue;
            model.nodes[i]->AddIncrement(sysEq.dU[e - 1], dynamic ? sysEq.dV[e - 1] : 0.0,
                                         dynamic ? sysEq.dA[e - 1] : 0.0, j);
        }
}

void DynamicResponseTracer::UpdateElementEnvelopes(double t)
{
    for (Element* element : model.elements) element->UpdateEnvelope(t);
}

void DynamicResponseTracer::UpdateNodeEnvelopes(double t)
{
    for (Node* node : model.nodes) node->UpdateEnvelopeAtTime(t);
}

void DynamicResponseTracer::CommitState()
{
    for (Element* element : model.elements) element->CommitState();
}
