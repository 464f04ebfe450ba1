/*
 * Turns section analysis results into report text and into backbones of hinge materials. Ratio
 * records a quantity without a value in a Missing and goes on with 0; WriteBackbone writes nothing
 * while that list has entries, so callers must pass the list along to keep placeholder zeros out
 * of a material. ColumnMomentBackbone and MomentHinge supply the points, fy and ratio it takes.
 * The listing functions read the material back, so they show what it holds, not what was computed.
 * Number format and locale stay those of the caller's stream.
 */
#include "school/HingeReportLines.h"

#include "records/MaterialFlyweight.h"
#include "school/HingeMaterials.h"
#include "school/RCSectionAnalysis.h"

#include <cmath>
#include <ostream>

namespace HingeReport {

// 13 + 3 + 12 = 28 characters wide, against 24 for NarrowHeader and 25 for EvenHeader; reports
// that are compared by text depend on the exact counts.
std::string WideHeader(char letter) { return std::string(13, '=') + '(' + letter + ')' + std::string(12, '='); }

std::string NarrowHeader(char letter) { return std::string(11, '=') + '(' + letter + ')' + std::string(10, '='); }

std::string EvenHeader(char letter) { return std::string(11, '=') + '(' + letter + ')' + std::string(11, '='); }

void WriteHeading(const SectionFlyweight& section, const char* kindLine, const char* titleLine, const char* shapeWord,
                  std::ostream& out)
{
    out << Stars << '\n'
        << kindLine << '\n'
        << titleLine << '\n'
        << NameLabel << section.GetTag() << '\n'
        << "斷面型式: " << shapeWord << '\n'
        << '\n'
        << "分析計算開始...\n"
        << '\n';
}

void WriteClosing(const SectionFlyweight& section, std::ostream& out)
{
    out << NameLabel << section.GetTag() << '\n' << "分析計算結束!!!\n" << '\n' << Stars << '\n' << '\n' << '\n';
}

// A NaN fails both comparisons and is therefore reported as no axial force.
const char* AxialStateWord(float P)
{
    if (P > 0.0f) return "[壓力Compression]";
    if (P < 0.0f) return "[拉力Tension]";
    return "[無軸力]";
}

// The two flags choose wording only: the caller must put the moment of the matching sign into
// values, and noAxial is not checked against values.P.
void WriteMomentStrength(const SectionFlyweight& section, const MomentStrength& values, bool positive, bool noAxial,
                         std::ostream& out)
{
    out << NameLabel << section.GetTag() << '\n';
    out << "軸力P = " << values.P << " (kgf) " << AxialStateWord(values.P) << '\n';
    if (noAxial) out << "[無軸力彎矩強度分析]\n";
    out << (positive ? "正彎矩Mn(+) = " : "負彎矩Mn(-) = ") << values.moment << " (kgf-cm)\n";
    out << "壓力鋼筋比RHOp = Asp/A_g = " << values.RHOp << '\n';
    out << "拉力鋼筋比RHO = As/A_g = " << values.RHO << '\n';
    out << "PHI = 0.003/x = " << values.PHI << '\n';
    out << Equals24 << '\n' << '\n';
}

void WriteShearStrength(const SectionFlyweight& section, const ShearStrength& values, bool noAxial, std::ostream& out)
{
    out << NameLabel << section.GetTag() << '\n';
    out << "P = " << values.P << " (kgf)" << AxialStateWord(values.P) << '\n';
    if (noAxial) out << "[無軸力剪力強度分析]\n";
    out << "SIGMA = P/(h*b) = " << values.SIGMA << " (kgf/cm^2)\n";
    out << "f_t = " << values.f_t << " (kgf/cm^2)\n";
    out << "THETA_p = " << values.THETA_p << '\n';
    out << "V_s = " << values.V_s << " (kgf)\n"
        << "V_c = " << values.V_c << " (kgf)\n"
        << "V_n = " << values.V_n << " (kgf)\n";
    out << Equals24 << '\n' << '\n';
}

void WriteColumnMomentTable(const char* code, float a, float b, std::ostream& out)
{
    out << Dashes24 << '\n' << '[' << code << "] Hinge Properties of RC Column for ETABS\n";
    out << "  Points  Momnet/SF  Rotation/SF \n";
    out << "    A         0         0   \n";
    out << "    B         1         0   \n";
    out << "    C         1        " << a << '\n';
    out << "    D         0        " << b << '\n';
    // E lies ten times as far out as D, so b = 0.02 prints 0.2.
    out << "    E         0        " << 10.0f * b << '\n';
    out << Dashes24 << '\n';
}

void WriteColumnShearTable(const char* code, float c, std::ostream& out)
{
    out << Dashes24 << '\n' << '[' << code << "] Hinge Properties of RC Column for ETABS\n";
    out << "  Points  Force/SF  Disp./SF \n";
    out << "    A         0         0   \n";
    out << "    B         1         0   \n";
    out << "    C         0        " << c << '\n';
    out << "    D         0        " << 10.0f * c << '\n';
    out << "    E         0        " << 10.0f * c << '\n';
    out << Dashes24 << '\n';
}

// The titles go out as they are, so they must bring their own line end and any opening dashes;
// only the closing lines are added here.
void WriteBeamHingeTable(const char* columnTitles, float a, float b, float c, std::ostream& out)
{
    out << columnTitles;
    out << "    A         0         0   \n";
    out << "    B         1         0   \n";
    out << "    C         1        " << a << '\n';
    out << "    D         " << c << "         " << a << '\n';
    out << "    E         " << c << "         " << b << '\n';
    out << Dashes24 << '\n' << Equals24 << '\n' << '\n';
}

// Accepts null, so callers can test a slot's material directly. A true result is what makes
// indexing the parameters up to NegEy (19) valid.
bool IsFractureHinge(const MaterialFlyweight* material)
{
    return material != nullptr && material->GetTypeWord() == HingeMaterials::FractureTypeWord &&
           material->GetParameters().size() == HingeMaterials::FractureParameterCount;
}

// The linear search keeps the order in which quantities were first met, which Text relies on for
// its wording.
void Missing::Add(const std::string& name)
{
    for (const auto& known : names)
        if (known == name) return;
    names.push_back(name);
}

void Missing::Add(const RCSectionCheck& check)
{
    for (const auto& name : check.missing) Add(name);
    // Without this entry an unusable check that names nothing would leave the list empty, and
    // WriteBackbone would take its results as complete.
    if (!check.usable && check.missing.empty()) Add("analysis");
}

void Missing::Add(const Missing& other)
{
    for (const auto& name : other.names) Add(name);
}

std::string Missing::Text() const
{
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Callers may chain results without testing each one: a failure yields 0 and an entry in missing,
// and a later division by that 0 adds its own name as well.
double Ratio(double numerator, double denominator, const std::string& quantity, Missing& missing)
{
    if (denominator == 0.0 || !std::isfinite(denominator) || !std::isfinite(numerator)) {
        missing.Add(quantity);
        return 0.0;
    }
    const double quotient = numerator / denominator;
    // The points are stored as floats, so a quotient such as 1e300, finite as a double but beyond
    // the float range, counts as having no value.
    if (!std::isfinite(quotient) || !std::isfinite(static_cast<float>(quotient))) {
        missing.Add(quantity);
        return 0.0;
    }
    return quotient;
}

// Unlike Ratio this leaves no trace of a replaced value, so what must be reported has to pass
// through Ratio first.
float Finite(double value)
{
    const auto stored = static_cast<float>(value);
    return std::isfinite(stored) ? stored : 0.0f;
}

Points ColumnMomentBackbone(double MSF, double L, double EI_c, double a, double b, double D_y, double D_s, double D_a,
                            Missing& missing)
{
    // The negated comparison also catches NaN drifts. The brittle hinge keeps full strength to
    // 1.005 and drops to zero at 1.01; it needs no yield rotation, so nothing is added to missing
    // even if EI_c is 0.
    if (!(D_y < D_s)) return {1.0f, 1.0f, 1.005f, 1.0f, 1.01f, 0.0f, 10.0f, 0.0f};
    // With EI_c = 0 this gives 0, and the divisions by thetaY below then add "theta_y" after
    // "EI_c".
    const double thetaY = Ratio(MSF * L, 3.0 * EI_c, "EI_c", missing);
    const double Cx = 1.0 + Ratio(a, thetaY, "theta_y", missing);
    // With thetaY = 0.005, a = 0.01 and b = 0.02, C lies at 1 + 2 = 3 and D at 1 + 4 = 5, so E is
    // at 50. If D_s > D_a, b is not used: D moves to 3.005 and E to 30.05.
    const double Dx = D_s > D_a ? Cx + 0.005 : 1.0 + Ratio(b, thetaY, "theta_y", missing);
    return {1.0f, 1.0f, Finite(Cx), 1.0f, Finite(Dx), 0.0f, Finite(10.0 * Dx), 0.0f};
}

MomentHingeValues MomentHinge(bool endI, double Mn_pos, double Mn_neg, double modulus, const std::string& modulusName,
                              const Missing& positiveMissing, const Missing& negativeMissing)
{
    MomentHingeValues values;
    values.missing.Add(positiveMissing);
    values.missing.Add(negativeMissing);
    // The strength of the end's own sign sets fy, and the other is expressed as a multiple of it.
    // At end i with Mn_neg = 100 and Mn_pos = 200, fy is 100 / modulus and ratio is 2, so
    // WriteBackbone doubles the opposite branch. An own strength of 0 leaves no ratio and is named
    // as missing.
    const double own = endI ? Mn_neg : Mn_pos;
    const double other = endI ? Mn_pos : Mn_neg;
    values.fy = Ratio(own, modulus, modulusName, values.missing);
    values.ratio = Ratio(other, own, endI ? "Mn_neg" : "Mn_pos", values.missing);
    return values;
}

std::string MaterialName(const SectionFlyweight& section, SectionFlyweight::HingeSlot slot)
{
    const MaterialFlyweight* material = section.GetHingeMaterial(slot);
    // Prefers the tag of the record actually set, which can differ from the built name; the built
    // name lets reports speak of an empty slot.
    return material != nullptr ? material->GetTag() : HingeMaterials::Name(section.GetTag(), slot);
}

double PoissonOf(const SectionFlyweight& section, SectionFlyweight::HingeSlot slot, Missing& missing)
{
    const MaterialFlyweight* material = section.GetHingeMaterial(slot);
    if (!IsFractureHinge(material)) {
        missing.Add("Nu of " + MaterialName(section, slot));
        return 0.0;
    }
    return material->GetParameters()[HingeMaterials::Nu];
}

// The results of the writes are dropped, so a refused modulus (not finite, or a yielding slot with
// another kind of record) leaves the old value without a message.
void SetHingeModulus(SectionFlyweight& section, double modulus,
                     std::initializer_list<SectionFlyweight::HingeSlot> yielding)
{
    const std::array<double, 1> value{modulus};
    for (int index = 0; index < SectionFlyweight::HingeSlotCount; ++index) {
        const auto slot = static_cast<SectionFlyweight::HingeSlot>(index);
        MaterialFlyweight* material = section.GetHingeMaterial(slot);
        if (material == nullptr) continue;
        bool yields = false;
        for (const auto candidate : yielding) yields = yields || candidate == slot;
        if (yields)
            HingeMaterials::WriteFractureParameters(material, HingeMaterials::Ei, value);
        else
            HingeMaterials::WriteParameter(material, 0, modulus);
    }
}

void WriteBackbone(SectionFlyweight& section, SectionFlyweight::HingeSlot slot, double fy, const Points& positive,
                   const Points& negative, double ratio, const Missing& missing, std::ostream& out)
{
    const std::string name = MaterialName(section, slot);
    MaterialFlyweight* material = section.GetHingeMaterial(slot);
    // The kind is tested before the missing quantities, so a slot with the wrong record reports
    // that reason alone, even when values are lacking too.
    if (!IsFractureHinge(material)) {
        const auto why =
            material == nullptr ? HingeMaterials::WriteResult::NoMaterial : HingeMaterials::WriteResult::NotFracture;
        out << HingeMaterials::Explain(why, name) << '\n';
        return;
    }
    if (!missing.Empty()) {
        out << name << " left unchanged: missing " << missing.Text() << '\n';
        return;
    }
    // One write from fy to E'y, all or nothing, carrying Nu and Ufac over as they are.
    const std::vector<double> current = material->GetParameters();
    // Nineteen values for positions 1 to 19. Subtracting Fy turns a parameter position into an
    // index here: Nu goes to 1, Ufac to 2, Bx to 3 and NegBx to 11, so the last point lands at 18.
    std::array<double, HingeMaterials::FractureParameterCount - HingeMaterials::Fy> values{};
    values[0] = fy;
    values[HingeMaterials::Nu - HingeMaterials::Fy] = current[HingeMaterials::Nu];
    values[HingeMaterials::Ufac - HingeMaterials::Fy] = current[HingeMaterials::Ufac];
    for (std::size_t i = 0; i < 8; ++i) {
        values[HingeMaterials::Bx - HingeMaterials::Fy + i] = positive[i];
        // The negative branch arrives with positive coordinates and gets its sign here: with ratio
        // 2 a point at 1.005 becomes -2.01. A coordinate of 0 would give -0, which prints with a
        // sign; adding 0.0 makes it plain 0.
        values[HingeMaterials::NegBx - HingeMaterials::Fy + i] = -ratio * negative[i] + 0.0;  // no negative zero
    }
    const auto result = HingeMaterials::WriteFractureParameters(material, HingeMaterials::Fy, values);
    // Can still be refused after the tests above, for instance when fy or ratio is not finite; the
    // material then keeps all its old values.
    if (result != HingeMaterials::WriteResult::Written) out << HingeMaterials::Explain(result, name) << '\n';
}

void WriteMaterialParameters(const SectionFlyweight& section, SectionFlyweight::HingeSlot slot, std::string_view title,
                             std::string_view separator, std::ostream& out)
{
    static constexpr std::array<const char*, 8> Positive{
        "  Bx = ", "  By = ", "  Cx = ", "  Cy = ", "  Dx = ", "  Dy = ", "  Ex = ", "  Ey = "};
    static constexpr std::array<const char*, 8> Negative{
        "  B'x = ", "  B'y = ", "  C'x = ", "  C'y = ", "  D'x = ", "  D'y = ", "  E'x = ", "  E'y = "};
    out << title << '\n';
    const MaterialFlyweight* material = section.GetHingeMaterial(slot);
    // Must come before the parameters are indexed, since another kind of record may hold fewer
    // than twenty. The closing dashes are written on this path too, so the listing keeps its
    // shape.
    if (!IsFractureHinge(material)) {
        const auto why =
            material == nullptr ? HingeMaterials::WriteResult::NoMaterial : HingeMaterials::WriteResult::NotFracture;
        out << HingeMaterials::Explain(why, MaterialName(section, slot)) << '\n' << Dashes24 << '\n';
        return;
    }
    const std::vector<double> p = material->GetParameters();
    out << "  Ei = " << p[HingeMaterials::Ei] << '\n'
        << "  Fy = " << p[HingeMaterials::Fy] << '\n'
        << separator << '\n';
    for (std::size_t i = 0; i < 8; ++i) out << Positive[i] << p[HingeMaterials::Bx + i] << '\n';
    out << separator << '\n';
    for (std::size_t i = 0; i < 8; ++i) out << Negative[i] << p[HingeMaterials::NegBx + i] << '\n';
    out << Dashes24 << '\n';
}

void WriteMaterialBlock(const SectionFlyweight& section, SectionFlyweight::HingeSlot slot, const char* label,
                        std::ostream& out)
{
    // The title is a temporary string seen through a string_view; it lives until the call returns,
    // so WriteMaterialParameters must not keep the view.
    WriteMaterialParameters(section, slot, std::string("[") + label + "] Fracture02 Material of RC Column for KORVAL",
                            "----", out);
}

void WriteMaterialListing(const SectionFlyweight& section, char letter,
                          std::initializer_list<std::pair<SectionFlyweight::HingeSlot, const char*>> materials,
                          std::ostream& out)
{
    out << WideHeader(letter) << '\n'
        << "====KORVAL非線性材料設定====\n"
        << NameLabel << section.GetTag() << '\n'
        << Dashes24 << '\n';
    bool first = true;
    for (const auto& [slot, label] : materials) {
        // The empty line goes before each block but the first, so none is left between the last
        // block and the closing equals.
        if (!first) out << '\n';
        first = false;
        WriteMaterialBlock(section, slot, label, out);
    }
    out << Equals24 << '\n' << '\n';
}

}  // namespace HingeReport
