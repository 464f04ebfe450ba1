/*
 * Models a brick infill wall as one equivalent diagonal strut and turns its dimensions and
 * strengths into a text report, an axial hinge law and model-file records. The constructor stores
 * the entered values and finds or makes the hinge materials under the section's tag. The report
 * then takes the gross panel size, subtracts the offsets and passes the net size to ComputeStrut,
 * which works in double precision and changes no member. If a quantity is unusable the report
 * prints a refusal and returns before touching the strut, the area or the hinge; otherwise it
 * stores rounded results, prints them, sets the area and writes the law into the P_T material.
 * MakeElastic later puts the elastic backbone back into that same material.
 */
#include "school/RCBRICKWALLSection.h"

#include "records/MaterialFlyweight.h"
#include "records/RecordText.h"
#include "school/HingeMaterials.h"
#include "school/HingeReportLines.h"
#include "school/RCModuli.h"
#include "school/SectionRecord.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

constexpr float BrickWallPoisson = 0.15f;

// Only the axial hinge of the strut can yield.
constexpr std::array<bool, SectionFlyweight::HingeSlotCount> BrickWallYieldingHinges{false, false, false, false, false,
                                                                                     false, false, false, true};

// The default covers every value outside 1 to 3, matching the default branch of the bond switch in
// ComputeStrut, so the printed label and the computed crack slope agree.
const char* BondLabel(std::int32_t bond)
{
    switch (bond) {
    case 1: return "[1] 英國式砌法(English Bond)";
    case 2: return "[2] 法國式砌法(Flemish Bond)";
    case 3: return "[3] 二順一丁砌法";
    default: return "[4] 順砌法(Stretching Bond)";
    }
}

// The empty label is not reached from the report, because ComputeStrut refuses a confinement
// outside 2 to 5 before this is called.
const char* ConfinementLabel(std::int32_t confinement)
{
    switch (confinement) {
    case 2: return "台度磚牆(windowsill)";
    case 3: return "三面圍束(wing wall)";
    case 4: return "四面圍束(4-sides)";
    case 5: return "無側邊圍束磚牆";
    default: return "";
    }
}

// Rejects zero, negatives, infinities and NaN alike, so what passes can be divided by or raised to
// a fractional power.
bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }

float Stored(double value) { return static_cast<float>(value); }

// The list is positional and must follow the member order of StrutOf exactly. All members share
// one type, so two swapped entries would still compile and silently exchange results.
RCBRICKWALLSection::Strut Rounded(const RCBRICKWALLSection::StrutOf<double>& s)
{
    return {Stored(s.tanTHETA),
            Stored(s.TAU_f),
            Stored(s.f_mbt),
            Stored(s.f_bt),
            Stored(s.H_1),
            Stored(s.H_bp),
            Stored(s.H_2),
            Stored(s.gamma),
            Stored(s.slendernessFactor),
            Stored(s.confinementFactor),
            Stored(s.strengthTerm),
            Stored(s.modulusTerm),
            Stored(s.E_u),
            Stored(s.E_d),
            Stored(s.mu),
            Stored(s.LAMBDA),
            Stored(s.u_u),
            Stored(s.V_r),
            Stored(s.PHI),
            Stored(s.L_d),
            Stored(s.W_d),
            Stored(s.FORCESFP),
            Stored(s.DISPSFP),
            Stored(s.V_n)};
}

using HingeReport::ReportText;

}  // namespace

