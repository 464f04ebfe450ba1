// The bundled school building (examples/school_building.ipt) run by the engine program: the
// gravity base reaction against the hand sum of its floor loads, the push-over's base shear from
// the ground-story members against the engine's base force group, and the ground story losing its
// strength member by member as the push goes on to its target; and the program opening it with the
// records the evaluation tools start from.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/SectionFlyweight.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCRectangularSection.h"

#include "Format/ElementLayouts.h"
#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Hand sums of the example's floor loads: 0.1 kgf/cm2 on the second floor and 0.08 on the roof,
// over the plan of one classroom, 1000 cm along X by 750 + 270 cm across.
constexpr double kPlan = 1000.0 * (750.0 + 270.0);
constexpr double kSecondFloor = 0.1 * kPlan;  // 102000 kgf at Y = 360
constexpr double kRoof = 0.08 * kPlan;        // 81600 kgf at Y = 720
constexpr double kPushTarget = 18.0;          // cm, N20 along Z beyond its gravity position
constexpr int kPushSteps = 90;

std::string ExampleText() { return ReadFileText(TestPaths::Examples() + "/school_building.ipt"); }

// The example's nodes and engine elements, in the order of the file (the engine's order).
struct ExampleModel {
    struct Point {
        double x, y, z;
    };
    struct Member {
        bool truss;
        std::string name;
        Point i, j;
    };
    std::map<std::string, Point> points;
    std::vector<std::string> nodeOrder;
    std::vector<Member> members;

    explicit ExampleModel(const std::string& text)
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string keyword, a, b, c, d;
            words >> keyword;
            if (keyword == "Node") {
                Point p{};
                words >> a >> p.x >> p.y >> p.z;
                points[a] = p;
                nodeOrder.push_back(a);
            } else if (keyword == "Element") {
                words >> a >> b >> c >> d;
                members.push_back({a == "Truss", b, points.at(c), points.at(d)});
            }
        }
    }
    std::int64_t NodeIndex(const std::string& name) const
    {
        return std::find(nodeOrder.begin(), nodeOrder.end(), name) - nodeOrder.begin();
    }
};

// The force of each base support on the structure, summed over the members that stand on it
// (Y = 0): a member of axial force N (tension positive) pulls its base end towards its other end,
// so the support pushes back with -N along the member; a vertical beam-column adds its shear at
// end I (local z is global Z for a vertical member).
struct BaseReaction {
    double y = 0.0, z = 0.0;
};
BaseReaction BaseReactionAt(const ExampleModel& model, Format::StepFileReader& reader, std::int64_t step)
{
    BaseReaction sum;
    std::vector<double> record(Format::ElementRecord::kDoubles);
    for (std::size_t e = 0; e < model.members.size(); ++e) {
        const ExampleModel::Member& m = model.members[e];
        if (m.i.y != 0.0 && m.j.y != 0.0) continue;
        const Format::ReadStatus status = reader.Read(step, static_cast<std::int64_t>(e), record.data());
        EXPECT_TRUE(status) << status.Message();
        const ExampleModel::Point& base = m.i.y == 0.0 ? m.i : m.j;
        const ExampleModel::Point& top = m.i.y == 0.0 ? m.j : m.i;
        const double dx = top.x - base.x, dy = top.y - base.y, dz = top.z - base.z;
        const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (m.truss) {
            const double N = record[Format::TrussRecord::kAxialForce];
            sum.y -= N * dy / L;
            sum.z -= N * dz / L;
        } else {
            EXPECT_TRUE(dx == 0.0 && dz == 0.0) << m.name;
            sum.y -= record[Format::BeamColumnRecord::Force(8)];
            sum.z += record[Format::BeamColumnRecord::Force(6)];
        }
    }
    return sum;
}

// The engine's force of group BASE along Z at each recorded step (the ".SectionZ" table).
std::vector<std::pair<int, double>> GroupForces(const EngineRun& run)
{
    std::istringstream in(run.ReadText(".SectionZ"));
    std::vector<std::pair<int, double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int step = 0;
        double force = 0.0;
        if (words >> step >> force) rows.emplace_back(step, force);
    }
    return rows;
}

