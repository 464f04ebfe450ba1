/*
 * Supplies a bilinear force-velocity law to the damper base class: DashpotForce gives the force
 * and SeriesCoefficient the secant, force over speed. Both change branch at vy, fixed once in the
 * constructor.
 */
#include "Element/BDH.h"

#include "Material/Material.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

#include <cmath>

BDH::BDH(std::string tag, Node* nodeI, Node* nodeJ, Material* tmpMat, double area, double fr, double c1, double c2,
         int outCode, std::string eGp, std::string fGp, Recorder* tmpRecorder, int type)
    : Damper(std::move(tag), nodeI, nodeJ, tmpMat, area, c1, 1.0, outCode, std::move(eGp), std::move(fGp), tmpRecorder,
             type),
      C1(c1), C2(c2), Fr(fr)
{
    typeWord = "BilinearDamper";
    // The first branch ends at Fr / C1: without a first slope the law has no meaning and a
    // series damper would compute with an undefined velocity.
    if (C1 == 0.0) recorder->Fatal(Msg::kDamperSlopeZero, this->tag);
    // Fr = 50 and C1 = 10 give vy = 5.
    vy = Fr / C1;
}

BDH::~BDH() = default;

double BDH::DashpotForce(double v, double /*a*/, double /*b*/) const
{
    const double s = v >= 0.0 ? 1.0 : -1.0;
    const double speed = std::fabs(v);
    if (speed < vy) return s * C1 * speed;
    const double g = (speed - vy) * C2 + Fr;
    // With those values and C2 = -5, a speed of 20 gives g = 15 x (-5) + 50 = -25, so the force is
    // 0 rather than reversed.
    return g > 0.0 ? s * g : 0.0;
}

double BDH::SeriesCoefficient(double v) const
{
    const double speed = std::fabs(v);
    // With vy = 0, zero speed still returns here and never reaches the division.
    if (!(speed > vy)) return C1;
    double c = ((speed - vy) * C2 + Fr) / speed;
    if (C1 > C2 && c > C1) c = C1;
    // Unlike the force, a negative secant goes back to C1, not to zero: -25 / 20 = -1.25 becomes
    // 10.
    if (c < 0.0) c = C1;
    return c;
}

void BDH::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s ", typeWord.c_str());
    std::fprintf(file, "I=%-s J=%-s Mat.=%-s A=%-10.3E E_Gp=%-s F_Gp=%-s\n", nodes[0]->GetName().c_str(),
                 nodes[1]->GetName().c_str(), Mat().GetName().c_str(), A, E_Gp.c_str(), F_Gp.c_str());
    std::fprintf(file, "                            Fr=%-12.5E C1=%-4.2f C2=%-4.2f OutCode=%-d model_type=%-d\n", Fr,
                 C1, C2, OutCode, modelType);
}
