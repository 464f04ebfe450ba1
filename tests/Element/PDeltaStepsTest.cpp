// The P-delta forces and the geometric stiffness of the members follow their present axial
// forces on their whole displacements, however many load steps (and corrections) brought them
// and in whatever order the loads grew.
//
// The cantilever column: height L = 5 m along Y in ten elements, fixed base, free in UX, UY, RZ;
// E I = 2e8 x 7e-5 = 14000 kN m2 (no shear deformation), an axial load P = 700 kN and a lateral
// load H = 4.5 kN at its top (P is about half the buckling load pi^2 E I / (4 L^2) = 1382 kN).
// With k = sqrt(P / E I) the exact second-order sway of its top is H (tan kL - kL) / (P k), twice
// the first-order H L^3 / (3 E I), and the base moment is H L + P x sway.

#include "AnalysisMethod/StaticResults.h"
#include "Format/ElementLayouts.h"
#include "Format/InputText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace static_results;

namespace {

constexpr double kL = 5.0, kEI = 14000.0, kP = 700.0, kH = 4.5;
constexpr int kElements = 10;

double ExactSway()
{
    const double k = std::sqrt(kP / kEI);
    return kH * (std::tan(k * kL) - k * kL) / (kP * k);
}

// The members of the column. The small-displacement ones carry the geometric stiffness of their
// axial force along their chords (GeoK 1), the others follow the deformed geometry through the
// updated-Lagrangian transformation (GeoK 1 gives it); the fibre ones on four elastic fibres at
// (+-d, +-d) of 0.0025 m2 each, A = 0.01 m2 and I = A d^2 = 7e-5 m4 about both axes.
struct Member {
    const char* kind;
    bool fibre;
    // Record field of the moment about local z at end I (the base moment of element C1).
    int baseMoment;
};
const Member kMembers[] = {
    {"BeamColumn", false, Format::BeamColumnRecord::Force(0)},
    {"BeamColumn02", false, Format::BeamColumnRecord::Force(0)},
    {"FiberBeamColumn", true, Format::FiberBeamColumnRecord::Force(2)},
    {"FiberBeamColumn02", true, Format::FiberBeamColumnRecord::Force(2)},
};

std::vector<std::string> ColumnModel(int code, const Member& member, const std::string& group = "0")
{
    std::vector<std::string> lines = {"ControlData GeometricNL " + std::to_string(code),
                                      "Material Elastic STEEL 2.0e8 0.3",
                                      "Section BCSection S STEEL 0 0.01 7.0e-5 7.0e-5 1.0e-5 1.0e-3 1.0e-3 0 0"};
    const std::string d = "0.083666002653407554";  // sqrt(7e-3)
    lines.push_back("Fiber UniaxialFiber F1 " + d + " " + d + " 0.0025 STEEL");
    lines.push_back("Fiber UniaxialFiber F2 -" + d + " " + d + " 0.0025 STEEL");
    lines.push_back("Fiber UniaxialFiber F3 " + d + " -" + d + " 0.0025 STEEL");
    lines.push_back("Fiber UniaxialFiber F4 -" + d + " -" + d + " 0.0025 STEEL");
    lines.push_back("Section FiberSection FS 4 F1 F4");
    for (int i = 0; i <= kElements; ++i) {
        lines.push_back("Node N" + std::to_string(i) + " 0 " + std::to_string(kL * i / kElements) + " 0");
        lines.push_back("DOF N" + std::to_string(i) + (i == 0 ? " -1 -1 -1 -1 -1 -1" : " 0 0 -1 -1 -1 0"));
    }
    for (int i = 1; i <= kElements; ++i) {
        const std::string ends = " C" + std::to_string(i) + " N" + std::to_string(i - 1) + " N" + std::to_string(i);
        // REZ, GeoK 1, OutCode 1, no load case, LFac 0, no energy group, the force group (C1 only).
        const std::string tail = " 0 1 1 0 0 0 " + (i == 1 ? group : std::string("0"));
        lines.push_back("Element " + std::string(member.kind) + ends + (member.fibre ? " 3 FS 1.0e6 0 0" : " S") +
                        tail);
    }
    lines.push_back("LoadPattern NodalLoad P N10 0 -700");
    lines.push_back("LoadPattern NodalLoad H N10 4.5");
    lines.push_back("LoadPattern NodalLoad PH N10 4.5 -700");
    lines.push_back("Output OutFlag 1 1 0 1 1 1 1");
    return lines;
}

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& analyses)
{
    lines.insert(lines.end(), analyses.begin(), analyses.end());
    return lines;
}

// The ways P and H reach the column.
struct Path {
    const char* what;
    std::vector<std::string> analyses;
};
const Path kPaths[] = {
    {"P and H together in 1 step", {"Analysis LoadControl PH 1.0 1"}},
    {"P and H together in 10 steps", {"Analysis LoadControl PH 1.0 10"}},
    {"P and H together in 100 steps", {"Analysis LoadControl PH 1.0 100"}},
    {"P in 10 steps, then H in 10", {"Analysis LoadControl P 1.0 10", "Analysis LoadControl H 1.0 10"}},
};

