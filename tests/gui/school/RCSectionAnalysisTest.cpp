/*
 * Checks the strength and drift-capacity calculations of reinforced-concrete sections against
 * values worked by hand, in kgf and cm. Small builders fill an RCSectionData with geometry,
 * materials and bars; a test then sets the load and member size and runs the calculation on that
 * same object. Results are written back into the object's own fields, so calls depend on their
 * order: the shear methods read A_st and d, which CalcColumnCapacity sets, and a later call can
 * overwrite what an earlier one left. The failure tests require that a calculation lacking an
 * input names it in its check, stays finite and reports a line instead of a result.
 */
#include "school/RCSectionAnalysis.h"

#include "model/support/RecordingUi.h"
#include "school/support/ReportCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ReportCheck::Lines;

// Nominal areas of the bars (cm²): a #n bar has the diameter n/8 inch.
constexpr float Bar8Area = 5.0670748f;   // pi/4 * 2.54²
// Twice this area, 1.42511, is the A_st expected wherever a section has number 3 hoops and
// num_hoop 2.
constexpr double Bar3Area = 0.71255739;  // pi/4 * 0.9525²

// The tolerance is a ten-thousandth of the expected value, so it shrinks to nothing when zero is
// expected. Values that may be zero, such as A_sp of the singly reinforced beam, are compared with
// an absolute tolerance instead.
void ExpectRelative(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-4) << what;
}

// Depth goes to t3 and width to t2, and the bending inertia is taken about the axis parallel to
// the width: 30 x 50 gives 30 * 50³/12 = 312500. Hoops, spacing, cover and load are left for the
// caller to set.
RCSectionData Rectangle(double depth, double width, float fcp, float fy)
{
    RCSectionData data;
    data.t3 = depth;
    data.t2 = width;
    data.fcp = fcp;
    data.fyl = fy;
    data.A_g = static_cast<float>(depth * width);
    data.I_g = static_cast<float>(width * depth * depth * depth / 12.0);
    data.E_c = static_cast<float>(15000.0 * std::sqrt(fcp));
    return data;
}

// Starts from the enclosing square and then replaces what differs. The diameter stays in t3 alone,
// and t2 is cleared.
RCSectionData Circle(double diameter, float fcp, float fy)
{
    RCSectionData data = Rectangle(diameter, diameter, fcp, fy);
    data.shape = RCSectionShape::Circle;
    data.t2 = 0.0;
    data.A_g = static_cast<float>(3.14159265 * diameter * diameter / 4.0);
    return data;
}

// Adds one row of bars at a single depth, measured from the top face, with positions from the left
// face. Count 3, firstLeft 6 and pitch 14 give bars at 6, 20 and 34; a single bar takes pitch 0.
void AddBars(RCSectionData& data, int count, float top, float firstLeft, float pitch, float fy = 4200.0f)
{
    for (int i = 0; i < count; ++i) {
        Rebar bar("#8", top, firstLeft + pitch * static_cast<float>(i), fy);
        // Setting the area here ties the expected results to 5.0670748 per bar, so that three bars
        // make the A_s of 15.201 used throughout.
        bar.area = Bar8Area;
        data.bars.push_back(bar);
    }
}

// 40 x 40 column, 3 #8 at 6 cm and 3 #8 at 34 cm from the top, fy 4200.
RCSectionData Column40(float fcp)
{
    RCSectionData data = Rectangle(40.0, 40.0, fcp, 4200.0f);
    AddBars(data, 3, 6.0f, 6.0f, 14.0f);
    AddBars(data, 3, 34.0f, 6.0f, 14.0f);
    data.fyt = 2800.0f;
    data.hoop = 3.0f;
    data.num_hoop = 2;
    data.cover = 4.0f;
    return data;
}

// 30 x 50 beam, 3 #8 at 44 cm from the top.
RCSectionData Beam30x50()
{
    RCSectionData data = Rectangle(50.0, 30.0, 280.0f, 4200.0f);
    AddBars(data, 3, 44.0f, 6.0f, 9.0f);
    data.fyt = 2800.0f;
    data.hoop = 3.0f;
    data.num_hoop = 2;
    data.spacing = 15.0f;
    data.cover = 4.0f;
    return data;
}

// Diameter 50, fcp 280, four #8 on the axes 6 cm inside the face.
RCSectionData CircleWithFourBars()
{
    RCSectionData data = Circle(50.0, 280.0f, 4200.0f);
    AddBars(data, 1, 6.0f, 25.0f, 0.0f);
    AddBars(data, 1, 44.0f, 25.0f, 0.0f);
    AddBars(data, 1, 25.0f, 6.0f, 0.0f);
    AddBars(data, 1, 25.0f, 44.0f, 0.0f);
    return data;
}

// The factor stays at 0.85 up to fcp 280, then falls by 0.05 for each further 70 and stops at
// 0.65. So 420 gives 0.85 - 2 * 0.05 = 0.75, while 700 would reach 0.55 and is held at 0.65.
TEST(RCSectionAnalysisTest, CompressionBlockFactor)
{
    const struct {
        float fcp;
        float beta1;
    } cases[] = {{210, 0.85f}, {280, 0.85f}, {350, 0.80f}, {420, 0.75f}, {560, 0.65f}, {700, 0.65f}};
    for (const auto& c : cases) EXPECT_NEAR(RCSectionAnalysis::Beta1(c.fcp), c.beta1, 1e-6) << c.fcp;
}

