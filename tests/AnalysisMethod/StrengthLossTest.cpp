// Push-overs through a strength loss that snaps back: a cantilever 3 m high pushed at its tip, a
// 0.5 m member on a Fracture02 base spring (a plateau to 3 yield strains, a fall to 0.2 fy at 6,
// a residual to 30, then fracture) under a 2.5 m elastic member. The fall runs back in the tip
// displacement, so at a push just past the plateau the only state in balance is on the residual
// beyond the drop. Every method and step count reaches it in the step where the plateau ends, in
// statics at every recorded step, and a fractured spring leaves the column no shear. A member that
// loses its shear strength under a stiffer one lands at the foot of its fall, and two springs of one
// member that fall together pass their falls. Two softening bars in series crushed past their peak
// localize the fall in the weaker one while the other unloads, whether their laws are adapted or
// the engine's own, and so do two softening springs of every other element kind that drives a law
// of its own, and two softening tension-only bars pulled apart.

#include "AnalysisMethod/StaticResults.h"
#include "Format/ElementLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

using namespace static_results;

namespace {

using R = Format::BeamColumnRecord;

// E I = 2e8 x 4e-4 = 8e4; the spring's moment is its stress times Sz = 2.5e-3 (fy Sz = 250).
constexpr double kE = 2.0e8, kFy = 1.0e5, kSz = 2.5e-3, kI = 4.0e-4, kEy = kFy / kE;

std::string Cantilever(const std::string& analysis)
{
    return InputFile({"Node BASE 0 0 0", "Node MID 0 0.5 0", "Node TIP 0 3 0", "DOF BASE -1 -1 -1 -1 -1 -1",
                      "DOF MID 0 0 -1 -1 -1 0", "DOF TIP 0 0 -1 -1 -1 0", "Material Elastic STEEL 2.0e8",
                      "Material Fracture02 HINGE 2.0e8 1.0e5 0.3 1 1 1 3 1 6 0.2 30 0.2",
                      "Section BCSection03 BASE HINGE STEEL HINGE STEEL STEEL STEEL STEEL STEEL STEEL 0 1.0e-2 4.0e-4 "
                      "4.0e-4 4.0e-4 2.5e-3 2.5e-3 0 0",
                      "Section BCSection TOP STEEL 0 1.0e-2 4.0e-4 4.0e-4 4.0e-4 2.5e-3 2.5e-3 0 0",
                      "Element BeamColumn C1 BASE MID BASE", "Element BeamColumn C2 MID TIP TOP",
                      "LoadPattern NodalLoad H TIP 1 0 0", analysis, "Output OutFlag 1 1 0 0 0"});
}

// The spring's backbone after the law's corrections (C 0.001 fy above B, E 0.001 fy above D), in
// strain and stress, and the tip displacement of a state on it: the elastic cantilever under the
// shear V = M / 3 plus three times the hinge's plastic rotation, (0.5 Sz / 3 I) x the plastic
// strain: u = 3 Sz s / E I + (0.5 Sz / I) (e - s / E).
struct Backbone {
    std::vector<double> e = {0.0, kEy, 3 * kEy, 6 * kEy, 30 * kEy}, s = {0.0, kFy, 1.001 * kFy, 0.2 * kFy, 0.201 * kFy};
    static double Tip(double e, double s) { return 3 * kSz * s / (kE * kI) + 0.5 * kSz / kI * (e - s / kE); }
    // The shear of the state on segment i (0 O-B ... 3 D-E) at a tip displacement u, when u lies
    // within the segment's; -1 when not.
    double ShearOn(std::size_t i, double u) const
    {
        const double u0 = Tip(e[i], s[i]), u1 = Tip(e[i + 1], s[i + 1]);
        if (u < std::min(u0, u1) - 1e-12 || u > std::max(u0, u1) + 1e-12) return -1.0;
        return kSz / 3 * (s[i] + (u - u0) / (u1 - u0) * (s[i + 1] - s[i]));
    }
    // The shear at a push u that no state on an earlier branch has: up to the end of the plateau
    // C along O-B-C, past it on D-E beyond the drop (the fall C-D runs back in u).
    double Shear(double u) const
    {
        if (u <= Tip(e[2], s[2])) return ShearOn(u <= Tip(e[1], s[1]) ? 0 : 1, u);
        return ShearOn(3, u);
    }
    // Whether a shear V at a push u is a state on the backbone (any branch, the fall included).
    bool OnCurve(double u, double V, double tolerance) const
    {
        for (std::size_t i = 0; i + 1 < e.size(); ++i) {
            const double on = ShearOn(i, u);
            if (on >= 0.0 && std::fabs(on - V) <= tolerance) return true;
        }
        return false;
    }
};

// Calls check(step, u, V) for each recorded step of a push at the third node along X, the first
// member's shear V, u never going back unless the control is generalised; gives the last u.
template <class Check>
double EachPushedStep(const NodeSteps& nodes, const ElementSteps& members, bool generalised, Check check)
{
    double lastU = 0.0;
    for (int s = 0; s < members.Steps(); ++s) {
        const double u = nodes.Disp(s, 2, 0), V = members.At(s, 0, R::Force(4));
        SCOPED_TRACE("recorded step " + std::to_string(s + 1) + " at u = " + std::to_string(u));
        if (!generalised) {
            EXPECT_GE(u, lastU);
        }
        lastU = u;
        check(s, u, V);
    }
    return lastU;
}

}  // namespace

TEST(StrengthLoss, ACaptiveColumnPassesItsSnapBackUnderEveryDisplacementControl)
{
    const Backbone backbone;
    const double uC = Backbone::Tip(backbone.e[2], backbone.s[2]);  // 0.0125 m
    // Past E the fall to the fracture point F runs back in u too: beyond E's push, fractured.
    const double uF = Backbone::Tip(backbone.e[4], backbone.s[4]);  // 0.0485 m
    ASSERT_NEAR(uC, 0.0125, 1e-5);
    ASSERT_NEAR(Backbone::Tip(backbone.e[3], backbone.s[3]), 0.0109375, 1e-12);  // D runs back
    for (const char* method : {"Pushover", "AbsDispControl", "GenDispControl"})
        for (int steps : {50, 500}) {
            SCOPED_TRACE(std::string(method) + " in " + std::to_string(steps) + " steps");
            const EngineRun run = EngineRun::Run(
                Cantilever("Analysis " + std::string(method) + " H 1.0 0.05 " + std::to_string(steps) + " TIP UX"));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            EXPECT_EQ(run.err, "");
            const NodeSteps nodes(run, 3);
            const ElementSteps members(run, 2);
            ASSERT_EQ(nodes.Steps(), members.Steps());
            int beyond = 0, fractured = 0;
            // Generalised displacement control may follow the fall back in u; the others push one
            // way and land beyond the drop.
            const bool generalised = std::string(method) == "GenDispControl";
            const double lastU = EachPushedStep(nodes, members, generalised, [&](int s, double u, double V) {
                // Statics of the cantilever: the base moment is the shear times 3 m, the middle node
                // passes the shear on.
                EXPECT_NEAR(members.At(s, 0, R::Force(0)), 3.0 * V, 1e-6 * kFy * kSz);
                EXPECT_NEAR(members.At(s, 1, R::Force(4)), V, 1e-6 * kFy * kSz);
                if (u > uF) {
                    // Fractured: the spring's moment is the fracture stress's and the column carries
                    // no shear.
                    ++fractured;
                    EXPECT_EQ(members.At(s, 0, R::Code(0)), 5.0);
                    EXPECT_NEAR(V, 0.0, 1e-4);
                    return;
                }
                const double tolerance = 1e-6 * kFy * kSz + 1e-5 * std::fabs(V);
                if (generalised) {
                    EXPECT_TRUE(backbone.OnCurve(u, V, tolerance)) << V;
                } else {
                    EXPECT_NEAR(V, backbone.Shear(u), tolerance);
                }
                if (u > uC) ++beyond;
            });
            EXPECT_GT(beyond, 0);
            EXPECT_GT(fractured, 0);
            if (!generalised) {
                EXPECT_NEAR(lastU, 0.05, 1e-12);
            }
        }
}

