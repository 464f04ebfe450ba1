#pragma once

#include "base/LabelLayout.h"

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
// A header line, then one row a line, a displacement and its base shear (ReadCurve). The header is
// free text: the plot window writes two there, this window " Displacement " and " Base Shear "
// five blanks apart. A file without a header starts with its first row: the first line that
// holds a word is the header only when a word of it is not written as a number, or when it names
// the model's two plot functions (UnitsOfHeader).
struct CapacityCurve {
    std::vector<float> displacements;
    std::vector<float> baseShears;
    std::vector<float> points;  // displacement, base shear, displacement, ...
    // The header names the model's plot functions (CurveUnits::fromModel): the file held the
    // model's units. Whether the curve is a run's push-over is told by its rows
    // (RunEnd::RowsAreKeptSteps, on the results floor), not by its header.
    bool modelResults = false;
};
// The window works in cm and kgf. The plot window's "Save Plots to file" writes the names of the
// two plot functions as the header and their values in the model's units: a header whose first
// word names a plot function of the model that follows a node's displacement along X, Y or Z and
// whose second word names a force-group function gives the factors from the model's units (of
// UnitControlCenter) to cm and kgf; any other header is a curve in cm and kgf (factors 1).
struct CurveUnits {
    double length = 1.0;  // displacement: cm per model unit
    double force = 1.0;   // base shear: kgf per model unit
    bool fromModel = false;
};
CurveUnits UnitsOfHeader(const std::string& header);
// cm per unit of the model's current length unit (the factor UnitsOfHeader gives a displacement):
// a node's height picked in a model in metres becomes 100 times its Y.
double CmPerModelLength();
// kgf per unit of the model's current force unit (the factor UnitsOfHeader gives a base shear).
double KgfPerModelForce();

// The file beside the model: basePath + ".PDCurve" with the suffix in any letter case; empty when
// there is none.
std::string FindCurveFile(const std::string& basePath);
// The name a new file gets: basePath + ".PDCurve".
std::string CurveFileName(const std::string& basePath);
// Reads the file, in cm and kgf (UnitsOfHeader) with the signs it holds, and marks a curve of the
// model's plot functions (modelResults). A curve is taken whole or not at all: after the header
// every line that is not blank holds one row, a displacement and its base shear, both finite
// numbers within single precision; from the push's start on the displacement moves one way (a
// row that turns back is named, see CheckCurve); and the rows make a curve CheckCurve takes. ""
// when the curve is taken; else the message that names the file, and the row, its line, its text
// and its fault (the curve is then empty):
//   letterO.txt, row 3 (line 4, "5.00315  16O600"): "16O600" is not a number. The curve is not loaded.
// with the faults "is not a finite number" ("nan", "inf"), "is a number beyond range" ("1e39"),
// "is a comment" (a word from "#", "%" or "//" to the end of the line), a displacement without its
// base shear, more than two words, "the displacement turns back, from 4 (row 3) to 3.5".
// "Incorrect File!" when the file cannot be opened.
std::string ReadCurve(const std::string& path, CapacityCurve& curve);
// Writes the header and the pairs of `points` (%g, five blanks apart). False when the file could
// not be written.
bool WriteCurve(const std::string& path, const std::vector<float>& points);
// Whether the user may not write the curve file at `path`: it exists and none of its write
// permission bits is set (a file made read-only, which a superuser's write would otherwise
// replace too), or the process may not write it (access W_OK: another user's file, a read-only
// mount). A file that does not exist is not read-only.
bool CurveFileReadOnly(const std::string& path);
// Why the curve file at `path` cannot be written where it stands, whatever the file itself: the
// new text is written beside it and then takes its place, so its folder (that of the file a link
// names) must be a folder the user may write in: "its folder /models does not exist", "... is not a
// folder", "... is read-only" (no write permission bit set, as CurveFileReadOnly judges a file, or
// the process may not write in it: access W_OK and X_OK). Empty when it can be written.
std::string CurveFolderUnwritable(const std::string& path);
// Writes the curve as WriteCurve does in place of the file at `path` once the new text is whole on
// the disk (a failed write leaves the file that was there); the file keeps its mode (and its owner
// where the process may give it); a link is followed and stays. False when it could not be written.
bool ReplaceCurveFile(const std::string& path, const std::vector<float>& points);

