/*
 * Tests load patterns by direct calls, from input values to the numbers and echo text they yield.
 * The ground-motion tests write a small record to a temporary folder, load it with a time and a
 * magnitude factor, and query accelerations at chosen times or compare the printed table. The
 * nodal tests store force vectors by node name, then have a loader add them, scaled, into a global
 * vector through the equation numbers a numberer has assigned.
 */
#include "Model/ModelTestSupport.h"

#include "DOFNumberer/PlainNumberer.h"
#include "LoadPattern/GroundAccel.h"
#include "LoadPattern/NodalLoad.h"
#include "Loader/NodalForceLoader.h"
#include "Utility/EngineExit.h"

#include <gtest/gtest.h>

namespace {

// Print writes only to a FILE*, so an in-memory stream collects its output as a string for exact
// comparison.
std::string Printed(const LoadPattern& p)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buffer, &size);
    p.Print(f);
    // Closing flushes the stream and settles buffer and size; reading them earlier could give
    // stale values. The buffer outlives the stream and must be freed here.
    std::fclose(f);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

}  // namespace

TEST(GroundAccel, InterpolatesTheRecordScaledByItsFactors)
{
    CapturedRecorder cap;
    const auto file = cap.folder / "el.txt";
    // The three lines separate their values by a blank, a comma and a tab, and all must parse
    // alike.
    WriteFileText(file, "0 0\n0.01, 0.1\n0.02\t-0.2\n");
    GroundAccel g("eq");
    // The first factor scales times, the second accelerations.
    const double factors[2] = {1.0, 9.81};
    g.AddLoad(file.string(), factors);
    EXPECT_EQ(g.numData, 3);
    // Midway between 0.1 and -0.2 the record gives -0.05, times 9.81 is -0.4905.
    EXPECT_NEAR(g.GetGroundAccel(0.015), -0.4905, 1e-12);
    // The index is that of the sample closing the interval found, here 0.01 to 0.02.
    EXPECT_EQ(g.lastIndex, 2);
    EXPECT_NEAR(g.GetGroundAccel(0.02), -1.962, 1e-12);   // at the last sample: its value
    EXPECT_EQ(g.lastIndex, 2);                            // kept when no interval holds the time
    EXPECT_EQ(g.GetGroundAccel(0.02 + 1e-6), 0.0);        // after the last sample
    EXPECT_NEAR(g.GetGroundAccel(0.005), 0.4905, 1e-12);  // searched again from the start
    EXPECT_EQ(g.GetGroundAccel(-1.0), 0.0);
    EXPECT_EQ(g.GetNodalLoad("X", 0), 0.0);
}

TEST(GroundAccel, TheLastSampleHoldsAtItsTimeEvenWhenAStepSumOvershootsItByRoundOff)
{
    CapturedRecorder cap;
    const auto file = cap.folder / "end.txt";
    WriteFileText(file, "0 0\n0.1 1\n0.2 2\n0.3 3\n");
    GroundAccel g("eq");
    const double factors[2] = {1.0, 1.0};
    g.AddLoad(file.string(), factors);
    double t = 0.0;
    for (int i = 0; i < 3; ++i) t += 0.1;  // 0.30000000000000004, as a time history adds its steps
    // Guards the premise: without an overshoot the next check would not exercise the end
    // tolerance.
    ASSERT_GT(t, 0.3);
    EXPECT_EQ(g.GetGroundAccel(t), 3.0);
    EXPECT_EQ(g.GetGroundAccel(0.3), 3.0);
    EXPECT_NEAR(g.GetGroundAccel(0.25), 2.5, 1e-12);
    // The tolerance covers round-off only; a microsecond past the end is already outside the
    // record.
    EXPECT_EQ(g.GetGroundAccel(0.3 + 1e-6), 0.0);
    EXPECT_EQ(g.GetGroundAccel(0.4), 0.0);
}

