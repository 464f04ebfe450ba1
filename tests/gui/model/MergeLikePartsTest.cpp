// Merging two line elements as the main window merges the selected ones: the merged element is
// one element of the model file in place of both, so only parts of one kind that are alike in
// every value the file writes of them (besides their ends) merge, whichever was selected first,
// and the merged element keeps those values: the analysis program runs the save as it runs the
// one element the parts halve. Parts that are not alike (two kinds, two sections, materials or
// property sets, another roll angle, output or geometric code, group, element loads of a part's
// own span, a joint element at the node they share) merge nothing: the message names both parts
// and what differs, and the model, its save, the selection and the undo history stay as they were.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/CommandHistoryCenter.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/ModelEditActions.h"
#include "model/NodeDB.h"
#include "model/Selection.h"
#include "model/UniformElementLoad.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A cantilever along X from N1 (fixed) through N2 (4, 0, 0) to N3 (8, 0, 0), loaded at N3 across
// both of its bending axes; the lines of the element from N1 to N2 and of the one from N2 to N3
// are given, and lines before them.
std::string Cantilever(const std::string& first, const std::string& second, const std::string& before = "")
{
    return "KORVAL\nMerge\nkN\nm\n"
           "Material Elastic STEEL 2e8\nMaterial Elastic ALU 7e7\n"
           "Section BCSection S1 STEEL 0 0.01 2e-4 5e-5 1e-5 1e-3 1e-3 0 0\n"
           "Section BCSection S2 STEEL 0 0.02 4e-4 1e-4 2e-5 2e-3 2e-3 0 0\n"
           "Node N1 0 0 0\nNode N2 4 0 0\nNode N3 8 0 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\n" +
           before + first + second +
           "LoadPattern NodalLoad DL N3 0 -10 4 0 0 0\n"
           "Analysis Gravity DL 1\nSTOP\n";
}

// The engine's element line of a saved model's one element of the type, by its tokens.
std::vector<std::string> OnlyEngineLine(const std::string& saved, const std::string& type)
{
    std::vector<std::string> found;
    std::istringstream lines(saved);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.size() > 4 && tokens[0] == "Element" && tokens[1] == type) {
            found = tokens;
            ++count;
        }
    }
    return count == 1 ? found : std::vector<std::string>{};
}

class MergeLikePartsTest : public ModelFileTest {
protected:
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    // A uniform load of the case down the element, as "Assign Element Loads" puts it.
    static void LoadDown(LineElement* element, const std::string& caseName)
    {
        auto composite = std::make_unique<CompositeElementLoad>(caseName);
        auto load = std::make_unique<UniformElementLoad>(caseName);
        load->value = -2.0F;
        load->direction = "GRAVITY";
        composite->Add(std::move(load));
        element->AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase(caseName), std::move(composite));
    }

public:  // the cases' preparations work them too
    RecordingUi ui;
    Selection selection;
    QuietEditHost host;
    ModelEditActions actions{selection, host};
};

