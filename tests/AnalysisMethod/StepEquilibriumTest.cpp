// Every step a static method records is in equilibrium with its loads: at every free DOF of every
// node, the forces the nodes exert on the members that meet there, taken from the engine's own
// element records and turned into global axes, add up to the load on the node at the step. Plane
// frames in X-Y (members along +X or +Y, every out-of-plane DOF fixed), on every section kind,
// under every static method: load control takes its patterns at step / steps of their factors; a
// displacement-controlled step's load factor is the one that balances the loaded DOFs best, and
// what is left at every DOF must vanish.

#include "AnalysisMethod/StaticResults.h"
#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace static_results;
using input_lines::Num;

namespace {

// A plane frame and what the check needs of it. Member kinds: "BeamColumn", "BeamColumn02",
// "FiberBeamColumn" (records of end forces or basic forces) and "Truss" (axial force).
struct PlaneFrame {
    struct Node {
        std::string name;
        double x, y;
        bool fixed;  // a support: all six DOFs held
    };
    struct Member {
        std::string kind, name, i, j, property;  // property: section, or "material area"
    };
    struct Load {
        std::string node;
        double fx, fy, mz;
    };
    std::vector<Node> nodes;
    std::vector<Member> members;
    std::vector<std::string> definitions;  // materials, surfaces, sections, fibres
    std::vector<Load> gravity;             // pattern G, run whole before the analysis when given
    std::vector<Load> push;                // pattern P, the analysis's pattern

    std::string Input(const std::string& analysis) const
    {
        std::vector<std::string> lines;
        for (const Node& n : nodes) lines.push_back("Node " + n.name + " " + Num(n.x) + " " + Num(n.y) + " 0");
        for (const Node& n : nodes)
            lines.push_back("DOF " + n.name + (n.fixed ? " -1 -1 -1 -1 -1 -1" : " 0 0 -1 -1 -1 0"));
        lines.insert(lines.end(), definitions.begin(), definitions.end());
        for (const Member& m : members)
            lines.push_back("Element " + m.kind + " " + m.name + " " + m.i + " " + m.j + " " + m.property);
        for (const Load& l : gravity)
            lines.push_back("LoadPattern NodalLoad G " + l.node + " " + Num(l.fx) + " " + Num(l.fy) + " 0 0 0 " +
                            Num(l.mz));
        for (const Load& l : push)
            lines.push_back("LoadPattern NodalLoad P " + l.node + " " + Num(l.fx) + " " + Num(l.fy) + " 0 0 0 " +
                            Num(l.mz));
        if (!gravity.empty()) lines.push_back("Analysis Gravity G 1.0");
        lines.push_back(analysis);
        lines.push_back("Output OutFlag 1 1 0 0 0");
        return InputFile(lines);
    }

