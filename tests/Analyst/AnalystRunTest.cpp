// The analyst: method kinds, run order and the dynamic vectors, the hybrid-test operations, the
// analysis header of the echo file, and the base operations every method shares.

#include "AnalysisMethod/AnalysisMethod.h"
#include "AnalysisMethod/GenAbsDispControl.h"
#include "AnalysisMethod/Pushover.h"
#include "AnalysisMethod/StaticResults.h"
#include "Analyst/SpaceAnalyst.h"
#include "Model/SpaceModel.h"
#include "SystemEquation/SpaceSysEquation.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using static_results::InputFile;

namespace {

// Node 1 is fixed in all six directions and node 2 is free in UX alone, so the model has exactly
// one equation, numbered 0. The tests copy these lines and append their own Analysis lines, which
// name the pattern P defined here. Freeing another direction would change the equation count, the
// DOF table and the controlled equation they check.
const std::vector<std::string> kBar = {"Node 1 0 0 0",
                                       "Node 2 2 0 0",
                                       "DOF 1 -1 -1 -1 -1 -1 -1",
                                       "DOF 2 0 -1 -1 -1 -1 -1",
                                       "Material Elastic E 2.0e8",
                                       "Element Truss T1 1 2 E 0.001",
                                       "LoadPattern NodalLoad P 2 100 0"};

// A method that notes what it found when it ran: the first velocity entry, which it then marks.
class ProbeMethod : public AnalysisMethod {
public:
    // The log is kept by reference and the tag as a bare pointer, so both must still exist
    // whenever Analyze runs. The step count matters just to the output counts, since Analyze here
    // performs no steps.
    ProbeMethod(SpaceModel* model, SystemEquation* sysEQ, std::vector<std::string>& log, const char* tag, int steps = 1)
        : AnalysisMethod(model, sysEQ, steps, 0), log(log), tag(tag)
    {
    }
    void AddLoadPattern(LoadPattern*, double) override {}
    // The method works as a tracer. It reads the entry left in the shared velocity vector, records
    // it with its own place in the run order, then leaves 7.0 behind. A later probe that finds 0.0
    // knows the vector was reset in between; one that finds anything else knows it was carried
    // over.
    void Analyze(int position) override
    {
        std::string entry = std::string(tag) + "@" + std::to_string(position) + ":";
        // The size is tested before the first entry is read, so a probe that runs with no velocity
        // vector logs "none" and does not index an empty one.
        if (sysEQ->V.empty())
            entry += "none";
        else
            entry += sysEQ->V[0] == 0.0 ? "fresh" : "kept";
        // The mark must come after the reading above; set earlier, it would make a reset vector
        // look kept.
        if (!sysEQ->V.empty()) sysEQ->V[0] = 7.0;
        log.push_back(entry);
    }
    void Print() override {}
    std::vector<std::string>& log;
    const char* tag;
};

}  // namespace

// Modal methods are skipped when the analyst looks back for the previous method. D2 follows M1,
// but the last non-modal method is D1, so the velocities continue. D3 follows M2, but behind that
// lies the static S1, so they start from zero.
TEST(AnalystRun, DynamicVectorsStartAfreshUnlessTheLastNonModalMethodWasDynamic)
{
    std::vector<std::string> lines = kBar;
    lines.push_back("Analysis Gravity P 1");
    ModelAnalysis a(lines);
    SpaceAnalyst& analyst = *a.analyst;
    SpaceModel* model = a.build.model.get();
    // The probes must share the analyst's own equation system, because the vectors it resets or
    // keeps between methods are the ones in there.
    SystemEquation* sysEQ = analyst.GetSystemEquation();
    std::vector<std::string> log;
    // gravity, dynamic, modal, dynamic, static, modal, dynamic
    analyst.AddDynamicMethod(std::make_unique<ProbeMethod>(model, sysEQ, log, "D1"));
    analyst.AddModalMethod(std::make_unique<ProbeMethod>(model, sysEQ, log, "M1"));
    analyst.AddDynamicMethod(std::make_unique<ProbeMethod>(model, sysEQ, log, "D2"));
    analyst.AddStaticMethod(std::make_unique<ProbeMethod>(model, sysEQ, log, "S1"));
    analyst.AddModalMethod(std::make_unique<ProbeMethod>(model, sysEQ, log, "M2"));
    analyst.AddDynamicMethod(std::make_unique<ProbeMethod>(model, sysEQ, log, "D3"));
    ASSERT_EQ(analyst.GetNumMethods(), 7);
    // The gravity analysis from the input lines is method 0, which is why the probes are logged
    // from position 1. It and the probe added through AddStaticMethod share the kind kLinear.
    EXPECT_EQ(analyst.GetMethodKind(0), Analyst::kLinear);
    EXPECT_EQ(analyst.GetMethodKind(1), Analyst::kDynamic);
    EXPECT_EQ(analyst.GetMethodKind(2), Analyst::kModal);
    EXPECT_EQ(analyst.GetMethodKind(4), Analyst::kLinear);
    analyst.Analyze();
    // S1 and M2 still find the mark: a static or modal method does not clear the vectors. They are
    // cleared when D3 is about to run.
    EXPECT_EQ(log, (std::vector<std::string>{"D1@1:fresh", "M1@2:kept", "D2@3:kept", "S1@4:kept", "M2@5:kept",
                                             "D3@6:fresh"}));
    // After the run the current method stays at the last index, 6 of 0 to 6, and does not move one
    // past the end.
    EXPECT_EQ(analyst.GetCurrentMethod(), 6);
}

