// The bundled school building (examples/school_building.ipt) run by the engine program: the
// gravity base reaction against the hand sum of its floor loads, the push-over's base shear from
// the ground-story members against the engine's base force group, and the ground story failing as
// the push goes on; and the program opening it with the records the evaluation tools start from.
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
constexpr int kStopStep = 43;                 // the push-over step the run stops on (of 90)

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

TEST(SchoolBuildingExample, GravityReactionIsTheFloorLoadsAndThePushOverFailsTheGroundStory)
{
    const std::string text = ExampleText();
    const ExampleModel model(text);
    ASSERT_EQ(model.nodeOrder.size(), 32u);
    ASSERT_EQ(model.members.size(), 50u);
    const EngineRun run = EngineRun::Run(text, "school_building");
    // The example's own hinges (before "Vosk" gives every member its own) take the push-over to
    // a step where a brick wall's strut, past its strength, turns back and forth between its
    // branches at every correction and no state balances the loads: the run stops there, status
    // 1, and keeps the steps before it.
    ASSERT_EQ(run.exitStatus, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("Fail to converge in Pushover Analysis!\nThe loads of step " + std::to_string(kStopStep) +
                           " of 90 of analysis 2 (Pushover Analysis) are still out of balance after 1000 corrections"),
              std::string::npos)
        << run.err;

    Format::StepFileReader elements =
        Format::StepFileReader::Elements(run.modelPath, static_cast<std::int64_t>(model.members.size()));
    const std::int64_t steps = elements.Steps();
    ASSERT_GE(steps, 10);

    // Step 0 is the gravity case: the supports carry the whole floor load and no shear.
    const BaseReaction gravity = BaseReactionAt(model, elements, 0);
    EXPECT_NEAR(gravity.y, kSecondFloor + kRoof, 1e-6 * (kSecondFloor + kRoof));
    EXPECT_NEAR(gravity.z, 0.0, 1e-6 * (kSecondFloor + kRoof));

    // The push-over: the shear the ground-story members carry is the engine's base force group,
    // which the plot window plots, to the table's four digits.
    const std::vector<std::pair<int, double>> group = GroupForces(run);
    ASSERT_EQ(static_cast<std::int64_t>(group.size()), steps);
    std::vector<double> shear;
    for (std::int64_t s = 1; s < steps; ++s) {
        SCOPED_TRACE(group[static_cast<std::size_t>(s)].first);
        const double V = -BaseReactionAt(model, elements, s).z;
        EXPECT_NEAR(V, group[static_cast<std::size_t>(s)].second, 5e-4 * std::fabs(V) + 1.0);
        shear.push_back(V);
    }

    // The roof is pushed along +Z beyond its gravity position by the target's share of the last
    // step recorded, the one before the stop.
    Format::StepFileReader nodes =
        Format::StepFileReader::Nodes(run.modelPath, static_cast<std::int64_t>(model.nodeOrder.size()));
    ASSERT_EQ(nodes.Steps(), steps);
    std::vector<double> first(Format::NodeRecord::kDoubles), last(Format::NodeRecord::kDoubles);
    const std::int64_t roof = model.NodeIndex("N20");
    ASSERT_TRUE(nodes.Read(0, roof, first.data()));
    ASSERT_TRUE(nodes.Read(steps - 1, roof, last.data()));
    const int uz = Format::NodeRecord::Response(0, 2);
    // A push-over records the steps that needed corrections: the last of them before the stop.
    const double lastStep = last[Format::NodeRecord::kTime];
    EXPECT_LT(lastStep, kStopStep);
    EXPECT_NEAR(last[uz] - first[uz], kPushTarget * lastStep / 90.0, 1e-6);

    // It reaches a base shear and loses part of it: the largest shear is positive and a fifth
    // above what is left at the last step kept.
    const double peak = *std::max_element(shear.begin(), shear.end());
    EXPECT_GT(peak, 0.0);
    EXPECT_GT(peak, 1.2 * shear.back()) << peak << " " << shear.back();

    // At the last step kept every ground-story strut is past its strength (on its drop C-D or
    // beyond) and every ground-story column has a moment hinge past yield; the upper story's
    // struts are not.
    std::vector<double> record(Format::ElementRecord::kDoubles);
    int groundStruts = 0, groundColumns = 0;
    for (std::size_t e = 0; e < model.members.size(); ++e) {
        const ExampleModel::Member& m = model.members[e];
        const bool ground = m.i.y == 0.0 || m.j.y == 0.0;
        const bool column = !m.truss && m.i.x == m.j.x && m.i.z == m.j.z;
        if (!m.truss && !(column && ground)) continue;
        ASSERT_TRUE(elements.Read(steps - 1, static_cast<std::int64_t>(e), record.data()));
        if (m.truss) {
            const double state = record[Format::TrussRecord::kStateCode];
            if (ground) {
                ++groundStruts;
                EXPECT_GE(state, 2.0) << m.name;
            } else {
                EXPECT_LT(state, 2.0) << m.name;
            }
            continue;
        }
        ++groundColumns;
        double largest = 0.0;
        for (int h = 0; h < 4; ++h) largest = std::max(largest, record[Format::BeamColumnRecord::Code(h)]);
        EXPECT_GE(largest, 1.0) << m.name;
    }
    EXPECT_EQ(groundStruts, 4);
    EXPECT_EQ(groundColumns, 8);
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
