#pragma once

#include "records/SectionFlyweight.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

// A brick infill wall, type word "RC_BRICKWALL_SECTION", modelled as one equivalent diagonal
// strut: a truss member whose area is the square of the wall thickness and whose axial hinge
// (P_T, Fracture02) carries the strut's force-deformation law. Units are fixed: cm, kgf, kgf/cm².
// The entered values are never converted with the model's units; only the eight properties are.
//
// Construction: parent "GUI_PARENT_SECTION_NONE", colour (0, 1, 1), W_b = H_b = 100, outline,
// properties zero but A = t², factors one, kept copy; E_c = 15000 sqrt(f_mc); the nine hinge
// materials named after the tag, found in the material store or made there: Elastic for the
// eight moment and shear slots (E = E_c, Nu 0.15), Fracture02 for P_T (Ei = E_c, fy = f_mc,
// Nu 0.15, Ufac 1, the elastic backbone). A record already in the store is used unchanged.
//
// Model-file lines (Write), numbers in six significant digits:
//   GUI_Section RC_BRICKWALL_SECTION <tag> <nine hinge materials> <surface> t f_mc f_bc sigma_N
//       bond confinement widthOffset heightOffset <parent>                    (22 fields)
//   GUI_SECTION_DISPLAY_COLOR <tag> <red, green, blue, each followed by two blanks>
//   Section  BCSection03 <tag> <nine hinge materials> <surface> <eight property x factor>
// An empty slot is written "0".
//
// Strut report (WriteBrickwallHingeReport, gross panel width and height, cm): net W_b, H_b =
// gross less the offsets; shear-bond and bed-joint strengths, the lateral strength V_n by the
// confinement, the ultimate drift u_u, the residual strength V_r and the strut modulus E_d; then
// the axial hinge for ETABS (scale factors FORCESFP, DISPSFP and points A to E) and for the
// engine: A := t², P_T gets Ei = E_d, fy = FORCESFP / A and the points B (1, 1),
// C (min(2, 0.02 H_b / u_u), V_r / V_n), D (0.02 H_b / u_u, V_r / V_n), E (D's drift, 0) and their
// mirror; Nu and Ufac stay. Colour (1, 1, 0); the lateral-strength field := |V_n|.
// A bond outside 1 to 3 is laid and computed as a stretcher bond (4).
// The report refuses a wall it cannot compute (a thickness, net width or height or strength that
// is not positive, a confinement outside 2 to 5, a lateral or residual strength that is not
// positive, anything without a finite value): it writes a line naming the quantity and changes
// nothing. A P_T that is not a Fracture02 material with twenty parameters is left unchanged and
// the report says so; the area is set all the same.
class RCBRICKWALLSection final : public SectionFlyweight {
public:
    static constexpr const char* TypeWord = "RC_BRICKWALL_SECTION";

    // What one strut computation gives, in the order the report derives it. The computation
    // runs in double precision (StrutOf<double>); the section keeps it rounded to floats.
    template <typename Real>
    struct StrutOf {
        Real tanTHETA = 0;  // slope of the stepped bed-joint crack
        Real TAU_f = 0;     // shear-bond strength of the mortar joints, kgf/cm²
        Real f_mbt = 0;     // tensile strength across the bed joints
        Real f_bt = 0;      // tensile strength of the bricks
        Real H_1 = 0;
        Real H_bp = 0;
        Real H_2 = 0;
        Real gamma = 0;  // H_b / W_b held within 0.5 to 2
        Real slendernessFactor = 0;
        Real confinementFactor = 0;
        Real strengthTerm = 0;
        Real modulusTerm = 0;
        Real E_u = 0;  // lateral stiffness modulus of the panel
        Real E_d = 0;  // modulus of the equivalent strut
        Real mu = 0;
        Real LAMBDA = 0;
        Real u_u = 0;       // ultimate lateral displacement, cm
        Real V_r = 0;       // residual lateral strength, kgf
        Real PHI = 0;       // strut angle from the horizontal, rad
        Real L_d = 0;       // strut length, cm
        Real W_d = 0;       // strut width, cm
        Real FORCESFP = 0;  // yield force of the strut, kgf
        Real DISPSFP = 0;   // yield-scale displacement along the strut, cm
        Real V_n = 0;       // lateral strength, kgf
    };
    using Strut = StrutOf<float>;
    // The ETABS axial hinge: points C to E as (displacement / DISPSFP, force / FORCESFP).
    struct EtabsPoints {
        float C_disp = 0.0f;
        float C_force = 0.0f;
        float D_disp = 0.0f;
        float D_force = 0.0f;
        float E_disp = 0.0f;
        float E_force = 0.0f;
    };

    RCBRICKWALLSection(std::string tag, float t, float f_mc, float f_bc, float sigma_N, std::int32_t bond,
                       std::int32_t confinement, float widthOffset, float heightOffset);

    void InitProperties() override {}
    void BuildOutline() override;
    void ComputeProperties() override;
    void Write(std::ostream& out) const override;
    void WriteBrickwallHingeReport(float grossWidth, float grossHeight, std::ostream& out) override;
    std::unique_ptr<SectionFlyweight> Clone(const std::string& newTag) const override;
    // The net height (a finite value; anything else is ignored), then the outline.
    void SetOption(float value) override;
    // Red; P_T gets the elastic backbone back (Ei, fy, Nu, Ufac and the other hinges unchanged).
    void MakeElastic() override;

    // Entered values.
    float t;                   // wall thickness, cm
    float f_mc;                // mortar compressive strength
    float f_bc;                // brick compressive strength
    float sigma_N;             // normal stress in the wall (compression positive)
    std::int32_t bond;         // 1 English, 2 Flemish, 3 two stretcher courses to one header, 4 stretcher
    std::int32_t confinement;  // 2 windowsill wall, 3 wing wall, 4 four sides, 5 no side confinement
    float W_b = 100.0f;        // net width, cm
    float H_b = 100.0f;        // net height, cm
    float widthOffset;         // taken from the gross width, cm
    float heightOffset;        // taken from the gross height, cm

    // Brick and joint sizes (cm) and the strength coefficients, set before every strut computation.
    float brickLength = 21.0f;
    float brickWidth = 10.1f;
    float brickHeight = 5.5f;
    float bedJoint = 1.0f;
    float headJoint = 1.0f;
    float mbtCoefficient = 0.45f;  // on f_mbt
    float btCoefficient = 0.45f;   // on f_bt

    // Results of the last report.
    Strut strut;
    EtabsPoints etabs;
    std::array<float, 16> enginePoints{};  // Bx, By, ... Ey, then B'x, B'y, ... E'y

    float E_c = 0.0f;  // 15000 sqrt(f_mc), the starting modulus of new hinge materials

private:
    // The strut of the net width and height, or the name of the quantity that has no usable value.
    StrutOf<double> ComputeStrut(float netWidth, float netHeight, std::string& missing) const;
};
