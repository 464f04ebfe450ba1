#pragma once

#include "Section/Section.h"

#include <vector>

// Cross-section made of uniaxial fibres. Three components: curvature about z, curvature about y
// and axial strain of the reference axis (phi_z, phi_y, eps0) with the forces Mz, My, N. The
// stiffness and the forces are sums over the fibres; the flexibility is the inverse of the
// stiffness. While any fibre counts as yielded, the plastic deformations grow by the part of each
// increment that the section with its fibres' initial moduli would not take under the increment
// of the forces (a plastic curvature phi - M / E I).
//
// A stiffness without an inverse (fibres that cannot resist one of the three deformations, such
// as a single fibre, or every fibre at a zero tangent) does not end the run: the flexibility is
// then formed from the stiffness plus a floor of 1e-6 times a reference stiffness (see
// FormFlexibility). The stiffness itself stays the plain fibre sum.
class FiberSection : public Section {
public:
    // The prototype: copies of the n listed fibres, in list order. It only serves for echo,
    // properties and copies; its matrices stay empty.
    FiberSection(std::string& nameText, int n, const std::vector<Fiber*>& fiberList);
    // A working copy bound to an element: copies of the listed fibres again, stiffness summed,
    // flexibility formed, forces zero.
    FiberSection(std::string& nameText, double L, double La, int n, const std::vector<Fiber*>& fiberList);

    // The end-stiffness coefficients are not used by a fibre section.
    Section* GetCopy(double L, double La, const EndStiffness& c) override;
    // deformationIncrement: (phi_z, phi_y, eps0), 3 x 1.
    void GetEventFactor(double& factor, const Matrix& deformationIncrement, double remainingFraction,
                        int step) override;
    void UpdateState(const Matrix& deformationIncrement, int step, double fraction) override;
    void CommitState() override;
    const Matrix& GetStiffness() override { return stiffness; }
    const Matrix& GetFlexibility() override { return flexibility; }
    const Matrix& GetForce() override { return force; }
    // One state code per fibre.
    const int* GetStateCodes() override { return fiberStateCodes.data(); }
    const double* GetDeformation() override { return deformations.data(); }
    const double* GetAccumPlasticDeform() override { return accumPlasticDeform.data(); }
    const double* GetPosPlasticDeform() override { return posPlasticDeform.data(); }
    const double* GetNegPlasticDeform() override { return negPlasticDeform.data(); }
    // True when any fibre counts as yielded.
    bool IsYielded() override;
    void Print(std::FILE* file) override;
    // A = sum of areas, Iz = sum A y^2, Iy = sum A z^2, J = Iz + Iy; Sz, Sy, Avy, Avz are 0.
    SectionProperties GetProperties() override;

    // Fibres whose laws keep every state they pass and are on a falling branch enter the stiffness
    // at their initial modulus for the rest of the step, when there are any; their forces follow
    // their laws all the same.
    bool TakeFalls(int step) override;
    bool HandsOutUnloadingStiffness() const override { return fallsAtInitial; }

    // Whether the last flexibility had to be formed with the floor.
    bool FlexibilityFloored() const { return flexibilityFloored; }

private:
    void CopyFibers(const std::vector<Fiber*>& fiberList);
    void SumStiffness();
    // flexibility = stiffness^-1 when every pivot of the elimination (in diagonal order, as the
    // inverse runs) is larger in magnitude than 1e-9 of the matching reference diagonal entry;
    // otherwise the inverse of stiffness + 1e-6 x reference, the reference being the elastic
    // stiffness diagonal with the fibres' initial moduli, each fibre counted with its own
    // second moment A^2/12 as well (so that fibres on one line still give a positive entry).
    void FormFlexibility();
    // inverse = k^-1 by the rule above; true when the floor was needed.
    bool Invert(const Matrix& k, Matrix& inverse) const;

    double length = 0.0;
    double axialLength = 0.0;
    Matrix stiffness;
    Matrix flexibility;
    // The inverse of the stiffness with the fibres' initial moduli (by the rule of
    // FormFlexibility): a deformation increment less this times the force increment is plastic.
    Matrix initialFlexibility;
    Matrix force;
    int lastStep = -1;
    // The falling fibres enter the stiffness at their initial modulus in step fallsStep.
    bool fallsAtInitial = false;
    int fallsStep = 0;
    std::vector<int> fiberStateCodes;
    // Per fibre: its place (y, z), kept so that an event asks no fibre for it, and whether it
    // counted as yielded (work space of UpdateState).
    std::vector<double> fiberY, fiberZ;
    std::vector<char> fiberYielded;
    double reference[3] = {0.0, 0.0, 0.0};
    bool flexibilityFloored = false;
};
