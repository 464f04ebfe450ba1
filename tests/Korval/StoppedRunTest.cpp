// A run that stops on a fatal error once its analysis is running keeps every output step it
// finished: the histories and the step totals of ".BRINEL" are written for those steps as a run
// that completes writes them. The truth is the same column run again, told to stop exactly where
// the stopped run's last whole step was: that run completes, and what it leaves must be what the
// stopped run left.

#include "AnalysisMethod/StaticResults.h"

#include "Format/ResultLayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace static_results;

namespace {

// A column of length 1 and area 1 standing on node 1 (fixed), its top node 2 free along Z alone,
// on a reinforcing-steel law that refuses any compressive strain beyond -0.95 ("Large trial
// compressive strain"): crushed far enough, the run stops on the material's fatal error.
std::vector<std::string> Column(const std::vector<std::string>& more)
{
    std::vector<std::string> lines = {
        "Node 1 0 0 0",
        "Node 2 0 0 1",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "DOF 2 -1 -1 0 -1 -1 -1",
        "Material OpenSeesMaterial ReinforcingSteel BAR 400 600 200000 4000 0.01 0.1 0 0 0 0 0 0 0 0 0.333 18 4 0 0.01",
        "Element Truss T1 1 2 BAR 1",
        "LoadPattern NodalLoad LP 2 0 0 1",
        // Every step of every kind, the text tables and the history tables; two named histories.
        "Output OutFlag 1 1 0 1 1 1 1",
        "Output NodeFile top.txt 2",
        "Output ElementFile bar.txt T1",
    };
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// A time history of the column with a mass on its top under a ground acceleration along Z,
// constant from the start, that the steel cannot carry: the top sinks until the law refuses.
std::vector<std::pair<std::string, std::string>> ConstantGround() { return {{"eq.txt", "0 2000\n10 2000\n"}}; }

std::string Dynamic(int steps)
{
    char line[96];
    std::snprintf(line, sizeof line, "Analysis Dynamic Newmark None 0 None 0 EQ 1 0.002 %d 0 0", steps);
    return line;
}

// The histories and the step totals the stopped run must keep.
void ExpectSameKeptResults(const EngineRun& stopped, const EngineRun& complete)
{
    for (const char* suffix : {".NodeDisRecord", ".ElemRecord"}) {
        SCOPED_TRACE(suffix);
        ASSERT_TRUE(complete.HasResult(suffix));
        ASSERT_TRUE(stopped.HasResult(suffix));
        EXPECT_EQ(stopped.ReadText(suffix), complete.ReadText(suffix));
    }
    for (const char* file : {"top.txt", "bar.txt"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ReadFileText(stopped.folder / file), ReadFileText(complete.folder / file));
    }
    const Format::StepTotals kept = StepTotals(stopped);
    const Format::StepTotals whole = StepTotals(complete);
    EXPECT_EQ(kept.node, whole.node);
    EXPECT_EQ(kept.element, whole.element);
    EXPECT_EQ(kept.energy, whole.energy);
    EXPECT_EQ(kept.forceGroup, whole.forceGroup);
    // The binary steps read back through the result-file readers: the same records, step by step.
    const NodeSteps nodesKept(stopped, 2), nodesWhole(complete, 2);
    const ElementSteps elementsKept(stopped, 1), elementsWhole(complete, 1);
    ASSERT_GE(nodesKept.Steps(), whole.node);
    ASSERT_GE(elementsKept.Steps(), whole.element);
    for (int s = 0; s < whole.node; ++s) {
        EXPECT_EQ(nodesKept.Step(s), nodesWhole.Step(s)) << s;
        EXPECT_EQ(nodesKept.Disp(s, 1, 2), nodesWhole.Disp(s, 1, 2)) << s;
    }
    for (int s = 0; s < whole.element; ++s)
        for (int field : {2, 3}) EXPECT_EQ(elementsKept.At(s, 0, field), elementsWhole.At(s, 0, field)) << s;
    // The envelopes as they stood at the last whole step close the envelope table.
    const std::string envelopes = stopped.ReadText(".NodeEnvelope");
    const std::string last = complete.ReadText(".NodeEnvelope");
    EXPECT_EQ(envelopes.substr(envelopes.rfind("Step:") == std::string::npos ? envelopes.rfind("Time:")
                                                                             : envelopes.rfind("Step:")),
              last.substr(last.rfind("Step:") == std::string::npos ? last.rfind("Time:") : last.rfind("Step:")));
}

}  // namespace

TEST(StoppedRun, AFatalErrorOfARunningAnalysisKeepsTheStepsFinishedBeforeIt)
{
    struct Case {
        const char* what;
        std::vector<std::string> stops;  // the analysis that ends on the material's error
        // The same analysis up to the last whole step, which completes; given the steps kept.
        std::string (*completes)(int keptSteps);
        std::vector<std::pair<std::string, std::string>> files;
        int keptSteps;  // -1: whatever the time history reaches (at least 5)
    };
    const Case cases[] = {
        // Steps of -0.1: step 10 asks the law for strains below -0.95; steps 1 to 9 are whole.
        {"crushed in displacement control",
         {"Analysis AbsDispControl LP 1.0 -1.0 10 2 UZ"},
         [](int kept) {
             char line[96];
             std::snprintf(line, sizeof line, "Analysis AbsDispControl LP 1.0 %.10g %d 2 UZ", -0.1 * kept, kept);
             return std::string(line);
         },
         {},
         9},
        {"a time history that crushes it",
         {"Mass 2 0 0 100", "LoadPattern GroundAccel EQ eq.txt 1 1", Dynamic(2000)},
         [](int kept) { return Dynamic(kept); },
         ConstantGround(),
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EngineRun stopped = EngineRun::Run(InputFile(Column(c.stops)), "MODEL", c.files);
        // The stop itself as before: the law's message, the adapter's, status 1, no success.
        EXPECT_EQ(stopped.exitStatus, 1);
        const std::size_t law = stopped.err.find("Large trial compressive strain\n");
        const std::size_t adapter = stopped.err.find("\nMaterial BAR (ReinforcingSteel) cannot take the strain -9.");
        ASSERT_NE(law, std::string::npos) << stopped.err;
        ASSERT_NE(adapter, std::string::npos) << stopped.err;
        EXPECT_LT(law, adapter);
        EXPECT_NE(stopped.err.find(")!\nExit execute!\n", adapter), std::string::npos) << stopped.err;
        EXPECT_EQ(stopped.out.find("has succeeded"), std::string::npos);
        EXPECT_EQ(stopped.out.find("Analysis Time Elapsed"), std::string::npos);

        ASSERT_TRUE(stopped.HasResult(".BRINEL"));
        const Format::StepTotals kept = StepTotals(stopped);
        if (c.keptSteps >= 0) {
            EXPECT_EQ(kept.node, c.keptSteps);
        }
        ASSERT_GE(kept.node, 5);
        // Every kind is written at every step here: the step being computed is in none of them.
        EXPECT_EQ(kept.element, kept.node);
        EXPECT_EQ(kept.energy, kept.node);
        EXPECT_EQ(kept.forceGroup, kept.node);

        std::vector<std::string> lines(c.stops.begin(), c.stops.end() - 1);
        lines.push_back(c.completes(kept.node));
        const EngineRun whole = EngineRun::Run(InputFile(Column(lines)), "MODEL", c.files);
        ASSERT_EQ(whole.exitStatus, 0) << whole.err;
        ExpectSameKeptResults(stopped, whole);
    }
}