    const Node& NodeNamed(const std::string& name) const
    {
        return *std::find_if(nodes.begin(), nodes.end(), [&](const Node& n) { return n.name == name; });
    }
};

// The forces the nodes exert on one member at a recorded step, in global X, Y and about Z, at
// its end I (0) and J (1). Local x runs from I to J, local y is local x turned +90 degrees about
// Z, local z is Z.
struct EndForces {
    double f[2][3];
};

EndForces MemberEndForces(const PlaneFrame& frame, const PlaneFrame::Member& m, const ElementSteps& steps, int s, int e)
{
    const PlaneFrame::Node& I = frame.NodeNamed(m.i);
    const PlaneFrame::Node& J = frame.NodeNamed(m.j);
    const double L = std::hypot(J.x - I.x, J.y - I.y);
    const double cx = (J.x - I.x) / L, cy = (J.y - I.y) / L;
    double N = 0.0, VI = 0.0, VJ = 0.0, MI = 0.0, MJ = 0.0;
    if (m.kind == "Truss") {
        N = steps.At(s, e, Format::TrussRecord::kAxialForce);
    } else if (m.kind == "FiberBeamColumn") {
        using R = Format::FiberBeamColumnRecord;
        N = steps.At(s, e, R::Force(0));
        MI = steps.At(s, e, R::Force(2));
        MJ = steps.At(s, e, R::Force(3));
        VI = (MI + MJ) / L;
        VJ = -VI;
    } else {
        using R = Format::BeamColumnRecord;
        MI = steps.At(s, e, R::Force(0));
        MJ = steps.At(s, e, R::Force(1));
        VI = steps.At(s, e, R::Force(4));
        VJ = steps.At(s, e, R::Force(5));
        N = steps.At(s, e, R::Force(8));
    }
    // A member in tension is pulled: node I pulls it towards -x, node J towards +x.
    EndForces out{};
    out.f[0][0] = -N * cx - VI * cy;
    out.f[0][1] = -N * cy + VI * cx;
    out.f[0][2] = MI;
    out.f[1][0] = N * cx - VJ * cy;
    out.f[1][1] = N * cy + VJ * cx;
    out.f[1][2] = MJ;
    return out;
}

using NodeForces = std::map<std::string, std::vector<double>>;  // node -> X, Y, Z-moment

NodeForces SumAtNodes(const PlaneFrame& frame, const ElementSteps& steps, int s)
{
    NodeForces sums;
    for (const PlaneFrame::Node& n : frame.nodes)
        if (!n.fixed) sums[n.name] = {0.0, 0.0, 0.0};
    for (std::size_t e = 0; e < frame.members.size(); ++e) {
        const PlaneFrame::Member& m = frame.members[e];
        const EndForces f = MemberEndForces(frame, m, steps, s, static_cast<int>(e));
        for (int end = 0; end < 2; ++end) {
            auto at = sums.find(end == 0 ? m.i : m.j);
            if (at == sums.end()) continue;
            for (int d = 0; d < 3; ++d) at->second[static_cast<std::size_t>(d)] += f.f[end][d];
        }
    }
    return sums;
}

NodeForces LoadsAtNodes(const PlaneFrame& frame, const std::vector<PlaneFrame::Load>& loads)
{
    NodeForces at;
    for (const PlaneFrame::Node& n : frame.nodes)
        if (!n.fixed) at[n.name] = {0.0, 0.0, 0.0};
    for (const PlaneFrame::Load& l : loads) {
        std::vector<double>& v = at[l.node];
        v[0] += l.fx;
        v[1] += l.fy;
        v[2] += l.mz;
    }
    return at;
}

// How far a recorded step is from equilibrium: the largest |sum of end forces - (G + factor P)|
// over every free DOF, as a share of the largest load component the step carries. factor < 0
// (not known, a displacement-controlled step): the least-squares one.
struct Balance {
    double factor;
    double share;
    std::string where;
};

Balance StepBalance(const PlaneFrame& frame, const ElementSteps& steps, int s, bool gravity, double factor)
{
    const NodeForces sums = SumAtNodes(frame, steps, s);
    const NodeForces G = LoadsAtNodes(frame, gravity ? frame.gravity : std::vector<PlaneFrame::Load>{});
    const NodeForces P = LoadsAtNodes(frame, frame.push);
    if (factor < 0.0) {
        double pp = 0.0, rp = 0.0;
        for (const auto& [node, sum] : sums)
            for (std::size_t d = 0; d < 3; ++d) {
                const double p = P.at(node)[d];
                pp += p * p;
                rp += (sum[d] - G.at(node)[d]) * p;
            }
        factor = rp / pp;
    }
    Balance b{factor, 0.0, ""};
    double scale = 0.0, worst = -1.0;
    for (const auto& [node, sum] : sums)
        for (std::size_t d = 0; d < 3; ++d) {
            const double load = G.at(node)[d] + factor * P.at(node)[d];
            scale = std::max(scale, std::fabs(load));
            if (std::fabs(sum[d] - load) > worst) {
                worst = std::fabs(sum[d] - load);
                b.where = node + " DOF " + std::to_string(d) + ": ends " + std::to_string(sum[d]) + ", load " +
                          std::to_string(load);
            }
        }
    b.share = worst / scale;
    return b;
}

const char* const kSteel = "Material Bilinear STEEL 2.0e8 0.02 2.5e5 -2.5e5 0.25";
const char* const kSurface = "InteractionSurface Steel AISC 1 0.15 1 0.15";

// A cantilever column 3 high on a hinge section whose yield moment falls with the axial force
// (fy Sz = 200, Py = 5000, down to 118 at N = 0.5 Py): the tip takes H = 66.67 and N = 2500
// together, so the base hinge yields at step 149 of 200 under load control and then carries
// its hardening part on a capacity that keeps falling. With two members the middle node is free.
PlaneFrame Cantilever(int members)
{
    PlaneFrame f;
    f.nodes = {{"B", 0, 0, true}, {"T", 0, 3, false}};
    if (members == 2) f.nodes.insert(f.nodes.begin() + 1, {"M", 0, 1.5, false});
    f.definitions = {kSteel, kSurface, "Section BCSection COL STEEL AISC 0.02 1.0e-4 1.5e-4 2.0e-4 8.0e-4 8.0e-4 0 0"};
    if (members == 1)
        f.members = {{"BeamColumn", "C", "B", "T", "COL"}};
    else
        f.members = {{"BeamColumn", "C1", "B", "M", "COL"}, {"BeamColumn", "C2", "M", "T", "COL"}};
    f.push = {{"T", 66.67, -2500, 0}};
    return f;
}

// A portal 3 high and 6 wide on the same columns and an elastic beam, under a gravity load on
// each top joint, then pushed along X at the left top joint.
PlaneFrame Portal(const std::string& columnSection, const std::vector<std::string>& definitions,
                  const std::string& columnKind = "BeamColumn")
{
    PlaneFrame f;
    f.nodes = {{"A", 0, 0, true}, {"B", 6, 0, true}, {"C", 0, 3, false}, {"D", 6, 3, false}};
    f.definitions = definitions;
    f.definitions.push_back("Material Elastic BEAM 2.0e8 0.25");
    f.definitions.push_back("Section BCSection BM BEAM 0 0.02 2.0e-4 1.5e-4 2.0e-4 1.0e-3 1.0e-3 0 0");
    f.members = {{columnKind, "CL", "A", "C", columnSection},
                 {columnKind, "CR", "B", "D", columnSection},
                 {"BeamColumn", "BM", "C", "D", "BM"}};
    f.gravity = {{"C", 0, -1500, 0}, {"D", 0, -1500, 0}};
    f.push = {{"C", 50, 0, 0}};
    return f;
}

PlaneFrame SurfacePortal()
{
    return Portal("COL",
                  {kSteel, kSurface, "Section BCSection COL STEEL AISC 0.02 1.0e-4 1.5e-4 2.0e-4 8.0e-4 8.0e-4 0 0"});
}

struct Row {
    std::string what;
    PlaneFrame frame;
    std::string analysis;
    bool loadControl;  // else displacement-controlled: the factor is found
    int steps;
};

void ExpectEveryStepBalanced(const Row& row)
{
    SCOPED_TRACE(row.what + ": " + row.analysis);
    const EngineRun run = EngineRun::Run(row.frame.Input(row.analysis));
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const ElementSteps steps(run, static_cast<int>(row.frame.members.size()));
    const bool gravity = !row.frame.gravity.empty();
    ASSERT_GE(steps.Steps(), 1);
    for (int s = 0; s < steps.Steps(); ++s) {
        const double t = steps.At(s, 0, Format::ElementRecord::kTime);
        const bool gravityStep = gravity && s == 0;
        double factor = gravityStep ? 0.0 : -1.0;
        if (!gravityStep && row.loadControl) factor = t / row.steps;
        const Balance b = StepBalance(row.frame, steps, s, gravity, factor);
        EXPECT_LE(b.share, 5e-5) << "record " << s << " (step " << t << "): " << b.where;
    }
}

}  // namespace

