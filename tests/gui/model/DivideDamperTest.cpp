// Dividing a damper, as the main window divides the selected line elements: a damper is one device
// between two nodes, and dampers in series of its set would damp otherwise, so a selection that
// holds one divides nothing. The message names it; the model, its save (which still gives the
// analysis program the damper, which damps the frame as before), the selection and the undo
// history stay as they were.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/CommandHistoryCenter.h"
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
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The rows of the element's history in a run's element records (time, then its values).
std::vector<std::vector<double>> ElementHistory(const EngineRun& run, const std::string& element)
{
    std::istringstream lines(run.ReadText(".ElemRecord"));
    std::vector<std::vector<double>> rows;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" : ") != std::string::npos) {
            inside = line.rfind("  " + element + " : ", 0) == 0;
            continue;
        }
        if (!inside) continue;
        std::istringstream words(line);
        std::vector<double> row;
        for (double value; words >> value;) row.push_back(value);
        if (row.size() > 3) rows.push_back(row);
    }
    return rows;
}

class DivideDamperTest : public ModelFileTest {
protected:
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    RecordingUi ui;
    Selection selection;
    QuietEditHost host;
    ModelEditActions actions{selection, host};
};

TEST_F(DivideDamperTest, ASelectionWithTheDamperOfTheFrameDividesNothing)
{
    const std::filesystem::path example = std::filesystem::path(TestPaths::Examples()) / "frame_damper.ipt";
    const std::string file = ReadWhole(example.string());
    const std::vector<std::pair<std::string, std::string>> record{
        {"frame_damper_eq.txt", ReadWhole((example.parent_path() / "frame_damper_eq.txt").string())}};
    const EngineRun original = EngineRun::Run(file, "MODEL", record);
    ASSERT_EQ(original.exitStatus, 0) << original.err;
    const auto damped = ElementHistory(original, "D");
    ASSERT_EQ(damped.size(), 800U);

    // The damper alone, with a column selected before it, and after it.
    const std::vector<std::vector<std::string>> selections{{"D"}, {"C1", "D"}, {"D", "C1"}};
    for (const std::vector<std::string>& names : selections) {
        SCOPED_TRACE(names.front() + (names.size() > 1 ? " " + names.back() : ""));
        OpenText(file);
        const std::string before = SaveText("before.ipt");
        ui.messages.clear();
        PushEdit();  // an edit the user may still undo
        std::vector<LineElement*> chosen;
        for (const std::string& name : names) chosen.push_back(Element(name));
        selection.SelectedLineElements = chosen;
        actions.DivisionCount = 3;
        actions.DivisionRatio = 1.0F;
        EXPECT_FALSE(actions.Divide());
        EXPECT_EQ(ui.messages, (std::vector<std::string>{"Damper D is one device between its two nodes: dampers in "
                                                         "series would damp otherwise, so a damper is not divided\n"
                                                         "No element was divided."}));
        EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 4U);
        EXPECT_EQ(selection.SelectedLineElements, chosen);
        EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1U);
        EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
        const std::string saved = SaveText();
        EXPECT_EQ(saved, before);

        const EngineRun run = EngineRun::Run(saved, "MODEL", record);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const auto history = ElementHistory(run, "D");
        ASSERT_EQ(history.size(), damped.size());
        for (std::size_t step = 0; step < damped.size(); step += 50) {
            SCOPED_TRACE(step);
            EXPECT_EQ(history[step][0], damped[step][0]);
            EXPECT_NEAR(history[step][1], damped[step][1], 1e-3 * (1.0 + std::fabs(damped[step][1])));
        }
    }
}

}  // namespace
