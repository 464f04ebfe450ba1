#pragma once

#include "records/SectionFlyweight.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MaterialFlyweight;
struct RCSectionCheck;

// Pieces shared by the hinge-property reports of the school-building sections: the fixed lines,
// the guarded arithmetic that names what a hinge backbone lacks, the checked write of a backbone
// into a Fracture02 hinge material and the listing of such a material.
//
// A report collects, per hinge, the quantities without a value (Missing); WriteBackbone then
// writes fy and the sixteen points only into a Fracture02 record with twenty parameters and only
// when nothing is missing, and otherwise writes one line saying why the material was left:
//   "<material> is not a Fracture02 material with twenty parameters: left unchanged"
//   "<material> is missing: nothing written"
//   "<material> left unchanged: missing <quantity>, <quantity>"
// Nu and Ufac of a material are never written.
namespace HingeReport {

using Points = std::array<float, 8>;  // Bx, By, Cx, Cy, Dx, Dy, Ex, Ey of one branch, normalised

inline constexpr const char* Stars = "************************************************";  // 48
inline constexpr const char* Equals24 = "========================";
inline constexpr const char* Dashes24 = "------------------------";
inline constexpr const char* NameLabel = "斷面名稱: ";

// A report built whole in the classic locale before it reaches its stream: lines of text,
// runs of one character, labelled values, each ended by a line end.
class ReportText {
public:
    ReportText() { text_.imbue(std::locale::classic()); }

    void Line(std::string_view line = {}) { text_ << line << '\n'; }
    void Run(char c, int count) { text_ << std::string(static_cast<std::size_t>(count), c) << '\n'; }
    template <typename T>
    void Value(std::string_view label, T value, std::string_view unit = {})
    {
        text_ << label << value << unit << '\n';
    }
    std::ostream& Stream() { return text_; }
    std::string Str() const { return text_.str(); }

private:
    std::ostringstream text_;
};

// "=============(A)============"
std::string WideHeader(char letter);
// "===========(B)=========="
std::string NarrowHeader(char letter);
// "===========(C)==========="
std::string EvenHeader(char letter);

// The opening of a report: the stars, the kind and title lines, the section name,
// "斷面型式: <shape>", an empty line, "分析計算開始..." and an empty line.
void WriteHeading(const SectionFlyweight& section, const char* kindLine, const char* titleLine, const char* shapeWord,
                  std::ostream& out);
// The close of a report: the section name, "分析計算結束!!!", the stars between empty lines.
void WriteClosing(const SectionFlyweight& section, std::ostream& out);

// What a moment-strength section of a report shows.
struct MomentStrength {
    float P = 0.0f;       // axial force, kgf
    float moment = 0.0f;  // Mn(+) or Mn(-), kgf-cm
    float RHOp = 0.0f;
    float RHO = 0.0f;
    float PHI = 0.0f;
};
// The lines of a moment-strength section after its header and title: the section name, the axial
// force and its state, "[無軸力彎矩強度分析]" for the run without axial force, the moment
// ("正彎矩Mn(+)" or "負彎矩Mn(-)"), the two steel ratios, the curvature and the closing equals.
void WriteMomentStrength(const SectionFlyweight& section, const MomentStrength& values, bool positive, bool noAxial,
                         std::ostream& out);

// What a shear-strength section of a report shows.
struct ShearStrength {
    float P = 0.0f;
    float SIGMA = 0.0f;
    float f_t = 0.0f;
    float THETA_p = 0.0f;
    float V_s = 0.0f;
    float V_c = 0.0f;
    float V_n = 0.0f;
};
// The lines of a shear-strength section after its header and title: the section name, P and its
// state, "[無軸力剪力強度分析]" for the run without axial force, SIGMA, f_t, THETA_p, V_s, V_c, V_n
// and the closing equals.
void WriteShearStrength(const SectionFlyweight& section, const ShearStrength& values, bool noAxial, std::ostream& out);

// The ETABS table of a column's moment hinge between dashes, "[<code>] Hinge Properties of RC
// Column for ETABS": B at (1, 0), C at (1, a), D at (0, b), E at (0, 10 b).
void WriteColumnMomentTable(const char* code, float a, float b, std::ostream& out);
// The ETABS table of a column's shear hinge between dashes: B at (1, 0), C at (0, c), D and E at
// (0, 10 c).
void WriteColumnShearTable(const char* code, float c, std::ostream& out);

// The points of a beam hinge table under its column titles: B at (1, 0), C at (1, a), D at (c, a),
// E at (c, b), then the closing dashes and equals.
void WriteBeamHingeTable(const char* columnTitles, float a, float b, float c, std::ostream& out);

// "[壓力Compression]" for P > 0, "[拉力Tension]" for P < 0, "[無軸力]" otherwise.
const char* AxialStateWord(float P);

// A "Fracture02" record with its twenty parameters.
bool IsFractureHinge(const MaterialFlyweight* material);

// The quantities a hinge backbone lacks, in the order met, each once.
struct Missing {
    std::vector<std::string> names;

