// Load patterns, element loads, element load cases, diaphragms and springs.

#include "Constraint/Diaphragm.h"
#include "Inputer/FullFreeFormat.h"
#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/FixedEndForce.h"
#include "LoadPattern/GroundAccel.h"
#include "LoadPattern/NodalLoad.h"
#include "Model/Spring.h"
#include "Node/Node.h"
#include "support/CaptureConsole.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(NodalLoadCommand, LinesOfOnePatternBuildOnePattern)
{
    // Names match in any case, so "p1" adds to P1 and "n1" is N1. Components left out at the end
    // of a line are 0.
    ModelBuild build({"Node N1 0 0 0", "Node N2 1 0 0", "LoadPattern NodalLoad P1 n1 10",
                      "LoadPattern NodalLoad p1 N2 0 0 -5", "LoadPattern NodalLoad P1 N1 0 7"});
    ASSERT_TRUE(build.Build()) << build.Err();
    ASSERT_EQ(build.model->numLoadPatterns, 1);
    LoadPattern& p1 = *build.model->loadPatterns[0];
    EXPECT_EQ(p1.GetName(), "P1");
    // The downcast is unchecked; it holds because every LoadPattern line above is a NodalLoad.
    EXPECT_EQ(static_cast<NodalLoad&>(p1).numLoads, 2);
    EXPECT_DOUBLE_EQ(p1.GetNodalLoad("N1", 0), 0.0);  // the later line for N1 replaces its record
    EXPECT_DOUBLE_EQ(p1.GetNodalLoad("N1", 1), 7.0);
    EXPECT_DOUBLE_EQ(p1.GetNodalLoad("N2", 2), -5.0);
    EXPECT_EQ(build.Err(), "");
}

TEST(GroundAccelCommand, FactorsFileAndReplacementOfAPatternOfTheSameName)
{
    // The GroundAccel "eq" takes the place of the NodalLoad "EQ" at index 0, so four pattern lines
    // leave three patterns. A time factor loses its sign (-0.02 becomes 0.02), while a magnitude
    // factor keeps it.
    ModelBuild build({"Node N1 0 0 0", "LoadPattern NodalLoad EQ N1 1", "LoadPattern GroundAccel eq REC 0.01 -9.81",
                      "LoadPattern GroundAccel G2 REC abc 0", "LoadPattern GroundAccel G3 REC -0.02"});
    WriteFileText(build.folder / "REC", "0 0\n1 2\n\n2 -1\n");
    // REC is only a placeholder in the lines above, as the folder is not known until the build
    // object exists. The search includes the leading blank, so the replacement puts it back.
    for (std::string& line : build.inputer.lines)
        if (line.find(" REC") != std::string::npos)
            line.replace(line.find(" REC"), 4, " " + (build.folder / "REC").string());
    ASSERT_TRUE(build.Build()) << build.Err();
    ASSERT_EQ(build.model->numLoadPatterns, 3);
    // A cast to a reference throws when the type differs, so this also checks that the nodal
    // pattern was replaced.
    auto& eq = dynamic_cast<GroundAccel&>(*build.model->loadPatterns[0]);
    EXPECT_EQ(eq.GetName(), "EQ");
    EXPECT_DOUBLE_EQ(eq.timeFactor, 0.01);
    EXPECT_DOUBLE_EQ(eq.magnitudeFactor, -9.81);
    // The blank line in the file is no sample.
    ASSERT_EQ(eq.numData, 3);
    // Sample 1 is "1 2": the time is 1 x 0.01 and the acceleration 2 x -9.81 = -19.62.
    EXPECT_DOUBLE_EQ(eq.times[1], 0.01);
    EXPECT_DOUBLE_EQ(eq.accels[1], -19.62);
    // "abc" and 0 are no usable factors, and both fall back to 1.
    auto& g2 = dynamic_cast<GroundAccel&>(*build.model->loadPatterns[1]);
    EXPECT_DOUBLE_EQ(g2.timeFactor, 1.0);
    EXPECT_DOUBLE_EQ(g2.magnitudeFactor, 1.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<GroundAccel&>(*build.model->loadPatterns[2]).timeFactor, 0.02);
}

