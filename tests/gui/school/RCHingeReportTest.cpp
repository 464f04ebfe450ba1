/*
 * Runs the hinge reports of reinforced-concrete columns and beams and checks both the printed text
 * and the law each report writes into the section's hinge materials. A test builds a section, adds
 * hoops and bars, and calls a report with the length and the axial force. The report analyses
 * strengths first, derives hinge points from them and then stores these as twenty-parameter
 * materials. Two tests call the single analyses directly; these pass values to each other through
 * fields of the section, so the order of calls matters there. Other tests cover missing data,
 * foreign materials and the choice between hinge formulas.
 */
#include "school/HingeMaterials.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"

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
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Hinge-property reports of reinforced-concrete columns and beams. The expected reports were typed
// line for line from the report layout; their numbers come from a separate strain-compatibility
// solution (neutral axis by bisection to exact equilibrium) and the drift-capacity formulas
// worked by hand, in kgf and cm, six significant digits.

namespace {

using ReportCheck::ExpectReport;
using ReportCheck::Line;
using ReportCheck::Lines;
using ReportCheck::NoNumber;
using Slot = SectionFlyweight::HingeSlot;

// Gives a copy, so a list taken before a report can be compared with one taken after it. The slot
// must hold a material, as the pointer is dereferenced without a check.
std::vector<double> Parameters(const SectionFlyweight& section, Slot slot)
{
    return section.GetHingeMaterial(slot)->GetParameters();
}

// Infinity fails this as well as NaN. An empty list passes.
bool AllFinite(const std::vector<double>& values)
{
    for (double value : values)
        if (!std::isfinite(value)) return false;
    return true;
}

// The helpers fill a section that the test has built, so the test chooses tag, size and concrete
// strength. Tests that build the same tag more than once call SetUp again first, to begin with
// stores that hold no earlier hinge materials.
class RCHingeReportTest : public EmptySectionStoresTest {
protected:
    // #3 hoops of two legs at 20 cm, cover 4, nonconforming, bars of fy 4200.
    static void Detail(RCRectangularSection& section, float spacing)
    {
        // fyl belongs to the long bars and fyt to the hoops. Two legs of #3 give the reports' A_st
        // of 1.42511, and the cover gives the core depth of a 40 cm column: 40 - 2 x 4 - 0.9525 =
        // 31.0475.
        section.fyl = 4200.0f;
        section.fyt = 2800.0f;
        section.hoop = 3.0f;
        section.num_hoop = 2;
        section.spacing = spacing;
        section.cover = 4.0f;
        // Chooses the nonconforming hinge values for beams. A test that wants the other state has
        // to set TR after this call, because the call resets it.
        section.TR = 0;
    }

    // 40 x 40, fcp 210, eight #8: three at 6 and three at 34 from the top (left 6, 20, 34) and two
    // at mid-depth; the same in both directions.
    static void EightBars(RCRectangularSection& section)
    {
        Detail(section, 20.0f);
        // A bar is given by size, distance from the top, distance from the left and yield
        // strength.
        for (float top : {6.0f, 34.0f})
            for (float left : {6.0f, 20.0f, 34.0f}) section.AddRebar(Rebar("#8", top, left, 4200.0f));
        // These two make the layout the same about both axes. Under the tested loads they lie
        // beyond the neutral axis and count as tension steel: five bars of 5.07 over 1600 give RHO
        // 0.0158438, three give RHOp 0.00950625.
        for (float left : {6.0f, 34.0f}) section.AddRebar(Rebar("#8", 20.0f, left, 4200.0f));
    }

    // The column of the drift-capacity example: three #8 at 6 and three at 34 from the top.
    static void SixBars(RCRectangularSection& section, float spacing)
    {
        // Unlike the eight-bar layout, this one differs between the axes: three bars at each face
        // from top to bottom, but two from left to right. The tests that use it check the moment
        // hinges about z.
        Detail(section, spacing);
        for (float top : {6.0f, 34.0f})
            for (float left : {6.0f, 20.0f, 34.0f}) section.AddRebar(Rebar("#8", top, left, 4200.0f));
    }

