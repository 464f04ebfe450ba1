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

namespace {

// A one-bay portal in the X-Y plane: columns C1 (node 1 to 2) and C2 (node 4 to 3) of height 3,
// beam B1 (node 2 to 3) of span 6, every member E I = 2e4 and Mp = 250 (fy Sz), areas 0.01 (the
// members shorten and stretch), pushed at node 2 along X to its sway mechanism: hinges at the
// column bases and at the beam's ends, the collapse load 4 Mp / h. At the right joint the column
// top and the beam end reach Mp together; which of them turns is the engine's choice, but each
// hinge's plastic rotation is what its member's ends and moments say: the end's rotation less
// the chord's, D, less what the elastic member takes of it,
//   f W = L / 6EI (2 W_near - W_far) + V / G Av   (V = (W_I + W_J) / L, the shear springs' part),
// whatever the step size. On the hinge section ("Bilinear") that is (1 - SHR) times the hinge's
// plastic rotation (the hardening part, SHR of the stiffness, stays elastic); on end springs
// ("Bilinear02") it is the bending spring's plastic rotation plus the shear springs'.
enum class PortalSection { Hinges, Springs, ShearSprings };
struct PortalMember {
    const char* tag;
    int nodeI, nodeJ;  // places in the model's node order
};
constexpr PortalMember kPortal[3] = {{"C1", 0, 1}, {"B1", 1, 2}, {"C2", 3, 2}};
constexpr double kPortalXY[4][2] = {{0, 0}, {0, 3}, {6, 3}, {6, 0}};
constexpr double kPortalE = 2.0e8, kPortalEI = 2.0e4, kPortalMp = 250.0;
// Shear springs: Vy = fy Av = 100, below the columns' 2 Mp / h = 167, so the columns yield in
// shear first and alone (a section modulus of 1 keeps the bending springs elastic); nu = 0.25.
constexpr double kPortalAv = 4.0e-4, kPortalG = kPortalE / 2.5;

// columnMp: the columns' Mp, when not that of the beams (their own section of another yield
// stress; the hinge sections only).
std::string Portal(double hardening, const std::vector<std::string>& analyses,
                   PortalSection section = PortalSection::Hinges, double columnMp = kPortalMp)
{
    const std::string law = section == PortalSection::Hinges ? "Bilinear" : "Bilinear02";
    const std::string shear = section == PortalSection::ShearSprings ? "1.0 1.0 4.0e-4 4.0e-4" : "1.0e-3 1.0e-3 0 0";
    std::vector<std::string> lines = {
        "Node 1 0 0 0",
        "Node 2 0 3 0",
        "Node 3 6 3 0",
        "Node 4 6 0 0",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "DOF 4 -1 -1 -1 -1 -1 -1",
        "DOF 2 0 0 -1 -1 -1 0",
        "DOF 3 0 0 -1 -1 -1 0",
        "Mass 2 10 10 0 0 0 0",
        "Mass 3 10 10 0 0 0 0",
        "Material " + law + " S 2.0e8 " + Num(hardening) + " 250000 -250000 0.25",
        "Section BCSection SEC S 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 " + shear,
        "Material " + law + " SC 2.0e8 " + Num(hardening) + " " + Num(columnMp / 1.0e-3) + " " +
            Num(-columnMp / 1.0e-3) + " 0.25",
        "Section BCSection COL SC 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 " + shear,
        "Element BeamColumn C1 1 2 COL",
        "Element BeamColumn B1 2 3 SEC",
        "Element BeamColumn C2 4 3 COL",
        "LoadPattern NodalLoad P 2 1 0 0",
        "LoadPattern GroundAccel EQ portal_eq.txt 1 1",
        "Output OutFlag 1 1 0 0 0",
    };
    lines.insert(lines.end(), analyses.begin(), analyses.end());
    return InputFile(lines);
}

// A sine of 0.6 s and 6 m/s2 for 1.2 s: the portal (sway period about 0.27 s) yields both ways.
std::string PortalGround()
{
    std::string text;
    for (int i = 0; i <= 120; ++i) {
        const double t = 0.01 * i;
        text += Num(t) + " " + Num(6.0 * std::sin(2.0 * M_PI * t / 0.6)) + "\n";
    }
    return text;
}

// The rotation beyond the elastic member at end `end` (0 at I, 1 at J) of portal member m at
// output step s, from the nodes' records and the member's end forces.
double RotationBeyondElasticMember(const NodeSteps& nodes, const ElementSteps& elements, int s, int m, int end,
                                   PortalSection section, double& scale)
{
    const PortalMember& member = kPortal[m];
    const double* a = kPortalXY[member.nodeI];
    const double* b = kPortalXY[member.nodeJ];
    const double L = std::hypot(b[0] - a[0], b[1] - a[1]);
    const double cx = (b[0] - a[0]) / L, cy = (b[1] - a[1]) / L;
    // Displacements across the member (its local y) at both ends, and the chord's rotation.
    const auto across = [&](int node) { return -cy * nodes.Disp(s, node, 0) + cx * nodes.Disp(s, node, 1); };
    const double chord = (across(member.nodeJ) - across(member.nodeI)) / L;
    const double D = nodes.Disp(s, end == 0 ? member.nodeI : member.nodeJ, 5) - chord;
    const double near = elements.At(s, m, R::Force(end)), far = elements.At(s, m, R::Force(1 - end));
    double elastic = L / (6 * kPortalEI) * (2 * near - far);
    if (section == PortalSection::ShearSprings) elastic += (near + far) / L / (kPortalG * kPortalAv);
    scale = std::fabs(D) + std::fabs(elastic);
    return D - elastic;
}

// What the engine prints as that end's plastic rotation, in the same measure.
double PrintedBeyondElasticMember(const ElementSteps& elements, int s, int m, int end, PortalSection section,
                                  double hardening)
{
    const double bending = elements.At(s, m, R::AccumPlastic(end));
    switch (section) {
    // A hardening ratio of 0 reads as 1e-6.
    case PortalSection::Hinges: return (1 - std::max(hardening, 1e-6)) * bending;
    case PortalSection::Springs: return bending;
    case PortalSection::ShearSprings: return bending + elements.At(s, m, R::AccumPlastic(4 + end));
    }
    return 0.0;
}

}  // namespace

