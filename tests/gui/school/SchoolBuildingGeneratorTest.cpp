// The school-building frame: grid lines, column and beam pieces in their order, the model the
// pieces make in the stores (nodes numbered as the ends are first met, ground nodes restrained),
// and the numbers of the three previews.
#include "school/SchoolBuildingGenerator.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/ModelGeneration.h"
#include "model/Node.h"
#include "model/NodeDB.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The default building: cantilever corridor, four classrooms of three spans, three stories.
SchoolBuildingInput Defaults() { return {}; }

SchoolBuildingInput With(std::int32_t type, std::int32_t spanIndex, std::int32_t classrooms = 4,
                         std::int32_t stories = 3)
{
    SchoolBuildingInput in;
    in.type = type;
    in.spanIndex = spanIndex;
    in.classrooms = classrooms;
    in.stories = stories;
    return in;
}

class SchoolBuildingGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        GridDB::Instance()->Reset();
    }

    // The generated model in the stores, from a cleared model as the generator window finds it.
    static void Build(const SchoolBuildingGenerator& generator)
    {
        Reset();
        generator.WriteGrid(*GridDB::Instance());
        const SchoolBuildingSegments segments = generator.Segments();
        ModelGeneration::BuildModelFromSegments(segments.columns, segments.beams, segments.others);
    }

    static std::vector<std::string> Ends(const std::vector<LineElement*>& elements)
    {
        std::vector<std::string> ends;
        for (const LineElement* e : elements) ends.push_back(e->nodeI->name + "-" + e->nodeJ->name);
        return ends;
    }

    static std::vector<std::string> Restrained()
    {
        std::vector<std::string> names;
        for (const Node* n : NodeDB::Instance()->primaryNodes)
            if (n->dofFlags == std::vector<std::int32_t>(6, Node::kRestrained)) names.push_back(n->name);
        return names;
    }

    struct Point {
        float x, y, z;
        bool operator==(const Point&) const = default;
    };
    static std::vector<Point> NodePoints()
    {
        std::vector<Point> points;
        for (const Node* n : NodeDB::Instance()->primaryNodes) points.push_back({n->x, n->y, n->z});
        return points;
    }
};

TEST_F(SchoolBuildingGeneratorTest, DefaultGridHasTheBwLevelsAndNoSpanPoints)
{
    const SchoolBuildingGenerator generator(Defaults());
    const SchoolBuildingGrid grid = generator.Grid();
    EXPECT_EQ(grid.x, (std::vector<float>{0, 1000, 2000, 3000, 4000}));
    EXPECT_EQ(grid.y, (std::vector<float>{0, 90, 360, 450, 720, 810, 1080}));
    EXPECT_EQ(grid.z, (std::vector<float>{0, 375, 750, 1020}));

    // The span points lie at 0.33 and 0.66 of a classroom, not at its thirds.
    std::vector<float> spans;
    for (std::int32_t p = 0; p < 4; ++p)
        for (float x : generator.SpanPoints(p)) spans.push_back(x);
    EXPECT_EQ(spans, (std::vector<float>{330, 660, 1330, 1660, 2330, 2660, 3330, 3660}));

    // Written into the store, the grid replaces whatever lines were there, the inclined planes
    // and other settings untouched.
    GridDB& store = *GridDB::Instance();
    store.gridLines[ViewPlaneXY] = {5, 6, 7, 8, 9, 10};
    store.kapa = 0.5f;
    generator.WriteGrid(store);
    EXPECT_EQ(store.gridLines[ViewPlaneYZ], grid.x);
    EXPECT_EQ(store.gridLines[ViewPlaneZX], grid.y);
    EXPECT_EQ(store.gridLines[ViewPlaneXY], grid.z);
    EXPECT_EQ(store.kapa, 0.5f);

    SchoolBuildingInput bilateral = Defaults();
    bilateral.type = 2;
    EXPECT_EQ(SchoolBuildingGenerator(bilateral).Grid().z, (std::vector<float>{0, 270, 645, 1020, 1290}));
}

