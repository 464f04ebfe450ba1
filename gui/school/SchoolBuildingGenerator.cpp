/*
 * Works out the coordinates of a regular frame from the stored input and hands them out as grid
 * values, 3D segments or 2D drawings. Small helpers give the X, Y and Z values, and the public
 * methods loop over classrooms and stories to combine them. Because all outputs draw on the same
 * helpers, a position changed in one of them moves in the grid, the segments and the previews
 * alike. The methods keep nothing between calls and need no order; only WriteGrid changes
 * something outside the object, the store passed to it.
 */
#include "school/SchoolBuildingGenerator.h"

#include "model/GridDB.h"
#include "model/ViewPlaneType.h"

#include <algorithm>
#include <cmath>

namespace {

using Segment = SchoolBuildingSegments::Segment;

Segment MakeSegment(float x1, float y1, float z1, float x2, float y2, float z2) { return {x1, y1, z1, x2, y2, z2}; }

// Pieces between consecutive values.
template <class Add>
void Consecutive(const std::vector<float>& values, Add add)
{
    // Written as i + 1 < size() because size() is unsigned: size() - 1 would wrap round for an
    // empty list. Lists of zero or one value make no piece; four values make three.
    for (std::size_t i = 0; i + 1 < values.size(); ++i) add(values[i], values[i + 1]);
}

// The end of the column at ground level, if one is.
void AddSupport(SchoolPreviewView& view, const SchoolPreviewLine& column)
{
    // Comparing exactly with zero works because story 0 starts at 0 * S. With S = 360 a column of
    // story 1 starts at 360 and gets no mark.
    if (column.y0 == 0.0f)
        view.supports.push_back({column.x0, column.y0});
    else if (column.y1 == 0.0f)
        view.supports.push_back({column.x1, column.y1});
}

void AddColumn(SchoolPreviewView& view, float x0, float y0, float x1, float y1)
{
    const SchoolPreviewLine column{x0, y0, x1, y1};
    view.columns.push_back(column);
    AddSupport(view, column);
}

}  // namespace

SchoolBuildingGenerator::SchoolBuildingGenerator(const SchoolBuildingInput& input) : in_(input) {}

double SchoolBuildingGenerator::BuildingLength() const { return static_cast<double>(in_.classrooms) * in_.length; }

double SchoolBuildingGenerator::BuildingHeight() const { return static_cast<double>(in_.stories) * in_.storyHeight; }

double SchoolBuildingGenerator::BuildingDepth() const
{
    const double T = in_.width;
    const double C = in_.corridor;
    // Type 0 needs its own case because the product would drop its corridor. With T = 750 and C =
    // 270, types 0 and 1 give 1020 and type 2 gives 1290.
    return in_.type == 0 ? T + C : static_cast<double>(in_.type) * C + T;
}

float SchoolBuildingGenerator::FrameLine(std::int32_t k) const
{
    // N classrooms have N + 1 frame lines, k = 0 to N. The right side of classroom p and the left
    // side of p + 1 are the same call, FrameLine(p + 1).
    return static_cast<float>(static_cast<double>(k) * static_cast<double>(in_.length));
}

std::vector<float> SchoolBuildingGenerator::SpanPoints(std::int32_t p) const
{
    const double L = in_.length;
    const double start = static_cast<double>(p) * L;
    std::vector<float> points;
    // For p = 1 and L = 1000, index 0 gives 1500 and index 1 gives 1330 and 1660. Another index
    // leaves the list empty, which the callers' loops accept.
    if (in_.spanIndex == 0) {
        points.push_back(static_cast<float>(kHalfSpan * L + start));
    } else if (in_.spanIndex == 1) {
        points.push_back(static_cast<float>(kFirstThirdSpan * L + start));
        points.push_back(static_cast<float>(kSecondThirdSpan * L + start));
    }
    return points;
}

std::vector<float> SchoolBuildingGenerator::ColumnPositions(std::int32_t p) const
{
    // Kept in increasing X so that Consecutive can turn it into beam pieces: 1000, 1330, 1660,
    // 2000 for p = 1 of a 3-Span building gives three.
    std::vector<float> positions{FrameLine(p)};
    for (float x : SpanPoints(p)) positions.push_back(x);
    positions.push_back(FrameLine(p + 1));
    return positions;
}

