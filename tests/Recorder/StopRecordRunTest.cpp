// The stop record the engine writes when a run stops ("<MODEL>.Stop", Format/StopRecord.h), read
// back through the file contract after the engine's own runs: the kind of stop, where the run was,
// and the step, time and equation the stop's message names.

#include "AnalysisMethod/StaticResults.h"
#include "Format/StopRecord.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = Format::StopKind;
using Stage = Format::StopStage;
using static_results::InputFile;

// A bar of fy A = 250 that softens past its yield force (hardening ratio -0.5): no state carries
// a load above it, and every correction changes its stiffness again.
const std::vector<std::string> kSoftBar = {"Node 1 0 0 0",
                                           "Node 2 2 0 0",
                                           "DOF 1 -1 -1 -1 -1 -1 -1",
                                           "DOF 2 0 -1 -1 -1 -1 -1",
                                           "Material Bilinear SOFT 2.0e8 -0.5 2.5e5",
                                           "Element Truss BAR 1 2 SOFT 0.001"};

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The soft bar with a tiny mass under a ground motion whose second step asks 300 of it (the
// inertia carries next to nothing with a time step of 10): the first step is kept, the second
// stays out of balance.
std::string Newmark02PastTheBar()
{
    return InputFile(With(kSoftBar, {"Mass 2 1e-6 0 0", "LoadPattern GroundAccel EQ eq.txt",
                                     "Analysis Dynamic Newmark02 EQ 1.0 None 0 None 0 10 2 0 0"}));
}
const char* const kRecord = "0 0\n10 1e10\n20 3e12\n";

// A fixed-base portal of hinges without hardening (Mp = 300): its mechanism load is 300, passed
// at step 9 of a load control to 1.2 times it.
std::string PortalPastCollapse()
{
    return InputFile({"Node 1 0 0 0", "Node 2 0 4 0", "Node 3 6 4 0", "Node 4 6 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                      "DOF 4 -1 -1 -1 -1 -1 -1", "DOF 2 0 0 -1 -1 -1 0", "DOF 3 0 0 -1 -1 -1 0",
                      "Material Bilinear STEEL 2e8 0 3e5 -3e5 0.3",
                      "Section BCSection COLUMN STEEL 0 1000 2e-4 2e-4 1e-4 1e-3 1e-3 0 0",
                      "Section BCSection BEAM STEEL 0 1000 3e-4 3e-4 1e-4 1e-3 1e-3 0 0",
                      "Element BeamColumn C1 1 2 COLUMN", "Element BeamColumn B1 2 3 BEAM",
                      "Element BeamColumn C2 4 3 COLUMN", "LoadPattern NodalLoad WIND 2 300 0 0",
                      "Analysis LoadControl WIND 1.2 10"});
}

// A column pushed over in two steps of 5 cm whose base moment hinge drops near-vertically while
// its shear stays elastic: along the drop the member's end would have to turn back (a snap-back).
std::string PushedColumnThatSnapsBack()
{
    return InputFile(
        {"Node N1 0 0 0", "Node N2 0 90 0", "DOF N1 -1 -1 -1 -1 -1 -1",
         "Material Fracture02 MZ 217371 197.52 0.2 1 1 1 3.29833 1 3.30333 0 33.0333 0 -1 -1 -3.29833 -1 -3.30333 "
         "0 -33.0333 0",
         "Material Elastic EL 217371 0.2",
         "Section BCSection03 C40 MZ MZ MZ MZ EL EL EL EL EL 0 1600 74666.7 74666.7 360107 10666.7 10666.7 1333.33 "
         "1333.33",
         "Element BeamColumn E1 N1 N2 C40 0 0 1 0 0 0 0 0", "LoadPattern NodalLoad PUSH N2 1 0 0 0 0 0",
         "Analysis Gravity PUSH 0.0", "Analysis Pushover PUSH 1.0 10.0 2 N2 UX", "Output OutFlag 1 1 0 0 0"});
}

// The input reference's fixed-ended beam in two halves: its midspan hinges under the span load of
// 110 kN/m, in the element loads' pre-step.
std::string BeamHalvesPastCollapse()
{
    return InputFile({"Node A 0 0 0", "Node M 3 0 0", "Node B 6 0 0", "DOF A -1 -1 -1 -1 -1 -1",
                      "DOF B -1 -1 -1 0 -1 -1", "DOF M -1 0 -1 -1 -1 0", "Material Bilinear STEEL 2.0e8 0 2.0e5",
                      "Section BCSection BEAM STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0",
                      "ElementLoad FEF W 1 0 165 0 0 0 82.5 0 165 0 0 0 -82.5", "ElemLoadCase DL W 1.0",
                      "Element BeamColumn B1 A M BEAM 0 0 1 DL 1.0", "Element BeamColumn B2 M B BEAM 0 0 1 DL 1.0",
                      "LoadPattern NodalLoad NONE B 0", "Output OutFlag 1 1 0 0 0", "Analysis Gravity NONE 0"});
}

struct Expected {
    Kind kind;
    Stage stage;
    int analysis;
    const char* method;
    int step;
    int steps;
    double time;  // below 0: none
    int equation;
    const char* node;
    const char* dof;
};

}  // namespace