// Moment strengths by hand: the singly reinforced beam (A_s fy (d - a/2), a = A_s fy/(0.85 fcp b)),
// the balanced point of the column (x_b = 0.003 d/(0.003 + fy/E_s), P_b = C_c + A's (fy - 0.85 fcp)
// - A_s fy, moment about the centroid), the column under 50 t at fcp 210, and the circle whose
// compression zone is the segment R² (alpha - sin alpha cos alpha), alpha = acos((R - x)/R).
TEST(RCSectionAnalysisTest, MomentStrengthByStrainCompatibility)
{
    using Analysis = void (RCSectionAnalysis::*)(std::ostream*);
    // One load case: run selects the bending sense, P is the axial force with compression
    // positive, and the rest are the expected moment, neutral axis depth, and bar areas in tension
    // and compression.
    struct Case {
        const char* name;
        RCSectionData data;
        Analysis run;
        float P;
        double Mn, x, A_s, A_sp;
    };
    // The same beam lying on its side (t3 30, t2 50): bars 6 cm from the left face are 44 cm deep
    // for a positive moment about the 2-axis, bars 44 cm from the left for a negative one; and
    // upside down, bars 6 cm from the top are 44 cm deep for a negative moment about the 3-axis.
    const auto sideways = [](float left) {
        RCSectionData data = Rectangle(30.0, 50.0, 280.0f, 4200.0f);
        for (float top : {6.0f, 15.0f, 24.0f}) {
            AddBars(data, 1, top, left, 0.0f);
        }
        return data;
    };
    RCSectionData upsideDown = Rectangle(50.0, 30.0, 280.0f, 4200.0f);
    AddBars(upsideDown, 3, 6.0f, 6.0f, 9.0f);
    // Beam: a = 15.201 * 4200/(0.85 * 280 * 30) = 8.942, so x = a/0.85 = 10.520. Balanced column:
    // x = 0.003 * 34/(0.003 + 4200/2038902) = 20.158. The circle under 100 t has its mid-depth
    // bars still elastic: at x = 17.814 their strain is 0.003 * (25 - 17.814)/17.814 = 0.00121, a
    // stress near 2470 and well under 4200, so assuming yield in all tension bars would miss the
    // expected moment.
    const Case cases[] = {
        {"singly reinforced beam", Beam30x50(), &RCSectionAnalysis::CalcMnZPositive, 0.0f, 2.52374e6, 10.520, 15.201,
         0.0},
        {"beam upside down", upsideDown, &RCSectionAnalysis::CalcMnZNegative, 0.0f, 2.52374e6, 10.520, 15.201, 0.0},
        {"beam on its side", sideways(6.0f), &RCSectionAnalysis::CalcMnYPositive, 0.0f, 2.52374e6, 10.520, 15.201, 0.0},
        {"beam on its other side", sideways(44.0f), &RCSectionAnalysis::CalcMnYNegative, 0.0f, 2.52374e6, 10.520,
         15.201, 0.0},
        {"balanced column", Column40(280.0f), &RCSectionAnalysis::CalcMnZPositive, 159504.0f, 3.60193e6, 20.158, 15.201,
         15.201},
        {"column at 50 t", Column40(210.0f), &RCSectionAnalysis::CalcMnZPositive, 50000.0f, 2.56003e6, 11.7249, 15.201,
         15.201},
        {"circle", CircleWithFourBars(), &RCSectionAnalysis::CalcMnZPositive, 0.0f, 1.71976e6, 9.60858, 15.201,
         5.06707},
        {"circle at 100 t", CircleWithFourBars(), &RCSectionAnalysis::CalcMnYNegative, 100000.0f, 2.98436e6, 17.8142,
         15.201, 5.06707},
    };
    for (const Case& c : cases) {
        RCSectionData analysis(c.data);
        analysis.P = c.P;
        std::ostringstream report;
        (analysis.*c.run)(&report);
        // Positive and negative senses store their moment and their check in separate fields, so
        // the sense has to be known before the results can be read.
        const bool positive =
            c.run == &RCSectionAnalysis::CalcMnZPositive || c.run == &RCSectionAnalysis::CalcMnYPositive;
        EXPECT_TRUE(analysis.foundEquilibrium) << c.name;
        EXPECT_TRUE((positive ? analysis.momentPosCheck : analysis.momentNegCheck).usable) << c.name;
        // The stream receives text only when no equilibrium is found; a solved case must leave it
        // empty.
        EXPECT_EQ(report.str(), "") << c.name;
        // The neutral axis is found by a search, so the forces need only balance to within 1 kgf,
        // not exactly.
        EXPECT_LE(std::fabs(analysis.forceImbalance), 1.0f) << c.name;
        ExpectRelative(positive ? analysis.Mn_pos : analysis.Mn_neg, c.Mn, std::string(c.name) + " Mn");
        ExpectRelative(analysis.x, c.x, std::string(c.name) + " x");
        ExpectRelative(analysis.A_s, c.A_s, std::string(c.name) + " A_s");
        EXPECT_NEAR(analysis.A_sp, c.A_sp, 1e-3) << c.name;
        ExpectRelative(analysis.PHI, 0.003 / c.x, std::string(c.name) + " PHI");
        // After a moment calculation RHO is the tension steel over the gross area, 15.201/1500 =
        // 0.01013 for the beam. CalcColumnCapacity later stores the hoop ratio in the same field,
        // so it must be read before that call.
        ExpectRelative(analysis.RHO, c.A_s / c.data.A_g, std::string(c.name) + " RHO");
    }
    // The beam's stress-block depth a = beta1 x.
    RCSectionData beam(Beam30x50());
    beam.CalcMnZPositive();
    ExpectRelative(beam.beta1 * beam.x, 8.942, "a");
    ExpectRelative(beam.C_c, 15.201 * 4200.0, "C_c = T");
}

