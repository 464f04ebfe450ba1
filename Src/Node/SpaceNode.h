#pragma once

#include "Node/Node.h"

#include <memory>

class SpaceRestraint;

// Three-dimensional node: six degrees of freedom UX, UY, UZ, RX, RY, RZ and coordinates X, Y, Z.
// It starts with the shared restraint record in which every DOF is free.
class SpaceNode : public Node {
public:
    SpaceNode(std::string name, double x, double y, double z);
    ~SpaceNode() override;

    void SetDOF(DOF* dof) override;
    void SetMass(const double* masses) override;
    void UpdateEnvelopeAtTime(double time) override;
    void UpdateEnvelopeAtStep(int step) override;
    void ZeroVelocityAcceleration() override;
    void Print(std::FILE* file) const override;
    // The node's category with the children "DISPLACEMENT", "VELOCITY" and "ACCELERATION",
    // each labelled with the DOF names.
    void BuildOutputCategory(OSigCategory*& nodeCtgry) const override;
    double GetResponse(int kind, int dof) const override;

    void AddIncrement(double dU, double dV, double dA, int dof) override;
    void AddDispIncrement(double dU, int dof) override;
    void AddIncrements(const double* dU, const double* dV, const double* dA) override;
    void AddDispIncrements(const double* dU) override;
    void GetEnvelope(double* max, double* timeMax, double* min, double* timeMin) const override;
    void GetVelocityEnvelope(double* max, double* timeMax, double* min, double* timeMin) const override;
    void GetAccelerationEnvelope(double* max, double* timeMax, double* min, double* timeMin) const override;
};