TEST(AnalystRun, HostOperationsAreNotOfferedByTheStaticMethods)
{
    std::vector<std::string> lines = kBar;
    lines.push_back("Analysis LoadControl P 1 10");
    ModelAnalysis a(lines);
    SpaceAnalyst& analyst = *a.analyst;
    // A recognisable starting value, so that the check after the calls shows that a refused
    // request leaves the caller's variable untouched.
    float value = 5.0f;
    EXPECT_EQ(analyst.GetDuration(value), -1);
    EXPECT_EQ(analyst.GetNextDisp(value, 0), -1);
    EXPECT_EQ(analyst.SetExpRestoringForce(1.0f, 0), -1);
    EXPECT_EQ(analyst.PrepareOSigInfo(), -1);
    EXPECT_EQ(analyst.GetOSigValue(value, OSigSel{}), -1);
    EXPECT_EQ(value, 5.0f);
    int count = 0;
    // Unlike its neighbours this query is answered: it returns 1 for success and writes the number
    // of equations, also 1 for this bar, into its argument.
    EXPECT_EQ(analyst.GetNDof(count), 1);
    EXPECT_EQ(count, 1);
    // The totals are counted before any method runs: 10 steps at the default intervals.
    EXPECT_EQ(analyst.NodeOutputSteps(), 10);
    EXPECT_EQ(analyst.ElementOutputSteps(), 10);
    EXPECT_EQ(analyst.EnergyOutputSteps(), 10);
    EXPECT_EQ(analyst.ForceGroupOutputSteps(), 10);
}

