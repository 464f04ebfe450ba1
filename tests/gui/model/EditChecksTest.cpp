// The edits that change what an element writes ask first whether the element still saves into a
// file the analysis program runs as the program shows it: a move that makes a beam-column's
// rigid end zone as long as the element, a conversion to a damper whose spring modulus no file
// holds or to a beam-column whose zone the analysis program stops on, is refused naming the
// element and changes nothing, and so is a division into pieces too short for the zone. A merge
// keeps a zone name the model does not define.
#include "model/EditChecks.h"
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelEditActions.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/NodeMove.h"
#include "model/Selection.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"
#include "records/REZFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A fixed-fixed pair of beam-columns along X: B1 from N1 (0, 0, 0) to N2 (4, 0, 0) with the zone
// Z1 (1 at each end along X), B2 from N2 to N3 (8, 0, 0) without one, a load at N2.
std::string ZoneModel(const std::string& nodeTwo = "4 0 0", const std::string& zone = "1 1 0 0 0 0")
{
    return "KORVAL\nZones\nkN\nm\n"
           "Material Elastic STEEL 2e8\n"
           "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
           "RigidEndZone Z1 " +
           zone +
           "\n"
           "Node N1 0 0 0\nNode N2 " +
           nodeTwo +
           "\nNode N3 8 0 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N3 -1 -1 -1 -1 -1 -1\n"
           "Element BeamColumn B1 N1 N2 S1 Z1\n"
           "Element BeamColumn B2 N2 N3 S1\n"
           "LoadPattern NodalLoad DL N2 0 -10 0 0 0 0\n"
           "Analysis Gravity DL 1\n"
           "STOP\n";
}

constexpr const char* kZoneStop = "RigidEndZone Z1 of Element B1 is not shorter than the member!";

class EditChecksTest : public ModelFileTest {
protected:
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }
    static Node* NodeNamed(const std::string& name) { return NodeDB::Instance()->FindNode(name); }

    RecordingUi ui;
    Selection selection;
    QuietEditHost host;
    ModelEditActions actions{selection, host};
};

// A move of N2 along X: kept while the zone leaves B1 a clear length, refused when it does not,
// and the analysis program agrees: it runs the save of each kept move and stops on the model
// built at the place of each refused one.
TEST_F(EditChecksTest, AMoveThatLeavesTheZoneNoRoomIsRefusedWhereTheEngineStops)
{
    struct Case {
        double dx;
        double dy;
        const char* place;  // N2 after the move
        std::string refusal;
    };
    const Case cases[] = {
        {-1.5, 0, "2.5 0 0", ""},
        {-1.5, 3, "2.5 3 0", ""},
        {-2, 0, "2 0 0", "Element B1: its rigid end zone Z1 leaves the element no length between its ends"},
        {-2.5, 0, "1.5 0 0",
         "Element B1: its rigid end zone Z1 is not shorter than the element along X (zone 1 + 1, "
         "element 1.5)"},
        {-2.5, 3, "1.5 3 0",
         "Element B1: its rigid end zone Z1 is not shorter than the element along X (zone 1 + 1, "
         "element 1.5)"},
        {-6, 0, "-2 0 0", "Element B1: its rigid end zone Z1 leaves the element no length between its ends"},
        // Past node I the span is measured the other way, and the zone fits again.
        {-7, 0, "-3 0 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        OpenText(ZoneModel());
        const std::string before = SaveText("before.ipt");
        try {
            NodeMove::Move({NodeNamed("N2")}, {c.dx, c.dy, 0});
            EXPECT_EQ(c.refusal, "") << "the move was kept";
            const EngineRun run = EngineRun::Run(SaveText());
            EXPECT_EQ(run.exitStatus, 0) << run.err;
        } catch (const NodeMoveRefused& refused) {
            EXPECT_EQ(refused.what(), c.refusal + "\nNo node was moved.");
            EXPECT_EQ(SaveText(), before);
            const EngineRun run = EngineRun::Run(ZoneModel(c.place));
            EXPECT_NE(run.exitStatus, 0);
            EXPECT_NE(run.err.find(kZoneStop), std::string::npos) << run.err;
        }
    }
}

// A zone the analysis program stopped on before the move does not stop the move: the save stops
// the analysis program at the zone as the file did.
TEST_F(EditChecksTest, AZoneTooLongBeforeTheMoveDoesNotRefuseIt)
{
    const std::string file = ZoneModel("4 0 0", "3 3 0 0 0 0");
    OpenText(file);
    NodeMove::Move({NodeNamed("N2")}, {0.5, 0, 0});
    EXPECT_EQ(NodeNamed("N2")->x, 4.5F);
    const EngineRun original = EngineRun::Run(file);
    const EngineRun save = EngineRun::Run(SaveText());
    EXPECT_NE(original.exitStatus, 0);
    EXPECT_EQ(save.exitStatus, original.exitStatus);
    EXPECT_EQ(save.LastErrorLine(), original.LastErrorLine());
}

// A beam-column kept as a truss keeps its zone; moved closer and converted back, its zone would
// stop the analysis program: the conversion is refused and changes nothing. Neither element of
// the selection is converted.
TEST_F(EditChecksTest, ConvertingToABeamColumnWhoseZoneNoLongerFitsIsRefused)
{
    OpenText(ZoneModel());
    selection.SelectedLineElements = {Element("B1"), Element("B2")};
    actions.ConvertToTruss();
    ASSERT_EQ(Element("B1")->kind, kTruss);
    NodeMove::Move({NodeNamed("N2")}, {-2.5, 0, 0});
    const std::string before = SaveText("before.ipt");
    ui.messages.clear();

    selection.SelectedLineElements = {Element("B2"), Element("B1")};
    actions.ConvertToBeamColumn();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "Element B1: its rigid end zone Z1 is not shorter than the element along X (zone 1 + 1, "
                               "element 1.5)\nNo element was converted."}));
    EXPECT_EQ(Element("B1")->kind, kTruss);
    EXPECT_EQ(Element("B2")->kind, kTruss);
    EXPECT_EQ(SaveText(), before);
    EXPECT_THROW(Element("B1")->ConvertToBeamColumn(), EditRefused);
    EXPECT_EQ(Element("B1")->kind, kTruss);

    // Moved back to where the zone fits, it converts, and the analysis program runs the save.
    NodeMove::Move({NodeNamed("N2")}, {2.5, 0, 0});
    selection.SelectedLineElements = {Element("B1"), Element("B2")};
    ui.messages.clear();
    actions.ConvertToBeamColumn();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Element("B1")->kind, kBeamColumn);
    const EngineRun run = EngineRun::Run(SaveText());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
}