// A one-member cantilever on a Fracture spring pushed past its fracture: beyond F the spring's
// stress stays at the fracture stress with no stiffness, so the member carries neither moment nor
// shear however far it is pushed: its shear is what the fracture moment gives, M / 3, to the
// vanished share of a load (1e-5), at every step.
TEST(StrengthLoss, AFracturedSpringLeavesItsMemberNoShear)
{
    const std::string model = InputFile(
        {"Node BASE 0 0 0", "Node TIP 0 3 0", "DOF BASE -1 -1 -1 -1 -1 -1", "DOF TIP 0 0 -1 -1 -1 0",
         "Material Elastic STEEL 2.0e8", "Material Fracture HINGE 2.0e8 1.0e5 0.3 1 1 1 3 1.2 6 0.5 8 0.2",
         "Section BCSection03 SEC HINGE STEEL HINGE STEEL STEEL STEEL STEEL STEEL STEEL 0 1.0e-2 4.0e-4 4.0e-4 "
         "4.0e-4 2.5e-3 2.5e-3 0 0",
         "Element BeamColumn C BASE TIP SEC", "LoadPattern NodalLoad H TIP 1 0 0",
         "Analysis AbsDispControl H 1.0 0.3 60 TIP UX", "Output OutFlag 1 1 0 0 0"});
    const EngineRun run = EngineRun::Run(model);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps member(run, 1);
    ASSERT_EQ(member.Steps(), 60);
    int fractured = 0;
    for (int s = 0; s < member.Steps(); ++s) {
        if (member.At(s, 0, R::Code(0)) != 5.0) continue;
        SCOPED_TRACE("step " + std::to_string(s + 1));
        ++fractured;
        EXPECT_NEAR(member.At(s, 0, R::Force(0)), 1e-7 * kFy * kSz, 1e-12);
        EXPECT_NEAR(member.At(s, 0, R::Force(4)), 1e-7 * kFy * kSz / 3.0, 1e-5);
    }
    EXPECT_GT(fractured, 10);
}

// A column 90 cm high on a base spring whose moment drops near-vertically at the end of its
// plateau, from fy to 0.2 fy over 0.005 yield strains, or at once where the drop runs back in
// strain (D before C, as the graphical program writes a hinge that loses its strength at one
// rotation): steeper than the member's own flexibility can follow, so at the member's end
// deformations of the step no state along the drop exists and the spring takes the one past it
// that keeps them. Pushed 2 cm in any number of steps, from one step onwards, the column stands on
// the residual branch: the tip carries no moment, the base the shear times 90 cm, and the hinge has
// turned by what the push leaves after the member's own bending and shear,
// (u - V L^3 / 3 E I - V L / G Av) / L.
TEST(StrengthLoss, ASnapBackInsideAMemberJumpsPastTheDropAtAnyStepSize)
{
    constexpr double E = 217371.0, fy = 197.52, Sz = 10666.7, I = 74666.7, Av = 1333.33, L = 90.0, u = 2.0;
    const double G = E / (2.0 * 1.2);
    const char* const laws[] = {
        "Material Fracture02 MZ 217371 197.52 0.2 1 1 1 3.29833 1 3.30333 0.2 33.0333 0.2 -1 -1 -3.29833 -1 "
        "-3.30333 -0.2 -33.0333 -0.2",
        "Material Fracture02 MZ 217371 197.52 0.2 1 1 1 3.29833 1 2.5 0.2 33.0333 0.2 -1 -1 -3.29833 -1 "
        "-2.5 -0.2 -33.0333 -0.2"};
    for (const char* law : laws)
        for (int steps : {1, 2, 5, 50}) {
            SCOPED_TRACE(std::string(law) + ": " + std::to_string(steps) + " steps");
            const EngineRun run = EngineRun::Run(InputFile(
                {"Node N1 0 0 0", "Node N2 0 90 0", "DOF N1 -1 -1 -1 -1 -1 -1", law, "Material Elastic EL 217371 0.2",
                 "Section BCSection03 C40 MZ MZ MZ MZ EL EL EL EL EL 0 1600 74666.7 74666.7 360107 10666.7 10666.7 "
                 "1333.33 1333.33",
                 "Element BeamColumn E1 N1 N2 C40 0 0 1 0 0 0 0 0", "LoadPattern NodalLoad PUSH N2 1 0 0 0 0 0",
                 "Analysis Pushover PUSH 1.0 2.0 " + std::to_string(steps) + " N2 UX", "Output OutFlag 1 1 0 0 0"}));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const NodeSteps nodes(run, 2);
            const ElementSteps member(run, 1);
            ASSERT_GT(member.Steps(), 0);
            const int last = member.Steps() - 1;
            ASSERT_NEAR(nodes.Disp(last, 1, 0), u, 1e-12);
            const double M = member.At(last, 0, R::Force(0)), V = member.At(last, 0, R::Force(4));
            // On the residual branch (the law lifts it by a thousandth of the drop at most).
            EXPECT_NEAR(M, 0.2 * fy * Sz, 2e-3 * 0.2 * fy * Sz);
            EXPECT_NEAR(member.At(last, 0, R::Force(1)), 0.0, 1e-6 * M);
            EXPECT_NEAR(M, V * L, 1e-6 * M);
            const double hinge = (u - V * L * L * L / (3 * E * I) - V * L / (G * Av)) / L;
            EXPECT_NEAR(member.At(last, 0, R::AccumPlastic(0)), hinge, 1e-6 * hinge);
        }
}

// The middle node of a column of two members with shear deformation (stiffness coefficients
// E I / L^3 (1 + phi) x (12, 6 L, (4 + phi) L^2, (2 - phi) L^2), phi = 12 E I / G Av L^2): 90 cm
// from a fixed base, 210 cm below a top held against turning and pushed by u, and held sideways by
// a spring kt. The lower member's shear spring has slipped by slip (its plastic strain times 90
// cm), or has no shear strength left: then the member passes only its end moment, E I / L a turn.
// Gives the lower member's shear and the middle node's displacement.
struct TwoMembers {
    double E, G, I, Av;
    struct State {
        double shear, middle;
    };
    State At(double u, double kt, double slip, bool lowerShears = true) const
    {
        const double L1 = 90.0, L2 = 210.0;
        const auto phi = [&](double L) { return 12 * E * I / (G * Av * L * L); };
        const auto c = [&](double L) { return E * I / (L * L * L * (1 + phi(L))); };
        const double c1 = lowerShears ? c(L1) : 0.0, c2 = c(L2);
        const double turn1 = lowerShears ? c1 * (4 + phi(L1)) * L1 * L1 : E * I / L1;
        const double a11 = 12 * (c1 + c2) + kt, a12 = 6 * (L2 * c2 - L1 * c1),
                     a22 = turn1 + c2 * (4 + phi(L2)) * L2 * L2;
        const double b1 = 12 * c2 * u + 12 * c1 * slip, b2 = 6 * L2 * c2 * u - 6 * L1 * c1 * slip;
        const double det = a11 * a22 - a12 * a12;
        const double v = (b1 * a22 - a12 * b2) / det, turn = (a11 * b2 - a12 * b1) / det;
        return {c1 * (12 * (v - slip) - 6 * L1 * turn), v};
    }
};