// The rows that carry base shear a curve needs to be evaluated: the first gives the initial
// stiffness k0, a later one the yield point of the bilinear fit (BETA_0).
inline constexpr int MinimumShearRows = 2;
// What a curve must be to be loaded and evaluated, wherever it comes from: at least one row and no
// value without its pair; every value a finite number; from the push's start D_g on (see the
// evaluation below) the displacement moves one way, each row the way the first move went or not
// at all (the rows before the push, gravity's sway, may go either way); at least
// MinimumShearRows rows that carry base shear. "" for a curve that may be taken, else the message
// to show, naming the first row at fault.
std::string CheckCurve(const CapacityCurve& curve);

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
    // The first point of the largest |y| (a curve's strength point, pushed either way).
    float markX = 0.0f, markY = 0.0f;
    float xRange = 0.0f, yRange = 0.0f;
    bool degenerateY = false;
    // Whether the curve spans a range in both directions: false for a curve without points and
    // for one whose x values are all 0.
    bool usable = false;
};
// Extents of a curve: raw minima and maxima (of equal largest y the first wins), an end that is
// round-off against the other taken as 0 (RoundOff::DropFromEnds), a flat y range
// widened (e > 0: -e .. e; e < 0: 2e .. e; 0: -10 .. 10), then both ranges stretched to hold 0.
PlotExtents ComputeExtents(const std::vector<float>& points);

struct Segment {
    float x0, y0, x1, y1;
};
struct Label {
    float x, y;
    std::string text;
    int alignment;    // -1 ends at the anchor, 0 centred on it, 1 starts there
    float pointSize;  // the point drawn at the anchor (0: none)
    bool redPoint;    // the marker of the largest y
    // Placing (LayOutLabels): 0 the origin, 1 the extremes and the marker, 2 the halves.
    int priority = 0;
    // Set by LayOutLabels: the text's shift in pixels (y downwards) and whether it is drawn (the
    // point is drawn either way).
    float dx = 0.0f, dy = 0.0f;
    bool shown = true;
};
// What one paint of the panel draws, in world units: an orthographic world of worldWidth x
// worldHeight translated by (offsetX, offsetY) so that the data range sits in the middle with a
// margin of 0.19 of its range on each side.
struct CurvePicture {
    bool blank = true;  // background only
    float worldWidth = 0.0f, worldHeight = 0.0f, offsetX = 0.0f, offsetY = 0.0f;
    std::vector<Segment> axes;   // width 2, axis grey
    std::vector<Segment> grid;   // width 1, dotted, quarter grey
    std::vector<float> points;   // the curve's points, 3 pixels, curve colour
    std::vector<Segment> lines;  // width 2, curve colour
    std::vector<Label> labels;   // black texts
};
// The picture of the selected curve; the panel maps the world onto its client area (1.38 times the
// data range across it). anyCurve: whether any of the window's curves holds points (none: a blank
// picture). A selected curve without a usable extent shows the axes only.
CurvePicture BuildPicture(const std::vector<float>& points, bool anyCurve);
// The picture's labels on a panel of width x height pixels, each at its anchor's pixel with the
// place last found for it and the axis whose tick it names (the marker none); none for a blank
// picture.
std::vector<LabelLayout::Item> LabelItems(const CurvePicture& picture, float width, float height);
// What the picture draws under its labels on a panel of width x height pixels: the curve's points
// and lines, the labels' points, the axes and their arrows, the grid lines.
LabelLayout::Drawing DrawingOf(const CurvePicture& picture, float width, float height);
// Places the picture's labels on a panel of width x height pixels (LabelLayout::Place): none
// covers another, none is cut by the panel's edge, none is crossed by a point, the curve, an axis,
// an arrow or a grid line, the ticks' labels of each axis stand in the order of their ticks; of
// labels that cannot all be shown the halves give way first.
void LayOutLabels(CurvePicture& picture, float width, float height, const LabelLayout::Font& font);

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
    bool noCriterionFound = false;  // no criterion found: there is no governing Ap
    std::map<int, std::vector<std::string>> columnFlexure;
    std::map<int, std::vector<std::string>> columnShear;
    std::map<int, std::vector<std::string>> brickWall;
};

