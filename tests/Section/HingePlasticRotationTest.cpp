// The plastic rotation of a bilinear hinge ("Section BCSection" on a "Bilinear" material), run
// by the engine program and read as the user reads it: the "Plastic Bending Rotations" columns of
// ".Element" (Now, Acc.(+), Acc.(-)) and the "Max.Plas. Bending_Rotation" column of
// ".ElemEnvelope", with the record of ".showElem<k>" to more digits, against closed form.
//
// Beams of span L = 8 on a section with Mp = fy Sz = 250 and EI = 8e4 (no hardening: the ratio
// 0 reads as 1e-6, whose stiffness, 4 E I / a of a member of length a times 1e-6, holds a hinge
// back by less than 1e-4 of its rotation even in members of L / 20), under a uniform load w given as each member's
// fixed-end forces, applied by the element-load pre-step and recorded by a Gravity analysis of no load:
//   fixed-ended beam: elastic support moments w L^2 / 12 and midspan moment w L^2 / 24, so both
//     support hinges form at w1 = 12 Mp / L^2. Past w1 the supports hold Mp and the extra load
//     w - w1 is carried as by a simply supported beam, whose ends turn by (w - w1) L^3 / 24 EI;
//     the supports do not turn, so all of it is the hinges' plastic rotation,
//       theta_p = (w - w1) L^3 / 24 EI,
//     until the midspan moment w L^2 / 8 - Mp reaches Mp at wc = 16 Mp / L^2 = 4/3 w1.
//   propped cantilever (fixed at A, roller at B): elastic support moment w L^2 / 8, the hinge at A
//     forms at w1 = 8 Mp / L^2; past it the beam is simply supported with the end moment Mp held
//     at A, and again theta_p = (w - w1) L^3 / 24 EI. The midspan node's moment
//     w L^2 / 8 - Mp / 2 stays below Mp up to 1.5 w1.
// In each, the member whose end carries the hinge has its far end at an inner node, whose moment
// keeps changing past w1: the hinge's plastic rotation is then less than that end's rotation.
//
// The same fixed-ended beam on end springs (a "Bilinear02" law, as the end-spring section drives
// it) shows the same plastic rotation: a spring's is its own added flexibility times its moment
// increment, whatever the far end does.
//
// A cantilever (L = 2, fixed at A) pushed at its tip by displacement control: it yields at
// Py = Mp / L, at the tip deflection vy = Py L^3 / 3 EI; past it the member turns about its root
// hinge as a rigid body with no moment at its tip, so theta_p = (v - vy) / L.

#include "AnalysisMethod/StaticResults.h"
#include "Format/ElementLayouts.h"

#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace static_results;
using namespace input_lines;

namespace {

using R = Format::BeamColumnRecord;

constexpr double E = 2.0e8, nu = 0.25, Ar = 0.02, Iz = 4.0e-4, Iy = 1.5e-4, Jt = 2.0e-4;
constexpr double kFy = 2.5e5, kSz = 1.0e-3, kMp = kFy * kSz, kEI = E * Iz;
constexpr double kSpan = 8.0;

// The hinge section, or with springs the end-spring section on a "Bilinear02" law of the same
// yield moment (hardening 1e-6), whose springs turn by their own added flexibility.
std::string Materials(bool springs = false)
{
    const std::string law =
        springs ? "Material Bilinear02 STEEL " + Num(E) + " 1e-6 " + Num(kFy)
                : "Material Bilinear STEEL " + Num(E) + " 0 " + Num(kFy) + " -" + Num(kFy) + " " + Num(nu);
    return law + "\n" + "Section BCSection S STEEL 0 " + Num(Ar) + " " + Num(Iz) + " " + Num(Iy) + " " + Num(Jt) + " " +
           Num(kSz) + " " + Num(kSz) + " 0 0";
}

// Fixed-end forces of a uniform load w down the member's local y over the length a.
std::string UniformLoad(double w, double a)
{
    const double V = w * a / 2, M = w * a * a / 12;
    return "ElementLoad FEF W 2 0 " + Num(V) + " 0 0 0 " + Num(M) + " 0 " + Num(V) + " 0 0 0 " + Num(-M);
}

enum class Support { Fixed, Roller };

// A beam of span kSpan along X in `members` equal members E0, E1, ..., fixed at its left end,
// fixed or on a roller (turning freely) at its right end, each member loaded by w over its length.
std::vector<std::string> Beam(const std::string& kind, int members, Support right, double w, bool springs)
{
    const double a = kSpan / members;
    std::vector<std::string> lines;
    for (int n = 0; n <= members; ++n) lines.push_back("Node N" + std::to_string(n) + " " + Num(n * a) + " 0 0");
    lines.push_back("DOF N0 -1 -1 -1 -1 -1 -1");
    lines.push_back("DOF N" + std::to_string(members) +
                    (right == Support::Fixed ? " -1 -1 -1 -1 -1 -1" : " -1 -1 -1 -1 -1 0"));
    for (int n = 1; n < members; ++n) lines.push_back("DOF N" + std::to_string(n) + " -1 0 -1 -1 -1 0");
    lines.push_back(Materials(springs));
    lines.push_back(UniformLoad(w, a));
    lines.push_back("ElemLoadCase LC W 1.0");
    for (int e = 0; e < members; ++e)
        lines.push_back("Element " + kind + " E" + std::to_string(e) + " N" + std::to_string(e) + " N" +
                        std::to_string(e + 1) + " S 0 0 1 LC 1.0");
    lines.push_back("Output OutFlag 1 1 0 0 0");
    lines.push_back("LoadPattern NodalLoad NONE N1 0");
    lines.push_back("Analysis Gravity NONE 1.0");
    return lines;
}

// The numbers of element `tag`'s line in each "Element Response at Step" block of .Element, as
// printed: the tag, eight codes, eight forces, extension and axial force, twist and torque, then
// per hinge i the plastic rotation Now, Acc.(+) and Acc.(-) at 21 + 3 i, then three energies.
std::vector<std::vector<double>> ElementLines(const std::string& text, const std::string& tag)
{
    std::vector<std::vector<double>> steps;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::string first;
        if (!(tokens >> first) || first != tag) continue;
        std::vector<double> values = {0.0};
        std::string token;
        while (tokens >> token) values.push_back(std::strtod(token.c_str(), nullptr));
        steps.push_back(values);
    }
    return steps;
}

