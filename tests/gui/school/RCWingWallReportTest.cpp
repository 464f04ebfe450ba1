/*
 * Runs the column and beam hinge reports of two wing-wall sections and checks the text they write
 * and the hinge materials they leave behind. The report tables hold the expected lines as text and
 * numbers; the material tables hold the modulus, yield stress and backbone expected in the hinge
 * slots afterwards. A test builds W1 or T1 through the fixture, may change an input, calls a
 * report with a length and an axial force, then compares stream and slots. Inputs have to be
 * changed before the report call, since the report reads them and overwrites the hinge materials.
 * The refusal tests also copy parameters beforehand, to show that a hinge whose inputs were
 * missing keeps its old backbone.
 */
#include "school/HingeMaterials.h"
#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include "model/support/RecordingUi.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/Rebar.h"
#include "records/SectionFlyweightFactory.h"
#include "school/support/ReportCheck.h"
#include "school/support/SectionStores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Hinge-property reports of the wing-wall column sections. The expected reports were typed line
// for line from the report layout; their numbers come from a separate evaluation of the section
// theory (strain compatibility with the neutral axis found by bisection to exact equilibrium, the
// drift-capacity, shear and beam-table formulas worked in double precision), kgf and cm, compared
// to a relative 1e-4.
//
// Sections: W1, an L 60 deep (t3) with a 40 x 15 wall (t2 x tf) on a 20 thick column (tw),
// A 1500, Iz 487,125, Sz 14,119.6, Avy 1050; T1, a T 60 deep with a 60 x 15 wall on a 20 thick
// column, A 1800, Iy 300,000 (its I_g), Sz 15,300, Avy 1200. Both fcp 280 (E_c 250,998), fyl 4200,
// fyt 2800, cover 4, two legs of #3 hoops at 15, nonconforming; bars #8 (5.07 cm²): W1 two at
// 6 and two at 54 from the wall face, T1 three at 54 and two at 6.

namespace {

using ReportCheck::ExpectReport;
using ReportCheck::Line;
using ReportCheck::Lines;
using ReportCheck::NoNumber;
using Slot = SectionFlyweight::HingeSlot;

// Ei, fy, then the sixteen backbone values Bx ... E'y of a Fracture02 hinge.
using Backbone = std::pair<Slot, std::vector<double>>;

// Compares the listed slots only, so a caller can leave out hinges that a case does not settle.
// The ASSERT lines return from this helper, not from the calling test: after a wrong parameter
// count the remaining slots go unchecked while the test itself continues.
void ExpectMaterials(const SectionFlyweight& section, const std::vector<Backbone>& expected)
{
    // A listed slot must hold a material, because its parameters are read without a null check; a
    // case that empties Mz_i therefore leaves Mz_i out of its table.
    for (const auto& [slot, values] : expected) {
        // Read after the report has run, so these are the values the report left, in the
        // material's own parameter order.
        const std::vector<double> p = section.GetHingeMaterial(slot)->GetParameters();
        // The count is tested before any index is used: a material of another kind, such as an
        // Elastic one with two parameters, would otherwise be read past its end.
        ASSERT_EQ(p.size(), HingeMaterials::FractureParameterCount) << slot;
        // Builds the order of a Backbone row from the parameter list: two values picked by index,
        // then the tail of the list. Nu and Ufac are not in the row, so a test that cares about
        // them reads them separately.
        std::vector<double> got{p[HingeMaterials::Ei], p[HingeMaterials::Fy]};
        // Relies on the sixteen backbone values being the last parameters, in the order Bx to E'y.
        // A parameter appended after them would make the sizes differ and stop at the next check.
        got.insert(got.end(), p.begin() + HingeMaterials::Bx, p.end());
        // Two picked values and sixteen backbone values make 18, the length each table row must
        // have. The check also catches a row typed with a value too few, which the loop below
        // could not pair up.
        ASSERT_EQ(got.size(), values.size());
        // The tolerance is relative, 1e-4 of the expected value, which suits table numbers typed
        // to six digits: 25.1 for the modulus 250998, 0.000525 for Cx 5.25344. For an expected 0,
        // such as Dy of a column hinge, that would be no tolerance at all, so 1e-9 is the floor.
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(got[i], values[i], std::max(std::fabs(values[i]) * 1e-4, 1e-9))
                << "slot " << slot << " value " << i;
        // Outside the eighteen compared values, so it has its own check, and an exact one: the
        // report must leave a plain 1, not a computed number.
        EXPECT_DOUBLE_EQ(p[HingeMaterials::Ufac], 1.0) << slot;
    }
}

// The sections are built by static functions that return the base type, so the case tables can
// hold them as factories and one loop can treat both kinds alike.
class RCWingWallReportTest : public EmptySectionStoresTest {
protected:
    // Gives both sections the same steel grades, cover and hoops, so the golden reports agree in
    // what depends on the column part alone: A_st 1.42511, d_c 51.0475 and the hoop ratio 1.42511
    // / (20 x 15) = 0.00475038. A change here invalidates the golden tables, not just one test.
    static void Detail(RCWingWallSection& section)
    {
        section.fyl = 4200.0f;
        section.fyt = 2800.0f;
        section.cover = 4.0f;
        section.hoop = 3.0f;
        // Enters the hoop ratio and V_s as a divisor: V_s without axial force is 1.42511 x 2800 x
        // 48 / 15 = 12769 kgf. It also stays below d/2 = 24, on which the beam's shear hinge b of
        // 0.02 depends.
        section.spacing = 15.0f;
        section.num_hoop = 2;
        // Nonconforming hoops let KAPA fall with ductility: 1 up to 2, 0.7 from 6 on and linear
        // between. For T1 in (F) the ductility is 8.19375 / 2.59893 = 3.153, so KAPA = 1 - 0.3 x
        // 1.153 / 4 = 0.9135.
        section.TR = 0;
    }
    // Places the two bar rows by their distance from the wall face, 6 and 54, with the bars of a
    // row 10 apart from left 5 on. Which row works in tension depends on the sense of the moment
    // and on the axial force, so the counts decide Asp and As in each analysis.
    static void Bars(RCWingWallSection& section, int atWallFace, int atFreeEnd)
    {
        // With a count of 2 the bars lie at left 5 and 15, inside the 20 thick column. In both
        // sections this row has two bars, and it is the tension side when the free end is
        // compressed.
        for (int i = 0; i < atWallFace; ++i) section.AddRebar(Rebar("#8", 6.0f, 5.0f + 10.0f * i, 4200.0f));
        // The row far from the wall. The third bar of T1 lies at left 25. Under Mn(+) without
        // axial force both rows are in tension, so As/A_g is 4 x 5.07 / 1500 = 0.01352 for W1 and
        // 5 x 5.07 / 1800 = 0.0140833 for T1.
        for (int i = 0; i < atFreeEnd; ++i) section.AddRebar(Rebar("#8", 54.0f, 5.0f + 10.0f * i, 4200.0f));
    }
    // Returns a new section to the caller, which owns it. Its gross area is the 60 x 20 column
    // plus the wall beyond it, 20 x 15, together 1500. The name W1 matters too: it begins the
    // names of the hinge materials that the refusal tests look for.
    static std::unique_ptr<RCWingWallSection> MakeW1()
    {
        // The arguments after the name are t3, t2, tf, tw and fcp. Sz in the tables is Iz over the
        // distance to the farther edge: the centroid lies 25.5 from the wall face, so 487125 /
        // 34.5 = 14119.6, and the fy of both moment hinges rests on it.
        auto section = std::make_unique<RCSWSection>("W1", 60.0, 40.0, 15.0, 20.0, 280.0, 1);
        // Detailing and bars go in before the section is handed out, since a report reads them at
        // the moment it is called.
        Detail(*section);
        Bars(*section, 2, 2);
        return section;
    }
    // The two-sided counterpart of W1: the wall adds 40 x 15 beyond the column, so A is 1800, and
    // with the centroid 22.5 from the wall face Sz is 573750 / 37.5 = 15300. The uneven bar rows
    // and the wide wall drive its two nominal moments far apart, which gives a strength ratio of
    // 0.690237.
    static std::unique_ptr<RCWingWallSection> MakeT1()
    {
        auto section = std::make_unique<RCTeeSection>("T1", 60.0, 60.0, 15.0, 20.0, 280.0);
        Detail(*section);
        Bars(*section, 2, 3);
        return section;
    }

