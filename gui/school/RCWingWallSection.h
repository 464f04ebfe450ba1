#pragma once

#include "records/SectionFlyweight.h"
#include "school/RCModuli.h"
#include "school/RCSectionAnalysis.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

// What the two wing-wall column sections share: a column of depth t3 and thickness tw with a wall
// of overall width t2 and thickness tf across one end, on one side (RCSWSection, an L in plan) or
// on both (RCTeeSection, a T). Units: cm and kgf throughout (stresses kgf/cm², moments kgf-cm),
// whatever unit the model is shown in; compression is positive for P.
//
// Construction (Complete, run by a kind's constructor once its dimensions are stored): P = 0,
// E_s = 2038902, display colour (0, 1, 1); outline; properties with the factors 1, 0.35, 0.35,
// 1, 1, 1, 1, 1, kept; E_c = 15000 sqrt(fcp); then the nine hinge materials named after the tag,
// found in the material store or made there: Fracture02 for Mz_i, Mz_j and Vy_i (Ei = E_c,
// fy = fcp, Nu 0.2, Ufac 1, the elastic backbone), Elastic for the six others (E = E_c, Nu 0.2).
// A record already in the store under a name is used unchanged, whatever its kind.
//
// Model-file lines (Write), each ending with a line end:
//   GUI_Section <type word> <tag> <nine hinge materials> <surface> t3 t2 tf tw fcp fyl fyt cover
//       hoop spacing num_hoop TR [FlangeDirection] <parent>
//   GUI_SECTION_PROPERTY_FACTOR <tag> <eight factors, each followed by a blank>
//   GUI_REBAR <tag> top left size fy area diameter radius          (one per bar, in list order)
//   GUI_SECTION_DISPLAY_COLOR <tag> <red, green, blue, each followed by two blanks>
//   Section  BCSection03 <tag> <nine hinge materials> <surface> <eight property x factor>
//
// Capacities, in the order a report calls them:
//   section.L = ...; section.P = ...;
//   section.ComputeProperties();
//   section.CalcPositiveMoment(&out);   // compression at the wall face -> Mn_pos, Asp, As, RHO, RHOp, PHI
//   section.CalcNegativeMoment(&out);   // compression at the free end of the column -> Mn_neg
//   section.h = t3; section.b = tw;
//   section.CalcColumnCapacity(Mn_pos, out);  // -> A_st, d, D_y, D_s, D_a, ETABS_a, ETABS_b, MSF; M3 table
//   section.CalcShearStrength();              // uses A_st and d of the last column or beam call
// or, for a beam, CalcBeamCapacity(0, out), which ends with CalcBeamHingeParameters -> bm_a, bm_b.
// The column and beam calculations use I_g (Iz of the L, Iy of the T) with the Iz factor.
//
// No result is ever NaN or infinite. A neutral-axis search that finds no balance within a bounded
// number of trials (a tension beyond the bars, a compression beyond the section) writes one line
// naming itself and P to the given stream, stores 0 and marks its check unusable; a division
// without a divisor stores 0 and names the missing quantity in the operation's check. A caller
// must not carry the results of an unusable check into a hinge material, and writes hinge
// backbones only through HingeMaterials::WriteFractureParameters.
//
// Ownership: the section owns its bars; a clone holds copies of equal value.
class RCWingWallSection : public SectionFlyweight {
public:
    // The factors of A, Iz, Iy, J, Sz, Sy, Avy, Avz of a new section.
    static constexpr std::array<double, PropertyCount> CrackedFactors{1.0, 0.35, 0.35, 1.0, 1.0, 1.0, 1.0, 1.0};

    void InitProperties() override {}
    void Write(std::ostream& out) const override;

    // Red; Mz_i, Mz_j and Vy_i get the elastic backbone back (Ei, fy, Nu, Ufac kept).
    void MakeElastic() override;
    // Green; Vy_i gets the elastic backbone back.
    void RemoveShearFailure() override;

    // Adds a copy of the bar to the section's bars.
    void AddRebar(const Rebar& bar);

    // Moment strength under P with the compression at the wall face (positive) or at the free
    // end of the column (negative); bar depths from the wall face are Top, from the free end
    // t3 - Top. The stream, when given, receives the line of a search that finds no neutral axis.
    virtual void CalcPositiveMoment(std::ostream* report = nullptr);
    virtual void CalcNegativeMoment(std::ostream* report = nullptr);
    // Shear strength with h = t3 and b = tw, using A_st and d of the last column or beam call.
    virtual void CalcShearStrength();
    // Plastic-rotation parameters a, b of a flexure-controlled beam; TR other than 0 or 1 is
    // refused with a message and leaves bm_a, bm_b unchanged.
    virtual void CalcBeamHingeParameters(float rhoRatio, float shearRatio, int TR);

    // Column drift capacities for L, h, b, P and I_g as set, M the moment strength; prints the
    // trace and the M3 hinge table.
    void CalcColumnCapacity(float M, std::ostream& out) override;
    // Beam ratios and hinge parameters from Mn_pos, Mn_neg, RHO and RHOp as set; M is not used.
    void CalcBeamCapacity(float M, std::ostream& out) override;

    // "單翼" or "雙翼T型", the section type of the report headings.
    virtual const char* ShapeWord() const = 0;