// The cantilevers whose base hinge's capacity falls as the axial force grows: at every step the
// free tip carries no moment and the shears equal the loads, whatever the number of steps and
// the method; the two-member one balances its middle node too.
TEST(StepEquilibrium, AHingeWhoseCapacityFallsWithTheAxialForceKeepsEveryStepInBalance)
{
    const std::vector<Row> rows = {
        {"cantilever", Cantilever(1), "Analysis LoadControl P 1.0 1", true, 1},
        {"cantilever", Cantilever(1), "Analysis LoadControl P 1.0 10", true, 10},
        {"cantilever", Cantilever(1), "Analysis LoadControl P 1.0 200", true, 200},
        {"cantilever", Cantilever(1), "Analysis AbsDispControl P 1.0 0.3 10 T UX", false, 10},
        {"cantilever", Cantilever(1), "Analysis GenDispControl P 1.0 0.3 10 T UX", false, 10},
        {"cantilever", Cantilever(1), "Analysis Pushover P 1.0 0.3 10 T UX", false, 10},
        {"two-member cantilever", Cantilever(2), "Analysis LoadControl P 1.0 10", true, 10},
        {"two-member cantilever", Cantilever(2), "Analysis LoadControl P 1.0 100", true, 100},
        {"two-member cantilever", Cantilever(2), "Analysis AbsDispControl P 1.0 0.3 20 T UX", false, 20},
        // Pushed 1.3 m in 10 steps, six times the yield displacement a step: the first step's
        // trial puts the column past its squash load, which takes the free end's hinge onto its
        // yield moment too, and plain corrections swing it from one yield moment to the other.
        {"coarsely pushed cantilever", Cantilever(1), "Analysis AbsDispControl P 1.0 1.3 10 T UX", false, 10},
        {"coarsely pushed cantilever", Cantilever(1), "Analysis GenDispControl P 1.0 1.3 10 T UX", false, 10},
        {"coarsely pushed cantilever", Cantilever(1), "Analysis Pushover P 1.0 1.3 10 T UX", false, 10},
    };
    for (const Row& row : rows) ExpectEveryStepBalanced(row);
}

