// Move Nodes leans a column into a brace, raises one end of a beam or stands a brace upright:
// the member is filed under its new type at once, as an open of the model files it, so the save,
// the open of the save and its save are byte for byte alike, the gravity run without braces
// leaves out what a reopen would leave out, and the engine runs the save as it runs the file
// with the node moved by hand.
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/NodeMove.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// A portal frame on fixed feet N1 and N4 (columns C1 and C2, beam B1), a brace BR from N1 to N3
// and an arm AR from N2 up to N5, every member under a load of its own in its local axes, the
// lateral load H at N2; C1 stands before the brace in the file.
std::string Frame(const std::string& nodeN2 = "Node N2 0 3 0", const std::string& nodeN3 = "Node N3 6 3 0",
                  const std::string& nodeN5 = "Node N5 1 6 0")
{
    return "KORVAL\nFrame\nkN\nm\nNode N1 0 0 0\n" + nodeN2 + "\n" + nodeN3 + "\nNode N4 6 0 0\n" + nodeN5 +
           "\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N4 -1 -1 -1 -1 -1 -1\n"
           "Material Elastic STEEL 2.0e8\n"
           "Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0\n"
           "Element BeamColumn C1 N1 N2 COL 0 0 1 C1L 1\n"
           "Element BeamColumn BR N1 N3 COL 0 0 1 BRL 1\n"
           "Element BeamColumn B1 N2 N3 COL 0 0 1 B1L 1\n"
           "Element BeamColumn C2 N4 N3 COL 0 0 1 C2L 1\n"
           "Element BeamColumn AR N2 N5 COL 0 0 1 ARL 1\n"
           "ElementLoad FEF W1 0 0 60 0 0 0 -30 0 60 0 0 0 30\nElemLoadCase B1L W1 1\n"
           "ElementLoad FEF W2 0 0 5 0 0 0 -3 0 5 0 0 0 3\nElemLoadCase C1L W2 1\n"
           "ElementLoad FEF W3 0 0 7 0 0 0 -4 0 7 0 0 0 4\nElemLoadCase C2L W3 1\n"
           "ElementLoad FEF W4 0 0 2 0 0 0 -1 0 2 0 0 0 1\nElemLoadCase BRL W4 1\n"
           "ElementLoad FEF W5 0 0 1 0 0 0 -1 0 1 0 0 0 1\nElemLoadCase ARL W5 1\n"
           "LoadPattern NodalLoad H N2 10 0 0 0 0 0\nAnalysis Gravity H 1\n"
           "Output OutFlag 1 1 0 0 0\nSTOP\n";
}

class ModelFileLeanedMemberTest : public EngineRulesFileTest {
protected:
    // The gravity run's variant without braces of the model as it stands.
    std::string WithoutBraces()
    {
        const std::string path = (directory / "variant.ipt").string();
        EXPECT_EQ(ModelFile::SaveWithoutBraces(session, path), ModelFile::SaveStatus::Saved);
        return ReadFileText(path);
    }
    static std::vector<LineElement*>& GroupOf(const std::string& type)
    {
        ElementDB& store = *ElementDB::Instance();
        return type == "COLUMN" ? store.columns : type == "BEAM" ? store.beams : store.braces;
    }

    RecordingUi ui;
};

TEST_F(ModelFileLeanedMemberTest, AMovedMemberSavesAsItsReopenSaves)
{
    const struct {
        const char* what;
        const char* node;
        std::array<double, 3> delta;
        const char* element;
        const char* type;   // the element's member type after the move
        std::string moved;  // the file with the node moved by hand
    } rows[] = {
        {"a column's top moved along X", "N2", {1, 0, 0}, "C1", "BRACE", Frame("Node N2 1 3 0")},
        {"a column's top moved along Z", "N2", {0, 0, -0.5}, "C1", "BRACE", Frame("Node N2 0 3 -0.5")},
        {"a beam's end raised", "N3", {0, 1, 0}, "B1", "BRACE", Frame("Node N2 0 3 0", "Node N3 6 4 0")},
        {"a brace stood upright",
         "N5",
         {-1, 0, 0},
         "AR",
         "COLUMN",
         Frame("Node N2 0 3 0", "Node N3 6 3 0", "Node N5 0 6 0")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string file = Frame();
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        Node* node = NodeDB::Instance()->FindNode(row.node);
        ASSERT_NE(node, nullptr);
        NodeMove::Move({node}, row.delta);
        LineElement* element = ElementDB::Instance()->FindLineElementByName(row.element);
        ASSERT_NE(element, nullptr);
        ASSERT_EQ(element->GetMemberType(), row.type);
        const std::vector<LineElement*>& group = GroupOf(row.type);
        EXPECT_NE(std::find(group.begin(), group.end(), element), group.end());
        const std::string variant = WithoutBraces();

        const std::string saved = SaveTwice();
        EXPECT_EQ(WithoutBraces(), variant);
        ExpectRunsAlike(row.moved, saved, {".showNode1", ".NodeEnvelope"});
    }
}

}  // namespace