// A column 3 m high, fixed at its base and held against turning at its top, pushed sideways at the
// top: its lower 90 cm is a member whose shear spring (Fracture02 in kgf and cm, the shear law of
// the school building's captive columns) falls from its strength straight after it yields, to
// nothing 184 yield strains on; the 2.1 m above it stay elastic. With the middle node free, or
// held by a spring of 2000 kgf/cm (a sill): the members above cannot follow the fall, each unit
// correction at the spring's unloading stiffness carries it only a little further (down the fall,
// or towards its balance), and the balance lies at the foot of the fall, where the lower member
// carries no shear. Every state is one of TwoMembers: elastic up to the strength (free, the column
// is the fixed and guided one, V = u / (H^3 / 12 E I + H / G Av)), on the fall with the slip its
// shear gives, or at the foot. Free, the fall runs back in u, and only generalised displacement
// control follows it; held by the sill, every method passes states on the fall.
TEST(StrengthLoss, AShearFailureUnderAStifferMemberLandsAtTheFootOfItsFall)
{
    constexpr double E = 217371.0, G = E / 2.4, I = 74666.7, Av = 1333.33, H = 300.0, fy = 10.1014;
    const TwoMembers column{E, G, I, Av};
    const double Vy = fy * Av, K = 1.0 / (H * H * H / (12 * E * I) + H / (G * Av));
    ASSERT_NEAR(column.At(1.0, 0.0, 0.0).shear, K, 1e-9 * K);
    // The slip of a state on the fall, from C (1.001 fy at the yield strain) to D (0 at 183.98
    // yield strains), at the shear V; at D, the foot.
    const auto slipOnFall = [&](double V) {
        const double stress = V / Av, ey = fy / G;
        const double strain = ey * (1.0 + (183.98 - 1.0) * (1.0 - stress / (1.001 * fy)));
        return 90.0 * (strain - stress / G);
    };
    for (const double kt : {0.0, 2000.0})
        for (const char* method : {"Pushover", "AbsDispControl", "GenDispControl"})
            for (int steps : {20, 200}) {
                SCOPED_TRACE(std::string(method) + " in " + std::to_string(steps) + " steps, sill " +
                             std::to_string(kt));
                std::vector<std::string> lines = {
                    "Node N1 0 0 0",
                    "Node N2 0 90 0",
                    "Node N3 0 300 0",
                    "DOF N1 -1 -1 -1 -1 -1 -1",
                    "DOF N2 0 0 -1 -1 -1 0",
                    "DOF N3 0 -1 -1 -1 -1 -1",
                    "Material Elastic EL 217371 0.2",
                    "Material Fracture02 VS 217371 10.1014 0.2 1 1 1 1 1 183.98 0 1839.78 0 -1 -1 -1 -1 -183.98 0 "
                    "-1839.78 0",
                    "Section BCSection03 CAP EL EL EL EL VS EL EL EL EL 0 1600 74666.7 74666.7 360107 10666.7 "
                    "10666.7 1333.33 1333.33",
                    "Section BCSection03 UP EL EL EL EL EL EL EL EL EL 0 1600 74666.7 74666.7 360107 10666.7 10666.7 "
                    "1333.33 1333.33",
                    "Element BeamColumn E1 N1 N2 CAP 0 0 1 0 0 0 0 0",
                    "Element BeamColumn E2 N2 N3 UP 0 0 1 0 0 0 0 0"};
                if (kt > 0.0) {
                    for (const char* sill : {"Node N4 100 90 0", "DOF N4 -1 -1 -1 -1 -1 -1",
                                             "Material Elastic SILL 200000 0.2", "Element Truss T1 N2 N4 SILL 1.0"})
                        lines.emplace_back(sill);
                }
                for (const std::string& line :
                     {std::string("LoadPattern NodalLoad PUSH N3 1 0 0 0 0 0"),
                      "Analysis " + std::string(method) + " PUSH 1.0 6.0 " + std::to_string(steps) + " N3 UX",
                      std::string("Output OutFlag 1 1 0 0 0")})
                    lines.push_back(line);
                const EngineRun run = EngineRun::Run(InputFile(lines));
                ASSERT_EQ(run.exitStatus, 0) << run.err;
                EXPECT_EQ(run.err, "");
                const NodeSteps nodes(run, kt > 0.0 ? 4 : 3);
                const ElementSteps members(run, kt > 0.0 ? 3 : 2);
                ASSERT_EQ(nodes.Steps(), members.Steps());
                const bool generalised = std::string(method) == "GenDispControl";
                const double uy = Vy / column.At(1.0, kt, 0.0).shear;
                int elastic = 0, falling = 0, fallen = 0;
                const double lastU = EachPushedStep(nodes, members, generalised, [&](int s, double u, double V) {
                    // Statics: the sill takes kt times the middle node's push of the shear the upper
                    // member passes down, and each member's end moments sum to its shear times its
                    // length.
                    const double upper = members.At(s, 1, R::Force(4)), middle = nodes.Disp(s, 1, 0);
                    EXPECT_NEAR(upper, V + kt * middle, 1e-5 * Vy);
                    EXPECT_NEAR(members.At(s, 0, R::Force(0)) + members.At(s, 0, R::Force(1)), V * 90.0,
                                1e-5 * Vy * 90.0);
                    EXPECT_NEAR(members.At(s, 1, R::Force(0)) + members.At(s, 1, R::Force(1)), upper * 210.0,
                                1e-5 * Vy * 210.0);
                    const TwoMembers::State sheared = column.At(u, kt, 0.0), fall = column.At(u, kt, slipOnFall(V));
                    if (std::fabs(V) <= 1e-3 * Vy && u > 0.5 * uy) {
                        // At the foot of the fall: no shear beyond what the law keeps of its strength
                        // (a thousandth at most); the members above hold the push as the elastic
                        // column without the lower member's shear.
                        ++fallen;
                        EXPECT_NEAR(middle, column.At(u, kt, 0.0, false).middle, 1e-3 * uy);
                    } else if (std::fabs(V - sheared.shear) > 1e-6 * Vy) {
                        // On the fall: the shear the slip of its own shear leaves the column.
                        ++falling;
                        EXPECT_NEAR(V, fall.shear, 1e-4 * Vy);
                        EXPECT_NEAR(middle, fall.middle, 1e-4 * uy);
                    } else {
                        ++elastic;
                        EXPECT_NEAR(middle, sheared.middle, 1e-6 * uy);
                    }
                });
                EXPECT_GT(elastic, 0);
                EXPECT_GT(fallen, 0);
                // Free, the fall runs back in u: only generalised displacement control follows it.
                if (kt == 0.0 && !generalised) {
                    EXPECT_EQ(falling, 0);
                } else {
                    EXPECT_GT(falling, 0);
                }
                if (!generalised) {
                    EXPECT_NEAR(lastU, 6.0, 1e-9);
                }
            }
}