// The coarse push of 1.3 m in 10 steps ends each step where a push in 100 steps passes the same
// tip displacement: the tip shear, the base hinge's plastic rotation and the free end's (which
// yields from 1.04 m on, its elastic moment and its hardening share cancelling), to 1e-6.
TEST(StepEquilibrium, ACoarsePushEndsEachStepWhereAFinePushPasses)
{
    using R = Format::BeamColumnRecord;
    const EngineRun coarse = EngineRun::Run(Cantilever(1).Input("Analysis AbsDispControl P 1.0 1.3 10 T UX"));
    const EngineRun fine = EngineRun::Run(Cantilever(1).Input("Analysis AbsDispControl P 1.0 1.3 100 T UX"));
    ASSERT_EQ(coarse.exitStatus, 0) << coarse.err;
    ASSERT_EQ(fine.exitStatus, 0) << fine.err;
    const ElementSteps c(coarse, 1), f(fine, 1);
    ASSERT_EQ(c.Steps(), 10);
    ASSERT_EQ(f.Steps(), 100);
    for (int s = 0; s < 10; ++s) {
        SCOPED_TRACE("step " + std::to_string(s + 1));
        const int t = 10 * s + 9;
        EXPECT_NEAR(c.At(s, 0, R::Force(4)), f.At(t, 0, R::Force(4)), 1e-6 * 66.67);
        EXPECT_NEAR(c.At(s, 0, R::AccumPlastic(0)), f.At(t, 0, R::AccumPlastic(0)), 1e-6);
        EXPECT_NEAR(c.At(s, 0, R::AccumPlastic(1)), f.At(t, 0, R::AccumPlastic(1)), 1e-6);
    }
    // The base hinge has yielded from the first step on; the far one yields in the eighth.
    EXPECT_GT(c.At(0, 0, R::AccumPlastic(0)), 0.03);
    EXPECT_EQ(c.At(6, 0, R::AccumPlastic(1)), 0.0);
    EXPECT_LT(c.At(9, 0, R::AccumPlastic(1)), -0.05);
}

// The free tip of the surface-hinge cantilever carries no moment and its shear and axial force
// are the loads', whatever the number of steps: what a step leaves out of balance is corrected in
// the next, and each equation is held to the forces that meet there (the tip's moment to its own,
// not to the column's 2500 down).
TEST(StepEquilibrium, AFreeTipCarriesNoMomentWhateverTheNumberOfSteps)
{
    using R = Format::BeamColumnRecord;
    struct Row {
        std::string analysis;
        double factor;  // of the loads at the end, -1: a push, found
    };
    const Row rows[] = {
        {"Analysis LoadControl P 1.5 1", 1.5},           {"Analysis LoadControl P 1.5 10", 1.5},
        {"Analysis LoadControl P 1.5 1000", 1.5},        {"Analysis LoadControl P 1.5 10000", 1.5},
        {"Analysis Pushover P 1.0 0.3 1000 T UX", -1.0}, {"Analysis AbsDispControl P 1.0 0.3 1000 T UX", -1.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.analysis);
        const EngineRun run = EngineRun::Run(Cantilever(1).Input(row.analysis));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const ElementSteps steps(run, 1);
        ASSERT_GE(steps.Steps(), 1);
        for (int s = 0; s < steps.Steps(); ++s) {
            SCOPED_TRACE("record " + std::to_string(s));
            EXPECT_NEAR(steps.At(s, 0, R::Force(1)), 0.0, 1e-9 * 200.0);  // the tip moment
            const double V = steps.At(s, 0, R::Force(4)), N = -steps.At(s, 0, R::Force(8));
            EXPECT_NEAR(steps.At(s, 0, R::Force(0)), 3.0 * V, 1e-9 * 200.0);
            EXPECT_NEAR(N / 2500.0, V / 66.67, 1e-9);
        }
        if (row.factor > 0.0) {
            const int last = steps.Steps() - 1;
            EXPECT_NEAR(steps.At(last, 0, R::Force(4)), row.factor * 66.67, 1e-9 * 66.67);
        }
    }
}

