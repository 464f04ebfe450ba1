// The analysis block written by the analysis-case store, run by the engine program on a small
// model whose other lines are typed here in the form the node writers give them.
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/support/AnalysisTestSupport.h"

#include "Format/ElementLayouts.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

// A bar along X from the fixed node 1 to node 2, which moves in UX only: stiffness EA/L = k,
// mass m at node 2.
constexpr double k = 1000.0, m = 10.0;
const char* const kBar = "Node  1  0  0  0\n"
                         "Node  2  1  0  0\n"
                         "DOF  1  -1 -1 -1 -1 -1 -1\n"
                         "DOF  2  0 -1 -1 -1 -1 -1\n"
                         "Mass  2  10\n"
                         "Material  Elastic  E  1000\n"
                         "Element  Truss  T  1  2  E  1\n";

class AnalysisEngineRunTest : public AnalysisStoreTest {
protected:
    // The nodal loads along X at node 2 that reach the engine: the node writer gives a load
    // pattern line to every load case of the gravity patterns or of the control name sets.
    std::string NodalLoadLines(const std::map<std::string, double>& loads) const
    {
        std::string lines;
        for (const auto& [caseName, fx] : loads) {
            const bool used = store->GravityPatterns().count(caseName) != 0 ||
                              store->LoadControlPatternNames().count(caseName) != 0 ||
                              store->DispControlPatternNames().count(caseName) != 0;
            if (used)
                lines += "LoadPattern  NodalLoad  " + caseName + " 2 " + AnalysisCommand::Real(fx) + " 0 0 0 0 0 \n";
        }
        return lines;
    }

    std::string Model(const std::string& body)
    {
        std::ostringstream analyses;
        store->Write(analyses);
        return "KORVAL\nAnalysis cases\nkN\nm\n" + analyses.str() + kBar + body + "STOP\n";
    }

    // UX of node 2 after each output step.
    static std::vector<double> TipDisplacements(const EngineRun& run)
    {
        Format::StepFileReader reader = Format::StepFileReader::Nodes(run.modelPath, 2);
        std::vector<double> u;
        std::vector<double> record(Format::NodeRecord::kDoubles);
        for (std::int64_t s = 0; s < reader.Steps(); ++s) {
            const Format::ReadStatus status = reader.Read(s, 1, record.data());
            if (!status) ADD_FAILURE() << status.Message();
            u.push_back(record[Format::NodeRecord::Response(0, 0)]);
        }
        return u;
    }
    // A time history "EQ1" of five 0.01 s steps under the record "el.txt" along X, named bare:
    // the record lies beside the model file.
    static std::unique_ptr<NLDynamicAnalysisCommand> RecordBesideTheModel()
    {
        auto eq = std::make_unique<NLDynamicAnalysisCommand>();
        eq->name = "EQ1";
        eq->directions[0].recordFileText = "el.txt";
        eq->directions[0].directionFactor = 1.0F;
        eq->directions[0].timeFactor = 1.0F;
        eq->directions[0].magnitudeFactor = 1.0F;
        eq->stepLength = 0.01F;
        eq->steps = 5;
        return eq;
    }
};

}  // namespace

TEST_F(AnalysisEngineRunTest, TwoGravityCasesRunWithTheLoadsOfBoth)
{
    store->firstNodeName = "1";
    GiveNodalLoad("DL");
    GiveNodalLoad("LL");
    auto g1 = std::make_unique<OneStepNLSAnalysisCommand>();
    g1->name = "G1";
    g1->patternFactors = {{"DL", 1.0F}};
    auto g2 = std::make_unique<OneStepNLSAnalysisCommand>();
    g2->name = "G2";
    g2->patternFactors = {{"LL", 1.5F}};
    ASSERT_TRUE(store->Add(std::move(g1)));
    ASSERT_TRUE(store->Add(std::move(g2)));

    const std::string model = Model(NodalLoadLines({{"DL", 10.0}, {"LL", 4.0}, {"WIND", 7.0}}));
    ASSERT_NE(model.find("LoadPattern  NodalLoad  DL 2 10"), std::string::npos);
    ASSERT_EQ(model.find("WIND"), std::string::npos);
    const EngineRun run = EngineRun::Run(model);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const std::vector<double> u = TipDisplacements(run);
    ASSERT_EQ(u.size(), 2u);
    EXPECT_NEAR(u[0], 10.0 / k, 1e-12);  // the first gravity step carries DL only
}

