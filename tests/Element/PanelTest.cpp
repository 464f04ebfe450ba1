// Shear panels run by the engine program from an input file and checked against closed-form
// results, and the panel's kinematics, output lines and refused geometries.
//
// A panel of width W, height H and thickness t on a material of modulus E and Poisson ratio nu
// (G = E / 2(1 + nu)), bottom edge fixed:
//   top edge pushed sideways by P and kept level:  delta = P H / (G t W), shear force P
//   top edge pushed down by P:                     v = P H / (E t W), vertical force -P
//   shear yield of a material of yield stress fy:  shear force fy t W at delta_y = fy H / G
// Records (200 doubles per output step): accumulated deformation of local component i at
// 2 + 2i and its force at 3 + 2i; components: 0 vertical extension, 1 vertical bending,
// 2 horizontal extension, 3 horizontal bending, 4 shear.

#include "Element/Panel.h"
#include "AnalysisMethod/StaticResults.h"
#include "Link/OSigCategory.h"
#include "Material/Elastic.h"
#include "Model/ModelTestSupport.h"
#include "ModelPart/GroupData.h"
#include "Node/SpaceNode.h"

#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace static_results;
using R = Format::PanelRecord;

using namespace input_lines;

namespace {

constexpr double E = 2.0e8, nu = 0.3, G = E / (2 * (1 + nu)), t = 0.01;

// The panel's plane: the width runs along `width`, the height along global Y, the third global
// axis (restrained) is out of plane.
struct Plane {
    const char* what;
    std::array<double, 3> width;
    const char* outOfPlane;  // DOF line flags of the translations: the out-of-plane one is -1
};

const Plane kPlanes[] = {
    {"width along +X", {1, 0, 0}, "0 0 -1"},
    {"width along +Z", {0, 0, 1}, "-1 0 0"},
    {"width along -X", {-1, 0, 0}, "0 0 -1"},
};

struct Size {
    double W, H;
};
const Size kSizes[] = {{4.0, 3.0}, {2.0, 5.0}, {6.0, 1.5}};

std::string At(const Plane& p, double along, double up)
{
    return Num(p.width[0] * along) + " " + Num(up) + " " + Num(p.width[2] * along);
}

// Nodes A (bottom left), B (bottom right), C (top right), D (top left); the panel P1 on A B C D;
// bottom fixed; topFlags the DOF line flags of C and D.
std::vector<std::string> PanelModel(const Plane& p, const Size& s, const std::string& material,
                                    const std::string& topFlags)
{
    return {"Node A " + At(p, 0, 0),
            "Node B " + At(p, s.W, 0),
            "Node C " + At(p, s.W, s.H),
            "Node D " + At(p, 0, s.H),
            "DOF A -1 -1 -1 -1 -1 -1",
            "DOF B -1 -1 -1 -1 -1 -1",
            "DOF C " + topFlags + " -1 -1 -1",
            "DOF D " + topFlags + " -1 -1 -1",
            material,
            "Element Panel P1 A B C D STEEL " + Num(t)};
}

std::string ElasticLine() { return "Material Elastic STEEL " + Num(E) + " " + Num(nu); }

// Half the force at each top node, along the width (lateral) or along Y (vertical).
std::vector<std::string> TopLoad(const Plane& p, double lateral, double vertical)
{
    std::vector<std::string> lines;
    for (const char* node : {"C", "D"})
        lines.push_back("LoadPattern NodalLoad TOP " + std::string(node) + " " + Num(p.width[0] * lateral / 2) + " " +
                        Num(vertical / 2) + " " + Num(p.width[2] * lateral / 2));
    return lines;
}

double Along(const NodeSteps& nodes, int s, int node, const Plane& p)
{
    return nodes.Disp(s, node, 0) * p.width[0] + nodes.Disp(s, node, 2) * p.width[2];
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// A top edge kept level and pushed sideways in three load steps: the panel deflects by
// P H / (G t W) for every width, height and plane, its shear force is the load and its shear
// deformation the top edge's travel; nothing else deforms, and the strain energy is P delta / 2.
TEST(PanelEndToEnd, LateralStiffnessIsGtWOverHWithTheTopEdgeKeptLevel)
{
    const double P = 120.0;
    for (const Plane& p : kPlanes)
        for (const Size& s : kSizes) {
            SCOPED_TRACE(std::string(p.what) + " W " + Num(s.W) + " H " + Num(s.H));
            // UY of the top nodes restrained besides the out-of-plane translation.
            const std::string top = p.outOfPlane[0] == '-' ? "-1 -1 0" : "0 -1 -1";
            std::vector<std::string> lines = Join(PanelModel(p, s, ElasticLine(), top), TopLoad(p, P, 0));
            lines.push_back("Analysis LoadControl TOP 1.0 3");
            const EngineRun run = EngineRun::Run(static_results::InputFile(lines));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const NodeSteps nodes(run, 4);
            const ElementSteps elements(run, 1);
            ASSERT_EQ(nodes.Steps(), 3);
            const double delta = P * s.H / (G * t * s.W);
            for (int step = 0; step < 3; ++step) {
                SCOPED_TRACE(step + 1);
                const double f = (step + 1) / 3.0;
                EXPECT_NEAR(Along(nodes, step, 2, p), f * delta, 1e-12 * delta);
                EXPECT_NEAR(Along(nodes, step, 3, p), f * delta, 1e-12 * delta);
                EXPECT_NEAR(elements.At(step, 0, R::Force(4)), f * P, 1e-9 * P);
                EXPECT_NEAR(elements.At(step, 0, R::Deformation(4)), f * delta, 1e-12 * delta);
                for (int i = 0; i < 4; ++i) {
                    EXPECT_NEAR(elements.At(step, 0, R::Force(i)), 0.0, 1e-9 * P);
                    EXPECT_NEAR(elements.At(step, 0, R::Deformation(i)), 0.0, 1e-12 * delta);
                }
            }
            EXPECT_NEAR(elements.At(2, 0, R::kStrainEnergy), P * delta / 2, 1e-9 * P * delta);
            EXPECT_EQ(elements.At(2, 0, R::kHystereticEnergy), 0.0);
        }
}

// The top edge free and pushed down: it shortens by P H / (E t W) without sway or tilt.
TEST(PanelEndToEnd, AxialStiffnessIsEtWOverH)
{
    const double P = 500.0;
    for (const Plane& p : kPlanes)
        for (const Size& s : kSizes) {
            SCOPED_TRACE(std::string(p.what) + " W " + Num(s.W) + " H " + Num(s.H));
            std::vector<std::string> lines = Join(PanelModel(p, s, ElasticLine(), p.outOfPlane), TopLoad(p, 0, -P));
            lines.push_back("Analysis LoadControl TOP 1.0 1");
            const EngineRun run = EngineRun::Run(static_results::InputFile(lines));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const NodeSteps nodes(run, 4);
            const ElementSteps elements(run, 1);
            const double v = P * s.H / (E * t * s.W);
            for (int node : {2, 3}) {
                EXPECT_NEAR(nodes.Disp(0, node, 1), -v, 1e-12 * v);
                EXPECT_NEAR(Along(nodes, 0, node, p), 0.0, 1e-12 * v);
            }
            EXPECT_NEAR(elements.At(0, 0, R::Force(0)), -P, 1e-9 * P);
            EXPECT_NEAR(elements.At(0, 0, R::Deformation(0)), -v, 1e-12 * v);
            EXPECT_NEAR(elements.At(0, 0, R::Force(4)), 0.0, 1e-9 * P);
        }
}

// A bilinear material (hardening 0) in shear under displacement control of the top edge to
// three yield displacements: the shear force follows G t W delta / H to fy t W at
// delta_y = fy H / G and stays there; the plastic shear deformation is the travel past
// delta_y; the material reports yielding once past it.
TEST(PanelEndToEnd, ShearYieldsAtFyTimesTW)
{
    const double fy = 2.4e5;
    const Size s = {4.0, 3.0};
    const Plane& p = kPlanes[0];
    const double Fy = fy * t * s.W, deltaY = fy * s.H / G;
    const std::string material = "Material Bilinear STEEL " + Num(E) + " 0 " + Num(fy) + " -" + Num(fy) + " " + Num(nu);
    const int steps = 25;
    std::vector<std::string> lines = Join(PanelModel(p, s, material, "0 -1 -1"), TopLoad(p, 1.0, 0));
    lines.push_back("Analysis AbsDispControl TOP 1.0 " + Num(3 * deltaY) + " " + std::to_string(steps) + " C UX");
    const EngineRun run = EngineRun::Run(static_results::InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 4);
    const ElementSteps elements(run, 1);
    ASSERT_EQ(nodes.Steps(), steps);
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(step + 1);
        const double delta = 3 * deltaY * (step + 1) / steps;
        EXPECT_NEAR(nodes.Disp(step, 2, 0), delta, 1e-12);
        EXPECT_NEAR(nodes.Disp(step, 3, 0), delta, 1e-9 * deltaY);
        const double force = delta <= deltaY ? G * t * s.W * delta / s.H : Fy;
        EXPECT_NEAR(elements.At(step, 0, R::Force(4)), force, 1e-5 * Fy);
        EXPECT_NEAR(elements.At(step, 0, R::kPlasticShear), std::max(0.0, delta - deltaY), 1e-5 * deltaY);
        EXPECT_NEAR(elements.At(step, 0, R::kPosPlasticShear), std::max(0.0, delta - deltaY), 1e-5 * deltaY);
        EXPECT_EQ(elements.At(step, 0, R::kStateCode) != 0.0, delta > deltaY);
    }
    EXPECT_NEAR(elements.At(steps - 1, 0, R::MaxForce(4)), Fy, 1e-5 * Fy);
    EXPECT_EQ(elements.At(steps - 1, 0, R::TimeMaxForce(4)), steps);
    EXPECT_NEAR(elements.At(steps - 1, 0, R::kMaxPlasticShear), 2 * deltaY, 1e-5 * deltaY);
    EXPECT_GT(elements.At(steps - 1, 0, R::kHystereticEnergy), 0.0);
}

namespace {

// A panel W = 4 by H = 3 in the X-Y plane at (1, 2, 0) on an elastic material, with its twelve
// DOFs numbered 1 to 12 (UX, UY, UZ of I, J, K, L) so that increments are given in global
// components; energy group "EG", force group "FG".
struct PanelFixture {
    static constexpr double W = 4.0, H = 3.0;
    PanelFixture()
        : i("I", 1, 2, 0), j("J", 1 + W, 2, 0), k("K", 1 + W, 2 + H, 0), l("L", 1, 2 + H, 0), name("STEEL"),
          steel(name, E, nu)
    {
        panel = std::make_unique<Panel>("p1", &i, &j, &k, &l, &steel, t, 1, "eg", "fg", cap.recorder.get());
        Matrix table;
        table.Resize(4, 6);
        for (int n = 0; n < 4; ++n)
            for (int x = 0; x < 3; ++x) table(n, x) = 3 * n + x + 1;
        panel->SetLocationArray(table, {&i, &j, &k, &l});
        groups.AddForceGroup("FG");
        groups.AddEnergyGroup("EG");
    }
    // The local components of a motion u(x, y) of the four corners, through T.
    template <class Motion>
    std::array<double, 5> Deform(Motion motion) const
    {
        const SpaceNode* corners[4] = {&i, &j, &k, &l};
        const Matrix& T = panel->GetTransformation();
        std::array<double, 5> d{};
        for (int c = 0; c < 4; ++c) {
            const std::array<double, 3> u = motion(corners[c]->GetCoord(0), corners[c]->GetCoord(1));
            for (int r = 0; r < 5; ++r)
                for (int x = 0; x < 3; ++x) d[static_cast<size_t>(r)] += T(r, 3 * c + x) * u[static_cast<size_t>(x)];
        }
        return d;
    }

