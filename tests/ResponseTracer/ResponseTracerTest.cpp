#include "Model/ModelTestSupport.h"

#include "DOFNumberer/PlainNumberer.h"
#include "ResponseTracer/DynamicResponseTracer.h"
#include "ResponseTracer/StaticResponseTracer.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <gtest/gtest.h>

namespace {

// Node 1 fixed, node 2 free in UX only, a spring of 100 between them.
struct TracerFixture : ModelFixture {
    TracerFixture()
    {
        AddNode("1", 0, 0, 0, FreeOnly({}));
        AddNode("2", 1, 0, 0, FreeOnly({0}));
        element = AddSpring("a", 0, 1, 100.0);
        numberer.Number(numEq, model.nodes, model.elements, model.constraints);
        numberer.SetLocationArrays(model.elements, model.numElements, model.nodes);
        sys = std::make_unique<SpaceSysEquation>(numEq, 1, *cap.recorder);
    }
    PlainNumberer numberer{*cap.recorder};
    int numEq = 0;
    AxialSpringElement* element = nullptr;
    std::unique_ptr<SpaceSysEquation> sys;
};

}  // namespace

TEST(StaticResponseTracer, StepUpdatesElementsEnergyNodesAndCommits)
{
    TracerFixture f;
    StaticResponseTracer tracer(f.model, *f.sys);
    f.element->raiseK = true;
    f.model.groupData.AddForceGroup("G");
    f.model.groupData.forceSumX[0] = 9.0;
    f.sys->dU[0] = 0.01;
    tracer.UpdateState(4, 1.0);
    EXPECT_EQ(f.element->lastStep, 4);
    EXPECT_TRUE(f.sys->KModified);
    EXPECT_EQ(f.model.groupData.forceSumX[0], 0.0);
    // Force 100 x 0.01 = 1; strain energy 0.5 x 1 x 0.01.
    EXPECT_DOUBLE_EQ(f.model.strainEnergy1, 0.005);
    EXPECT_DOUBLE_EQ(f.model.inputEnergy, 0.005);

    std::vector<double> force(1, 7.0);
    tracer.GetStiffResistingForce(force);
    EXPECT_DOUBLE_EQ(force[0], 1.0);  // node 1's reaction -1 is at a fixed DOF and dropped
    f.element->dampingForce(3, 0) = 5.0;
    f.element->deviceForce(3, 0) = 5.0;
    tracer.GetDampResistingForce(force);
    EXPECT_EQ(force[0], 0.0);
    force[0] = 3.0;
    tracer.GetInertiaResistingForce(force);
    EXPECT_EQ(force[0], 0.0);

    tracer.UpdateNodes(f.numberer.GetDOFIDTable());
    EXPECT_DOUBLE_EQ(f.model.nodes[1]->GetDisp(0), 0.01);
    EXPECT_DOUBLE_EQ(f.model.nodes[1]->GetCoord(0), 1.01);
    EXPECT_EQ(f.model.nodes[0]->GetDisp(0), 0.0);
    tracer.UpdateNodeEnvelopes(3.9);
    double mx[6], tmx[6], mn[6], tmn[6];
    f.model.nodes[1]->GetEnvelope(mx, tmx, mn, tmn);
    EXPECT_EQ(tmx[0], 3.0);
    tracer.UpdateElementEnvelopes(3.9);
    EXPECT_EQ(f.element->lastEnvelope, 3.9);

    // A step with no strain-energy change leaves the input energy as it was.
    f.sys->dU[0] = 0.0;
    tracer.UpdateState(5, 1.0);
    EXPECT_DOUBLE_EQ(f.model.inputEnergy, 0.005);

    f.model.strainEnergy2 = 1.0;
    f.model.kineticEnergy = 2.0;
    f.model.dampingEnergy = 3.0;
    f.model.groundAcc[1] = 4.0;
    f.model.groundVel[2] = 5.0;
    f.model.groundDisp[0] = 6.0;
    f.model.nodes[1]->AddIncrement(0, 1.0, 1.0, 0);
    tracer.CommitState();
    EXPECT_EQ(f.element->commits, 1);
    EXPECT_EQ(f.model.nodes[1]->GetVel(0), 0.0);
    EXPECT_EQ(f.model.nodes[1]->GetAcc(0), 0.0);
    EXPECT_DOUBLE_EQ(f.model.inputEnergy, 1.005);
    EXPECT_EQ(f.model.kineticEnergy, 0.0);
    EXPECT_EQ(f.model.dampingEnergy, 0.0);
    EXPECT_EQ(f.model.groundAcc[1], 0.0);
    EXPECT_EQ(f.model.groundVel[2], 0.0);
    EXPECT_EQ(f.model.groundDisp[0], 6.0);
}

