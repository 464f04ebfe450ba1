#pragma once

#include "Utility/Matrix.h"

#include <cstdio>
#include <string>

// Connects a two-node beam-column element to its nodes: the element's geometry (clear length
// between rigid end zones, local axes from the nodes and a roll angle), the basic deformations
// from the nodes' global values and the global stiffness and forces from the basic ones.
//
// Basic vectors (6 x 1): 0 axial elongation, 1 twist, 2 rotation at I about local z, 3 at J
// about z, 4 at I about local y, 5 at J about y (rotations measured from the chord); basic forces
// in the same order: axial force, torque, Mz_I, Mz_J, My_I, My_J. Global element vectors (12 x 1):
// UX, UY, UZ, RX, RY, RZ of node I, then of node J.
class ElementCoordTransform {
public:
    // Keeps the name upper-cased (the owning element passes its tag).
    explicit ElementCoordTransform(std::string name);
    virtual ~ElementCoordTransform();

    ElementCoordTransform(const ElementCoordTransform&) = delete;
    ElementCoordTransform& operator=(const ElementCoordTransform&) = delete;

    // Brings the geometry up to the nodes' current state.
    virtual void Update() = 0;
    // Global 12 x 12 stiffness from the basic stiffness k (6 x 6), the basic forces q (6 x 1)
    // and the previous global forces F (12 x 1).
    virtual Matrix GetGlobalStiffness(const Matrix& k, const Matrix& q, const Matrix& F) = 0;
    // Global 12 x 1 end forces from the basic forces q and the previous global forces F.
    virtual Matrix GetGlobalForce(const Matrix& q, const Matrix& F) = 0;
    // Basic deformations (6 x 1) from the nodes' total displacements, increments, velocities and
    // accelerations.
    virtual Matrix GetLocalDisplacements() = 0;
    virtual Matrix GetLocalDisplacementIncrements() = 0;
    virtual Matrix GetLocalVelocities() = 0;
    virtual Matrix GetLocalAccelerations() = 0;
    // Current clear length.
    virtual double GetLength() = 0;
    // The unit local axes: x along the member, y and z across it.
    virtual void GetLocalAxes(double x[3], double y[3], double z[3]) = 0;
    // A transformation of the same kind on the same nodes, recomputed from their coordinates.
    virtual ElementCoordTransform* GetCopy() = 0;
    // "   %-5s" with the name, then a line end.
    virtual void Print(std::FILE* file);

    const std::string& GetName() const { return name; }
    const char* GetTypeWord() const { return typeWord; }

protected:
    std::string name;
    const char* typeWord = "";
};