    CapturedRecorder cap;
    SpaceNode i, j, k, l;
    std::string name;
    ::Elastic steel;
    std::unique_ptr<Panel> panel;
    GroupData groups;
    double strainEnergy = 0.0, dampingEnergy = 0.0;
    bool KModified = false, CModified = false;
};

}  // namespace

// The kinematics on their own: rigid motions in the panel's plane deform nothing; a top edge
// moved sideways by delta is a shear deformation delta; a right edge raised by delta is a shear
// deformation delta H / W (the same shear strain delta / W).
TEST(Panel, RigidMotionsDeformNothingAndAShearedTopEdgeGivesItsTravel)
{
    PanelFixture f;
    const double W = PanelFixture::W, H = PanelFixture::H;
    EXPECT_EQ(f.panel->GetWidth(), W);
    EXPECT_EQ(f.panel->GetHeight(), H);
    const double theta = 1e-3, delta = 2e-3;
    const auto translation = f.Deform([](double, double) { return std::array<double, 3>{0.3, -0.7, 0}; });
    const auto rotation = f.Deform([&](double x, double y) {
        return std::array<double, 3>{-theta * (y - 2), theta * (x - 1), 0};
    });
    const auto sheared = f.Deform([&](double, double y) { return std::array<double, 3>{delta * (y - 2) / H, 0, 0}; });
    const auto raised = f.Deform([&](double x, double) { return std::array<double, 3>{0, delta * (x - 1) / W, 0}; });
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(translation[static_cast<size_t>(r)], 0.0, 1e-15);
        EXPECT_NEAR(rotation[static_cast<size_t>(r)], 0.0, 1e-15);
        EXPECT_NEAR(sheared[static_cast<size_t>(r)], r == 4 ? delta : 0.0, 1e-15);
        EXPECT_NEAR(raised[static_cast<size_t>(r)], r == 4 ? delta * H / W : 0.0, 1e-15);
    }
}

