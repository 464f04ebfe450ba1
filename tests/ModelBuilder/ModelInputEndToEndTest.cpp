// A whole model of nodes, restraints, masses, springs, a diaphragm, load patterns and a ground
// acceleration record read from an input file by the engine program, and the same lines built in
// process and echoed object by object.

#include "Constraint/Constraint.h"
#include "LoadPattern/LoadPattern.h"
#include "Model/Spring.h"
#include "ModelPart/RigidEndZone.h"
#include "Node/Node.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

namespace {

// Both tests below share these lines. The mass and restraint lines stand ahead of the nodes they
// name, so a build that took lines strictly in file order would find no node for them. Keep that
// order when adding lines.
const char* kLines[] = {
    "Mass 2 1.5 1.5 1.5 0 0.2 0",
    "DOF 1 -1 -1 -1 -1 -1 -1",
    "Node 1 0 0 0",
    "Node 2 0 3 0",
    "Node 3 4 3 0",
    "Node 4 4 3 5",
    "Spring 3 100 0 100 0 0 0 KUXUZ 20",
    "Constraint Diaphragm F1 2 S 3 4",
    "RigidEndZone R1 0.2 0.2",
    "LoadPattern NodalLoad LIVE 2 10 -5",
    "LoadPattern NodalLoad LIVE 3 0 -5",
    "LoadPattern GroundAccel EQX record.txt 0.01 9.81",
    "GUI_Something that the engine passes over",
    "Output OutFlag 2 2",
    "Output NodeAbs 2 3",
};

}  // namespace

TEST(ModelInput, TheEngineReadsAWholeModelFromItsInputFile)
{
    // Four heading lines come before the model lines: the keyword, a title, the force unit and the
    // length unit.
    std::string input = "KORVAL\nFrame\nkN\nm\n";
    for (const char* line : kLines) input += std::string(line) + "\n";
    input += "STOP\n";
    const EngineRun run = EngineRun::Run(input, "MODEL", {{"record.txt", "0 0\n1 0.5\n2 -0.25\n"}});
    // The whole model is read and built; having no analysis line, the run then stops.
    EXPECT_EQ(run.exitStatus, 1);
    // The whole error stream is compared, so a warning about any line of kLines, the GUI_ line
    // included, would fail here.
    EXPECT_EQ(run.err, "\nAnalysis Command Error!\nNo analysis command exists!\nExit execute!\n\n");
    // Matched as one string, which pins the order of the phases as well as their names: nodes come
    // first although the Mass line leads the input.
    EXPECT_NE(run.out.find("\n Starting Input Phase...\n\n"
                           "   Processing Node Data...\n\n"
                           "   Processing Restraint Data...\n\n"
                           "   Processing Mass Data...\n\n"
                           "   Processing Spring Data...\n\n"
                           "   Processing Constraint Data...\n\n"
                           "   Processing RigidEndZone Data...\n\n"
                           "   Processing Load Pattern Data...\n\n"
                           " Input Complete!\n"),
              std::string::npos)
        << run.out;
}

TEST(ModelInput, TheBuiltModelEchoesEveryObject)
{
    ModelBuild build(std::vector<std::string>(std::begin(kLines), std::end(kLines)));
    WriteFileText(build.folder / "record.txt", "0 0\n1 0.5\n2 -0.25\n");
    // The load pattern line names the record without a folder, so the full path of the copy just
    // written replaces its 10 characters. This has to happen before Build reads the lines.
    for (std::string& line : build.inputer.lines)
        if (line.find("record.txt") != std::string::npos)
            line.replace(line.find("record.txt"), 10, (build.folder / "record.txt").string());
    // A failed build ends the test here, before the model is dereferenced.
    ASSERT_TRUE(build.Build()) << build.Err();
    SpaceModel& model = *build.model;
    EXPECT_EQ(model.numNodes, 4);
    // Counts the DOF lines, of which there is one, not the free directions of the four nodes.
    EXPECT_EQ(model.numDOFs, 1);
    EXPECT_EQ(model.numSprings, 1);
    EXPECT_EQ(model.numConstraints, 1);
    EXPECT_EQ(model.numRigidEndZones, 1);
    // The two LIVE lines load nodes 2 and 3 under one name and make a single pattern; EQX is the
    // second, at index 1.
    EXPECT_EQ(model.numLoadPatterns, 2);
    EXPECT_EQ(model.nodeOutInterval, 2);
    EXPECT_EQ(model.numAbsOutNodes, 2);
    // Indices count from 0: nodes[1] is node 2, and mass 4 is the fifth value of "1.5 1.5 1.5 0
    // 0.2 0".
    EXPECT_DOUBLE_EQ(model.nodes[1]->GetMass(4), 0.2);
    // Times scaled by 0.01, accelerations by 9.81: halfway between the second and third points.
    EXPECT_NEAR(model.loadPatterns[1]->GetGroundAccel(0.015), 0.125 * 9.81, 1e-12);

    std::string echo = build.EchoOf([&](std::FILE* f) {
        for (const Node* node : model.nodes) node->Print(f);
        for (const Constraint* c : model.constraints) c->Print(f);
        for (const Spring* s : model.springs) s->Print(f);
        for (const RigidEndZone* r : model.rigidEndZones) r->Print(f);
        for (const LoadPattern* p : model.loadPatterns) p->Print(f);
    });
    // Node 1 fixed in all six DOFs, node 2 free.
    EXPECT_NE(echo.find("   1        0.000E+00    0.000E+00    0.000E+00     -1   -1   -1   -1   -1   -1\n"),
              std::string::npos)
        << echo;
    EXPECT_NE(echo.find("Master:2 Slave:3 4 "), std::string::npos);
    EXPECT_NE(echo.find("Off Diag.: Kuzux=2.00000E+01"), std::string::npos);
    // The line gives two values, 0.2 and 0.2; the third, left out, is echoed as 0. The force left
    // out of the LIVE line on node 2 reads as 0 likewise.
    EXPECT_NE(echo.find("   R1      2.000E-01   2.000E-01   0.000E+00"), std::string::npos);
    EXPECT_NE(echo.find("   2       1.000E+01  -5.000E+00   0.000E+00"), std::string::npos);
}

TEST(ModelInput, LinesShortOfANeededTokenEndTheRunWithStatusOne)
{
    struct Case {
        const char* line;
        const char* err;
    };
    // A bare "Element" leaves the type empty, so its message ends right after the colon and blank.
    const Case cases[] = {
        {"Analysis Dynamic", "Command error! Command: Analysis\nUnsupported analysis method: Dynamic\nExit execute!"},
        {"Element", "Command error! Command: Element\nUnsupported element type: \nExit execute!"},
        {"Mass", "Command error! Command: Mass\nExit execute!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const EngineRun run = EngineRun::Run(std::string("KORVAL\nT\nkN\nm\nNode 1 0 0 0\n") + c.line + "\nSTOP\n");
        EXPECT_EQ(run.exitStatus, 1);
        // Searched for rather than compared whole, so other text around the message does not
        // matter.
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_NE(run.ReadText(".Echo").find(c.err), std::string::npos);
    }
}
