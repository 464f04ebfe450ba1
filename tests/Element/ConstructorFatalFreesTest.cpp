// An element whose constructor stops on a fatal error after it has made its own material and
// section copies frees them while the exit unwinds: the run ends with exit status 1 and the fatal
// message, and the sanitizer build's leak check finds nothing (it would print its report on the
// error stream at the end of the run).
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Four nodes of a square, two fibre sections (one of fibres so stiff that the element's
// flexibility underflows to zero, one ordinary) and a beam section, then the element line and a
// push the run never reaches.
std::string Model(const std::string& element)
{
    return "KORVAL\nConstructor stops\nkN\nm\n"
           "Node 1 0 0 0\nNode 2 3 0 0\nNode 3 3 3 0\nNode 4 0 3 0\n"
           "DOF 1 -1 -1 -1 -1 -1 -1\n"
           "Material Elastic STEEL 2e8\n"
           "Material Elastic RIGID 1e300\n"
           "Fiber UniaxialFiber R1 0.1 0.1 1e8 RIGID\n"
           "Fiber UniaxialFiber R2 -0.1 -0.1 1e8 RIGID\n"
           "Fiber UniaxialFiber S1 0.1 0.1 0.01 STEEL\n"
           "Fiber UniaxialFiber S2 -0.1 -0.1 0.01 STEEL\n"
           "Section FiberSection RIGIDFS 2 R1 R2\n"
           "Section FiberSection STEELFS 2 S1 S2\n"
           "Section BCSection COLUMN STEEL 0 0.012 2.0e-4 2.0e-4 1.0e-5 1.0e-3 1.0e-3 0 0\n" +
           element +
           "\n"
           "LoadPattern NodalLoad PUSH 2 0 1 0 0 0 0\n"
           "Analysis AbsDispControl PUSH 1.0 0.15 3 2 UY\n"
           "STOP\n";
}

const std::string kNoInverse = "The inverse does not exist! Exit execute!\n";

TEST(ConstructorFatalFrees, AnElementStoppedInItsConstructorLeavesNothingAllocated)
{
    struct Case {
        const char* element;
        // The end of the fatal message on the error stream.
        std::string message;
    };
    const Case cases[] = {
        // Five section copies made, then the flexibility of the element cannot be inverted.
        {"Element FiberBeamColumn E1 1 2 5 RIGIDFS 1.0e6 0 0", kNoInverse},
        {"Element FiberBeamColumn02 E1 1 2 5 RIGIDFS 1.0e6 0 0", kNoInverse},
        // Stopped before any copy.
        {"Element FiberBeamColumn E1 1 2 5 COLUMN 1.0e6 0 0", "a FiberBeamColumn element takes a FiberSection!\n"
                                                              "Exit execute!\n"},
        // The section copy made, then refused.
        {"Element BeamColumn E1 1 2 STEELFS", "a BeamColumn element takes a BCSection, BCSection02 or BCSection03!\n"
                                              "Exit execute!\n"},
        {"Element BeamColumn02 E1 1 2 STEELFS", "a BeamColumn02 element takes a BCSection, BCSection02 or "
                                                "BCSection03!\nExit execute!\n"},
        // The material copy made, then the panel has no height.
        {"Element Panel P1 1 2 2 1 STEEL 0.1", "Height = 0 in Panel Element P1!\nExit execute!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const EngineRun run = EngineRun::Run(Model(c.element));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err.find("LeakSanitizer"), std::string::npos) << run.err;
        // The message is the last thing on the error stream.
        std::string err = run.err;
        while (err.size() > 1 && err[err.size() - 1] == '\n' && err[err.size() - 2] == '\n') err.pop_back();
        ASSERT_GE(err.size(), c.message.size()) << run.err;
        EXPECT_EQ(err.substr(err.size() - c.message.size()), c.message) << run.err;
    }
}

}  // namespace