// Every corridor type and span count with the default lengths, four classrooms and three stories.
TEST_F(SchoolBuildingGeneratorTest, EachTypeAndSpanCountMakesItsFrame)
{
    struct Case {
        std::int32_t type, spanIndex;
        std::size_t columns, beams, nodes, restrained;
    };
    const Case cases[] = {
        {0, 0, 93, 105, 131, 23},  {0, 1, 141, 129, 187, 31}, {1, 0, 120, 117, 152, 32},
        {1, 1, 180, 153, 224, 44}, {2, 0, 147, 156, 188, 41}, {2, 1, 219, 204, 276, 57},
    };
    for (const Case& c : cases) {
        const SchoolBuildingGenerator generator(With(c.type, c.spanIndex));
        const SchoolBuildingSegments segments = generator.Segments();
        EXPECT_EQ(segments.columns.size(), c.columns) << c.type << " " << c.spanIndex;
        EXPECT_EQ(segments.beams.size(), c.beams) << c.type << " " << c.spanIndex;
        EXPECT_TRUE(segments.others.empty());

        Build(generator);
        const ElementDB& elements = *ElementDB::Instance();
        EXPECT_EQ(elements.columns.size(), c.columns) << c.type << " " << c.spanIndex;
        EXPECT_EQ(elements.beams.size(), c.beams) << c.type << " " << c.spanIndex;
        EXPECT_TRUE(elements.braces.empty());
        EXPECT_EQ(NodeDB::Instance()->primaryNodes.size(), c.nodes) << c.type << " " << c.spanIndex;
        EXPECT_EQ(NodeDB::Instance()->nodeCount, static_cast<int>(c.nodes));
        EXPECT_EQ(Restrained().size(), c.restrained) << c.type << " " << c.spanIndex;
        for (const Node* n : NodeDB::Instance()->primaryNodes)
            EXPECT_EQ(n->dofFlags == std::vector<std::int32_t>(6, Node::kRestrained), n->y == 0.0f) << n->name;
        // Columns stand upright from their lower end; beams lie level.
        for (const LineElement* e : elements.columns) {
            EXPECT_EQ(e->kind, kBeamColumn);
            EXPECT_LT(e->nodeI->y, e->nodeJ->y);
            EXPECT_EQ(e->nodeI->x, e->nodeJ->x);
            EXPECT_EQ(e->nodeI->z, e->nodeJ->z);
        }
        for (const LineElement* e : elements.beams) {
            EXPECT_EQ(e->kind, kBeamColumn);
            EXPECT_EQ(e->nodeI->y, e->nodeJ->y);
            EXPECT_GT(e->nodeI->y, 0.0f);
        }
    }

    // The largest building: bilateral corridors, eight classrooms of three spans, six stories.
    const SchoolBuildingGenerator largest(With(2, 1, 8, 6));
    const SchoolBuildingSegments segments = largest.Segments();
    EXPECT_EQ(segments.columns.size(), 846U);
    EXPECT_EQ(segments.beams.size(), 792U);
    Build(largest);
    EXPECT_EQ(NodeDB::Instance()->primaryNodes.size(), 955U);
}