// The bars mirror each other about both centre lines (6 and 54 in a depth of 60, 6 and 34 in a
// width of 40), so reversing the moment must not change the strength, with or without axial load.
TEST(RCSectionAnalysisTest, SymmetricBarsGiveEqualStrengthsInBothSenses)
{
    // Rectangle 40 x 60 with 3 #8 at 6 and 54 from the top, at 6, 20, 34 from the left; a circle
    // with four bars on its axes.
    RCSectionData rectangle = Rectangle(60.0, 40.0, 280.0f, 4200.0f);
    AddBars(rectangle, 3, 6.0f, 6.0f, 14.0f);
    AddBars(rectangle, 3, 54.0f, 6.0f, 14.0f);
    const RCSectionData circle = CircleWithFourBars();
    for (const RCSectionData& data : {rectangle, circle}) {
        for (float P : {0.0f, 80000.0f}) {
            RCSectionData analysis(data);
            analysis.P = P;
            analysis.CalcMnZPositive();
            analysis.CalcMnZNegative();
            // Rules out a pass in which both senses agree merely because both moments are zero.
            EXPECT_GT(analysis.Mn_pos, 1e5f);
            ExpectRelative(analysis.Mn_neg, analysis.Mn_pos, "Z at P " + std::to_string(P));
            // The calculations about Y reuse Mn_pos and Mn_neg, so the comparison about Z has to
            // be finished before this point.
            analysis.CalcMnYPositive();
            analysis.CalcMnYNegative();
            ExpectRelative(analysis.Mn_neg, analysis.Mn_pos, "Y at P " + std::to_string(P));
        }
    }
    // A round section has the same strength about both axes.
    RCSectionData round(circle);
    round.CalcMnZPositive();
    const float aboutZ = round.Mn_pos;
    round.CalcMnYPositive();
    ExpectRelative(round.Mn_pos, aboutZ, "circle Z and Y");
}

// The bars lie 6 cm from the compressed face for a positive moment and 44 cm for a negative one;
// mixing up the two senses would reverse the inequality.
TEST(RCSectionAnalysisTest, BarsNearTheTopResistNegativeMomentBetter)
{
    // With the bars near the top, a negative moment puts them in tension at the larger lever arm.
    RCSectionData data = Rectangle(50.0, 30.0, 280.0f, 4200.0f);
    AddBars(data, 3, 6.0f, 6.0f, 9.0f);
    RCSectionData analysis(data);
    analysis.CalcMnZPositive();
    analysis.CalcMnZNegative();
    EXPECT_GT(analysis.Mn_neg, analysis.Mn_pos);
}

// Shear of the 30 x 50 section (d = 0.8 h = 40, #3 hoops x 2, fyt 2800, spacing 15):
// V_s = A_st fyt d |tan theta_p|/s, V_c = 0.53 (1 + P/(140 A_g)) sqrt(fcp) b d.
TEST(RCSectionAnalysisTest, ShearStrength)
{
    // Without load the angle is 45 degrees and V_s = 1.42511 * 2800 * 40/15 = 10640.9. With 50 t,
    // SIGMA is 50000/1500 = 33.3 and f_t about 17.7, so tan theta = sqrt(1 + 33.3/17.7) = 1.697,
    // which raises V_s to 18055.9.
    const struct {
        float P;
        double theta, V_c, V_s;
    } cases[] = {{0.0f, 0.78539816, 10642.3, 10640.9}, {50000.0f, 1.03826, 13176.2, 18055.9}};
    for (const auto& c : cases) {
        RCSectionData analysis(Beam30x50());
        analysis.L = 300.0f;
        analysis.h = 50.0f;
        analysis.b = 30.0f;
        analysis.EI_c = 1e10f;
        analysis.P = c.P;
        std::ostringstream trace;
        // This call is here to supply A_st and d to CalcVnY. The moment of 2e6 does not enter the
        // shear values checked below.
        analysis.CalcColumnCapacity(2e6f, trace);
        ExpectRelative(analysis.A_st, 2.0 * Bar3Area, "A_st");
        ExpectRelative(analysis.d, 40.0, "d");
        analysis.CalcVnY();
        EXPECT_TRUE(analysis.shearCheck.usable);
        EXPECT_EQ(analysis.h, 50.0f);
        EXPECT_EQ(analysis.b, 30.0f);
        ExpectRelative(analysis.THETA_p, c.theta, "theta at P " + std::to_string(c.P));
        ExpectRelative(analysis.V_c, c.V_c, "V_c at P " + std::to_string(c.P));
        ExpectRelative(analysis.V_s, c.V_s, "V_s at P " + std::to_string(c.P));
        ExpectRelative(analysis.V_n, c.V_c + c.V_s, "V_n at P " + std::to_string(c.P));
    }
}