double TopSway(const EngineRun& run)
{
    const NodeSteps nodes(run, kElements + 1);
    return nodes.Disp(nodes.Steps() - 1, kElements, 0);
}

double BaseMoment(const EngineRun& run, const Member& member)
{
    const ElementSteps elements(run, kElements);
    return elements.At(elements.Steps() - 1, 0, member.baseMoment);
}

// The force of group name along X at the last step of ".SectionX", as printed (four digits).
double GroupForceX(const EngineRun& run, const std::string& name)
{
    std::istringstream lines(run.ReadText(".SectionX"));
    std::vector<std::string> names, values;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;
        if (words[0] == "Time/Step")
            names = words;
        else if (!names.empty())
            values = words;
    }
    for (std::size_t g = 1; g < names.size() && g < values.size(); ++g)
        if (names[g] == "Group-" + name) {
            const char* end = nullptr;
            const double value = Format::ParseReal(values[g].c_str(), &end);
            EXPECT_EQ(*end, '\0') << values[g];
            return value;
        }
    ADD_FAILURE() << "no force group " << name << " in\n" << run.ReadText(".SectionX");
    return 0.0;
}

}  // namespace

TEST(PDeltaSteps, TheClosedFormAndItsAmplificationBoundAgree)
{
    // The exact sway against the first-order sway amplified by 1 / (1 - P / Pcr): for a
    // cantilever the amplification holds to within 1 % and lies just above the exact one.
    const double firstOrder = kH * kL * kL * kL / (3.0 * kEI);
    const double Pcr = std::numbers::pi * std::numbers::pi * kEI / (4.0 * kL * kL);
    const double bound = firstOrder / (1.0 - kP / Pcr);
    EXPECT_GT(ExactSway(), 1.9 * firstOrder);
    EXPECT_LT(ExactSway(), bound);
    EXPECT_NEAR(ExactSway(), bound, 0.01 * bound);
}

TEST(PDeltaSteps, TheSwayAndBaseMomentAreThoseOfTheStateWhateverThePath)
{
    // Every member kind, under GeometricNL 1 (geometric stiffness taken once the analysis ends)
    // and 2 (after every solution), with P and H together in 1, 10 and 100 load-control steps
    // and with P first, then H: the top sway and the base moment are the closed form's.
    //
    // Tolerance 0.5 %: the elements bend as the continuous column does (cubic shapes, exact for
    // end loads), but the chord geometric stiffness N / L of ten elements misses about
    // (pi / 2 / 10)^2 / 12 = 0.2 % of the softening, which the amplification 1 / (1 - P / Pcr)
    // carries into the sway at about that share (0.2 % low); the updated-Lagrangian members come
    // within 0.4 %. A P-delta force summed step by step with the axial force of each step is
    // 28 % low at 10 steps and 31 % at 100.
    const double exact = ExactSway();
    const double exactMoment = kH * kL + kP * exact;
    for (const Member& member : kMembers)
        for (int code : {1, 2}) {
            double oneStep = 0.0;
            for (const Path& path : kPaths) {
                SCOPED_TRACE(std::string(member.kind) + ", GeometricNL " + std::to_string(code) + ", " + path.what);
                const EngineRun run = EngineRun::Run(InputFile(With(ColumnModel(code, member), path.analyses)));
                ASSERT_EQ(run.exitStatus, 0) << run.err;
                const double sway = TopSway(run);
                EXPECT_NEAR(sway, exact, 0.005 * exact);
                EXPECT_NEAR(std::fabs(BaseMoment(run, member)), exactMoment, 0.005 * exactMoment);
                // Under 2 the stiffness holds each step's geometric stiffness, so every step's
                // first solution starts near its balance and all paths end in the same state.
                if (oneStep == 0.0) oneStep = sway;
                if (code == 2) {
                    EXPECT_NEAR(sway, oneStep, 1e-4 * oneStep);
                }
            }
        }
}

TEST(PDeltaSteps, TheSwayDoesNotDependOnTheStepsThatBroughtTheAxialLoad)
{
    // The geometric stiffness that the system's K holds follows each member's whole axial force,
    // however many load steps (and corrections) brought it: P brought by a gravity analysis or
    // by a load control of 1, 3 or 10 steps, then H in 4 steps, gives the one second-order sway.
    const double exact = ExactSway();
    for (int code : {1, 2}) {
        double reference = 0.0;
        for (const std::string analysis : {"Analysis Gravity P 1.0", "Analysis LoadControl P 1.0 1",
                                           "Analysis LoadControl P 1.0 3", "Analysis LoadControl P 1.0 10"}) {
            SCOPED_TRACE("code " + std::to_string(code) + ", " + analysis);
            const EngineRun run = EngineRun::Run(
                InputFile(With(ColumnModel(code, kMembers[0]), {analysis, "Analysis LoadControl H 1.0 4"})));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const double sway = TopSway(run);
            if (reference == 0.0) reference = sway;
            EXPECT_NEAR(sway, reference, 1e-9 * reference);
            EXPECT_NEAR(sway, exact, 0.01 * exact);
        }
    }
}