TEST_F(AnalysisEngineRunTest, ModalLoadControlAndDynamicCasesRunInQueueOrder)
{
    store->firstNodeName = "1";
    store->modelFilePath = "/jobs/frames/MODEL.ipt";
    GiveNodalLoad("PUSH");

    auto lc = std::make_unique<LoadControlNLSAnalysisCommand>();
    lc->name = "LC1";
    lc->patternFactors = {{"PUSH", 2.0F}};
    lc->loadSteps = 4;
    ASSERT_TRUE(store->Add(std::move(lc)));
    auto modes = std::make_unique<ModalAnalysisCommand>();
    modes->name = "M1";
    modes->numberOfModes = 1;
    modes->firstModeId = 1;
    modes->secondModeId = 1;
    modes->firstModeDamping = 0.0F;
    modes->secondModeDamping = 0.0F;
    ASSERT_TRUE(store->Add(std::move(modes)));
    ASSERT_TRUE(store->Add(RecordBesideTheModel()));

    const std::string model = Model(NodalLoadLines({{"PUSH", 5.0}}));
    ASSERT_NE(model.find("Analysis  ModeShape  "), std::string::npos);
    ASSERT_LT(model.find("Analysis  ModeShape  "), model.find("Analysis  LoadControl  "));
    const EngineRun run =
        EngineRun::Run(model, "MODEL", {{"el.txt", "0 1\n0.01 1\n0.02 1\n0.03 1\n0.04 1\n0.05 1\n0.06 1\n"}});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("Warning"), std::string::npos) << run.err;
    // The dynamic analysis found its ground-motion pattern, defined on the line after it.
    EXPECT_NE(run.ReadText(".Echo").find("Load Pattern X-dir: { EQ1_XGNDMOT 1.000 }"), std::string::npos);
    const std::vector<double> u = TipDisplacements(run);
    ASSERT_GE(u.size(), 4u);
    // Load control: the pattern PUSH (5 along X) at factor 2, reached in four steps.
    EXPECT_NEAR(u[3], 2.0 * 5.0 / k, 1e-12);
}

// The program was given the model by a relative path (as from a command line): the path's folder
// is relative to the program's working folder, not to the engine's, which runs in the model's
// folder. The record named beside the model must still be found there.
TEST_F(AnalysisEngineRunTest, ARecordBesideAModelOfARelativePathIsFoundByTheEngine)
{
    store->firstNodeName = "1";
    store->modelFilePath = "jobs/frames/MODEL.ipt";
    ASSERT_TRUE(store->Add(RecordBesideTheModel()));

    const std::string model = Model(NodalLoadLines({}));
    EXPECT_NE(model.find("LoadPattern  GroundAccel  EQ1_XGndMot  el.txt  1  1\n"), std::string::npos) << model;
    const EngineRun run =
        EngineRun::Run(model, "MODEL", {{"el.txt", "0 1\n0.01 1\n0.02 1\n0.03 1\n0.04 1\n0.05 1\n0.06 1\n"}});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_NE(run.ReadText(".Echo").find("Load Pattern X-dir: { EQ1_XGNDMOT 1.000 }"), std::string::npos);
}

TEST_F(AnalysisEngineRunTest, AGravityCaseWithoutLoadsAndADisplacementControlCaseRun)
{
    store->firstNodeName = "1";
    GiveNodalLoad("PUSH");
    auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
    gravity->name = "G1";
    gravity->patternFactors = {{"DL", 1.0F}};  // DL carries no loads: a zero pattern at node 1
    ASSERT_TRUE(store->Add(std::move(gravity)));
    auto push = std::make_unique<DispControlNLSAnalysisCommand>();
    push->name = "P1";
    push->patternFactors = {{"PUSH", 1.0F}};
    push->totalDisplacement = 0.02F;
    push->steps = 4;
    push->monitoredNode = "2";
    push->controlledDof = "UX";
    ASSERT_TRUE(store->Add(std::move(push)));

    const std::string model = Model(NodalLoadLines({{"PUSH", 5.0}}));
    ASSERT_NE(model.find("LoadPattern  NodalLoad  DL 1 0 0 0 0 0 0 \n"), std::string::npos);
    const EngineRun run = EngineRun::Run(model);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const std::vector<double> u = TipDisplacements(run);
    ASSERT_EQ(u.size(), 5u);
    EXPECT_NEAR(u[0], 0.0, 1e-15);
    EXPECT_NEAR(u[4], 0.02, 1e-7);
}