// The two directions are compared bit for bit, so both have to go through the same arithmetic for
// a circle, which has no t2 to use as a width.
TEST(RCSectionAnalysisTest, CircleShearIsTheSameAlongBothAxes)
{
    // Diameter 50, d = 40, P = 0: V_c = 0.53 sqrt(280) 50 * 40; with P = 50 t the effective area
    // 0.8 D² = 2000 gives SIGMA = 25 and V_c (1 + 50000/(112 * 2500)).
    RCSectionData data = Circle(50.0, 280.0f, 4200.0f);
    data.fyt = 2800.0f;
    data.spacing = 15.0f;
    data.hoop = 3.0f;
    data.num_hoop = 2;
    for (float P : {0.0f, 50000.0f}) {
        RCSectionData analysis(data);
        analysis.P = P;
        // A_st and d are given by hand because CalcColumnCapacity, which would otherwise derive
        // them, is not run in this test.
        analysis.A_st = static_cast<float>(2.0 * Bar3Area);
        analysis.d = 40.0f;
        analysis.CalcVnY();
        const float alongY[] = {analysis.SIGMA, analysis.THETA_p, analysis.V_c, analysis.V_s, analysis.V_n};
        analysis.CalcVnZ();
        const float alongZ[] = {analysis.SIGMA, analysis.THETA_p, analysis.V_c, analysis.V_s, analysis.V_n};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(alongY[i], alongZ[i]) << i;
        const double plain = 0.53 * std::sqrt(280.0) * 50.0 * 40.0;
        // SIGMA is expected to be zero in the first pass, where a relative tolerance would demand
        // exact equality.
        EXPECT_NEAR(analysis.SIGMA, P / 2000.0, 1e-4);
        // The 112 comes from 140 * 0.8, because the effective area 0.8 D² stands in for the gross
        // area. Under 50 t the factor is 1 + 50000/280000 = 1.1786.
        ExpectRelative(analysis.V_c, plain * (1.0 + P / (112.0 * 2500.0)), "circle V_c");
    }
}

// Column of 40 x 40, fcp 210, L 300, P 50 t, #3 x 2 at 20, cover 4, EI_c = 0.35 E_c I_g,
// M_n = 2.56003e6 kgf-cm; every value from the drift-capacity model by hand.
TEST(RCSectionAnalysisTest, ColumnDeformationCapacity)
{
    RCSectionData analysis(Column40(210.0f));
    // A second name for the same object, not a copy: inputs set through data are seen by the
    // calculations on analysis.
    RCSectionData& data = analysis;
    data.spacing = 20.0f;
    // The load has to be in place before the moment calculation, since the neutral axis is sought
    // for this P.
    data.P = 50000.0f;
    analysis.CalcMnZPositive();
    ExpectRelative(analysis.Mn_pos, 2.56003e6, "Mn");
    data.L = 300.0f;
    data.h = 40.0f;
    data.b = 40.0f;
    data.EI_c = static_cast<float>(0.35 * 15000.0 * std::sqrt(210.0) * 40.0 * 40.0 * 40.0 * 40.0 / 12.0);
    std::ostringstream trace;
    analysis.CalcColumnCapacity(analysis.Mn_pos, trace);

    EXPECT_TRUE(analysis.columnCheck.usable);
    // Some values traced: d_c = 40 - 2 * 4 - 0.9525 = 31.0475, RHO = 1.42511/(40 * 20), and
    // tanTHETA is the tangent of 65 degrees. Ductility is 7.9462/2.3660 = 3.3585, which gives KAPA
    // = 1 - 0.075 * (3.3585 - 2) = 0.89811. The hinge values are drifts over L: hingeA = (7.9462 -
    // 2.3660)/300 and hingeB = 10.605/300. D_an is the D_a that KAPA = 1 would give.
    const struct {
        const char* name;
        float actual;
        double expected;
    } results[] = {
        {"A_st", analysis.A_st, 1.42511},
        {"d", analysis.d, 32.0},
        {"d_c", analysis.d_c, 31.0475},
        {"RHO", analysis.RHO, 0.00178139},
        {"v", analysis.v, 13.3335},
        {"tanTHETA", analysis.tanTHETA, 2.14451},
        {"D_y", analysis.D_y, 2.3660},
        {"D_s", analysis.D_s, 7.9462},
        {"ductility", analysis.ductility, 3.3585},
        {"KAPA", analysis.KAPA, 0.89811},
        {"D_a", analysis.D_a, 10.605},
        {"D_an", analysis.D_an, 11.371},
        {"hingeA", analysis.hingeA, 0.018601},
        {"hingeB", analysis.hingeB, 0.035350},
        {"MSF", analysis.MSF, 2.56003e6},
    };
    for (const auto& r : results) ExpectRelative(r.actual, r.expected, r.name);

    // The trace: labels in order, values by hand, displacements in cm.
    const struct {
        const char* label;
        double value;
        const char* tail;
    } lines[] = {
        {"L = ", 300.0, ""},
        {"h = ", 40.0, ""},
        {"b = ", 40.0, ""},
        {"E_c = ", 217370.65, ""},
        {"E_s = ", 2038902.0, ""},
        {"A_st = ", 1.42511, ""},
        {"d = ", 32.0, ""},
        {"d_c = ", 31.0475, ""},
        {"EI_c = ", 1.62303e10, ""},
        {"RHO = A_st/(b*spacing) = ", 0.00178139, ""},
        {"v = (2*M_n/L)/(b*d) = ", 13.3335, ""},
        {"tanTHETA = ", 2.14451, ""},
        {"KAPA = ", 0.89811, ""},
        {"D_y = ", 2.3660, " (cm)"},
        {"D_s = ", 7.9462, " (cm)"},
        {"D_a = ", 10.605, " (cm)"},
    };
    const std::vector<std::string> written = Lines(trace.str());
    // A fatal check, because the loop indexes the expected table by the number of lines written.
    ASSERT_EQ(written.size(), std::size(lines)) << trace.str();
    for (std::size_t i = 0; i < written.size(); ++i) {
        const std::string& line = written[i];
        const std::string label = lines[i].label;
        const std::string tail = lines[i].tail;
        ASSERT_EQ(line.substr(0, label.size()), label) << line;
        // Stops before the subtractions below could wrap around in unsigned arithmetic on a line
        // that is too short.
        ASSERT_GE(line.size(), label.size() + tail.size()) << line;
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
        const double value = std::stod(line.substr(label.size(), line.size() - label.size() - tail.size()));
        // The numbers are read back from printed text with six significant digits, so E_s returns
        // as 2038900 instead of 2038902; the tolerance is twice the one used for the fields
        // themselves.
        EXPECT_NEAR(value, lines[i].value, std::fabs(lines[i].value) * 2e-4) << line;
    }
}