// The captive column of the school building under its sill: a 90 cm member with the section of
// its column E6 (bending springs at both ends that fall from their plateau to nothing, a shear
// spring at its base that falls from its strength to nothing) under 150 cm of elastic column, the
// top held by a beam to a fixed node and pushed 10 cm, the middle node held sideways by a sill of
// 20,000 kgf/cm. The bending spring at the top of the captive member falls first; while it falls
// the member's shear reaches its strength and the shear spring comes onto its fall too. With both
// falling, the member's plane has no stiffness left and no state along both falls: the section
// passes the shear spring's drop with the other springs following their own laws, and the push goes
// on to its target under every displacement control and step count (generalised control to its
// last step), each member's end moments summing to its shear times its length and the sill taking
// the difference of the shears at the middle node. Under the stiff beam the captive member ends
// with no moment and no shear.
TEST(StrengthLoss, TwoSpringsOfOneMemberFallTogetherAndThePushGoesOn)
{
    const double Vy = 10.1014 * 1333.33, My = 196.585 * 10666.7, kt = 20000.0;
    for (const char* method : {"Pushover", "AbsDispControl", "GenDispControl"})
        for (const char* beam : {"1000", "74666.7"})
            for (int steps : {30, 90, 300}) {
                SCOPED_TRACE(std::string(method) + ", beam I " + beam + ", " + std::to_string(steps) + " steps");
                const std::string bending = " 217370.65625 196.58480859374998 0.2 1 1 1 3.2673444747924805 1 "
                                            "5.104373931884766 0 51.04373550415039 0 -1 -1 -3.2673444747924805 -1 "
                                            "-5.104373931884766 0 -51.04373550415039 0";
                const EngineRun run = EngineRun::Run(InputFile(
                    {"Node N1 0 0 0",
                     "Node N2 0 90 0",
                     "Node N3 0 240 0",
                     "Node N4 100 90 0",
                     "Node N5 500 240 0",
                     "DOF N1 -1 -1 -1 -1 -1 -1",
                     "DOF N2 0 0 -1 -1 -1 0",
                     "DOF N3 0 0 -1 -1 -1 0",
                     "DOF N4 -1 -1 -1 -1 -1 -1",
                     "DOF N5 -1 -1 -1 -1 -1 -1",
                     "Material Fracture02 MZI" + bending,
                     "Material Fracture02 MZJ" + bending,
                     "Material Fracture02 VYI 217370.65625 10.101440917968748 0.2 1 1 1 1 1 183.97817993164062 0 "
                     "1839.78173828125 0 -1 -1 -1 -1 -183.97817993164062 0 -1839.78173828125 0",
                     "Material Elastic EL 217370.65625 0.2",
                     "Section BCSection03 E6 MZI MZJ EL EL VYI EL EL EL EL 0 1600 74666.7 74666.7 360107 10666.7 10666.7 "
                     "1333.33 1333.33",
                     "Section BCSection03 UP EL EL EL EL EL EL EL EL EL 0 1600 74666.7 74666.7 360107 10666.7 10666.7 "
                     "1333.33 1333.33",
                     std::string("Section BCSection03 BEAM EL EL EL EL EL EL EL EL EL 0 1800 ") + beam + " " + beam +
                         " 360107 10666.7 10666.7 1500 1500",
                     "Element BeamColumn E1 N1 N2 E6 0 0 1 0 0 0 0 0",
                     "Element BeamColumn E2 N2 N3 UP 0 0 1 0 0 0 0 0",
                     "Element BeamColumn B1 N3 N5 BEAM 0 0 1 0 0 0 0 0",
                     "Material Elastic SILL 2000000 0.2",
                     "Element Truss T1 N2 N4 SILL 1.0",
                     "LoadPattern NodalLoad PUSH N3 1 0 0 0 0 0",
                     "Analysis " + std::string(method) + " PUSH 1.0 10.0 " + std::to_string(steps) + " N3 UX",
                     "Output OutFlag 1 1 0 0 0"}));
                ASSERT_EQ(run.exitStatus, 0) << run.err;
                EXPECT_EQ(run.err, "");
                const NodeSteps nodes(run, 5);
                const ElementSteps members(run, 4);
                ASSERT_EQ(nodes.Steps(), members.Steps());
                const bool generalised = std::string(method) == "GenDispControl";
                const double lastU = EachPushedStep(nodes, members, generalised, [&](int s, double, double V) {
                    // The middle node balances within the engine's own allowance, 1e-5 of the forces
                    // that meet there.
                    const double upper = members.At(s, 1, R::Force(4)), sill = kt * nodes.Disp(s, 1, 0);
                    EXPECT_NEAR(upper, V + sill, 1e-5 * (std::fabs(upper) + std::fabs(V) + std::fabs(sill)));
                    EXPECT_NEAR(members.At(s, 0, R::Force(0)) + members.At(s, 0, R::Force(1)), V * 90.0,
                                1e-5 * Vy * 90.0);
                    EXPECT_NEAR(members.At(s, 1, R::Force(0)) + members.At(s, 1, R::Force(1)), upper * 150.0,
                                1e-5 * Vy * 150.0);
                });
                if (!generalised) {
                    EXPECT_NEAR(lastU, 10.0, 1e-9);
                }
                if (std::string(beam) == "74666.7") {
                    const int last = members.Steps() - 1;
                    EXPECT_NEAR(members.At(last, 0, R::Force(4)), 0.0, 1e-3 * Vy);
                    EXPECT_NEAR(members.At(last, 0, R::Force(0)), 0.0, 1e-3 * My);
                    EXPECT_NEAR(members.At(last, 0, R::Force(1)), 0.0, 1e-3 * My);
                }
            }
}

// Two concrete bars of 1 m and 0.01 m2 in series along X (Concrete01: fpc -30000 at -0.002, a
// straight fall to -6000 at -0.006), the second, B, 100 weaker (fpc -29900), crushed by a push of
// the free end to 5.5 mm. Their forces are equal at every state. Up to B's peak both load; past it
// the states in balance have B falling while A unloads from the strain e0 it had when B peaked
// (where A's envelope carries B's peak, -1.8845E-03), so that A never reaches its own peak. A
// unloads along Concrete01's line to e_r = -0.002 (0.145 eta^2 + 0.13 eta), eta = e0 / -0.002, with
// the slope Eu = fpcB / (e0 - e_r). At a push u, in stresses s: u = e_r + s / Eu (A) + -0.002 +
// (s - fpcB) / fall (B on its fall), which gives s, and 165.6 kN at 5.5 mm.
// What a pair of such bars carries by hand: B's force on its fall at its strain e, and the bars'
// force at a push u past B's peak.
struct BarsByHand {
    virtual ~BarsByHand() = default;
    virtual double OnFall(double e) const = 0;
    virtual double Force(double u) const = 0;
};

struct ConcreteBars : BarsByHand {
    static constexpr double kArea = 0.01, kPeak = -0.002, kCrush = -0.006, kFpcA = -30000.0, kFpcB = -29900.0,
                            kFpcu = -6000.0;
    // B's fall slope, A's strain where its envelope carries B's peak, and A's unloading line.
    double fall = (kFpcB - kFpcu) / (kPeak - kCrush), e0 = 0.0, er = 0.0, unloading = 0.0;
    ConcreteBars()
    {
        const double eta = 1.0 - std::sqrt(1.0 - kFpcB / kFpcA);  // 2 eta - eta^2 = fpcB / fpcA
        e0 = eta * kPeak;
        er = (0.145 * eta * eta + 0.13 * eta) * kPeak;
        unloading = kFpcB / (e0 - er);
    }
    // The bars' force at a push u (negative, shortening) past B's peak, while B is on its fall.
    double Force(double u) const override
    {
        const double s = (u - er - kPeak + kFpcB / fall) / (1.0 / unloading + 1.0 / fall);
        return s * kArea;
    }
    // B's force on its fall at its strain e.
    double OnFall(double e) const override { return (kFpcB + fall * (e - kPeak)) * kArea; }
};

// The same bars of the engine's own Concrete law (Ec 3.0e7, Popovics' curve through the same
// peaks, crushed at -0.006): A unloads from the strain where its envelope carries B's peak
// (-1.8430E-03) along Concrete's line towards the plastic strain ec xun (0.145 xun + 0.13),
// xun = e / ec, while B falls along its curve: 242.7 kN at 5.5 mm.
struct PopovicsBars : BarsByHand {
    static constexpr double kEc = 3.0e7;
    double eun = 0.0, unloading = 0.0;
    static double Envelope(double e, double fc)
    {
        const double r = kEc / (kEc - fc / ConcreteBars::kPeak), x = e / ConcreteBars::kPeak;
        return fc * r * x / (r - 1.0 + std::pow(x, r));
    }
    // The x in (a, b) where rising(x) turns true, by bisection.
    template <class Rising>
    static double Bisect(double a, double b, Rising rising)
    {
        for (int i = 0; i < 200; ++i) {
            const double m = 0.5 * (a + b);
            (rising(m) ? b : a) = m;
        }
        return 0.5 * (a + b);
    }
    PopovicsBars()
    {
        eun = Bisect(0.0, ConcreteBars::kPeak,
                     [](double e) { return Envelope(e, ConcreteBars::kFpcA) <= ConcreteBars::kFpcB; });
        const double xun = eun / ConcreteBars::kPeak, xp = xun * (0.145 * xun + 0.13);
        unloading = std::min(std::fabs(ConcreteBars::kFpcB / (ConcreteBars::kPeak * (xun - xp))), kEc);
    }
    // B's strain on its fall at the stress s.
    static double FallStrain(double s)
    {
        return Bisect(ConcreteBars::kPeak, ConcreteBars::kCrush,
                      [s](double e) { return Envelope(e, ConcreteBars::kFpcB) >= s; });
    }
    double OnFall(double e) const override { return Envelope(e, ConcreteBars::kFpcB) * ConcreteBars::kArea; }
    double Force(double u) const override
    {
        const double s = Bisect(ConcreteBars::kFpcB, 0.0, [&](double stress) {
            return eun + (stress - ConcreteBars::kFpcB) / unloading + FallStrain(stress) <= u;
        });
        return s * ConcreteBars::kArea;
    }
};

const std::string kConcreteA = "Material OpenSeesMaterial Concrete01 CA -30000 -0.002 -6000 -0.006",
                  kConcreteB = "Material OpenSeesMaterial Concrete01 CB -29900 -0.002 -6000 -0.006";

// The two bars, CA (the stronger, lawA) and CB, T1 from the fixed node and T2 to the pushed one,
// pushed to target (negative) in steps.
std::string TwoBars(const std::string& lawA, const std::string& lawB, bool weakerFirst, const std::string& method,
                    double target, int steps)
{
    const std::string first = weakerFirst ? "CB" : "CA", second = weakerFirst ? "CA" : "CB";
    char push[32];
    std::snprintf(push, sizeof push, "%g", target);
    return InputFile({"Node 1 0 0 0", "Node 2 1 0 0", "Node 3 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                      "DOF 2 0 -1 -1 -1 -1 -1", "DOF 3 0 -1 -1 -1 -1 -1", lawA, lawB,
                      "Element Truss T1 1 2 " + first + " 0.01", "Element Truss T2 2 3 " + second + " 0.01",
                      "LoadPattern NodalLoad PUSH 3 -1 0 0 0 0 0",
                      "Analysis " + method + " PUSH 1.0 " + push + " " + std::to_string(steps) + " 3 UX",
                      "Output OutFlag 1 1 0 0 0"});
}

