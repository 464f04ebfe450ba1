// "Move Nodes" keeps every model savable: a move that would make a number no model file can hold
// (a coordinate, a floor area's plan area, the modulus a damper's spring is written with, a load's
// fixed-end forces) is refused naming the record and the number, and changes nothing; a kept move
// leaves the model as if it had been built at the new places.
#include "model/NodeMove.h"
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/AREA.h"
#include "model/AreaLoadDistribution.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UniformElementLoad.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "records/support/GravityCase.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Place = std::array<float, 3>;

// The model of every case: a damper D1 from N1 (0, 0, 0) to N2 (10, 0, 0) whose spring is a
// stiffness of 1e37 (its modulus 1e38 is held), a beam-column B1 from N3 (0, 3, 0) to N4 (6, 3, 0)
// under a gravity load of 1e37 in case DL, and a floor area A_1 on N3, N4, N5 (6, 3, 4) and
// N6 (0, 3, 4).
class NodeMoveTest : public ModelFileTest {
protected:
    void Build(const std::array<Place, 6>& at)
    {
        for (std::size_t i = 0; i < at.size(); ++i) {
            auto node = std::make_unique<Node>(static_cast<std::int32_t>(i + 1), at[i][0], at[i][1], at[i][2]);
            node->name = "N" + std::to_string(i + 1);
            node->dofFlags.assign(6, Node::kFree);
            nodes[i] = NodeDB::Instance()->AdoptNode(std::move(node));
        }
        auto* set = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
        set->stiffness = 1e37F;
        set->C = 35.0F;
        set->eta = 0.4F;
        ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(set));
        damper = Line(kDamper, "D1", nodes[0], nodes[1]);
        damper->SetVelocityDepProperties(set);
        beam = Line(kBeamColumn, "B1", nodes[2], nodes[3]);
        auto dead = std::make_unique<CompositeElementLoad>("DL");
        auto uniform = std::make_unique<UniformElementLoad>("DL");
        uniform->direction = "GRAVITY";
        uniform->value = 1e37F;
        dead->Add(std::move(uniform));
        ASSERT_TRUE(beam->AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase("DL"), std::move(dead)));
        area = ElementDB::Instance()->AdoptArea(std::make_unique<AREA>("A_1", nodes[2], nodes[3], nodes[4], nodes[5]));
    }
    LineElement* Line(ElementType kind, const std::string& name, Node* i, Node* j)
    {
        auto element = std::make_unique<LineElement>(kind, i, j);
        element->name = name;
        return ElementDB::Instance()->AdoptLineElement(std::move(element));
    }
    std::array<Place, 6> Places() const
    {
        std::array<Place, 6> at{};
        for (std::size_t i = 0; i < at.size(); ++i) at[i] = {nodes[i]->x, nodes[i]->y, nodes[i]->z};
        return at;
    }

    static constexpr std::array<Place, 6> kStart{{{0, 0, 0}, {10, 0, 0}, {0, 3, 0}, {6, 3, 0}, {6, 3, 4}, {0, 3, 4}}};
    std::array<Node*, 6> nodes{};
    LineElement* damper = nullptr;
    LineElement* beam = nullptr;
    AREA* area = nullptr;
};