TEST_F(MergeLikePartsTest, PartsNotAlikeMergeNothingInEitherOrder)
{
    struct Case {
        const char* what;
        std::string first;  // the element from N1 to N2 (named first in the messages' first order)
        std::string second;
        const char* firstName;
        const char* secondName;
        const char* refusal;      // the first selected first
        const char* refusalBack;  // the second selected first
        std::function<void(MergeLikePartsTest&)> prepare = {};
    };
    const Case cases[] = {
        {"a truss and a beam-column", "Element Truss T1 N1 N2 STEEL 0.01\n", "Element BeamColumn B2 N2 N3 S1\n", "T1",
         "B2",
         "Truss T1 and beam-column B2 are elements of two kinds; an element merged of them would be one of the kinds "
         "over the length of both",
         "Beam-column B2 and truss T1 are elements of two kinds; an element merged of them would be one of the kinds "
         "over the length of both"},
        {"two sections", "Element BeamColumn B1 N1 N2 S1\n", "Element BeamColumn B2 N2 N3 S2\n", "B1", "B2",
         "Beam-columns B1 and B2 carry different sections, S1 and S2; a beam-column merged of them would carry one of "
         "them over the length of both",
         "Beam-columns B2 and B1 carry different sections, S2 and S1; a beam-column merged of them would carry one of "
         "them over the length of both"},
        {"trusses of two materials", "Element Truss T1 N1 N2 STEEL 0.01\n", "Element Truss T2 N2 N3 ALU 0.01\n", "T1",
         "T2",
         "Trusses T1 and T2 carry different sections, T1_SEC and T2_SEC; a truss merged of them would carry one of "
         "them over the length of both",
         "Trusses T2 and T1 carry different sections, T2_SEC and T1_SEC; a truss merged of them would carry one of "
         "them over the length of both"},
        {"another roll angle", "Element BeamColumn B1 N1 N2 S1 0 0 1 0 0 0 0 30\n", "Element BeamColumn B2 N2 N3 S1\n",
         "B1", "B2",
         "Beam-columns B1 and B2 carry different roll angles about the merged element's axis, 30 and 0; a beam-column "
         "merged of them would carry one of them over the length of both",
         // The second first: the merged element runs from N3 to N1, against B1, whose angle turns.
         "Beam-columns B2 and B1 carry different roll angles about the merged element's axis, 0 and -30; a "
         "beam-column merged of them would carry one of them over the length of both"},
        {"another output code and geometric code", "Element BeamColumn B1 N1 N2 S1 0 1 0\n",
         "Element BeamColumn B2 N2 N3 S1\n", "B1", "B2",
         "Beam-columns B1 and B2 carry different geometric nonlinearity codes, 1 and 0, and different output codes, 0 "
         "and 1; a beam-column merged of them would carry one of them over the length of both",
         "Beam-columns B2 and B1 carry different geometric nonlinearity codes, 0 and 1, and different output codes, 1 "
         "and 0; a beam-column merged of them would carry one of them over the length of both"},
        {"another energy group", "Element BeamColumn B1 N1 N2 S1\n", "Element BeamColumn B2 N2 N3 S1\n", "B1", "B2",
         "Beam-columns B1 and B2 carry different energy groups, EG1 and none; a beam-column merged of them would carry "
         "one of them over the length of both",
         "Beam-columns B2 and B1 carry different energy groups, none and EG1; a beam-column merged of them would carry "
         "one of them over the length of both",
         [](MergeLikePartsTest&) {
             EnergyGpDB::Instance()->AddGroup("EG1");
             Element("B1")->SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("EG1"));
         }},
        {"element loads on a part's span", "Element BeamColumn B1 N1 N2 S1\n", "Element BeamColumn B2 N2 N3 S1\n", "B1",
         "B2",
         "Beam-columns B1 and B2: B1 carries element loads of load case DL, which belong to its own span and would "
         "not pass to a beam-column merged of them; remove them first",
         "Beam-columns B2 and B1: B1 carries element loads of load case DL, which belong to its own span and would "
         "not pass to a beam-column merged of them; remove them first",
         [](MergeLikePartsTest&) { LoadDown(Element("B1"), "DL"); }},
        {"a joint element at the shared node", "Element BeamColumn B1 N1 N2 S1\n", "Element BeamColumn B2 N2 N3 S1\n",
         "B1", "B2",
         "Node N2 carries joint element J1, which joins the elements that meet there; a beam-column merged of B1 and "
         "B2 would pass the node by",
         "Node N2 carries joint element J1, which joins the elements that meet there; a beam-column merged of B2 and "
         "B1 would pass the node by",
         [](MergeLikePartsTest& test) {
             // As the user adds it: a secondary node at N2, then the joint between the two.
             Node* shared = NodeDB::Instance()->FindNode("N2");
             test.selection.PickedNodes = {shared};
             test.actions.AssignDoubleNode();
             ASSERT_EQ(NodeDB::Instance()->twinNodes.size(), 1U);
             test.selection.SelectedNodes = {shared, NodeDB::Instance()->twinNodes.front()};
             test.actions.AssignJointElement();
             ASSERT_EQ(ElementDB::Instance()->joints.size(), 1U);
             ASSERT_EQ(ElementDB::Instance()->joints.front()->name, "J1");
         }},
    };
    for (const Case& c : cases) {
        for (const bool inOrder : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (inOrder ? ", in order" : ", the second first"));
            OpenText(Cantilever(c.first, c.second));
            if (c.prepare) c.prepare(*this);
            const std::string before = SaveText("before.ipt");
            ui.messages.clear();
            PushEdit();  // an edit the user may still undo
            const std::vector<LineElement*> chosen =
                inOrder ? std::vector<LineElement*>{Element(c.firstName), Element(c.secondName)}
                        : std::vector<LineElement*>{Element(c.secondName), Element(c.firstName)};
            ASSERT_NE(chosen[0], nullptr);
            ASSERT_NE(chosen[1], nullptr);
            selection.SelectedLineElements = chosen;
            actions.Merge();
            EXPECT_EQ(ui.messages, (std::vector<std::string>{std::string(inOrder ? c.refusal : c.refusalBack) +
                                                             "\nNo element was merged."}));
            EXPECT_TRUE(ElementDB::Instance()->Contains(chosen[0]));
            EXPECT_TRUE(ElementDB::Instance()->Contains(chosen[1]));
            EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 2U);
            EXPECT_EQ(selection.SelectedLineElements, chosen);
            EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1U);
            EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
            EXPECT_EQ(SaveText(), before);
        }
    }
}