    // Keeps the messages a section shows during the test, so that a refused input can be checked
    // by its wording.
    RecordingUi ui;
};

// ----------------------------------------------------------------------------- golden reports

// 40 x 40 column, eight #8, fcp 210, L 300, P 50,000 kgf; E_c 217,371, EI_c 0.35 E_c 40^4/12,
// Sz 10,666.7, Avy 1,333.33; the y block repeats the z block's numbers (same bars both ways).
const std::vector<Line> ColumnReport = {
    {"************************************************"},
    {"[RC柱]非線性塑鉸計算"},
    {"HINGE PROPERTIES OF COLUMN"},
    {"斷面名稱: C1"},
    {"斷面型式: 矩形"},
    {""},
    {"分析計算開始..."},
    {""},
    {"=============(A)============"},
    {"=====斷面分析-計算Mn_z(+)====="},
    {"斷面名稱: C1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"[無軸力彎矩強度分析]"},
    {"正彎矩Mn(+) = ", 2.47312e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00950625, ""},
    {"拉力鋼筋比RHO = As/A_g = ", 0.0158438, ""},
    {"PHI = 0.003/x = ", 0.000272409, ""},
    {"========================"},
    {""},
    {"===========(B)=========="},
    {"=====斷面分析-計算Mn_z(-)====="},
    {"斷面名稱: C1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"[無軸力彎矩強度分析]"},
    {"負彎矩Mn(-) = ", 2.47312e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00950625, ""},
    {"拉力鋼筋比RHO = As/A_g = ", 0.0158438, ""},
    {"PHI = 0.003/x = ", 0.000272409, ""},
    {"========================"},
    {""},
    {"===========(C)=========="},
    {"=====斷面分析-計算Mn_z(+)====="},
    {"斷面名稱: C1"},
    {"軸力P = ", 50000, " (kgf) [壓力Compression]"},
    {"正彎矩Mn(+) = ", 2.8237e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00950625, ""},
    {"拉力鋼筋比RHO = As/A_g = ", 0.0158438, ""},
    {"PHI = 0.003/x = ", 0.000209264, ""},
    {"========================"},
    {""},
    {"===========(D)=========="},
    {"=====斷面分析-計算Mn_z(-)====="},
    {"斷面名稱: C1"},
    {"軸力P = ", 50000, " (kgf) [壓力Compression]"},
    {"負彎矩Mn(-) = ", 2.8237e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00950625, ""},
    {"拉力鋼筋比RHO = As/A_g = ", 0.0158438, ""},
    {"PHI = 0.003/x = ", 0.000209264, ""},
    {"========================"},
    {""},
    {"===========(E)=========="},
    {"====[ETABS][M3]彎矩塑鉸計算==="},
    {"斷面名稱: C1"},
    {"Mn = Mn(+) = ", 2.8237e+06, " (kgf-cm)"},
    {"L = ", 300, ""},
    {"h = ", 40, ""},
    {"b = ", 40, ""},
    {"E_c = ", 217371, ""},
    {"E_s = ", 2.0389e+06, ""},
    {"A_st = ", 1.42511, ""},
    {"d = ", 32, ""},
    {"d_c = ", 31.0475, ""},
    {"EI_c = ", 1.62303e+10, ""},
    {"RHO = A_st/(b*spacing) = ", 0.00178139, ""},
    {"v = (2*M_n/L)/(b*d) = ", 14.7067, ""},
    {"tanTHETA = ", 2.14451, ""},
    {"KAPA = ", 0.927773, ""},
    {"D_y = ", 2.60965, " (cm)"},
    {"D_s = ", 7.73244, " (cm)"},
    {"D_a = ", 10.834, " (cm)"},
    {"[ETABS][M3] a = ", 0.017076, ""},
    {"[ETABS][M3] b = ", 0.0361133, ""},
    {"[ETABS][M3] MSF = ", 2.8237e+06, ""},
    {""},
    {"------------------------"},
    {"[M3] Hinge Properties of RC Column for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.017076, ""},
    {"    D         0        ", 0.0361133, ""},
    {"    E         0        ", 0.361133, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(F)=========="},
    {"====[ETABS][M3]彎矩塑鉸計算==="},
    {"斷面名稱: C1"},
    {"Mn = Mn(-) = ", 2.8237e+06, " (kgf-cm)"},
    {"L = ", 300, ""},
    {"h = ", 40, ""},
    {"b = ", 40, ""},
    {"E_c = ", 217371, ""},
    {"E_s = ", 2.0389e+06, ""},
    {"A_st = ", 1.42511, ""},
    {"d = ", 32, ""},
    {"d_c = ", 31.0475, ""},
    {"EI_c = ", 1.62303e+10, ""},
    {"RHO = A_st/(b*spacing) = ", 0.00178139, ""},
    {"v = (2*M_n/L)/(b*d) = ", 14.7067, ""},
    {"tanTHETA = ", 2.14451, ""},
    {"KAPA = ", 0.927773, ""},
    {"D_y = ", 2.60965, " (cm)"},
    {"D_s = ", 7.73244, " (cm)"},
    {"D_a = ", 10.834, " (cm)"},
    {"[ETABS][M3] a = ", 0.017076, ""},
    {"[ETABS][M3] b = ", 0.0361133, ""},
    {"[ETABS][M3] MSF = ", 2.8237e+06, ""},
    {""},
    {"------------------------"},
    {"[M3] Hinge Properties of RC Column for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.017076, ""},
    {"    D         0        ", 0.0361133, ""},
    {"    E         0        ", 0.361133, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {""},
    {"=============(G)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: C1"},
    {"------------------------"},
    {"[Mz_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 217371, ""},
    {"  Fy = ", 264.721, ""},
    {"----"},
    {"  Bx = ", 1, ""},
    {"  By = ", 1, ""},
    {"  Cx = ", 1.98151, ""},
    {"  Cy = ", 1, ""},
    {"  Dx = ", 3.07576, ""},
    {"  Dy = ", 0, ""},
    {"  Ex = ", 30.7576, ""},
    {"  Ey = ", 0, ""},
    {"----"},
    {"  B'x = ", -1, ""},
    {"  B'y = ", -1, ""},
    {"  C'x = ", -1.98151, ""},
    {"  C'y = ", -1, ""},
    {"  D'x = ", -3.07576, ""},
    {"  D'y = ", 0, ""},
    {"  E'x = ", -30.7576, ""},
    {"  E'y = ", 0, ""},
    {"------------------------"},
    {""},
    {"[Mz_j] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 217371, ""},
    {"  Fy = ", 264.721, ""},
    {"----"},
    {"  Bx = ", 1, ""},
    {"  By = ", 1, ""},
    {"  Cx = ", 1.98151, ""},
    {"  Cy = ", 1, ""},
    {"  Dx = ", 3.07576, ""},
    {"  Dy = ", 0, ""},
    {"  Ex = ", 30.7576, ""},
    {"  Ey = ", 0, ""},
    {"----"},
    {"  B'x = ", -1, ""},
    {"  B'y = ", -1, ""},
    {"  C'x = ", -1.98151, ""},
    {"  C'y = ", -1, ""},
    {"  D'x = ", -3.07576, ""},
    {"  D'y = ", 0, ""},
    {"  E'x = ", -30.7576, ""},
    {"  E'y = ", 0, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(H)=========="},
    {"=====斷面分析-計算Vn_y====="},
    {"斷面名稱: C1"},
    {"P = 0 (kgf)[無軸力]"},
    {"[無軸力剪力強度分析]"},
    {"SIGMA = P/(h*b) = ", 0, " (kgf/cm^2)"},
    {"f_t = ", 15.3609, " (kgf/cm^2)"},
    {"THETA_p = ", 0.785398, ""},
    {"V_s = ", 6384.51, " (kgf)"},
    {"V_c = ", 9830.95, " (kgf)"},
    {"V_n = ", 16215.5, " (kgf)"},
    {"========================"},
    {""},
    {"===========(I)=========="},
    {"=====斷面分析-計算Vn_y====="},
    {"斷面名稱: C1"},
    {"P = ", 50000, " (kgf)[壓力Compression]"},
    {"SIGMA = P/(h*b) = ", 31.25, " (kgf/cm^2)"},
    {"f_t = ", 15.3609, " (kgf/cm^2)"},
    {"THETA_p = ", 1.04966, ""},
    {"V_s = ", 11121.5, " (kgf)"},
    {"V_c = ", 12025.4, " (kgf)"},
    {"V_n = ", 23146.9, " (kgf)"},
    {"========================"},
    {""},
    {"===========(J)=========="},
    {"======[ETABS][V2]剪力塑鉸計算===="},
    {"斷面名稱: C1"},
    {"D_an = ", 11.3714, " (cm)"},
    {"V_D_a = ", 11.3714, " (cm)"},
    {"V_D_y = ", 3.20883, " (cm)"},
    {"[ETABS][V2] c = ", 0.0379047, ""},
    {"[ETABS][V2] FSF = ", 23146.9, ""},
    {"[ETABS][V2] DSF = ", 300, ""},
    {""},
    {"------------------------"},
    {"[V2] Hinge Properties of RC Column for ETABS"},
    {"  Points  Force/SF  Disp./SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         0        ", 0.0379047, ""},
    {"    D         0        ", 0.379047, ""},
    {"    E         0        ", 0.379047, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"=============(K)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: C1"},
    {"------------------------"},
    {"[Vy_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 217371, ""},
    {"  Fy = ", 17.3601, ""},
    {"----"},
    {"  Bx = ", 1, ""},
    {"  By = ", 1, ""},
    {"  Cx = ", 1, ""},
    {"  Cy = ", 1, ""},
    {"  Dx = ", 197.756, ""},
    {"  Dy = ", 0, ""},
    {"  Ex = ", 1977.56, ""},
    {"  Ey = ", 0, ""},
    {"----"},
    {"  B'x = ", -1, ""},
    {"  B'y = ", -1, ""},
    {"  C'x = ", -1, ""},
    {"  C'y = ", -1, ""},
    {"  D'x = ", -197.756, ""},
    {"  D'y = ", 0, ""},
    {"  E'x = ", -1977.56, ""},
    {"  E'y = ", 0, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"=============(L)============"},
    {"=====斷面分析-計算Mn_y(+)====="},
    {"斷面名稱: C1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"[無軸力彎矩強度分析]"},
    {"正彎矩Mn(+) = ", 2.47312e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00950625, ""},
    {"拉力鋼筋比RHO = As/A_g = ", 0.0158438, ""},
    {"PHI = 0.003/x = ", 0.000272409, ""},
    {"========================"},
    {""},
    {"===========(M)=========="},
    {"=====斷面分析-計算Mn_y(-)====="},
    {"斷面名稱: C1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"[無軸力彎矩強度分析]"},
    {"負彎矩Mn(-) = ", 2.47312e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00950625, ""},
    {"拉力鋼筋比RHO = As/A_g = ", 0.0158438, ""},
    {"PHI = 0.003/x = ", 0.000272409, ""},
    {"========================"},
    {""},
    {"===========(N)=========="},
    {"=====斷面分析-計算Mn_y(+)====="},
    {"斷面名稱: C1"},
    {"軸力P = ", 50000, " (kgf) [壓力Compression]"},
    {"正彎矩Mn(+) = ", 2.8237e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00950625, ""},
    {"拉力鋼筋比RHO = As/A_g = ", 0.0158438, ""},
    {"PHI = 0.003/x = ", 0.000209264, ""},
    {"========================"},
    {""},
    {"===========(O)=========="},
    {"=====斷面分析-計算Mn_y(-)====="},
    {"斷面名稱: C1"},
    {"軸力P = ", 50000, " (kgf) [壓力Compression]"},
    {"負彎矩Mn(-) = ", 2.8237e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00950625, ""},
    {"拉力鋼筋比RHO = As/A_g = ", 0.0158438, ""},
    {"PHI = 0.003/x = ", 0.000209264, ""},
    {"========================"},
    {""},
    {"===========(P)=========="},
    {"====[ETABS][M2]彎矩塑鉸計算==="},
    {"斷面名稱: C1"},
    {"Mn = Mn(+) = ", 2.8237e+06, " (kgf-cm)"},
    {"L = ", 300, ""},
    {"h = ", 40, ""},
    {"b = ", 40, ""},
    {"E_c = ", 217371, ""},
    {"E_s = ", 2.0389e+06, ""},
    {"A_st = ", 1.42511, ""},
    {"d = ", 32, ""},
    {"d_c = ", 31.0475, ""},
    {"EI_c = ", 1.62303e+10, ""},
    {"RHO = A_st/(b*spacing) = ", 0.00178139, ""},
    {"v = (2*M_n/L)/(b*d) = ", 14.7067, ""},
    {"tanTHETA = ", 2.14451, ""},
    {"KAPA = ", 0.927773, ""},
    {"D_y = ", 2.60965, " (cm)"},
    {"D_s = ", 7.73244, " (cm)"},
    {"D_a = ", 10.834, " (cm)"},
    {"[ETABS][M2] a = ", 0.017076, ""},
    {"[ETABS][M2] b = ", 0.0361133, ""},
    {"[ETABS][M2] MSF = ", 2.8237e+06, ""},
    {""},
    {"------------------------"},
    {"[M2] Hinge Properties of RC Column for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.017076, ""},
    {"    D         0        ", 0.0361133, ""},
    {"    E         0        ", 0.361133, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(Q)=========="},
    {"====[ETABS][M2]彎矩塑鉸計算==="},
    {"斷面名稱: C1"},
    {"Mn = Mn(-) = ", 2.8237e+06, " (kgf-cm)"},
    {"L = ", 300, ""},
    {"h = ", 40, ""},
    {"b = ", 40, ""},
    {"E_c = ", 217371, ""},
    {"E_s = ", 2.0389e+06, ""},
    {"A_st = ", 1.42511, ""},
    {"d = ", 32, ""},
    {"d_c = ", 31.0475, ""},
    {"EI_c = ", 1.62303e+10, ""},
    {"RHO = A_st/(b*spacing) = ", 0.00178139, ""},
    {"v = (2*M_n/L)/(b*d) = ", 14.7067, ""},
    {"tanTHETA = ", 2.14451, ""},
    {"KAPA = ", 0.927773, ""},
    {"D_y = ", 2.60965, " (cm)"},
    {"D_s = ", 7.73244, " (cm)"},
    {"D_a = ", 10.834, " (cm)"},
    {"[ETABS][M2] a = ", 0.017076, ""},
    {"[ETABS][M2] b = ", 0.0361133, ""},
    {"[ETABS][M2] MSF = ", 2.8237e+06, ""},
    {""},
    {"------------------------"},
    {"[M2] Hinge Properties of RC Column for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.017076, ""},
    {"    D         0        ", 0.0361133, ""},
    {"    E         0        ", 0.361133, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {""},
    {"=============(R)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: C1"},
    {"------------------------"},
    {"[My_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 217371, ""},
    {"  Fy = ", 264.721, ""},
    {"----"},
    {"  Bx = ", 1, ""},
    {"  By = ", 1, ""},
    {"  Cx = ", 1.98151, ""},
    {"  Cy = ", 1, ""},
    {"  Dx = ", 3.07576, ""},
    {"  Dy = ", 0, ""},
    {"  Ex = ", 30.7576, ""},
    {"  Ey = ", 0, ""},
    {"----"},
    {"  B'x = ", -1, ""},
    {"  B'y = ", -1, ""},
    {"  C'x = ", -1.98151, ""},
    {"  C'y = ", -1, ""},
    {"  D'x = ", -3.07576, ""},
    {"  D'y = ", 0, ""},
    {"  E'x = ", -30.7576, ""},
    {"  E'y = ", 0, ""},
    {"------------------------"},
    {""},
    {"[My_j] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 217371, ""},
    {"  Fy = ", 264.721, ""},
    {"----"},
    {"  Bx = ", 1, ""},
    {"  By = ", 1, ""},
    {"  Cx = ", 1.98151, ""},
    {"  Cy = ", 1, ""},
    {"  Dx = ", 3.07576, ""},
    {"  Dy = ", 0, ""},
    {"  Ex = ", 30.7576, ""},
    {"  Ey = ", 0, ""},
    {"----"},
    {"  B'x = ", -1, ""},
    {"  B'y = ", -1, ""},
    {"  C'x = ", -1.98151, ""},
    {"  C'y = ", -1, ""},
    {"  D'x = ", -3.07576, ""},
    {"  D'y = ", 0, ""},
    {"  E'x = ", -30.7576, ""},
    {"  E'y = ", 0, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(S)=========="},
    {"=====斷面分析-計算Vn_z====="},
    {"斷面名稱: C1"},
    {"P = 0 (kgf)[無軸力]"},
    {"[無軸力剪力強度分析]"},
    {"SIGMA = P/(h*b) = ", 0, " (kgf/cm^2)"},
    {"f_t = ", 15.3609, " (kgf/cm^2)"},
    {"THETA_p = ", 0.785398, ""},
    {"V_s = ", 6384.51, " (kgf)"},
    {"V_c = ", 9830.95, " (kgf)"},
    {"V_n = ", 16215.5, " (kgf)"},
    {"========================"},
    {""},
    {"===========(T)=========="},
    {"=====斷面分析-計算Vn_z====="},
    {"斷面名稱: C1"},
    {"P = ", 50000, " (kgf)[壓力Compression]"},
    {"SIGMA = P/(h*b) = ", 31.25, " (kgf/cm^2)"},
    {"f_t = ", 15.3609, " (kgf/cm^2)"},
    {"THETA_p = ", 1.04966, ""},
    {"V_s = ", 11121.5, " (kgf)"},
    {"V_c = ", 12025.4, " (kgf)"},
    {"V_n = ", 23146.9, " (kgf)"},
    {"========================"},
    {""},
    {"===========(U)=========="},
    {"======[ETABS][V3]剪力塑鉸計算===="},
    {"斷面名稱: C1"},
    {"D_an = ", 11.3714, " (cm)"},
    {"V_D_a = ", 11.3714, " (cm)"},
    {"V_D_y = ", 3.20883, " (cm)"},
    {"[ETABS][V3] c = ", 0.0379047, ""},
    {"[ETABS][V3] FSF = ", 23146.9, ""},
    {"[ETABS][V3] DSF = ", 300, ""},
    {""},
    {"------------------------"},
    {"[V3] Hinge Properties of RC Column for ETABS"},
    {"  Points  Force/SF  Disp./SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         0        ", 0.0379047, ""},
    {"    D         0        ", 0.379047, ""},
    {"    E         0        ", 0.379047, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"=============(V)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: C1"},
    {"------------------------"},
    {"[Vz_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 217371, ""},
    {"  Fy = ", 17.3601, ""},
    {"----"},
    {"  Bx = ", 1, ""},
    {"  By = ", 1, ""},
    {"  Cx = ", 1, ""},
    {"  Cy = ", 1, ""},
    {"  Dx = ", 197.756, ""},
    {"  Dy = ", 0, ""},
    {"  Ex = ", 1977.56, ""},
    {"  Ey = ", 0, ""},
    {"----"},
    {"  B'x = ", -1, ""},
    {"  B'y = ", -1, ""},
    {"  C'x = ", -1, ""},
    {"  C'y = ", -1, ""},
    {"  D'x = ", -197.756, ""},
    {"  D'y = ", 0, ""},
    {"  E'x = ", -1977.56, ""},
    {"  E'y = ", 0, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"斷面名稱: C1"},
    {"分析計算結束!!!"},
    {""},
    {"************************************************"},
    {""},
    {""},
};

// 30 x 50 beam (t3 50, t2 30), fcp 280, three #8 at 44 and two #5 at 6 from the top, #3 hoops of two
// legs at 15, L 400, P 0: E_c 250,998, EI_c 0.35 E_c Iz, RHObal 0.028564, Sz 12,500, Avy 1,250.
const std::vector<Line> BeamReport = {
    {"************************************************"},
    {"[RC梁]非線性塑鉸計算"},
    {"HINGE PROPERTIES OF BEAM"},
    {"斷面名稱: B1"},
    {"斷面型式: 矩形"},
    {""},
    {"分析計算開始..."},
    {""},
    {"===========(A)=========="},
    {"=====斷面分析-計算Mn(+)====="},
    {"斷面名稱: B1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"正彎矩Mn(+) = ", 2.54345e+06, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0.00265333, ""},
    {"拉力鋼筋比RHO = As/A_g = ", 0.01014, ""},
    {"PHI = 0.003/x = ", 0.000323705, ""},
    {"========================"},
    {""},
    {"===========(B)=========="},
    {"=====斷面分析-計算Mn(-)====="},
    {"斷面名稱: B1"},
    {"軸力P = 0 (kgf) [無軸力]"},
    {"負彎矩Mn(-) = ", 754625, " (kgf-cm)"},
    {"壓力鋼筋比RHOp = Asp/A_g = ", 0, ""},
    {"拉力鋼筋比RHO = As/A_g = ", 0.0127933, ""},
    {"PHI = 0.003/x = ", 0.000579125, ""},
    {"========================"},
    {""},
    {"===========(C)==========="},
    {"====[ETABS][M3]彎矩塑鉸計算==="},
    {"斷面名稱: B1"},
    {"Mn = Mn(+) = ", 2.54345e+06, " (kgf-cm)"},
    {"L = ", 400, ""},
    {"h = ", 50, ""},
    {"b = ", 30, ""},
    {"E_c = ", 250998, ""},
    {"E_s = ", 2.0389e+06, ""},
    {"A_st = ", 1.42511, ""},
    {"d = ", 40, ""},
    {"EI_c = ", 2.74529e+10, ""},
    {"RHObal = ", 0.028564, ""},
    {"bm_RHO = ", 0.262102, ""},
    {"bm_V = ", 1.52082, ""},
    {"[ETABS][M3] a = ", 0.014758, ""},
    {"[ETABS][M3] b = ", 0.0221369, ""},
    {"[ETABS][M3] MSF = ", 2.54345e+06, ""},
    {""},
    {"------------------------"},
    {"[M3] Hinge Properties of RC Beam for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.014758, ""},
    {"    D         0.2         ", 0.014758, ""},
    {"    E         0.2         ", 0.0221369, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(D)==========="},
    {"====[ETABS][M3]彎矩塑鉸計算==="},
    {"斷面名稱: B1"},
    {"Mn = Mn(-) = ", 754625, " (kgf-cm)"},
    {"L = ", 400, ""},
    {"h = ", 50, ""},
    {"b = ", 30, ""},
    {"E_c = ", 250998, ""},
    {"E_s = ", 2.0389e+06, ""},
    {"A_st = ", 1.42511, ""},
    {"d = ", 40, ""},
    {"EI_c = ", 2.74529e+10, ""},
    {"RHObal = ", 0.028564, ""},
    {"bm_RHO = ", 0.447884, ""},
    {"bm_V = ", 1.52082, ""},
    {"[ETABS][M3] a = ", 0.0110423, ""},
    {"[ETABS][M3] b = ", 0.0165635, ""},
    {"[ETABS][M3] MSF = ", 754625, ""},
    {""},
    {"------------------------"},
    {"[M3] Hinge Properties of RC Beam for ETABS"},
    {"  Points  Momnet/SF  Rotation/SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.0110423, ""},
    {"    D         0.2         ", 0.0110423, ""},
    {"    E         0.2         ", 0.0165635, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"=============(E)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: B1"},
    {"------------------------"},
    {"[Mz_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998, ""},
    {"  Fy = ", 60.37, ""},
    {"----"},
    {"  Bx = ", 1, ""},
    {"  By = ", 1, ""},
    {"  Cx = ", 4.01286, ""},
    {"  Cy = ", 1, ""},
    {"  Dx = ", 4.24799, ""},
    {"  Dy = ", 0.2, ""},
    {"  Ex = ", 4.71929, ""},
    {"  Ey = ", 0.2, ""},
    {"----"},
    {"  B'x = ", -3.37048, ""},
    {"  B'y = ", -3.37048, ""},
    {"  C'x = ", -7.39714, ""},
    {"  C'y = ", -3.37048, ""},
    {"  D'x = ", -5.95651, ""},
    {"  D'y = ", -0.674096, ""},
    {"  E'x = ", -6.71408, ""},
    {"  E'y = ", -0.674096, ""},
    {"------------------------"},
    {""},
    {"[Mz_j] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998, ""},
    {"  Fy = ", 203.476, ""},
    {"----"},
    {"  Bx = ", 1, ""},
    {"  By = ", 1, ""},
    {"  Cx = ", 2.19468, ""},
    {"  Cy = ", 1, ""},
    {"  Dx = ", 1.76726, ""},
    {"  Dy = ", 0.2, ""},
    {"  Ex = ", 1.99202, ""},
    {"  Ey = ", 0.2, ""},
    {"----"},
    {"  B'x = ", -0.296693, ""},
    {"  B'y = ", -0.296693, ""},
    {"  C'x = ", -1.19059, ""},
    {"  C'y = ", -0.296693, ""},
    {"  D'x = ", -1.26035, ""},
    {"  D'y = ", -0.0593387, ""},
    {"  E'x = ", -1.40018, ""},
    {"  E'y = ", -0.0593387, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"===========(F)==========="},
    {"======[ETABS][V2]剪力塑鉸計算===="},
    {"斷面名稱: B1"},
    {"V_s = ", 10640.9, " (kgf)"},
    {"V_c = ", 10642.3, " (kgf)"},
    {"V_n = ", 21283.2, " (kgf)"},
    {""},
    {"[ETABS][V2] FSF = ", 21283.2, ""},
    {"[ETABS][V2] DSF = ", 400, ""},
    {""},
    {"------------------------"},
    {"[V2] Hinge Properties of RC Beam for ETABS"},
    {"  Points  Force/SF  Disp./SF "},
    {"    A         0         0   "},
    {"    B         1         0   "},
    {"    C         1        ", 0.003, ""},
    {"    D         0.2         ", 0.003, ""},
    {"    E         0.2         ", 0.02, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"=============(G)============"},
    {"====KORVAL非線性材料設定===="},
    {"斷面名稱: B1"},
    {"------------------------"},
    {"[Vy_i] Fracture02 Material of RC Column for KORVAL"},
    {"  Ei = ", 250998, ""},
    {"  Fy = ", 17.0265, ""},
    {"----"},
    {"  Bx = ", 1, ""},
    {"  By = ", 1, ""},
    {"  Cx = ", 19.427, ""},
    {"  Cy = ", 1, ""},
    {"  Dx = ", 72.2211, ""},
    {"  Dy = ", 0.2, ""},
    {"  Ex = ", 123.046, ""},
    {"  Ey = ", 0.2, ""},
    {"----"},
    {"  B'x = ", -1, ""},
    {"  B'y = ", -1, ""},
    {"  C'x = ", -19.427, ""},
    {"  C'y = ", -1, ""},
    {"  D'x = ", -72.2211, ""},
    {"  D'y = ", -0.2, ""},
    {"  E'x = ", -123.046, ""},
    {"  E'y = ", -0.2, ""},
    {"------------------------"},
    {"========================"},
    {""},
    {"斷面名稱: B1"},
    {"分析計算結束!!!"},
    {""},
    {"************************************************"},
    {""},
    {""},
};

}  // namespace

TEST_F(RCHingeReportTest, ColumnReportLineForLine)
{
    // The sizes are depth, then width, and the last number is the concrete strength.
    RCRectangularSection c1("C1", 40, 40, 210);
    EightBars(c1);
    std::ostringstream out;
    c1.WriteColumnHingeReport(300.0f, 50000.0f, out);
    // The table keeps the text around a number apart from the number itself, so the two can be
    // compared separately.
    ExpectReport(out.str(), ColumnReport);

    EXPECT_EQ(c1.displayColor, (std::array<float, 3>{1.0f, 1.0f, 0.0f}));
    // End shear at flexural strength 2 Mn/L and the shear strength under P, both directions.
    EXPECT_NEAR(c1.Vb_y, 2.0 * 2.8237e6 / 300.0, 2.0 * 2.8237e6 / 300.0 * 1e-4);
    // The tolerance is absolute and tiny against a shear of about 18825, so equal bars both ways
    // must give practically the same result, not just the same six digits.
    EXPECT_NEAR(c1.Vb_z, c1.Vb_y, 1e-3);
    // Hoops and concrete add up: 11121.5 + 12025.4 = 23146.9 kgf. This is above the end shear of
    // about 18825, so the column yields in bending before it fails in shear.
    EXPECT_NEAR(c1.Vn_y, 23146.9, 23146.9 * 1e-4);
    EXPECT_NEAR(c1.Vn_z, c1.Vn_y, 1e-2);
}

TEST_F(RCHingeReportTest, BeamReportLineForLine)
{
    RCRectangularSection b1("B1", 50, 30, 280);
    Detail(b1, 15.0f);
    // These lie near the bottom and are the tension steel under positive moment, which makes that
    // strength more than three times the negative one.
    for (float left : {6.0f, 15.0f, 24.0f}) b1.AddRebar(Rebar("#8", 44.0f, left, 4200.0f));
    // Under negative moment the neutral axis is 0.003 / 0.000579125 = 5.18 cm from the bottom,
    // short of the lower bars at 6 cm. All five bars are then in tension, which is why the
    // expected report has RHOp 0 in block (B).
    for (float left : {6.0f, 24.0f}) b1.AddRebar(Rebar("#5", 6.0f, left, 4200.0f));
    // Taken before the report, because the report is allowed to change one entry of this material,
    // its modulus.
    const std::vector<double> minorAxisBefore = Parameters(b1, Slot::MyI);
    std::ostringstream out;
    b1.WriteBeamHingeReport(400.0f, 0.0f, out);
    // The expected a and b fall linearly with the excess steel ratio. For positive moment a = 0.02
    // - 0.02 x 0.262102 = 0.014758 and b = 0.03 - 0.03 x 0.262102 = 0.0221369; for negative moment
    // the ratio 0.447884 gives 0.0110423 and 0.0165635.
    ExpectReport(out.str(), BeamReport);

    // Unequal strengths: each end's negative branch is scaled by the ratio of the strengths.
    const double ratio = 2.54345e6 / 754625.0;
    // Points are stored relative to the hinge's own Fy. End i takes Fy from the weaker strength,
    // 754625 / 12500 = 60.37, so its negative side has to reach 3.37 times that.
    EXPECT_NEAR(Parameters(b1, Slot::MzI)[HingeMaterials::NegBx], -ratio, ratio * 1e-4);
    EXPECT_NEAR(Parameters(b1, Slot::MzI)[HingeMaterials::NegBy], -ratio, ratio * 1e-4);
    // End j is the other way round: Fy comes from the stronger side, 2.54345e6 / 12500 = 203.476,
    // and the negative side reaches 0.2967 of it.
    EXPECT_NEAR(Parameters(b1, Slot::MzJ)[HingeMaterials::NegBx], -1.0 / ratio, 1e-4 / ratio);
    EXPECT_NEAR(Parameters(b1, Slot::MzJ)[HingeMaterials::NegBy], -1.0 / ratio, 1e-4 / ratio);
    // The section keeps the ratio as negative over positive strength, so it is below 1 for this
    // beam.
    EXPECT_NEAR(b1.strengthRatio, 1.0 / ratio, 1e-4 / ratio);
    // The minor axis is not treated: only its modulus is set.
    std::vector<double> minorAxisAfter = Parameters(b1, Slot::MyI);
    // The modulus is put back before comparing, so that a change in any of the other entries fails
    // the exact comparison.
    minorAxisAfter[HingeMaterials::Ei] = minorAxisBefore[HingeMaterials::Ei];
    EXPECT_EQ(minorAxisAfter, minorAxisBefore);
}

// ----------------------------------------------------------------------------- hinge points

// 40 x 40, fcp 210, six #8, #3 x 2 at 20, cover 4. The drift-capacity example (L 300, P 50,000):
// Mn 2.56103e6 (#8 bars of 5.07 cm²), D_y 2.3669 < D_s 7.9454 < D_a 10.606, a 0.018595, b 0.035353,
// theta_y = Mn L/(3 EI_c) 0.015779, so C = 1 + a/theta_y, D = 1 + b/theta_y (the plastic rotation b
// beyond yield, as the table prints it), E = 10 D; c = D_an/L =
// 11.371/300. A column five times longer yields after its shear failure (D_y 59.172 >= D_s 48.032):
// the fixed set. A heavier load fails axially first (D_s 5.3992 > D_a 5.0004): D = C + 0.005. Without axial
// force D_an/L = 0.04 (1 + tan^2)/tan is far above 0.04, and c stops at 0.04.
TEST_F(RCHingeReportTest, ColumnHingePointsByDriftCapacities)
{
    // The rows take the branches in turn: drift capacities in order, yield after shear failure,
    // axial failure first, and no axial force. In the first, Cx = 1 + 0.018595 / 0.015779 = 2.178
    // and Dx = 1 + 0.035353 / 0.015779 = 3.241. The fixed set of the second row ends at Ex = 10,
    // not at ten times its Dx of 1.01.
    const struct {
        float L;
        float P;
        std::array<double, 8> points;  // Bx, By, Cx, Cy, Dx, Dy, Ex, Ey of both ends
        double c;
    } cases[] = {
        {300.0f, 50000.0f, {1, 1, 2.17844, 1, 3.24045, 0, 32.4045, 0}, 0.037905},
        {1500.0f, 50000.0f, {1, 1, 1.005, 1, 1.01, 0, 10, 0}, 0.0379047},
        {300.0f, 150000.0f, {1, 1, 1.49069, 1, 1.49569, 0, 14.9569, 0}, 0.0166681},
        {300.0f, 0.0f, {1, 1, 3.20581, 1, 9.84507, 0, 98.4507, 0}, 0.04},
    };
    for (const auto& c : cases) {
        // All rows use tag C1, and materials left by the row before would be taken over by the new
        // section.
        SetUp();
        RCRectangularSection c1("C1", 40, 40, 210);
        SixBars(c1, 20.0f);
        std::ostringstream out;
        c1.WriteColumnHingeReport(c.L, c.P, out);

        const std::vector<double> mzJ = Parameters(c1, Slot::MzJ);
        const std::vector<double> mzI = Parameters(c1, Slot::MzI);
        // Adding i to Bx or NegBx relies on the eight positive entries standing next to each other
        // in the material, followed by the negative ones in the same order.
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            // For the points at 0 this is 0, so Dy and Ey have to be exactly zero.
            const double tolerance = c.points[i] * 1e-4;
            EXPECT_NEAR(mzJ[HingeMaterials::Bx + i], c.points[i], tolerance) << "L " << c.L << " P " << c.P << " " << i;
            // Symmetric bars: equal strengths, end i has the same backbone and the mirror is exact.
            EXPECT_NEAR(mzI[HingeMaterials::Bx + i], c.points[i], tolerance) << "L " << c.L << " P " << c.P << " " << i;
            // The mirror is compared without tolerance. Adding 0.0 turns the -0 of a negated zero
            // into a plain 0.
            EXPECT_EQ(mzJ[HingeMaterials::NegBx + i], -mzJ[HingeMaterials::Bx + i] + 0.0) << i;
        }
        EXPECT_NEAR(c1.shearC, c.c, c.c * 1e-4) << "L " << c.L << " P " << c.P;
        const std::vector<double> vyI = Parameters(c1, Slot::VyI);
        // V_n holds the last shear analysis of the report. That one is for the z direction, but
        // the square section with equal hoops has the same strength in y, so it can stand beside
        // the y hinge.
        EXPECT_NEAR(vyI[HingeMaterials::Fy], c1.V_n / (5.0 / 6.0 * 1600.0), 1e-3) << "V_n over Avy";
        // Dx = E_c c / (2 (1 + 0.2) fy): the drift c over the yield shear strain.
        const double Dx = 217370.65 * c.c / (2.4 * vyI[HingeMaterials::Fy]);
        // With 50,000 kgf this is 217370.65 x 0.0379047 / (2.4 x 17.3601) = 197.756, the value in
        // the printed column report.
        EXPECT_NEAR(vyI[HingeMaterials::Dx], Dx, Dx * 1e-4);
        // E lies at ten times D, so this tolerance is again one part in ten thousand of the value
        // compared.
        EXPECT_NEAR(vyI[HingeMaterials::NegEx], -10.0 * Dx, Dx * 1e-3);
    }
    // The capped value in the shear table.
    std::ostringstream out;
    // A new tag gives this section hinge materials of its own, so the stores need not be emptied
    // after the loop.
    RCRectangularSection c2("C2", 40, 40, 210);
    SixBars(c2, 20.0f);
    c2.WriteColumnHingeReport(300.0f, 0.0f, out);
    // The line break directly after the number makes the match exact: a value just off the cap,
    // such as 0.0400001, would not be found. D and E are ten times C.
    for (const char* line :
         {"    C         0        0.04\n", "    D         0        0.4\n", "    E         0        0.4\n"})
        EXPECT_NE(out.str().find(line), std::string::npos) << line;
}

// The moment hinge's D lies at the plastic rotation b beyond yield, as the printed table has it:
// D = 1 + b / theta_y, after C = 1 + a / theta_y, with a, b, MSF and EI_c read from the report
// itself and theta_y = MSF L / (3 EI_c). In the first and third cases D at b / theta_y (without the
// yield rotation: 1.112 against C 1.573 under 110,000 kgf; 1.757 against 1.980 for 250 cm under
// 80,000 kgf) fell before C, so that the law kept C's strength to the end.
TEST_F(RCHingeReportTest, MomentHingeDFollowsCAtThePrintedPlasticRotation)
{
    // Takes the number after the first place the label occurs. "D_y = " and "D_a = " also occur
    // inside "V_D_y = " and "V_D_a = ", but the shear block comes later in the report, so the
    // moment values are found first. The number ends at the following unit or line break.
    const auto printed = [](const std::string& text, const std::string& label) {
        const std::size_t at = text.find(label);
        EXPECT_NE(at, std::string::npos) << label;
        // A missing label has already been recorded as a failure; returning 0 avoids the exception
        // that substr would throw for a position past the end.
        return at == std::string::npos ? 0.0 : std::stod(text.substr(at + label.size()));
    };
    // The flag marks the loads where b / theta_y by itself, without the 1 for the yield rotation,
    // is smaller than Cx. For 300 cm under 50,000 kgf it is 0.035353 / 0.015779 = 2.24 against
    // 2.18, so the flag is false.
    const struct {
        float L, P;
        bool oldDBeforeC;
    } cases[] = {{300.0f, 110000.0f, true}, {300.0f, 50000.0f, false}, {250.0f, 80000.0f, true}, {300.0f, 0.0f, false}};
    for (const auto& c : cases) {
        SetUp();
        RCRectangularSection c1("C1", 40, 40, 210);
        SixBars(c1, 20.0f);
        std::ostringstream out;
        c1.WriteColumnHingeReport(c.L, c.P, out);
        const std::string text = out.str();
        const double a = printed(text, "[ETABS][M3] a = ");
        const double b = printed(text, "[ETABS][M3] b = ");
        const double msf = printed(text, "[ETABS][M3] MSF = ");
        const double eic = printed(text, "EI_c = ");
        const double D_s = printed(text, "D_s = "), D_a = printed(text, "D_a = "), D_y = printed(text, "D_y = ");
        // These two conditions select the branch in which C and D come from the printed a and b.
        // Outside it the report uses fixed points or sets D just behind C, and the formulas below
        // would not apply.
        ASSERT_LT(D_y, D_s);
        ASSERT_LE(D_s, D_a);
        // For 300 cm under 50,000 kgf this is 2.56103e6 x 300 / (3 x 1.62303e10) = 0.015779.
        const double thetaY = msf * c.L / (3.0 * eic);
        const std::vector<double> mz = Parameters(c1, Slot::MzJ);
        EXPECT_NEAR(mz[HingeMaterials::Cx], 1.0 + a / thetaY, 1e-4 * (1.0 + a / thetaY)) << c.P;
        EXPECT_NEAR(mz[HingeMaterials::Dx], 1.0 + b / thetaY, 1e-4 * (1.0 + b / thetaY)) << c.P;
        EXPECT_EQ(mz[HingeMaterials::Dy], 0.0);
        EXPECT_NEAR(mz[HingeMaterials::Ex], 10.0 * mz[HingeMaterials::Dx], 1e-4 * mz[HingeMaterials::Ex]);
        EXPECT_GT(mz[HingeMaterials::Dx], mz[HingeMaterials::Cx]) << c.P;
        // Shows that the table has loads of both kinds, so the order check above is tested where
        // the yield rotation decides it.
        EXPECT_EQ(b / thetaY < mz[HingeMaterials::Cx], c.oldDBeforeC) << c.P;
        EXPECT_GT(mz[HingeMaterials::Ex], mz[HingeMaterials::Dx]) << c.P;
    }
}

// ----------------------------------------------------------------------------- axial state words

TEST_F(RCHingeReportTest, AxialStateWordsFollowTheForceOfEachAnalysis)
{
    // The flexural lines belong to blocks A to D and the shear lines to H and I. A, B and H are
    // worked out without axial force whatever load is given, so their wording stays the same in
    // both rows.
    const struct {
        float P;
        std::vector<std::string> flexural;  // A, B, C, D
        std::vector<std::string> shear;     // H, I
    } cases[] = {
        {0.0f,
         {"軸力P = 0 (kgf) [無軸力]", "軸力P = 0 (kgf) [無軸力]", "軸力P = 0 (kgf) [無軸力]",
          "軸力P = 0 (kgf) [無軸力]"},
         {"P = 0 (kgf)[無軸力]", "P = 0 (kgf)[無軸力]"}},
        {-20000.0f,
         {"軸力P = 0 (kgf) [無軸力]", "軸力P = 0 (kgf) [無軸力]", "軸力P = -20000 (kgf) [拉力Tension]",
          "軸力P = -20000 (kgf) [拉力Tension]"},
         {"P = 0 (kgf)[無軸力]", "P = -20000 (kgf)[拉力Tension]"}},
    };
    for (const auto& c : cases) {
        SetUp();
        RCRectangularSection c1("C1", 40, 40, 210);
        SixBars(c1, 20.0f);
        std::ostringstream out;
        c1.WriteColumnHingeReport(300.0f, c.P, out);
        std::vector<std::string> flexural;
        std::vector<std::string> shear;
        // Counts the extra heading of the analyses that leave the axial force out.
        int noAxialLines = 0;
        for (const std::string& line : Lines(out.str())) {
            // rfind with position 0 tests for a prefix. The shear lines begin directly with P,
            // while the flexural ones have a word before it, so no line lands in both lists.
            if (line.rfind("軸力P = ", 0) == 0) flexural.push_back(line);
            if (line.rfind("P = ", 0) == 0) shear.push_back(line);
            // The whole line must match, since the state lines contain the same word for "no axial
            // force" within brackets.
            if (line == "[無軸力彎矩強度分析]" || line == "[無軸力剪力強度分析]") ++noAxialLines;
        }
        // Two directions: the z block's lines, then the y block's.
        std::vector<std::string> twice = c.flexural;
        // The y block repeats the wording of the z block, so the expected lines are the case's
        // lines twice over.
        twice.insert(twice.end(), c.flexural.begin(), c.flexural.end());
        EXPECT_EQ(flexural, twice) << "P = " << c.P;
        twice = c.shear;
        twice.insert(twice.end(), c.shear.begin(), c.shear.end());
        EXPECT_EQ(shear, twice) << "P = " << c.P;
        // Three blocks in each of two directions. The count is also 6 for P = 0, because blocks C
        // and D do not print this heading even when their load happens to be zero.
        EXPECT_EQ(noAxialLines, 6) << "A, B, H and L, M, S only; P = " << c.P;
    }
}

// ----------------------------------------------------------------------------- guarded hinges

TEST_F(RCHingeReportTest, SectionWithoutBarsAndSpacingZeroWritesNoNonNumbers)
{
    // The column's drift capacities and the beam's shear strength divide by the hoop spacing.
    const struct {
        // The two column rows watch a moment and a shear hinge, since both need the spacing. For
        // the beam it is the shear hinge that depends on it.
        bool beam;
        Slot unchanged;
        const char* line;
    } cases[] = {
        {false, Slot::MzI, "C1_Mat_Mz_i left unchanged: missing spacing"},
        {false, Slot::VyI, "C1_Mat_Vy_i left unchanged: missing spacing"},
        {true, Slot::VyI, "C1_Mat_Vy_i left unchanged: missing spacing"},
    };
    for (const auto& c : cases) {
        SetUp();
        RCRectangularSection c1("C1", 40, 40, 210);
        // Sets everything except the spacing to usual values, so the zero spacing is what the
        // report has to name.
        Detail(c1, 0.0f);
        const std::vector<double> before = Parameters(c1, c.unchanged);
        std::ostringstream out;
        if (c.beam)
            c1.WriteBeamHingeReport(300.0f, 10000.0f, out);
        else
            c1.WriteColumnHingeReport(300.0f, 10000.0f, out);

        // Covers all nine slots, not just the one named in the row, because a division by zero
        // could reach another hinge.
        for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
            EXPECT_TRUE(AllFinite(Parameters(c1, static_cast<Slot>(slot)))) << "slot " << slot << " beam " << c.beam;
        std::ostringstream file;
        c1.Write(file);
        // The saved section lines are searched as well, so that a bad value in the section itself
        // would show even when the materials are finite.
        for (const char* word : {"nan", "inf", "NaN", "Inf"})
            EXPECT_EQ(file.str().find(word), std::string::npos) << file.str();
        std::vector<double> after = Parameters(c1, c.unchanged);
        // The report sets the modulus even on a hinge it otherwise leaves unchanged, so that entry
        // is made equal before the comparison.
        after[HingeMaterials::Ei] = before[HingeMaterials::Ei];
        EXPECT_EQ(after, before) << c.line;
        EXPECT_NE(out.str().find(c.line), std::string::npos) << out.str();
    }
}

TEST_F(RCHingeReportTest, UserMaterialUnderAHingeNameIsLeftAloneAndNamed)
{
    // Stored before the section is built, so that the constructor finds the name taken and uses
    // this material for end i.
    auto* user = new ElasticFlyweight("C1_Mat_Mz_i", 123.0, 0.3);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(user));
    RCRectangularSection c1("C1", 40, 40, 210);
    SixBars(c1, 20.0f);
    ASSERT_EQ(c1.GetHingeMaterial(Slot::MzI), user);
    // The section and the stores are shared by both passes, so the material has to survive a
    // column report and then a beam report.
    for (const bool beam : {false, true}) {
        std::ostringstream out;
        if (beam)
            c1.WriteBeamHingeReport(300.0f, 50000.0f, out);
        else
            c1.WriteColumnHingeReport(300.0f, 50000.0f, out);
        EXPECT_EQ(user->GetTypeWord(), "Elastic");
        // Even the modulus stays at 123, although a report sets that entry on the section's own
        // hinges.
        EXPECT_EQ(user->GetParameters(), (std::vector<double>{123.0, 0.3}));
        EXPECT_NE(out.str().find("C1_Mat_Mz_i is not a Fracture02 material with twenty parameters: left unchanged"),
                  std::string::npos)
            << out.str();
        // The other end is written as usual.
        EXPECT_NEAR(Parameters(c1, Slot::MzJ)[HingeMaterials::Bx], 1.0, 1e-12);
        EXPECT_GT(Parameters(c1, Slot::MzJ)[HingeMaterials::Cx], 1.0);
    }
}

// Tension twice the bars' capacity: no neutral axis balances it. The search ends, names itself
// and P, and neither end's moment hinge changes.
TEST_F(RCHingeReportTest, TensionBeyondTheBarsLeavesTheMomentHingesAlone)
{
    RCRectangularSection c1("C1", 40, 40, 210);
    SixBars(c1, 20.0f);
    // This is 127764 kgf, so the applied tension is 255528 kgf. Concrete cannot make up the
    // difference, and the search for a neutral axis has to give up instead of looping.
    const double barCapacity = 6.0 * 5.07 * 4200.0;  // six #8 at fy
    const float P = static_cast<float>(-2.0 * barCapacity);
    // Both ends are recorded because each hinge uses the positive and the negative strength, and
    // neither exists here.
    const std::vector<double> mzIBefore = Parameters(c1, Slot::MzI);
    const std::vector<double> mzJBefore = Parameters(c1, Slot::MzJ);
    std::ostringstream out;
    c1.WriteColumnHingeReport(300.0f, P, out);

    std::ostringstream line;
    // The force goes through a stream, so it is formatted by the same default rules as other
    // numbers in the report.
    line << "CalcMnZPositive: no neutral axis balances P = " << P << " (kgf); no moment strength";
    EXPECT_NE(out.str().find(line.str()), std::string::npos) << out.str();
    std::vector<double> mzIAfter = Parameters(c1, Slot::MzI);
    std::vector<double> mzJAfter = Parameters(c1, Slot::MzJ);
    // The modulus does not depend on the neutral axis and may be rewritten, so it is left out of
    // the comparison.
    mzIAfter[HingeMaterials::Ei] = mzIBefore[HingeMaterials::Ei];
    mzJAfter[HingeMaterials::Ei] = mzJBefore[HingeMaterials::Ei];
    EXPECT_EQ(mzIAfter, mzIBefore);
    EXPECT_EQ(mzJAfter, mzJBefore);
    EXPECT_NE(out.str().find("C1_Mat_Mz_i left unchanged: missing neutral axis"), std::string::npos);
}
// ----------------------------------------------------------------------------- analyses on the record

// 30 x 50 (t3 50, t2 30), fcp 280, three #8 at 44 from the top, P = 0: A_s = 3 x 5.07 = 15.21
// (the bar table's area), a = A_s fy/(0.85 fcp b) = 8.9471, x = a/0.85 = 10.526,
// Mn = A_s fy (d - a/2) = 2.52503e6, each bar at fy: 5.07 x 4200 = 21294 kgf.
// Shear with #3 hoops of two legs at 15, d = 0.8 h = 40: V_c = 0.53 sqrt(280) 30 40 = 10642.3,
// V_s = 1.42511 x 2800 x 40 / 15 = 10640.9, crack angle pi/4.
TEST_F(RCHingeReportTest, RecordAnalysesKeepTheirResultsInTheSection)
{
    RCRectangularSection b1("B1", 50, 30, 280);
    Detail(b1, 15.0f);
    for (float left : {6.0f, 15.0f, 24.0f}) b1.AddRebar(Rebar("#8", 44.0f, left, 4200.0f));
    // The analysis takes the axial force from the section instead of an argument, so it has to be
    // set before the call.
    b1.P = 0.0f;
    b1.CalcMnZPositive();
    // The steps below build on this strength, so the test stops here if no neutral axis was found.
    ASSERT_TRUE(b1.momentPosCheck.usable);

    // The capacity and shear analyses read length, depth, width and stiffness from the section.
    // Called directly, they need these set by the caller first.
    b1.L = 300.0f;
    b1.h = 50.0f;
    b1.b = 30.0f;
    b1.EI_c = static_cast<float>(0.35 * b1.E_c * b1.I_g);
    std::ostringstream trace;
    // This overwrites fields that the flexural analysis also uses. RHO ends as the hoop ratio
    // 1.42511 / 450 = 0.003167 instead of the bar ratio 15.21 / 1500 = 0.01014.
    b1.CalcColumnCapacity(b1.Mn_pos, trace);
    b1.CalcVnY();

    // These fields are shared, so each holds what the last analysis to write it left. d is 0.8 x
    // 50 = 40 here, while the moment strength was worked out with the bars' own depth of 44.
    const struct {
        const char* name;
        float actual;
        double expected;
    } results[] = {
        {"Mn_pos", b1.Mn_pos, 2.52503e6},
        {"A_s", b1.A_s, 15.21},
        {"x", b1.x, 10.526},
        {"PHI", b1.PHI, 0.003 / 10.526},
        {"RHO", b1.RHO, 1.42511 / (30.0 * 15.0)},  // the column capacity's A_st/(b spacing) last
        {"A_st", b1.A_st, 1.42511},
        {"d", b1.d, 40.0},
        {"MSF", b1.MSF, 2.52503e6},
        {"THETA_p", b1.THETA_p, 0.785398},
        {"V_c", b1.V_c, 10642.3},
        {"V_s", b1.V_s, 10640.9},
        {"V_n", b1.V_n, 21283.2},
        {"bar force", b1.rebars[0]->force, 21294.0},
    };
    for (const auto& r : results) EXPECT_NEAR(r.actual, r.expected, std::fabs(r.expected) * 1e-4) << r.name;
    // All bars are at the bottom, so positive moment finds no compression steel.
    EXPECT_EQ(b1.A_sp, 0.0f);
    EXPECT_NE(trace.str().find("RHO = A_st/(b*spacing) = "), std::string::npos);
}

// The ratios and hinge parameters of a beam read the steel ratios the section holds when called.
TEST_F(RCHingeReportTest, RecordBeamCapacityReadsTheRatiosItIsGiven)
{
    RCRectangularSection b1("B1", 50, 30, 280);
    Detail(b1, 15.0f);
    // Set after Detail, which would put it back to 0.
    b1.TR = 1;
    for (float left : {6.0f, 15.0f, 24.0f}) b1.AddRebar(Rebar("#8", 44.0f, left, 4200.0f));
    // Both strengths are worked out before the steel ratios are set by hand, because the flexural
    // analyses use the same RHO and RHOp fields and would replace them.
    b1.CalcMnZPositive();
    b1.CalcMnZNegative();
    b1.L = 400.0f;
    b1.h = 50.0f;
    b1.b = 30.0f;
    // Equal ratios: no excess of tension steel, so the first row; a low shear demand.
    b1.RHO = 0.01f;
    b1.RHOp = 0.01f;
    std::ostringstream trace;
    b1.CalcBeamCapacity(0.0f, trace);
    // The value is the difference of the two ratios over RHObal, so equal ratios give 0. In the
    // beam report it is (0.01014 - 0.00265333) / 0.028564 = 0.262102.
    EXPECT_FLOAT_EQ(b1.bm_RHO, 0.0f);
    EXPECT_LT(b1.bm_V, 3.0f);
    EXPECT_FLOAT_EQ(b1.beamHingeA, 0.025f);
    EXPECT_FLOAT_EQ(b1.beamHingeB, 0.05f);
    // RHObal = 0.85 x 0.85 x 280/4200 x 6120/(6120 + 4200) = 0.0285640.
    EXPECT_NEAR(b1.RHObal, 0.0285640, 0.0285640 * 1e-4);

    // A wrong confinement state is refused with the message; the parameters stay.
    b1.LookupBeamHingeParameters(0.25f, 4.5f, 2);
    // Comparing the whole list also shows that nothing earlier in this test put up a message.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"!! 梁箍筋圍束狀態輸入錯誤 !!"}));
    EXPECT_FLOAT_EQ(b1.beamHingeA, 0.025f);
    b1.LookupBeamHingeParameters(0.25f, 4.5f, 1);
    // A steel ratio of 0.25 and a shear of 4.5 fall between table rows, so a is lower than the
    // 0.025 of the first row. The call also shows that the refusal before it did not block later
    // lookups.
    EXPECT_FLOAT_EQ(b1.beamHingeA, 0.02f);
    EXPECT_FLOAT_EQ(b1.beamHingeB, 0.035f);
}

// A circular column measures both directions across its diameter: every capacity trace of both
// blocks has h = b = 50, and the heading names the shape.
TEST_F(RCHingeReportTest, CircularColumnUsesTheDiameterBothWays)
{
    // Takes the diameter and the concrete strength.
    RCCIRCLESection r1("R1", 50, 210);
    // Detail takes a rectangular section, so the hoop data are set one by one. The hoop strength
    // fyt and TR are not assigned and keep the constructor's values.
    r1.fyl = 4200.0f;
    r1.hoop = 3.0f;
    r1.num_hoop = 2;
    r1.spacing = 15.0f;
    r1.cover = 4.0f;
    // One bar at each quarter point, 19 cm from the centre at (25, 25), so both axes see the same
    // layout. Naming std::pair in the first element fixes the type for the others.
    for (const auto& [top, left] : {std::pair{6.0f, 25.0f}, {44.0f, 25.0f}, {25.0f, 6.0f}, {25.0f, 44.0f}})
        r1.AddRebar(Rebar("#8", top, left, 4200.0f));
    std::ostringstream out;
    r1.WriteColumnHingeReport(300.0f, 30000.0f, out);

    const std::vector<std::string> lines = Lines(out.str());
    // The shape stands on the fifth line, after the row of stars, two titles and the name.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[4], "斷面型式: 圓形");
    // Counted because the loop would pass without checking anything if the report printed no such
    // lines.
    int depths = 0;
    for (const std::string& line : lines) {
        if (line.rfind("h = ", 0) == 0 || line.rfind("b = ", 0) == 0) {
            EXPECT_EQ(line.substr(4), "50") << line;
            ++depths;
        }
    }
    // Two bending signs in each of two directions make four traces, each with one h and one b.
    EXPECT_EQ(depths, 8) << "h and b in the four capacity traces";
    // Same bars both ways: the two end hinges of both axes share one backbone.
    EXPECT_EQ(Parameters(r1, Slot::MzI), Parameters(r1, Slot::MyI));
    // Equal lists alone could mean that neither hinge was written; a Cx above 1 shows a plastic
    // range was set.
    EXPECT_GT(Parameters(r1, Slot::MzI)[HingeMaterials::Cx], 1.0);
}

// The beam's shear hinge: b = 0.02 while the hoops are no farther apart than d/2 (d = 0.8 x 50 =
// 40), 0.01 beyond; a and c stay 0.003 and 0.2.
TEST_F(RCHingeReportTest, BeamShearHingeBByHoopSpacing)
{
    // The middle row sits exactly on the limit d/2 = 20, which still gets the larger value. The
    // last is just past it.
    const struct {
        float spacing;
        float b;
    } cases[] = {{15.0f, 0.02f}, {20.0f, 0.02f}, {20.5f, 0.01f}};
    for (const auto& c : cases) {
        SetUp();
        RCRectangularSection b1("B1", 50, 30, 280);
        Detail(b1, c.spacing);
        for (float left : {6.0f, 15.0f, 24.0f}) b1.AddRebar(Rebar("#8", 44.0f, left, 4200.0f));
        std::ostringstream out;
        b1.WriteBeamHingeReport(400.0f, 0.0f, out);
        // Entries 7, 8 and 9 are the shear hinge's a, b and c, and a new value inserted before
        // them would shift these indexes.
        EXPECT_FLOAT_EQ(b1.beamReportValues[7], 0.003f) << c.spacing;
        EXPECT_FLOAT_EQ(b1.beamReportValues[8], c.b) << c.spacing;
        EXPECT_FLOAT_EQ(b1.beamReportValues[9], 0.2f) << c.spacing;
        std::ostringstream row;
        // The moment tables have an E row of the same form. Adding the closing lines and the next
        // heading to the search ties the match to the shear table, which ends just before block
        // (G).
        row << "    E         0.2         " << c.b << "\n------------------------\n========================\n\n";
        EXPECT_NE(out.str().find(row.str() + "=============(G)============"), std::string::npos) << c.spacing;
    }
}

// A strength changed after construction reaches the first parameter of all nine hinge materials:
// E_c = 15000 sqrt(280) = 250998; the elastic ones keep their Poisson's ratio.
TEST_F(RCHingeReportTest, ReportsSetTheModulusOfEveryHingeMaterial)
{
    // Column and beam reports reach the materials separately, so both are run, each from empty
    // stores.
    for (const bool beam : {false, true}) {
        SetUp();
        RCRectangularSection c1("C1", 40, 40, 210);
        SixBars(c1, 20.0f);
        // The modulus for the original strength of 210 would be 217371, so a hinge the report
        // missed would be far outside the tolerance.
        c1.fcp = 280.0f;
        std::ostringstream out;
        if (beam)
            c1.WriteBeamHingeReport(300.0f, 0.0f, out);
        else
            c1.WriteColumnHingeReport(300.0f, 0.0f, out);
        // The first parameter is the modulus in both kinds of material, elastic and fracture, so
        // one index serves all nine slots.
        for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
            EXPECT_NEAR(Parameters(c1, static_cast<Slot>(slot))[0], 250998.0, 250998.0 * 1e-6) << slot;
        // These three hinges are elastic, and there the second parameter is Poisson's ratio; in a
        // fracture material the same place holds Fy. The comparison uses 0.2f because a float 0.2
        // widened to double is not equal to the double 0.2.
        for (Slot slot : {Slot::VyJ, Slot::VzJ, Slot::PT}) EXPECT_EQ(Parameters(c1, slot)[1], 0.2f) << slot;
    }
}