// Covers the flat part and the slope of KAPA for TR 0, and the case of TR 1, where KAPA stays at 1
// whatever the ductility.
TEST(RCSectionAnalysisTest, ColumnKappaByDuctilityAndConfinement)
{
    // D_s does not depend on EI_c, D_y = (2 M/L) L³/(12 EI_c) does: the stiffness chooses the ductility.
    const struct {
        int TR;
        double ductility;
        double kappa;
    } cases[] = {{0, 1.5, 1.0}, {0, 4.0, 0.85}, {0, 8.0, 0.7}, {1, 4.0, 1.0}};
    for (const auto& c : cases) {
        RCSectionData analysis(Column40(210.0f));
        RCSectionData& data = analysis;
        data.spacing = 20.0f;
        data.TR = c.TR;
        data.L = 300.0f;
        data.h = 40.0f;
        data.b = 40.0f;
        data.EI_c = 1.5e10f;
        data.P = 20000.0f;
        const double moment = 2.0e6;
        std::ostringstream trace;
        // The first pass only yields D_s. The second sets EI_c so that D_y becomes D_s divided by
        // the wanted ductility: here 2 M L² is 3.6e11, so a D_y of 2 cm would need EI_c =
        // 3.6e11/(12 * 2) = 1.5e10.
        analysis.CalcColumnCapacity(static_cast<float>(moment), trace);
        const double yieldDrift = analysis.D_s / c.ductility;
        data.EI_c = static_cast<float>(2.0 * moment * 300.0 * 300.0 / (12.0 * yieldDrift));
        analysis.CalcColumnCapacity(static_cast<float>(moment), trace);
        ExpectRelative(analysis.ductility, c.ductility, "ductility");
        ExpectRelative(analysis.KAPA, c.kappa, "KAPA");
        if (c.TR == 1) {
            // With KAPA at 1 there is no reduction left, so both drifts must be identical and not
            // merely close.
            EXPECT_EQ(analysis.D_a, analysis.D_an);
        }
    }
}

TEST(RCSectionAnalysisTest, BeamHingeParametersByTable)
{
    // The first row is the middle of both ranges, 0 to 0.5 and 3 to 6, and so lies halfway between
    // the corners in rows three and four: a = (0.025 + 0.015)/2 = 0.02 and b = (0.05 + 0.02)/2 =
    // 0.035. Inputs outside the ranges, such as -1 and 10, take the values at the edge and are not
    // extrapolated.
    const struct {
        int TR;
        float bmRho, bmV;
        double a, b;
    } cases[] = {
        {1, 0.25f, 4.5f, 0.02, 0.035}, {0, -1.0f, 10.0f, 0.01, 0.015}, {1, 0.5f, 6.0f, 0.015, 0.02},
        {1, -0.2f, 1.0f, 0.025, 0.05}, {0, 0.8f, 7.0f, 0.005, 0.01},   {0, 0.25f, 3.0f, 0.015, 0.0225},
    };
    RecordingUi ui;
    for (const auto& c : cases) {
        RCSectionData analysis;
        analysis.LookupBeamHingeParameters(c.bmRho, c.bmV, c.TR);
        EXPECT_NEAR(analysis.beamHingeA, c.a, 1e-7) << c.bmRho << ' ' << c.bmV;
        EXPECT_NEAR(analysis.beamHingeB, c.b, 1e-7) << c.bmRho << ' ' << c.bmV;
    }
    EXPECT_TRUE(ui.messages.empty());

    RCSectionData analysis;
    analysis.beamHingeA = 0.123f;
    analysis.beamHingeB = 0.456f;
    // A TR other than 0 or 1 has no table: the user gets one message and the hinge values already
    // stored must survive. The check for no messages therefore has to come before this call.
    analysis.LookupBeamHingeParameters(0.25f, 4.5f, 2);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"!! 梁箍筋圍束狀態輸入錯誤 !!"});
    EXPECT_EQ(analysis.beamHingeA, 0.123f);
    EXPECT_EQ(analysis.beamHingeB, 0.456f);
}

