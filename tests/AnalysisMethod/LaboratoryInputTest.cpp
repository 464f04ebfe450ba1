// The database-driven pseudo-dynamic command and the PseudoExpert element command: what they
// refuse at input (texts that would stand in the database statements, equations outside the
// model) and how an unreachable laboratory database ends the run. None of these needs a server.

#include "AnalysisMethod/DynamicResults.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Node 1 fixed, node 2 free in UX with a mass and an elastic bar: one equation.
std::vector<std::string> SDOF()
{
    return {"Node 1 0 0 0",           "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
            "DOF 2 0 -1 -1 -1 -1 -1", "Mass 2 300",   "Material Elastic S 1.0e5",
            "Element Truss K 1 2 S 1"};
}

std::string Databased(const std::string& ip, const std::string& exp, const std::string& lab, const std::string& dofs)
{
    return "Analysis Dynamic PseudoDynamic02 None 0 None 0 None 0 0.01 5 0 0 " + ip + " " + exp + " " + lab + " " +
           dofs;
}

// A socket folder that does not exist: libpq fails at once, as for a server that is down.
const std::string kNoServer = "/nonexistent-korval-laboratory";

}  // namespace

TEST(LaboratoryInputTest, RefusedAtInputNamingTheTokenOrNumber)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string message;
    };
    const Case cases[] = {
        {"experiment id with a statement in it",
         {Databased(kNoServer, "E1';delete", "1", "1")},
         "Experiment ID \"E1';delete\" may hold only letters, digits and underscores!"},
        {"experiment id with a dash", {Databased(kNoServer, "E-1", "1", "1")}, "Experiment ID \"E-1\""},
        {"laboratory id not a number",
         {Databased(kNoServer, "E1", "1a", "1")},
         "Laboratory ID \"1a\" may hold only digits!"},
        {"controlled equation above the last",
         {Databased(kNoServer, "E1", "1", "1 2")},
         "Controlled DOF 2 is not an equation of the model (1 to 1)!"},
        {"controlled equation that is no number",
         {Databased(kNoServer, "E1", "1", "x")},
         "Controlled DOF 0 is not an equation of the model (1 to 1)!"},
        {"element experiment id", {"Element PseudoExpert P 2 " + kNoServer + " E.1 1 1"}, "Experiment ID \"E.1\""},
        {"element laboratory id",
         {"Element PseudoExpert P 2 " + kNoServer + " E1 -1 1"},
         "Laboratory ID \"-1\" may hold only digits!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EngineRun run = EngineRun::Run(dynamic_results::InputFile(dynamic_results::With(SDOF(), c.lines)));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Exit execute!"), std::string::npos);
        // Refused before any connection is tried.
        EXPECT_EQ(run.err.find("Laboratory database error!"), std::string::npos) << run.err;
    }
}

// A laboratory database that cannot be reached stops the test at its connection with the
// database's message and status 1: the definition is in the echo, no step was computed, the
// analysis before it keeps its results.
TEST(LaboratoryInputTest, UnreachableServerStopsAtConnection)
{
    const EngineRun run = EngineRun::Run(dynamic_results::InputFile(
        dynamic_results::With(SDOF(), {"Analysis ModeShape 1 1 1 0 0", Databased(kNoServer, "Test_1", "2", "1")})));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Laboratory database error!"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Exit execute!"), std::string::npos);
    EXPECT_NE(run.out.find(" SQL IP: " + kNoServer + "\n EXP ID: Test_1\n CGM ID: 2\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(" put data!"), std::string::npos);
    const std::string echo = run.ReadText(".Echo");
    EXPECT_NE(echo.find("Substructural Pseudo-dynamic Analysis: Newmark Method (Databased Approach)\n"
                        "                       timeStepLen=0.010  totalSteps=5\n"
                        "                       Alpha=0.00000   Beta=0.00000 \n"
                        "                       Load Pattern X-dir: { None }\n"
                        "                       Load Pattern Y-dir: { None }\n"
                        "                       Load Pattern Z-dir: { None }\n"
                        "                       SQL IP=" +
                        kNoServer +
                        "  Exp_ID=Test_1  Lab_ID=2\n"
                        "                       Controlled DOF: 1 \n"),
              std::string::npos)
        << echo;

    // The element connects while the input is read.
    const EngineRun element = EngineRun::Run(dynamic_results::InputFile(
        dynamic_results::With(SDOF(), {"Element PseudoExpert P 2 " + kNoServer + " Test_1 3 1"})));
    EXPECT_EQ(element.exitStatus, 1);
    EXPECT_NE(element.err.find("Laboratory database error!\n"), std::string::npos) << element.err;
    EXPECT_NE(element.err.find("Element P (PseudoExpert): "), std::string::npos) << element.err;
}