    RecordingUi ui;
};

// ----------------------------------------------------------------------------- golden reports

// The L under 50,000 kgf: the drift at axial failure is past 0.04 L, so c = 0.04; shear failure
// comes before axial failure (D_s < D_a), so Dx = 1 + b / theta_y (the plastic rotation b beyond
// yield, as the table prints it).
const std::vector<Line> WingColumnReport = {
    {"************************************************"},
    {"[RC柱]非線性塑鉸計算"},
    {"HINGE PROPERTIES OF COLUMN"},
    {"斷面名稱: W1"},
    {"斷面型式: 單翼"},
    {""},
    {"分析計算開始..."},
    {""},
    {"=============(A)============"},
    {"=====斷面分析-計算Mn(+)====="},
    {"斷面名稱: W1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"[無軸力彎矩強度分析]"},
    {"正彎矩Mn(+) = ", 2.2091e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0},
    {"拉力鋼筋比RHO = As/A_g = ", 0.01352},
    {"PHI = 0.003/x = ", 0.000527602},
    {"========================"},
    {""},
    {"===========(B)=========="},
    {"=====斷面分析-計算Mn(-)====="},
    {"斷面名稱: W1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"[無軸力彎矩強度分析]"},
    {"負彎矩Mn(-) = ", 2.12916e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00676},
    {"拉力鋼筋比RHO = As/A_g = ", 0.00676},
    {"PHI = 0.003/x = ", 0.000388858},
    {"========================"},
    {""},
    {"===========(C)=========="},
    {"=====斷面分析-計算Mn(+)====="},
    {"斷面名稱: W1"},
    {"軸力P = ", 50000, " (kgf) [壓力Compression]"},
    {"正彎矩Mn(+) = ", 3.40099e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00676},
    {"拉力鋼筋比RHO = As/A_g = ", 0.00676},
    {"PHI = 0.003/x = ", 0.000328994},
    {"========================"},
    {""},
    {"===========(D)=========="},
    {"=====斷面分析-計算Mn(-)====="},
    {"斷面名稱: W1"},
    {"軸力P = ", 50000, " (kgf) [壓力Compression]"},
    {"負彎矩Mn(-) = ", 3.2348e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00676},
    {"拉力鋼筋比RHO = As/A_g = ", 0.00676},
    {"PHI = 0.003/x = ", 0.000206956},
    {"========================"},
    {""},
    {"===========(E)=========="},
    {"====[ETABS][M3]彎矩塑鉸計算==="},
    {"斷面名稱: W1"},
    {"Mn = Mn(+) = ", 3.40099e+06, " (kgf-cm)"},
    {"L = ", 300},
    {"h = ", 60},
    {"b = ", 20},
    {"E_c = ", 250998},
    {"E_s = ", 2.0389e+06},
    {"A_st = ", 1.42511},
    {"d = ", 48},
    {"d_c = ", 51.0475},
    {"EI_c = ", 4.27936e+10},
    {"RHO = A_st/(b*spacing) = ", 0.00475038},
    {"v = (2*M_n/L)/(b*d) = ", 23.618},
    {"tanTHETA = ", 2.14451},
    {"KAPA = ", 0.7},
    {"D_y = ", 1.19211, " (cm)"},
    {"D_s = ", 10.6239, " (cm)"},
    {"D_a = ", 14.6146, " (cm)"},
    {"[ETABS][M3] a = ", 0.0314393},
    {"[ETABS][M3] b = ", 0.0487152},
    {"[ETABS][M3] MSF = ", 3.40099e+06},
    {""},
    {"------------------------"},
    {"[M3] Hinge Properties of RC Column for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.0314393},
    {"    D         0        ", 0.0487152},
    {"    E         0        ", 0.487152},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(F)=========="},
    {"====[ETABS][M3]彎矩塑鉸計算==="},
    {"斷面名稱: W1"},
    {"Mn = Mn(-) = ", 3.2348e+06, " (kgf-cm)"},
    {"L = ", 300},
    {"h = ", 60},
    {"b = ", 20},
    {"E_c = ", 250998},
    {"E_s = ", 2.0389e+06},
    {"A_st = ", 1.42511},
    {"d = ", 48},
    {"d_c = ", 51.0475},
    {"EI_c = ", 4.27936e+10},
    {"RHO = A_st/(b*spacing) = ", 0.00475038},
    {"v = (2*M_n/L)/(b*d) = ", 22.4639},
    {"tanTHETA = ", 2.14451},
    {"KAPA = ", 0.7},
    {"D_y = ", 1.13386, " (cm)"},
    {"D_s = ", 10.7795, " (cm)"},
    {"D_a = ", 14.6146, " (cm)"},
    {"[ETABS][M3] a = ", 0.032152},
    {"[ETABS][M3] b = ", 0.0487152},
    {"[ETABS][M3] MSF = ", 3.2348e+06},
    {""},
    {"------------------------"},
    {"[M3] Hinge Properties of RC Column for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.032152},
    {"    D         0        ", 0.0487152},
    {"    E         0        ", 0.487152},
    {"------------------------"},
    {"========================"},
    {""},
    {""},
    {"=============(G)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: W1"},
    {"------------------------"},
    {"[Mz_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998},
    {"  Fy = ", 229.1},
    {"----"},
    {"  Bx = ", 1},
    {"  By = ", 1},
    {"  Cx = ", 5.25344},
    {"  Cy = ", 1},
    {"  Dx = ", 7.44461},
    {"  Dy = ", 0},
    {"  Ex = ", 74.4461},
    {"  Ey = ", 0},
    {"----"},
    {"  B'x = ", -1.05138},
    {"  B'y = ", -1.05138},
    {"  C'x = ", -5.21052},
    {"  C'y = ", -1.05138},
    {"  D'x = ", -7.49598},
    {"  D'y = ", 0},
    {"  E'x = ", -74.9598},
    {"  E'y = ", 0},
    {"------------------------"},
    {""},
    {"[Mz_j] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998},
    {"  Fy = ", 240.871},
    {"----"},
    {"  Bx = ", 1},
    {"  By = ", 1},
    {"  Cx = ", 4.9559},
    {"  Cy = ", 1},
    {"  Dx = ", 7.12968},
    {"  Dy = ", 0},
    {"  Ex = ", 71.2968},
    {"  Ey = ", 0},
    {"----"},
    {"  B'x = ", -0.951134},
    {"  B'y = ", -0.951134},
    {"  C'x = ", -4.99672},
    {"  C'y = ", -0.951134},
    {"  D'x = ", -7.08081},
    {"  D'y = ", 0},
    {"  E'x = ", -70.8081},
    {"  E'y = ", 0},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(H)=========="},
    {"=====斷面分析-計算Vn====="},
    {"斷面名稱: W1"},
    {"P = 0 (kgf)[無軸力]"},
    {"[無軸力剪力強度分析]"},
    {"SIGMA = P/(h*b) = ", 0, " (kgf/cm^2)"},
    {"f_t = ", 17.7372, " (kgf/cm^2)"},
    {"THETA_p = ", 0.785398},
    {"V_s = ", 12769, " (kgf)"},
    {"V_c = ", 8513.85, " (kgf)"},
    {"V_n = ", 21282.9, " (kgf)"},
    {"========================"},
    {""},
    {"===========(I)=========="},
    {"=====斷面分析-計算Vn====="},
    {"斷面名稱: W1"},
    {"P = ", 50000, " (kgf)[壓力Compression]"},
    {"SIGMA = P/(h*b) = ", 41.6667, " (kgf/cm^2)"},
    {"f_t = ", 17.7372, " (kgf/cm^2)"},
    {"THETA_p = ", 1.0707},
    {"V_s = ", 23368.1, " (kgf)"},
    {"V_c = ", 10541, " (kgf)"},
    {"V_n = ", 33909, " (kgf)"},
    {"========================"},
    {""},
    {"===========(J)=========="},
    {"======[ETABS][V2]剪力塑鉸計算===="},
    {"斷面名稱: W1"},
    {"D_an = ", 17.3995, " (cm)"},
    {"V_D_a = ", 12, " (cm)"},
    {"V_D_y = ", 1.78287, " (cm)"},
    {"[ETABS][V2] c = ", 0.04},
    {"[ETABS][V2] FSF = ", 33909},
    {"[ETABS][V2] DSF = ", 300},
    {""},
    {"------------------------"},
    {"[V2] Hinge Properties of RC Column for ETABS"},
    {"  Points  Force/SF  Disp./SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         0        ", 0.04},
    {"    D         0        ", 0.4},
    {"    E         0        ", 0.4},
    {"------------------------"},
    {"========================"},
    {""},
    {"=============(K)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: W1"},
    {"------------------------"},
    {"[Vy_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998},
    {"  Fy = ", 32.2943},
    {"----"},
    {"  Bx = ", 1},
    {"  By = ", 1},
    {"  Cx = ", 1},
    {"  Cy = ", 1},
    {"  Dx = ", 129.537},
    {"  Dy = ", 0},
    {"  Ex = ", 1295.37},
    {"  Ey = ", 0},
    {"----"},
    {"  B'x = ", -1},
    {"  B'y = ", -1},
    {"  C'x = ", -1},
    {"  C'y = ", -1},
    {"  D'x = ", -129.537},
    {"  D'y = ", 0},
    {"  E'x = ", -1295.37},
    {"  E'y = ", 0},
    {"------------------------"},
    {"========================"},
    {""},
    {"斷面名稱: W1"},
    {"分析計算結束!!!"},
    {""},
    {"************************************************"},
    {""},
    {""},
};
// Mz_i takes its fy from Mn(-), 3.2348e6 / 14119.6 = 229.1, and Mz_j from Mn(+), 3.40099e6 /
// 14119.6 = 240.871. Rotations are counted in theta_y = 2 D_y / L: for Mz_i 2 x 1.13386 / 300 =
// 0.00755907, so Cx = 1 + 0.032152 / 0.00755907 = 5.25344. The other side starts at the ratio of
// the moments, 3.40099 / 3.2348 = 1.05138, and adds the other hinge's a. Vy_i has fy 33909 / 1050
// and Dx = 0.04 / (fy / G) = 129.537, with G = E_c / 2.4. The row order matters, because the
// refusal tests pick rows by index.
const std::vector<Backbone> WingColumnMaterials = {
    {Slot::MzI,
     {250998, 229.1, 1, 1, 5.25344, 1, 7.44461, 0, 74.4461, 0, -1.05138, -1.05138, -5.21052, -1.05138, -7.49598, 0,
      -74.9598, 0}},
    {Slot::MzJ,
     {250998, 240.871, 1, 1, 4.9559, 1, 7.12968, 0, 71.2968, 0, -0.951134, -0.951134, -4.99672, -0.951134, -7.08081, 0,
      -70.8081, 0}},
    {Slot::VyI, {250998, 32.2943, 1, 1, 1, 1, 129.537, 0, 1295.37, 0, -1, -1, -1, -1, -129.537, 0, -1295.37, 0}},
};

// The T under 150,000 kgf: c = D_an / L = 0.0306988 (under 0.04); in (E) the ductility is below
// 2, KAPA 1 and D_a = D_an.
const std::vector<Line> TeeColumnReport = {
    {"************************************************"},
    {"[RC柱]非線性塑鉸計算"},
    {"HINGE PROPERTIES OF COLUMN"},
    {"斷面名稱: T1"},
    {"斷面型式: 雙翼T型"},
    {""},
    {"分析計算開始..."},
    {""},
    {"=============(A)============"},
    {"=====斷面分析-計算Mn(+)====="},
    {"斷面名稱: T1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"[無軸力彎矩強度分析]"},
    {"正彎矩Mn(+) = ", 3.31261e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0},
    {"拉力鋼筋比RHO = As/A_g = ", 0.0140833},
    {"PHI = 0.003/x = ", 0.000534363},
    {"========================"},
    {""},
    {"===========(B)=========="},
    {"=====斷面分析-計算Mn(-)====="},
    {"斷面名稱: T1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"[無軸力彎矩強度分析]"},
    {"負彎矩Mn(-) = ", 2.1298e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00845},
    {"拉力鋼筋比RHO = As/A_g = ", 0.00563333},
    {"PHI = 0.003/x = ", 0.000410555},
    {"========================"},
    {""},
    {"===========(C)=========="},
    {"=====斷面分析-計算Mn(+)====="},
    {"斷面名稱: T1"},
    {"軸力P = ", 150000, " (kgf) [壓力Compression]"},
    {"正彎矩Mn(+) = ", 6.61554e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00563333},
    {"拉力鋼筋比RHO = As/A_g = ", 0.00845},
    {"PHI = 0.003/x = ", 0.000202926},
    {"========================"},
    {""},
    {"===========(D)=========="},
    {"=====斷面分析-計算Mn(-)====="},
    {"斷面名稱: T1"},
    {"軸力P = ", 150000, " (kgf) [壓力Compression]"},
    {"負彎矩Mn(-) = ", 4.56629e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00845},
    {"拉力鋼筋比RHO = As/A_g = ", 0.00563333},
    {"PHI = 0.003/x = ", 9.2594e-05},
    {"========================"},
    {""},
    {"===========(E)=========="},
    {"====[ETABS][M3]彎矩塑鉸計算==="},
    {"斷面名稱: T1"},
    {"Mn = Mn(+) = ", 6.61554e+06, " (kgf-cm)"},
    {"L = ", 300},
    {"h = ", 60},
    {"b = ", 20},
    {"E_c = ", 250998},
    {"E_s = ", 2.0389e+06},
    {"A_st = ", 1.42511},
    {"d = ", 48},
    {"d_c = ", 51.0475},
    {"EI_c = ", 2.63548e+10},
    {"RHO = A_st/(b*spacing) = ", 0.00475038},
    {"v = (2*M_n/L)/(b*d) = ", 45.9413},
    {"tanTHETA = ", 2.14451},
    {"KAPA = ", 1},
    {"D_y = ", 3.76528, " (cm)"},
    {"D_s = ", 6.27542, " (cm)"},
    {"D_a = ", 9.20964, " (cm)"},
    {"[ETABS][M3] a = ", 0.00836715},
    {"[ETABS][M3] b = ", 0.0306988},
    {"[ETABS][M3] MSF = ", 6.61554e+06},
    {""},
    {"------------------------"},
    {"[M3] Hinge Properties of RC Column for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.00836715},
    {"    D         0        ", 0.0306988},
    {"    E         0        ", 0.306988},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(F)=========="},
    {"====[ETABS][M3]彎矩塑鉸計算==="},
    {"斷面名稱: T1"},
    {"Mn = Mn(-) = ", 4.56629e+06, " (kgf-cm)"},
    {"L = ", 300},
    {"h = ", 60},
    {"b = ", 20},
    {"E_c = ", 250998},
    {"E_s = ", 2.0389e+06},
    {"A_st = ", 1.42511},
    {"d = ", 48},
    {"d_c = ", 51.0475},
    {"EI_c = ", 2.63548e+10},
    {"RHO = A_st/(b*spacing) = ", 0.00475038},
    {"v = (2*M_n/L)/(b*d) = ", 31.7104},
    {"tanTHETA = ", 2.14451},
    {"KAPA = ", 0.913545},
    {"D_y = ", 2.59893, " (cm)"},
    {"D_s = ", 8.19375, " (cm)"},
    {"D_a = ", 8.63275, " (cm)"},
    {"[ETABS][M3] a = ", 0.0186494},
    {"[ETABS][M3] b = ", 0.0287758},
    {"[ETABS][M3] MSF = ", 4.56629e+06},
    {""},
    {"------------------------"},
    {"[M3] Hinge Properties of RC Column for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.0186494},
    {"    D         0        ", 0.0287758},
    {"    E         0        ", 0.287758},
    {"------------------------"},
    {"========================"},
    {""},
    {""},
    {"=============(G)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: T1"},
    {"------------------------"},
    {"[Mz_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998},
    {"  Fy = ", 298.45},
    {"----"},
    {"  Bx = ", 1},
    {"  By = ", 1},
    {"  Cx = ", 2.07637},
    {"  Cy = ", 1},
    {"  Dx = ", 2.66084},
    {"  Dy = ", 0},
    {"  Ex = ", 26.6084},
    {"  Ey = ", 0},
    {"----"},
    {"  B'x = ", -1.44878},
    {"  B'y = ", -1.44878},
    {"  C'x = ", -1.9317},
    {"  C'y = ", -1.44878},
    {"  D'x = ", -3.22059},
    {"  D'y = ", 0},
    {"  E'x = ", -32.2059},
    {"  E'y = ", 0},
    {"------------------------"},
    {""},
    {"[Mz_j] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998},
    {"  Fy = ", 432.388},
    {"----"},
    {"  Bx = ", 1},
    {"  By = ", 1},
    {"  Cx = ", 1.33333},
    {"  Cy = ", 1},
    {"  Dx = ", 2.22297},
    {"  Dy = ", 0},
    {"  Ex = ", 22.2297},
    {"  Ey = ", 0},
    {"----"},
    {"  B'x = ", -0.690237},
    {"  B'y = ", -0.690237},
    {"  C'x = ", -1.43319},
    {"  C'y = ", -0.690237},
    {"  D'x = ", -1.83661},
    {"  D'y = ", 0},
    {"  E'x = ", -18.3661},
    {"  E'y = ", 0},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(H)=========="},
    {"=====斷面分析-計算Vn====="},
    {"斷面名稱: T1"},
    {"P = 0 (kgf)[無軸力]"},
    {"[無軸力剪力強度分析]"},
    {"SIGMA = P/(h*b) = ", 0, " (kgf/cm^2)"},
    {"f_t = ", 17.7372, " (kgf/cm^2)"},
    {"THETA_p = ", 0.785398},
    {"V_s = ", 12769, " (kgf)"},
    {"V_c = ", 8513.85, " (kgf)"},
    {"V_n = ", 21282.9, " (kgf)"},
    {"========================"},
    {""},
    {"===========(I)=========="},
    {"=====斷面分析-計算Vn====="},
    {"斷面名稱: T1"},
    {"P = ", 150000, " (kgf)[壓力Compression]"},
    {"SIGMA = P/(h*b) = ", 125, " (kgf/cm^2)"},
    {"f_t = ", 17.7372, " (kgf/cm^2)"},
    {"THETA_p = ", 1.23189},
    {"V_s = ", 36223, " (kgf)"},
    {"V_c = ", 13581.6, " (kgf)"},
    {"V_n = ", 49804.6, " (kgf)"},
    {"========================"},
    {""},
    {"===========(J)=========="},
    {"======[ETABS][V2]剪力塑鉸計算===="},
    {"斷面名稱: T1"},
    {"D_an = ", 9.20964, " (cm)"},
    {"V_D_a = ", 9.20964, " (cm)"},
    {"V_D_y = ", 4.25199, " (cm)"},
    {"[ETABS][V2] c = ", 0.0306988},
    {"[ETABS][V2] FSF = ", 49804.6},
    {"[ETABS][V2] DSF = ", 300},
    {""},
    {"------------------------"},
    {"[V2] Hinge Properties of RC Column for ETABS"},
    {"  Points  Force/SF  Disp./SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         0        ", 0.0306988},
    {"    D         0        ", 0.306988},
    {"    E         0        ", 0.306988},
    {"------------------------"},
    {"========================"},
    {""},
    {"=============(K)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: T1"},
    {"------------------------"},
    {"[Vy_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998},
    {"  Fy = ", 41.5038},
    {"----"},
    {"  Bx = ", 1},
    {"  By = ", 1},
    {"  Cx = ", 1},
    {"  Cy = ", 1},
    {"  Dx = ", 77.3557},
    {"  Dy = ", 0},
    {"  Ex = ", 773.557},
    {"  Ey = ", 0},
    {"----"},
    {"  B'x = ", -1},
    {"  B'y = ", -1},
    {"  C'x = ", -1},
    {"  C'y = ", -1},
    {"  D'x = ", -77.3557},
    {"  D'y = ", 0},
    {"  E'x = ", -773.557},
    {"  E'y = ", 0},
    {"------------------------"},
    {"========================"},
    {""},
    {"斷面名稱: T1"},
    {"分析計算結束!!!"},
    {""},
    {"************************************************"},
    {""},
    {""},
};
// Built like the L's rows, with Sz 15300 and Avy 1200: fy is 4.56629e6 / 15300 = 298.45 for Mz_i,
// 6.61554e6 / 15300 = 432.388 for Mz_j and 49804.6 / 1200 = 41.5038 for Vy_i. Here c is below
// 0.04, so Dx of Vy_i is 0.0306988 / (41.5038 / 104582.5) = 77.356. For Mz_j theta_y is 2 x
// 3.76528 / 300 = 0.0251019 and Cx = 1 + 0.00836715 / 0.0251019 = 1.33333.
const std::vector<Backbone> TeeColumnMaterials = {
    {Slot::MzI,
     {250998, 298.45, 1, 1, 2.07637, 1, 2.66084, 0, 26.6084, 0, -1.44878, -1.44878, -1.9317, -1.44878, -3.22059, 0,
      -32.2059, 0}},
    {Slot::MzJ,
     {250998, 432.388, 1, 1, 1.33333, 1, 2.22297, 0, 22.2297, 0, -0.690237, -0.690237, -1.43319, -0.690237, -1.83661, 0,
      -18.3661, 0}},
    {Slot::VyI, {250998, 41.5038, 1, 1, 1, 1, 77.3557, 0, 773.557, 0, -1, -1, -1, -1, -77.3557, 0, -773.557, 0}},
};

// The L as a beam, no axial force: (C) interpolates the beam table at bm_RHO 0.473, bm_V 3.33;
// (D) has as much steel in compression as in tension (bm_RHO 0). Hoops at 15 <= d/2 = 24: the
// shear hinge's b is 0.02.
const std::vector<Line> WingBeamReport = {
    {"************************************************"},
    {"[RC梁]非線性塑鉸計算"},
    {"HINGE PROPERTIES OF BEAM"},
    {"斷面名稱: W1"},
    {"斷面型式: 單翼"},
    {""},
    {"分析計算開始..."},
    {""},
    {"===========(A)=========="},
    {"=====斷面分析-計算Mn(+)====="},
    {"斷面名稱: W1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"正彎矩Mn(+) = ", 2.2091e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0},
    {"拉力鋼筋比RHO = As/A_g = ", 0.01352},
    {"PHI = 0.003/x = ", 0.000527602},
    {"========================"},
    {""},
    {"===========(B)=========="},
    {"=====斷面分析-計算Mn(-)====="},
    {"斷面名稱: W1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"負彎矩Mn(-) = ", 2.12916e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00676},
    {"拉力鋼筋比RHO = As/A_g = ", 0.00676},
    {"PHI = 0.003/x = ", 0.000388858},
    {"========================"},
    {""},
    {"===========(C)==========="},
    {"====[ETABS][M3]彎矩塑鉸計算==="},
    {"斷面名稱: W1"},
    {"Mn = Mn(+) = ", 2.2091e+06, " (kgf-cm)"},
    {"L = ", 300},
    {"h = ", 60},
    {"b = ", 20},
    {"E_c = ", 250998},
    {"E_s = ", 2.0389e+06},
    {"A_st = ", 1.42511},
    {"d = ", 48},
    {"EI_c = ", 4.27936e+10},
    {"RHObal = ", 0.028564},
    {"bm_RHO = ", 0.473324},
    {"bm_V = ", 3.33412},
    {"[ETABS][M3] a = ", 0.00994695},
    {"[ETABS][M3] b = ", 0.015184},
    {"[ETABS][M3] MSF = ", 2.2091e+06},
    {""},
    {"------------------------"},
    {"[M3] Hinge Properties of RC Beam for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.00994695},
    {"    D         0.2         ", 0.00994695},
    {"    E         0.2         ", 0.015184},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(D)==========="},
    {"====[ETABS][M3]彎矩塑鉸計算==="},
    {"斷面名稱: W1"},
    {"Mn = Mn(-) = ", 2.12916e+06, " (kgf-cm)"},
    {"L = ", 300},
    {"h = ", 60},
    {"b = ", 20},
    {"E_c = ", 250998},
    {"E_s = ", 2.0389e+06},
    {"A_st = ", 1.42511},
    {"d = ", 48},
    {"EI_c = ", 4.27936e+10},
    {"RHObal = ", 0.028564},
    {"bm_RHO = ", 0},
    {"bm_V = ", 3.33412},
    {"[ETABS][M3] a = ", 0.0188863},
    {"[ETABS][M3] b = ", 0.0283294},
    {""},
    {"------------------------"},
    {"[M3] Hinge Properties of RC Beam for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.0188863},
    {"    D         0.2         ", 0.0188863},
    {"    E         0.2         ", 0.0283294},
    {"------------------------"},
    {"========================"},
    {""},
    {"=============(E)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: W1"},
    {"------------------------"},
    {"[Mz_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998},
    {"  Fy = ", 150.795},
    {"----"},
    {"  Bx = ", 1},
    {"  By = ", 1},
    {"  Cx = ", 4.79591},
    {"  Cy = ", 1},
    {"  Dx = ", 4.57724},
    {"  Dy = ", 0.2},
    {"  Ex = ", 5.89386},
    {"  Ey = ", 0.2},
    {"----"},
    {"  B'x = ", -1.03755},
    {"  B'y = ", -1.03755},
    {"  C'x = ", -3.03676},
    {"  C'y = ", -1.03755},
    {"  D'x = ", -2.71562},
    {"  D'y = ", -0.207509},
    {"  E'x = ", -3.25931},
    {"  E'y = ", -0.207509},
    {"------------------------"},
    {""},
    {"[Mz_j] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998},
    {"  Fy = ", 156.457},
    {"----"},
    {"  Bx = ", 1},
    {"  By = ", 1},
    {"  Cx = ", 2.92687},
    {"  Cy = ", 1},
    {"  Dx = ", 2.61735},
    {"  Dy = ", 0.2},
    {"  Ex = ", 3.14136},
    {"  Ey = ", 0.2},
    {"----"},
    {"  B'x = ", -0.963814},
    {"  B'y = ", -0.963814},
    {"  C'x = ", -4.62236},
    {"  C'y = ", -0.963814},
    {"  D'x = ", -4.4116},
    {"  D'y = ", -0.192763},
    {"  E'x = ", -5.68059},
    {"  E'y = ", -0.192763},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(F)==========="},
    {"======[ETABS][V2]剪力塑鉸計算===="},
    {"斷面名稱: W1"},
    {"V_s = ", 12769, " (kgf)"},
    {"V_c = ", 8513.85, " (kgf)"},
    {"V_n = ", 21282.9, " (kgf)"},
    {""},
    {"[ETABS][V2] FSF = ", 21282.9},
    {"[ETABS][V2] DSF = ", 300},
    {""},
    {"------------------------"},
    {"[V2] Hinge Properties of RC Beam for ETABS"},
    {"  Points  Force/SF  Disp./SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        0.003"},
    {"    D         0.2         0.003"},
    {"    E         0.2         0.02"},
    {"------------------------"},
    {"========================"},
    {""},
    {"=============(G)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: W1"},
    {"------------------------"},
    {"[Vy_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998},
    {"  Fy = ", 20.2694},
    {"----"},
    {"  Bx = ", 1},
    {"  By = ", 1},
    {"  Cx = ", 16.4789},
    {"  Cy = ", 1},
    {"  Dx = ", 32.3267},
    {"  Dy = ", 0.2},
    {"  Ex = ", 103.392},
    {"  Ey = ", 0.2},
    {"----"},
    {"  B'x = ", -1},
    {"  B'y = ", -1},
    {"  C'x = ", -16.4789},
    {"  C'y = ", -1},
    {"  D'x = ", -32.3267},
    {"  D'y = ", -0.2},
    {"  E'x = ", -103.392},
    {"  E'y = ", -0.2},
    {"------------------------"},
    {"========================"},
    {""},
    {"斷面名稱: W1"},
    {"分析計算結束!!!"},
    {""},
    {"************************************************"},
    {""},
    {""},
};
const std::vector<Backbone> WingBeamMaterials = {
    {Slot::MzI,
     {250998, 150.795, 1, 1, 4.79591, 1, 4.57724, 0.2, 5.89386, 0.2, -1.03755, -1.03755, -3.03676, -1.03755, -2.71562,
      -0.207509, -3.25931, -0.207509}},
    {Slot::MzJ,
     {250998, 156.457, 1, 1, 2.92687, 1, 2.61735, 0.2, 3.14136, 0.2, -0.963814, -0.963814, -4.62236, -0.963814, -4.4116,
      -0.192763, -5.68059, -0.192763}},
    {Slot::VyI,
     {250998, 20.2694, 1, 1, 16.4789, 1, 32.3267, 0.2, 103.392, 0.2, -1, -1, -16.4789, -1, -32.3267, -0.2, -103.392,
      -0.2}},
};

// The same beam with other Poisson's ratios: each beam hinge takes the Nu of its own material, the
// (C) hinge that of Mz_i, the (D) hinge that of Mz_j, the shear hinge that of Vy_i. Vy_i with Nu
// 0.25 changes the shear hinge's points; Mz_j with Nu 0.3 changes the (D) hinge's yield drift,
// visibly once the shear area is cut to a millionth (factor 1e-6, which also raises Vy_i's fy).
const std::vector<Backbone> ShearHingeNu = {
    {Slot::VyI,
     {250998, 20.2694, 1, 1, 15.8597, 1, 31.0418, 0.2, 99.2647, 0.2, -1, -1, -15.8597, -1, -31.0418, -0.2, -99.2647,
      -0.2}},
};
// Against WingBeamMaterials only Dx and D'x move, for instance 4.57724 to 4.84241 in Mz_i and
// 2.61735 to 2.85326 in Mz_j. B, C and E, which rest on the moments, a, b and the bending
// stiffness, stay as they were. There is no Vy_i row, since the cut shear area changes that hinge
// too and it is not what this case is after.
const std::vector<Backbone> MomentHingeNu = {
    {Slot::MzI,
     {250998, 150.795, 1, 1, 4.79591, 1, 4.84241, 0.2, 5.89386, 0.2, -1.03755, -1.03755, -3.03676, -1.03755, -2.96039,
      -0.207509, -3.25931, -0.207509}},
    {Slot::MzJ,
     {250998, 156.457, 1, 1, 2.92687, 1, 2.85326, 0.2, 3.14136, 0.2, -0.963814, -0.963814, -4.62236, -0.963814,
      -4.66718, -0.192763, -5.68059, -0.192763}},
};

// One golden column report: how to build the section, the axial force to call it with, and
// everything expected afterwards. The last three numbers are not printed as such in one place, so
// they are checked on the section's own fields.
struct ColumnCase {
    const char* name;
    // A factory instead of a finished section, so that each section is built inside the loop, when
    // its case runs.
    std::function<std::unique_ptr<RCWingWallSection>()> make;
    float P;
    // Points at a table at namespace scope, which outlives the cases; the long table is not copied
    // into each row.
    const std::vector<Line>* report;
    const std::vector<Backbone>* materials;
    double shearAtFlexuralStrength;  // |Mn(+) + Mn(-)| / L
    double shearStrength;            // V_n under P
    double strengthRatio;            // Mn(-) / Mn(+)
};

// The main check of the column report: its whole text, the three inelastic hinges, the six elastic
// ones and the results kept in the section. The two cases were chosen on different branches: W1
// caps c at 0.04, while T1 stays below the cap and has a KAPA of 1 in (E) and an interpolated one
// in (F).
TEST_F(RCWingWallReportTest, ColumnReportLineForLineAndTheHingesItLeaves)
{
    const std::vector<ColumnCase> cases{
        {"W1", MakeW1, 50000.0f, &WingColumnReport, &WingColumnMaterials, 22119.3, 33909.0, 0.951134},
        {"T1", MakeT1, 150000.0f, &TeeColumnReport, &TeeColumnMaterials, 37272.8, 49804.6, 0.690237},
    };
    // SetUp is not repeated between these cases, because the two sections have different names and
    // so do not meet in the stores.
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto section = c.make();
        std::ostringstream out;
        // One call does the whole chain: moments without and with axial force, drift capacities,
        // moment hinges, shear strengths and the shear hinge. The later steps use the results of
        // the earlier ones, so an error near the top of the report usually shows again in the
        // materials.
        section->WriteColumnHingeReport(300.0f, c.P, out);
        // Compared first, because the text shows the intermediate values; when a material below is
        // wrong, the first differing report line tells which step went astray.
        ExpectReport(out.str(), *c.report);
        ExpectMaterials(*section, *c.materials);
        // For W1 (3.40099e6 + 3.2348e6) / 300 = 22119.3 kgf: the moments under P are meant, those
        // of (C) and (D), not those of (A) and (B).
        EXPECT_NEAR(section->ShearAtFlexuralStrength, c.shearAtFlexuralStrength, c.shearAtFlexuralStrength * 1e-4);
        // This is V_n of (I). The strength without axial force from (H), 21282.9 for both
        // sections, would miss the tolerance by far.
        EXPECT_NEAR(section->ShearStrength, c.shearStrength, c.shearStrength * 1e-4);
        // Also taken under P: W1 gives 3.2348 / 3.40099 = 0.951134, whereas its moments without
        // axial force would give 0.963814, as in the beam test.
        EXPECT_NEAR(section->MnRatio, c.strengthRatio, 1e-4);
        EXPECT_EQ(section->displayColor, (std::array<float, 3>{1.0f, 1.0f, 0.0f}));
        // The report works (A), (B) and (H) without axial force, so this shows that the section
        // ends up holding the force of the call and not the zero of those steps.
        EXPECT_FLOAT_EQ(section->P, c.P);
        EXPECT_FLOAT_EQ(section->L, 300.0f);
        // The six elastic hinges receive the concrete modulus only.
        for (Slot slot : {Slot::MyI, Slot::MyJ, Slot::VyJ, Slot::VzI, Slot::VzJ, Slot::PT}) {
            // An Elastic material lists its modulus first. Expected is 15000 sqrt(280) = 250998
            // kgf/cm², the same E_c the report prints, here with an absolute tolerance of 1.
            const std::vector<double> p = section->GetHingeMaterial(slot)->GetParameters();
            EXPECT_EQ(section->GetHingeMaterial(slot)->GetTypeWord(), "Elastic");
            EXPECT_NEAR(p[0], 250998.0, 1.0) << slot;
        }
    }
}

// The axial-force words of the column report follow the force of each analysis: (A), (B) and (H)
// are without axial force whatever P is; (C), (D) and (I) carry P and its word, and only (A), (B)
// and (H) add their "without axial force" line.
TEST_F(RCWingWallReportTest, AxialForceWordsFollowEachAnalysis)
{
    // The two texts differ in more than the leading word: the flexural line has a space before the
    // bracket and the shear line has none, so neither can be derived from the other.
    struct Case {
        float P;
        const char* flexural;  // the P line of (C) and (D)
        const char* shear;     // the P line of (I)
    };
    // The zero case matters most: (C), (D) and (I) then have the same force as (A), (B) and (H)
    // and use the same words, yet must not add the extra line. The numbers stay below a million,
    // where a default stream still prints them without an exponent.
    const std::vector<Case> cases{
        {0.0f, "軸力P = 0 (kgf) [無軸力]", "P = 0 (kgf)[無軸力]"},
        {-20000.0f, "軸力P = -20000 (kgf) [拉力Tension]", "P = -20000 (kgf)[拉力Tension]"},
        {50000.0f, "軸力P = 50000 (kgf) [壓力Compression]", "P = 50000 (kgf)[壓力Compression]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.P);
        // GoogleTest calls SetUp once before the test body; calling it again gives each case the
        // start of a new test, which is needed because each builds a section named W1.
        SetUp();
        const auto w1 = MakeW1();
        std::ostringstream out;
        w1->WriteColumnHingeReport(300.0f, c.P, out);
        const std::vector<std::string> lines = Lines(out.str());
        // Returns the line a given number of places after a header, so each check is tied to its
        // own analysis and not to the first matching line of the report. In each block the header
        // is followed by the title, the section's name, the axial force at 3 and, where present,
        // the extra line at 4.
        const auto after = [&](const std::string& header, std::size_t offset) {
            // The header must match as a whole line, rules included: the one of (A) has longer
            // rows of equal signs than those of (B), (C), (D), (H) and (I).
            const auto at = std::find(lines.begin(), lines.end(), header);
            // A header that is absent, or too near the end, gives an empty string. The comparison
            // then fails with a readable message instead of reading beyond the last line.
            return at == lines.end() || static_cast<std::size_t>(lines.end() - at) <= offset ? std::string()
                                                                                             : *(at + offset);
        };
        EXPECT_EQ(after("=============(A)============", 3), "軸力P = 0 (kgf) [無軸力]");
        EXPECT_EQ(after("=============(A)============", 4), "[無軸力彎矩強度分析]");
        EXPECT_EQ(after("===========(B)==========", 4), "[無軸力彎矩強度分析]");
        EXPECT_EQ(after("===========(C)==========", 3), c.flexural);
        EXPECT_EQ(after("===========(D)==========", 3), c.flexural);
        EXPECT_EQ(after("===========(H)==========", 3), "P = 0 (kgf)[無軸力]");
        EXPECT_EQ(after("===========(H)==========", 4), "[無軸力剪力強度分析]");
        EXPECT_EQ(after("===========(I)==========", 3), c.shear);
        // The lines read at fixed places show where the extra line stands; the count shows that it
        // stands nowhere else. Two are from (A) and (B), so (C) and (D) have none, even in the
        // case with P = 0.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "[無軸力彎矩強度分析]"), 2);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "[無軸力剪力強度分析]"), 1);
    }
}

// The moment hinge's points by the order of the drifts (the golden reports have D_y < D_s < D_a):
// hoops of fyt 1000 lower the drift at axial failure below that at shear failure (D_a 7.455 <
// D_s 10.625), so D follows C by 0.005 yield rotations; a stiffness factor of 0.001 on Iz puts
// yield past shear failure (D_y 417 > D_s 10.6), a brittle hinge whatever a and b are.
TEST_F(RCWingWallReportTest, ColumnHingePointsFollowTheOrderOfTheDrifts)
{
    // Each case alters one property of a fresh W1 and lists only the two moment hinges; the shear
    // hinge is not compared here.
    struct Case {
        const char* name;
        std::function<void(RCWingWallSection&)> change;
        std::vector<Backbone> expected;
    };
    // In the first case D follows C closely: Dx = 5.25344 + 0.005 = 5.25844, and on the other side
    // the step is scaled by the moment ratio, 5.21052 + 0.005 x 1.05138 = 5.21578. In the second,
    // C, D and E sit at 1.005, 1.01 and 10 times yield in both senses, for instance 1.005 x
    // 1.05138 = 1.05663 and 10 x 1.05138 = 10.5138. Neither change touches fy, as the moment
    // strengths and Sz are the same.
    const std::vector<Case> cases{
        {"D_s > D_a",
         [](RCWingWallSection& s) { s.fyt = 1000.0f; },
         {{Slot::MzI,
           {250998, 229.1, 1, 1, 5.25344, 1, 5.25844, 0, 52.5844, 0, -1.05138, -1.05138, -5.21052, -1.05138, -5.21578,
            0, -52.1578, 0}},
          {Slot::MzJ,
           {250998, 240.871, 1, 1, 4.9559, 1, 4.9609, 0, 49.609, 0, -0.951134, -0.951134, -4.99672, -0.951134, -5.00148,
            0, -50.0148, 0}}}},
        {"D_y >= D_s",
         [](RCWingWallSection& s) { s.propertyFactors[SectionFlyweight::Iz] = 0.001; },
         {{Slot::MzI,
           {250998, 229.1, 1, 1, 1.005, 1, 1.01, 0, 10, 0, -1.05138, -1.05138, -1.05663, -1.05138, -1.06189, 0,
            -10.5138, 0}},
          {Slot::MzJ,
           {250998, 240.871, 1, 1, 1.005, 1, 1.01, 0, 10, 0, -0.951134, -0.951134, -0.955889, -0.951134, -0.960645, 0,
            -9.51134, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const auto w1 = MakeW1();
        // Has to come before the report, which works out the drifts and writes the hinges in the
        // same call.
        c.change(*w1);
        std::ostringstream out;
        w1->WriteColumnHingeReport(300.0f, 50000.0f, out);
        ExpectMaterials(*w1, c.expected);
    }
}

// The beam counterpart of the column test, run on W1 without axial force. Besides text and hinges
// it checks the fields that hold the a, b and c of the hinges, which the two moment analyses and
// the shear step fill one after the other.
TEST_F(RCWingWallReportTest, BeamReportLineForLineAndTheHingesItLeaves)
{
    const auto w1 = MakeW1();
    std::ostringstream out;
    w1->WriteBeamHingeReport(300.0f, 0.0f, out);
    ExpectReport(out.str(), WingBeamReport);
    ExpectMaterials(*w1, WingBeamMaterials);
    // The beam hinge values and the yield and ultimate drifts of the shear hinge stay in the record.
    EXPECT_NEAR(w1->M3Pos_a, 0.00994695, 1e-7);
    // The tolerance of 1e-7 is absolute, about the rounding of the six digits given. The pair for
    // Mn(+) is the smaller one, because its unbalanced steel gives bm_RHO = 0.01352 / 0.028564 =
    // 0.4733, while the pair for Mn(-) comes from bm_RHO 0.
    EXPECT_NEAR(w1->M3Pos_b, 0.015184, 1e-7);
    EXPECT_NEAR(w1->M3Neg_a, 0.0188863, 1e-7);
    EXPECT_NEAR(w1->M3Neg_b, 0.0283294, 1e-7);
    // The residual strengths appear as Dy and Ey in the beam materials, and scaled by the moment
    // ratio on the negative side.
    EXPECT_FLOAT_EQ(w1->M3Pos_c, 0.2f);
    EXPECT_FLOAT_EQ(w1->M3Neg_c, 0.2f);
    EXPECT_FLOAT_EQ(w1->V2_a, 0.003f);
    EXPECT_FLOAT_EQ(w1->V2_b, 0.02f);
    EXPECT_FLOAT_EQ(w1->V2_c, 0.2f);
    // Yield drift at the shear strength: V_n L³ / (12 EI_c) = 21282.9 x 300³ / (12 x 4.27936e10) =
    // 1.119 cm. It replaces the yield drift of the moment hinges, which for Mn(+) is 0.774 cm.
    EXPECT_NEAR(w1->D_y, 1.11901, 1.11901e-4);
    // The yield drift plus V2_a times the length: 1.11901 + 0.003 x 300 = 2.01901.
    EXPECT_NEAR(w1->D_s, 2.01901, 2.01901e-4);
    // The beam's moments without axial force, 2.12916 / 2.2091 = 0.963814, where the column report
    // on the same section gives 0.951134 under its 50,000 kgf.
    EXPECT_NEAR(w1->MnRatio, 0.963814, 1e-4);
    EXPECT_EQ(w1->displayColor, (std::array<float, 3>{1.0f, 1.0f, 0.0f}));
    // A beam report leaves the column's shear results alone.
    EXPECT_EQ(w1->ShearAtFlexuralStrength, 0.0f);
    EXPECT_EQ(w1->ShearStrength, 0.0f);
}

// In the golden beam report the three materials share the same Nu, so taking it from the wrong one
// would go unseen there. Each case here changes a single material's ratio.
TEST_F(RCWingWallReportTest, BeamHingesTakeTheNuOfTheirOwnMaterial)
{
    struct Case {
        const char* name;
        Slot slot;
        double nu;
        // Multiplies the shear area Avy. At 1.0 the section is unchanged; at 1e-6 shear
        // deformation becomes large enough for Nu to show in the moment hinges.
        double shearAreaFactor;
        const std::vector<Backbone>* expected;
    };
    const std::vector<Case> cases{
        {"Vy_i", Slot::VyI, 0.25, 1.0, &ShearHingeNu},
        {"Mz_j", Slot::MzJ, 0.3, 1e-6, &MomentHingeNu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const auto w1 = MakeW1();
        // Set before the report, which reads it. For Vy_i, Nu 0.25 lowers G from E_c / 2.4 to E_c
        // / 2.5 = 100399, the yield strain grows to 20.2694 / 100399 = 0.000201888, and Cx drops
        // from 16.4789 to 1 + 0.003 / 0.000201888 = 15.8597.
        w1->GetHingeMaterial(c.slot)->SetParameter(HingeMaterials::Nu, c.nu);
        w1->propertyFactors[SectionFlyweight::Avy] = c.shearAreaFactor;
        std::ostringstream out;
        w1->WriteBeamHingeReport(300.0f, 0.0f, out);
        ExpectMaterials(*w1, *c.expected);
        // The report writes the modulus, fy and backbone into this same material, and
        // ExpectMaterials does not look at Nu, so this shows that the ratio given by the user
        // survives the writing.
        EXPECT_DOUBLE_EQ(w1->GetHingeMaterial(c.slot)->GetParameters()[HingeMaterials::Nu], c.nu);
    }
}

// Only the two-sided kind shows the scale factor of the negative beam hinge.
TEST_F(RCWingWallReportTest, TeeBeamReportAlsoShowsTheNegativeHingeScaleFactor)
{
    // The number of scale factor lines does double duty: it is the expected count, and further
    // down it tells which moment the last of them must show.
    struct Case {
        std::function<std::unique_ptr<RCWingWallSection>()> make;
        std::size_t scaleLines;
    };
    for (const Case& c : {Case{MakeW1, 1}, Case{MakeT1, 2}}) {
        const auto section = c.make();
        std::ostringstream out;
        section->WriteBeamHingeReport(300.0f, 0.0f, out);
        const std::vector<std::string> lines = Lines(out.str());
        // Positions of the scale factor lines in report order, so the last one belongs to (D) when
        // there are two and to (C) when there is one.
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("[ETABS][M3] MSF = ", 0) == 0) at.push_back(i);
        // Stops here on a wrong count; the lines below take the last element, which an empty list
        // does not have.
        ASSERT_EQ(at.size(), c.scaleLines) << section->GetTag();
        // Each follows the hinge's b line, with that hinge's moment.
        EXPECT_EQ(lines[at.back() - 1].rfind("[ETABS][M3] b = ", 0), 0u);
        // Written through a stream with default precision, as the report is, so that the moment is
        // rounded to the same six digits and whole lines can be compared.
        std::ostringstream moment;
        // With two lines the last is the negative hinge's and must show Mn(-); with one it is the
        // positive hinge's and must show Mn(+).
        moment << "[ETABS][M3] MSF = " << (c.scaleLines == 2 ? section->Mn_neg : section->Mn_pos);
        EXPECT_EQ(lines[at.back()], moment.str());
    }
}

// ----------------------------------------------------------------------------- refusals

// Hinge slots the report cannot write: a user's Elastic record under the shear hinge's name, and
// an emptied moment-hinge slot. The report says why, leaves that material exactly as it was, and
// writes the hinges that do not depend on it; a beam's Mz_j needs the Nu of Mz_i and is left too.
TEST_F(RCWingWallReportTest, HingeMaterialsThatCannotTakeABackboneAreNamedAndLeftAlone)
{
    // One refused hinge per case, either through the user's record or through the emptied slot,
    // each tried with the column and the beam report. Slots listed in neither written nor
    // unchanged are not compared by the loops below.
    struct Case {
        const char* name;
        bool userShearHinge;  // else Mz_i's slot is emptied
        bool beam;
        std::vector<std::string> lines;  // each a whole line of the report
        std::vector<Backbone> written;   // slots written as in the golden reports
        std::vector<Slot> unchanged;     // Fracture02 slots whose backbone and fy stay
    };
    // Complete lines, not prefixes: material name and reason must both be right. The names are the
    // section's name followed by _Mat_ and the slot's own name.
    const std::string notFracture = "W1_Mat_Vy_i is not a Fracture02 material with twenty parameters: left unchanged";
    const std::string noMaterial = "W1_Mat_Mz_i is missing: nothing written";
    // Rows are taken from the golden tables by index: 0 is Mz_i, 1 is Mz_j and 2 is Vy_i. Without
    // Mz_i the column still writes Mz_j and Vy_i, but the beam writes only Vy_i. The column case
    // also expects the listing's heading for Mz_i, which is printed although there is nothing to
    // list.
    const std::vector<Case> cases{
        {"user Vy_i, column", true, false, {notFracture}, {WingColumnMaterials[0], WingColumnMaterials[1]}, {}},
        {"user Vy_i, beam", true, true, {notFracture}, {WingBeamMaterials[0], WingBeamMaterials[1]}, {}},
        {"no Mz_i, column",
         false,
         false,
         {noMaterial, "[Mz_i] Fracture02 Material of RC Column for KORVAL"},
         {WingColumnMaterials[1], WingColumnMaterials[2]},
         {}},
        {"no Mz_i, beam",
         false,
         true,
         {noMaterial, "W1_Mat_Mz_j left unchanged: missing Nu of W1_Mat_Mz_i"},
         {WingBeamMaterials[2]},
         {Slot::MzJ}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Stays null in the cases that empty a slot, and so also serves below as the mark of which
        // kind of case is running.
        ElasticFlyweight* user = nullptr;
        if (c.userShearHinge) {
            // The name is what makes it the shear hinge of W1: a section that finds a material of
            // that name in the store uses it. The values 123 and 0.3 are unlike anything the
            // report computes, so an overwrite would show.
            user = new ElasticFlyweight("W1_Mat_Vy_i", 123.0, 0.3);
            ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(user));
        }
        // Built after the user's record has been added; in the other order the section would
        // already have its own shear hinge, and the check of the slot that follows would fail.
        const auto w1 = MakeW1();
        if (c.userShearHinge)
            ASSERT_EQ(w1->GetHingeMaterial(Slot::VyI), user);
        else
            w1->SetHingeMaterial(Slot::MzI, nullptr);
        // Copies of the parameters taken before the report, in the order of the unchanged slots,
        // so the same index serves both lists afterwards.
        std::vector<std::vector<double>> before;
        for (Slot slot : c.unchanged) before.push_back(w1->GetHingeMaterial(slot)->GetParameters());

        std::ostringstream out;
        if (c.beam)
            w1->WriteBeamHingeReport(300.0f, 0.0f, out);
        else
            w1->WriteColumnHingeReport(300.0f, 50000.0f, out);
        const std::vector<std::string> lines = Lines(out.str());
        // Each expected line must equal a whole line of the report, at whatever position. On
        // failure the full report is printed with it, since a missing line says little by itself.
        for (const std::string& line : c.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << out.str();
        if (user != nullptr) {
            // Its listing shows the reason in place of the parameters.
            EXPECT_NE(out.str().find("[Vy_i] Fracture02 Material of RC Column for KORVAL\n" + notFracture +
                                     "\n------------------------\n"),
                      std::string::npos);
            // The kind is checked as well as the values, because the slot could otherwise have
            // been given a new material of the right kind.
            EXPECT_EQ(user->GetTypeWord(), "Elastic");
            // Exact, modulus included: the user's 123 stays, although the report gives its own
            // Fracture02 hinges the concrete modulus even when their backbone is refused.
            EXPECT_EQ(user->GetParameters(), (std::vector<double>{123.0, 0.3}));
        }
        // The refusal of one hinge must not spoil the others: these are held to the golden values,
        // at the same tolerance as in a report without trouble.
        ExpectMaterials(*w1, c.written);
        for (std::size_t i = 0; i < c.unchanged.size(); ++i) {
            std::vector<double> after = w1->GetHingeMaterial(c.unchanged[i])->GetParameters();
            after[HingeMaterials::Ei] = before[i][HingeMaterials::Ei];  // the modulus is the report's first step
            // Exact equality is right here, because untouched numbers are the same to the last
            // bit; a backbone written again with nearly equal values would be caught.
            EXPECT_EQ(after, before[i]) << c.unchanged[i];
        }
    }
}

// Analyses without a usable result: a tension far beyond the bars' capacity (no neutral axis
// balances it), hoops at spacing 0 (no hoop ratio, no shear from the hoops) and a member of
// length 0 (no shear at flexural strength, no drift ratios). The report ends, writes no number
// that is not one, names what was missing, and the hinges that rest on it keep their backbone
// and fy.
TEST_F(RCWingWallReportTest, UnusableAnalysesLeaveTheHingesUnchanged)
{
    // Length and axial force are arguments of the report and so have fields of their own; the
    // function changes what is stored in the section, and does nothing in the cases that are
    // spoiled by an argument.
    struct Case {
        const char* name;
        std::function<void(RCWingWallSection&)> spoil;
        bool beam;
        float L;
        float P;
        // Beginnings rather than whole lines, because a reason may name several missing
        // quantities. For the length 0 the text stops right after the word missing: that something
        // is named is required, not what comes first.
        std::vector<std::string> lineStarts;  // each begins some line of the report
        std::vector<Slot> unchanged;          // Fracture02 slots whose backbone and fy stay
        std::vector<Backbone> written;        // slots written as in the golden reports
    };
    // Four #8 have 20.28 cm² and carry 85176 kgf at fy 4200, so this is -170352 kgf. It is a float
    // because the reports take the force as one.
    const float tension = static_cast<float>(-2.0 * 4.0 * 5.07 * 4200.0);  // twice the four #8 at fy
    std::ostringstream searchLine;
    // Streaming the same float with default precision gives the number the text it has in the
    // report, without typing it twice.
    searchLine << "CalcPositiveMoment: no neutral axis balances P = " << tension << " (kgf); no moment strength";
    const std::vector<Slot> all{Slot::MzI, Slot::MzJ, Slot::VyI};
    // Which hinges are refused follows from what each uses. A column's moment hinges need the
    // drifts, which need the hoop ratio, so a spacing of 0 stops them along with the shear hinge.
    // A beam's moment hinges come from the table instead, so there only Vy_i is expected to be
    // refused; the moment hinges are not compared in that case.
    const std::vector<Case> cases{
        {"tension",
         [](RCWingWallSection&) {},
         false,
         300.0f,
         tension,
         {searchLine.str(), "W1_Mat_Mz_i left unchanged: missing neutral axis",
          "W1_Mat_Mz_j left unchanged: missing neutral axis", "W1_Mat_Vy_i left unchanged: missing "},
         all,
         {}},
        {"spacing 0",
         [](RCWingWallSection& s) { s.spacing = 0.0f; },
         false,
         300.0f,
         50000.0f,
         {"W1_Mat_Mz_i left unchanged: missing spacing", "W1_Mat_Mz_j left unchanged: missing spacing",
          "W1_Mat_Vy_i left unchanged: missing spacing"},
         all,
         {}},
        {"length 0",
         [](RCWingWallSection&) {},
         false,
         0.0f,
         50000.0f,
         {"W1_Mat_Mz_i left unchanged: missing ", "W1_Mat_Mz_j left unchanged: missing ",
          "W1_Mat_Vy_i left unchanged: missing "},
         all,
         {}},
        // A beam's shear hinge rests on neither the moments nor the axial force: it is written as
        // without axial force.
        {"beam in tension",
         [](RCWingWallSection&) {},
         true,
         300.0f,
         tension,
         {searchLine.str(), "W1_Mat_Mz_i left unchanged: missing neutral axis",
          "W1_Mat_Mz_j left unchanged: missing neutral axis"},
         {Slot::MzI, Slot::MzJ},
         {WingBeamMaterials[2]}},
        {"beam, spacing 0",
         [](RCWingWallSection& s) { s.spacing = 0.0f; },
         true,
         300.0f,
         0.0f,
         {"W1_Mat_Vy_i left unchanged: missing spacing"},
         {Slot::VyI},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh start for each case, so that the parameters copied below are those of newly made
        // hinge materials and not ones written by the case before.
        SetUp();
        const auto w1 = MakeW1();
        // Between building the section and copying the parameters, so the copies describe exactly
        // the section that the report receives.
        c.spoil(*w1);
        std::vector<std::vector<double>> before;
        for (Slot slot : c.unchanged) before.push_back(w1->GetHingeMaterial(slot)->GetParameters());
        std::ostringstream out;
        if (c.beam)
            w1->WriteBeamHingeReport(c.L, c.P, out);
        else
            w1->WriteColumnHingeReport(c.L, c.P, out);
        const std::string report = out.str();
        // Searches for the text that a stream prints for such numbers, anywhere in the report. A
        // word containing those three letters in a new report line would also trip this check or
        // the next.
        EXPECT_EQ(report.find("nan"), std::string::npos) << report;
        EXPECT_EQ(report.find("inf"), std::string::npos) << report;
        const std::vector<std::string> lines = Lines(report);
        // A match must start at the first character of a line, so a reason quoted in the middle of
        // another line does not count.
        for (const std::string& start : c.lineStarts)
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.rfind(start, 0) == 0; }))
                << start << "\n"
                << report;
        // The closing row of stars is followed by two empty lines, as in the golden reports, and
        // is thus third from the end. Finding it there shows that the report ran through to its
        // last line despite the missing values.
        EXPECT_EQ(lines[lines.size() - 3], "************************************************");
        for (std::size_t i = 0; i < c.unchanged.size(); ++i) {
            std::vector<double> after = w1->GetHingeMaterial(c.unchanged[i])->GetParameters();
            after[HingeMaterials::Ei] = before[i][HingeMaterials::Ei];  // the modulus is the report's first step
            EXPECT_EQ(after, before[i]) << c.unchanged[i];
        }
        // Only the beam in tension lists a row: its shear hinge must equal the golden one of the
        // beam without axial force, down to fy 20.2694. In the other cases the list is empty and
        // nothing is compared.
        ExpectMaterials(*w1, c.written);
    }
}

}  // namespace