TEST(PDeltaSteps, UnderCodeZeroAMemberWithGeoKOneIsAFirstOrderMember)
{
    // GeometricNL 0: the P-delta forces stay out of the resisting force and out of the end force
    // a force group sums, as the geometric stiffness stays out of K: the sway is the first-order
    // H L^3 / (3 E I) and the group of the base element carries the lateral load H (its end force
    // at its top, node N1, holds the shear of the part above). Under 1 and 2 the group carries H
    // too: the shear less the axial force's share across the turned chord plus that share.
    const double firstOrder = kH * kL * kL * kL / (3.0 * kEI);
    for (const Member& member : {kMembers[0], kMembers[2]})
        for (int code : {0, 1, 2}) {
            SCOPED_TRACE(std::string(member.kind) + ", GeometricNL " + std::to_string(code));
            const EngineRun run =
                EngineRun::Run(InputFile(With(ColumnModel(code, member, "BASE"), {"Analysis LoadControl PH 1.0 10"})));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            if (code == 0) {
                EXPECT_NEAR(TopSway(run), firstOrder, 1e-9 * firstOrder);
            }
            // The files print four digits.
            EXPECT_NEAR(std::fabs(GroupForceX(run, "BASE")), kH, 5e-4 * kH);
        }
}

TEST(PDeltaSteps, ATrussBarBracedByASpringBarTakesThePDeltaForceOfTheState)
{
    // A vertical bar T1 (GeoK 1) from the pin A at the origin to B at (0, 3, 0), held across by a
    // horizontal bar T2 (GeoK 0) from B to the pin C at (2, 3, 0) of stiffness k = E A2 / L2 =
    // 2e8 x 1e-6 / 2 = 100 kN/m. P = 150 kN down and H = 1 kN along X at B: the bar's axial force
    // -P turns its chord's rotation u / L into the force -P u / L across it, so k u - P u / L = H
    // and u = H / (k - P / L) = 0.02 m, twice H / k; the same as the first-order sway amplified by
    // 1 / (1 - P / Pcr), Pcr = k L = 300 kN, which is exact for a bar on a spring.
    const double k = 100.0, L = 3.0, P = 150.0, H = 1.0;
    const double exact = H / (k - P / L);
    ASSERT_NEAR(exact, (H / k) / (1.0 - P / (k * L)), 1e-15);
    const std::vector<std::string> bars = {
        "Node A 0 0 0", "Node B 0 3 0", "Node C 2 3 0", "DOF A -1 -1 -1 -1 -1 -1", "DOF B 0 0 -1 -1 -1 -1",
        "DOF C -1 -1 -1 -1 -1 -1", "Material Elastic STEEL 2.0e8",
        // name, nodes, material, area, GeoK, OutCode, no load case, factor, no energy group, group
        "Element Truss T1 A B STEEL 0.001 1 1 0 0 0 BAR", "Element Truss T2 B C STEEL 1.0e-6 0 1 0 0 0 0",
        "LoadPattern NodalLoad P B 0 -150", "LoadPattern NodalLoad H B 1", "LoadPattern NodalLoad PH B 1 -150",
        "Output OutFlag 1 1 0 1 1 1 1"};
    // Under 2 each step starts from the geometric stiffness of its axial force and ends within a
    // ten-thousandth of the state. Under 1 the stiffness takes it only when the analysis ends, so
    // a step's corrections stop once its unbalanced force is below the balance limit, 1e-5 of the
    // largest resisting force (P here, not H), and the load control leaves that remainder of each
    // step where it lies: up to 0.4 % of the sway after 100 steps. Under 0 the bar takes no
    // P-delta force: the first-order sway H / k, and no force across the bar in its group.
    const double tolerance[] = {1e-9, 5e-3, 1e-4};
    for (int code : {0, 1, 2})
        for (const Path& path : kPaths) {
            SCOPED_TRACE("GeometricNL " + std::to_string(code) + ", " + path.what);
            std::vector<std::string> lines = {"ControlData GeometricNL " + std::to_string(code)};
            lines.insert(lines.end(), bars.begin(), bars.end());
            const EngineRun run = EngineRun::Run(InputFile(With(lines, path.analyses)));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const NodeSteps nodes(run, 3);
            const double u = nodes.Disp(nodes.Steps() - 1, 1, 0);
            const double sway = code == 0 ? H / k : exact;
            EXPECT_NEAR(u, sway, tolerance[code] * sway);
            // The bar's end force at B across its axis balances what the spring bar leaves of H:
            // -P u / L (none under 0), printed in four digits.
            const double across = code == 0 ? 0.0 : -P * exact / L;
            EXPECT_NEAR(GroupForceX(run, "BAR"), across, (tolerance[code] + 5e-4) * P * exact / L);
        }
}