// Under a displacement-controlled push the surface hinge is on its yield moment from the step it
// yields on (code 1), and the load factor follows the push: no step undoes the one before.
TEST(StepEquilibrium, ADisplacementControlledSurfaceHingeStaysOnItsCapacity)
{
    const PlaneFrame frame = Cantilever(1);
    const EngineRun run = EngineRun::Run(frame.Input("Analysis AbsDispControl P 1.0 0.3 10 T UX"));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps steps(run, 1);
    ASSERT_EQ(steps.Steps(), 10);
    using R = Format::BeamColumnRecord;
    for (int s = 0; s < 10; ++s) {
        SCOPED_TRACE("step " + std::to_string(s + 1));
        EXPECT_EQ(steps.At(s, 0, R::Code(0)), 1.0);
        // Statics of the cantilever: base moment = tip shear x 3, axial force = the load's 2500
        // share of the same factor.
        const double V = steps.At(s, 0, R::Force(4)), N = -steps.At(s, 0, R::Force(8));
        EXPECT_NEAR(steps.At(s, 0, R::Force(0)), 3.0 * V, 1e-6 * 200.0);
        EXPECT_NEAR(N / 2500.0, V / 66.67, 1e-6);
        if (s > 0) {
            EXPECT_GE(V, steps.At(s - 1, 0, R::Force(4)) - 1e-9);
        }
    }
}

// The portal on the same columns, under gravity and then every static method: every joint
// balanced at every recorded step.
TEST(StepEquilibrium, APortalOnSurfaceHingesBalancesEveryJoint)
{
    const std::vector<Row> rows = {
        {"portal", SurfacePortal(), "Analysis LoadControl P 1.0 20", true, 20},
        {"portal", SurfacePortal(), "Analysis AbsDispControl P 1.0 0.15 30 C UX", false, 30},
        {"portal", SurfacePortal(), "Analysis GenDispControl P 1.0 0.15 30 C UX", false, 30},
        {"portal", SurfacePortal(), "Analysis Pushover P 1.0 0.15 30 C UX", false, 30},
    };
    for (const Row& row : rows) ExpectEveryStepBalanced(row);
}