TEST(SchoolBuildingExample, GravityReactionIsTheFloorLoadsAndThePushOverGoesOnPastEachStrengthLoss)
{
    const std::string text = ExampleText();
    const ExampleModel model(text);
    ASSERT_EQ(model.nodeOrder.size(), 32u);
    ASSERT_EQ(model.members.size(), 50u);
    const EngineRun run = EngineRun::Run(text, "school_building");
    // The example's own hinges (before "Vosk" gives every member its own) take the push-over past
    // the brick walls' loss of strength and past the columns' one by one, every step in balance,
    // to its target.
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(" Pushover Analysis has succeeded!"), std::string::npos) << run.out;

    Format::StepFileReader elements =
        Format::StepFileReader::Elements(run.modelPath, static_cast<std::int64_t>(model.members.size()));
    const std::int64_t steps = elements.Steps();
    ASSERT_GE(steps, 10);

    // Step 0 is the gravity case: the supports carry the whole floor load and no shear, and they go
    // on carrying it at every step of the push.
    const BaseReaction gravity = BaseReactionAt(model, elements, 0);
    EXPECT_NEAR(gravity.y, kSecondFloor + kRoof, 1e-6 * (kSecondFloor + kRoof));
    EXPECT_NEAR(gravity.z, 0.0, 1e-6 * (kSecondFloor + kRoof));

    // The push-over: the shear the ground-story members carry is the engine's base force group,
    // which the plot window plots, to the table's four digits.
    const std::vector<std::pair<int, double>> group = GroupForces(run);
    ASSERT_EQ(static_cast<std::int64_t>(group.size()), steps);
    std::vector<double> shear = {0.0};
    for (std::int64_t s = 1; s < steps; ++s) {
        SCOPED_TRACE(group[static_cast<std::size_t>(s)].first);
        const BaseReaction reaction = BaseReactionAt(model, elements, s);
        EXPECT_NEAR(reaction.y, kSecondFloor + kRoof, 1e-5 * (kSecondFloor + kRoof));
        const double V = -reaction.z;
        EXPECT_NEAR(V, group[static_cast<std::size_t>(s)].second, 5e-4 * std::fabs(V) + 1.0);
        shear.push_back(V);
    }

    // The roof is pushed along +Z beyond its gravity position by the whole target at the last step.
    Format::StepFileReader nodes =
        Format::StepFileReader::Nodes(run.modelPath, static_cast<std::int64_t>(model.nodeOrder.size()));
    ASSERT_EQ(nodes.Steps(), steps);
    std::vector<double> first(Format::NodeRecord::kDoubles), last(Format::NodeRecord::kDoubles);
    const std::int64_t roof = model.NodeIndex("N20");
    ASSERT_TRUE(nodes.Read(0, roof, first.data()));
    ASSERT_TRUE(nodes.Read(steps - 1, roof, last.data()));
    const int uz = Format::NodeRecord::Response(0, 2);
    EXPECT_EQ(last[Format::NodeRecord::kTime], kPushSteps);
    EXPECT_NEAR(last[uz] - first[uz], kPushTarget, 1e-6);

    // Each ground-story member that loses strength (a brick wall's strut past its strength, a
    // column hinge past its peak) does so at a recorded step (it changes the structure), and the
    // base shear comes down across it: the next recorded step's is below the larger of the two
    // before (a wall softens at the peak, a column's moment drops at once). The curve follows
    // every drop and goes on.
    std::vector<double> record(Format::ElementRecord::kDoubles);
    std::map<std::string, std::int64_t> lost;  // member, the first recorded step past its strength
    int groundStruts = 0, groundColumns = 0;
    for (std::size_t e = 0; e < model.members.size(); ++e) {
        const ExampleModel::Member& m = model.members[e];
        const bool ground = m.i.y == 0.0 || m.j.y == 0.0;
        const bool column = !m.truss && m.i.x == m.j.x && m.i.z == m.j.z;
        if (!(ground && (m.truss || column))) continue;
        (m.truss ? groundStruts : groundColumns) += 1;
        for (std::int64_t s = 1; s < steps && !lost.count(m.name); ++s) {
            ASSERT_TRUE(elements.Read(s, static_cast<std::int64_t>(e), record.data()));
            double state = 0.0;
            if (m.truss) {
                state = record[Format::TrussRecord::kStateCode];
            } else {
                for (int h = 0; h < 8; ++h) state = std::max(state, record[Format::BeamColumnRecord::Code(h)]);
            }
            // The laws' codes past the peak: a wall's strut softens from its yield (B-C falls, code
            // 1 on), a column hinge from the end of its plateau (C-D falls, code 2 on), through the
            // residual to the fracture (5).
            if (state >= (m.truss ? 1.0 : 2.0) && state <= 5.0) lost[m.name] = s;
        }
    }
    EXPECT_EQ(groundStruts, 4);
    EXPECT_EQ(groundColumns, 8);
    // Every ground-story strut and column loses strength before the push ends.
    EXPECT_EQ(lost.size(), 12u);
    for (const auto& [name, s] : lost) {
        SCOPED_TRACE(name + " at recorded step " + std::to_string(group[static_cast<std::size_t>(s)].first));
        ASSERT_LT(s + 1, steps);
        const auto at = static_cast<std::size_t>(s);
        EXPECT_LT(shear[at + 1], std::max(shear[at - 1], shear[at]));
    }
    // The largest shear comes where the first member begins to lose strength, and a good part of
    // it is lost by the end.
    const double peak = *std::max_element(shear.begin(), shear.end());
    EXPECT_GT(peak, 0.0);
    EXPECT_GT(peak, 2.0 * shear.back()) << peak << " " << shear.back();
    std::int64_t firstLoss = steps;
    for (const auto& [name, s] : lost) firstLoss = std::min(firstLoss, s);
    EXPECT_EQ(*std::max_element(shear.begin(), shear.begin() + firstLoss + 1), peak);

    // The upper story's struts keep their strength.
    for (std::size_t e = 0; e < model.members.size(); ++e) {
        const ExampleModel::Member& m = model.members[e];
        if (!m.truss || m.i.y == 0.0 || m.j.y == 0.0) continue;
        ASSERT_TRUE(elements.Read(steps - 1, static_cast<std::int64_t>(e), record.data()));
        EXPECT_LT(record[Format::TrussRecord::kStateCode], 2.0) << m.name;
    }
}