SchoolBuildingGenerator::Levels SchoolBuildingGenerator::StoryLevels(std::int32_t q) const
{
    const double S = in_.storyHeight;
    const double floor = static_cast<double>(q) * S;
    // The ceiling is (q + 1) * S and not floor + S, so it is the very value the next story gets as
    // its floor. For q = 1, S = 360 and B = 90 the levels are 360, 450 and 720.
    return {static_cast<float>(floor), static_cast<float>(floor + static_cast<double>(in_.bwHeight)),
            static_cast<float>(static_cast<double>(q + 1) * S)};
}

std::vector<float> SchoolBuildingGenerator::ZLines() const
{
    const double T = in_.width;
    const double C = in_.corridor;
    // With T = 750 and C = 270, types 0 and 1 give 0, 375, 750, 1020 and type 2 gives 0, 270, 645,
    // 1020, 1290. An unknown type gives an empty list, so code that indexes the result must check
    // the type or the list first.
    switch (in_.type) {
    case 0:
    case 1: return {0.0f, static_cast<float>(T * 0.5), in_.width, static_cast<float>(T + C)};
    case 2:
        return {0.0f, in_.corridor, static_cast<float>(T * 0.5 + C), static_cast<float>(T + C),
                static_cast<float>((T + C) + C)};
    default: return {};
    }
}

std::vector<float> SchoolBuildingGenerator::FrameLineColumnZ() const
{
    std::vector<float> z = ZLines();
    // The cantilever corridor has no column on its outer edge.
    if (in_.type == 0 && !z.empty()) z.pop_back();
    return z;
}

std::vector<float> SchoolBuildingGenerator::DividedColumnZ() const
{
    // Picks the two classroom faces, 0 and 750 or, for type 2, 270 and 1020 with the default
    // lengths. Only on these rows are the span-point columns split at the bw level.
    const std::vector<float> z = ZLines();
    if (in_.type == 0 || in_.type == 1) return {z[0], z[2]};
    if (in_.type == 2) return {z[1], z[3]};
    return {};
}

std::vector<float> SchoolBuildingGenerator::DividedBeamZ() const
{
    // These are the rows whose beams break at the span points. The line through the middle of the
    // classrooms is in none of them, and type 0 leaves out its outer corridor edge z[3], which
    // Segments and TopView add as one unbroken beam per classroom.
    const std::vector<float> z = ZLines();
    if (in_.type == 0) return {z[0], z[2]};
    if (in_.type == 1) return {z[0], z[2], z[3]};
    if (in_.type == 2) return {z[0], z[1], z[3], z[4]};
    return {};
}

SchoolBuildingGrid SchoolBuildingGenerator::Grid() const
{
    SchoolBuildingGrid grid;
    if (in_.type < 0 || in_.type > 2) return grid;
    grid.z = ZLines();
    // Y starts at the ground and gains two values per story: three stories of 360 with B = 90 give
    // 0, 90, 360, 450, 720, 810, 1080. The X list holds frame lines only, not span points.
    grid.y.push_back(0.0f);
    for (std::int32_t q = 0; q < in_.stories; ++q) {
        const Levels level = StoryLevels(q);
        grid.y.push_back(level.bw);
        grid.y.push_back(level.ceiling);
    }
    grid.x.push_back(0.0f);
    for (std::int32_t k = 1; k <= in_.classrooms; ++k) grid.x.push_back(FrameLine(k));
    return grid;
}

void SchoolBuildingGenerator::WriteGrid(GridDB& store) const
{
    const SchoolBuildingGrid grid = Grid();
    // Cleared before the type is checked, so an unknown type leaves the store without grid lines.
    store.gridLines.clear();
    if (in_.type < 0 || in_.type > 2) return;
    // Each plane is keyed with the values of the axis at right angles to it: XY planes by Z, ZX by
    // Y, YZ by X.
    store.gridLines[ViewPlaneXY] = grid.z;
    store.gridLines[ViewPlaneZX] = grid.y;
    store.gridLines[ViewPlaneYZ] = grid.x;
}