// A top edge moved sideways by delta: the shear force V = G t W delta / H; the nodal forces are
// V/2 along X at each top node (-V/2 at the bottom) and the couple of H/W V/2 pairs that balances
// them, and they equal K d; the force group gets the top nodes' total (V, 0, 0), the energy group
// and the strain energy V delta / 2. With velocity v of the top edge and Rayleigh factors a, b the
// damping shear force is (a + b) k v, shared the same way.
TEST(Panel, ShearedTopEdgeForcesAgreeWithTheStiffnessAndFillTheGroups)
{
    PanelFixture f;
    const double W = PanelFixture::W, H = PanelFixture::H;
    const double delta = 1e-3, V = G * t * W * delta / H;
    const std::array<double, 12> d = {0, 0, 0, 0, 0, 0, delta, 0, 0, delta, 0, 0};
    const std::array<double, 12> v = {0, 0, 0, 0, 0, 0, 0.2, 0, 0, 0.2, 0, 0};
    const std::array<double, 12> dv = {};
    const double a = 0.01, b = 0.03;
    f.panel->UpdateDynamicState(f.strainEnergy, f.dampingEnergy, f.groups, f.KModified, f.CModified, d.data(), v.data(),
                                dv.data(), a, b, 1);
    EXPECT_FALSE(f.KModified);
    EXPECT_NEAR(f.panel->GetResponse(0, 4), V, 1e-9 * V);
    EXPECT_NEAR(f.panel->GetResponse(1, 4), delta, 1e-18);
    EXPECT_EQ(f.panel->GetResponse(2, 0), 0.0);

    const double expected[12] = {-V / 2, -H / W * V / 2, 0, -V / 2, H / W * V / 2,  0,
                                 V / 2,  H / W * V / 2,  0, V / 2,  -H / W * V / 2, 0};
    const Matrix& R = f.panel->GetResistingForce();
    const Matrix& K = f.panel->GetTangentStiffness();
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(R(r, 0), expected[r], 1e-9 * V);
        double Kd = 0.0;
        for (int c = 0; c < 12; ++c) Kd += K(r, c) * d[static_cast<size_t>(c)];
        EXPECT_NEAR(R(r, 0), Kd, 1e-9 * V);
    }
    EXPECT_NEAR(f.groups.forceSumX[0], V, 1e-9 * V);
    EXPECT_NEAR(f.groups.forceSumY[0], 0.0, 1e-9 * V);
    EXPECT_NEAR(f.groups.forceSumZ[0], 0.0, 1e-9 * V);
    EXPECT_NEAR(f.groups.energySum[0], V * delta / 2, 1e-9 * V * delta);
    EXPECT_NEAR(f.strainEnergy, V * delta / 2, 1e-9 * V * delta);

    const double Vd = (a + b) * (G * t * W / H) * 0.2;
    const Matrix& Fd = f.panel->GetDampingForce();
    EXPECT_NEAR(Fd(6, 0), Vd / 2, 1e-9 * Vd);
    EXPECT_NEAR(Fd(1, 0), -H / W * Vd / 2, 1e-9 * Vd);
    EXPECT_NEAR(f.dampingEnergy, Vd * delta / 2, 1e-9 * Vd * delta);
    f.panel->CommitState();
    EXPECT_EQ(f.panel->GetDampingForce()(6, 0), 0.0);
}