TEST(GroundAccelCommand, ARecordThatCannotDriveARunEndsItNamingTheFile)
{
    struct Case {
        const char* record;
        const char* fault;  // nullptr: the record is accepted
    };
    const Case cases[] = {
        {"0\n0.01\n0.02\n", "The record has fewer than two samples (lines of a time and an acceleration)!\n"},
        {"", "The record has fewer than two samples (lines of a time and an acceleration)!\n"},
        {"0 0.5\n", "The record has fewer than two samples (lines of a time and an acceleration)!\n"},
        {"0 0\n0.02 1\n\n0.01 2\n0.03 0\n", "The time on line 4 is smaller than the time before it!\n"},
        {"1 1\n1 2\n1 3\n", "Every sample of the record has the same time!\n"},
        {"0 0\n1e999 1\n", "The number on line 2 is out of range!\n"},
        {"0 0\n0.01 -1e999\n", "The number on line 2 is out of range!\n"},
        // Only a decimal number is a sample's number: "nan" and "inf" would put a NaN or an
        // infinity into every step, "1.5x" would read as 1.5.
        {"0 0\n0.01 nan\n0.02 0\n", "The acceleration on line 2 is not a number!\n"},
        {"0 0\n0.01 0\n0.02,inf\n", "The acceleration on line 3 is not a number!\n"},
        {"0 0\n0.01 1\n0.02 1.5x\n", "The acceleration on line 3 is not a number!\n"},
        {"0 0\n0x10 1\n", "The time on line 2 is not a number!\n"},
        {"1e999 1\n", "The number on line 1 is out of range!\n"},
        // Accepted: a text header read as a sample at time 0 before a record starting at 0, and
        // a step written as two samples at one time.
        {"Time Acc\n0 0\n0.01 1\n", nullptr},
        {"0 0\n0.01 1\n0.01 2\n0.02 0\n", nullptr},
        {"0 0\n0.01 -.5\n0.02 +1E-1\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ModelBuild build({"LoadPattern GroundAccel eq REC 1 1"});
        const std::string file = (build.folder / "REC").string();
        WriteFileText(file, c.record);
        build.inputer.lines[0] = "LoadPattern GroundAccel eq " + file + " 1 1";
        if (c.fault == nullptr) {
            EXPECT_TRUE(build.Build()) << build.Err();
            continue;
        }
        EXPECT_FALSE(build.Build());
        EXPECT_EQ(build.status, 1);
        // The whole error output is compared, so a second message would fail the test as well. The
        // pattern is written "eq" but named EQ.
        EXPECT_EQ(build.Err(), build.Said(1, "Error time history file in LoadPattern EQ!\nFile: " + file + "\n" +
                                                 c.fault + "Exit execute!"));
    }
}

TEST(FEFCommand, DirectionAndReversedSigns)
{
    // Directions 1 and -1 are global and 2 is local. The numbers after the direction are stored
    // with the opposite sign: the -10 of W1, its second number, is read back as 10. The value
    // -2147483648 has no positive counterpart in a 32-bit integer and -99999999999 does not fit in
    // one, so both test how the direction is read at its limits.
    ModelBuild build({"ElementLoad FEF W1 1 0 -10", "ElementLoad FEF W2 -1 0", "ElementLoad FEF W3 2 1",
                      "ElementLoad FEF w3 2 0 0 0 0 0 0 0 0 0 0 0 4", "ElementLoad FEF W4 -2147483648 0",
                      "ElementLoad FEF W5 -99999999999 0"});
    ASSERT_TRUE(build.Build());
    // Six lines give five loads, because "w3" replaces W3 in its place.
    ASSERT_EQ(build.model->numElementLoads, 5);
    const ElementLoad& w1 = *build.model->elementLoads[0];
    EXPECT_TRUE(w1.IsGlobal());
    EXPECT_DOUBLE_EQ(w1.GetForces()(1, 0), 10.0);
    EXPECT_TRUE(build.model->elementLoads[1]->IsGlobal());
    const ElementLoad& w3 = *build.model->elementLoads[2];
    EXPECT_FALSE(w3.IsGlobal());
    EXPECT_DOUBLE_EQ(w3.GetForces()(0, 0), 0.0);  // replaced by the later W3 line
    // The 4 is the twelfth number after the direction, which is row 5 of the moments.
    EXPECT_DOUBLE_EQ(w3.GetMoments()(5, 0), -4.0);
    // Directions far from 1 in either sign, the most negative integer included, are local.
    EXPECT_FALSE(build.model->elementLoads[3]->IsGlobal());
    EXPECT_FALSE(build.model->elementLoads[4]->IsGlobal());
}

TEST(ElemLoadCaseCommand, PairsRepeatsAndFailures)
{
    ModelBuild build({"ElementLoad FEF W1 1 0 -10", "ElemLoadCase C1 W1 1.0 w1 0.5"});
    ASSERT_TRUE(build.Build());
    const ElemLoadCase& c1 = *build.model->elemLoadCases[0];
    EXPECT_EQ(c1.GetName(), "C1");
    ASSERT_EQ(c1.numLoads, 2);
    // The case refers to the model's own load object rather than to a copy. Naming W1 twice gives
    // two entries with their own factors, 1.0 and 0.5, which are not merged.
    EXPECT_EQ(c1.loads[0], build.model->elementLoads[0]);
    EXPECT_DOUBLE_EQ(c1.factors[1], 0.5);

    // The line ends after W2, so the factor of the second pair is missing; this stops the build,
    // although the pair before it is complete.
    ModelBuild noFactor({"ElementLoad FEF W1 1 0", "ElementLoad FEF W2 1 0", "ElemLoadCase C1 W1 1.5 W2"});
    EXPECT_FALSE(noFactor.Build());
    EXPECT_EQ(noFactor.Err(),
              noFactor.Said(3,
                            "Error Element Load specified in ElementLoadCase command!\nElement Load: W2, unknown load "
                            "factor!\nExit execute!"));

    ModelBuild unknown({"ElemLoadCase C1 W9 1"});
    EXPECT_FALSE(unknown.Build());
    EXPECT_EQ(unknown.Err(),
              unknown.Said(1, "Error Element Load specified in ElementLoadCase command!\nElement Load: W9 is "
                              "undefined!\nExit execute!"));
}

namespace {

std::vector<std::string> Floor(const std::string& diaphragm)
{
    std::vector<std::string> lines;
    for (int k = 100; k <= 105; ++k) lines.push_back("Node " + std::to_string(k) + " 0 0 0");
    lines.push_back("Node 200 0 0 0");
    lines.push_back("Node 300 0 0 0");
    // The codes follow UX, UY, UZ, RX, RY, RZ, so this fixes RY, one of the three DOFs a diaphragm
    // needs free. Node 301 below is fixed in UY only and may be tied.
    lines.push_back("DOF 300 0 0 0 0 -1 0");
    lines.push_back("Node 301 0 0 0");
    lines.push_back("DOF 301 0 -1 0 0 0 0");
    lines.push_back(diaphragm);
    return lines;
}

}  // namespace

TEST(DiaphragmCommand, SlaveItemsRangesAndWarnings)
{
    // S takes the next two tokens as the bounds of a range, both included; the tokens after them
    // are single nodes again. The warnings come in the order of the tokens.
    ModelBuild build(Floor("Constraint Diaphragm d1 100 S 101 105 100 300 301 999"));
    // The node lines start at 100, so index 3 is the line of node 103.
    build.inputer.lines.erase(build.inputer.lines.begin() + 3);  // no node 103
    ASSERT_TRUE(build.Build()) << build.Err();
    ASSERT_EQ(build.model->numConstraints, 1);
    const Constraint& d1 = *build.model->constraints[0];
    EXPECT_EQ(d1.GetName(), "D1");
    EXPECT_EQ(d1.GetNumSlaves(), 5);  // 101, 102, 104, 105 and 301 (fixed in UY only)
    // Each warning names the line (line 11 once node 103's line is gone).
    EXPECT_EQ(build.Err(),
              build.Said(11, "Error Slave Node specified in Diaphragm d1!\nNode 103 doesn't exist!\n") +
                  build.Said(11, "Slave Node specified error in Diaphragm d1!\nNode 100 is the Master Node!\n") +
                  build.Said(11, "Slave Node specified error in Diaphragm d1!\nNode 300 has fixed DOF: UX or "
                                 "UZ or RY!\n") +
                  build.Said(11, "Error Slave Node specified in Diaphragm d1!\nNode 999 doesn't exist!\n"));
    const std::string echo = build.EchoOf([&](std::FILE* f) { d1.Print(f); });
    EXPECT_NE(echo.find("Master:100 Slave:101 102 104 105 301 "), std::string::npos) << echo;
}

TEST(DiaphragmCommand, AHugeRangeWarnsForTenMissingNumbersThenCountsTheRest)
{
    // Nodes 100 to 105, 200, 300 (fixed in UX) and 301 exist. A range over a billion numbers ties
    // the free ones; the first ten missing numbers are reported one by one (interleaved in order
    // with the other slave warnings), the other 999,999,980 in one line.
    ModelBuild build(Floor("Constraint Diaphragm d1 100 S 1 999999999 s 7 8"));
    ASSERT_TRUE(build.Build()) << build.Err();
    ASSERT_EQ(build.model->numConstraints, 1);
    const Constraint& d1 = *build.model->constraints[0];
    EXPECT_EQ(d1.GetNumSlaves(), 7);  // 101 to 105, 200 and 301
    std::string expected;
    const auto said = [&build](const std::string& text) { return build.Said(12, text); };
    for (int k = 1; k <= 10; ++k)
        expected +=
            said("Error Slave Node specified in Diaphragm d1!\nNode " + std::to_string(k) + " doesn't exist!\n");
    // Nine nodes have numbers in the range (100 to 105, 200, 300, 301), which leaves 999,999,990
    // missing, less the ten already reported. Nodes 100 and 300 are refused as slaves but do
    // exist, so they are not in that count. The line with the count comes after the other warnings
    // of its range.
    expected +=
        said("Slave Node specified error in Diaphragm d1!\nNode 100 is the Master Node!\n") +
        said("Slave Node specified error in Diaphragm d1!\nNode 300 has fixed DOF: UX or UZ or RY!\n") +
        said("Error Slave Nodes specified in Diaphragm d1!\nNumbers from 1 to 999999999 naming no node, besides "
             "those above: 999999980\n");
    // A short range of missing numbers keeps a warning for each.
    expected += said("Error Slave Node specified in Diaphragm d1!\nNode 7 doesn't exist!\n") +
                said("Error Slave Node specified in Diaphragm d1!\nNode 8 doesn't exist!\n");
    EXPECT_EQ(build.Err(), expected);

    // Eleven missing numbers (89 to 99): ten reported, one counted; a node written with leading
    // zeros ("095") is not the number 95 that the range names.
    ModelBuild eleven(Floor("Constraint Diaphragm d2 100 S 89 101"));
    eleven.inputer.lines.insert(eleven.inputer.lines.begin(), "Node 095 0 0 0");
    ASSERT_TRUE(eleven.Build()) << eleven.Err();
    EXPECT_EQ(eleven.model->constraints[0]->GetNumSlaves(), 1);  // 101
    const std::string err = eleven.Err();
    EXPECT_NE(err.find("Node 89 doesn't exist!"), std::string::npos);
    EXPECT_NE(err.find("Node 95 doesn't exist!"), std::string::npos);
    EXPECT_NE(err.find("Node 98 doesn't exist!"), std::string::npos);
    EXPECT_EQ(err.find("Node 99 doesn't exist!"), std::string::npos);  // past the ten reported
    EXPECT_NE(err.find("\nNumbers from 89 to 101 naming no node, besides those above: 1\n"), std::string::npos) << err;
}

TEST(DiaphragmCommand, EmptyRangesBadBoundsAndFatalMasters)
{
    // A first bound above the last makes an empty range, which gives no warning. The diaphragm
    // then has no slave and is not added to the model.
    ModelBuild empty(Floor("Constraint Diaphragm D1 100 S 105 101"));
    ASSERT_TRUE(empty.Build());
    EXPECT_EQ(empty.model->numConstraints, 0);
    EXPECT_EQ(empty.Err(), "");

    // A bound that is no integer costs only a warning: S and its two bounds are skipped, and node
    // 200 after them is still tied.
    ModelBuild bad(Floor("Constraint Diaphragm D1 100 s 1a 5 200"));
    ASSERT_TRUE(bad.Build());
    EXPECT_EQ(bad.Err(), bad.Said(12, "Sequential Slave Nodes specified error in Diaphragm D1!\nNodal tag is not a "
                                      "integer!\n"));
    EXPECT_EQ(bad.model->constraints[0]->GetNumSlaves(), 1);

    // A faulty master stops the run, whereas a faulty slave is only left out with a warning.
    ModelBuild noMaster(Floor("Constraint Diaphragm D1 99 200"));
    EXPECT_FALSE(noMaster.Build());
    EXPECT_EQ(noMaster.Err(),
              noMaster.Said(12, "Error Master Node specified in Diaphragm D1!\nNode 99 doesn't exist!\nExit execute!"));

    // Node 300 is fixed in RY, so it cannot be the master either.
    ModelBuild fixedMaster(Floor("Constraint Diaphragm D1 300 200"));
    EXPECT_FALSE(fixedMaster.Build());
    EXPECT_EQ(
        fixedMaster.Err(),
        fixedMaster.Said(12, "Master Node specified in Diaphragm D1\nhas fixed DOF: UX or UZ or RY!\nExit execute!"));
}

TEST(InputFaults, ARangeWithoutItsTwoBoundsIsRefused)
{
    // The first line has no bound after S, the second only one. Unlike a bound that is no integer,
    // a missing one stops the run, even though node 200 before the S could be tied.
    for (const char* line : {"Constraint Diaphragm D1 100 200 S", "Constraint Diaphragm D1 100 S 101"}) {
        SCOPED_TRACE(line);
        ModelBuild build(Floor(line));
        EXPECT_FALSE(build.Build());
        EXPECT_EQ(build.status, 1);
        EXPECT_EQ(build.Err(),
                  build.Said(12, "Sequential Slave Nodes specified error in Diaphragm D1!\n"
                                 "S must be followed by the first and the last node number!\nExit execute!"));
    }
}

TEST(SpringCommand, DiagonalOffDiagonalReplacementAndWarnings)
{
    // The second line for N5 replaces the first as a whole, so none of the 9s remain. Negative
    // values lose their sign, on the diagonal and in the named terms alike.
    ModelBuild build({"Node N5 0 0 0", "Spring N5 9 9 9 9 9 9", "Spring n5 1 -2 3 4 5 6 kuxrz -200 KRYUZ 7"});
    ASSERT_TRUE(build.Build()) << build.Err();
    ASSERT_EQ(build.model->numSprings, 1);
    const Spring& s = *build.model->springs[0];
    EXPECT_EQ(s.GetName(), "N5");
    EXPECT_DOUBLE_EQ(s.GetStiffness(1, 1), 2.0);
    EXPECT_DOUBLE_EQ(s.GetStiffness(5, 0), 200.0);  // row RZ, column UX
    // KRYUZ names the higher DOF first and kuxrz the lower one, yet both are read here with the
    // higher DOF as the row.
    EXPECT_DOUBLE_EQ(s.GetStiffness(4, 2), 7.0);
    EXPECT_DOUBLE_EQ(s.GetStiffness(5, 4), 0.0);

    // A term without its value drops the whole spring, the six diagonal values included, but the
    // build goes on.
    ModelBuild lack({"Node N5 0 0 0", "Spring N5 1 1 1 1 1 1 KUXUY"});
    ASSERT_TRUE(lack.Build());
    EXPECT_EQ(lack.model->numSprings, 0);
    EXPECT_EQ(lack.Err(), lack.Said(2, "Error Spring assign: N5\nLack of spring value!"));

    ModelBuild noNode({"Spring N6 1 1 1 1 1 1"});
    ASSERT_TRUE(noNode.Build());
    EXPECT_EQ(noNode.model->numSprings, 0);
    EXPECT_EQ(noNode.Err(), noNode.Said(1, "Error Spring assign: Node N6 doesn't exist!"));
}

TEST(InputFaults, SpringCodesThatNameNoTwoDOFsAreRefused)
{
    // These codes name one DOF only, break off within the second, name an unknown one, or lack the
    // leading K. Each is followed by the value 5, so the missing-value warning cannot be what is
    // reported.
    for (const char* code : {"KUX", "KUXU", "KUXUW", "UXUY"}) {
        SCOPED_TRACE(code);
        ModelBuild build({"Node N5 0 0 0", std::string("Spring N5 1 1 1 1 1 1 ") + code + " 5"});
        EXPECT_FALSE(build.Build());
        EXPECT_EQ(build.status, 1);
        EXPECT_EQ(build.Err(), build.Said(2, std::string("Error Spring assign: N5\nSpring term ") + code +
                                                 " must name two DOFs of UX, UY, UZ, RX, RY, RZ (for example "
                                                 "KUXRZ)!\nExit execute!"));
    }
}

TEST(DiaphragmCommand, ALargeFloorWrittenOnOneLongLineTiesEverySlave)
{
    // 3,000 slave nodes named on one line of about 17,000 characters and 3,005 tokens, read from
    // the input file by the engine's own reader: every slave is tied, the last ones included.
    constexpr int kSlaves = 3000;
    std::string text = "KORVAL\nFloor\nkN\nm\nNode M 0 0 0\n";
    std::string diaphragm = "Constraint Diaphragm F1 M";
    for (int k = 1; k <= kSlaves; ++k) {
        // The remainder and the quotient by 77 give every node its own place in the XZ plane: N76
        // is at (76, 0, 0) and N77 at (0, 0, 1).
        text += "Node N" + std::to_string(k) + " " + std::to_string(k % 77) + " 0 " + std::to_string(k / 77) + "\n";
        diaphragm += " N" + std::to_string(k);
    }
    text += diaphragm + "\nSTOP\n";

    const auto folder = MakeTemporaryFolder();
    // The path carries no extension; the input text is written to it with ".ipt" added, while the
    // recorder, reader and builder get the bare path.
    std::string path = (folder / "FLOOR").string();
    WriteFileText(path + ".ipt", text);
    {
        // The inner block destroys the reader, the recorder and the model before their folder is
        // deleted. The recorder is declared first because the others are constructed with it, so
        // it also outlives them.
        CaptureConsole console;
        Recorder recorder(path);
        FullFreeFormat reader(path, recorder);
        SpaceModel model(recorder);
        SpaceModelBuilder builder(path, reader, recorder);
        builder.BuildModel(model);
        EXPECT_EQ(console.Err(), "");
        ASSERT_EQ(model.numConstraints, 1);
        const Constraint& floor = *model.constraints[0];
        // This has to be an ASSERT: the buffer below has exactly kSlaves places, and GetSlaves
        // gets no size to limit what it writes.
        ASSERT_EQ(floor.GetNumSlaves(), kSlaves);
        std::vector<int> slaves(kSlaves);
        floor.GetSlaves(slaves.data());
        // The slaves are indices into the model's nodes, in the order of the line: place 0 is N1
        // and place 2999 is N3000.
        for (int k = 0; k < kSlaves; ++k) ASSERT_EQ(model.nodes[slaves[k]]->GetName(), "N" + std::to_string(k + 1));
    }
    fs::remove_all(folder);
}