SchoolBuildingSegments SchoolBuildingGenerator::Segments() const
{
    SchoolBuildingSegments out;
    if (in_.type < 0 || in_.type > 2) return out;
    // Without span points only the transverse beams are made; the checks on this flag skip the
    // rest.
    const bool spans = in_.spanIndex == 0 || in_.spanIndex == 1;
    const std::vector<float> zLines = ZLines();
    const std::vector<float> frameZ = FrameLineColumnZ();
    const std::vector<float> dividedBeamZ = DividedBeamZ();
    const std::vector<float> dividedColumnZ = DividedColumnZ();

    // Beams, floor level by floor level.
    for (std::int32_t q = 0; q < in_.stories; ++q) {
        // Beams lie at the ceiling of each story, so none is made at ground level.
        const float y = StoryLevels(q).ceiling;
        auto transverse = [&](float x) {
            Consecutive(zLines, [&](float z0, float z1) { out.beams.push_back(MakeSegment(x, y, z0, x, y, z1)); });
        };
        for (std::int32_t p = 0; p < in_.classrooms; ++p) {
            if (spans) {
                const std::vector<float> positions = ColumnPositions(p);
                for (float z : dividedBeamZ)
                    Consecutive(positions,
                                [&](float x0, float x1) { out.beams.push_back(MakeSegment(x0, y, z, x1, y, z)); });
                // The outer edge of a cantilever corridor: one beam per classroom.
                if (in_.type == 0)
                    out.beams.push_back(MakeSegment(FrameLine(p), y, zLines[3], FrameLine(p + 1), y, zLines[3]));
            }
            // The first classroom adds the left end of the building and each classroom its own
            // right side, so a shared frame line is made once. The default input gives 28
            // longitudinal and 15 transverse pieces per story.
            if (p == 0) transverse(FrameLine(0));
            transverse(FrameLine(p + 1));
        }
    }

    // Columns, classroom by classroom.
    for (std::int32_t p = 0; p < in_.classrooms; ++p) {
        if (!spans) continue;
        const std::vector<float> spanPoints = SpanPoints(p);
        for (std::int32_t q = 0; q < in_.stories; ++q) {
            const Levels lv = StoryLevels(q);
            auto whole = [&](float x, float z) {
                out.columns.push_back(MakeSegment(x, lv.floor, z, x, lv.ceiling, z));
            };
            // Both pieces use lv.bw, so the upper one starts exactly where the lower one ends.
            auto divided = [&](float x, float z) {
                out.columns.push_back(MakeSegment(x, lv.floor, z, x, lv.bw, z));
                out.columns.push_back(MakeSegment(x, lv.bw, z, x, lv.ceiling, z));
            };
            if (p == 0)
                for (float z : frameZ) whole(FrameLine(0), z);
            switch (in_.type) {
            case 0:
                for (float x : spanPoints)
                    for (float z : dividedColumnZ) divided(x, z);
                break;
            case 1:
                for (float x : spanPoints)
                    for (float z : dividedColumnZ) divided(x, z);
                // The outer corridor row of type 1 has whole columns, added after the divided ones
                // of both faces.
                for (float x : spanPoints) whole(x, zLines[3]);
                break;
            case 2:
                // Goes across the building in increasing Z: whole corridor column, two divided
                // face columns, whole corridor column, six segments per span point. zLines[2], the
                // middle row, has columns on frame lines only.
                for (float x : spanPoints) {
                    whole(x, zLines[0]);
                    divided(x, dividedColumnZ[0]);
                    divided(x, dividedColumnZ[1]);
                    whole(x, zLines[4]);
                }
                break;
            default: break;
            }
            for (float z : frameZ) whole(FrameLine(p + 1), z);
        }
    }
    return out;
}

double SchoolBuildingGenerator::PreviewScale(int planWidth, int planHeight, int elevationHeight) const
{
    double scale = 0.0;
    auto term = [&scale](double extent, int pixels) {
        if (pixels <= 0) return;
        // The factor 1.25 lets the tightest direction fill at most 80 % of its panel. A 4000 long
        // building on 700 pixels gives 7.14, which beats 6.31 for a depth of 1020 on 202 and 5.02
        // for a height of 1080 on 269.
        const double s = 1.25 * extent / static_cast<double>(pixels);
        // Keeps an infinite extent from becoming the scale. Negative terms lose to the starting 0.
        if (std::isfinite(s)) scale = std::max(scale, s);
    };
    term(BuildingLength(), planWidth);
    term(BuildingDepth(), planHeight);
    term(BuildingHeight(), elevationHeight);
    return scale > 0.0 ? scale : 1.0;
}

