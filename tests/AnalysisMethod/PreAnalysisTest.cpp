// The element-load pre-step: the equivalent nodal loads of the elements' fixed-end forces are
// applied in 200 sub-steps before the first analysis, and the analyses start from that state.

#include "AnalysisMethod/StaticResults.h"

#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace static_results;

namespace {

// A bar along X (EA/L = 1e5) whose end J carries a global fixed-end force of -50 along X; the
// case takes it twice and the bar half of that: the node is loaded by +50.
std::string BarWithElementLoad(const std::string& material)
{
    return InputFile({"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1", material,
                      "ElementLoad FEF W1 1 0 0 0 0 0 0 -50", "ElemLoadCase C1 W1 2.0",
                      "Element Truss T1 1 2 E 0.001 0 1 C1 0.5", "Analysis Gravity"});
}

}  // namespace

TEST(PreAnalysis, ElementLoadsActBeforeTheFirstAnalysis)
{
    const EngineRun run = EngineRun::Run(BarWithElementLoad("Material Elastic E 2.0e8"));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const ElementSteps bar(run, 1);
    ASSERT_EQ(nodes.Steps(), 1);
    EXPECT_NEAR(nodes.Disp(0, 1, 0), 50.0 / 1e5, 1e-15);
    EXPECT_NEAR(bar.At(0, 0, 2), 50.0, 1e-9);
    EXPECT_EQ(run.out.find("K is modified"), std::string::npos);
    // The echo lists the element loads and their cases.
    const std::string echo = run.ReadText(".Echo");
    EXPECT_NE(echo.find(" Element Load Data\n\n   Tag         Type                         Parameters\n"),
              std::string::npos)
        << echo;
    EXPECT_NE(echo.find(" Element Load Case Data\n\n   Tag       Element Loads & Load Factors\n"
                        " --------  ----------------------------------------------------------------------\n"
                        "   C1      W1    2.000 \n"),
              std::string::npos)
        << echo;
}

TEST(PreAnalysis, AnElementYieldingUnderItsLoadIsCorrected)
{
    // Yield at 20 (fy = 2e4, A = 0.001), hardening 0.01: u = 2e-4 + 30 / 1e3.
    const EngineRun run = EngineRun::Run(BarWithElementLoad("Material Bilinear E 2.0e8 0.01 2.0e4"));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(Count(run.out, "\n K is modified in Element Load!\n"), 1) << run.out;
    const NodeSteps nodes(run, 2);
    EXPECT_NEAR(nodes.Disp(0, 1, 0), 2e-4 + 30.0 / 1e3, 1e-12);
    EXPECT_NEAR(ElementSteps(run, 1).At(0, 0, 2), 50.0, 1e-9);
}