TEST(DynamicResponseTracer, PassesTimeStepAndCoefficientsAndCollectsAllForces)
{
    TracerFixture f;
    f.sys->AllocateDynamicVectors();
    DynamicResponseTracer tracer(f.model, *f.sys, 0.1, 0.2, 0.3);
    f.element->raiseK = true;
    f.sys->dU[0] = 0.02;
    f.sys->dV[0] = 1.0;
    f.sys->dA[0] = 2.0;
    tracer.UpdateState(6, 0.005);
    EXPECT_EQ(f.element->lastTimeStep, 0.005);
    EXPECT_EQ(f.element->lastCoefK, 0.2);
    EXPECT_EQ(f.element->lastCoefK0, 0.3);
    EXPECT_TRUE(f.sys->KModified);
    EXPECT_TRUE(f.sys->CModified);
    EXPECT_DOUBLE_EQ(f.model.strainEnergy2, 0.5 * 2.0 * 0.02);
    EXPECT_EQ(f.model.strainEnergy1, 0.0);
    EXPECT_EQ(f.model.dampingEnergy, 1.0);

    f.element->dampingForce(3, 0) = 5.0;
    f.element->deviceForce(3, 0) = 7.0;
    std::vector<double> force(1);
    tracer.GetDampResistingForce(force);
    EXPECT_EQ(force[0], 5.0);
    tracer.GetInertiaResistingForce(force);
    EXPECT_EQ(force[0], 7.0);

    // Both resisting forces in one pass: the same vectors as one at a time, the springs' and
    // penalties' forces in the stiffness one only.
    f.element->force(3, 0) = 3.0;
    f.sys->U.assign(1, 0.5);
    f.sys->supportK = {{0, 0, 10.0}};
    std::vector<double> stiff(1, -1.0), damp(1, -1.0);
    tracer.GetResistingForces(stiff, damp);
    EXPECT_EQ(stiff[0], 3.0 + 10.0 * 0.5);
    EXPECT_EQ(damp[0], 5.0);
    tracer.GetStiffResistingForce(force);
    EXPECT_EQ(force[0], stiff[0]);

    tracer.UpdateNodes(f.numberer.GetDOFIDTable());
    EXPECT_DOUBLE_EQ(f.model.nodes[1]->GetDisp(0), 0.02);
    EXPECT_DOUBLE_EQ(f.model.nodes[1]->GetVel(0), 1.0);
    EXPECT_DOUBLE_EQ(f.model.nodes[1]->GetAcc(0), 2.0);
    tracer.UpdateNodeEnvelopes(0.25);
    double mx[6], tmx[6], mn[6], tmn[6];
    f.model.nodes[1]->GetVelocityEnvelope(mx, tmx, mn, tmn);
    EXPECT_EQ(mx[0], 1.0);
    EXPECT_EQ(tmx[0], 0.25);

    tracer.CommitState();
    EXPECT_EQ(f.element->commits, 1);
    EXPECT_EQ(f.model.nodes[1]->GetVel(0), 1.0);  // the dynamic commit leaves the nodes alone
    EXPECT_EQ(f.model.dampingEnergy, 1.0);
}

// The update and the forces in one visit of each element: the element is updated with the
// step's values first and then asked for the forces of its new state; the springs' and
// penalties' forces go into the stiffness vector only, both vectors overwritten.
TEST(DynamicResponseTracer, UpdatesEachElementThenCollectsItsForces)
{
    TracerFixture f;
    f.sys->AllocateDynamicVectors();
    DynamicResponseTracer tracer(f.model, *f.sys, 0.1, 0.2, 0.3);
    f.model.groupData.AddForceGroup("G");
    f.model.groupData.forceSumX[0] = 9.0;
    f.element->dampingForce(3, 0) = 5.0;
    f.sys->U.assign(1, 0.5);
    f.sys->supportK = {{0, 0, 10.0}};
    f.sys->dU[0] = 0.02;
    std::vector<double> stiff(1, -1.0), damp(1, -1.0);
    tracer.UpdateStateAndForces(6, 0.005, stiff, damp);
    EXPECT_EQ(f.element->lastStep, 6);
    EXPECT_EQ(f.element->lastTimeStep, 0.005);
    EXPECT_EQ(f.element->lastCoefK, 0.2);
    EXPECT_EQ(f.element->lastCoefK0, 0.3);
    EXPECT_EQ(f.model.groupData.forceSumX[0], 0.0);
    EXPECT_DOUBLE_EQ(f.model.strainEnergy2, 0.5 * 2.0 * 0.02);
    // The spring's force after the update, 100 x 0.02, and the support's 10 x 0.5.
    EXPECT_DOUBLE_EQ(stiff[0], 2.0 + 10.0 * 0.5);
    EXPECT_EQ(damp[0], 5.0);
    // The same vectors as the update followed by the separate collection.
    std::vector<double> stiffAgain(1), dampAgain(1);
    tracer.GetResistingForces(stiffAgain, dampAgain);
    EXPECT_EQ(stiffAgain[0], stiff[0]);
    EXPECT_EQ(dampAgain[0], damp[0]);
}