// One classroom of two spans, one story: every node, element and support in its order.
TEST_F(SchoolBuildingGeneratorTest, SmallestBuildingNodesAndElementsInOrder)
{
    const SchoolBuildingGenerator generator(With(0, 0, 1, 1));
    const SchoolBuildingGrid grid = generator.Grid();
    EXPECT_EQ(grid.x, (std::vector<float>{0, 1000}));
    EXPECT_EQ(grid.y, (std::vector<float>{0, 90, 360}));
    EXPECT_EQ(grid.z, (std::vector<float>{0, 375, 750, 1020}));

    Build(generator);
    EXPECT_EQ(NodePoints(), (std::vector<Point>{{0, 0, 0},      {0, 360, 0},      {0, 0, 375},    {0, 360, 375},
                                                {0, 0, 750},    {0, 360, 750},    {500, 0, 0},    {500, 90, 0},
                                                {500, 360, 0},  {500, 0, 750},    {500, 90, 750}, {500, 360, 750},
                                                {1000, 0, 0},   {1000, 360, 0},   {1000, 0, 375}, {1000, 360, 375},
                                                {1000, 0, 750}, {1000, 360, 750}, {0, 360, 1020}, {1000, 360, 1020}}));
    for (std::size_t i = 0; i < NodeDB::Instance()->primaryNodes.size(); ++i)
        EXPECT_EQ(NodeDB::Instance()->primaryNodes[i]->name, "N" + std::to_string(i + 1));
    EXPECT_EQ(Ends(ElementDB::Instance()->columns),
              (std::vector<std::string>{"N1-N2", "N3-N4", "N5-N6", "N7-N8", "N8-N9", "N10-N11", "N11-N12", "N13-N14",
                                        "N15-N16", "N17-N18"}));
    EXPECT_EQ(Ends(ElementDB::Instance()->beams),
              (std::vector<std::string>{"N2-N9", "N9-N14", "N6-N12", "N12-N18", "N19-N20", "N2-N4", "N4-N6", "N6-N19",
                                        "N14-N16", "N16-N18", "N18-N20"}));
    EXPECT_EQ(Restrained(), (std::vector<std::string>{"N1", "N3", "N5", "N7", "N10", "N13", "N15", "N17"}));
}

// The default building numbers its nodes classroom by classroom, story by story, all column ends
// first: the first classroom's ground story, then its second story.
TEST_F(SchoolBuildingGeneratorTest, DefaultBuildingNumbersColumnEndsFirst)
{
    Build(SchoolBuildingGenerator(Defaults()));
    const std::vector<Point> points = NodePoints();
    ASSERT_GE(points.size(), 25U);
    const std::vector<Point> first(points.begin(), points.begin() + 13);
    EXPECT_EQ(first, (std::vector<Point>{{0, 0, 0},
                                         {0, 360, 0},
                                         {0, 0, 375},
                                         {0, 360, 375},
                                         {0, 0, 750},
                                         {0, 360, 750},
                                         {330, 0, 0},
                                         {330, 90, 0},
                                         {330, 360, 0},
                                         {330, 0, 750},
                                         {330, 90, 750},
                                         {330, 360, 750},
                                         {660, 0, 0}}));
    const std::vector<Point> later(points.begin() + 18, points.begin() + 25);
    EXPECT_EQ(later, (std::vector<Point>{{1000, 0, 0},
                                         {1000, 360, 0},
                                         {1000, 0, 375},
                                         {1000, 360, 375},
                                         {1000, 0, 750},
                                         {1000, 360, 750},
                                         {0, 720, 0}}));
    const std::vector<std::string> columns = Ends(ElementDB::Instance()->columns);
    EXPECT_EQ(std::vector<std::string>(columns.begin(), columns.begin() + 7),
              (std::vector<std::string>{"N1-N2", "N3-N4", "N5-N6", "N7-N8", "N8-N9", "N10-N11", "N11-N12"}));
}