RCBRICKWALLSection::RCBRICKWALLSection(std::string tag, float thickness, float mortarStrength, float brickStrength,
                                       float normalStress, std::int32_t bondPattern, std::int32_t confinementKind,
                                       float widthOffsetValue, float heightOffsetValue)
    : SectionFlyweight(std::move(tag), TypeWord), t(thickness), f_mc(mortarStrength), f_bc(brickStrength),
      sigma_N(normalStress), bond(bondPattern), confinement(confinementKind), widthOffset(widthOffsetValue),
      heightOffset(heightOffsetValue)
{
    displayColor = {0.0f, 1.0f, 1.0f};
    SectionRecord::StartProperties(*this, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
    KeepBaseProperties();
    // A strength that is not positive (a typing slip) gives no modulus rather than no number.
    E_c = Positive(f_mc) ? Stored(RCModuli::ConcreteModulus(static_cast<double>(f_mc))) : 0.0f;
    HingeMaterials::FindOrMake(*this,
                               {E_c, std::isfinite(f_mc) ? f_mc : 0.0f, BrickWallPoisson, BrickWallYieldingHinges});
}

void RCBRICKWALLSection::BuildOutline()
{
    // Thickness across (outlineZ), net height along (outlineY): right, bottom, left, top edges.
    const float a = t / 2.0f;
    const float b = H_b / 2.0f;
    // Each edge is a pair of consecutive entries. With t = 24 and H_b = 100, a = 12 and b = 50, so
    // the first pair (12, 50), (12, -50) is the right edge and the last pair (-12, 50), (12, 50)
    // closes the top.
    outlineZ = {a, a, a, -a, -a, -a, -a, a};
    outlineY = {b, -b, -b, -b, -b, b, b, b};
}

void RCBRICKWALLSection::ComputeProperties()
{
    // Resizing fills only newly added entries with zero; values already present stay, and just the
    // area is replaced. A 12 cm wall gives 144 cm².
    properties.resize(PropertyCount, 0.0);
    properties[A] = static_cast<double>(t) * static_cast<double>(t);
}

void RCBRICKWALLSection::Write(std::ostream& out) const
{
    // Built whole first: a number that cannot be written leaves the stream untouched.
    std::ostringstream text;
    // The classic locale keeps digit grouping and decimal commas out of the integers and numbers
    // written to the record.
    text.imbue(std::locale::classic());
    text << "GUI_Section " << GetTypeWord() << ' ' << RecordText::Name(GetTag()) << ' ';
    WriteHingeAndSurfaceSlots(text);
    for (float value : {t, f_mc, f_bc, sigma_N}) text << RecordText::Number(value) << ' ';
    text << bond << ' ' << confinement << ' ';
    for (float value : {widthOffset, heightOffset}) text << RecordText::Number(value) << ' ';
    text << RecordText::Name(parentTag) << RecordText::EndOfLine;

    WriteColorLine(text);

    text << "Section  BCSection03 " << RecordText::Name(GetTag()) << ' ';
    WriteHingeAndSurfaceSlots(text);
    SectionRecord::WriteFactoredProperties(text, *this);
    text << RecordText::EndOfLine;
    out << text.str();
}

// Returns the strut by value and reports failure through missing: an empty string means success,
// otherwise it names the first quantity that failed. On refusal the returned strut may be only
// partly filled, so the caller must test missing before using it. The brick sizes and coefficients
// are read from members, which the report sets just before the call.
RCBRICKWALLSection::StrutOf<double> RCBRICKWALLSection::ComputeStrut(float netWidth, float netHeight,
                                                                     std::string& missing) const
{
    StrutOf<double> s;
    missing.clear();
    const auto refuse = [&](const char* what) {
        missing = what;
        return s;
    };
    if (!Positive(t)) return refuse("wall thickness t");
    if (!Positive(netWidth)) return refuse("net width W_b");
    if (!Positive(netHeight)) return refuse("net height H_b");
    if (!Positive(f_mc)) return refuse("mortar strength f_mc");
    if (!Positive(f_bc)) return refuse("brick strength f_bc");
    // Only finiteness is required here, since zero or tension is a legitimate entry. Tension
    // strong enough to remove the shear bond is caught later by the V_n check.
    if (!std::isfinite(sigma_N)) return refuse("normal stress sigma_N");
    if (confinement < 2 || confinement > 5) return refuse("confinement (2 to 5)");

    const double L = brickLength, w = brickWidth, h = brickHeight, jb = bedJoint, jh = headJoint;
    // Rise over run of the stepped crack, from brick and joint sizes. With the report's sizes
    // English bond gives 6.5 / 11.1 = 0.586, Flemish 13 / 33.1 = 0.393, pattern 3 gives 19.5 /
    // 22.2 = 0.878 and stretcher 13 / 22 = 0.591.
    switch (bond) {
    case 1: s.tanTHETA = (h + jb) / (w + jh); break;
    case 2: s.tanTHETA = 2.0 * (h + jb) / (w + L + 2.0 * jh); break;
    case 3: s.tanTHETA = 3.0 * (h + jb) / (2.0 * (w + jh)); break;
    default: s.tanTHETA = 2.0 * (h + jb) / (L + jh); break;
    }
    const double fmc = f_mc, fbc = f_bc, thick = t, Wb = netWidth, Hb = netHeight;
    // The bond strength grows with the normal stress. For f_mc = 100 the first term is about 1.98
    // and the factor on sigma_N about 0.704, so sigma_N = 2 gives about 3.39, while sigma_N = -3
    // gives a negative value.
    s.TAU_f = 0.0337 * std::pow(fmc, 0.885) + (0.0005047 * fmc + 0.654) * sigma_N;
    s.f_mbt = 1.079 * std::pow(fmc, 0.338);
    s.f_bt = 0.22 * fbc;

    // Lateral strength: bed-joint sliding over the width plus the diagonal tension the
    // confinement lets the panel develop.
    s.H_1 = Wb * s.tanTHETA;
    s.H_bp = std::min(Hb, Wb);
    // The crack rises from the side over half the width, but cannot rise higher than the panel
    // itself.
    s.H_2 = std::min(0.5 * Wb * s.tanTHETA, Hb);
    const double cm = mbtCoefficient, cb = btCoefficient;
    switch (confinement) {
    case 2: s.V_n = (0.7 * Wb * s.TAU_f + cm * s.H_2 * s.f_mbt) * thick; break;
    case 3: s.V_n = thick * (Wb * s.TAU_f + cm * s.H_2 * s.f_mbt); break;
    case 4:
        // Where the strut is no steeper than the crack the two forms meet (H_bp = H_1).
        if (Hb / Wb <= s.tanTHETA)
            s.V_n = thick * (Wb * s.TAU_f + cm * Hb * s.f_mbt);
        else
            s.V_n =
                thick * (Wb * s.TAU_f + cm * s.H_1 * s.f_mbt + 0.5 * (cm * s.f_mbt + cb * s.f_bt) * (s.H_bp - s.H_1));
        break;
    default: s.V_n = thick * Wb * s.TAU_f; break;
    }
    // Written as a negated comparison so that NaN is refused as well as zero and negative values.
    if (!(s.V_n > 0.0) || !std::isfinite(s.V_n)) return refuse("lateral strength V_n");

    // Ultimate displacement.
    s.gamma = std::max(0.5, std::min(2.0, Hb / Wb));
    s.slendernessFactor = 1.67 - 0.64 * s.gamma;
    s.confinementFactor = confinement == 4 ? 0.556 : 0.367;
    s.strengthTerm = 0.27 * std::pow(fbc, 0.7) * std::pow(fmc, 0.3);
    s.modulusTerm = 227.0 * s.slendernessFactor * s.strengthTerm;
    s.E_u = s.confinementFactor * s.modulusTerm;
    s.mu = 0.15;
    const double g = s.gamma, mu = s.mu;
    // For a square panel, gamma = 1 and mu = 0.15, the three terms are 2.225, 1.475 and 2.2625, so
    // LAMBDA = 5.9625.
    s.LAMBDA = g * g * g * (1.5 * mu + 2.0) + (1.5 * mu + 1.25) / g + (1.75 * mu + 2.0) * g;
    if (!(s.E_u > 0.0) || !std::isfinite(s.E_u)) return refuse("panel modulus E_u");
    // The drift is capped at 2 % of the net height, 6 cm for a 300 cm wall. The hinge points rely
    // on this cap: it keeps 0.02 H_b / u_u at 1 or more, so the last points do not fall before the
    // peak.
    s.u_u = std::min(s.V_n * s.LAMBDA / (s.E_u * thick), 0.02 * Hb);
    if (!(s.u_u > 0.0) || !std::isfinite(s.u_u)) return refuse("ultimate displacement u_u");

    // Residual strength.
    const double k = confinement == 2 ? 0.7 : 1.0;
    // The second limit holds V_r / V_n to at most 0.6. Without side confinement V_n is the sliding
    // term alone, so the ratio is exactly this limit.
    s.V_r = std::min(k * s.TAU_f * thick * Wb, 0.6 * s.V_n);
    if (!(s.V_r > 0.0) || !std::isfinite(s.V_r)) return refuse("residual strength V_r");

    // Equivalent strut (W_b > 0 keeps PHI below a right angle).
    s.PHI = std::atan(Hb / Wb);
    s.L_d = std::sqrt(Hb * Hb + Wb * Wb);
    s.W_d = thick;
    const double cosPhi = std::cos(s.PHI);
    if (!(cosPhi > 0.0)) return refuse("strut angle PHI");
    // Chosen so that the strut's lateral stiffness, E_d W_d² cos²(PHI) / L_d, equals the panel's
    // E_u t / LAMBDA, which is V_n / u_u whenever the drift cap does not govern.
    s.E_d = s.E_u * s.L_d / (s.LAMBDA * s.W_d * cosPhi * cosPhi);
    // The horizontal component of the strut force is V_n, hence the division; the lateral
    // displacement projects onto the strut axis, hence the multiplication below.
    s.FORCESFP = s.V_n / cosPhi;
    s.DISPSFP = s.u_u * cosPhi;

    // Catches overflow from finite but extreme input in values the earlier checks do not test
    // directly.
    for (double value : {s.E_d, s.FORCESFP, s.DISPSFP, s.L_d, s.f_bt, s.TAU_f, s.f_mbt})
        if (!std::isfinite(value)) return refuse("strut law");
    return s;
}

// Collects all text in r and sends it to out in one piece, on refusal as well as on success.
// Everything up to the refusal test must leave the strut, net size, colour, area and hinge alone,
// because the refusal line promises that.
void RCBRICKWALLSection::WriteBrickwallHingeReport(float grossWidth, float grossHeight, std::ostream& out)
{
    ReportText r;
    const std::string tag = GetTag();
    const auto nameLine = [&] { r.Value("磚牆名稱: ", tag); };
    r.Run('*', 48);
    r.Line("[磚牆]等值斜撐非線性塑鉸計算");
    r.Line("HINGE PROPERTIES OF BRICKWALL");
    nameLine();
    r.Line();
    r.Line("分析計算開始...");
    r.Line();

    brickLength = 21.0f;
    brickWidth = 10.1f;
    brickHeight = 5.5f;
    bedJoint = 1.0f;
    headJoint = 1.0f;
    mbtCoefficient = 0.45f;
    btCoefficient = 0.45f;

    const float netWidth = grossWidth - widthOffset;
    const float netHeight = grossHeight - heightOffset;
    std::string missing;
    const StrutOf<double> exact = ComputeStrut(netWidth, netHeight, missing);
    if (!missing.empty()) {
        // Nothing of a wall that cannot be computed reaches the section or its hinge.
        r.Line("No equivalent strut for " + tag + ": the " + missing + " has no usable value; nothing changed");
        r.Line();
        r.Run('*', 48);
        r.Line();
        r.Line();
        out << r.Str();
        return;
    }

    displayColor = {1.0f, 1.0f, 0.0f};
    W_b = netWidth;
    H_b = netHeight;
    // The printed figures come from this rounded copy, while the ratios for the hinge points
    // further down are taken from the unrounded result.
    strut = Rounded(exact);
    const Strut& s = strut;

    r.Line("===========(A)============");
    r.Line("=========磚牆尺寸=========");
    nameLine();
    r.Value("W_b = ", W_b, " (cm)");
    r.Value("H_b = ", H_b, " (cm) ");
    r.Value("Bond = ", BondLabel(bond));
    r.Value("tanTHETA = ", s.tanTHETA);
    r.Value("TAU_f = ", s.TAU_f);
    r.Value("f_mbt = ", s.f_mbt);
    r.Value("f_bt = ", s.f_bt);
    r.Run('=', 27);
    r.Line();

    r.Line("==============(B)=============");
    r.Line("======計算磚牆水平極限強度====");
    nameLine();
    r.Value("H_1 = ", s.H_1);
    r.Value("H_bp = ", s.H_bp);
    r.Value("H_2 = ", s.H_2);
    r.Value("Confinement = ", ConfinementLabel(confinement));
    r.Value("V_n  = ", s.V_n, " (kgf)");
    r.Run('=', 27);
    r.Line();

    r.Line("===========(C)============");
    r.Line("===計算磚牆水平極限位移===");
    nameLine();
    r.Value("gamma = ", s.gamma);
    r.Value("E_u = ", s.E_u);
    r.Value("mu = ", s.mu);
    r.Value("LAMBDA = ", s.LAMBDA);
    r.Value("u_u = ", s.u_u, " (cm)");
    r.Run('=', 27);
    r.Line();

    r.Line("===========(D)============");
    r.Line("===計算磚牆水平殘餘強度===");
    nameLine();
    r.Value("Confinement = ", confinement == 2 ? "台度磚牆!" : "非台度磚牆!");
    r.Value("V_r = ", s.V_r, " (kgf)");
    r.Run('=', 27);
    r.Line();

    r.Line("===========(E)============");
    r.Line("====磚牆等值斜撐之模擬====");
    nameLine();
    r.Value("PHI= ", s.PHI);
    r.Value("L_d = ", s.L_d);
    r.Value("W_d = ", s.W_d);
    r.Value("E_d = ", s.E_d);
    r.Value("P_d = ", s.FORCESFP, " (kgf)");
    r.Run('=', 27);
    r.Line();

    // ETABS axial hinge, displacements in units of DISPSFP and forces of FORCESFP.
    const float c = Stored(exact.V_r / exact.V_n);
    const float ultimate = Stored(0.02 * static_cast<double>(H_b) / exact.u_u);  // 0.02 H_b in units of u_u
    etabs.C_force = c;
    // ETABS displacements here leave out the elastic part. On a unit slope a force ratio c carries
    // an elastic displacement of c, so total displacement 2 becomes 2 - c, and D is reduced the
    // same way.
    etabs.C_disp = Stored(2.0 - exact.V_r / exact.V_n);
    etabs.D_disp = Stored(0.02 * static_cast<double>(H_b) / exact.u_u - exact.V_r / exact.V_n);
    // Keeps C from lying beyond D when the ultimate point comes before 2. With c = 0.6 and
    // ultimate = 1.5, C would be 1.4 and D is 0.9, so C moves back to 0.9; with ultimate = 7.5, C
    // stays at 1.4 and D is 6.9.
    if (etabs.C_disp >= etabs.D_disp) etabs.C_disp = etabs.D_disp;
    etabs.D_force = c;
    etabs.E_disp = etabs.D_disp;
    etabs.E_force = 0.0f;

    r.Line("===============(F)===============");
    r.Line("====[ETABS][P]等效斜撐塑鉸計算===");
    nameLine();
    r.Value("[ETABS][P] FORCESFP = ", s.FORCESFP);
    r.Value("[ETABS][P] DISPSFP = ", s.DISPSFP);
    r.Run('-', 24);
    r.Line("[P] Hinge Properties of Brickwall for ETABS");
    r.Line("  Points  Force/SF  Disp./SF ");
    r.Line("    A         0         0   ");
    r.Line("    B         1         0   ");
    // Force is printed before displacement to match the table heading, the reverse of the field
    // order in EtabsPoints.
    const auto point = [&](const char* name, float force, float disp) {
        r.Stream() << name << "     " << force << "    " << disp << '\n';
    };
    point("    C    ", etabs.C_force, etabs.C_disp);
    point("    D    ", etabs.D_force, etabs.D_disp);
    point("    E    ", etabs.E_force, etabs.E_disp);
    r.Run('-', 24);
    r.Run('=', 32);

    // Engine hinge: the strut's area into the section, its law into the axial hinge.
    const double area = static_cast<double>(s.W_d) * s.W_d;
    properties.resize(PropertyCount, 0.0);
    properties[A] = area;
    const double Ei = s.E_d;
    const double fy = s.FORCESFP / area;  // area = t² > 0, checked with t
    // Total displacements, unlike the ETABS points, as x, y pairs for B, C, D and E. With ultimate
    // = 7.5 and c = 0.6 this gives (1, 1), (2, 0.6), (7.5, 0.6), (7.5, 0).
    enginePoints = {1.0f, 1.0f, std::min(2.0f, ultimate), c, ultimate, c, ultimate, 0.0f};
    // The second half is the first with its signs reversed, so the law is the same in both
    // directions.
    for (std::size_t i = 0; i < 8; ++i) enginePoints[8 + i] = -enginePoints[i];
    std::array<double, 16> points{};
    std::copy(enginePoints.begin(), enginePoints.end(), points.begin());

    MaterialFlyweight* hinge = GetHingeMaterial(PT);
    const std::array<double, 2> modulusAndYield{Ei, fy};
    // Both writes pass the same checks on finite values, so either both land or neither does.
    HingeMaterials::WriteResult written =
        HingeMaterials::WriteFractureParameters(hinge, HingeMaterials::Ei, modulusAndYield);
    if (written == HingeMaterials::WriteResult::Written)
        written = HingeMaterials::WriteFractureParameters(hinge, HingeMaterials::Bx, points);

    r.Line("=============(G)============");
    r.Line("====KORVAL非線性材料設定====");
    nameLine();
    r.Run('-', 24);
    r.Line("[Fx] Hinge Properties of Brickwall for KORVAL");
    r.Value("  Ei = ", Ei);
    r.Value("  Fy = ", fy);
    r.Line("----");
    // The order must match enginePoints, with the mirrored branch starting at index 8, where the
    // separator is printed.
    static constexpr std::array<const char*, 16> Labels{
        "  Bx = ",  "  By = ",  "  Cx = ",  "  Cy = ",  "  Dx = ",  "  Dy = ",  "  Ex = ",  "  Ey = ",
        "  B'x = ", "  B'y = ", "  C'x = ", "  C'y = ", "  D'x = ", "  D'y = ", "  E'x = ", "  E'y = ",
    };
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        if (i == 8) r.Line("----");
        r.Value(Labels[i], points[i]);
    }
    r.Run('-', 24);
    // A failed write does not stop the report; the computed law is still printed, followed by the
    // reason. The name is built from the tag when there is no hinge to ask.
    if (written != HingeMaterials::WriteResult::Written)
        r.Line(HingeMaterials::Explain(written, hinge != nullptr ? hinge->GetTag() : HingeMaterials::Name(tag, PT)));
    r.Run('=', 32);
    r.Line();
    nameLine();
    r.Line("分析計算結束!!!");
    r.Line();
    r.Run('*', 48);
    r.Line();
    r.Line();

    lateralStrength = std::abs(s.V_n);
    out << r.Str();
}

std::unique_ptr<SectionFlyweight> RCBRICKWALLSection::Clone(const std::string& newTag) const
{
    // The constructor looks up or makes hinge materials under newTag, so cloning can add to the
    // material store. CopyCommon runs afterwards so that what it copies replaces the constructor's
    // starting values.
    auto clone = std::make_unique<RCBRICKWALLSection>(newTag, t, f_mc, f_bc, sigma_N, bond, confinement, widthOffset,
                                                      heightOffset);
    SectionRecord::CopyCommon(*this, *clone);
    return clone;
}

void RCBRICKWALLSection::SetOption(float value)
{
    if (!std::isfinite(value)) return;
    // Holds only until the next successful report, which overwrites H_b with the gross height less
    // the offset.
    H_b = value;
    BuildOutline();
}

// Touches only the colour and the P_T backbone; the strut results and the area from an earlier
// report stay, and running the report again writes the computed law back.
void RCBRICKWALLSection::MakeElastic()
{
    displayColor = {1.0f, 0.0f, 0.0f};
    HingeMaterials::WriteElasticBackbone(GetHingeMaterial(PT));
}
