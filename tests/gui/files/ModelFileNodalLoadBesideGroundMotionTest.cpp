// A nodal-load pattern and a ground-motion pattern of one name (the analysis program compares
// names without case), in either order, with the motion run by a time history or not and the
// nodal pattern run by a gravity case or not: the open of the save names what the open of the
// file named, no more (line numbers apart), the save saves again byte for byte, and the engine
// runs the file and the save alike.
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

// A portal frame (columns C1, C2 and beam B1 on fixed feet N1 and N4) with masses at N2 and N3
// and the lateral load H at N2, with the given lines before "Output".
std::string Portal(const std::string& lines)
{
    return "KORVAL\nPortal\nkN\nm\n"
           "Node N1 0 0 0\nNode N2 0 3 0\nNode N3 6 3 0\nNode N4 6 0 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N4 -1 -1 -1 -1 -1 -1\nMass N2 1\nMass N3 1\n"
           "Material Elastic STEEL 2.0e8\n"
           "Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0\n"
           "Element BeamColumn C1 N1 N2 COL 0 0 1 0 0\n"
           "Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\n"
           "Element BeamColumn C2 N4 N3 COL 0 0 1 0 0\n"
           "LoadPattern NodalLoad H N2 10 0 0 0 0 0\n" +
           lines + "Output OutFlag 1 1 0 0 0\nSTOP\n";
}

// The notes with the line numbers they name taken out, sorted: a save puts its lines elsewhere.
std::vector<std::string> WithoutLineNumbers(const std::vector<std::string>& notes)
{
    static const std::regex numbers(R"(([Ll]ines? )\d+( and \d+)?)");
    std::vector<std::string> kept;
    for (const std::string& note : notes) kept.push_back(std::regex_replace(note, numbers, "$1#"));
    std::sort(kept.begin(), kept.end());
    return kept;
}

class ModelFileNodalLoadBesideGroundMotionTest : public EngineRulesFileTest {
protected:
    RecordingUi ui;
};

TEST_F(ModelFileNodalLoadBesideGroundMotionTest, TheSaveReopensWithTheNotesOfTheFile)
{
    const std::string record = (directory / "eq.txt").string();
    WriteFileText(record, "0 0\n0.01 1\n0.02 0\n0.03 -1\n0.04 0\n");
    const std::string motion = "LoadPattern GroundAccel EQ " + record + " 1 1\n";
    const std::string nodal = "LoadPattern NodalLoad EQ N3 5 0 0 0 0 0\n";
    const std::string nodalOtherCase = "LoadPattern NodalLoad eq N3 5 0 0 0 0 0\n";
    const std::string timeHistory = "Analysis Dynamic Newmark EQ 1 None 0 None 0 0.01 4 0 0\n";
    const struct {
        const char* what;
        std::string lines;
    } rows[] = {
        {"the nodal pattern first, neither run", nodal + motion + "Analysis Gravity H 1\n"},
        {"the nodal pattern first in other capitals, neither run", nodalOtherCase + motion + "Analysis Gravity H 1\n"},
        {"the motion first, neither run", motion + nodal + "Analysis Gravity H 1\n"},
        {"the motion first, the nodal pattern in other capitals, neither run",
         motion + nodalOtherCase + "Analysis Gravity H 1\n"},
        {"the nodal pattern first, the motion run by a time history", nodal + motion + timeHistory},
        {"the motion first, run by a time history, the nodal pattern in other capitals",
         motion + nodalOtherCase + timeHistory},
        {"the nodal pattern first, run by a gravity case", nodal + motion + "Analysis Gravity EQ 1\n"},
        {"the nodal pattern first in other capitals, run by a gravity case",
         nodalOtherCase + motion + "Analysis Gravity eq 1\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string file = Portal(row.lines);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const std::string saved = SaveTwice();
        EXPECT_EQ(WithoutLineNumbers(againNotes), WithoutLineNumbers(opened.read.notes)) << saved;
        ExpectRunsAlike(file, saved, {".showNode1", ".NodeEnvelope"});
    }
}

}  // namespace