// A damper kept as a beam-column keeps its property set; lengthened, then converted back, its
// spring's modulus (length x stiffness) would be beyond the model's numbers: the conversion is
// refused and changes nothing; at a length whose modulus a file holds it converts.
TEST_F(EditChecksTest, ConvertingToADamperWhoseSpringModulusNoFileHoldsIsRefused)
{
    auto* n1 = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(1, 0.0F, 0.0F, 0.0F));
    auto* n2 = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(2, 10.0F, 0.0F, 0.0F));
    n1->name = "N1";
    n2->name = "N2";
    n1->dofFlags.assign(6, Node::kFree);
    n2->dofFlags.assign(6, Node::kFree);
    auto* set = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    set->stiffness = 1e37F;
    set->C = 35.0F;
    set->eta = 0.4F;
    ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(set));
    auto made = std::make_unique<LineElement>(kDamper, n1, n2);
    made->name = "D1";
    LineElement* damper = ElementDB::Instance()->AdoptLineElement(std::move(made));
    damper->SetVelocityDepProperties(set);

    selection.SelectedLineElements = {damper};
    actions.ConvertToBeamColumn();
    ASSERT_EQ(damper->kind, kBeamColumn);
    NodeMove::Move({n2}, {40, 0, 0});
    const std::string before = ModelFile::BodyText(session);
    ui.messages.clear();

    selection.SelectedLineElements = {damper};
    actions.ConvertToDamper();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "Damper D1: its spring's modulus (length 50 x stiffness 1e+37 of VD1): a number of the "
                               "model (5e+38) is beyond the range of the model's numbers: no model file can hold it\n"
                               "No element was converted."}));
    EXPECT_EQ(damper->kind, kBeamColumn);
    EXPECT_EQ(ModelFile::BodyText(session), before);
    EXPECT_THROW(damper->ConvertToDamper(), EditRefused);

    NodeMove::Move({n2}, {-20, 0, 0});
    selection.SelectedLineElements = {damper};
    ui.messages.clear();
    actions.ConvertToDamper();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(damper->kind, kDamper);
    const std::string saved = SaveText();
    EXPECT_NE(saved.find("Material Elastic GUI_dp0xMat0f_of_D1  3e+38"), std::string::npos) << saved;
}