// The code must reach methods that were already created when the line is read, so it cannot simply
// be copied from the model as each Analysis line is met.
TEST(AnalystRun, AGeometricNonlinearityLineAfterTheAnalysesAppliesToThemAll)
{
    std::vector<std::string> lines = kBar;
    lines.push_back("Analysis Gravity P 1");
    lines.push_back("Analysis LoadControl P 1 2");
    lines.push_back("ControlData GeometricNL 2");
    ModelAnalysis a(lines);
    ASSERT_EQ(a.analyst->GetNumMethods(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(a.analyst->GetMethod(i)->GetGeoNLCode(), 2) << i;
    EXPECT_NE(a.build.Echo().find("\t Dimension        = 3\n\t GeometricNLCode  = 2\n"), std::string::npos);
}

TEST(AnalystRun, TheEchoHeaderWritesItsSectionsInOrder)
{
    const std::string separator =
        " --------------------------------------------------------------------------------\n\n";
    // The bar alone: no constraint, spring, fibre, surface, section, rigid end zone or element
    // load section, but the node, DOF ID, lump mass, material and element sections.
    const EngineRun bar = EngineRun::Run(InputFile([] {
        // The shared lines are constant, so a local copy takes the extra analysis.
        std::vector<std::string> lines = kBar;
        lines.push_back("Analysis Gravity P 1");
        return lines;
    }()));
    ASSERT_EQ(bar.exitStatus, 0) << bar.err;
    const std::string echo = bar.ReadText(".Echo");
    // Searching backwards from position 0 can match only at the very start, so the title must open
    // the file.
    EXPECT_EQ(echo.rfind("                                   KORVAL\n", 0), 0u) << echo;
    // In the DOF table a fixed direction prints as 0 and a free one as its equation number counted
    // from 1. Node 2 in UX therefore shows 1, although the code addresses that equation as 0.
    const std::vector<std::string> ordered = {
        " ================================================================================\n"
        " Analysis Title : Test\n Force Unit     : kN\n Length Unit    : m\n" +
            separator + " Control Data\n\n",
        separator + " Analysis Method\n\n   1.Gravity Analysis: Load Pattern: { P 1.000  }\n" + separator +
            " Model Scope\n\n   Model Type             :   3D Model\n",
        "   Num. of Equations      :          1\n   Reqd. Size of K Matrix :       0.00 KB (1)\n" + separator +
            " Node Data\n\n",
        separator +
            " DOF ID Table\n\n   Nodal                 ID Number of Nodal DOF\n"
            "    Tag        UX      UY      UZ      RX      RY      RZ\n"
            " ----------  --------------------------------------------------\n"
            "   1           0       0       0       0       0       0       \n"
            "   2           1       0       0       0       0       0       \n" +
            separator + " Nodal Lump Mass Data\n\n",
        " ------- ------------------------------------------------------------------------\n" + separator +
            " Material Data\n\n",
        separator + " Element Data\n\n",
        separator + " Load Pattern Data\n\n   NodalLoad  P            \n   -------------------------------------\n",
        " --------------------------------------------------------------------------------\n\n Starting Gravity",
    };
    std::size_t at = 0;
    for (const std::string& part : ordered) {
        const std::size_t found = echo.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\n----\n" << echo;
        // The next search begins behind the part just found, so the parts must appear in this
        // order and cannot overlap. A separator already matched at the end of one part is not
        // available to open the next.
        at = found + part.size();
    }
    for (const char* absent : {" Constraint Data", " Nodal Spring Data", " Fiber Data", " InteractionSurface Data",
                               " Section Data", " RigidEndZone Data", " Element Load Data"})
        EXPECT_EQ(echo.find(absent), std::string::npos) << absent;

    // Springs, a diaphragm and masses add their sections; only nodes with a mass above the
    // default appear in the mass table.
    const EngineRun more =
        EngineRun::Run(InputFile({"Node 1 0 0 0", "Node M 4 0 0", "Node D 4 0 1", "DOF 1 -1 -1 -1 -1 -1 -1",
                                  "DOF M 0 -1 0 -1 0 -1", "DOF D 0 -1 0 -1 0 -1", "Mass M 2.5 0 2.5 0 0.5 0",
                                  "Spring M 0 0 1000 0 1000 0", "Constraint Diaphragm F1 M D",
                                  "Material Elastic E 2.0e8", "Element Truss T1 1 D E 0.001", "Analysis Gravity"}));
    ASSERT_EQ(more.exitStatus, 0) << more.err;
    const std::string echo2 = more.ReadText(".Echo");
    const std::size_t constraint = echo2.find(separator + " Constraint Data\n\n   Tag       Type");
    // No assertion of its own is needed: a missing table gives npos, the largest value, and the
    // later comparison with the spring section then fails.
    const std::size_t dofTable = echo2.find(separator + " DOF ID Table\n");
    const std::size_t spring = echo2.find(separator + " Nodal Spring Data\n\n   Tag                  Parameters\n");
    const std::size_t mass = echo2.find(separator + " Nodal Lump Mass Data\n");
    ASSERT_NE(constraint, std::string::npos) << echo2;
    ASSERT_NE(spring, std::string::npos) << echo2;
    EXPECT_LT(constraint, dofTable);
    EXPECT_LT(dofTable, spring);
    EXPECT_LT(spring, mass);
    // A listed node prints all six values, zeros included, in the order of the input line.
    EXPECT_NE(echo2.find("   M       2.500E+00   0.000E+00   2.500E+00   0.000E+00   5.000E-01   0.000E+00\n"),
              std::string::npos)
        << echo2;
    // The section begins with a separator itself, so the search for its end starts past that one.
    // Cutting the table out keeps the tags D and 1 in the other tables from being taken for mass
    // rows.
    const std::size_t massEnd = echo2.find(separator, mass + separator.size());
    const std::string massTable = echo2.substr(mass, massEnd - mass);
    EXPECT_EQ(massTable.find("   D "), std::string::npos) << massTable;
    EXPECT_EQ(massTable.find("   1 "), std::string::npos) << massTable;
}

namespace {

// The member order matters: the equation system is built with the recorder owned by the model
// build, so the build must be declared first and is destroyed last.
struct BaseFixture {
    BaseFixture(int numEq = 5) : build({}), sysEQ(numEq, numEq, *build.recorder) {}
    ModelBuild build;
    SpaceSysEquation sysEQ;
    std::vector<std::string> log;
};

}  // namespace

TEST(AnalysisMethodBase, ZeroAndNormTests)
{
    BaseFixture f;
    ProbeMethod method(f.build.model.get(), &f.sysEQ, f.log, "P");
    std::vector<double> u = {1e-5, -1e-5, 0.0, 1e-6, -1e-5};
    // When all entries are within the limit the result is their number, here 5.
    EXPECT_EQ(method.CheckZeroVector(u.data()), 5);  // exactly 1e-5 counts as zero
    u[3] = 1.00001e-5;
    // An entry over the limit is reported as minus its index, here -3 for entry 3.
    EXPECT_EQ(method.CheckZeroVector(u.data()), -3);
    u[0] = -2.0;
    // Entry 0 gives minus zero, so the result is plain 0, although entry 3 is still over the limit
    // too. A system without equations also gives 0, as checked at the end.
    EXPECT_EQ(method.CheckZeroVector(u.data()), 0);  // read by the callers as not vanished

    std::vector<double> load(5, 0.0), r = {3.0, 4.0, 0.0, 0.0, 0.0};
    // The norm of (3, 4) is exactly 5 and the test is strict, so a norm equal to the tolerance has
    // not converged. The load is zero, so the tolerance acts here as an absolute limit.
    EXPECT_FALSE(method.IsConverged(r.data(), load.data(), 5.0));
    EXPECT_TRUE(method.IsConverged(r.data(), load.data(), 5.0000001));
    r[2] = std::nan("");
    // A comparison with NaN is false, so even a huge tolerance must not accept it. Turning the
    // test round into "not greater than" would let a NaN residual pass as converged.
    EXPECT_FALSE(method.IsConverged(r.data(), load.data(), 1e300));

    std::vector<double> copy(5, 0.0);
    // The destination comes first, then the source and the length.
    method.CopyArray(copy.data(), u.data(), 5);
    EXPECT_EQ(copy, u);

    // No equation at all: nothing to find.
    BaseFixture none(0);
    ProbeMethod empty(none.build.model.get(), &none.sysEQ, none.log, "E");
    EXPECT_EQ(empty.CheckZeroVector(u.data()), 0);
}

// The division drops the remainder: 10 steps give 10/3 = 3 node outputs, 10/4 = 2 element outputs
// and 10/1 = 10 energy outputs. An interval longer than the run, 11, gives none.
TEST(AnalysisMethodBase, OutputCountsDivideTheStepsByEachInterval)
{
    BaseFixture f;
    SpaceModel& model = *f.build.model;
    model.nodeOutInterval = 3;
    model.elemOutInterval = 4;
    model.energyOutInterval = 1;
    model.forceGroupOutInterval = 11;
    ProbeMethod method(&model, &f.sysEQ, f.log, "P", 10);
    const std::map<std::string, int> counts = method.GetOutputCounts();
    EXPECT_EQ(counts,
              (std::map<std::string, int>{{"elementOut", 2}, {"energyOut", 10}, {"forcegroupOut", 0}, {"nodeOut", 3}}));
    float value = 0;
    // The probe overrides none of these, so the refusals come from the base class itself.
    EXPECT_EQ(method.GetDuration(value), -1);
    EXPECT_EQ(method.GetNextDisp(value, 2), -1);
    EXPECT_EQ(method.SetExpRestoringForce(1.0f, 2), -1);
    EXPECT_EQ(method.PrepareOSigInfo(), -1);
    EXPECT_EQ(method.GetOSigValue(value, OSigSel{}), -1);
}

TEST(AnalysisMethodBase, DisplacementControlledMethodsKnowTheirEquationAndIncrement)
{
    std::vector<std::string> lines = kBar;
    lines.push_back("Analysis GenDispControl P 1 0.01 4 2 UX");
    lines.push_back("Analysis Pushover P 1 -0.02 5 2 ux");
    ModelAnalysis a(lines);
    auto* gen = dynamic_cast<GenAbsDispControl*>(a.analyst->GetMethod(0));
    auto* push = dynamic_cast<Pushover*>(a.analyst->GetMethod(1));
    ASSERT_NE(gen, nullptr);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(std::string(gen->GetName()), "AbsDisp Control Analysis");
    EXPECT_EQ(std::string(push->GetName()), "Pushover Analysis");
    // The increment is the target displacement over the number of steps, sign included: 0.01 / 4 =
    // 0.0025 and -0.02 / 5 = -0.004.
    EXPECT_DOUBLE_EQ(gen->GetDispIncrement(), 0.0025);
    EXPECT_DOUBLE_EQ(push->GetDispIncrement(), -0.004);
    // Node 2 in UX is the model's single equation, hence 0. The two input lines spell the
    // direction "UX" and "ux" to show that case does not matter.
    EXPECT_EQ(gen->GetControlledEquation(), 0);
    EXPECT_EQ(push->GetControlledDOF(), 0);
    EXPECT_DOUBLE_EQ(gen->GetTolerance(), 1e-5);
    // The generalised method's own zero test uses the magnitude of its tolerance.
    double u[1] = {1.5e-5};
    // Here 0 means the unbalance is still too large and 1 that it has vanished: 1.5e-5 lies above
    // the tolerance of 1e-5 and 0.9e-5 below it.
    EXPECT_EQ(gen->CheckUnbalance(u), 0);
    u[0] = 0.9e-5;
    EXPECT_EQ(gen->CheckUnbalance(u), 1);
    // Before it runs a pushover counts no output step; the gravity-free totals are the
    // generalised method's four steps.
    EXPECT_EQ(push->GetOutputCounts().at("nodeOut"), 0);
    EXPECT_EQ(a.analyst->NodeOutputSteps(), 4);
}