// One push of the two bars to 5.5 mm: the run goes its whole way, the stronger bar never reaches
// its peak strain (-0.002) and the weaker ends on its fall, the force at the end within share of
// the weaker bar's strength of the hand value. Without hand values (bars null) the force at the
// end is not checked against them, and with neverAtPeak false neither is the stronger bar's peak
// strain.
void PushTwoBars(const BarsByHand* bars, const std::string& lawA, const std::string& lawB, const std::string& method,
                 bool weakerFirst, int steps, double share, bool neverAtPeak = true)
{
    using T = Format::TrussRecord;
    const EngineRun run = EngineRun::Run(TwoBars(lawA, lawB, weakerFirst, method, -0.0055, steps));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const NodeSteps nodes(run, 3);
    const ElementSteps members(run, 2);
    ASSERT_EQ(nodes.Steps(), members.Steps());
    const int weak = weakerFirst ? 0 : 1, strong = 1 - weak;
    int fallen = 0;
    for (int s = 0; s < members.Steps(); ++s) {
        const double N = members.At(s, weak, T::kAxialForce);
        EXPECT_NEAR(members.At(s, strong, T::kAxialForce), N, 2e-5 * std::fabs(N) + 1e-5);
        // The stronger bar unloads before its peak: it never falls.
        if (!(members.At(s, strong, T::kExtension) > ConcreteBars::kPeak)) ++fallen;
    }
    if (neverAtPeak) {
        EXPECT_EQ(fallen, 0) << "steps with the stronger bar at or past its peak strain";
    }
    const int last = members.Steps() - 1;
    const double u = nodes.Disp(last, 2, 0), eWeak = members.At(last, weak, T::kExtension);
    if (method != "GenDispControl") {
        EXPECT_NEAR(u, -0.0055, 1e-12);
    }
    // The weaker bar ends on its fall, past its peak and short of its crushing strain.
    ASSERT_LT(eWeak, ConcreteBars::kPeak);
    ASSERT_GT(eWeak, ConcreteBars::kCrush);
    EXPECT_NEAR(eWeak + members.At(last, strong, T::kExtension), u, 1e-12);
    if (bars == nullptr) return;
    const double N = members.At(last, weak, T::kAxialForce);
    EXPECT_NEAR(N, bars->OnFall(eWeak), 1e-6 * std::fabs(N));
    EXPECT_NEAR(N, bars->Force(u), share * std::fabs(ConcreteBars::kFpcB * ConcreteBars::kArea));
}

// Under the three displacement controls, with the weaker bar second or first, in 35 to 700 steps.
// The force at the end approaches the hand value as the steps shrink: a coarse step carries the
// stronger bar further up its envelope before the weaker one peaks within it.
TEST(StrengthLoss, TwoSofteningBarsInSeriesFallInTheWeakerOneWhileTheOtherUnloads)
{
    const ConcreteBars bars;
    ASSERT_NEAR(bars.Force(-0.0055), -165.646, 1e-3);
    for (const char* method : {"AbsDispControl", "Pushover", "GenDispControl"})
        for (const bool weakerFirst : {false, true})
            for (const int steps : {35, 70, 140, 280, 700}) {
                SCOPED_TRACE(std::string(method) + (weakerFirst ? ", weaker bar first, " : ", weaker bar second, ") +
                             std::to_string(steps) + " steps");
                const double share = steps >= 700 ? 0.005 : steps >= 280 ? 0.01 : 0.05;
                PushTwoBars(&bars, kConcreteA, kConcreteB, method, weakerFirst, steps, share);
            }
    // The same with the engine's own Concrete law, whose fall is Popovics' curve.
    const PopovicsBars popovics;
    ASSERT_NEAR(popovics.eun, -1.84298e-3, 1e-8);
    ASSERT_NEAR(popovics.Force(-0.0055), -242.748, 1e-3);
    for (const char* method : {"AbsDispControl", "Pushover", "GenDispControl"})
        for (const bool weakerFirst : {false, true})
            for (const int steps : {35, 70, 140, 280, 700}) {
                SCOPED_TRACE(std::string("Concrete, ") + method +
                             (weakerFirst ? ", weaker bar first, " : ", weaker bar second, ") + std::to_string(steps) +
                             " steps");
                const double share = steps >= 700 ? 0.005 : steps >= 280 ? 0.01 : 0.05;
                PushTwoBars(&popovics, "Material Concrete CA 3.0e7 30000 0.002 0.006",
                            "Material Concrete CB 3.0e7 29900 0.002 0.006", method, weakerFirst, steps, share);
            }
    // The same with HystereticMaterial's tri-linear backbone (25000 at 0.001, the peak at 0.002, a
    // fall to 6000 at 0.006, alike both ways), the second 100 weaker along all of it. In 35 steps
    // the corrections of the step in which the weaker bar peaks carry the stronger to its peak
    // strain before it unloads (its law keeps every state it passes); the weaker still takes the
    // fall.
    for (const bool weakerFirst : {false, true})
        for (const int steps : {35, 70, 140, 280}) {
            SCOPED_TRACE(std::string("HystereticMaterial") +
                         (weakerFirst ? ", weaker bar first, " : ", weaker bar second, ") + std::to_string(steps) +
                         " steps");
            PushTwoBars(
                nullptr,
                "Material OpenSeesMaterial HystereticMaterial CA 25000 0.001 30000 0.002 6000 0.006 -25000 -0.001 "
                "-30000 -0.002 -6000 -0.006 1 1 0 0 0",
                "Material OpenSeesMaterial HystereticMaterial CB 24900 0.001 29900 0.002 6000 0.006 -24900 -0.001 "
                "-29900 -0.002 -6000 -0.006 1 1 0 0 0",
                "AbsDispControl", weakerFirst, steps, 0.0, steps >= 70);
        }
}