TEST(Panel, OutputCategoryHasForceDeformationAndPlasticDeformationOfTheFiveComponents)
{
    PanelFixture f;
    OSigCategory* category = nullptr;
    f.panel->CreateOutputCategory(category);
    std::unique_ptr<OSigCategory> owner(category);
    EXPECT_EQ(category->GetName(), "P1");
    ASSERT_EQ(category->GetChildCount(), 3);
    const char* kinds[3] = {"FORCE", "DEFORMATION", "PLASTIC DEFORMATION"};
    const char* labels[5] = {"Vertical Force", "Vertical Bending", "Horizontal Force", "Horiaontal Bending", "Shear"};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(category->GetChild(c)->GetName(), kinds[c]);
        ASSERT_EQ(category->GetChild(c)->GetLabelCount(), 5);
        for (int n = 0; n < 5; ++n) EXPECT_EQ(category->GetChild(c)->GetLabel(n), labels[n]);
    }
}

// A missing third node stops the run with one node message, before the material is looked up.
TEST(PanelEndToEnd, AMissingNodeIsReportedOnceBeforeTheMaterial)
{
    const EngineRun run = EngineRun::Run("KORVAL\nT\nkN\nm\nNode A 0 0 0\nNode B 4 0 0\nNode D 0 3 0\n"
                                         "Element Panel P1 A B C D NOSUCH 0.01\nSTOP\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(Count(run.err, "End Node assigned error in Element P1!\nExit execute!"), 1) << run.err;
    EXPECT_EQ(run.err.find("Material assigned error"), std::string::npos) << run.err;
}

// Width or height 0: the warning, then the run stops.
TEST(PanelEndToEnd, APanelWithoutWidthOrHeightStopsTheRun)
{
    struct Case {
        const char* what;
        const char* nodes;
        const char* warning;
    };
    const Case cases[] = {
        {"four nodes on one vertical line", "Node A 0 0 0\nNode B 0 0 0\nNode C 0 3 0\nNode D 0 3 0\n",
         "\n Warning: Width = 0 in Panel Element P1!\n"},
        {"four nodes on one horizontal line", "Node A 0 0 0\nNode B 4 0 0\nNode C 4 0 0\nNode D 0 0 0\n",
         "\n Warning: Height = 0 in Panel Element P1!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EngineRun run = EngineRun::Run(std::string("KORVAL\nT\nkN\nm\n") + c.nodes + ElasticLine() +
                                             "\nElement Panel P1 A B C D STEEL 0.01\nSTOP\n");
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.out.find(c.warning), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("P1!\nExit execute!"), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("are not in the shape of a parallelogram"), std::string::npos);
    }
}