// Combo boxes without a selected item, and span-point pieces of no length.
TEST_F(SchoolBuildingGeneratorTest, CountsWithoutASelectionMakeLittleOrNothing)
{
    struct Case {
        const char* what;
        SchoolBuildingInput input;
        std::vector<float> x, y;
        std::size_t columns, beams;
    };
    const Case cases[] = {
        {"no classroom", With(0, 1, 0, 3), {0}, {0, 90, 360, 450, 720, 810, 1080}, 0, 0},
        {"no story", With(0, 1, 4, 0), {0, 1000, 2000, 3000, 4000}, {0}, 0, 0},
        // Transverse beams only: 5 frame lines of 3 pieces on 3 levels.
        {"no span count", With(0, -1, 4, 3), {0, 1000, 2000, 3000, 4000}, {0, 90, 360, 450, 720, 810, 1080}, 0, 45},
    };
    for (const Case& c : cases) {
        const SchoolBuildingGenerator generator(c.input);
        EXPECT_EQ(generator.Grid().x, c.x) << c.what;
        EXPECT_EQ(generator.Grid().y, c.y) << c.what;
        const SchoolBuildingSegments segments = generator.Segments();
        EXPECT_EQ(segments.columns.size(), c.columns) << c.what;
        EXPECT_EQ(segments.beams.size(), c.beams) << c.what;
        for (const auto& beam : segments.beams) EXPECT_EQ(beam[0], beam[3]) << c.what;  // transverse
    }

    // With the BW height 0 the lower span-point piece has no length: its ends share one node and
    // no element is made of it.
    SchoolBuildingInput flat = With(0, 0, 1, 1);
    flat.bwHeight = 0.0f;
    const SchoolBuildingGenerator generator(flat);
    EXPECT_EQ(generator.Grid().y, (std::vector<float>{0, 0, 360}));
    Build(generator);
    EXPECT_EQ(ElementDB::Instance()->columns.size(), 8U);
    EXPECT_EQ(NodeDB::Instance()->primaryNodes.size(), 18U);
}

