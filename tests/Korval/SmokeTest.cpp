/*
 * Runs the engine on a model with only its header lines and checks its ending.
 */
#include "support/EngineRun.h"

#include <gtest/gtest.h>

TEST(EngineSmoke, ReadsAValidFileAndEndsWithStatusZero)
{
    const EngineRun run = EngineRun::Run("KORVAL\nTitle\nkN\nm\nSTOP\n");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("Press any key to close this window"), std::string::npos);
}