TEST(PreAnalysis, ElementLoadsWithoutACaseWriteNoElementLoadSection)
{
    const EngineRun run =
        EngineRun::Run(InputFile({"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1",
                                  "Material Elastic E 2.0e8", "ElementLoad FEF W1 1 0 0 0 0 0 0 -50",
                                  "Element Truss T1 1 2 E 0.001", "Analysis Gravity"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.ReadText(".Echo").find("Element Load"), std::string::npos);
    EXPECT_EQ(NodeSteps(run, 2).Disp(0, 1, 0), 0.0);
}

TEST(PreAnalysis, GravityCorrectsAYieldingBarInItsOneStep)
{
    // 300 on a bar yielding at 250 with hardening 0.01 (EA/L = 1e5): u = 2.5e-3 + 50 / 1e3.
    const EngineRun run =
        EngineRun::Run(InputFile({"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1",
                                  "Material Bilinear E 2.0e8 0.01 2.5e5", "Element Truss T1 1 2 E 0.001",
                                  "LoadPattern NodalLoad P 2 150 0", "Analysis Gravity P 2"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(Count(run.out, " K is modified in Gravity Analysis!\n"), 1) << run.out;
    EXPECT_EQ(Count(run.ReadText(".Echo"), " K is modified in Gravity Analysis!\n"), 1);
    EXPECT_NEAR(NodeSteps(run, 2).Disp(0, 1, 0), 2.5e-3 + 50.0 / 1e3, 1e-12);
    EXPECT_NEAR(ElementSteps(run, 1).At(0, 0, 2), 300.0, 1e-9);
}

namespace {

// The steel of the frame tests and a "Section BCSection <name> <material> 0 A Iz Iy J Sz Sy Avy
// Avz" without shear deformation.
constexpr double kE = 2.0e8, kIz = 4.0e-4;

std::string Section(const std::string& name, const std::string& material, double sz)
{
    return "Section BCSection " + name + " " + material + " 0 0.02 " + input_lines::Num(kIz) + " 1.5e-4 2.0e-4 " +
           input_lines::Num(sz) + " " + input_lines::Num(sz) + " 0 0";
}

}  // namespace

// A cantilever (L = 2 along X, fixed at I) whose only load is a fixed-end force P across it at the
// free end, on a "Bilinear02" end-spring section: the support spring yields at My = fy Sz, when P
// reaches Py = My / L, and a yielded spring leaves SHR of the tip stiffness k = 3 E I / L^3. The
// tip deflection after the pre-step is P / k below Py and vy + (P - Py) / (SHR k) above; the
// support moment is P L. Below Py no element has an event; above it the support spring yields
// once, at the share Py / P of the load: within a sub-step, at the end of the 100th (2 Py) and in
// the first (300 Py). What a sub-step leaves out of balance is corrected in the next, so the tip
// is the closed form to round-off, however the sub-steps fell.
TEST(PreAnalysis, CantileverUnderAnElementLoadFollowsItsBilinearCurve)
{
    const double L = 2.0, fy = 2.5e5, Sz = 1.0e-3, SHR = 0.02, My = fy * Sz, Py = My / L;
    const double k = 3 * kE * kIz / (L * L * L), vy = Py / k;
    for (const double ratio : {0.5, 1.5, 2.0, 300.0}) {  // P / Py
        SCOPED_TRACE(ratio);
        const double P = ratio * Py;
        const EngineRun run = EngineRun::Run(InputFile(
            {"Node 1 0 0 0", "Node 2 " + input_lines::Num(L) + " 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
             "DOF 2 -1 0 -1 -1 -1 0",
             "Material Bilinear02 SPRING " + input_lines::Num(kE) + " " + input_lines::Num(SHR) + " " +
                 input_lines::Num(fy),
             Section("S", "SPRING", Sz), "ElementLoad FEF TIP 1 0 0 0 0 0 0 0 " + input_lines::Num(-P) + " 0 0 0 0",
             "ElemLoadCase C TIP 1.0", "Element BeamColumn B 1 2 S 0 0 1 C 1.0", "Analysis Gravity"}));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const bool yields = P > Py;
        EXPECT_EQ(Count(run.out, "\n K is modified in Element Load!\n"), yields ? 1 : 0) << run.out;
        const NodeSteps nodes(run, 2);
        const ElementSteps beam(run, 1);
        ASSERT_EQ(nodes.Steps(), 1);
        const double tip = nodes.Disp(0, 1, 1);
        EXPECT_NEAR(tip, yields ? vy + (P - Py) / (SHR * k) : P / k, 1e-13 * std::fabs(tip));
        EXPECT_NEAR(-beam.At(0, 0, 10), P * L, 1e-9 * P * L);  // support moment Mz_I
        EXPECT_EQ(beam.At(0, 0, 1) != 0.0, yields);            // spring code at the support
        EXPECT_EQ(beam.At(0, 0, 2), 0.0);                      // the free end stays elastic
    }
}

namespace {

// A frame of two storeys (3.5 apart) with two bays along X and one along Z (6 wide), fixed at the
// base, members on bilinear hinge sections that stay elastic. Every beam carries the fixed-end
// forces (3, 15, -2) at both ends in global axes, as an element load case when elementLoads is
// set; otherwise the nodes carry the opposite of those forces as a nodal load pattern of a
// Gravity analysis.
std::string ElasticFrame(bool elementLoads)
{
    auto id = [](int k, int i, int j) { return std::to_string(k * 6 + i * 2 + j + 1); };
    std::vector<std::string> lines;
    for (int k = 0; k <= 2; ++k)
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 1; ++j)
                lines.push_back("Node " + id(k, i, j) + " " + std::to_string(6 * i) + " " + input_lines::Num(3.5 * k) +
                                " " + std::to_string(6 * j));
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 1; ++j) lines.push_back("DOF " + id(0, i, j) + " -1 -1 -1 -1 -1 -1");
    lines.push_back("Material Bilinear STEEL 2.0e8 0.02 3.0e5");
    lines.push_back("Section BCSection COLUMN STEEL 0 0.02 4.0e-4 4.0e-4 1.0e-4 2.0e-3 2.0e-3 0.01 0.01");
    lines.push_back("Section BCSection BEAM STEEL 0 0.012 3.0e-4 1.0e-4 2.0e-5 1.5e-3 6.0e-4 0.006 0.006");
    lines.push_back("ElementLoad FEF FLOOR 1 3 15 -2 0 0 0 3 15 -2 0 0 0");
    lines.push_back("ElemLoadCase DEAD FLOOR 1.0");
    const std::string load = elementLoads ? " 0 0 1 DEAD 1.0" : "";
    std::vector<int> beamEnds(18, 0);
    int e = 0;
    auto beam = [&](int k, int a, int b, int c, int d) {
        lines.push_back("Element BeamColumn G" + std::to_string(++e) + " " + id(k, a, b) + " " + id(k, c, d) + " BEAM" +
                        load);
        ++beamEnds[static_cast<std::size_t>(k * 6 + a * 2 + b)];
        ++beamEnds[static_cast<std::size_t>(k * 6 + c * 2 + d)];
    };
    for (int k = 1; k <= 2; ++k) {
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 1; ++j)
                lines.push_back("Element BeamColumn C" + std::to_string(++e) + " " + id(k - 1, i, j) + " " +
                                id(k, i, j) + " COLUMN");
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j <= 1; ++j) beam(k, i, j, i + 1, j);
        for (int i = 0; i <= 2; ++i) beam(k, i, 0, i, 1);
    }
    if (elementLoads) {
        lines.push_back("Analysis Gravity");
    } else {
        for (int n = 6; n < 18; ++n) {
            const double m = beamEnds[static_cast<std::size_t>(n)];
            lines.push_back(input_lines::LoadLine("P", std::to_string(n + 1), {-3 * m, -15 * m, 2 * m}, {0, 0, 0}));
        }
        lines.push_back("Analysis Gravity P 1.0");
    }
    return InputFile(lines);
}

}  // namespace

// The state the element loads leave in the frame is the linear answer to their nodal
// equivalents, node by node, and member by member once the loaded beams' fixed-end forces are
// added to their end forces; and the old sub-step-by-sub-step answer to every digit at the roof
// corner.
TEST(PreAnalysis, ElasticFrameUnderElementLoadsEndsInTheLinearAnswer)
{
    const EngineRun loaded = EngineRun::Run(ElasticFrame(true));
    const EngineRun nodal = EngineRun::Run(ElasticFrame(false));
    ASSERT_EQ(loaded.exitStatus, 0) << loaded.err;
    ASSERT_EQ(nodal.exitStatus, 0) << nodal.err;
    EXPECT_EQ(loaded.out.find("K is modified"), std::string::npos);
    const NodeSteps a(loaded, 18), b(nodal, 18);
    const ElementSteps ea(loaded, 26), eb(nodal, 26);
    ASSERT_EQ(a.Steps(), 1);
    ASSERT_EQ(b.Steps(), 1);
    for (int dof = 0; dof < 6; ++dof) {
        double scale = 0.0;
        for (int n = 0; n < 18; ++n) scale = std::max(scale, std::fabs(b.Disp(0, n, dof)));
        ASSERT_GT(scale, 0.0) << dof;
        for (int n = 0; n < 18; ++n)
            EXPECT_NEAR(a.Disp(0, n, dof), b.Disp(0, n, dof), 1e-11 * scale) << n << " " << dof;
    }
    // A loaded beam's end forces add its fixed-end forces to those of its deformations: in its
    // local axes (3, 15, -2) for a beam along X, (-2, 15, -3) for one along Z (y = Y, z = -X),
    // in the end shears (Vy_I, Vy_J, Vz_I, Vz_J) and, as the axial force at end I, -FX. Each
    // storey holds 6 columns, then 4 beams along X, then 3 along Z.
    const auto delta = [](int e, int i) {
        const int k = e % 13;
        if (k < 6) return 0.0;
        const double f[3] = {k < 10 ? 3.0 : -2.0, 15.0, k < 10 ? -2.0 : -3.0};
        switch (i) {
        case 4:
        case 5: return f[1];
        case 6:
        case 7: return f[2];
        case 8: return -f[0];
        default: return 0.0;
        }
    };
    for (int i = 0; i < 10; ++i) {
        double scale = 15.0;
        for (int e = 0; e < 26; ++e) scale = std::max(scale, std::fabs(eb.At(0, e, 10 + 2 * i)));
        for (int e = 0; e < 26; ++e)
            EXPECT_NEAR(ea.At(0, e, 10 + 2 * i), eb.At(0, e, 10 + 2 * i) + delta(e, i), 1e-11 * scale) << e << " " << i;
    }
    // Roof corner (node 13): UX, UY, UZ.
    const double old[3] = {-0.0025979479087672613, -8.1396767513542025e-05, 0.0018126753814757858};
    for (int dof = 0; dof < 3; ++dof) {
        EXPECT_NEAR(a.Disp(0, 12, dof), old[dof], 1e-13 * std::fabs(old[dof])) << dof;
    }
}

// A cantilever column (h = 3 along Y) whose element load pushes its top down by N = 0.5 Py and
// sideways by H = 0.8 Mp / h, on a bilinear hinge section with a "Steel" interaction surface of
// break points (0.15, 1): the yield moment falls to 1.18 Mp (1 - |N| / Py) as the axial force
// grows, so the base hinge, which the whole load would not yield at Mp, yields on the way, and
// its hardening part (SHR r = 0.02) carries what the capacity Mc = 0.588 Mp at N cannot. The tip
// ends where the closed form of the member puts it: with k = E I / h, the base moment M = H h
// and the free tip, the plastic rotation of the base hinge is (M - Mc) / (4 r k) and the tip
// moves h (M / 3k + (1 - r) (M - Mc) / (4 r k)), the pre-step's sub-steps in balance.
TEST(PreAnalysis, AHingeWhoseCapacityFallsWithTheAxialForceYieldsOnTheWay)
{
    const double h = 3.0, fy = 2.5e5, A = 0.02, Sz = 1.0e-3, Mp = fy * Sz, Py = A * fy;
    const double N = 0.5 * Py, H = 0.8 * Mp / h;
    const EngineRun run = EngineRun::Run(InputFile(
        {"Node 1 0 0 0", "Node 2 0 " + input_lines::Num(h) + " 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 0 -1 -1 -1 0",
         "Material Bilinear STEEL " + input_lines::Num(kE) + " 0.02 " + input_lines::Num(fy) + " -" +
             input_lines::Num(fy) + " 0.25",
         "InteractionSurface Steel AISC 1 0.15 1 0.15",
         "Section BCSection COL STEEL AISC " + input_lines::Num(A) + " " + input_lines::Num(kIz) + " 1.5e-4 2.0e-4 " +
             input_lines::Num(Sz) + " " + input_lines::Num(Sz) + " 0 0",
         "ElementLoad FEF TOP 1 0 0 0 0 0 0 " + input_lines::Num(-H) + " " + input_lines::Num(N) + " 0 0 0 0",
         "ElemLoadCase C TOP 1.0", "Element BeamColumn C 1 2 COL 0 0 1 C 1.0", "Analysis Gravity"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_GE(Count(run.out, "\n K is modified in Element Load!\n"), 1) << run.out;
    const ElementSteps column(run, 1);
    EXPECT_EQ(column.At(0, 0, 1), 1.0);               // the base hinge yields
    EXPECT_NEAR(column.At(0, 0, 26), -N, 1e-9 * Py);  // axial force
    const double tip = NodeSteps(run, 2).Disp(0, 1, 0);
    const double r = 0.02, k = kE * kIz / h, M = H * h, Mc = (1.0 - (0.5 - 0.15) / 0.85) * Mp;
    const double closed = h * (M / (3 * k) + (1 - r) * (M - Mc) / (4 * r * k));
    EXPECT_NEAR(tip, closed, 1e-9 * closed);
}

namespace {

// One member of span L = 6 along X between two nodes whose DOFs are all fixed (the model's one
// equation is the end of an elastic bar elsewhere), its bending elastic and its shear springs
// (shear area Avy, "Bilinear02" of yield stress fv, no hardening) yielding at Vy = fv Avy = 200,
// under a uniform load w down its local y given as fixed-end forces. Its support shears w L / 2
// reach Vy at wy = 2 Vy / L; past that the springs have no strength left and the member cannot
// carry the load.
constexpr double kSpan = 6.0, kShearFy = 2.0e5, kAvy = 1.0e-3, kVy = kShearFy * kAvy, kWy = 2 * kVy / kSpan;

std::string MemberBetweenFixedNodes(const std::string& kind, double w)
{
    using input_lines::Num;
    const double V = w * kSpan / 2, M = w * kSpan * kSpan / 12;
    return InputFile({
        "Node 1 0 0 0",
        "Node 2 " + Num(kSpan) + " 0 0",
        "Node 3 0 2 0",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "DOF 2 -1 -1 -1 -1 -1 -1",
        "DOF 3 -1 0 -1 -1 -1 -1",
        "Material Elastic ELASTIC " + Num(kE) + " 0.25",
        "Material Bilinear02 SHEAR " + Num(kE) + " 0 " + Num(kShearFy) + " -" + Num(kShearFy) + " 0.25",
        "Section BCSection02 B ELASTIC ELASTIC SHEAR SHEAR ELASTIC 0 0.02 " + Num(kIz) +
            " 1.5e-4 2.0e-4 1.0e-3 1.0e-3 " + Num(kAvy) + " 0",
        "ElementLoad FEF W 2 0 " + Num(V) + " 0 0 0 " + Num(M) + " 0 " + Num(V) + " 0 0 0 " + Num(-M),
        "ElemLoadCase DEAD W 1.0",
        "Element " + kind + " B 1 2 B 0 0 1 DEAD 1.0",
        "Element Truss BAR 1 3 ELASTIC 0.001",
        "LoadPattern NodalLoad NONE 3 0",
        "Analysis Gravity NONE 1.0",
    });
}

}  // namespace

// With no free DOF to take the loads, the pre-step still applies them in 200 equal shares: sub-step
// k brings the share k / 200, and the springs pass their strength at the share wy / w. The run
// stops naming the sub-step that holds that share, ceil(200 wy / w): 167 at 1.2 wy, 199 at 1.01 wy;
// at 2 wy the springs reach Vy exactly at the end of sub-step 100 and are driven past it in 101.
// Below wy the run finishes with the support shears w L / 2.
TEST(PreAnalysis, MemberBetweenFixedNodesStopsAtTheSubStepWhoseShareItsShearSpringsCannotCarry)
{
    struct Case {
        double ratio;  // w / wy
        int stop;      // the sub-step named; 0: the run finishes
    };
    const Case cases[] = {{0.9, 0}, {1.01, 199}, {1.2, 167}, {2.0, 101}};
    for (const char* kind : {"BeamColumn", "BeamColumn02"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + " w/wy = " + input_lines::Num(c.ratio));
            const double w = c.ratio * kWy;
            const EngineRun run = EngineRun::Run(MemberBetweenFixedNodes(kind, w));
            if (c.stop == 0) {
                ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
                const ElementSteps elements(run, 2);
                EXPECT_NEAR(elements.At(0, 0, 10 + 2 * 4), w * kSpan / 2, 1e-9 * kVy);  // Vy_I
                continue;
            }
            EXPECT_EQ(run.exitStatus, 1);
            const std::string all = run.out + run.err;
            EXPECT_NE(all.find("The loads of sub-step " + std::to_string(c.stop) +
                               " of 200 of the element-load pre-step (PreAnalysis) pass what the structure can "
                               "carry!\nElement B: both shear springs along its local y keep "),
                      std::string::npos)
                << all;
            EXPECT_NE(all.find("the member has no shear strength left.\nStructural system is unstable!"),
                      std::string::npos)
                << all;
        }
}