// The portal on each other kind of column (the hinge section without a surface, spring sections
// with hardening, degrading and shear springs, the second beam-column, fibre columns) and a
// braced portal on trusses of four laws, pushed past yield by load control and by a pushover.
TEST(StepEquilibrium, EverySectionKindBalancesEveryJoint)
{
    const std::string props = " 0.02 1.0e-4 1.5e-4 2.0e-4 8.0e-4 8.0e-4";
    const std::vector<std::string> bilinear = {kSteel, "Section BCSection COL STEEL 0" + props + " 0 0"};
    const std::vector<std::string> springs02 = {
        "Material Elastic E 2.0e8 0.25", "Material Bilinear02 BEND 2.0e8 0.02 2.5e5 -2.5e5 0.25",
        "Material Bilinear02 SHEAR 2.0e8 0 1.0e5 -1.0e5 0.25",
        "Section BCSection02 COL BEND BEND SHEAR SHEAR E 0" + props + " 1.0e-3 1.0e-3"};
    const std::vector<std::string> springs03 = {
        "Material Elastic E 2.0e8 0.25", "Material Hardening HARD 2.0e8 2.5e5 2.5e5 0.02 0.01",
        "Material Degrading DEG 2.0e8 2.5e5 2.5e5 0.02 0.02 0.5 0.6 0.7",
        "Section BCSection03 COL HARD DEG HARD DEG E E E E E 0" + props + " 0 0"};
    const std::vector<std::string> fibres = {
        kSteel,
        "Fiber UniaxialFiber F1 -0.1 0 0.005 STEEL",
        "Fiber UniaxialFiber F2 -0.05 0 0.005 STEEL",
        "Fiber UniaxialFiber F3 0.05 0 0.005 STEEL",
        "Fiber UniaxialFiber F4 0.1 0 0.005 STEEL",
        "Section FiberSection COL 4 F1 F4",
    };
    PlaneFrame braced =
        Portal("COL", {"Material Elastic E 2.0e8 0.25", "Section BCSection COL E 0" + props + " 0 0",
                       "Material Bilinear B1 2.0e8 0.01 2.5e5", "Material Bilinear02 B2 2.0e8 0.01 2.5e5",
                       "Material Bilinear03 B3 2.0e8 0.01 2.5e5", "Material TensionOnlyBilinear B4 2.0e8 0.01 2.5e5"});
    braced.nodes.push_back({"E", 3, 3, false});
    braced.members = {{"BeamColumn", "CL", "A", "C", "COL"},  {"BeamColumn", "CR", "B", "D", "COL"},
                      {"BeamColumn", "BM1", "C", "E", "BM"},  {"BeamColumn", "BM2", "E", "D", "BM"},
                      {"Truss", "T1", "A", "E", "B1 2.0e-4"}, {"Truss", "T2", "B", "E", "B2 2.0e-4"},
                      {"Truss", "T3", "A", "D", "B3 2.0e-4"}, {"Truss", "T4", "B", "C", "B4 2.0e-4"}};
    braced.push = {{"C", 300, 0, 0}};

    struct Kind {
        std::string what;
        PlaneFrame frame;
    };
    const std::vector<Kind> kinds = {
        {"hinge section without a surface", Portal("COL", bilinear)},
        {"springs with shear springs", Portal("COL", springs02)},
        {"hardening and degrading springs", Portal("COL", springs03)},
        {"second beam-column (small displacements)", Portal("COL 0 0", bilinear, "BeamColumn02")},
        {"fibre columns", Portal("5 COL 1.0e6 0 0", fibres, "FiberBeamColumn")},
        {"braced on four truss laws", braced},
    };
    for (const Kind& k : kinds) {
        ExpectEveryStepBalanced({k.what, k.frame, "Analysis LoadControl P 1.0 10", true, 10});
        ExpectEveryStepBalanced({k.what, k.frame, "Analysis Pushover P 1.0 0.1 20 C UX", false, 20});
    }
}

// Newmark02 under a vertical record: the two-member cantilever carries a lateral load and its top
// mass (100) from a gravity analysis, its base hinge already yielded, and the record then moves
// the axial force, and with it the hinge's capacity, by some 500 either way. The middle node has
// no mass and no load: at every step the forces of its two members balance there.
TEST(StepEquilibrium, Newmark02KeepsAMasslessNodeInBalanceUnderAVerticalRecord)
{
    PlaneFrame frame = Cantilever(2);
    frame.gravity = {{"T", 60, -2000, 0}};
    frame.push.clear();
    frame.definitions.push_back("Mass T 100 100 0 0 0 0");
    frame.definitions.push_back("LoadPattern GroundAccel EQ vertical.txt 1 1");
    std::string record;
    for (int i = 0; i <= 100; ++i) {
        const double t = 0.01 * i;
        record += Num(t) + " " + Num(5.0 * std::sin(2.0 * 3.141592653589793 * t / 0.5)) + "\n";
    }
    const EngineRun run = EngineRun::Run(frame.Input("Analysis Dynamic Newmark02 None 0 EQ 1.0 None 0 0.01 100 0 0"),
                                         "MODEL", {{"vertical.txt", record}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps steps(run, 2);
    ASSERT_EQ(steps.Steps(), 101);  // the gravity step and the record's
    double largest = 0.0;
    for (int s = 0; s < steps.Steps(); ++s) {
        const NodeForces sums = SumAtNodes(frame, steps, s);
        const std::vector<double>& middle = sums.at("M");
        largest = std::max(largest, std::fabs(steps.At(s, 0, Format::BeamColumnRecord::Force(8))));
        for (std::size_t d = 0; d < 3; ++d)
            EXPECT_NEAR(middle[d], 0.0, 1e-5 * 2000.0) << "record " << s << " DOF " << d;
    }
    // The record did move the axial force.
    EXPECT_GT(largest, 2300.0);
}