TEST(GroundAccel, HeaderLinesAndTimeFactor)
{
    CapturedRecorder cap;
    const auto file = cap.folder / "rec.txt";
    // A blank line and the heading lines before the first sample are no samples, and the echo
    // names each heading line; further numbers on a line are read and not used.
    WriteFileText(file, "\nHEADER\nTime Acc\n1 2 9 9\r\n2 4\n");
    GroundAccel g("eq");
    const double factors[2] = {0.5, 2.0};
    g.AddLoad(file.string(), factors);
    EXPECT_TRUE(g.RecordFault().Empty());
    ASSERT_EQ(g.numData, 2);
    // Samples are stored already scaled: times 1 and 2 by 0.5, accelerations 2 and 4 by 2.
    EXPECT_EQ(g.times, (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(g.accels, (std::vector<double>{4.0, 8.0}));
    EXPECT_DOUBLE_EQ(g.GetGroundAccel(0.75), 6.0);
    EXPECT_EQ(g.GetGroundAccel(0.25), 0.0);  // before the first sample
    const std::string expected =
        std::string("   Time-History File     Data Counts    Time Factor    Magnitude Factor\n") +
        " ---------------------  -------------  -------------  ------------------\n" + "     " + file.string() +
        "      2      " + "     5.000E-01  " + "       2.000E+00   " + "\n" +
        "     Line 2 is a heading, not a sample: HEADER\n" + "     Line 3 is a heading, not a sample: Time Acc\n";
    EXPECT_EQ(Printed(g), expected);
}

TEST(GroundAccel, MissingFileEndsTheRun)
{
    CapturedRecorder cap;
    GroundAccel g("eq");
    const double factors[2] = {1.0, 1.0};
    const std::string name = (cap.folder / "none.txt").string();
    EXPECT_THROW(g.AddLoad(name, factors), EngineExit);
    EXPECT_EQ(cap.err.str(), "\nFail to open time history file.\nFile: " + name +
                                 "\nExit execution!\nCheck the existence of this file in your folder!\n\n");
    EXPECT_EQ(cap.out.str().find("Press any key"), std::string::npos) << cap.out.str();
}

TEST(NodalLoad, ReplacesLoadsOfTheSameNodeAndEchoes)
{
    NodalLoad p("dead");
    const double a[6] = {1, 2, 3, 4, 5, 6}, b[6] = {-1, 0, 0, 0, 0, 1.5};
    p.AddLoad("n1", a);
    // Node names match regardless of case, and the second vector replaces the first whole: FX
    // becomes -1, not 0.
    p.AddLoad("N1", b);
    EXPECT_EQ(p.numLoads, 1);
    EXPECT_EQ(p.GetNodalLoad("n1", 0), -1.0);
    EXPECT_EQ(p.GetNodalLoad("N2", 0), 0.0);
    EXPECT_EQ(p.GetGroundAccel(1.0), 0.0);
    EXPECT_EQ(Printed(p), "   Node       FX          FY          FZ          MX          MY          MZ\n"
                          " ------- ------------------------------------------------------------------------\n"
                          "   N1   "
                          "  -1.000E+00"
                          "   0.000E+00"
                          "   0.000E+00"
                          "   0.000E+00"
                          "   0.000E+00"
                          "   1.500E+00\n");
}

TEST(NodalForceLoader, AddsFactoredLoadsAtFreeDOFsOnly)
{
    ModelFixture f;
    f.AddNode("1", 0, 0, 0, FreeOnly({1}));
    f.AddNode("2", 0, 0, 0, FreeOnly({0, 1}));
    PlainNumberer numberer(*f.cap.recorder);
    int n = 0;
    // Numbering must come first, as the loader finds each load's place in R through this table.
    // The free DOFs give three equations: node 1 UY, then node 2 UX and UY.
    numberer.Number(n, f.model.nodes, f.model.elements, f.model.constraints);
    NodalLoad p("p");
    const double a[6] = {10, 20, 30, 0, 0, 0}, b[6] = {4, 6, 0, 0, 0, 0};
    p.AddLoad("1", a);
    p.AddLoad("2", b);
    std::vector<double> R{1.0, 1.0, 1.0};
    NodalForceLoader loader(*f.cap.recorder);
    // With factor 0.5, R becomes 1 + 10, 1 + 2 and 1 + 3.
    loader.FormLoadVector(R, p, 0.5, numberer.GetDOFIDTable(), f.model.nodes, f.model.numNodes);
    // Node 1's FX and FZ are on fixed DOFs; R is not cleared first.
    EXPECT_EQ(R, (std::vector<double>{11.0, 3.0, 4.0}));
}