// The singly reinforced beam over 600 cm, conforming hoops: RHObal = 0.85 beta1 fcp/fy *
// 6120/(6120 + fy) = 0.028564, bm_RHO = (15.201/1500)/RHObal = 0.35479, bm_V = mean end shear over
// 0.27 sqrt(fcp) b d = 1.55167, so a and b lie on the conforming rows at low shear.
TEST(RCSectionAnalysisTest, BeamCapacityRatios)
{
    // Collects the messages raised during the calculation, so that the test can show the table
    // lookup accepted its input.
    RecordingUi ui;
    RCSectionData analysis(Beam30x50());
    analysis.TR = 1;
    analysis.CalcMnZPositive();
    analysis.Mn_neg = analysis.Mn_pos;  // the mean end shear is then 2 Mn/L
    analysis.L = 600.0f;
    analysis.h = 50.0f;
    analysis.b = 30.0f;
    // The beam calculation derives EI_c from I_g, as 0.35 E_c I_g, whereas the column tests give
    // EI_c directly.
    analysis.I_g = 312500.0f;
    std::ostringstream trace;
    analysis.CalcBeamCapacity(0.0f, trace);
    EXPECT_TRUE(analysis.beamCheck.usable);
    ExpectRelative(analysis.E_c, 15000.0 * std::sqrt(280.0), "E_c");
    ExpectRelative(analysis.EI_c, 0.35 * 15000.0 * std::sqrt(280.0) * 312500.0, "EI_c");
    ExpectRelative(analysis.RHObal, 0.0285640, "RHObal");
    ExpectRelative(analysis.bm_RHO, 0.354788, "bm_RHO");
    // The shear is 2 * 2.52374e6/600 = 8412.5, divided by 0.27 * sqrt(280) * 30 * 40 = 5421.6. The
    // 40 is 0.8 h, not the bar depth of 44.
    ExpectRelative(analysis.bm_V, 1.55167, "bm_V");
    // Interpolated in bm_RHO alone at low shear: a = 0.025 - 0.354788/0.5 * 0.005 = 0.02145, and b
    // = 0.05 - 0.354788/0.5 * 0.02 = 0.03581.
    ExpectRelative(analysis.beamHingeA, 0.0214521, "a");
    ExpectRelative(analysis.beamHingeB, 0.0358085, "b");
    EXPECT_TRUE(ui.messages.empty());
    const std::vector<std::string> written = Lines(trace.str());
    const std::vector<std::string> labels = {
        "L = ", "h = ", "b = ", "E_c = ", "E_s = ", "A_st = ", "d = ", "EI_c = ", "RHObal = ", "bm_RHO = ", "bm_V = "};
    ASSERT_EQ(written.size(), labels.size()) << trace.str();
    // Searching backwards from position 0 can only match at the start of the line, so a result of
    // 0 means the line begins with the label.
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(written[i].rfind(labels[i], 0), 0u) << written[i];
    EXPECT_EQ(written[0], "L = 600");
    EXPECT_EQ(written[4], "E_s = 2.0389e+06");
}

// A tension beyond what the bars can carry has no neutral axis, nor has a compression beyond a
// circle's full capacity; the search gives up, says so and leaves no moment to use.
TEST(RCSectionAnalysisTest, NoEquilibriumEndsWithALine)
{
    RCSectionData tensionRect = Beam30x50();
    // The bars yield at 15.201 * 4200 = 63844 kgf and the concrete carries no tension, so twice
    // that pull cannot be balanced at any depth.
    tensionRect.P = static_cast<float>(-2.0 * 15.201 * 4200.0);
    RCSectionData tensionCircle = Circle(50.0, 280.0f, 4200.0f);
    AddBars(tensionCircle, 3, 44.0f, 15.0f, 10.0f);
    tensionCircle.P = tensionRect.P;
    // Full circle 0.85 * 280 * 0.85 * 1963.5 = 397,219 kgf plus the bars' 3 * 5.067 * (4200 - 238).
    RCSectionData crushedCircle = Circle(50.0, 280.0f, 4200.0f);
    AddBars(crushedCircle, 3, 44.0f, 15.0f, 10.0f);
    // Far above the total of about 457000 kgf that the concrete and the bars can carry together.
    crushedCircle.P = 1.0e6f;
    const struct {
        const char* name;
        RCSectionData data;
        std::function<void(RCSectionAnalysis&, std::ostream*)> run;
        const char* line;
    } cases[] = {
        {"rectangle in tension", tensionRect, [](RCSectionAnalysis& a, std::ostream* o) { a.CalcMnZPositive(o); },
         "CalcMnZPositive: no neutral axis balances P = -127688 (kgf); no moment strength"},
        {"circle in tension", tensionCircle, [](RCSectionAnalysis& a, std::ostream* o) { a.CalcMnYNegative(o); },
         "CalcMnYNegative: no neutral axis balances P = -127688 (kgf); no moment strength"},
        {"circle crushed", crushedCircle, [](RCSectionAnalysis& a, std::ostream* o) { a.CalcMnZNegative(o); },
         "CalcMnZNegative: no neutral axis balances P = 1e+06 (kgf); no moment strength"},
    };
    for (const auto& c : cases) {
        RCSectionData analysis(c.data);
        analysis.Mn_pos = 5.0f;
        analysis.Mn_neg = 5.0f;
        std::ostringstream report;
        c.run(analysis, &report);
        EXPECT_EQ(report.str(), std::string(c.line) + "\n") << c.name;
        EXPECT_FALSE(analysis.foundEquilibrium) << c.name;
        // The check is chosen by the method name inside the expected line, so that text has to
        // keep the word Positive or Negative.
        const RCSectionCheck& check = std::string(c.line).find("Positive") != std::string::npos
                                          ? analysis.momentPosCheck
                                          : analysis.momentNegCheck;
        EXPECT_FALSE(check.usable) << c.name;
        EXPECT_EQ(check.MissingText(), "neutral axis") << c.name;
        // The numbers need only stay finite here; the usable flag is what tells a caller whether
        // there is a moment strength.
        for (float value : {analysis.Mn_pos, analysis.Mn_neg, analysis.x, analysis.compArea, analysis.C_c, analysis.PHI,
                            analysis.forceImbalance})
            EXPECT_TRUE(std::isfinite(value)) << c.name;
    }
}