TEST(HingePlasticRotation, PortalHingesTurnAsTheirMembersSayWhateverTheStep)
{
    using S = PortalSection;
    struct Row {
        const char* what;
        S section;
        double hardening;
        std::vector<std::string> analyses;
    };
    const Row rows[] = {
        {"pushed at 1 mm a step", S::Hinges, 0.0, {"Analysis AbsDispControl P 1.0 0.12 120 2 UX"}},
        {"pushed at 0.1 mm a step", S::Hinges, 0.0, {"Analysis AbsDispControl P 1.0 0.12 1200 2 UX"}},
        {"pushed at 1 mm a step, 2 % hardening", S::Hinges, 0.02, {"Analysis AbsDispControl P 1.0 0.12 120 2 UX"}},
        {"pushed by Pushover", S::Hinges, 0.0, {"Analysis Pushover P 1.0 0.12 120 2 UX"}},
        {"pushed by GenDispControl", S::Hinges, 0.0, {"Analysis GenDispControl P 1.0 0.12 120 2 UX"}},
        {"pushed and back past zero",
         S::Hinges,
         0.0,
         {"Analysis AbsDispControl P 1.0 0.06 60 2 UX", "Analysis AbsDispControl P 1.0 -0.1 50 2 UX"}},
        {"shaken both ways", S::Hinges, 0.01, {"Analysis Dynamic Newmark EQ 1.0 None 0 None 0 0.01 120 0 0"}},
        {"end springs, pushed at 1 mm a step", S::Springs, 0.0, {"Analysis AbsDispControl P 1.0 0.12 120 2 UX"}},
        {"end springs, shaken", S::Springs, 0.01, {"Analysis Dynamic Newmark EQ 1.0 None 0 None 0 0.01 120 0 0"}},
        {"shear springs, pushed at 1 mm a step", S::ShearSprings, 0.0, {"Analysis AbsDispControl P 1.0 0.12 120 2 UX"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const EngineRun run = EngineRun::Run(Portal(row.hardening, row.analyses, row.section), "portal",
                                             {{"portal_eq.txt", PortalGround()}});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 4);
        const ElementSteps elements(run, 3);
        ASSERT_EQ(nodes.Steps(), elements.Steps());
        ASSERT_GT(elements.Steps(), 1);
        const bool monotonic = row.analyses.size() == 1 && row.analyses[0].find("Dynamic") == std::string::npos;
        int turned = 0;
        for (int s = 0; s < elements.Steps(); ++s)
            for (int m = 0; m < 3; ++m)
                for (int end = 0; end < 2; ++end) {
                    SCOPED_TRACE(std::string(kPortal[m].tag) + (end == 0 ? " I" : " J") + " at output step " +
                                 std::to_string(s + 1));
                    const double printed = PrintedBeyondElasticMember(elements, s, m, end, row.section, row.hardening);
                    double scale = 0.0;
                    const double kinematic =
                        RotationBeyondElasticMember(nodes, elements, s, m, end, row.section, scale);
                    // Round-off and the springs' 1e-6 of hardening aside.
                    EXPECT_NEAR(printed, kinematic, 1e-9 + 1e-5 * scale);
                    for (int c : {end, 4 + end})
                        EXPECT_NEAR(elements.At(s, m, R::PosPlastic(c)) + elements.At(s, m, R::NegPlastic(c)),
                                    elements.At(s, m, R::AccumPlastic(c)), 1e-12);
                    if (row.section != S::Hinges || row.hardening != 0.0) continue;
                    // A hinge that turned since the last output step of a push yields at its end
                    // (code 1); a yielding hinge holds Mp (and the 1e-6 hardening's share).
                    const double before = s > 0 ? elements.At(s - 1, m, R::AccumPlastic(end)) : 0.0;
                    if (monotonic && std::fabs(elements.At(s, m, R::AccumPlastic(end)) - before) > 1e-9) {
                        ++turned;
                        EXPECT_EQ(elements.At(s, m, R::Code(end)), 1.0);
                    }
                    if (elements.At(s, m, R::Code(end)) == 1.0) {
                        EXPECT_NEAR(std::fabs(elements.At(s, m, R::Force(end))), kPortalMp, 1e-2);
                    }
                }
        if (row.section == S::Hinges && row.hardening == 0.0 && monotonic) {
            EXPECT_GT(turned, 0);
        }
    }
}

// The push at 1 mm and at 0.1 mm a step passes through the same states: at every millimetre of
// sway each hinge has turned as far. Where a column top and a beam end of the same Mp meet at a
// joint, both reach it together, and statics tells only what the two turn together (the
// joint's rotation less the members' elastic ones), not how they share it: there the two
// hinges' sum is the same at every step size, and each of them turns alike where columns
// stronger than the beams leave the joint to the beam end alone.
TEST(HingePlasticRotation, PortalHingesTurnAlikeAtEveryStepSize)
{
    struct Row {
        const char* what;
        double columnMp;
        bool joinedAtJoints;  // column tops and beam ends of one Mp: compared as sums
    };
    const Row rows[] = {{"columns stronger than the beams", 1.2 * kPortalMp, false},
                        {"columns and beams of one strength", kPortalMp, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto push = [&row](int steps) {
            return EngineRun::Run(Portal(0.0, {"Analysis AbsDispControl P 1.0 0.12 " + std::to_string(steps) + " 2 UX"},
                                         PortalSection::Hinges, row.columnMp),
                                  "portal", {{"portal_eq.txt", PortalGround()}});
        };
        const EngineRun coarse = push(120), fine = push(1200);
        ASSERT_EQ(coarse.exitStatus, 0) << coarse.err;
        ASSERT_EQ(fine.exitStatus, 0) << fine.err;
        const ElementSteps a(coarse, 3), b(fine, 3);
        ASSERT_EQ(a.Steps(), 120);
        ASSERT_EQ(b.Steps(), 1200);
        // The plastic rotation at an end; where two hinges share a joint and are compared together,
        // what they turn together: their end moments are opposite at the joint, and so are their
        // plastic rotations, so the beam end's less the column top's (C1 J with B1 I at node 2,
        // C2 J with B1 J at node 3).
        const auto turned = [&row](const ElementSteps& e, int s, int m, int end) {
            const double own = e.At(s, m, R::AccumPlastic(end));
            const bool columnTop = m != 1 && end == 1;
            if (!row.joinedAtJoints || (m != 1 && !columnTop)) return own;
            const int node = m == 1 ? end : (m == 0 ? 0 : 1);  // 0 node 2, 1 node 3
            const int column = node == 0 ? 0 : 2;
            return e.At(s, 1, R::AccumPlastic(node)) - e.At(s, column, R::AccumPlastic(1));
        };
        for (int m = 0; m < 3; ++m)
            for (int end = 0; end < 2; ++end) {
                SCOPED_TRACE(std::string(kPortal[m].tag) + (end == 0 ? " I" : " J"));
                for (int s = 0; s < 120; ++s) {
                    const double x = turned(a, s, m, end), y = turned(b, 10 * s + 9, m, end);
                    EXPECT_NEAR(x, y, 1e-6 * std::max(1e-3, std::fabs(y))) << "at " << s + 1 << " mm";
                    if (!row.joinedAtJoints || (kPortal[m].tag[0] == 'C' && end == 0)) {
                        EXPECT_EQ(a.At(s, m, R::Code(end)), b.At(10 * s + 9, m, R::Code(end)))
                            << "at " << s + 1 << " mm";
                    }
                }
                // The mechanism's hinges at 0.12 m of sway: both beam ends and both column bases
                // turn; a column top keeps at most round-off of what its joint turns.
                const bool hinge = kPortal[m].tag[0] == 'B' || end == 0;
                EXPECT_EQ(std::fabs(a.At(119, m, R::AccumPlastic(end))) > 1e-3, hinge);
                EXPECT_EQ(std::fabs(b.At(1199, m, R::AccumPlastic(end))) > 1e-3, hinge);
            }
    }
}