// A 3 m cantilever of one FiberBeamColumn or FiberBeamColumn02 (5 points) on a 0.4 m square
// section: 16 fibres of 0.01
// m2 of Concrete01 (fpc -30000 at -0.002, -6000 at -0.006) and four 5 cm2 Steel01 bars at 0.16 m
// from both axes, under 1440 kN and then pushed 0.2 m at its tip. Past the peak of its base moment
// the concrete of the base section crushes fibre after fibre; the push follows the drop to its
// target, the tip free of moment and the axial force unchanged at every step. So does the same
// column of the engine's own Concrete and Bilinear laws.
TEST(StrengthLoss, AFibreColumnWhoseConcreteCrushesFollowsItsDropToItsTarget)
{
    using R = Format::FiberBeamColumnRecord;
    std::vector<std::string> lines = {"Node 1 0 0 0", "Node 2 3 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "Material OpenSeesMaterial Concrete01 CONC -30000 -0.002 -6000 -0.006",
                                      "Material OpenSeesMaterial Steel01 STL 400000 2.0e8 0.01 0 1 0 1"};
    int fibres = 0;
    for (int layer = 0; layer < 8; ++layer)
        for (const char* z : {"-0.1", "0.1"})
            lines.push_back("Fiber UniaxialFiber F" + std::to_string(++fibres) + " " +
                            std::to_string(-0.175 + 0.05 * layer) + " " + z + " 0.01 CONC");
    for (const char* y : {"-0.16", "0.16"})
        for (const char* z : {"-0.16", "0.16"})
            lines.push_back("Fiber UniaxialFiber F" + std::to_string(++fibres) + " " + y + " " + z + " 0.0005 STL");
    lines.push_back("Section FiberSection RC " + std::to_string(fibres) + " F1 F" + std::to_string(fibres));
    lines.insert(lines.end(),
                 {"", "LoadPattern NodalLoad AX 2 -1440 0 0 0 0 0", "LoadPattern NodalLoad PUSH 2 0 1 0 0 0 0",
                  "Analysis Gravity AX 1", "", "Output OutFlag 1 1 0 0 0"});
    const std::size_t elementLine = lines.size() - 6;
    // The same column of the engine's own laws: Concrete (Popovics, Ec 3.0e7, crushed at -0.006)
    // and Bilinear steel (fy 400000, 1 % hardening). Concrete keeps every state as the adapted laws
    // do.
    // The axial force holds within 1E-06 of itself with the adapted laws, and within what the balance
    // of the tip allows (1E-05 of the forces that meet there) with the engine's own.
    const std::tuple<const char*, const char*, double> laws[] = {
        {"Material OpenSeesMaterial Concrete01 CONC -30000 -0.002 -6000 -0.006",
         "Material OpenSeesMaterial Steel01 STL 400000 2.0e8 0.01 0 1 0 1", 1e-6},
        {"Material Concrete CONC 3.0e7 30000 0.002 0.006", "Material Bilinear STL 2.0e8 0.01 400000", 1e-5}};
    for (const auto& [concrete, steel, axialShare] : laws)
        for (const char* kind : {"FiberBeamColumn", "FiberBeamColumn02"})
            for (const char* method : {"AbsDispControl", "GenDispControl"})
                for (const int steps : {100, 400}) {
                    SCOPED_TRACE(std::string(concrete) + ", " + kind + ", " + method + " in " + std::to_string(steps) +
                                 " steps");
                    lines[3] = concrete;
                    lines[4] = steel;
                    lines[elementLine] = "Element " + std::string(kind) + " COL 1 2 5 RC 1.0e6 0 0";
                    lines[lines.size() - 2] =
                        "Analysis " + std::string(method) + " PUSH 1.0 0.2 " + std::to_string(steps) + " 2 UY";
                    const EngineRun run = EngineRun::Run(InputFile(lines));
                    ASSERT_EQ(run.exitStatus, 0) << run.err;
                    EXPECT_EQ(run.err, "");
                    const NodeSteps nodes(run, 2);
                    const ElementSteps column(run, 1);
                    ASSERT_EQ(nodes.Steps(), column.Steps());
                    double peak = 0.0, least = 0.0;
                    int peakStep = -1;
                    for (int s = 0; s < column.Steps(); ++s) {
                        const double M = std::fabs(column.At(s, 0, R::Force(2)));
                        EXPECT_NEAR(column.At(s, 0, R::Force(0)), -1440.0, axialShare * 1440.0);
                        EXPECT_NEAR(column.At(s, 0, R::Force(3)), 0.0, 1e-6 * 300.0);  // the free tip
                        if (M > peak) peak = M, peakStep = s, least = M;
                        least = std::min(least, M);
                    }
                    // The drop is followed: the base moment ends below half its peak, reached well short
                    // of the target.
                    EXPECT_GT(peak, 300.0);
                    EXPECT_LT(nodes.Disp(peakStep, 1, 1), 0.06);
                    EXPECT_LT(least, 0.5 * peak);
                    if (std::string(method) == "AbsDispControl") {
                        EXPECT_NEAR(nodes.Disp(nodes.Steps() - 1, 1, 1), 0.2, 1e-12);
                    }
                }
}

// The same two Concrete01 bars pushed to 8 mm, past the weaker bar's crushing strain: it ends on
// its residual, 6000 x 0.01 = 60 kN, a plateau with no stiffness at the pushed node, and the
// stronger bar on its unloading line at that force, e_r + 6000 / Eu = -7.798E-04.
TEST(StrengthLoss, TwoSofteningBarsPushedPastTheCrushingStrainEndOnTheResidual)
{
    using T = Format::TrussRecord;
    const ConcreteBars bars;
    const double eStrong = bars.er + ConcreteBars::kFpcu / bars.unloading;
    ASSERT_NEAR(eStrong, -7.798e-4, 1e-7);
    for (const char* method : {"AbsDispControl", "Pushover"})
        for (const int steps : {70, 280, 700}) {
            SCOPED_TRACE(std::string(method) + " in " + std::to_string(steps) + " steps");
            const EngineRun run = EngineRun::Run(TwoBars(kConcreteA, kConcreteB, false, method, -0.008, steps));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            EXPECT_EQ(run.err, "");
            const NodeSteps nodes(run, 3);
            const ElementSteps members(run, 2);
            const int last = members.Steps() - 1;
            EXPECT_NEAR(nodes.Disp(last, 2, 0), -0.008, 1e-12);
            EXPECT_NEAR(members.At(last, 1, T::kAxialForce), ConcreteBars::kFpcu * ConcreteBars::kArea, 1e-6);
            EXPECT_NEAR(members.At(last, 0, T::kAxialForce), ConcreteBars::kFpcu * ConcreteBars::kArea, 1e-4);
            EXPECT_LT(members.At(last, 1, T::kExtension), ConcreteBars::kCrush);
            EXPECT_NEAR(members.At(last, 0, T::kExtension), eStrong,
                        (steps >= 700   ? 0.02
                         : steps >= 280 ? 0.05
                                        : 0.15) *
                            std::fabs(eStrong));
        }
}