int NowAt(int hinge) { return 21 + 3 * hinge; }

// Element `tag`'s line of .ElemEnvelope: per component i < 8, groups of (largest, time, smallest,
// time) for force, deformation and plastic deformation; the plastic group of i starts at
// 1 + 4 (3 i + 2).
std::vector<double> EnvelopeLine(const std::string& text, const std::string& tag)
{
    const std::vector<std::vector<double>> found = ElementLines(text, tag);
    return found.empty() ? std::vector<double>{} : found.back();
}

int PlasticMaxAt(int hinge) { return 1 + 4 * (3 * hinge + 2); }

// Half a unit of the fourth digit a "%13.3E" column prints of x, and a little for the rounding
// of the closed form itself.
double PrintedTolerance(double x) { return 0.6e-3 * std::pow(10.0, std::floor(std::log10(std::fabs(x)))); }

// One hinge's plastic rotation as .Element and the step record show it at the given output step,
// and .ElemEnvelope when that step is the last: the sign that of the hinge moment (sign), the
// size the closed form's.
void ExpectPlasticRotation(const EngineRun& run, const ElementSteps& record, int step, int element,
                           const std::string& tag, int hinge, double sign, double theta)
{
    SCOPED_TRACE(tag + " hinge " + std::to_string(hinge));
    EXPECT_NE(record.At(step, element, R::Code(hinge)), 0.0);
    EXPECT_EQ(record.At(step, element, R::Force(hinge)) > 0.0, sign > 0.0);
    EXPECT_NEAR(record.At(step, element, R::AccumPlastic(hinge)), sign * theta, 1e-4 * theta);
    const std::vector<std::vector<double>> printed = ElementLines(run.ReadText(".Element"), tag);
    ASSERT_GT(static_cast<int>(printed.size()), step);
    const std::vector<double>& line = printed[static_cast<size_t>(step)];
    ASSERT_GT(static_cast<int>(line.size()), NowAt(hinge) + 2);
    EXPECT_NEAR(line[static_cast<size_t>(NowAt(hinge))], sign * theta, PrintedTolerance(theta));
    const double positive = line[static_cast<size_t>(NowAt(hinge) + 1)];
    const double negative = line[static_cast<size_t>(NowAt(hinge) + 2)];
    EXPECT_NEAR(sign > 0 ? positive : negative, sign * theta, PrintedTolerance(theta));
    EXPECT_EQ(sign > 0 ? negative : positive, 0.0);
    if (step != record.Steps() - 1) return;
    const std::vector<double> envelope = EnvelopeLine(run.ReadText(".ElemEnvelope"), tag);
    ASSERT_GT(static_cast<int>(envelope.size()), PlasticMaxAt(hinge) + 2);
    const double largest = envelope[static_cast<size_t>(PlasticMaxAt(hinge))];
    const double smallest = envelope[static_cast<size_t>(PlasticMaxAt(hinge) + 2)];
    EXPECT_NEAR(sign > 0 ? largest : smallest, sign * theta, PrintedTolerance(theta));
}

}  // namespace