// Each refused move names its record and number; the nodes, the area, the lengths and the loads'
// fixed-end forces stay as they were, and the model saves the bytes it saved before.
TEST_F(NodeMoveTest, AMoveToANumberNoFileHoldsIsRefusedAndChangesNothing)
{
    const std::string beyond = " is beyond the range of the model's numbers: no model file can hold it";
    struct Case {
        const char* what;
        std::vector<std::size_t> moved;
        std::array<double, 3> delta;
        std::string message;
    };
    const std::vector<Case> cases{
        {"the damper's length times its stiffness",
         {1},
         {40, 0, 0},
         "Damper D1: its spring's modulus (length 50 x stiffness 1e+37 of VD1): a number of the model (5e+38)" +
             beyond},
        {"a coordinate", {0, 1}, {0, 0, 4e38}, "Node N1: its Z coordinate: a number of the model (4e+38)" + beyond},
        {"the plan area", {3, 4}, {1e38, 0, 0}, "Area A_1: its plan area: a number of the model (4e+38)" + beyond},
        {"the load's forces on a longer beam",
         {3},
         {594, 0, 0},
         "Element B1: the fixed-end forces of its load DL: a number of the model (3e+39)" + beyond},
        // Its ends at one place: refused as such before its loads are asked.
        {"a beam without length", {3}, {-6, 0, 0}, "Element B1: its end nodes N3 and N4 are at the same position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        Build(kStart);
        const std::string before = ModelFile::BodyText(session);
        const std::vector<double> forces = beam->elementLoads.front()->fixedEndForces;
        std::vector<Node*> moved;
        for (const std::size_t i : c.moved) moved.push_back(nodes[i]);
        try {
            NodeMove::Move(moved, c.delta);
            ADD_FAILURE() << "the move was kept";
        } catch (const NodeMoveRefused& refused) {
            EXPECT_EQ(refused.what(), c.message + "\nNo node was moved.");
        }
        EXPECT_EQ(Places(), kStart);
        EXPECT_EQ(area->area, 24.0F);
        EXPECT_EQ(beam->elementLoads.front()->fixedEndForces, forces);
        EXPECT_EQ(ModelFile::BodyText(session), before);
        EXPECT_TRUE(ui.messages.empty());
    }
}

// A kept move leaves the model as it is when built at the new places: the same lengths, plan
// area and fixed-end forces, and the same saved text (the damper's spring modulus among it).
TEST_F(NodeMoveTest, AKeptMoveSavesAsTheModelBuiltAtTheNewPlaces)
{
    RecordingUi ui;
    Build(kStart);
    NodeMove::Move({nodes[1], nodes[3], nodes[4]}, {2, 0, 0.5});
    const std::array<Place, 6> moved{{{0, 0, 0}, {12, 0, 0.5}, {0, 3, 0}, {8, 3, 0.5}, {8, 3, 4.5}, {0, 3, 4}}};
    EXPECT_EQ(Places(), moved);
    const std::string text = ModelFile::BodyText(session);
    const std::vector<double> forces = beam->elementLoads.front()->fixedEndForces;
    const float plan = area->area;

    ModelFile::ClearModel(session);
    Build(moved);
    EXPECT_EQ(beam->elementLoads.front()->fixedEndForces, forces);
    EXPECT_EQ(area->area, plan);
    EXPECT_EQ(ModelFile::BodyText(session), text);
    EXPECT_NE(text.find("Material Elastic GUI_dp0xMat0f_of_D1  1.20104e+38"), std::string::npos) << text;
    EXPECT_TRUE(ui.messages.empty());
}

// Loads spread from the floor area A_1 (corners N3, N4, N5, N6): a load of DL on it and an enabled
// gravity case of DL, distributed by the mode as an open does.
class NodeMoveAreaLoadTest : public NodeMoveTest {
protected:
    void BuildLoaded(const std::array<Place, 6>& at, const char* mode, float load)
    {
        Build(at);
        LoadCaseFactory::Instance()->areaLoadMode = mode;
        area->SetAreaLoad(LoadCaseFactory::Instance()->FindLoadCase("DL"), load);
        if (AnalysisFactory::Instance()->Cases().empty()) {
            ASSERT_TRUE(AddGravityCase("G1", {{"DL", 1.0F}}));
        }
        AnalysisFactory::Instance()->UpdatePatternSets();
        SpreadAreaLoads();
    }
};

// A kept move spreads the area's load again by the model's mode: the model saves what the model
// built at the new places saves, the loads of the new shape among it.
TEST_F(NodeMoveAreaLoadTest, AKeptMoveSpreadsTheAreaLoadsOfTheNewShape)
{
    const std::array<Place, 6> moved{{{0, 0, 0}, {10, 0, 0}, {0, 3, 0}, {6, 3, 0}, {6, 3, 6}, {0, 3, 6}}};
    for (const char* mode : {AreaLoadDistribution::kByNodalLoad, AreaLoadDistribution::kByBeamSpanLoad}) {
        SCOPED_TRACE(mode);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        BuildLoaded(kStart, mode, 2.5F);
        const std::string before = ModelFile::BodyText(session);
        NodeMove::Move({nodes[4], nodes[5]}, {0, 0, 2});
        EXPECT_EQ(area->area, 36.0F);
        const std::string text = ModelFile::BodyText(session);
        EXPECT_NE(text, before);

        ModelFile::ClearModel(session);
        BuildLoaded(moved, mode, 2.5F);
        EXPECT_EQ(ModelFile::BodyText(session), text);
    }
}

// A move whose new shape would give a corner a load no model file holds is refused naming the
// area, the corner and the number, and changes nothing.
TEST_F(NodeMoveAreaLoadTest, AMoveThatWouldSpreadALoadNoFileHoldsIsRefused)
{
    RecordingUi ui;
    BuildLoaded(kStart, AreaLoadDistribution::kByNodalLoad, 1e37F);
    const std::string before = ModelFile::BodyText(session);
    ASSERT_TRUE(ui.messages.empty());
    try {
        // 6 x 34: a quarter of 204 times 1e37 at each corner.
        NodeMove::Move({nodes[4], nodes[5]}, {0, 0, 30});
        ADD_FAILURE() << "the move was kept";
    } catch (const NodeMoveRefused& refused) {
        EXPECT_EQ(refused.what(), std::string("Area A_1: its load of DL at corner N3: a number of the model (-5.1e+38) "
                                              "is beyond the range of the model's numbers: no model file can hold it"
                                              "\nNo node was moved."));
    }
    EXPECT_EQ(Places(), kStart);
    EXPECT_EQ(area->area, 24.0F);
    EXPECT_EQ(ModelFile::BodyText(session), before);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