// Two halves of a member with a rigid end zone at N1, turned 30 degrees about their axis, with the
// geometric code on, the output code off and an energy group: merged in either order (the second
// first, the merged element runs from N3 to N1 and so has the angle -30 and the zone at its end J),
// the save's one beam-column keeps every value, and the analysis program moves N3 as it moves it
// on the one member the halves make.
TEST_F(MergeLikePartsTest, AlikePartsMergeIntoTheElementTheyHalveInEitherOrder)
{
    const std::string zone = "RigidEndZone RZ 0.3 0 0 0 0 0\n";
    // The one member, with N2 held aside (fixed, on no element).
    const EngineRun whole = EngineRun::Run(
        Cantilever("Element BeamColumn B N1 N3 S1 RZ 1 0 0 0 0 0 30\n", "", zone + "DOF N2 -1 -1 -1 -1 -1 -1\n"));
    ASSERT_EQ(whole.exitStatus, 0) << whole.err;
    std::array<double, 6> expected{};
    for (int dof = 0; dof < 6; ++dof) expected[dof] = LastNodeResponse(whole, 3, 2, dof);
    ASSERT_GT(std::fabs(expected[2]), 1e-4);

    for (const bool inOrder : {true, false}) {
        SCOPED_TRACE(inOrder ? "B1 first" : "B2 first");
        OpenText(Cantilever("Element BeamColumn B1 N1 N2 S1 RZ 1 0 0 0 0 0 30\n",
                            "Element BeamColumn B2 N2 N3 S1 0 1 0 0 0 0 0 30\n", zone));
        EnergyGpDB::Instance()->AddGroup("EG1");
        for (const char* part : {"B1", "B2"}) Element(part)->SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("EG1"));
        ui.messages.clear();
        selection.SelectedLineElements = inOrder ? std::vector<LineElement*>{Element("B1"), Element("B2")}
                                                 : std::vector<LineElement*>{Element("B2"), Element("B1")};
        actions.Merge();
        EXPECT_EQ(ui.messages, (std::vector<std::string>{"Done!"}));
        ASSERT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 1U);
        const LineElement* merged = ElementDB::Instance()->GetAllLineElements().front();
        EXPECT_EQ(merged->angle, inOrder ? 30.0 : -30.0);

        const std::string saved = SaveText();
        const std::vector<std::string> line = OnlyEngineLine(saved, "BeamColumn");
        ASSERT_EQ(line.size(), 14U) << saved;
        // I, J, section, zone, GeoK, OutCode, element load case and factor, groups, angle
        EXPECT_EQ(std::vector<std::string>(line.begin() + 3, line.end()),
                  (inOrder
                       ? std::vector<std::string>{"N1", "N3", "S1", line[6], "1", "0", "0", "0", "EG1", "0", "30"}
                       : std::vector<std::string>{"N3", "N1", "S1", line[6], "1", "0", "0", "0", "EG1", "0", "-30"}))
            << saved;
        EXPECT_EQ(NodeDB::Instance()->FindNode("N2"), nullptr);
        // The zone of the merged element: the offset at N1 alone.
        const std::string zoneLine = "RigidEndZone  " + line[6] + "  ";
        const std::size_t at = saved.find(zoneLine);
        ASSERT_NE(at, std::string::npos) << saved;
        std::istringstream offsets(saved.substr(at + zoneLine.size(), saved.find('\n', at) - at - zoneLine.size()));
        std::vector<double> values;
        for (double v; offsets >> v;) values.push_back(v);
        EXPECT_EQ(values, (inOrder ? std::vector<double>{0.3, 0, 0, 0, 0, 0} : std::vector<double>{0, 0.3, 0, 0, 0, 0}))
            << saved;

        const EngineRun run = EngineRun::Run(saved);
        ASSERT_EQ(run.exitStatus, 0) << run.err << saved;
        for (int dof = 0; dof < 6; ++dof)
            EXPECT_NEAR(LastNodeResponse(run, 2, 1, dof), expected[dof], 1e-6 * std::fabs(expected[2])) << dof;
    }
}

}  // namespace