// The previews share one scale, set by whichever of length, depth and height needs most room.
TEST_F(SchoolBuildingGeneratorTest, PreviewScaleFitsTheWholeBuilding)
{
    struct Case {
        const char* what;
        SchoolBuildingInput input;
        double scale;
    };
    SchoolBuildingInput bilateral = Defaults();
    bilateral.type = 2;
    SchoolBuildingInput tall = Defaults();
    tall.stories = 6;  // H 2160
    SchoolBuildingInput nothing = Defaults();
    nothing.length = nothing.width = nothing.corridor = nothing.storyHeight = 0.0f;
    const Case cases[] = {
        {"defaults: the length", Defaults(), 5000.0 / 700.0},
        {"bilateral: the depth", bilateral, 1612.5 / 202.0},
        {"six stories: the height", tall, 2700.0 / 269.0},
        {"no size at all", nothing, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SchoolBuildingGenerator(c.input).PreviewScale(700, 202, 269), c.scale, 1e-9 * c.scale) << c.what;
    // A panel of no size takes no part.
    EXPECT_NEAR(SchoolBuildingGenerator(Defaults()).PreviewScale(0, 202, 269), 1275.0 / 202.0, 1e-9);
}

TEST_F(SchoolBuildingGeneratorTest, PreviewsShowColumnsBeamsAndSupports)
{
    // Top view of the cantilever corridor: marks on the two classroom faces at the frame lines and
    // span points, on the middle row at the frame lines only; the corridor edge has beams only.
    const SchoolPreviewView top = SchoolBuildingGenerator(With(0, 1, 1, 1)).TopView();
    EXPECT_EQ(top.width, 1000.0f);
    EXPECT_EQ(top.height, 1020.0f);
    std::vector<std::pair<float, float>> marks;
    for (const SchoolPreviewPoint& m : top.columnMarks) marks.emplace_back(m.x, m.y);
    EXPECT_EQ(marks, (std::vector<std::pair<float, float>>{{0, 0},
                                                           {330, 0},
                                                           {660, 0},
                                                           {1000, 0},
                                                           {0, 750},
                                                           {330, 750},
                                                           {660, 750},
                                                           {1000, 750},
                                                           {0, 375},
                                                           {1000, 375}}));
    std::size_t edgeBeams = 0;
    for (const SchoolPreviewLine& b : top.beams) edgeBeams += (b.y0 == 1020.0f && b.y1 == 1020.0f) ? 1 : 0;
    EXPECT_EQ(edgeBeams, 1U);
    EXPECT_EQ(top.beams.size(), 3U + 3U + 1U + 3U + 3U);
    EXPECT_TRUE(top.supports.empty());

    // Side views: the cantilever has no column on the corridor edge, the unilateral corridor has.
    struct Side {
        std::int32_t type;
        std::vector<float> columnsAt;
    };
    const Side sides[] = {{0, {0, 375, 750}}, {1, {0, 375, 750, 1020}}, {2, {0, 270, 645, 1020, 1290}}};
    for (const Side& s : sides) {
        const SchoolPreviewView side = SchoolBuildingGenerator(With(s.type, 1, 4, 2)).SideView();
        std::vector<float> groundColumns;
        for (const SchoolPreviewLine& c : side.columns)
            if (c.y0 == 0.0f) groundColumns.push_back(c.x0);
        EXPECT_EQ(groundColumns, s.columnsAt) << s.type;
        EXPECT_EQ(side.columns.size(), 2 * s.columnsAt.size()) << s.type;
        EXPECT_EQ(side.supports.size(), s.columnsAt.size()) << s.type;
        EXPECT_EQ(side.beams.size(), 2 * (s.columnsAt.size() == 5 ? 4U : 3U)) << s.type;
    }

    // Elevation: the span-point columns divide at the BW height above each floor; only the ground
    // story's columns get supports.
    const SchoolPreviewView elevation = SchoolBuildingGenerator(With(1, 0, 1, 2)).ElevationView();
    std::vector<std::pair<float, float>> spanPieces;
    for (const SchoolPreviewLine& c : elevation.columns)
        if (c.x0 == 500.0f) spanPieces.emplace_back(c.y0, c.y1);
    EXPECT_EQ(spanPieces, (std::vector<std::pair<float, float>>{{0, 90}, {90, 360}, {360, 450}, {450, 720}}));
    std::vector<float> supportsAt;
    for (const SchoolPreviewPoint& s : elevation.supports) {
        EXPECT_EQ(s.y, 0.0f);
        supportsAt.push_back(s.x);
    }
    EXPECT_EQ(supportsAt, (std::vector<float>{0, 500, 1000}));
    EXPECT_EQ(elevation.beams.size(), 4U);  // two spans on each of two floors
    // The cantilever corridor's elevation shows one beam a classroom on each floor.
    EXPECT_EQ(SchoolBuildingGenerator(With(0, 1, 3, 2)).ElevationView().beams.size(), 6U);
}

TEST_F(SchoolBuildingGeneratorTest, AxisMarkerFollowsThePanel)
{
    using View = SchoolBuildingGenerator::View;
    // Top view of 1500 x 300 world units: a = -15, l = 100.
    const SchoolAxisMarker top = SchoolBuildingGenerator::AxisMarker(View::Top, 1500.0f, 300.0f);
    EXPECT_FLOAT_EQ(top.origin, -15.0f);
    EXPECT_FLOAT_EQ(top.arm, 100.0f);
    EXPECT_FLOAT_EQ(top.xLabel.x, 105.0f);
    EXPECT_FLOAT_EQ(top.xLabel.y, -10.5f);
    EXPECT_FLOAT_EQ(top.yLabel.x, -15.0f);
    EXPECT_FLOAT_EQ(top.yLabel.y, 105.0f);
    const SchoolAxisMarker elevation = SchoolBuildingGenerator::AxisMarker(View::Elevation, 1500.0f, 300.0f);
    EXPECT_FLOAT_EQ(elevation.xLabel.y, -24.0f);
    // The side view goes by the panel's width.
    const SchoolAxisMarker side = SchoolBuildingGenerator::AxisMarker(View::Side, 600.0f, 1500.0f);
    EXPECT_FLOAT_EQ(side.origin, -30.0f);
    EXPECT_FLOAT_EQ(side.arm, 200.0f);
    EXPECT_FLOAT_EQ(side.xLabel.y, -48.0f);
}

}  // namespace
