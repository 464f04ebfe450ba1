// Divide and Merge of an edge beam that carries a floor area's share (the beam mode) spread the area
// loads again: the whole floor load goes to the edge beams the floor then has (a divided edge is no
// edge beam from corner to corner, so its share goes to the others), and once the pieces are merged
// again, to all four as before, so the analysis program runs every save with the whole floor load.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelEditActions.h"
#include "model/Selection.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The place of the node in the saved file's node order and the number of nodes.
std::pair<std::int64_t, std::int64_t> NodePlace(const std::string& saved, const std::string& name)
{
    std::istringstream lines(saved);
    std::int64_t count = 0, place = -1;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, node;
        if (!(words >> word >> node) || word != "Node") continue;
        if (node == name) place = count;
        ++count;
    }
    return {place, count};
}

// The shears of every share of the floor's load the saved file gives the analysis program: the sum
// of the transverse fixed-end forces at both ends of each "ElementLoad FEF <beam>_GUI_AREA_LOAD_DL"
// line (local y: the second and eighth values after the direction).
double FloorLoadSaved(const std::string& saved)
{
    std::istringstream lines(saved);
    double total = 0.0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.size() == 16 && tokens[0] == "ElementLoad" && tokens[2].ends_with("_GUI_AREA_LOAD_DL"))
            total += std::stod(tokens[5]) + std::stod(tokens[11]);
    }
    return total;
}

// The vertical displacement of the corner node N1 in the run of the saved file.
double SagOfN1(const std::string& saved)
{
    const EngineRun run = EngineRun::Run(saved);
    EXPECT_EQ(run.exitStatus, 0) << run.err << saved;
    const auto [place, count] = NodePlace(saved, "N1");
    EXPECT_GE(place, 0);
    return run.exitStatus == 0 && place >= 0 ? LastNodeResponse(run, count, place, 1) : 0.0;
}

class EditsSpreadAreaLoadsTest : public ModelFileTest {
protected:
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    RecordingUi ui;
    Selection selection;
    QuietEditHost host;
    ModelEditActions actions{selection, host};
};

TEST_F(EditsSpreadAreaLoadsTest, PiecesAndTheirMergeCarryTheFloorsShare)
{
    const auto file =
        std::filesystem::path(TestPaths::Examples()).parent_path() / "tests/gui/files/data" / "areas_to_beams.ipt";
    OpenText(ReadWhole(file.string()));
    SpreadAreaLoads();
    const double sag = SagOfN1(SaveText("spread.ipt"));
    ASSERT_LT(sag, -1e-7);

    const std::string spread = SaveText("spread.ipt");
    // 2 kN/m2 on 4 m x 4 m.
    EXPECT_NEAR(FloorLoadSaved(spread), 32.0, 1e-4) << spread;

    selection.SelectedLineElements = {Element("E1")};
    actions.DivisionCount = 2;
    ASSERT_TRUE(actions.Divide());
    std::vector<LineElement*> pieces;
    for (LineElement* e : ElementDB::Instance()->GetAllLineElements())
        if (e->kind == kBeamColumn && e->nodeI->z == 0.0F && e->nodeJ->z == 0.0F && e->nodeI->y == 3.0F &&
            e->nodeJ->y == 3.0F)
            pieces.push_back(e);
    ASSERT_EQ(pieces.size(), 2U);
    const std::string divided = SaveText("divided.ipt");
    EXPECT_NEAR(FloorLoadSaved(divided), 32.0, 1e-4) << divided;
    EXPECT_EQ(EngineRun::Run(divided).exitStatus, 0);

    ui.messages.clear();
    selection.SelectedLineElements = pieces;
    actions.Merge();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Done!"}));
    const std::string merged = SaveText("merged.ipt");
    EXPECT_NEAR(FloorLoadSaved(merged), 32.0, 1e-4) << merged;
    EXPECT_NEAR(SagOfN1(merged), sag, 1e-9);
}

}  // namespace