// ---- The evaluation: capacity-spectrum method (ATC-40) ----
// Units kgf, cm, s; accelerations in g (980.665 cm/s²), damping in percent. The rows are the
// capacity curve's pairs in file order, with their signs: roof displacement D and base shear V.
// A push goes either way along its axis, and gravity may sway the roof either way before it.
//
// The push's start. A curve saved from the plot window holds every output step of the run, the
// gravity steps first: the roof has moved while the base shear is still zero. The leading rows
// whose base shear is zero (0 or round-off against the largest |V|, RoundOff::Is) are the state
// before the push; the last of them is row g (g = 1 for a curve from (0, 0); g = 0, the origin, when the first row
// already carries shear) and D_g its roof displacement (D_0 = 0). Rows 1 .. g show
// S_a = S_d = BETA_0 = A_p = 0 and take no part in the fit; from row g on the spectrum follows the
// push's own displacement |D - D_g|. From D_g on the displacement moves one way (CheckCurve).
//
// For each row from g on:
//   first mode linear in height, phi_j = h_j / H (H the roof height): PF1 = sum(w phi) / sum(w phi²),
//   alpha1 = sum(w phi)² / (W sum(w phi²)); S_a = |V| / (alpha1 W), S_d = |D - D_g| / PF1;
//   equal-area bilinear fit: k0 = S_a / S_d of the first row after g with S_a > 0 and S_d > 0,
//   A the trapezoid area under the spectrum from row g, d_y = (2 A - a d) / (k0 d - a),
//   a_y = k0 d_y; BETA_0 = 63.7 (a_y d - d_y a) / (a d) when k0 d > a and 0 < d_y < d, else 0;
//   BETA_eq = kappa BETA_0 + 5; B_s, B_1 interpolated in BETA_eq (DampingFactors);
//   T_e = 2 pi sqrt(S_d / (S_a g)), T_0 = S_D1 B_s / (S_DS B_1);
//   A_p = 0.4 S_DS S_a / (I S_aD(T_e)) with S_aD the damped design spectrum (DampedSpectrum).
// The extra column "Dr." is the roof drift |D| / H of the whole roof displacement; plot "[2]"
// draws A_p against |D|.
//
// Criteria: [1] the first row of the largest base shear; [2] the point of the curve at the roof
// drift limit 0.02: between two recorded steps the structure keeps its stiffness, so the curve
// there is the straight line joining them, and the point on it at the limit is evaluated with the
// same formulas (V, D, S_a and S_d linear between the two rows, the area under the spectrum up to
// the point); a row exactly at the limit is that row; the origin counts as step 0 before a first
// row that carries shear. A curve that never reaches the limit has no [2]. [3] the row at which
// the damage scan found the first failure of a vertical member. The governing Ap is the smallest
// Ap of the criteria found; none found: no governing Ap.
inline constexpr double Gravity = 980.665;        // cm/s²
inline constexpr double DriftLimit = 0.02;        // roof drift of life safety
inline constexpr double HystereticFactor = 63.7;  // 200 / pi, percent
inline constexpr const char* DriftColumn = "Dr.";
// The governing Ap's label and report line when no criterion is found.
inline constexpr const char* NoGoverningText = "Ap = N/A (no criterion found)";
// What a criterion the curve of a stopped push-over does not reach says.
inline constexpr const char* NotReachedBeforeStop = "not reached before the stop";
// Where the curve of a stopped push-over ends, counted as the criteria and the table count its
// rows, with the engine's own step beside it: "The push-over stopped at step 8 of the curve (the
// engine's step 22): the curve ends there." for row 8 and engine step "22".
std::string StoppedText(int row, const std::string& engineStep);

struct DampingFactor {
    double B_s = 1.0;
    double B_1 = 1.0;
};
// B_s and B_1 at BETA_eq (percent): linear between 2, 5, 10, 20, 30, 40 and 50 %, constant outside.
DampingFactor DampingFactors(double BETA_eq);
// The damped design spectral acceleration (g) at period T for T0 = S_D1 B_s / (S_DS B_1).
double DampedSpectrum(double T, double sDS, double sD1, const DampingFactor& b);

struct EvaluationInput {
    std::map<float, float> storyWeights;  // height above the base (cm) -> weight (kgf)
    double sDS = 0.0, sD1 = 0.0, kappa = 0.33, usageFactor = 1.25;
    // 1-based row at which the damage scan found the first failure of a vertical member; 0: none.
    int failureRow = 0;
    // The curve is the push-over curve of the model's stopped run (RunEnd::RowsAreKeptSteps, on the results floor): its
    // last row (1-based) and the engine's step there ("22"). Row 0 for a whole run and for any other curve.
    int stoppedRow = 0;
    std::string stoppedStep;
};

