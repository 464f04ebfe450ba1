// The fatal messages written by the parts of the engine that stand below the recorder (the load
// patterns, the solvers, the materials and the sections) end the echo file as every fatal error
// does, while the console keeps each one where it has always stood (without a prompt: no key is
// awaited without a terminal), and the run ends with status 1.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using static_results::InputFile;

namespace {

// Node 2 on an elastic bar along X from the fixed node 1, carrying a mass in UX.
std::vector<std::string> Bar(const std::vector<std::string>& more)
{
    std::vector<std::string> lines = {"Node 1 0 0 0",           "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1", "Mass 2 10",    "Material Elastic E 1000",
                                      "Element Truss T 1 2 E 1"};
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(FatalMessagesBelowTheRecorder, EndTheEchoAndTheRunWithStatusOneKeepingTheirConsoleText)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string echoed;  // the message, as the echo file ends with it
        std::string err;     // what the error stream holds of it, exactly where it stands
    };
    const std::string missing = "/no/such/folder/eq.txt";
    const Case cases[] = {
        {"a ground-motion record that cannot be opened",
         Bar({"LoadPattern GroundAccel EQ " + missing + " 1 1",
              "Analysis Dynamic Newmark EQ 1 None 0 None 0 0.01 10 0 0"}),
         "Fail to open time history file.\nFile: " + missing +
             "\nExit execution!\nCheck the existence of this file in your folder!",
         "\nFail to open time history file.\nFile: " + missing +
             "\nExit execution!\nCheck the existence of this file in your folder!\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EngineRun run = EngineRun::Run(InputFile(c.lines));
        EXPECT_EQ(run.exitStatus, 1);
        const std::string echo = run.ReadText(".Echo");
        EXPECT_TRUE(EndsWith(echo, "\n" + c.echoed + "\n")) << echo;
        EXPECT_TRUE(EndsWith(run.err, c.err)) << run.err;
        EXPECT_EQ(run.out.find("Press any key"), std::string::npos) << run.out;
    }
}

}  // namespace
