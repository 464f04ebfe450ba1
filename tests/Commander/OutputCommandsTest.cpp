// Output settings and the geometric-nonlinearity control data.

#include "Analyst/Analyst.h"
#include "Commander/GeoNLCommander.h"
#include "Node/Node.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

namespace {

// The fields stand in the order of the values on an OutFlag line. Read and the table of cases fill
// them by position, so a change of order here must be made in both.
struct Settings {
    int node, elem, envelope, nodeFile, elemFile, energy, forceGroup;
};

Settings Read(const SpaceModel& m)
{
    return {m.nodeOutInterval,   m.elemOutInterval,      m.outFlag, m.nodeFileMode, m.elemFileMode,
            m.energyOutInterval, m.forceGroupOutInterval};
}

}  // namespace

TEST(OutFlagCommand, ValuesAndFallbacks)
{
    struct Case {
        const char* line;
        Settings expected;
    };
    // Values left out keep their defaults, except that the energy and force group intervals follow
    // the element interval when it is given: "2 10 -3" sets both to 10. Values that cannot be used
    // fall back: -3 gives envelope 0, intervals of 0 and the text x give 1, and file mode 7 gives
    // 2. File mode 0 is a valid choice and is kept, as the last case shows.
    const Case cases[] = {
        {nullptr, {1, 1, 0, 2, 2, 1, 1}},
        {"Output OutFlag 5", {5, 1, 0, 2, 2, 1, 1}},
        {"Output OutFlag 2 10 -3", {2, 10, 0, 2, 2, 10, 10}},
        {"Output OutFlag 0 0 4 7 1 3 x", {1, 1, 4, 2, 1, 3, 1}},
        {"output outflag 3 2 1 0 0 5 6", {3, 2, 1, 0, 0, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "no OutFlag line");
        std::vector<std::string> lines = {"Node N1 0 0 0"};
        if (c.line) lines.push_back(c.line);
        ModelBuild build(lines);
        ASSERT_TRUE(build.Build());
        const Settings s = Read(*build.model);
        const Settings& e = c.expected;
        EXPECT_EQ(s.node, e.node);
        EXPECT_EQ(s.elem, e.elem);
        EXPECT_EQ(s.envelope, e.envelope);
        EXPECT_EQ(s.nodeFile, e.nodeFile);
        EXPECT_EQ(s.elemFile, e.elemFile);
        EXPECT_EQ(s.energy, e.energy);
        EXPECT_EQ(s.forceGroup, e.forceGroup);
    }
}

TEST(NodeAbsCommand, MarksKnownNodesAndWarnsAboutOthers)
{
    // The unknown N5 costs only a warning. N2 from the same line is still marked, and the build
    // succeeds.
    ModelBuild build({"Node N1 0 0 0", "Node N2 1 0 0", "Output NodeAbs n2 N5"});
    ASSERT_TRUE(build.Build());
    EXPECT_EQ(build.model->numAbsOutNodes, 1);
    EXPECT_FALSE(build.model->nodes[0]->IsOutput());
    EXPECT_TRUE(build.model->nodes[1]->IsOutput());
    EXPECT_EQ(build.Err(), build.Said(3, "Error node specified in output command: Node N5 doesn't exist!"));
    EXPECT_EQ(build.Out().find("Press any key"), std::string::npos);
}

TEST(NodeRelCommand, PairsDOFsAndWarnings)
{
    // The word "all" turns one node pair into six entries, one for each DOF, so the node index is
    // repeated beside DOFs 0 to 5. The parallel lists must keep equal lengths.
    ModelBuild all({"Node A 0 0 0", "Node B 1 0 0", "Node C 2 0 0", "Output NodeRel all A B"});
    ASSERT_TRUE(all.Build());
    EXPECT_EQ(all.model->numRelOutPairs, 6);
    EXPECT_EQ(all.model->relOutDof, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(all.model->relOutNode2, (std::vector<int>{1, 1, 1, 1, 1, 1}));

    // Nodes are taken two at a time: A with B, then C with A. First nodes are stored as indices 0
    // and 2, and uz is DOF 2 for both pairs.
    ModelBuild two({"Node A 0 0 0", "Node B 1 0 0", "Node C 2 0 0", "Output NodeRel uz A B C A"});
    ASSERT_TRUE(two.Build());
    EXPECT_EQ(two.model->numRelOutPairs, 2);
    EXPECT_EQ(two.model->relOutNode1, (std::vector<int>{0, 2}));
    EXPECT_EQ(two.model->relOutDof, (std::vector<int>{2, 2}));

    // The pair A and X is dropped because X is unknown. B is then left without a partner, which
    // gives a second warning for the same line.
    ModelBuild odd({"Node A 0 0 0", "Node B 1 0 0", "Output NodeRel UX A X B"});
    ASSERT_TRUE(odd.Build());
    EXPECT_EQ(odd.model->numRelOutPairs, 0);
    EXPECT_EQ(odd.Err(), odd.Said(3, "Error node specified in output command: Node X doesn't exist!") +
                             odd.Said(3, "Error node specified in output command!\nNode1: B, lack of Node2!"));

    // A DOF word that is neither All nor a DOF: the line is dropped and the lists stay in step.
    ModelBuild bad({"Node A 0 0 0", "Node B 1 0 0", "Output NodeRel UW A B"});
    ASSERT_TRUE(bad.Build());
    EXPECT_EQ(bad.model->numRelOutPairs, 0);
    EXPECT_TRUE(bad.model->relOutNode1.empty() && bad.model->relOutDof.empty());
    EXPECT_NE(bad.Err().find("UW"), std::string::npos);
}

TEST(OutputFileCommands, UnknownNamesAndDOFWordsWarn)
{
    ModelBuild build({"Node A 0 0 0", "Output NodeFile F1 A Z", "Output ElementFile F2 E1",
                      "Output NodeDofFile F3 A ry A UW Z UX A"});
    ASSERT_TRUE(build.Build());
    EXPECT_EQ(build.Err(), build.Said(2, "Error node specified in output command: Node Z doesn't exist!") +
                               build.Said(3, "Error element specified in output command: Element E1 doesn't exist!") +
                               build.Said(4, "Error DOF specified in output command: Node: A, DOF: UW") +
                               build.Said(4, "Error node specified in output command: Node Z doesn't exist!"));
    // The accepted DOF word is upper-cased in place.
    EXPECT_EQ((*build.builder->Commands()[3])[4], "RY");
}

namespace {

// The smallest analyst that control-data commanders can be executed on.
class ControlAnalyst : public Analyst {
public:
    // Keeps a reference only, so the recorder must outlive the analyst. In the test below it
    // belongs to the build, which is declared first and so destroyed last.
    explicit ControlAnalyst(Recorder& r) : recorder(r) {}
    void Analyze() override {}
    int GetDuration(float&) override { return -1; }
    int GetNextDisp(float&, int) override { return -1; }
    int SetExpRestoringForce(float, int) override { return -1; }
    int PrepareOSigInfo() override { return -1; }
    int GetOSigValue(float&, OSigSel) override { return -1; }
    int GetNDof(int&) override { return -1; }
    // Commands executed on this analyst reach the recorder through here. A const method may hand
    // out a writable reference because constness does not extend to what a reference member refers
    // to.
    Recorder& GetRecorder() const override { return recorder; }
    Recorder& recorder;
};

}  // namespace

TEST(GeometricNLCommand, CodesZeroToTwoAndTheLastLineWins)
{
    ModelBuild build({"ControlData GeometricNL 2", "ControlData GeometricNL 0", "ControlData GeometricNL abc",
                      "ControlData GeometricNL 1", "ControlData GeometricNL 3"});
    // The build succeeds although the last line holds the bad code 3. The code is judged only when
    // the command is executed on an analyst.
    ASSERT_TRUE(build.Build());
    ControlAnalyst analyst(*build.recorder);
    auto& commands = build.builder->GetControlDataCommands();
    ASSERT_EQ(commands.size(), 5u);
    commands[0]->Execute(analyst);
    EXPECT_EQ(analyst.GetGeoNLCode(), 2);
    // Going from 2 back to 0 shows that each line overwrites the code, instead of only raising it
    // or keeping the first.
    commands[1]->Execute(analyst);
    EXPECT_EQ(analyst.GetGeoNLCode(), 0);
    commands[2]->Execute(analyst);  // text reads 0 and is accepted
    EXPECT_EQ(analyst.GetGeoNLCode(), 0);
    commands[3]->Execute(analyst);
    EXPECT_EQ(analyst.GetGeoNLCode(), 1);
    // A fatal error surfaces here as an EngineExit exception, so the test can go on to read the
    // error stream.
    EXPECT_THROW(commands[4]->Execute(analyst), EngineExit);
    // The stream holds this message alone, so the text code abc, read as 0, brought no number
    // warning when its command was executed.
    EXPECT_EQ(build.Err(), "\nCommand error! Command: ControlData, GeometricNL = ?\nExit execute!\n");
}

TEST(GeometricNLCommand, TheEngineStopsOnABadCodeWhereverTheLineStands)
{
    // The input has no analysis line, yet the bad code still ends the run with status 1. "Input
    // Complete!" on standard output shows that the input was read to its end before the stop.
    const EngineRun run = EngineRun::Run("KORVAL\nT\nkN\nm\nNode N1 0 0 0\nControlData GeometricNL 3\nSTOP\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Command error! Command: ControlData, GeometricNL = ?\nExit execute!"), std::string::npos);
    EXPECT_NE(run.out.find(" Input Complete!"), std::string::npos);
}
