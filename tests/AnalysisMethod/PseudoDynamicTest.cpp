// Host-driven and simulated pseudo-dynamic tests on an SDOF (node 2, UX, mass m) whose specimen
// is played by an in-process laboratory. Checked against the SDOF recurrence of the scheme
// written out here (the effective stiffness keeps the specimen's initial stiffness estimate; the
// measured force enters the unbalance, which is carried to the next step), against the engine's
// own Newmark run where both schemes coincide, and against the exchange protocol.

#include "AnalysisMethod/DynamicResults.h"
#include "AnalysisMethod/PseudoDynamicNewmark.h"
#include "DOFNumberer/DOFNumberer.h"
#include "Format/StepFileReader.h"
#include "Link/OSigCategory.h"
#include "Node/Node.h"
#include "SystemEquation/SpaceSysEquation.h"
#include "Utility/Matrix.h"
#include "support/LabHost.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace dynamic_results;

namespace {

constexpr double kMass = 300.0;
constexpr double kK = 1.0e5;  // the specimen's stiffness
constexpr double kDt = 0.005;
constexpr int kSteps = 120;
constexpr double kFactor = 2.0;

double Harmonic(double t) { return std::sin(9.0 * t) + 0.5 * std::sin(23.0 * t); }

std::string GroundRecord()
{
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; i <= kSteps + 2; ++i) samples.push_back({i * kDt, Harmonic(i * kDt)});
    return Record(samples);
}

std::string AnalysisLine(const char* scheme, double alpha)
{
    char line[200];
    std::snprintf(line, sizeof line, "Analysis Dynamic %s EQ %g None 0 None 0 %g %d %g 0", scheme, kFactor, kDt, kSteps,
                  alpha);
    return line;
}

// Node 1 fixed, node 2 free in UX with the mass; the stiffness between them is given by the
// caller's element lines (material "S" is elastic with E = kK: a bar of area a has EA/L = a kK).
std::vector<std::string> SDOF(const std::vector<std::string>& stiffness)
{
    std::vector<std::string> lines = {"Node 1 0 0 0",
                                      "Node 2 1 0 0",
                                      "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1",
                                      "Mass 2 300",
                                      "Material Elastic S 1.0e5",
                                      "LoadPattern GroundAccel EQ eq.txt 1 1"};
    lines.insert(lines.end(), stiffness.begin(), stiffness.end());
    return lines;
}

// UX of one node at every output step of a run of the model at modelPath.
std::vector<double> History(const std::string& modelPath, int numNodes, int node)
{
    Format::StepFileReader reader = Format::StepFileReader::Nodes(modelPath, numNodes);
    std::vector<double> u;
    std::vector<double> record;
    for (std::int64_t s = 0; s < reader.Steps(); ++s) {
        const Format::ReadStatus status = reader.Read(s, node, record);
        if (!status) ADD_FAILURE() << status.Message();
        u.push_back(record[Format::NodeRecord::Response(0, 0)]);
    }
    return u;
}

double Peak(const std::vector<double>& u)
{
    double peak = 0.0;
    for (double x : u) peak = std::max(peak, std::fabs(x));
    return peak;
}

// The scheme on one equation: effective stiffness k0 + cM m; the resisting force at u is
// elementForce(u) (what the model's own elements give) plus the laboratory's force, which crosses
// the interface in single precision both ways.
std::vector<double> Recurrence(double k0, const std::function<double(double)>& elementForce,
                               const LabHost::Specimen& laboratory, double alpha)
{
    const double cM = 4.0 / (kDt * kDt) + 2.0 * alpha / kDt, cC = 2.0 / kDt, c4 = 4.0 / kDt;
    const double cV = 4.0 / kDt + 2.0 * alpha, cD = kDt * kDt / 4.0;
    auto force = [&](double u) {
        const float measured = static_cast<float>(laboratory(static_cast<float>(u)));
        return elementForce(u) + static_cast<double>(measured);
    };
    double u = 0, v = 0, a = 0, R = 0, agBefore = 0;
    double FsOld = force(0.0);
    std::vector<double> history;
    double t = 0.0;
    for (int i = 1; i <= kSteps; ++i) {
        t += kDt;
        const double ag = kFactor * Harmonic(t);
        const double P = R - (ag - agBefore) * kMass + (cV * v + 2.0 * a) * kMass;
        agBefore = ag;
        const double du = P / (k0 + cM * kMass);
        const double dv = cC * du - 2.0 * v, da = du / cD - c4 * v - 2.0 * a;
        v += dv, a += da, u += du;
        const double FsNew = force(u);
        R = P - (FsNew - FsOld) - cM * kMass * du;
        FsOld = FsNew;
        history.push_back(u);
    }
    return history;
}

