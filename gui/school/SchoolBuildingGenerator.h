#pragma once

#include <cstdint>
#include <vector>

class GridDB;

// The frame of a typical school building, worked out from a corridor type, three counts and five
// lengths in centimetres: the grid lines, the column and beam pieces as segments, and the three
// line drawings the generator window previews. No store is touched except by WriteGrid.
//
// Axes: X along the building (classroom p from p L to (p + 1) L), Y up (floor q at q S), Z across
// it. The span points of classroom p are p L + 0.5 L ("2-Span") or p L + 0.33 L and p L + 0.66 L
// ("3-Span"): 330 and 660 for L = 1000, never a third. Z lines by corridor type:
//   0 cantilever corridor: 0, T/2, T, T + C (the outer corridor edge carries beams only)
//   1 unilateral corridor: 0, T/2, T, T + C
//   2 bilateral corridor:  0, C, T/2 + C, T + C, (T + C) + C
// Every coordinate is worked out in double from the single-precision lengths and stored as float,
// each point always by the same formula, so that segment ends that meet are equal bit for bit.
//
// Lengths are taken as they come (zero or negative ones give zero-length or overlapping pieces);
// counts below 1 make the loops run zero times; a span index other than 0 or 1 gives no span
// point, and then no column and no longitudinal beam.
struct SchoolBuildingInput {
    std::int32_t type = 0;        // corridor type 0, 1, 2
    std::int32_t classrooms = 4;  // N
    std::int32_t spanIndex = 1;   // 0 "2-Span", 1 "3-Span"
    std::int32_t stories = 3;     // M
    float length = 1000.0f;       // L, classroom length (along X)
    float width = 750.0f;         // T, classroom width (across, Z)
    float corridor = 270.0f;      // C, corridor width
    float storyHeight = 360.0f;   // S
    float bwHeight = 90.0f;       // B, where the span-point columns of the classroom faces divide
};

// Grid-line values of the three axes in the order they are written (X, Y with the BW levels, Z).
struct SchoolBuildingGrid {
    std::vector<float> x, y, z;
};

// Segments of six floats x1, y1, z1, x2, y2, z2: columns from their lower end up, longitudinal
// beams from the end nearer p L, transverse beams from one Z line to the next. The third list is
// always empty (the model builder takes it and does not read it).
struct SchoolBuildingSegments {
    using Segment = std::vector<float>;
    std::vector<Segment> columns, beams, others;
};

// One preview: lines in the view's world units (centimetres) within the building's own frame
// (0 to width, 0 to height). Beams are lines with their ends marked; columns of the elevation and
// side view are lines too, and each that reaches the ground has a support mark at that end; the
// top view shows its columns as marks centred on points.
struct SchoolPreviewLine {
    float x0, y0, x1, y1;
};
struct SchoolPreviewPoint {
    float x, y;
};
struct SchoolPreviewView {
    float width = 0.0f;   // the building's extent drawn across the panel
    float height = 0.0f;  // and up (down in the top view)
    std::vector<SchoolPreviewLine> beams;
    std::vector<SchoolPreviewLine> columns;
    std::vector<SchoolPreviewPoint> columnMarks;
    std::vector<SchoolPreviewPoint> supports;
};

// The axis marker of a preview drawn over a panel of world size Ww x Hw: arms of length `arm`
// from (origin, origin) along +x and +y, the x label ending at xLabel, the y label centred on
// yLabel.
struct SchoolAxisMarker {
    float origin, arm;
    SchoolPreviewPoint xLabel, yLabel;
};

class SchoolBuildingGenerator {
public:
    // Where the span points lie in a classroom, as fractions of its length.
    static constexpr double kHalfSpan = 0.5;
    static constexpr double kFirstThirdSpan = 0.33;
    static constexpr double kSecondThirdSpan = 0.66;
    // Half-sizes of a column mark of the top view (along and across the building).
    static constexpr float kColumnMarkHalfLength = 21.0f;
    static constexpr float kColumnMarkHalfWidth = 20.0f;
    // A support mark: a stem this long straight down and a bar this far to each side.
    static constexpr float kSupportStem = 20.0f;
    static constexpr float kSupportHalfBar = 60.0f;
    // The preview panels' client sizes in pixels (top view, elevation, side view).
    static constexpr int kPlanPanelWidth = 700, kPlanPanelHeight = 202;
    static constexpr int kElevationPanelWidth = 700, kElevationPanelHeight = 269;
    static constexpr int kSidePanelWidth = 218, kSidePanelHeight = 493;

    explicit SchoolBuildingGenerator(const SchoolBuildingInput& input);

    const SchoolBuildingInput& Input() const { return in_; }
    // Building length X = N L, height H = M S, depth D = T + C (types 0, 1) or T + 2 C (type 2).
    double BuildingLength() const;
    double BuildingHeight() const;
    double BuildingDepth() const;
    // The span-point X values of classroom p in increasing X (none for a span index other than 0
    // or 1).
    std::vector<float> SpanPoints(std::int32_t p) const;
    // The Z lines of the corridor type, in increasing Z.
    std::vector<float> ZLines() const;

    SchoolBuildingGrid Grid() const;
    // The whole grid-line map of the store is replaced by Grid().
    void WriteGrid(GridDB& grid) const;
    // Beams floor by floor, then columns classroom by classroom.
    SchoolBuildingSegments Segments() const;

    // Centimetres per pixel shared by the three previews: the largest of 1.25 X / plan width,
    // 1.25 D / plan height and 1.25 H / elevation height (sizes in pixels). A size that is not
    // positive takes no part; when no term is positive and finite the scale is 1.
    double PreviewScale(int planWidth, int planHeight, int elevationHeight) const;
    SchoolPreviewView TopView() const;
    SchoolPreviewView ElevationView() const;
    SchoolPreviewView SideView() const;
    // The axis marker of a panel of world size worldWidth x worldHeight: its size follows the
    // panel's height in the top view and the elevation, its width in the side view.
    enum class View { Top, Elevation, Side };
    static SchoolAxisMarker AxisMarker(View view, float worldWidth, float worldHeight);

private:
    struct Levels {
        float floor, bw, ceiling;
    };
    Levels StoryLevels(std::int32_t q) const;
    float FrameLine(std::int32_t k) const;
    std::vector<float> FrameLineColumnZ() const;
    std::vector<float> DividedColumnZ() const;
    std::vector<float> DividedBeamZ() const;
    // Columns and beam rows of the preview rows of the top view.
    std::vector<float> ColumnPositions(std::int32_t p) const;

    SchoolBuildingInput in_;
};