// The two bars' laws in every other element kind that drives a law of its own: two springs of the
// kind in series, the weaker second or first, crushed by 5.5E-03 of the law's strain in all. Each
// spring is scaled so that its law's stress and strain are read from its record (or, for the kinds
// without one, its force from an elastic load cell in series and its deformation from the nodes).
// The weaker falls and the stronger unloads, as in the bars, whatever the kind.
namespace {

// The initial stiffness of CA or CB (2 fpc / -0.002), the scale that makes a joint's moment the
// law's stress.
std::string InitialStiffness(const std::string& law) { return law == "CA" ? "3.0e7" : "2.99e7"; }

// Nodes 1 to 3 along X, 1 m apart, 1 fixed and the other two free in the DOF whose flags are
// given (the other five fixed), followed by lines.
std::vector<std::string> ThreeNodes(const std::string& flags, std::vector<std::string> lines)
{
    lines.insert(lines.begin(), {"Node 1 0 0 0", "Node 2 1 0 0", "Node 3 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                                 "DOF 2 " + flags, "DOF 3 " + flags});
    return lines;
}

struct SpringPair {
    const char* kind;
    // The springs' lines and the rest of the model, with the first spring of law `first`.
    std::vector<std::string> (*lines)(const std::string& first, const std::string& second);
    const char* control;  // the pushed node and DOF
    double target;        // the push, which shortens the springs by about 5.5E-03 of strain in all
    int nodes, elements;
    // Spring i's (0 first, 1 second) law stress and strain at step s.
    double (*stress)(const ElementSteps& members, const NodeSteps& nodes, int s, int i);
    double (*strain)(const ElementSteps& members, const NodeSteps& nodes, int s, int i);
};

const SpringPair kSpringPairs[] = {
    {"Joint",
     [](const std::string& a, const std::string& b) -> std::vector<std::string> {
         return ThreeNodes("-1 -1 -1 -1 -1 0", {"Element Joint J1 1 2 " + a + " " + InitialStiffness(a) + " RZ",
                                                "Element Joint J2 2 3 " + b + " " + InitialStiffness(b) + " RZ",
                                                "LoadPattern NodalLoad PUSH 3 0 0 0 0 0 1"});
     },
     "3 RZ", 0.0055, 3, 2,
     [](const ElementSteps& m, const NodeSteps&, int s, int i) { return m.At(s, i, Format::JointRecord::kMoment); },
     [](const ElementSteps& m, const NodeSteps&, int s, int i) { return m.At(s, i, Format::JointRecord::kRotation); }},
    {"SixDJoint",
     [](const std::string& a, const std::string& b) -> std::vector<std::string> {
         return ThreeNodes("0 -1 -1 -1 -1 -1",
                           {"Material Elastic EL 1000", "Element SixDJoint J1 1 2 " + a + " EL EL EL EL EL 0 0 0 0 0 0",
                            "Element SixDJoint J2 2 3 " + b + " EL EL EL EL EL 0 0 0 0 0 0",
                            "LoadPattern NodalLoad PUSH 3 1 0 0 0 0 0"});
     },
     "3 UX", 0.0055, 3, 2,
     [](const ElementSteps& m, const NodeSteps&, int s, int i) {
         return m.At(s, i, Format::SixDJointRecord::SpringForce(0));
     },
     [](const ElementSteps& m, const NodeSteps&, int s, int i) {
         return m.At(s, i, Format::SixDJointRecord::Deformation(0));
     }},
    // Spring 1 of each between the X rotations of I and J; the elastic joint CELL (1e9) carries
    // their moment to the support.
    {"ThreeDRotationalJoint",
     [](const std::string& a, const std::string& b) -> std::vector<std::string> {
         return {"Node 0 0 0 0",
                 "Node 1 1 0 0",
                 "Node 2 2 0 0",
                 "Node 3 3 0 0",
                 "Node 4 1 1 0",
                 "Node 5 2 1 0",
                 "DOF 0 -1 -1 -1 -1 -1 -1",
                 "DOF 1 -1 -1 -1 0 -1 -1",
                 "DOF 2 -1 -1 -1 0 -1 -1",
                 "DOF 3 -1 -1 -1 0 -1 -1",
                 "DOF 4 -1 -1 -1 -1 -1 -1",
                 "DOF 5 -1 -1 -1 -1 -1 -1",
                 "Material Elastic EL 1000",
                 "Element Joint CELL 0 1 EL 1e9 RX",
                 "Element ThreeDRotationalJoint R1 1 2 4 " + a + " EL EL " + InitialStiffness(a) + " 1 1",
                 "Element ThreeDRotationalJoint R2 2 3 5 " + b + " EL EL " + InitialStiffness(b) + " 1 1",
                 "LoadPattern NodalLoad PUSH 3 0 0 0 1 0 0"};
     },
     "3 RX", 0.0055, 6, 3,
     [](const ElementSteps& m, const NodeSteps&, int s, int) { return m.At(s, 0, Format::JointRecord::kMoment); },
     [](const ElementSteps&, const NodeSteps& n, int s, int i) { return n.Disp(s, i + 1, 3) - n.Disp(s, i + 2, 3); }},
    // Two 1 m square panels of 0.01 stacked, pushed at the top: the law takes the shear
    // deformation over H 2 (1 + 0.3) (an adapted law's Poisson ratio is 0.3) and its stress is the
    // shear force over t W.
    {"Panel",
     [](const std::string& a, const std::string& b) -> std::vector<std::string> {
         return {"Node 1 0 0 0",
                 "Node 2 1 0 0",
                 "Node 3 1 1 0",
                 "Node 4 0 1 0",
                 "Node 5 1 2 0",
                 "Node 6 0 2 0",
                 "DOF 1 -1 -1 -1 -1 -1 -1",
                 "DOF 2 -1 -1 -1 -1 -1 -1",
                 "DOF 3 0 -1 -1 -1 -1 -1",
                 "DOF 4 0 -1 -1 -1 -1 -1",
                 "DOF 5 0 -1 -1 -1 -1 -1",
                 "DOF 6 0 -1 -1 -1 -1 -1",
                 "Element Panel P1 1 2 3 4 " + a + " 0.01",
                 "Element Panel P2 4 3 5 6 " + b + " 0.01",
                 "LoadPattern NodalLoad PUSH 5 -0.5",
                 "LoadPattern NodalLoad PUSH 6 -0.5"};
     },
     "5 UX", -0.0055 * 2.6, 6, 2,
     [](const ElementSteps& m, const NodeSteps&, int s, int i) {
         return m.At(s, i, Format::PanelRecord::Force(Format::PanelRecord::kShear)) / 0.01;
     },
     [](const ElementSteps& m, const NodeSteps&, int s, int i) {
         return m.At(s, i, Format::PanelRecord::Deformation(Format::PanelRecord::kShear)) / 2.6;
     }},
    // Gaps of 1E-04 behind an elastic bar CELL (1e9), their law's force the deformation past
    // closure; a soft bar (1E-03 kN/m) holds each node between them while the gaps are open.
    {"Gap",
     [](const std::string& a, const std::string& b) -> std::vector<std::string> {
         return {"Node 0 0 0 0",
                 "Node 1 1 0 0",
                 "Node 2 1.0001 0 0",
                 "Node 3 1.0002 0 0",
                 "Node 4 11.0001 0 0",
                 "Node 5 11.0002 0 0",
                 "DOF 0 -1 -1 -1 -1 -1 -1",
                 "DOF 1 0 -1 -1 -1 -1 -1",
                 "DOF 2 0 -1 -1 -1 -1 -1",
                 "DOF 3 0 -1 -1 -1 -1 -1",
                 "DOF 4 -1 -1 -1 -1 -1 -1",
                 "DOF 5 -1 -1 -1 -1 -1 -1",
                 "Material Elastic EL 1e9",
                 "Material Elastic SOFT 0.01",
                 "Element Truss CELL 0 1 EL 1",
                 "Element Gap G1 1 2 " + a + " 1 0",
                 "Element Gap G2 2 3 " + b + " 1 0",
                 "Element Truss S2 2 4 SOFT 1",
                 "Element Truss S3 3 5 SOFT 1",
                 "LoadPattern NodalLoad PUSH 3 -1"};
     },
     "3 UX", -0.0057, 6, 5,
     [](const ElementSteps& m, const NodeSteps&, int s, int) { return m.At(s, 0, Format::TrussRecord::kAxialForce); },
     [](const ElementSteps&, const NodeSteps& n, int s, int i) {
         return std::min(1e-4 + n.Disp(s, i + 2, 0) - n.Disp(s, i + 1, 0), 0.0);
     }},
    // Dampers without a dashpot (C 0), spring and dashpot side by side: the spring is the bar.
    {"Damper",
     [](const std::string& a, const std::string& b) -> std::vector<std::string> {
         return ThreeNodes("0 -1 -1 -1 -1 -1",
                           {"Element Damper D1 1 2 " + a + " 0.01 0", "Element Damper D2 2 3 " + b + " 0.01 0",
                            "LoadPattern NodalLoad PUSH 3 -1"});
     },
     "3 UX", -0.0055, 3, 2,
     [](const ElementSteps& m, const NodeSteps&, int s, int i) {
         return m.At(s, i, Format::DamperRecord::kSpringForce) / 0.01;
     },
     [](const ElementSteps& m, const NodeSteps&, int s, int i) {
         return m.At(s, i, Format::DamperRecord::kExtension);
     }},
};

// One push of a pair: the checks of PushTwoBars, on the law's stress and strain.
void PushSpringPair(const ConcreteBars& bars, const SpringPair& pair, const std::string& method, bool weakerFirst,
                    int steps)
{
    std::vector<std::string> lines = pair.lines(weakerFirst ? "CB" : "CA", weakerFirst ? "CA" : "CB");
    lines.insert(lines.begin(), {kConcreteA, kConcreteB});
    char push[32];
    std::snprintf(push, sizeof push, "%g", pair.target);
    lines.push_back("Analysis " + method + " PUSH 1.0 " + push + " " + std::to_string(steps) + " " + pair.control);
    lines.push_back("Output OutFlag 1 1 0 0 0");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const NodeSteps nodes(run, pair.nodes);
    const ElementSteps members(run, pair.elements);
    ASSERT_EQ(nodes.Steps(), members.Steps());
    const int weak = weakerFirst ? 0 : 1, strong = 1 - weak;
    int atPeak = 0;
    for (int s = 0; s < members.Steps(); ++s) {
        const double sWeak = pair.stress(members, nodes, s, weak);
        EXPECT_NEAR(pair.stress(members, nodes, s, strong), sWeak, 2e-5 * std::fabs(sWeak) + 1e-3);
        if (!(pair.strain(members, nodes, s, strong) > ConcreteBars::kPeak)) ++atPeak;
    }
    EXPECT_EQ(atPeak, 0) << "steps with the stronger spring at or past its peak strain";
    const int last = members.Steps() - 1;
    const double eWeak = pair.strain(members, nodes, last, weak), eStrong = pair.strain(members, nodes, last, strong);
    ASSERT_LT(eWeak, ConcreteBars::kPeak);
    ASSERT_GT(eWeak, ConcreteBars::kCrush);
    const double s = pair.stress(members, nodes, last, weak);
    // Within what the balance of the two nodes between a load cell and the springs allows (1E-05
    // of the forces that meet at each).
    EXPECT_NEAR(s, bars.OnFall(eWeak) / ConcreteBars::kArea, 5e-5 * std::fabs(s));
    EXPECT_NEAR(s, bars.Force(eWeak + eStrong) / ConcreteBars::kArea,
                (steps >= 280 ? 0.01 : 0.05) * std::fabs(ConcreteBars::kFpcB));
}

}  // namespace

TEST(StrengthLoss, TwoSofteningSpringsInSeriesOfEveryKindFallInTheWeakerOne)
{
    const ConcreteBars bars;
    for (const SpringPair& pair : kSpringPairs)
        for (const char* method : {"AbsDispControl", "GenDispControl"})
            for (const bool weakerFirst : {false, true})
                for (const int steps : {70, 280}) {
                    SCOPED_TRACE(std::string(pair.kind) + ", " + method +
                                 (weakerFirst ? ", weaker first, " : ", weaker second, ") + std::to_string(steps) +
                                 " steps");
                    PushSpringPair(bars, pair, method, weakerFirst, steps);
                }
}

// Two TensionOnlyBilinear bars of 1 m and 0.01 m2 in series along X (Ei 1.5e7, softening past yield
// with SHR -0.05, fy 30000 and, the second, 29900), pulled 2 cm at the free end. The weaker yields
// and softens (slope k = -7.5e5) while the stronger unloads elastically: at a pull u the stress is
// s = (u - fyB / Ei + fyB / k) / (1 / Ei + 1 / k), 17258 (172.6 kN) at 2 cm. The law retraces
// nothing within a step, so the weaker's fall is taken as an adapted law's is.
TEST(StrengthLoss, TwoSofteningTensionOnlyBarsPulledApartSoftenInTheWeakerOne)
{
    using T = Format::TrussRecord;
    constexpr double kEi = 1.5e7, kFall = -0.05 * kEi, kFyB = 29900.0, kArea = 0.01, kPull = 0.02;
    const double hand = (kPull - kFyB / kEi + kFyB / kFall) / (1.0 / kEi + 1.0 / kFall) * kArea;
    ASSERT_NEAR(hand, 172.58, 0.01);
    for (const char* method : {"AbsDispControl", "Pushover"})
        for (const int steps : {35, 70, 280}) {
            SCOPED_TRACE(std::string(method) + " in " + std::to_string(steps) + " steps");
            const EngineRun run = EngineRun::Run(InputFile(
                {"Node 1 0 0 0", "Node 2 1 0 0", "Node 3 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1",
                 "DOF 3 0 -1 -1 -1 -1 -1", "Material TensionOnlyBilinear CA 1.5e7 -0.05 30000",
                 "Material TensionOnlyBilinear CB 1.5e7 -0.05 29900", "Element Truss T1 1 2 CA 0.01",
                 "Element Truss T2 2 3 CB 0.01", "LoadPattern NodalLoad PULL 3 1",
                 "Analysis " + std::string(method) + " PULL 1.0 0.02 " + std::to_string(steps) + " 3 UX",
                 "Output OutFlag 1 1 0 0 0"}));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const ElementSteps bars(run, 2);
            int yielded = 0;
            for (int s = 0; s < bars.Steps(); ++s)
                if (bars.At(s, 0, T::kExtension) >= 30000.0 / kEi) ++yielded;
            // In 35 and 70 steps both bars pass their yield strains within the step in which the
            // weaker yields (their kinks lie 6.7E-06 apart); the stronger then unloads from there.
            if (steps >= 280) {
                EXPECT_EQ(yielded, 0) << "steps with the stronger bar at or past its yield strain";
            }
            const int last = bars.Steps() - 1;
            EXPECT_NEAR(bars.At(last, 0, T::kAxialForce), bars.At(last, 1, T::kAxialForce), 1e-3);
            EXPECT_NEAR(bars.At(last, 1, T::kAxialForce), hand, (steps >= 280 ? 0.001 : 0.05) * 299.0);
        }
}

// Two braces of the Buckle law in series (1 m, 0.004 m2 each, with a soft Elastic of 2.0e5 beside
// each so that the plateau keeps a stiffness), the second buckling at -1.99e5 against -2.0e5,
// shortened 12 mm at the free end. The weaker buckles, crosses its plateau (to -5.0E-03) and
// goes down its post-buckling segment (towards -5.0e4 at -0.015, slope -1.49e7); the stronger
// stays elastic. By hand, with Ea = 2.002e8 the stronger's modulus and s(e) = -1.99e5 - 1.49e7
// (e + 0.005) + 2.0e5 e the weaker's stress: s = s(u - s / Ea), which gives -419.18 kN at
// -0.012. Before, the corrections of the step in which the braces buckle drove the stronger into
// tension yielding and back within the step; the law then came back onto a reloading line it had
// never set up, and its strain left the bar's (in 35 steps the braces ended the step in tension,
// 413.5 kN, at a shortening of 1.0E-03).
struct BucklingBraces {
    static constexpr double kEa = 2.002e8, kSlope = -1.49e7, kArea = 0.004;
    static double Force(double u)
    {
        return (-1.99e5 + kSlope * (u + 0.005) + 2.0e5 * u) / (1.0 + (kSlope + 2.0e5) / kEa) * kArea;
    }
};

void ShortenTwoBraces(const std::string& method, bool weakerFirst, int steps)
{
    using T = Format::TrussRecord;
    using B = BucklingBraces;
    const std::string first = weakerFirst ? "PB" : "PA", second = weakerFirst ? "PA" : "PB";
    const EngineRun run = EngineRun::Run(InputFile(
        {"Node 1 0 0 0", "Node 2 1 0 0", "Node 3 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1",
         "DOF 3 0 -1 -1 -1 -1 -1",
         "Material Buckle BA 2.0e8 -2.0e5 2.5e5 0.01 -4 -12 -0.2 0 3.2 0.2 1.2 0.1 3.2 0.5 0.2 -0.6 0.2",
         "Material Buckle BB 2.0e8 -1.99e5 2.5e5 0.01 -4 -12 -0.2 0 3.2 0.2 1.2 0.1 3.2 0.5 0.2 -0.6 0.2",
         "Material Elastic SOFT 2.0e5", "Material Parallel PA BA SOFT", "Material Parallel PB BB SOFT",
         "Element Truss T1 1 2 " + first + " 0.004", "Element Truss T2 2 3 " + second + " 0.004",
         "LoadPattern NodalLoad PUSH 3 -1 0 0 0 0 0",
         "Analysis " + method + " PUSH 1.0 -0.012 " + std::to_string(steps) + " 3 UX", "Output OutFlag 1 1 0 0 0"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const NodeSteps nodes(run, 3);
    const ElementSteps braces(run, 2);
    ASSERT_EQ(nodes.Steps(), braces.Steps());
    const int weak = weakerFirst ? 0 : 1, strong = 1 - weak;
    for (int s = 0; s < braces.Steps(); ++s) {
        const double N = braces.At(s, weak, T::kAxialForce);
        EXPECT_NEAR(braces.At(s, strong, T::kAxialForce), N, 1e-6 * std::fabs(N) + 1e-6) << "step " << s;
        // Elastic: short of its buckling strain, its force on its elastic line.
        const double e = braces.At(s, strong, T::kExtension);
        EXPECT_GT(e, -1.0e-3) << "step " << s;
        EXPECT_NEAR(N, B::kEa * e * B::kArea, 1e-6 * std::fabs(N) + 1e-6) << "step " << s;
    }
    const int last = braces.Steps() - 1;
    const double u = nodes.Disp(last, 2, 0);
    EXPECT_NEAR(u, -0.012, 1e-12);
    // The weaker ends on its segment, at the hand force for the shortening reached.
    const double eWeak = braces.At(last, weak, T::kExtension);
    EXPECT_LT(eWeak, -0.005);
    EXPECT_GT(eWeak, -0.015);
    EXPECT_NEAR(braces.At(last, weak, T::kAxialForce), B::Force(u), 1e-6 * 419.18);
}

TEST(StrengthLoss, TwoBracesInSeriesBuckleInTheWeakerWhileTheStrongerStaysElastic)
{
    ASSERT_NEAR(BucklingBraces::Force(-0.012), -419.18, 0.01);
    for (const char* method : {"AbsDispControl", "Pushover"})
        for (const bool weakerFirst : {false, true})
            for (const int steps : {35, 70, 280}) {
                SCOPED_TRACE(std::string(method) +
                             (weakerFirst ? ", weaker brace first, " : ", weaker brace second, ") +
                             std::to_string(steps) + " steps");
                ShortenTwoBraces(method, weakerFirst, steps);
            }
}