// Nodes listed across the diagonal are warned about once, and the input goes on to its end; a
// rectangle in order is not.
TEST(PanelEndToEnd, NodesOutOfOrderAreWarnedAboutOnce)
{
    const std::string head =
        "KORVAL\nT\nkN\nm\nNode A 0 0 0\nNode B 4 0 0\nNode C 4 0 3\nNode D 0 0 3\n" + ElasticLine() + "\n";
    const EngineRun crossed = EngineRun::Run(head + "Element Panel P1 A B D C STEEL 0.01\nSTOP\n");
    EXPECT_NE(crossed.out.find(" Input Complete!\n"), std::string::npos) << crossed.out;
    EXPECT_EQ(Count(crossed.out, "\n Warning: Panel Element P1 are not in the shape of a parallelogram!\n"
                                 "          Or the 4 nodes of this element are not coplanar!\n"),
              1)
        << crossed.out;
    EXPECT_EQ(crossed.out.find("Press any key"), std::string::npos) << crossed.out;
    const EngineRun inOrder = EngineRun::Run(head + "Element Panel P1 A B C D STEEL 0.01\nSTOP\n");
    EXPECT_NE(inOrder.out.find(" Input Complete!\n"), std::string::npos) << inOrder.out;
    EXPECT_EQ(inOrder.out.find("parallelogram"), std::string::npos) << inOrder.out;
}