void ExpectSame(const std::vector<double>& got, const std::vector<double>& want, double tolerance, int from = 0,
                int to = kSteps)
{
    ASSERT_EQ(got.size(), want.size());
    for (int s = from; s < to && s < static_cast<int>(got.size()); ++s)
        EXPECT_NEAR(got[s], want[s], tolerance) << "step " << s + 1;
}

struct HostedOutcome {
    int status = -1;
    std::vector<double> u;
    std::string out, err;
};

// The SDOF with the given stiffness lines, run as a host-driven test with the laboratory.
HostedOutcome RunHosted(const std::vector<std::string>& stiffness, const LabHost::Specimen& laboratory, double alpha,
                        const std::function<void(LabHost&)>& prepare = {})
{
    HostedEngine run(dynamic_results::InputFile(With(SDOF(stiffness), {AnalysisLine("PseudoDynamic01", alpha)})),
                     {{"eq.txt", GroundRecord()}});
    HostedOutcome r;
    {
        LabHost host(run.engine, 1, laboratory);
        if (prepare) prepare(host);
        r.status = run.Run(&host);
    }
    r.u = History(run.modelPath, 2, 1);
    r.out = run.out;
    r.err = run.err;
    return r;
}

}  // namespace

// The scheme with the unbalance carried over, whatever the share of the model's own stiffness in
// the force: a bar of stiffness k in the model as the estimate, the laboratory adding a linear
// or a yielding spring of its own.
TEST(PseudoDynamicTest, FollowsTheSDOFRecurrenceOfTheScheme)
{
    struct Case {
        const char* name;
        double alpha;
        std::function<LabHost::Specimen()> laboratory;
    };
    const Case cases[] = {
        {"linear spring 0.5 k, undamped", 0.0, [] { return LinearSpring(0.5 * kK); }},
        {"linear spring 0.5 k, mass-proportional damping", 0.8, [] { return LinearSpring(0.5 * kK); }},
        {"yielding spring", 0.0, [] { return BilinearSpring(kK, 250.0, 0.02); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostedOutcome run = RunHosted({"Element Truss K 1 2 S 1"}, c.laboratory(), c.alpha);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<double> want = Recurrence(
            kK, [](double u) { return kK * u; }, c.laboratory(), c.alpha);
        ASSERT_GT(Peak(want), 0.0);
        // The recurrence repeats the scheme operation for operation: only rounding may differ.
        ExpectSame(run.u, want, 1e-9 * Peak(want));
        EXPECT_NE(run.out.find(" Substructural Pseudo-dynamic Analysis has succeeded!"), std::string::npos);
    }
}

namespace {

std::vector<double> ReadDoubles(const std::filesystem::path& file)
{
    const std::string bytes = ReadFileText(file);
    std::vector<double> values(bytes.size() / sizeof(double));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    return values;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        lines.push_back(text.substr(from, at - from + 1));
        from = at + 1;
    }
    return lines;
}

}  // namespace

// What a host sees: one 2024 and one 2025 at the set-up and at every step and nothing else; the
// duration; the test time of each wait summed in single precision; the signals of the equation
// and of the node agreeing with GetNextDisp; one log line per call; one test record per step
// holding the time, the node displacements, the step's measured force and the element record.
TEST(PseudoDynamicTest, ExchangeProtocolSeenByTheHost)
{
    HostedEngine run(
        dynamic_results::InputFile(With(SDOF({"Element Truss K 1 2 S 1"}), {AnalysisLine("PseudoDynamic01", 0.0)})),
        {{"eq.txt", GroundRecord()}});
    std::vector<float> durations, dofSignal, nodeSignal, velocitySignal;
    std::vector<int> prepared;
    LabHost host(run.engine, 1, LinearSpring(0.5 * kK));
    host.probe = [&](AnaEngine& engine, int exchange) {
        if (exchange == 0) {
            engine.PrepareOSigInfo();
            prepared.push_back(engine.GetOSigCategory() != nullptr ? engine.GetOSigCategory()->GetChildCount() : -1);
        }
        durations.push_back(engine.GetDuration());
        OSigSel dof;
        dof.SetLevel(0, 0, 0);
        dof.SetLevel(1, 0, 0);  // "DOF Displacement", equation 1
        dofSignal.push_back(engine.GetOSigValue(dof));
        OSigSel node;
        node.SetLevel(0, 0, 0);
        node.SetLevel(1, 4, 0);  // node 2 (positions 3 and 4 are the nodes)
        node.SetLevel(2, 0, 0);  // DISPLACEMENT, UX
        nodeSignal.push_back(engine.GetOSigValue(node));
    };
    ASSERT_EQ(run.Run(&host), 0) << run.err;
    EXPECT_EQ(run.err.find("Error: KORVAL::"), std::string::npos) << run.err;

    std::vector<int> expected;
    for (int i = 0; i <= kSteps; ++i) expected.insert(expected.end(), {2024, 2025});
    EXPECT_EQ(host.messages, expected);
    ASSERT_EQ(static_cast<int>(host.times.size()), kSteps + 1);
    // The root: three DOF categories, two nodes, one element.
    EXPECT_EQ(prepared, std::vector<int>{6});
    float time = 0.0f;
    EXPECT_EQ(host.times[0], 0.0f);
    for (int i = 1; i <= kSteps; ++i) {
        time += static_cast<float>(kDt);
        EXPECT_EQ(host.times[i], time) << i;
    }
    for (float d : durations) EXPECT_EQ(d, static_cast<float>(kSteps * kDt));
    const std::vector<double> u = History(run.modelPath, 2, 1);
    ASSERT_EQ(static_cast<int>(u.size()), kSteps);
    for (int i = 0; i <= kSteps; ++i) {
        EXPECT_EQ(dofSignal[i], host.displacements[i]) << i;
        EXPECT_EQ(nodeSignal[i], host.displacements[i]) << i;
        if (i > 0) {
            EXPECT_EQ(host.displacements[i], static_cast<float>(u[i - 1])) << i;
        }
    }

    EXPECT_NE(ReadFileText(run.modelPath + ".Echo")
                  .find("Substructural Pseudo-dynamic Analysis: Newmark Method\n"
                        "                       timeStepLen=0.005  totalSteps=120\n"
                        "                       Alpha=0.00000   Beta=0.00000   Beta0=0.00000 \n"
                        "                       Load Pattern X-dir: { EQ 2.000 }\n"),
              std::string::npos);

    // The logs: one line per call, in the working folder under their base names.
    const std::vector<std::string> disp = Lines(ReadFileText(run.File(PseudoDynamicNewmark::kDispLog)));
    const std::vector<std::string> force = Lines(ReadFileText(run.File(PseudoDynamicNewmark::kForceLog)));
    ASSERT_EQ(static_cast<int>(disp.size()), kSteps + 1);
    ASSERT_EQ(static_cast<int>(force.size()), kSteps + 1);
    char line[80];
    std::snprintf(line, sizeof line, "T=%-12.4f  Disp[%d]=%13.3E\n", 0.005, 1,
                  static_cast<double>(host.displacements[1]));
    EXPECT_EQ(disp[1], line);
    std::snprintf(line, sizeof line, "T=%-12.4f  Force[%d]=%13.3E\n", 0.005, 1, static_cast<double>(host.forces[1]));
    EXPECT_EQ(force[1], line);
    EXPECT_EQ(disp[0].substr(0, 16), "T=0.0000        ");

    // One record per step: time, 2 x 6 displacements, the one force of the step, one truss record.
    for (int i = 1; i <= kSteps; ++i) {
        const std::vector<double> record = ReadDoubles(run.File("2fbrbfp2bz.showPseudoData" + std::to_string(i)));
        ASSERT_EQ(record.size(), 1u + 12 + 1 + 200) << i;
        EXPECT_EQ(record[0], static_cast<double>(host.times[i])) << i;
        EXPECT_EQ(record[7], u[i - 1]) << i;
        EXPECT_EQ(record[13], static_cast<double>(host.forces[i])) << i;
        EXPECT_TRUE(std::filesystem::exists(run.File("2fbrbfp2bz.fakePseudoData" + std::to_string(i))));
    }
    EXPECT_FALSE(std::filesystem::exists(run.File("2fbrbfp2bz.showPseudoData" + std::to_string(kSteps + 1))));
}

// The console program has no host: the test stops at its start with a fatal message (status 1)
// instead of waiting for ever; the analysis before it keeps its results.
TEST(PseudoDynamicTest, WithoutAHostTheTestStopsInsteadOfWaiting)
{
    const EngineRun run = EngineRun::Run(
        dynamic_results::InputFile(With(SDOF({"Element Truss K 1 2 S 1"}),
                                        {"Analysis ModeShape 1 1 1 0 0", AnalysisLine("PseudoDynamic01", 0.0)})),
        "MODEL", {{"eq.txt", GroundRecord()}});
    EXPECT_EQ(run.exitStatus, 1);
    const std::string message = "no host is connected, so no measured forces can arrive.";
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_NE(run.ReadText(".Echo").find(message), std::string::npos);
    EXPECT_NE(run.out.find("Starting Substructural Pseudo-dynamic Analysis..."), std::string::npos);
    EXPECT_EQ(ModeRecords(run, 2).size(), 1u);  // the mode shapes before it stay
    EXPECT_FALSE(std::filesystem::exists(run.folder / "2fbrbfp2bz.showPseudoData1"));
}

// Host calls with an equation outside 1..equations, or a signal outside the tree (or before it
// exists), are refused: KORVAL reports the error text and answers 0, and nothing is stored or
// logged, so the test runs exactly as without them.
TEST(PseudoDynamicTest, HostArgumentsOutsideTheModelAreRefused)
{
    std::vector<float> answers;
    const HostedOutcome run = RunHosted({"Element Truss K 1 2 S 1"}, LinearSpring(0.5 * kK), 0.0, [&](LabHost& host) {
        host.probe = [&](AnaEngine& engine, int exchange) {
            if (exchange != 1) return;
            OSigSel equation;
            equation.SetLevel(1, 0, 0);
            answers.push_back(engine.GetOSigValue(equation));  // before PrepareOSigInfo
            for (int iDof : {0, -1, 2, 1000}) {
                answers.push_back(engine.GetNextDisp(iDof));
                engine.SetExpRestoringForce(iDof, 1.0e6f);
            }
            engine.PrepareOSigInfo();
            OSigSel bad[6];
            bad[0].SetLevel(1, 6, 0);   // one past the last category (the truss is 5)
            bad[1].SetLevel(1, -1, 0);  // no category
            bad[2].SetLevel(1, 0, 1);   // equation 2 of 1
            bad[3].SetLevel(1, 4, 0);
            bad[3].SetLevel(2, 0, 6);  // a seventh DOF of node 2
            bad[4].SetLevel(1, 4, 0);
            bad[4].SetLevel(2, 3, 0);  // a fourth response of the node
            bad[5].SetLevel(1, 4, 0);  // a node without its response level
            for (const OSigSel& selection : bad) answers.push_back(engine.GetOSigValue(selection));
        };
    });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(answers, std::vector<float>(11, 0.0f));
    auto count = [&](const std::string& text) {
        int n = 0;
        for (std::size_t at = run.err.find(text); at != std::string::npos; at = run.err.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Error: KORVAL:: GetNextDisp(int iDof)\n"), 4);
    EXPECT_EQ(count("Error: KORVAL:: SetExpRestoringForce(int iDof, float force)\n"), 4);
    EXPECT_EQ(count("Error: KORVAL:: GetOSigValue(OSigSel oSigSel)\n"), 7);
    const std::vector<double> want = Recurrence(
        kK, [](double u) { return kK * u; }, LinearSpring(0.5 * kK), 0.0);
    ExpectSame(run.u, want, 1e-9 * Peak(want));
}

namespace {

constexpr int kLargeNodes = 457;  // node "F" fixed, nodes 1..456 free in UX

// 456 equations (node "F" is the last node): node s carries the mass and the specimen (its estimate given by the
// caller's element lines between "F" and s); every other node is a spring of its own.
std::vector<std::string> LargeModel(int s, const std::vector<std::string>& specimen,
                                    const std::vector<std::string>& analyses)
{
    // "F" comes last, so that every numbering of the engine keeps node k at equation k.
    std::vector<std::string> lines;
    for (int k = 1; k <= 456; ++k) {
        const std::string name = std::to_string(k);
        lines.push_back("Node " + name + " 1 0 0");
        lines.push_back("DOF " + name + " 0 -1 -1 -1 -1 -1");
        if (k != s) lines.push_back("Spring " + name + " 1.0e5 0 0 0 0 0");
    }
    lines.push_back("Node F 0 0 0");
    lines.push_back("DOF F -1 -1 -1 -1 -1 -1");
    lines.push_back("Mass " + std::to_string(s) + " 300");
    lines.push_back("Material Elastic S 1.0e5");
    lines.push_back("LoadPattern GroundAccel EQ eq.txt 1 1");
    for (const std::string& line : specimen) lines.push_back(line);
    for (const std::string& line : analyses) lines.push_back(line);
    return lines;
}

// The equation of node s's UX, as the engine numbers the large model.
int EquationOf(int s)
{
    std::vector<std::string> lines =
        LargeModel(s, {"Element Truss K F " + std::to_string(s) + " S 1"}, {"Analysis LoadControl P 1 1"});
    // Numbered without reading the ground record: the numbering does not depend on the loads.
    std::erase(lines, std::string("LoadPattern GroundAccel EQ eq.txt 1 1"));
    lines.push_back("LoadPattern NodalLoad P 1 0 0");
    ModelAnalysis a(lines);
    const Matrix& table = a.analyst->GetNumberer()->GetDOFIDTable();
    return static_cast<int>(table(a.build.model->SearchNode(std::to_string(s)), 0));
}

// "testforce.txt" with the force of every exchange at equation e (451..456), the others 0.
std::string ForceFile(const std::vector<float>& forces, int e, const char* format = "%.9g")
{
    std::string text;
    char number[40];
    for (std::size_t i = 0; i < forces.size(); ++i) {
        text += std::to_string(i * kDt);
        for (int k = 451; k <= 456; ++k) {
            std::snprintf(number, sizeof number, format, k == e ? static_cast<double>(forces[i]) : 0.0);
            text += std::string(k == 451 ? " " : ", ") + number;
        }
        text += "\n";
    }
    return text;
}

}  // namespace

// The simulated test fed with the forces a host gave reproduces the host-driven history; the
// set-up's forces do not reach the first step's record, which holds the six forces of that step.
TEST(PseudoDynamicTest, SimulatedTestReproducesTheHostDrivenOne)
{
    const int s = 453;
    const int e = EquationOf(s);
    ASSERT_EQ(e, s);
    const std::vector<std::string> specimen = {"Element Truss K F " + std::to_string(s) + " S 1"};
    const LabHost::Specimen laboratory = BilinearSpring(0.5 * kK, 150.0, 0.05);

    HostedEngine hosted(dynamic_results::InputFile(LargeModel(s, specimen, {AnalysisLine("PseudoDynamic01", 0.0)})),
                        {{"eq.txt", GroundRecord()}});
    std::vector<float> forces;
    {
        LabHost host(hosted.engine, e, laboratory);
        ASSERT_EQ(hosted.Run(&host), 0) << hosted.err;
        forces = host.forces;
    }
    ASSERT_EQ(static_cast<int>(forces.size()), kSteps + 1);
    const std::vector<double> byHost = History(hosted.modelPath, kLargeNodes, s - 1);
    const std::vector<double> want = Recurrence(
        kK, [](double u) { return kK * u; }, BilinearSpring(0.5 * kK, 150.0, 0.05), 0.0);
    ExpectSame(byHost, want, 1e-9 * Peak(want));

    const EngineRun simulated = EngineRun::Run(
        dynamic_results::InputFile(LargeModel(s, specimen, {AnalysisLine("PseudoPseudoDynamic01", 0.0)})), "MODEL",
        {{"eq.txt", GroundRecord()}, {"testforce.txt", ForceFile(forces, e)}});
    ASSERT_EQ(simulated.exitStatus, 0) << simulated.err;
    EXPECT_NE(simulated.out.find("Starting Substructural Pseudo-pseudo-dynamic Analysis..."), std::string::npos);
    EXPECT_NE(simulated.out.find(" Substructural Pseudo pseudo-dynamic Analysis has succeeded!"), std::string::npos);
    ExpectSame(History(simulated.modelPath, kLargeNodes, s - 1), byHost, 1e-12 * Peak(byHost));
    EXPECT_NE(simulated.ReadText(".Echo").find("Simulation of Substructural Pseudo-dynamic Analysis: Newmark Method\n"
                                               "                       timeStepLen=0.005  totalSteps=120\n"),
              std::string::npos);

    const std::vector<double> first = ReadDoubles(simulated.folder / "2fbrbfp2bz.showPseudoData1");
    ASSERT_EQ(first.size(), 1u + 6 * kLargeNodes + 6 + 200);
    for (int k = 451; k <= 456; ++k)
        EXPECT_EQ(first[1 + 6 * kLargeNodes + (k - 451)], k == e ? static_cast<double>(forces[1]) : 0.0) << k;
    // Each force line read logs six forces: 6 (N + 1) lines.
    EXPECT_EQ(Lines(ReadFileText(simulated.folder / PseudoDynamicNewmark::kForceLog)).size(), 6u * (kSteps + 1));
}

// The simulated test refuses a model without equations 451 to 456 and a missing force file
// before any analysis runs; a force file that ends early or a line without the seven tokens stops
// it at that step, naming the file and the line, with the steps done kept.
TEST(PseudoDynamicTest, SimulatedTestRefusesWhatItCannotRun)
{
    const int s = 453;
    const int e = EquationOf(s);
    const std::vector<std::string> specimen = {"Element Truss K F " + std::to_string(s) + " S 1"};
    const std::string large = dynamic_results::InputFile(
        LargeModel(s, specimen, {"Analysis Gravity", AnalysisLine("PseudoPseudoDynamic01", 0.0)}));
    const std::vector<float> zeros(kSteps + 1, 0.0f);
    struct Case {
        const char* name;
        std::string model;
        std::vector<std::pair<std::string, std::string>> files;
        std::string message;
        int stepsDone;  // -1: refused before any analysis
    };
    std::string full = ForceFile(zeros, e);
    std::string fiveLines, shortThird;
    {
        const std::vector<std::string> lines = Lines(full);
        for (int k = 0; k < 5; ++k) fiveLines += lines[k];
        shortThird = lines[0] + lines[1] + "0.01 1 2 3\n";
        for (std::size_t k = 3; k < lines.size(); ++k) shortThird += lines[k];
    }
    const Case cases[] = {
        {"too few equations",
         dynamic_results::InputFile(With(SDOF({"Element Truss K 1 2 S 1"}),
                                         {"Analysis ModeShape 1 1 1 0 0", AnalysisLine("PseudoPseudoDynamic01", 0.0)})),
         {{"eq.txt", GroundRecord()}, {"testforce.txt", full}},
         "gives the forces of equations 451 to 456,\nbut the model has only 1 equations!\n",
         -1},
        {"no force file", large, {{"eq.txt", GroundRecord()}}, "cannot open its force file\nFile: ", -1},
        {"file ends early",
         large,
         {{"eq.txt", GroundRecord()}, {"testforce.txt", fiveLines}},
         "Error: the force file testforce.txt ends before line 6",
         4},
        {"short line",
         large,
         {{"eq.txt", GroundRecord()}, {"testforce.txt", shortThird}},
         "Error: line 3 of the force file testforce.txt has 4 tokens; it needs seven",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EngineRun run = EngineRun::Run(c.model, "MODEL", c.files);
        ASSERT_EQ(e, s);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.ReadText(".Echo").find(c.message), std::string::npos);
        if (c.stepsDone < 0) {
            // Refused while the analyses were being set up: none has started.
            for (const char* start : {"Starting ModeShape", "Starting Gravity", "Starting Substructural"})
                EXPECT_EQ(run.out.find(start), std::string::npos) << start;
            continue;
        }
        // The gravity analysis's step, then the steps of the test.
        EXPECT_EQ(static_cast<int>(History(run.modelPath, kLargeNodes, s - 1).size()), 1 + c.stepsDone);
        EXPECT_TRUE(std::filesystem::exists(run.folder / ("2fbrbfp2bz.showPseudoData" + std::to_string(c.stepsDone))));
        EXPECT_FALSE(
            std::filesystem::exists(run.folder / ("2fbrbfp2bz.showPseudoData" + std::to_string(c.stepsDone + 1))));
    }
}

// The signal tree of a model of 4 nodes and 2 elements: the three DOF categories, the nodes at
// 3 to 6, the elements at 7 and 8; a selection past them, outside a category's labels or a
// node's DOFs is refused. Building it twice leaves one tree (the first freed).
TEST(PseudoDynamicTest, SignalTreeOfFourNodesAndTwoElements)
{
    ModelAnalysis a({"Node A 0 0 0", "Node B 1 0 0", "Node C 0 1 0", "Node D 1 1 0", "DOF A -1 -1 -1 -1 -1 -1",
                     "DOF B 0 -1 -1 -1 -1 -1", "DOF C -1 -1 -1 -1 -1 -1", "DOF D 0 -1 -1 -1 -1 -1", "Mass B 1",
                     "Mass D 1", "Material Elastic S 1.0e5", "Element Truss T1 A B S 1", "Element Truss T2 C D S 2",
                     "Analysis Dynamic PseudoDynamic01 None 0 None 0 None 0 0.01 100 0 0"});
    SpaceAnalyst& analyst = *a.analyst;
    float value = -7.0f;
    OSigSel first;
    first.SetLevel(1, 0, 0);
    EXPECT_EQ(analyst.GetOSigValue(value, first), -1);  // no tree yet
    float duration = 0.0f;
    EXPECT_EQ(analyst.GetDuration(duration), 1);
    EXPECT_FLOAT_EQ(duration, 1.0f);

    ASSERT_EQ(analyst.PrepareOSigInfo(), 1);
    ASSERT_EQ(analyst.PrepareOSigInfo(), 1);
    ASSERT_NE(a.category, nullptr);
    const OSigCategory& root = *a.category;
    EXPECT_EQ(root.GetName(), "KORVAL");
    ASSERT_EQ(root.GetChildCount(), 9);
    const char* names[9] = {"DOF Displacement", "DOF Velocity", "DOF Acceleration", "A", "B", "C", "D", "T1", "T2"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(root.GetChild(c)->GetName(), names[c]) << c;
    EXPECT_EQ(root.GetChild(1)->GetLabelCount(), 2);
    EXPECT_EQ(root.GetChild(1)->GetLabel(1), "2");
    EXPECT_EQ(root.GetChild(4)->GetChild(2)->GetName(), "ACCELERATION");
    EXPECT_EQ(root.GetChild(4)->GetChild(0)->GetLabel(5), "RZ");

    // Values: velocity of equation 1, node D's UX displacement, T2's force.
    a.build.model->nodes[3]->AddIncrement(0.25, 0.5, 0.75, 0);
    std::vector<double>& v = analyst.GetSystemEquation()->V;
    v.assign(2, 0.0);
    v[0] = 1.5;
    auto read = [&](int c, int l1, int t, int l2, int levels) {
        OSigSel s;
        s.SetLevel(0, 0, 0);
        s.SetLevel(1, c, l1);
        if (levels > 2) s.SetLevel(2, t, l2);
        float out = -7.0f;
        const int status = analyst.GetOSigValue(out, s);
        return std::pair<int, float>{status, out};
    };
    EXPECT_EQ(read(1, 0, 0, 0, 2), (std::pair<int, float>{1, 1.5f}));
    EXPECT_EQ(read(6, 0, 0, 0, 3), (std::pair<int, float>{1, 0.25f}));
    EXPECT_EQ(read(6, 0, 1, 0, 3), (std::pair<int, float>{1, 0.5f}));
    EXPECT_EQ(read(8, 0, 0, 0, 3).first, 1);
    for (auto [c, l1, t, l2, levels] : {std::array<int, 5>{9, 0, 0, 0, 3},
                                        {-1, 0, 0, 0, 2},
                                        {0, 2, 0, 0, 2},
                                        {6, 0, 0, 6, 3},
                                        {6, 0, 3, 0, 3},
                                        {8, 0, 0, 1, 3},
                                        {8, 0, 3, 0, 3}})
        EXPECT_EQ(read(c, l1, t, l2, levels), (std::pair<int, float>{-1, -7.0f}))
            << c << " " << l1 << " " << t << " " << l2;
    delete a.category;
    a.category = nullptr;
}

namespace {

// The specimen's stiffness estimate as a HybridBC along X from node a to node b: its stiffness
// file holds the axial stiffness k (ends I and J), nothing else.
std::string StiffnessFile(const std::string& name, double k)
{
    std::string text = name + "\n";
    char row[400];
    for (int r = 0; r < 12; ++r) {
        std::string line;
        for (int c = 0; c < 12; ++c) {
            double value = 0.0;
            if ((r == 0 || r == 6) && (c == 0 || c == 6)) value = r == c ? k : -k;
            std::snprintf(row, sizeof row, "%s%g", c == 0 ? "" : " ", value);
            line += row;
        }
        text += line + "\n";
    }
    return text;
}

// Newmark's history of the SDOF (node 2 UX) with the given stiffness lines.
std::vector<double> NewmarkHistory(const std::vector<std::string>& stiffness, double alpha)
{
    const EngineRun run =
        EngineRun::Run(dynamic_results::InputFile(With(SDOF(stiffness), {AnalysisLine("Newmark", alpha)})), "MODEL",
                       {{"eq.txt", GroundRecord()}});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return History(run.modelPath, 2, 1);
}

HostedOutcome RunWithSpecimen(const LabHost::Specimen& laboratory, double alpha)
{
    HostedEngine run(dynamic_results::InputFile(
                         With(SDOF({"Element SpecimenBC K 1 2 k.txt"}), {AnalysisLine("PseudoDynamic01", alpha)})),
                     {{"eq.txt", GroundRecord()}, {"k.txt", StiffnessFile("K", kK)}});
    HostedOutcome r;
    {
        LabHost host(run.engine, 1, laboratory);
        r.status = run.Run(&host);
    }
    r.u = History(run.modelPath, 2, 1);
    r.out = run.out;
    r.err = run.err;
    return r;
}

}  // namespace

// A specimen that is a linear spring k, its stiffness estimate a HybridBC of k: the test is the
// engine's Newmark run of the SDOF on an elastic bar k, to the single precision of the interface.
TEST(PseudoDynamicTest, LinearSpecimenMatchesNewmark)
{
    for (double alpha : {0.0, 0.8}) {
        SCOPED_TRACE(alpha);
        const std::vector<double> newmark = NewmarkHistory({"Element Truss K 1 2 S 1"}, alpha);
        const HostedOutcome pseudo = RunWithSpecimen(LinearSpring(kK), alpha);
        ASSERT_EQ(pseudo.status, 0) << pseudo.err;
        ASSERT_GT(Peak(newmark), 0.0);
        ExpectSame(pseudo.u, newmark, 1e-5 * Peak(newmark));
    }
}

// A yielding specimen: Newmark's run with the same law (a Bilinear bar) up to and including the
// step of first yield; after it the schemes part by design (Newmark takes the tangent, the test
// keeps the initial stiffness and carries the unbalance), and the test follows the recurrence.
TEST(PseudoDynamicTest, YieldingSpecimenMatchesNewmarkToFirstYieldThenTheRecurrence)
{
    constexpr double fy = 250.0, r = 0.02;
    const std::vector<double> newmark =
        NewmarkHistory({"Material Bilinear Y 1.0e5 0.02 250", "Element Truss K 1 2 Y 1"}, 0.0);
    const HostedOutcome pseudo = RunWithSpecimen(BilinearSpring(kK, fy, r), 0.0);
    ASSERT_EQ(pseudo.status, 0) << pseudo.err;
    int firstYield = 0;
    while (firstYield < kSteps && std::fabs(kK * newmark[firstYield]) <= fy) ++firstYield;
    ASSERT_LT(firstYield, kSteps / 2);  // yields early in the record
    ASSERT_GT(firstYield, 2);
    ExpectSame(pseudo.u, newmark, 1e-5 * Peak(newmark), 0, firstYield + 1);
    const std::vector<double> want = Recurrence(
        kK, [](double) { return 0.0; }, BilinearSpring(kK, fy, r), 0.0);
    ExpectSame(pseudo.u, want, 1e-5 * Peak(want));
    // Past yield the two schemes do part.
    double apart = 0.0;
    for (int s = firstYield + 1; s < kSteps; ++s) apart = std::max(apart, std::fabs(pseudo.u[s] - newmark[s]));
    EXPECT_GT(apart, 1e-4 * Peak(newmark));
}

// The simulated test on the 456-equation model, fed with k u of Newmark's run of the SDOF
// (N + 1 lines), gives Newmark's history.
TEST(PseudoDynamicTest, SimulatedTestOnNewmarkForcesGivesNewmark)
{
    const int s = 454;
    ASSERT_EQ(EquationOf(s), s);
    const std::vector<double> newmark = NewmarkHistory({"Element Truss K 1 2 S 1"}, 0.0);
    std::vector<float> forces = {0.0f};
    for (double u : newmark) forces.push_back(static_cast<float>(kK * u));
    // Full precision in the file: the forces cross the interface as floats anyway.
    const EngineRun simulated = EngineRun::Run(
        dynamic_results::InputFile(LargeModel(s, {"Element SpecimenBC K F " + std::to_string(s) + " k.txt"},
                                              {AnalysisLine("PseudoPseudoDynamic01", 0.0)})),
        "MODEL",
        {{"eq.txt", GroundRecord()}, {"k.txt", StiffnessFile("K", kK)}, {"testforce.txt", ForceFile(forces, s)}});
    ASSERT_EQ(simulated.exitStatus, 0) << simulated.err;
    ExpectSame(History(simulated.modelPath, kLargeNodes, s - 1), newmark, 1e-5 * Peak(newmark));
}
