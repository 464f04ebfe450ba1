// One column pushed in displacement control past the strength drop of a hinge spring, as the
// column hinge report writes the springs: a 90 cm cantilever, 40 x 40 (cracked I, kgf and cm),
// one BeamColumn. Each recorded base shear is checked against the curve the spring's backbone
// gives by hand, and no step ever pulls the other way. A drop the member cannot follow (a
// snap-back: the tip would have to move back while the moment falls) is passed in the step where
// it begins: the spring lands where its backbone beyond the drop meets the pushed tip, the state
// at that displacement, and the push goes on along the residual.

#include "AnalysisMethod/StaticResults.h"
#include "Format/ElementLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace static_results;

namespace {

using R = Format::BeamColumnRecord;

// The column: E = 15000 sqrt(210), nu 0.2, L 90, I = 0.35 x 40^4 / 12, S = 40^3 / 6.
constexpr double E = 217371.0, nu = 0.2, G = E / (2.0 * (1.0 + nu));
constexpr double L = 90.0, I = 74666.7, S = 10666.7;
constexpr double kReportShearArea = 1333.33;  // 40 x 40 / 1.2
constexpr double kStiffShearArea = 1.0e6;     // practically no shear flexibility

// Moment hinge with the near-vertical drop the report writes when shear limits the rotation:
// B (1, 1), C (3.29833, 1), D = C + 0.005 yield strains at zero moment, E = 10 D.
constexpr double kMomentFy = 197.52;
const char* kMomentDrop =
    "Material Fracture02 MZ 217371 197.52 0.2 1 1 1 3.29833 1 3.30333 0 33.0333 0 -1 -1 -3.29833 -1 -3.30333 0 "
    "-33.0333 0";
// The report's shear hinge: B = C = (1, 1), the loss D at the drift of axial failure.
constexpr double kShearFy = 22.6318;
const char* kShearHinge =
    "Material Fracture02 VY 217371 22.6318 0.2 1 1 1 1 1 160.078 0 1600.78 0 -1 -1 -1 -1 -160.078 0 -1600.78 0";

// The backbone of the positive side as the law uses it (strain, stress), after its corrections:
// C not beyond B moves 0.0024 yield strains on, a stress within 0.001 fy of the one before moves
// 0.001 fy away (C 1.001 fy, E 0.001 fy).
struct Backbone {
    std::vector<double> strain, stress;  // O, B, C, D, E
    double At(double e) const
    {
        for (std::size_t i = 1; i < strain.size(); ++i)
            if (e <= strain[i] || i + 1 == strain.size())
                return stress[i - 1] + (e - strain[i - 1]) * (stress[i] - stress[i - 1]) / (strain[i] - strain[i - 1]);
        return 0.0;
    }
};

Backbone MomentBackbone()
{
    const double ey = kMomentFy / E;
    return {{0.0, ey, 3.29833 * ey, 3.30333 * ey, 33.0333 * ey},
            {0.0, kMomentFy, 1.001 * kMomentFy, 0.0, 0.001 * kMomentFy}};
}

Backbone ShearBackbone()
{
    const double ey = kShearFy / E;
    return {{0.0, ey, 1.0024 * ey, 160.078 * ey, 1600.78 * ey},
            {0.0, kShearFy, 1.001 * kShearFy, 0.0, 0.001 * kShearFy}};
}

// The tip displacement of the cantilever when its yielding spring has the strain e:
// Delta = g e + h s(e) and the base shear V = v s(e), everything else elastic.
//   moment spring at the base: the I-end rotation is e S L / (3 I) (the spring's strain times S is
//     the moment over the tangent), plus the shear deformation V L / (G Av); V = s S / L;
//   shear spring: the shear drift is 2 (1 + nu) L e (the shear strain over G of the tangent),
//     plus the bending V L^3 / (3 E I); V = s Av.
struct Curve {
    Backbone backbone;
    double g, h, v;
    double Tip(double e) const { return g * e + h * backbone.At(e); }
    // The base shear at the tip displacement d, along the backbone (one spring, monotonic).
    double Shear(double d) const
    {
        const std::vector<double>& e = backbone.strain;
        for (std::size_t i = 1; i < e.size(); ++i) {
            const double d0 = Tip(e[i - 1]), d1 = Tip(e[i]);
            if (d <= d1 || i + 1 == e.size())
                return v * backbone.At(e[i - 1] + (d - d0) / (d1 - d0) * (e[i] - e[i - 1]));
        }
        return 0.0;
    }
    // The tip displacement at which the spring reaches C, the start of its drop.
    double DropStart() const { return Tip(backbone.strain[2]); }
};

Curve MomentCurve(double shearArea) { return {MomentBackbone(), S * L * L / (3.0 * I), S / (G * shearArea), S / L}; }
Curve ShearCurve()
{
    return {ShearBackbone(), 2.0 * (1.0 + nu) * L, kReportShearArea * L * L * L / (3.0 * E * I), kReportShearArea};
}

std::string Model(const std::string& moment, const std::string& shear, double shearArea, const std::string& analysis)
{
    const std::string area = std::to_string(shearArea);
    return InputFile({"Node N1 0 0 0", "Node N2 0 90 0", "DOF N1 -1 -1 -1 -1 -1 -1", kMomentDrop, kShearHinge,
                      "Material Elastic EL 217371 0.2",
                      "Section BCSection03 C40 " + moment + " " + moment + " " + moment + " " + moment + " " + shear +
                          " EL " + shear + " EL EL 0 1600 74666.7 74666.7 360107 10666.7 10666.7 " + area + " " + area,
                      "Element BeamColumn E1 N1 N2 C40 0 0 1 0 0 0 0 0", "LoadPattern NodalLoad PUSH N2 1 0 0 0 0 0",
                      analysis, "Output OutFlag 1 1 0 0 0"});
}

}  // namespace

