// A truss model read from an input file by the engine program.

#include "support/EngineRun.h"

#include <gtest/gtest.h>

TEST(TrussInput, ATrussModelReadsCompletelyFromItsInputFile)
{
    // T1 is written in lower case and stops after the area, while T2 spells out the trailing
    // fields; both forms must be accepted, and steel must find the material defined as STEEL.
    const EngineRun run = EngineRun::Run("KORVAL\nTwo-bar truss\nkN\nm\n"
                                         "Node 1 0 0 0\nNode 2 4 0 0\nNode 3 2 3 0\n"
                                         "DOF 1 -1 -1 -1 -1 -1 -1\nDOF 2 -1 -1 -1 -1 -1 -1\nDOF 3 0 0 -1 -1 -1 -1\n"
                                         "Material Bilinear STEEL 2.0e8 0.02 2.5e5\n"
                                         "element truss T1 1 3 steel 0.001\n"
                                         "Element Truss T2 2 3 STEEL 0.001 0 1 0 0 G1 G1\n"
                                         "Analysis Gravity\n"
                                         "STOP\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The stage lines are matched as one string, so any message printed between them would fail
    // the test.
    EXPECT_NE(run.out.find("   Processing Material Data...\n\n   Processing Element Data...\n\n Input Complete!\n"),
              std::string::npos)
        << run.out;
}

TEST(TrussInput, AnUnknownMaterialStopsTheRunNamingTheElement)
{
    // No Material line precedes the element, so the lookup of NOSUCH has nothing to find.
    const EngineRun run =
        EngineRun::Run("KORVAL\nT\nkN\nm\nNode 1 0 0 0\nNode 2 4 0 0\nElement Truss T1 1 2 NOSUCH 0.001\nSTOP\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Material assigned error in Element T1!\nExit execute!"), std::string::npos) << run.err;
}
