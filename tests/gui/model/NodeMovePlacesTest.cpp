// "Move Nodes" keeps each line element's end nodes apart and never brings a node onto another
// node's place: such a move is refused, naming the element or the two nodes, and the model is as
// it was (the save gives the same bytes). The analysis program stops on a model built at the
// refused places, and runs the save of each kept move.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/NodeMove.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A fixed-ended beam-column B1 from N1 (0, 0, 0) to N2 (4, 0, 0), a truss T1 from N2 to the fixed
// N3 (4, -3, 0), a fixed node N4 (8, 0, 0) no element uses; a load at N2.
std::string Frame(const std::string& placeOfN2 = "4 0 0")
{
    return "KORVAL\nPlaces\nkN\nm\n"
           "Material Elastic STEEL 2e8\n"
           "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
           "Node N1 0 0 0\nNode N2 " +
           placeOfN2 +
           "\nNode N3 4 -3 0\nNode N4 8 0 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N3 -1 -1 -1 -1 -1 -1\nDOF N4 -1 -1 -1 -1 -1 -1\n"
           "Element BeamColumn B1 N1 N2 S1\nElement Truss T1 N2 N3 STEEL 0.001\n"
           "LoadPattern NodalLoad DL N2 0 -10 0 0 0 0\n"
           "Analysis Gravity DL 1\n"
           "STOP\n";
}

class NodeMovePlacesTest : public ModelFileTest {
protected:
    static Node* NodeNamed(const std::string& name) { return NodeDB::Instance()->FindNode(name); }
};

TEST_F(NodeMovePlacesTest, AMoveThatPutsTwoNodesAtOnePlaceIsRefused)
{
    struct Case {
        std::vector<std::string> moved;
        std::array<double, 3> delta;
        const char* place;  // N2 after the move, for the analysis program's run
        std::string refusal;
        const char* engineStop;  // what the analysis program stops on there
    };
    const Case cases[] = {
        {{"N2"},
         {-4, 0, 0},
         "0 0 0",
         "Element B1: its end nodes N1 and N2 are at the same position",
         "End nodes N1 and N2 of Element B1 are at the same position!"},
        {{"N2"}, {0, -3, 0}, "4 -3 0", "Element T1: its end nodes N2 and N3 are at the same position", ""},
        {{"N2"}, {4, 0, 0}, "8 0 0", "Node N2 would be at the place of node N4", ""},
        {{"N1"}, {8, 0, 0}, "", "Node N1 would be at the place of node N4", ""},
        // Near another node is not at its place.
        {{"N2"}, {3.9995, 0, 0}, "7.9995 0 0", "", ""},
        // Both ends moved together keep their distance.
        {{"N1", "N2"}, {0, 2, 0}, "", "", ""},
        {{"N2"}, {1, 1, 0}, "5 1 0", "", ""},
        {{"N2"}, {3.99, 0, 0}, "7.99 0 0", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal.empty() ? std::string(c.place) : c.refusal);
        OpenText(Frame());
        const std::string before = SaveText("before.ipt");
        std::vector<Node*> nodes;
        for (const std::string& name : c.moved) nodes.push_back(NodeNamed(name));
        try {
            NodeMove::Move(nodes, c.delta);
            EXPECT_EQ(c.refusal, "") << "the move was kept";
            const EngineRun run = EngineRun::Run(SaveText());
            EXPECT_EQ(run.exitStatus, 0) << run.err;
        } catch (const NodeMoveRefused& refused) {
            EXPECT_EQ(refused.what(), c.refusal + "\nNo node was moved.");
            EXPECT_EQ(SaveText(), before);
            if (*c.engineStop != '\0') {
                const EngineRun run = EngineRun::Run(Frame(c.place));
                EXPECT_NE(run.exitStatus, 0);
                EXPECT_NE(run.err.find(c.engineStop), std::string::npos) << run.err;
            }
        }
    }
}

}  // namespace