    void Add(const std::string& name);
    // The check's missing quantities; "analysis" for an unusable check that names none.
    void Add(const RCSectionCheck& check);
    void Add(const Missing& other);
    bool Empty() const { return names.empty(); }
    // "spacing, D_y"
    std::string Text() const;
};

// numerator / denominator, or 0 with the quantity named when the quotient has no float value.
double Ratio(double numerator, double denominator, const std::string& quantity, Missing& missing);
// The value as a float, 0 when it has none.
float Finite(double value);

// The backbone of a column's moment hinge in multiples of the yield rotation theta_y =
// MSF L / (3 EI_c): C at 1 + a / theta_y; D at the plastic rotation b beyond yield, as the hinge
// table prints it, so always after C (b >= a; a law whose D came before C would keep C's
// strength), or just past C (C + 0.005) when the shear fails first (D_s > D_a); E at 10 D. Yield
// at or past shear failure (D_y >= D_s, or drifts not in order) gives a brittle hinge.
Points ColumnMomentBackbone(double MSF, double L, double EI_c, double a, double b, double D_y, double D_s, double D_a,
                            Missing& missing);

// What the moment hinge at one end of a member carries: fy = Mn over the factored section modulus
// and the ratio scaling the backbone's other branch, with what both lack (the two backbones'
// missing quantities first). End i rests on Mn(-), end j on Mn(+).
struct MomentHingeValues {
    double fy = 0.0;
    double ratio = 0.0;
    Missing missing;
};
MomentHingeValues MomentHinge(bool endI, double Mn_pos, double Mn_neg, double modulus, const std::string& modulusName,
                              const Missing& positiveMissing, const Missing& negativeMissing);

// The slot's material tag, or the name the slot's material would have when the slot is empty.
std::string MaterialName(const SectionFlyweight& section, SectionFlyweight::HingeSlot slot);
// Poisson's ratio of the slot's Fracture02 hinge, or 0 with "Nu of <material>" named.
double PoissonOf(const SectionFlyweight& section, SectionFlyweight::HingeSlot slot, Missing& missing);

// The modulus into parameter 0 of every hinge material that is set: into the yielding slots only
// when they hold Fracture02 records, into the others whatever they hold.
void SetHingeModulus(SectionFlyweight& section, double modulus,
                     std::initializer_list<SectionFlyweight::HingeSlot> yielding);

// fy, the positive branch and the negative one scaled by -ratio (no negative zero) into the
// slot's material, or one line saying why not (see above).
void WriteBackbone(SectionFlyweight& section, SectionFlyweight::HingeSlot slot, double fy, const Points& positive,
                   const Points& negative, double ratio, const Missing& missing, std::ostream& out);

// One material: the title line, Ei, Fy, the separator, the eight points of the positive branch,
// the separator, those of the negative branch and the closing dashes, read back from the material;
// for a slot without a Fracture02 record the reason in place of the parameters.
void WriteMaterialParameters(const SectionFlyweight& section, SectionFlyweight::HingeSlot slot, std::string_view title,
                             std::string_view separator, std::ostream& out);
// One material of a listing: "[<label>] Fracture02 Material of RC Column for KORVAL", Ei, Fy,
// the sixteen points read back from the material, the closing dashes; for a slot without a
// Fracture02 record the reason in place of the parameters.
void WriteMaterialBlock(const SectionFlyweight& section, SectionFlyweight::HingeSlot slot, const char* label,
                        std::ostream& out);
// A lettered listing of materials: the wide header, "====KORVAL非線性材料設定====", the section
// name, dashes, the blocks separated by empty lines, the closing equals and an empty line.
void WriteMaterialListing(const SectionFlyweight& section, char letter,
                          std::initializer_list<std::pair<SectionFlyweight::HingeSlot, const char*>> materials,
                          std::ostream& out);

}  // namespace HingeReport
