#pragma once

#include "records/SectionFlyweight.h"
#include "school/RCModuli.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// A reinforced-concrete shear wall, type word "RC_SHEARWALL_SECTION", treated as an equivalent
// wide column: a wall of length lw with a boundary element at each end (the top one t2 wide and
// tf long, the bottom one t2b wide and tfb long) and a web tw thick between them. Local y runs
// along the wall (bending in the wall plane is about z), local z across it. Units are fixed: cm,
// kgf, kgf/cm², kgf-cm; the entered values are never converted, only the eight properties are.
//
// Construction: parent "GUI_PARENT_SECTION_NONE", colour (0, 1, 1), outline, properties with the
// factors 1, 0.5, 0.5, 1, 1, 1, 0.4, 0.4 (a cracked wall), kept copy; E_c = 15000 sqrt(f_c),
// mu 0.17; the nine hinge materials named after the tag, found in the material store or made
// there: Fracture02 for Mz_i, Mz_j and Vy_i (Ei = E_c, fy = f_c, Nu 0.17, Ufac 1, the elastic
// backbone; flexural hinges at both ends, one shear hinge), Elastic for the six others (E = E_c,
// Nu 0.17). A record already in the store is used unchanged.
//
// Properties (y from the bottom face, web length w = lw - tf - tfb, its share taken at lw/2):
//   A = tf t2 + tfb t2b + w tw, centroid yc, Iz by parallel axes, Iy = tf t2³/12 + tfb t2b³/12 +
//   w tw³/12, J = Σ k a b³, Sz = Iz / max(lw - yc, yc), Sy = Iy / max(t2, t2b)/2, Avy = lw tw,
//   Avz = 5/6 (tf t2 + tfb t2b). A_g = A, I_g = Iz.
//
// Model-file lines (Write), numbers in six significant digits, each ending with a line end:
//   GUI_Section RC_SHEARWALL_SECTION <tag> <nine hinge materials> <surface> lw t2 tf tw t2b tfb
//       f_c H Hn mu db_sz f_y dbh_sz f_yh nh dbv_sz f_yv nv <parent>            (32 tokens)
//   GUI_SECTION_PROPERTY_FACTOR <tag> <eight factors, each followed by a blank>
//   GUI_REBAR <tag> top left size fy area diameter radius          (one per bar, in list order)
//   GUI_SECTION_DISPLAY_COLOR <tag> <red, green, blue, each followed by two blanks>
//   Section  BCSection03 <tag> <nine hinge materials> <surface> <eight property x factor>
// An empty slot is written "0"; an empty designation "-" so the line keeps its token count.
//
// Moment analyses (CalcPositiveMoment ... CalcNegativeYieldMoment) balance the axial force P
// (compression positive) by a bounded neutral-axis search: concrete block 0.85 f_c beta1 over the
// compressed area, bars by strain compatibility, the ultimate ones with 0.003 at the compression
// face, the first-yield ones with the deepest bar at f_y / E_s. Positive compresses the top
// element. When no neutral axis balances P, or the first-yield profile has no deepest bar below
// the axis, the analysis writes one line naming itself to the given stream, stores zero results
// and marks Analysis() unusable. No result is ever NaN or infinite.
//
// Hinge report (WriteShearwallHingeReport, P in kgf): flexural and shear backbones of the wall
// bent in double curvature over H, the ETABS M3 and V2 tables, and the Fracture02 parameters of
// Mz_i = Mz_j and Vy_i. The three bar designations and every divisor are checked first; a wall
// that cannot be computed gets its header and one line naming the field, and nothing changes.
// A hinge material that is not a Fracture02 record with twenty parameters is left unchanged and
// the report says so.
//
// Ownership: the section owns its bars; a clone holds copies of equal value.
class RCSHEARWALLSection final : public SectionFlyweight {
public:
    static constexpr const char* TypeWord = "RC_SHEARWALL_SECTION";
    static constexpr std::array<double, PropertyCount> CrackedFactors{1.0, 0.5, 0.5, 1.0, 1.0, 1.0, 0.4, 0.4};

    // Whether the last analysis gave a usable result, and if not, why.
    struct AnalysisCheck {
        bool usable = true;
        std::string missing;  // the quantity without a value ("neutral axis", "dmax - c")
    };