TEST(RCSectionAnalysisTest, BeamRatiosRefuseAMomentWithoutEquilibrium)
{
    RecordingUi ui;
    RCSectionData analysis(Beam30x50());
    analysis.TR = 1;
    analysis.L = 600.0f;
    analysis.h = 50.0f;
    analysis.b = 30.0f;
    analysis.I_g = 312500.0f;
    // Solved before the tension is set, so the positive moment is usable and Mn_neg is the only
    // quantity missing afterwards.
    analysis.CalcMnZPositive();
    analysis.P = -2.0e5f;
    std::ostringstream trace;
    analysis.CalcMnZNegative(&trace);
    // Marker values: a refused calculation must leave the stored hinge values as they were.
    analysis.beamHingeA = 0.123f;
    analysis.beamHingeB = 0.456f;
    analysis.CalcBeamCapacity(0.0f, trace);
    EXPECT_FALSE(analysis.beamCheck.usable);
    EXPECT_EQ(analysis.beamCheck.MissingText(), "Mn_neg");
    EXPECT_EQ(analysis.beamHingeA, 0.123f);
    EXPECT_EQ(analysis.beamHingeB, 0.456f);
    const std::vector<std::string> written = Lines(trace.str());
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), "CalcMnZNegative: no neutral axis balances P = -200000 (kgf); no moment strength");
    EXPECT_EQ(written.back(), "CalcBeamCapacity: no capacity, missing Mn_neg");
    EXPECT_TRUE(ui.messages.empty());
}

// Once the stress block is deeper than 50 cm, (R - a)/R drops below -1 and acos has no real value,
// so the area must be held at the full circle for the moment to stay finite.
TEST(RCSectionAnalysisTest, CircleBeyondItsDiameterKeepsTheWholeArea)
{
    // A compression that the circle carries only with every bar yielded: the axis settles below
    // the far face, where the concrete area is the whole circle.
    RCSectionData data = Circle(50.0, 280.0f, 4200.0f);
    AddBars(data, 1, 25.0f, 6.0f, 0.0f);
    AddBars(data, 1, 25.0f, 44.0f, 0.0f);
    const double circleForce = 0.85 * 280.0 * 0.85 * 3.1415925 * 625.0;
    const double barForce = 2.0 * Bar8Area * (4200.0 - 0.85 * 280.0);
    // Staying 100 kgf under the full capacity keeps a solution within reach: the two mid-depth
    // bars then work about 10 kgf/cm² below yield, which puts x near 79 cm.
    data.P = static_cast<float>(circleForce + barForce - 100.0);
    RCSectionData analysis(data);
    analysis.CalcMnZPositive();
    EXPECT_TRUE(analysis.foundEquilibrium);
    EXPECT_GT(analysis.x, 50.0f);
    ExpectRelative(analysis.compArea, 3.1415925 * 625.0, "whole circle");
    EXPECT_TRUE(std::isfinite(analysis.Mn_pos));
}

// With neither bars nor load, balance means almost no concrete force. The block gives 0.85 * 280 *
// 0.85 * 30 = 6069 kgf per cm of x, so C_c within 1 kgf puts x below about 0.00016 cm; PHI =
// 0.003/x becomes large but must remain finite.
TEST(RCSectionAnalysisTest, SectionWithoutBarsHasNearlyNoMoment)
{
    RCSectionData analysis(Rectangle(50.0, 30.0, 280.0f, 4200.0f));
    analysis.CalcMnZPositive();
    EXPECT_TRUE(analysis.foundEquilibrium);
    EXPECT_LE(analysis.C_c, 1.0f);
    EXPECT_NEAR(analysis.Mn_pos, 0.0f, 10.0f);
    EXPECT_EQ(analysis.A_s, 0.0f);
    EXPECT_TRUE(std::isfinite(analysis.PHI));
}