namespace {

// The numbers of a fixed-width line after its first `skip` characters, in fields of `width`.
std::vector<double> Fields(const std::string& line, std::size_t skip, std::size_t width)
{
    std::vector<double> values;
    for (std::size_t at = skip; at + width <= line.size(); at += width)
        values.push_back(std::stod(line.substr(at, width)));
    return values;
}

std::string LineAfter(const std::string& text, const std::string& head)
{
    const std::size_t at = text.find(head);
    if (at == std::string::npos) return {};
    const std::size_t start = at + head.size();
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

// The model echo, the ".Element" line, the envelope line and the history line of a panel pushed
// sideways in two steps (W = 4, H = 3), each in its columns.
TEST(PanelEndToEnd, EchoElementEnvelopeAndHistoryLines)
{
    const double P = 120.0;
    const Plane& p = kPlanes[0];
    const Size s = {4.0, 3.0};
    std::vector<std::string> lines = Join(PanelModel(p, s, ElasticLine(), "0 -1 -1"), TopLoad(p, P, 0));
    lines.push_back("Analysis LoadControl TOP 1.0 2");
    lines.push_back("Output OutFlag 1 1 0 0 1");
    lines.push_back("Output ElementFile hist.txt P1");
    const EngineRun run = EngineRun::Run(static_results::InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const double delta = P * s.H / (G * t * s.W);

    EXPECT_NE(run.ReadText(".Echo").find("   P1        Panel          I=A J=B K=C L=D Mat.=STEEL T=1.000E-02  E_Gp=0 "
                                         "F_Gp=0\n                            OutCode=1 W=4.000E+00  H=3.000E+00 \n"),
              std::string::npos)
        << run.ReadText(".Echo");

    const std::string element = run.ReadText(".Element");
    const std::string heads = "\n  Panel Element\n  Elem.     Shear        Shear        Shear           Plastic Shear";
    EXPECT_EQ(Count(element, heads), 2) << element;
    const std::size_t second = element.rfind("\n  P1          0     ");
    ASSERT_NE(second, std::string::npos) << element;
    const std::string line = element.substr(second + 1, element.find('\n', second + 1) - second - 1);
    const std::vector<double> v = Fields(line, 20, 13);
    ASSERT_EQ(v.size(), 16u) << line;
    EXPECT_NEAR(v[0], delta, 1e-3 * delta);  // shear deformation
    EXPECT_NEAR(v[1], P, 1e-3 * P);          // shear force
    for (int k = 2; k < 13; ++k) EXPECT_EQ(v[static_cast<size_t>(k)], 0.0) << k;
    EXPECT_NEAR(v[13], P * delta / 2, 1e-3 * P * delta);  // strain energy

    const std::string envelope = LineAfter(run.ReadText(".ElemEnvelope"), "\n  P1   ");
    // Eleven groups " %13.3E%10.3f%13.3E%10.3f" after the tag.
    ASSERT_EQ(envelope.size(), 11 * 47u) << envelope;
    // Group 1, the shear force: largest P at step 2.
    EXPECT_NEAR(std::stod(envelope.substr(0, 14)), P, 1e-3 * P);
    EXPECT_EQ(std::stod(envelope.substr(14, 10)), 2.0);
    // Group 2, the shear deformation.
    EXPECT_NEAR(std::stod(envelope.substr(47, 14)), delta, 1e-3 * delta);

    const std::string history = ReadFileText(run.folder / "hist.txt");
    EXPECT_EQ(history.rfind("\n\n  P1 : Panel Element\n  Analysis     Shear", 0), 0u) << history;
    const std::string step2 = LineAfter(history, "\n     2.000       0     ");
    const std::vector<double> h = Fields(step2, 0, 13);
    ASSERT_EQ(h.size(), 16u) << history;
    EXPECT_NEAR(h[0], delta, 1e-3 * delta);
    EXPECT_NEAR(h[1], P, 1e-3 * P);
    EXPECT_NEAR(h[13], P * delta / 2, 1e-3 * P * delta);
}

// The record layout: time, state code, (deformation, force) pairs of the five components from 2,
// the plastic shear group at 12 to 18, eight extremes per component from 19, energies at 59; the
// history line reads 0, 1, 10, 11, 12, 13, 14, 2 to 9, 59, 60, 61.
TEST(Panel, RecordLayout)
{
    const int history[] = {R::kTime,
                           R::kStateCode,
                           R::Deformation(4),
                           R::Force(4),
                           R::kPlasticShear,
                           R::kPosPlasticShear,
                           R::kNegPlasticShear,
                           R::Deformation(0),
                           R::Force(0),
                           R::Deformation(3),
                           R::Force(3),
                           R::kStrainEnergy,
                           R::kHystereticEnergy,
                           R::kDampingEnergy};
    EXPECT_EQ(std::vector<int>(std::begin(history), std::end(history)),
              (std::vector<int>{0, 1, 10, 11, 12, 13, 14, 2, 3, 8, 9, 59, 60, 61}));
    EXPECT_EQ(R::kMaxPlasticShear, 15);
    EXPECT_EQ(R::kTimeMinPlasticShear, 18);
    EXPECT_EQ(R::MaxForce(0), 19);
    EXPECT_EQ(R::TimeMinDeformation(0), 26);
    EXPECT_EQ(R::MaxForce(4), 51);
    EXPECT_EQ(R::TimeMinDeformation(4), 58);
}