// A truss of the analysis program's own line stands on a section of its material and area alone
// (Iz, Iy and J 0): converted to a beam-column it would bend without stiffness, so the conversion
// is refused naming the element and the section, and changes nothing.
TEST_F(EditChecksTest, ConvertingATrussOnASectionWithoutSecondMomentsIsRefused)
{
    OpenText("KORVAL\nA truss\nkN\nm\nMaterial Elastic STEEL 2e8\nNode N1 0 0 0\nNode N2 4 0 0\n"
             "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N2 0 -1 -1 -1 -1 -1\nElement Truss T1 N1 N2 STEEL 0.001\n"
             "LoadPattern NodalLoad DL N2 10 0 0 0 0 0\nAnalysis Gravity DL 1\nSTOP\n");
    ASSERT_NE(Element("T1"), nullptr);
    const std::string before = SaveText("before.ipt");
    ui.messages.clear();
    selection.SelectedLineElements = {Element("T1")};
    actions.ConvertToBeamColumn();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "Element T1: its section T1_SEC has no second moments (Iz, Iy and J are 0), so a "
                               "beam-column on it would bend without stiffness; give the element a frame section "
                               "first\nNo element was converted."}));
    EXPECT_EQ(Element("T1")->kind, kTruss);
    EXPECT_EQ(SaveText(), before);
}

// A beam-column's pieces keep its zone: a division into pieces too short for it is taken back,
// naming the divided element; one whose pieces take the zone is kept, and the analysis program
// runs its save.
TEST_F(EditChecksTest, ADivisionIntoPiecesTooShortForTheZoneIsTakenBack)
{
    OpenText(ZoneModel("4 0 0", "0.5 0.5 0 0 0 0"));
    const std::string before = SaveText("before.ipt");
    selection.SelectedLineElements = {Element("B1")};
    actions.DivisionCount = 4;
    actions.Divide();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Element B1, divided into 4: its rigid end zone Z1 leaves the "
                                                     "element no length between its ends\nNo element was divided."}));
    EXPECT_NE(Element("B1"), nullptr);
    EXPECT_EQ(SaveText(), before);

    ui.messages.clear();
    selection.SelectedLineElements = {Element("B1")};
    actions.DivisionCount = 2;
    actions.Divide();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Element("B1"), nullptr);
    EXPECT_EQ(ElementDB::Instance()->beams.size(), 3U);
    const EngineRun run = EngineRun::Run(SaveText());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
}

// Two beams continuing each other, the first on a zone Z9 the file does not define: the merged
// element keeps that name, so the save stops the analysis program at the missing zone as the
// file does, and the save's save gives the same bytes.
TEST_F(EditChecksTest, AMergedElementKeepsAZoneNameTheModelDoesNotDefine)
{
    const std::string file = "KORVAL\nMerge\nkN\nm\n"
                             "Material Elastic STEEL 2e8\n"
                             "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
                             "Node N1 0 3 0\nNode N2 4 3 0\nNode N3 8 3 0\n"
                             "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N3 -1 -1 -1 -1 -1 -1\n"
                             "Element BeamColumn B1 N1 N2 S1 Z9\n"
                             "Element BeamColumn B2 N2 N3 S1\n"
                             "LoadPattern NodalLoad DL N3 0 -10 0 0 0 0\n"
                             "Analysis Gravity DL 1\n"
                             "STOP\n";
    // The merged element runs from the first element's far end to the second's.
    const std::pair<const char*, std::vector<std::string>> orders[] = {{"B1", {"N1", "N3", "S1", "Z9"}},
                                                                       {"B2", {"N3", "N1", "S1", "Z9"}}};
    for (const auto& [first, expected] : orders) {
        SCOPED_TRACE(first);
        OpenText(file);
        selection.SelectedLineElements = {Element(first), Element(first == std::string("B1") ? "B2" : "B1")};
        actions.Merge();
        ASSERT_EQ(ElementDB::Instance()->beams.size(), 1U);
        const LineElement* merged = ElementDB::Instance()->beams.front();
        EXPECT_EQ(merged->missingZone, "Z9");
        const std::string saved = SaveText();
        // The merged element's line: section S1, zone Z9.
        std::istringstream lines(saved);
        std::string line;
        std::vector<std::vector<std::string>> written;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::vector<std::string> tokens;
            for (std::string word; words >> word;) tokens.push_back(word);
            if (tokens.size() > 6 && tokens[0] == "Element" && tokens[1] == "BeamColumn")
                written.emplace_back(tokens.begin() + 3, tokens.begin() + 7);
        }
        EXPECT_EQ(written, (std::vector<std::vector<std::string>>{expected})) << saved;

        const EngineRun original = EngineRun::Run(file);
        const EngineRun save = EngineRun::Run(saved);
        EXPECT_NE(original.exitStatus, 0);
        EXPECT_EQ(save.exitStatus, original.exitStatus);
        EXPECT_NE(save.err.find("RigidEndZone: Z9 doesn't exist!"), std::string::npos) << save.err;
        EXPECT_NE(original.err.find("RigidEndZone: Z9 doesn't exist!"), std::string::npos) << original.err;
        OpenText(saved);
        EXPECT_EQ(SaveText("again.ipt"), saved);
    }
}

}  // namespace