// A missing quantity never turns into a non-finite result: the check names it instead.
TEST(RCSectionAnalysisTest, MissingQuantitiesAreNamed)
{
    // Each case starts from a complete column and spoils one input. The moment is passed along
    // with the data because a zero moment makes D_y zero, and the ductility divides by D_y.
    struct Case {
        const char* missing;
        std::function<void(RCSectionData&, float&)> spoil;
    };
    const Case cases[] = {
        {"spacing", [](RCSectionData& d, float&) { d.spacing = 0.0f; }},
        {"L", [](RCSectionData& d, float&) { d.L = 0.0f; }},
        {"EI_c", [](RCSectionData& d, float&) { d.EI_c = 0.0f; }},
        {"A_st", [](RCSectionData& d, float&) { d.hoop = 0.0f; }},
        {"D_y", [](RCSectionData&, float& moment) { moment = 0.0f; }},
        {"b", [](RCSectionData& d, float&) { d.b = 0.0f; }},
    };
    for (const Case& c : cases) {
        RCSectionData analysis(Column40(210.0f));
        RCSectionData& data = analysis;
        data.spacing = 20.0f;
        data.P = 50000.0f;
        data.L = 300.0f;
        data.h = 40.0f;
        data.b = 40.0f;
        data.EI_c = 1.6e10f;
        float moment = 2.56e6f;
        c.spoil(data, moment);
        std::ostringstream trace;
        analysis.CalcColumnCapacity(moment, trace);
        EXPECT_FALSE(analysis.columnCheck.usable) << c.missing;
        const auto& missing = analysis.columnCheck.missing;
        // Asks only that the spoiled quantity is among those named, since one zero input may leave
        // other quantities missing too.
        EXPECT_NE(std::find(missing.begin(), missing.end(), c.missing), missing.end())
            << c.missing << ": " << analysis.columnCheck.MissingText();
        for (float value :
             {analysis.A_st, analysis.RHO, analysis.v, analysis.tanTHETA, analysis.D_s, analysis.D_y,
              analysis.ductility, analysis.KAPA, analysis.D_a, analysis.D_an, analysis.hingeA, analysis.hingeB})
            EXPECT_TRUE(std::isfinite(value)) << c.missing;
        EXPECT_NE(trace.str().find("CalcColumnCapacity: no capacity, missing "), std::string::npos) << c.missing;
        // A plain text search over the whole trace, so no label or message written there may
        // contain these letters either.
        EXPECT_EQ(trace.str().find("nan"), std::string::npos) << c.missing;
        EXPECT_EQ(trace.str().find("inf"), std::string::npos) << c.missing;
    }
}

TEST(RCSectionAnalysisTest, SectionWithoutBarsAndSpacingZero)
{
    RCSectionData data = Rectangle(40.0, 40.0, 210.0f, 4200.0f);
    data.fyt = 2800.0f;
    data.hoop = 3.0f;
    data.num_hoop = 2;
    data.spacing = 0.0f;
    RCSectionData analysis(data);
    analysis.CalcMnZPositive();
    analysis.L = 300.0f;
    analysis.h = 40.0f;
    analysis.b = 40.0f;
    analysis.EI_c = 1.6e10f;
    analysis.P = 0.0f;
    std::ostringstream trace;
    analysis.CalcColumnCapacity(analysis.Mn_pos, trace);
    EXPECT_FALSE(analysis.columnCheck.usable);
    // The order of the list matters here: the zero spacing has to be named first.
    EXPECT_EQ(analysis.columnCheck.missing.front(), "spacing");
    for (float value : {analysis.RHO, analysis.D_s, analysis.D_y, analysis.ductility, analysis.D_a, analysis.hingeA})
        EXPECT_TRUE(std::isfinite(value));
    analysis.CalcVnY();
    EXPECT_FALSE(analysis.shearCheck.usable);
    // The text must be the spacing alone, so the shear calculation has to accept the A_st and d
    // left by the capacity call above, although that call ended without a capacity.
    EXPECT_EQ(analysis.shearCheck.MissingText(), "spacing");
    EXPECT_EQ(analysis.V_s, 0.0f);
    EXPECT_TRUE(std::isfinite(analysis.V_n));

    // The beam ratios of the same section: no yield strength of the bars leaves RHObal missing.
    analysis.fyl = 0.0f;
    analysis.I_g = 213333.0f;
    RecordingUi ui;
    analysis.beamHingeA = 0.5f;
    analysis.CalcBeamCapacity(0.0f, trace);
    EXPECT_FALSE(analysis.beamCheck.usable);
    EXPECT_EQ(analysis.beamCheck.missing.front(), "fyl");
    EXPECT_EQ(analysis.beamHingeA, 0.5f);
    EXPECT_TRUE(std::isfinite(analysis.bm_RHO));
}

// The crack angle needs the square root of 1 + SIGMA/f_t, which is 1 - 66.7/17.7 = -2.8 here, so
// no real angle exists. SIGMA must be named as the cause, and the shear values must stay finite.
TEST(RCSectionAnalysisTest, TensionBeyondTheConcreteLeavesNoCrackAngle)
{
    RCSectionData analysis(Beam30x50());
    analysis.A_st = static_cast<float>(2.0 * Bar3Area);
    analysis.d = 40.0f;
    analysis.P = -1.0e5f;  // SIGMA = -66.7 below -f_t = -17.7
    analysis.CalcVnY();
    EXPECT_FALSE(analysis.shearCheck.usable);
    EXPECT_EQ(analysis.shearCheck.missing.front(), "SIGMA");
    for (float value : {analysis.THETA_p, analysis.V_s, analysis.V_c, analysis.V_n}) EXPECT_TRUE(std::isfinite(value));
}

}  // namespace