// Each kind of stop, run by the engine: the record names the kind, the analysis (its place and its
// line's method), the step of the stop (with the time of a time history's step) and the equation
// where the message names one, and the message on the error stream names the same.
TEST(StopRecordRun, EachStopIsRecordedAsItsMessageNamesIt)
{
    const struct {
        const char* what;
        std::string model;
        std::vector<std::pair<std::string, std::string>> files;
        Expected expected;
        std::vector<std::string> said;  // texts the error stream holds
    } cases[] = {
        {"a load control step out of balance",
         InputFile(With(kSoftBar, {"LoadPattern NodalLoad P 2 300 0", "Analysis LoadControl P 1.0 2"})),
         {},
         {Kind::kOutOfBalance, Stage::kAnalysis, 1, "LoadControl", 2, 2, -1.0, 1, "2", "UX"},
         {"Fail to converge in Load Control Analysis!",
          "The loads of step 2 of 2 of analysis 1 (Load Control Analysis) are still out of balance after 1000 "
          "corrections: equation 1 (Node 2, DOF UX) by "}},
        {"a Newmark02 step out of balance",
         Newmark02PastTheBar(),
         {{"eq.txt", kRecord}},
         {Kind::kOutOfBalance, Stage::kAnalysis, 1, "Dynamic Newmark02", 2, 2, 20.0, 1, "2", "UX"},
         {"Fail to converge in Dynamic Analysis (Newmark02)!",
          "The loads of step 2 of 2 (time 20.0000) of analysis 1 (Dynamic Analysis (Newmark02)) are still out of "
          "balance after 1000 corrections: equation 1 (Node 2, DOF UX) by "}},
        {"a load control step past the collapse load",
         PortalPastCollapse(),
         {},
         {Kind::kMechanism, Stage::kAnalysis, 1, "LoadControl", 9, 10, -1.0, 3, "2", "RZ"},
         {"The loads of step 9 of 10 of analysis 1 (Load Control Analysis) pass what the structure can carry!",
          "Equation 3 (Node 2, DOF RZ) keeps "}},
        {"a sub-step of the element-load pre-step past the collapse load",
         BeamHalvesPastCollapse(),
         {},
         {Kind::kMechanism, Stage::kPreStep, 0, "", 162, 200, -1.0, 1, "M", "UY"},
         {"The loads of sub-step 162 of 200 of the element-load pre-step (PreAnalysis) pass what the structure can "
          "carry!"}},
        {"an input error",
         InputFile(With(kSoftBar, {"Element Truss T2 1 2 STEL 0.001", "Analysis Gravity NONE 1.0"})),
         {},
         {Kind::kInput, Stage::kBeforeAnalyses, 0, "", 0, 0, -1.0, 0, "", ""},
         {"Material assigned error in Element T2!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EngineRun run = EngineRun::Run(c.model, "MODEL", c.files);
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        for (const std::string& text : c.said) EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
        Format::StopRecord record;
        const Format::ReadStatus read = Format::ReadStopRecord(run.ResultPath(".Stop"), record);
        ASSERT_TRUE(read) << read.Message();
        const Expected& e = c.expected;
        EXPECT_EQ(record.kind, e.kind);
        EXPECT_EQ(record.stage, e.stage);
        EXPECT_EQ(record.analysis, e.analysis);
        EXPECT_EQ(record.method, e.method);
        EXPECT_EQ(record.place.step, e.step);
        EXPECT_EQ(record.place.steps, e.steps);
        EXPECT_EQ(record.place.hasTime, e.time >= 0.0);
        if (e.time >= 0.0) {
            EXPECT_DOUBLE_EQ(record.place.time, e.time);
        }
        EXPECT_EQ(record.place.equation, e.equation);
        EXPECT_EQ(record.place.node, e.node);
        EXPECT_EQ(record.place.dof, e.dof);
    }
}

// A member's base spring that snaps back within a coarse step of a push-over takes the state past
// its drop that the member's end deformations keep: the run completes, leaves no record, and
// removes the one an earlier run that stopped left beside the model.
TEST(StopRecordRun, ACompleteRunLeavesNoRecord)
{
    Format::StopRecord stale;
    stale.kind = Kind::kSection;
    stale.stage = Stage::kAnalysis;
    stale.analysis = 2;
    stale.method = std::string(Format::kPushoverMethod);
    stale.place.step = 1;
    stale.place.steps = 2;
    const EngineRun pushed =
        EngineRun::Run(PushedColumnThatSnapsBack(), "MODEL", {{"MODEL.Stop", Format::StopRecordText(stale)}});
    EXPECT_EQ(pushed.exitStatus, 0) << pushed.err;
    EXPECT_FALSE(pushed.HasResult(".Stop"));
}
