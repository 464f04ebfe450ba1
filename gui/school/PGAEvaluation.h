#pragma once

#include <array>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class GridDB;

// The widget-free side of the performance ground-acceleration window ("Durnal"): the push-over
// curve file, the number display, the story table, the plot's extents and picture, the result
// table and the text report. The window draws and shows what these give.
//
// Curves are float lists x0, y0, x1, y1, ...; a trailing unpaired value is kept but never drawn
// nor written.
namespace PGAEvaluation {

// ---- Numbers ----
// The window's number display: 0 as "0.", magnitudes below 0.00000999 or above 1e10 as
// "0.00E+00", else four decimals with the trailing zeros cut (0.7 as "0.7", 3 as "3.").
std::string FormatNumber(float value);
// A plain number of the report: %g with six significant digits in any locale ("nan", "inf" for a
// value without a finite result).
std::string PlainNumber(double value);

// ---- The push-over curve file "<model>.PDCurve" ----
// The first line is a header, read whole: the plot window writes two free texts there, this
// window " Displacement " and " Base Shear " five blanks apart. Then numbers, blank or line
// separated, read in pairs (displacement, base shear) up to the end of the file or the first
// token that is not a number.
struct CapacityCurve {
    std::vector<float> displacements;
    std::vector<float> baseShears;
    std::vector<float> points;  // displacement, base shear, displacement, ...
};
enum class Signs { Absolute, Kept };

// The file beside the model: basePath + ".PDCurve" with the suffix in any letter case; empty when
// there is none.
std::string FindCurveFile(const std::string& basePath);
// The name a new file gets: basePath + ".PDCurve".
std::string CurveFileName(const std::string& basePath);
// Reads the file; false when it cannot be opened (the curve is then empty). A file without
// numbers after its header gives an empty curve and true.
bool ReadCurve(const std::string& path, Signs signs, CapacityCurve& curve);
// Writes the header and the pairs of `points` (%g, five blanks apart). False when the file could
// not be written.
bool WriteCurve(const std::string& path, const std::vector<float>& points);

// ---- The story table ----
// One row per story of the grid store, ascending by height: "2F", "3F", ... and "RF" for the
// last; the node tag stored for the height (empty when none); height and weight in the number
// display.
struct StoryRow {
    std::string story;
    std::string node;
    std::string height;
    std::string weight;
};
std::vector<StoryRow> StoryRows(const GridDB& grid);

// ---- The plot ----
struct PlotExtents {
    float xmin = 1e20f, xmax = -1e20f, ymin = 1e20f, ymax = -1e20f;
    float xOfYmax = 0.0f;  // x of the first point with the largest y
    float xRange = 0.0f, yRange = 0.0f;
    bool degenerateY = false;
    // Whether the curve spans a range in both directions: false for a curve without points and
    // for one whose x values are all 0.
    bool usable = false;
};
// Extents of a curve: raw minima and maxima (of equal largest y the first wins), a flat y range
// widened (e > 0: -e .. e; e < 0: 2e .. e; 0: -10 .. 10), then both ranges stretched to hold 0.
PlotExtents ComputeExtents(const std::vector<float>& points);

struct Segment {
    float x0, y0, x1, y1;
};
struct Label {
    float x, y;
    std::string text;
    int alignment;     // -1 ends at the anchor, 0 centred on it, 1 starts there
    float pointSize;   // the point drawn at the anchor (0: none)
    bool redPoint;     // the marker of the largest y
};
// What one paint of the panel draws, in world units: an orthographic world of worldWidth x
// worldHeight translated by (offsetX, offsetY) so that the data range sits in the middle with a
// margin of 0.19 of its range on each side.
struct CurvePicture {
    bool blank = true;  // background only
    float worldWidth = 0.0f, worldHeight = 0.0f, offsetX = 0.0f, offsetY = 0.0f;
    std::vector<Segment> axes;     // width 2, axis grey
    std::vector<Segment> grid;     // width 1, dotted, quarter grey
    std::vector<float> points;     // the curve's points, 3 pixels, curve colour
    std::vector<Segment> lines;    // width 2, curve colour
    std::vector<Label> labels;     // black texts
};
// The picture of the selected curve; the panel maps the world onto its client area (1.38 times the
// data range across it). anyCurve: whether any of the window's curves holds points (none: a blank
// picture). A selected curve without a usable extent shows the axes only.
CurvePicture BuildPicture(const std::vector<float>& points, bool anyCurve);

// ---- The evaluation's results ----
// What the evaluation leaves for the grid, the plots and the report: one value per row in each
// column (the capacity curve's displacements and base shears are the columns "Disp." and
// "Force"), further named columns, the governing Ap (g) and the members found damaged at each
// step.
struct Results {
    int rowCount = 0;
    std::vector<float> S_a, S_d, BETA_0, BETA_eq, T_e, T_0, B_s, B_1, A_p;
    std::map<std::string, std::vector<float>> extraColumns;
    float Ap = 0.0f;
    std::map<int, std::vector<std::string>> columnFlexure;
    std::map<int, std::vector<std::string>> columnShear;
    std::map<int, std::vector<std::string>> brickWall;
};

// The columns of the result grid and the report, in order, with row i's texts (i from 1): the
// step, then each column's value in the number display; a column shorter than the table shows an
// empty text.
std::vector<std::string> ResultHeader(const Results& results);
std::vector<std::string> ResultRow(const Results& results, const CapacityCurve& curve, int row);

// What the report takes besides the results: the site values of the grid store, its stories and
// the texts of the criteria labels.
struct ReportInput {
    bool emergencyUsage = false;  // second usage group (I = 1.5)
    float sDS = 0.0f, sD1 = 0.0f, kapa = 0.0f;
    std::map<float, float> storyWeights;
    // V, step and Ap of the strength criterion; drift, step and Ap of the displacement criterion;
    // step and Ap of the vertical-member criterion.
    std::array<std::string, 3> strength;
    std::array<std::string, 3> displacement;
    std::array<std::string, 2> verticalMembers;
};
void WriteReport(std::ostream& out, const ReportInput& input, const Results& results, const CapacityCurve& curve);

}  // namespace PGAEvaluation