SchoolPreviewView SchoolBuildingGenerator::TopView() const
{
    SchoolPreviewView view;
    view.width = static_cast<float>(BuildingLength());
    view.height = static_cast<float>(BuildingDepth());
    const std::vector<float> zLines = ZLines();
    // The extents are already set, so an unknown type gives an empty drawing of known size. The
    // return also protects the indexing of zLines below.
    if (zLines.empty()) return view;
    const std::vector<float> fullRows = DividedBeamZ();
    // The row through the middle of the classrooms: columns on the frame lines only.
    const float middleRow = in_.type == 2 ? zLines[2] : zLines[1];

    for (std::int32_t p = 0; p < in_.classrooms; ++p) {
        const std::vector<float> positions = ColumnPositions(p);
        // The drawing's y is the building's Z here.
        for (float y : fullRows)
            Consecutive(positions, [&](float x0, float x1) { view.beams.push_back({x0, y, x1, y}); });
        if (in_.type == 0) view.beams.push_back({FrameLine(p), zLines[3], FrameLine(p + 1), zLines[3]});
        auto cross = [&](float x) {
            Consecutive(zLines, [&](float y0, float y1) { view.beams.push_back({x, y0, x, y1}); });
        };
        if (p == 0) cross(FrameLine(0));
        cross(FrameLine(p + 1));
    }
    for (std::int32_t p = 0; p < in_.classrooms; ++p) {
        const std::vector<float> spanPoints = SpanPoints(p);
        // For type 0 these rows do not include the outer corridor edge, so no column is marked
        // there.
        for (float y : fullRows) {
            if (p == 0) view.columnMarks.push_back({FrameLine(0), y});
            for (float x : spanPoints) view.columnMarks.push_back({x, y});
            view.columnMarks.push_back({FrameLine(p + 1), y});
        }
        if (p == 0) view.columnMarks.push_back({FrameLine(0), middleRow});
        view.columnMarks.push_back({FrameLine(p + 1), middleRow});
    }
    return view;
}

SchoolPreviewView SchoolBuildingGenerator::ElevationView() const
{
    SchoolPreviewView view;
    view.width = static_cast<float>(BuildingLength());
    view.height = static_cast<float>(BuildingHeight());
    for (std::int32_t p = 0; p < in_.classrooms; ++p) {
        const std::vector<float> spanPoints = SpanPoints(p);
        for (std::int32_t q = 0; q < in_.stories; ++q) {
            const Levels lv = StoryLevels(q);
            // Rows behind one another coincide in this view, so each X position is drawn once per
            // story, whatever the corridor type. Only the piece that touches y = 0 gains a
            // support.
            if (p == 0) AddColumn(view, FrameLine(0), lv.floor, FrameLine(0), lv.ceiling);
            for (float x : spanPoints) {
                AddColumn(view, x, lv.floor, x, lv.bw);
                AddColumn(view, x, lv.bw, x, lv.ceiling);
            }
            AddColumn(view, FrameLine(p + 1), lv.floor, FrameLine(p + 1), lv.ceiling);
        }
    }
    for (std::int32_t p = 0; p < in_.classrooms; ++p) {
        const std::vector<float> positions = ColumnPositions(p);
        for (std::int32_t q = 0; q < in_.stories; ++q) {
            const float y = StoryLevels(q).ceiling;
            // Type 0 shows one beam per classroom and story; the other types show the pieces
            // between span points.
            if (in_.type == 0)
                view.beams.push_back({FrameLine(p), y, FrameLine(p + 1), y});
            else
                Consecutive(positions, [&](float x0, float x1) { view.beams.push_back({x0, y, x1, y}); });
        }
    }
    return view;
}

SchoolPreviewView SchoolBuildingGenerator::SideView() const
{
    SchoolPreviewView view;
    view.width = static_cast<float>(BuildingDepth());
    view.height = static_cast<float>(BuildingHeight());
    const std::vector<float> zLines = ZLines();
    const std::vector<float> columnZ = FrameLineColumnZ();
    for (std::int32_t q = 0; q < in_.stories; ++q) {
        const Levels lv = StoryLevels(q);
        // The drawing's x is the building's Z. For type 0 the beams run on to T + C while the last
        // column stands at T.
        for (float x : columnZ) AddColumn(view, x, lv.floor, x, lv.ceiling);
        Consecutive(zLines, [&](float x0, float x1) { view.beams.push_back({x0, lv.ceiling, x1, lv.ceiling}); });
    }
    return view;
}

SchoolAxisMarker SchoolBuildingGenerator::AxisMarker(View view, float worldWidth, float worldHeight)
{
    const float size = view == View::Side ? worldWidth : worldHeight;
    // Negative, so the marker starts outside the building, left of and below its corner. For an
    // elevation 1000 high the origin is -50, the arm 333.3, the x label lies at (350, -80) and the
    // y label at (-50, 350).
    const float a = -0.05f * size;
    const float l = size / 3.0f;
    const float labelDrop = view == View::Top ? 0.7f : 1.6f;
    return {a, l, {a + 1.2f * l, labelDrop * a}, {a, a + 1.2f * l}};
}