class SchoolBuildingExampleOpen : public ModelFileTest {};

// Opened by the program, the example holds what "Vosk" and "Durnal" start from: RC sections with
// their bars on the columns and beams, four-side-confined brick walls on the braces, the base
// force group, a push-over along Z, and a story table whose weights are the floors' gravity loads.
TEST_F(SchoolBuildingExampleOpen, HoldsTheRecordsTheEvaluationStartsFrom)
{
    RecordingUi ui;
    const std::string copy = WriteFile("school_building.ipt", ExampleText());
    const ModelFile::OpenResult opened = ModelFile::Open(session, copy);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_TRUE(opened.read.errorLog.empty());

    const ElementDB& elements = *ElementDB::Instance();
    ASSERT_EQ(elements.columns.size(), 20u);
    ASSERT_EQ(elements.beams.size(), 22u);
    ASSERT_EQ(elements.braces.size(), 8u);
    for (const LineElement* column : elements.columns) {
        const auto* section = dynamic_cast<const RCRectangularSection*>(column->section);
        ASSERT_NE(section, nullptr) << column->name;
        EXPECT_EQ(section->rebars.size(), 8u);
    }
    for (const LineElement* beam : elements.beams) {
        const auto* section = dynamic_cast<const RCRectangularSection*>(beam->section);
        ASSERT_NE(section, nullptr) << beam->name;
        EXPECT_EQ(section->rebars.size(), 7u);
    }
    for (const LineElement* brace : elements.braces) {
        EXPECT_EQ(brace->kind, kTruss);
        const auto* wall = dynamic_cast<const RCBRICKWALLSection*>(brace->section);
        ASSERT_NE(wall, nullptr) << brace->name;
        EXPECT_EQ(wall->confinement, 4);
    }
    ASSERT_NE(ForceGpDB::Instance()->FindGroup("BASE"), nullptr);

    const DispControlNLSAnalysisCommand* push = nullptr;
    for (AnalysisCommand* command : AnalysisFactory::Instance()->Cases())
        if (auto* d = dynamic_cast<DispControlNLSAnalysisCommand*>(command)) push = d;
    ASSERT_NE(push, nullptr);
    EXPECT_TRUE(push->pushover);
    EXPECT_EQ(push->controlledDof, "UZ");
    EXPECT_EQ(AnalysisFactory::Instance()->GetPushoverDirection(), "UZ");

    // The story table against the hand sums, and each story's weight against the gravity loads
    // of its floor's nodes.
    const GridDB& grid = *GridDB::Instance();
    EXPECT_EQ(grid.storyWeights, (std::map<float, float>{{360.0f, static_cast<float>(kSecondFloor)},
                                                         {720.0f, static_cast<float>(kRoof)}}));
    EXPECT_EQ(grid.storyNodes, (std::map<float, std::string>{{360.0f, "N4"}, {720.0f, "N20"}}));
    std::map<float, double> floorLoads;
    for (Node* node : NodeDB::Instance()->GetPrimaryNodes()) {
        const auto dead = node->nodalLoads.find("DL");
        if (dead != node->nodalLoads.end()) floorLoads[node->y] -= dead->second[1];
    }
    ASSERT_EQ(floorLoads.size(), 2u);
    EXPECT_NEAR(floorLoads[360.0f], kSecondFloor, 1e-6 * kSecondFloor);
    EXPECT_NEAR(floorLoads[720.0f], kRoof, 1e-6 * kRoof);
}

}  // namespace