    // Everything the hinge report derives, in the order it derives it (kgf, cm, rad).
    struct HingeReport {
        float db = 0, dbh = 0, dbv = 0;
        float phiu = 0, phiy = 0;
        float Vy = 0, Ds_y = 0, Df_y = 0, Aw = 0, aw = 0, u = 0, d = 0, Dslip_y = 0, Dy = 0;
        float Vfu = 0, Ds_fu = 0, Df_fu = 0, lp = 0, Dp_fu = 0, Dslip_fu = 0, Dfu = 0;
        float Vfp = 0, Dfp = 0;
        float MomentSF = 0, RotationSF = 0, dm = 0, em = 0;
        float Vscr1 = 0, Vscr2 = 0, Vscr = 0, Ds_cr = 0, Df_cr = 0, Dslip_cr = 0, Dscr = 0;
        float Astr = 0, zeta = 0, lh = 0, theta = 0, rh = 0, rv = 0, Kh_bar = 0, Kv_bar = 0, Fh_bar = 0, Fv_bar = 0,
              Ath = 0, Atv = 0, Fyh = 0, Fyv = 0, Kh = 0, Kv = 0, Vsu = 0;
        float Fh = 0, Fv = 0, strainh = 0, strainv = 0, strain0 = 0, straind = 0, strainr = 0, gammavh = 0, Ds_u = 0,
              Df_su = 0, Dslip_su = 0, Dsu = 0;
        float Vsp = 0, Dsp = 0;
        float ForceSF = 0, DispSF = 0, cm = 0, fm = 0;
        float EI_eff = 0;
    };

    RCSHEARWALLSection(std::string tag, double lw, double t2, double tf, double tw, double t2b, double tfb, double f_c);

    void InitProperties() override {}
    void BuildOutline() override;
    void ComputeProperties() override;
    void Write(std::ostream& out) const override;
    void WriteShearwallHingeReport(float P, std::ostream& out) override;
    std::unique_ptr<SectionFlyweight> Clone(const std::string& newTag) const override;
    // Red; Mz_i, Mz_j and Vy_i get the elastic backbone back (E, fy, Nu, Ufac unchanged).
    void MakeElastic() override;
    // Green; only Vy_i gets the elastic backbone back.
    void RemoveShearFailure() override;

    // Nominal (0.003 at the compression face) and first-yield moments under P; positive
    // compresses the top element. The stream, when given, receives the line of a failed search.
    void CalcPositiveMoment(std::ostream* report = nullptr);
    void CalcNegativeMoment(std::ostream* report = nullptr);
    void CalcPositiveYieldMoment(std::ostream* report = nullptr);
    void CalcNegativeYieldMoment(std::ostream* report = nullptr);
    const AnalysisCheck& Analysis() const { return check_; }

    // Adds a copy of the bar to the longitudinal bars.
    void AddRebar(const Rebar& bar);

    // Dimensions, cm.
    double lw;   // wall length
    double t2;   // width of the top boundary element
    double tf;   // its length along the wall
    double tw;   // web thickness
    double t2b;  // width of the bottom boundary element
    double tfb;  // its length along the wall

    // Entered values.
    float f_c;           // concrete strength f'c
    float H = 0.0f;      // wall height, cm
    float Hn = 0.0f;     // second height, kept and written only
    float mu = 0.17f;    // Poisson's ratio of the concrete
    std::string db_sz;   // designation of the longitudinal bars ("#3" ... "#18")
    float f_y = 0.0f;    // their yield strength
    std::string dbh_sz;  // horizontal web bars
    float f_yh = 0.0f;
    float nh = 0.0f;     // number of horizontal web bars
    std::string dbv_sz;  // vertical web bars
    float f_yv = 0.0f;
    float nv = 0.0f;

    // Constants.
    float E_s = RCModuli::SteelModulus;
    float E_c = 0.0f;
    float PI = 3.1415925f;
    float A_g = 0.0f;
    float I_g = 0.0f;
    float P = 0.0f;  // axial force of the analyses, compression positive

    // Results of the moment analyses.
    float beta1 = 0.0f;
    float c = 0.0f;   // neutral-axis depth from the compression face
    float Cc = 0.0f;  // concrete force
    float Cs = 0.0f;  // compression-bar forces
    float T = 0.0f;   // tension-bar forces
    float Mn_pos = 0.0f;
    float Mn_neg = 0.0f;
    float My_pos = 0.0f;
    float My_neg = 0.0f;
    float Asp = 0.0f;  // bars above the neutral axis
    float As = 0.0f;   // the others
    float RHOp = 0.0f;
    float RHO = 0.0f;
    float PHI = 0.0f;  // curvature, 1/cm
    int trials = 0;    // trials of the last search

    // Results of the last hinge report.
    HingeReport hinge;

private:
    enum class Face { Top, Bottom };
    void CalcMoment(Face face, bool firstYield, float& moment, const char* name, std::ostream* report);
    // Compressed concrete area of the depth from the face.
    double CompressionArea(Face face, double depth) const;

    AnalysisCheck check_;
};