TEST(BeamColumnDrop, APushedColumnFollowsTheDropItCanFollowAndPassesOneItCannot)
{
    constexpr int kSteps = 100;
    constexpr double kTarget = 2.0, du = kTarget / kSteps;
    const std::string absDisp = "Analysis AbsDispControl PUSH 1.0 2.0 100 N2 UX";
    const std::string pushover = "Analysis Pushover PUSH 1.0 2.0 100 N2 UX";
    struct Case {
        const char* title;
        std::string model;
        Curve curve;
        bool snapsBack;  // the tip would move back along the drop: passed in one step
    };
    const Case cases[] = {
        // The shear spring alone yields (the moment springs elastic): its drop over 159 yield
        // strains is gentler than the member's elastic line, so the shear falls along it.
        {"report-style shear hinge alone", Model("EL", "VY", kReportShearArea, absDisp), ShearCurve(), false},
        // The near-vertical flexural drop with practically rigid shear: the member follows it
        // and the moment falls to the residual of D-E, on the pushed side.
        {"flexural drop, stiff shear", Model("MZ", "EL", kStiffShearArea, absDisp), MomentCurve(kStiffShearArea),
         false},
        // The same drop with the column's elastic shear: the tip would have to move back while
        // the moment falls (a snap-back), so the step in which the drop begins ends beyond it.
        {"flexural drop, soft shear", Model("MZ", "EL", kReportShearArea, absDisp), MomentCurve(kReportShearArea),
         true},
        // The springs the report writes, in its push-over: the same snap-back, never a pull.
        {"near-vertical drop, report springs", Model("MZ", "VY", kReportShearArea, pushover),
         MomentCurve(kReportShearArea), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const EngineRun run = EngineRun::Run(c.model);
        const int dropStep = static_cast<int>(std::ceil(c.curve.DropStart() / du - 1e-9));
        ASSERT_GT(dropStep, 1);
        ASSERT_LT(dropStep, kSteps);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err.find("failed to converge"), std::string::npos) << run.err;

        const ElementSteps elements(run, 1);
        ASSERT_GT(elements.Steps(), 0);
        double peak = 0.0;
        int last = 0;
        for (int s = 0; s < elements.Steps(); ++s) {
            const int step = static_cast<int>(elements.At(s, 0, R::kTime));
            const double V = elements.At(s, 0, R::Force(4));
            const double want = c.curve.Shear(step * du);
            SCOPED_TRACE("step " + std::to_string(step));
            EXPECT_NEAR(V, want, 1e-6 * c.curve.Shear(c.curve.DropStart()) + 1e-5 * std::fabs(want));
            EXPECT_GE(V, 0.0);  // pushed one way, the column never pulls the other
            peak = std::max(peak, V);
            last = step;
        }
        // The peak is the strength at C; a run that follows the drop ends on the residual.
        const double atC = c.curve.v * c.curve.backbone.stress[2];
        EXPECT_LE(peak, atC * (1.0 + 1e-9));
        EXPECT_EQ(last, kSteps);
        EXPECT_LT(elements.At(elements.Steps() - 1, 0, R::Force(4)), 0.9 * atC);
        if (c.snapsBack) {
            // The step in which the drop begins is recorded (it changed the structure) and ends
            // on the residual: the shear there is that of the backbone beyond the drop.
            bool dropRecorded = false;
            for (int s = 0; s < elements.Steps(); ++s)
                if (static_cast<int>(elements.At(s, 0, R::kTime)) == dropStep) {
                    dropRecorded = true;
                    EXPECT_LT(elements.At(s, 0, R::Force(4)), 0.01 * atC);
                }
            EXPECT_TRUE(dropRecorded);
        }
    }
}