TEST(HingePlasticRotation, BeamsUnderSpanLoadPastTheFirstHingeMatchClosedForm)
{
    struct Row {
        const char* what;
        const char* kind;
        int members;
        Support right;
        double w1;     // first-hinge load
        double ratio;  // w / w1
        bool springs = false;
    };
    const double fixedW1 = 12 * kMp / (kSpan * kSpan), proppedW1 = 8 * kMp / (kSpan * kSpan);
    const Row rows[] = {
        {"fixed ends, a member per half", "BeamColumn", 2, Support::Fixed, fixedW1, 1.05},
        {"fixed ends, a member per half", "BeamColumn", 2, Support::Fixed, fixedW1, 1.15},
        {"fixed ends, a member per half", "BeamColumn", 2, Support::Fixed, fixedW1, 1.3},
        {"fixed ends, a member per half", "BeamColumn02", 2, Support::Fixed, fixedW1, 1.15},
        {"fixed ends, 20 members", "BeamColumn", 20, Support::Fixed, fixedW1, 1.05},
        {"fixed ends, 20 members", "BeamColumn", 20, Support::Fixed, fixedW1, 1.15},
        {"fixed ends, 20 members", "BeamColumn", 20, Support::Fixed, fixedW1, 1.3},
        {"propped cantilever, a member per half", "BeamColumn", 2, Support::Roller, proppedW1, 1.1},
        {"propped cantilever, a member per half", "BeamColumn", 2, Support::Roller, proppedW1, 1.3},
        {"propped cantilever, a member per half", "BeamColumn", 2, Support::Roller, proppedW1, 1.45},
        {"fixed ends, a member per half, end springs", "BeamColumn", 2, Support::Fixed, fixedW1, 1.15, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + " " + row.kind + " w/w1 = " + Num(row.ratio));
        const double w = row.ratio * row.w1;
        const EngineRun run = EngineRun::Run(InputFile(Beam(row.kind, row.members, row.right, w, row.springs)));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const ElementSteps record(run, row.members);
        ASSERT_EQ(record.Steps(), 1);
        const double theta = (w - row.w1) * kSpan * kSpan * kSpan / (24 * kEI);
        // The left support's moment is Mp, counterclockwise on the member's end I.
        EXPECT_NEAR(record.At(0, 0, R::Force(0)), kMp, 1e-4 * kMp);
        ExpectPlasticRotation(run, record, 0, 0, "E0", 0, 1.0, theta);
        const int last = row.members - 1;
        if (row.right == Support::Fixed) {
            EXPECT_NEAR(record.At(0, last, R::Force(1)), -kMp, 1e-4 * kMp);
            ExpectPlasticRotation(run, record, 0, last, "E" + std::to_string(last), 1, -1.0, theta);
        } else {
            EXPECT_EQ(record.At(0, last, R::AccumPlastic(1)), 0.0);
        }
        // The midspan stays elastic.
        EXPECT_EQ(record.At(0, row.members / 2, R::AccumPlastic(0)), 0.0);
    }
}

TEST(HingePlasticRotation, CantileverTurnsAboutItsRootHinge)
{
    const double L = 2.0, Py = kMp / L, vy = Py * L * L * L / (3 * kEI);
    const int steps = 8;  // to 4 vy: yields at the end of step 2
    const std::vector<std::string> lines = {
        "Node A 0 0 0",
        "Node B " + Num(L) + " 0 0",
        "DOF A -1 -1 -1 -1 -1 -1",
        "DOF B -1 0 -1 -1 -1 0",
        Materials(),
        "Element BeamColumn C A B S",
        "Output OutFlag 1 1 0 0 0",
        "LoadPattern NodalLoad P B 0 10",
        "Analysis AbsDispControl P 1.0 " + Num(4 * vy) + " " + std::to_string(steps) + " B UY",
    };
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps record(run, 1);
    ASSERT_EQ(record.Steps(), steps);
    for (int s = 2; s < steps; ++s) {
        SCOPED_TRACE(s + 1);
        const double v = 4 * vy * (s + 1) / steps;
        // The tip pushed up: the root moment is clockwise on the member's end I.
        ExpectPlasticRotation(run, record, s, 0, "C", 0, -1.0, (v - vy) / L);
    }
}