    // The checks of the last call of each analysis.
    const RCSectionCheck& PositiveMomentCheck() const { return momentPosCheck_; }
    const RCSectionCheck& NegativeMomentCheck() const { return momentNegCheck_; }
    const RCSectionCheck& ColumnCheck() const { return columnCheck_; }
    const RCSectionCheck& BeamCheck() const { return beamCheck_; }
    const RCSectionCheck& ShearCheck() const { return shearCheck_; }
    // Trials of the last neutral-axis search.
    int NeutralAxisTrials() const { return trials_; }

    // Dimensions, cm.
    double t3 = 0.0;  // overall depth of the column, wall face to free end
    double t2 = 0.0;  // overall width of the wall
    double tf = 0.0;  // wall thickness
    double tw = 0.0;  // column thickness

    // Entered by the section dialog or read from the model file.
    float fcp = 0.0f;
    float fyl = 0.0f;
    float fyt = 0.0f;
    float cover = 0.0f;
    float hoop = 0.0f;  // bar number of the hoops, a whole number
    float spacing = 0.0f;
    std::int32_t num_hoop = 0;
    std::int32_t TR = 0;  // 1: conforming transverse reinforcement

    // Section constants.
    float A_g = 0.0f;
    float I_g = 0.0f;  // Iz of the L, Iy of the T
    float E_s = RCModuli::SteelModulus;
    float E_c = 0.0f;
    float P = 0.0f;
    float PI = 3.1415925f;

    // Capacities.
    float beta1 = 0.0f;
    float Mn_pos = 0.0f;
    float Mn_neg = 0.0f;
    float A_st = 0.0f;
    float h = 0.0f;
    float b = 0.0f;
    float d = 0.0f;
    float d_c = 0.0f;
    float EI_c = 0.0f;
    float L = 0.0f;
    float v = 0.0f;
    float tanTHETA = 0.0f;
    float D_s = 0.0f;
    float D_a = 0.0f;
    float D_y = 0.0f;
    float D_an = 0.0f;
    float SIGMA = 0.0f;
    float f_t = 0.0f;
    float THETA = 0.0f;
    float Ductility = 0.0f;
    float KAPA = 0.0f;
    float V_s = 0.0f;
    float V_c = 0.0f;
    float V_n = 0.0f;
    float ETABS_a = 0.0f;
    float ETABS_b = 0.0f;
    float MSF = 0.0f;
    float Asp = 0.0f;
    float As = 0.0f;
    float RHOp = 0.0f;
    float RHO = 0.0f;  // As / A_g after a moment analysis, A_st / (b spacing) after a column call
    float RHObal = 0.0f;
    float PHI = 0.0f;
    float bm_RHO = 0.0f;
    float bm_V = 0.0f;
    float bm_a = 0.0f;
    float bm_b = 0.0f;

    // Working values of the last neutral-axis search.
    float x = 0.0f;  // neutral-axis depth from the compression face
    float step = 1.0f;
    float forceImbalance = 0.0f;  // P + T - C_s - C_c
    float C_c = 0.0f;
    float C_s = 0.0f;
    float T = 0.0f;

    // Hinge reports: Bx, By, Cx, Cy, Dx, Dy, Ex, Ey of each hinge, normalised.
    std::array<float, 8> M3PosPoints{};
    std::array<float, 8> M3NegPoints{};
    std::array<float, 8> V2Points{};
    float ETABS_c = 0.0f;
    float FSF = 0.0f;
    float DSF = 0.0f;
    float MnRatio = 0.0f;
    float bm_c = 0.0f;
    float M3Pos_a = 0.0f;
    float M3Pos_b = 0.0f;
    float M3Pos_c = 0.0f;
    float M3Neg_a = 0.0f;
    float M3Neg_b = 0.0f;
    float M3Neg_c = 0.0f;
    float V2_a = 0.0f;
    float V2_b = 0.0f;
    float V2_c = 0.0f;

protected:
    RCWingWallSection(std::string tag, std::string typeWord, double t3, double t2, double tf, double tw, double fcp);

    // The construction steps after the dimensions are stored (see above).
    void Complete();
    // Tokens of the GUI_Section line after TR, each preceded by a blank (the L's wall side).
    virtual void WriteKindTokens(std::ostream& out) const;
    // Gives a clone, made by the kind's constructor from the new tag, this section's entered
    // values, properties, factors, bars, colour and length unit, and this section as its parent.
    void CopyInto(RCWingWallSection& clone) const;
    // Stores A and I_g as floats after a kind has filled the eight properties.
    void KeepSectionConstants(std::size_t inertiaIndex);
    // Quotient, or 0 where the divisor is 0 (a section without area or with its centroid on a face).
    static double Over(double numerator, double denominator);
    // Torsion constant k a b³ of a rectangle, a the longer side.
    static double RectangleTorsion(double first, double second);

private:
    enum class Face { Wall, FreeEnd };
    void CalcMoment(Face face, const char* name, std::ostream* report);
    double CompressionArea(Face face, double depth) const;
    void LoadAnalysis();

    RCSectionData analysis_;  // column, beam and shear calculations
    RCSectionCheck momentPosCheck_;
    RCSectionCheck momentNegCheck_;
    RCSectionCheck columnCheck_;
    RCSectionCheck beamCheck_;
    RCSectionCheck shearCheck_;
    int trials_ = 0;
};