// The values of one point of the curve (a row, or the point at the drift limit).
struct PointValues {
    double D = 0.0, V = 0.0;
    double S_a = 0.0, S_d = 0.0, BETA_0 = 0.0, BETA_eq = 5.0, B_s = 1.0, B_1 = 1.0, T_e = 0.0, T_0 = 0.0, A_p = 0.0;
};

// One criterion: its row (1-based; 0 when not found) and that row's values. The displacement
// criterion between two rows has row = the row before the limit (0: the origin) and upperRow =
// the row after it; at a row, or for the other criteria, upperRow is 0.
struct Criterion {
    bool found = false;
    int row = 0;
    int upperRow = 0;
    double value = 0.0;  // V (strength); roof drift (displacement; the largest drift when not found)
    PointValues at;      // the values at the criterion's point
    double Ap() const { return at.A_p; }
};

struct Evaluation {
    EvaluationInput input;        // the values the results were computed with
    Results results;              // rows, columns, "Dr." and the governing Ap
    std::vector<float> pgaCurve;  // (D, A_p) pairs: plot "[2]"
    std::vector<float> spectrum;  // (S_d, S_a) pairs: plot "[3]"
    double H = 0.0, W = 0.0, PF1 = 0.0, alpha1 = 0.0;
    int pushStartRow = 0;  // g: the last row before the push (0: the origin)
    double k0 = 0.0;       // initial slope of the spectrum (g/cm); 0 when none
    Criterion strength, displacement, failure;
    int maxApRow = 0;     // first row of the largest A_p
    int maxShearRow = 0;  // first row of the largest V
};

// The story table and the numbers are checked first: "" when they can be evaluated, else the
// message to show. At least one story, every height > 0 and finite, weights finite and their sum
// > 0, S_DS and S_D1 > 0, kappa from 0 to 1, I > 0, at least one curve row ("There is no capacity
// curve ..."), then the curve as CheckCurve checks it. A value out of its range is named with the
// value below "Incorrect Input!": "Incorrect Input!\nKAPA: 1.5 must lie between 0 and 1".
std::string CheckInput(const EvaluationInput& input, const CapacityCurve& curve);
// The evaluation of a checked input (rows: the complete pairs of the curve).
Evaluation Evaluate(const EvaluationInput& input, const CapacityCurve& curve);

// The texts of the criteria labels: V, step and Ap of [1]; Dr., step and Ap of [2]; step and Ap
// of [3] ("N/A" when not found); the governing Ap; the largest Ap and base shear. [2] between two
// rows names both ("step = 12-13"); not reached, it shows the largest drift ("Dr. = 0.0131 (not
// reached)") and "N/A". Without any criterion the governing Ap says so instead of a number.
// The curve of a stopped push-over (EvaluationInput::stoppedRow) says where it ends (stopped), and
// a criterion it does not reach says so: "Dr. = 0.0131 (not reached before the stop)",
// "step = N/A (not reached before the stop)" for [1] and [3].
struct CriteriaTexts {
    std::array<std::string, 3> strength;
    std::array<std::string, 3> displacement;
    std::array<std::string, 2> verticalMembers;
    std::string governing;
    std::string maxAp;
    std::string maxShear;
    std::string stopped;  // StoppedText, empty for a whole run
};
// An evaluation without rows (none has run, or its curve was replaced) gives the blank texts:
// "V = Vmax = ?", "step = ?", "Ap = ?", "Dr. = ? ", ..., the governing "Ap = " and no others.
CriteriaTexts DescribeCriteria(const Evaluation& evaluation);

// The columns of the result grid and the report, in order, and the texts of rows 1 .. rowCount:
// the step, then each column's value in the number display, a value that is round-off against
// its column's scale (RoundOff::Is, the rule of the plots' axes: the gravity rows' base shear of
// -1.525e-10 beside a push of 163700) as 0; a column shorter than the table shows an empty text.
std::vector<std::string> ResultHeader(const Results& results);
std::vector<std::vector<std::string>> ResultRows(const Results& results, const CapacityCurve& curve);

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
    // The curve ends at the stop of the push-over (CriteriaTexts::stopped): a line before the
    // criteria. Empty: none.
    std::string stopped;
};
void WriteReport(std::ostream& out, const ReportInput& input, const Results& results, const CapacityCurve& curve);
// The report of an evaluation: the site values and stories it was computed with and its criteria
// (DescribeCriteria).
ReportInput ReportOf(const Evaluation& evaluation);
void WriteReport(std::ostream& out, const Evaluation& evaluation, const CapacityCurve& curve);

}  // namespace PGAEvaluation
