#pragma once

#include "Element/Damper.h"

// Two-node axial damper whose dashpot follows a bilinear force-velocity law: slope C1 up to the
// force Fr, reached at vy = Fr / C1, then slope C2 (which may be negative; the force then falls
// to zero and stays there, never changing sign). Everything else, both model types included, is
// the damper's; the law replaces C |v|^eta:
//
//   model type 0  |v| <  vy: Fd = sign(v) C1 |v|;  else Fd = sign(v) max((|v| - vy) C2 + Fr, 0);
//                 no stiffness-proportional part.
//   model type 1  secant c = C1 while |v| <= vy, else ((|v| - vy) C2 + Fr) / |v|, held at C1
//                 when C1 > C2 and c > C1, and C1 when it falls below 0.
// C1 must not be 0 and the end nodes must not coincide (fatal messages name the element).
class BDH : public Damper {
public:
    BDH(std::string tag, Node* nodeI, Node* nodeJ, Material* tmpMat, double A, double Fr, double C1, double C2,
        int OutCode, std::string E_Gp, std::string F_Gp, Recorder* tmpRecorder, int modelType);
    ~BDH() override;

    void PrintDefinition(std::FILE* file) override;

    double GetYieldVelocity() const { return vy; }

protected:
    double DashpotForce(double v, double a, double b) const override;
    double SeriesCoefficient(double v) const override;
    const char* KindName() const override { return "BilinearDamper"; }

private:
    double C1, C2, Fr;
    double vy = 0.0;
};
