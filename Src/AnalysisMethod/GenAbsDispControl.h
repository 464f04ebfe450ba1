#pragma once

#include "AnalysisMethod/AbsDispControl.h"

// Static analysis by generalised displacement control: the first step moves the controlled DOF
// by one increment; every later step takes its load factor from the generalised stiffness
// parameter GSP = (R1 . R1) / (Rp . Rc) of the displacements under the reference load (first,
// previous and current step), and corrections stay orthogonal to the previous step's reference
// displacement. It passes limit points, where GSP turns negative and the load unloads.
class GenAbsDispControl : public AbsDispControl {
public:
    // The int after the geometric nonlinearity code is not used.
    GenAbsDispControl(double targetDisp, int steps, int node, int dof, SpaceModel* model, DOFNumberer* numberer,
                      SystemEquation* sysEQ, SpaceKBuilder* kBuilder, NodalForceLoader* loader, GaussSolver* solver,
                      Recorder* recorder, int geoNLCode, int unused, double tolerance);
    ~GenAbsDispControl() override;

    void Analyze(int position) override;
    void Print() override;

    double GetTolerance() const { return tolerance; }
    // The zero test with the method's tolerance (its magnitude): -i at the first component whose
    // magnitude exceeds it, else the number of equations.
    int CheckUnbalance(const double* unbalanced) const;
    static void CopyVector(double* target, const double* source, int n);
    static double DotProduct(const double* vector1, const double* vector2, int n);

protected:
    // The method's tolerance (its magnitude) is its Allowance's vanished component.
    double VanishedComponent() const override;
    const char* Title() const override { return "GenDisp Control Analysis"; }
    // -(Rp . C) / (Rp . D): the correction stays orthogonal to Rp.
    double LoadCorrection(const double* C, const double* D) override;

private:
    std::vector<double> Rp;  // the previous step's reference displacement
    double tolerance;
};
