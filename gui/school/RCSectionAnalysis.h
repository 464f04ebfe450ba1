#pragma once

#include "records/RCModuli.h"

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

// Strength and deformation capacity of a reinforced-concrete column or beam section, rectangular
// or circular: nominal moment strength by strain compatibility about both principal axes in both
// senses, shear strength along both axes, the deformation capacities of a column and the
// modelling parameters of a beam hinge.
//
// Units: cm, kgf, kgf-cm, kgf/cm². Inputs live in RCSectionData; every result is a public float
// member of RCSectionAnalysis named as the section record names it. Arithmetic is in double, each
// result is stored as a float.
//
// Contract:
//   analysis.data.P = ...;                // compression positive
//   analysis.CalcMnZPositive(&report);   // -> Mn_pos, x, PHI, A_s, A_sp, RHO, RHOp, bar forces
//   if (!analysis.momentPosCheck.usable) ...   // no equilibrium, or a quantity was missing
//   analysis.data.L = ...; data.h/b/EI_c set for the direction
//   analysis.CalcColumnCapacity(Mn, report);   // -> A_st, d, D_y, D_s, D_a, D_an, hingeA, hingeB
//   analysis.CalcVnY();                         // uses A_st and d of the last capacity call
//
// No result is ever NaN or infinite. Where a division or square root has no number (no bars, a
// zero spacing, length, stiffness, ...) the result is stored as 0, the operation's check is marked
// unusable and names the missing quantity; the caller must not carry such results into a hinge
// material. The neutral-axis search is bounded: when no neutral axis balances the axial force
// (a tension beyond the bars' capacity, a compression beyond a circle's capacity) the moment
// analysis writes one line naming itself and P to the given stream and marks its check.

enum class RCSectionShape { Rectangle, Circle };

// One longitudinal bar: its position from the top and left faces, its area and yield strength, and
// the strain and force of the last moment analysis.
struct RCSectionBar {
    float top = 0.0f;   // cm from the top face
    float left = 0.0f;  // cm from the left face
    float area = 0.0f;  // cm²
    float fy = 0.0f;    // kgf/cm²
    int barNumber = 0;  // #3 ... #18
    float strain = 0.0f;
    float force = 0.0f;  // kgf, tension positive for a bar below the neutral axis
};

// The section and the member it belongs to. The record owns these values; the capacity calls
// write E_c, E_s and EI_c back as the beam calculation defines them.
struct RCSectionData {
    RCSectionShape shape = RCSectionShape::Rectangle;
    double t3 = 0.0;  // depth of the rectangle, diameter of the circle (cm)
    double t2 = 0.0;  // width of the rectangle (cm); unused for the circle
    float fcp = 0.0f;
    float fyl = 0.0f;  // longitudinal yield strength (only the start of the search)
    float fyt = 0.0f;  // hoop yield strength
    float cover = 0.0f;
    float hoop = 0.0f;  // bar number of the hoops, held as a float
    float spacing = 0.0f;
    int num_hoop = 0;  // hoop legs
    int TR = 0;        // 1: conforming transverse reinforcement, 0: nonconforming
    float A_g = 0.0f;
    float I_g = 0.0f;
    float E_s = RCModuli::SteelModulus;
    float E_c = 0.0f;
    float pi = 3.1415925f;
    // Set by the reports for the direction they treat.
    float P = 0.0f;  // axial force, compression positive (kgf)
    float L = 0.0f;  // clear length (cm)
    float h = 0.0f;
    float b = 0.0f;
    float EI_c = 0.0f;
    // Modification factors of A, Iz, Iy, J, Sz, Sy, Avy, Avz.
    std::array<double, 8> propertyFactors{1.0, 0.35, 0.35, 1.0, 1.0, 1.0, 1.0, 1.0};
    std::vector<RCSectionBar> bars;
};

// Whether the results of one operation may be used, and if not, why.
struct RCSectionCheck {
    bool usable = true;
    std::vector<std::string> missing;  // quantities without a usable value, in the order met

    void Reset();
    void Miss(const std::string& quantity);
    // "spacing, D_y": the missing quantities joined, for a report line.
    std::string MissingText() const;
};

class RCSectionAnalysis {
public:
    // Upper bound on the trials of one neutral-axis search. A search that converges travels at most
    // about 2 cm per 18 trials, so this leaves room for any section of a building.
    static constexpr int MaxNeutralAxisTrials = 100000;

    RCSectionAnalysis() = default;
    explicit RCSectionAnalysis(RCSectionData sectionData);

    RCSectionData data;

    // Compression-block factor: 0.85 up to fcp 280, 0.65 from 560, linear between.
    static float Beta1(float fcp);

    // Moment strengths. Z: about the local 3-axis (depth t3), Y: about the 2-axis (depth t2).
    // Positive compresses the top face (Z) or the right face (Y). The stream, when given, receives
    // the line of a search without equilibrium.
    void CalcMnZPositive(std::ostream* report = nullptr);
    void CalcMnZNegative(std::ostream* report = nullptr);
    void CalcMnYPositive(std::ostream* report = nullptr);
    void CalcMnYNegative(std::ostream* report = nullptr);

    // Shear strengths along 2 (depth t3) and along 3 (depth t2); they use A_st and d of the last
    // CalcColumnCapacity or CalcBeamCapacity.
    void CalcVnY();
    void CalcVnZ();

    // Column deformation capacities for the direction set in data (L, h, b, EI_c, P), MSF the
    // moment strength of that direction; writes its trace onto out.
    void CalcColumnCapacity(float MSF, std::ostream& out);
    // Beam ratios and, through LookupBeamHingeParameters, the beam hinge parameters; the first
    // argument is not used. Needs Mn_pos, Mn_neg, RHO and RHOp of the beam's direction.
    void CalcBeamCapacity(float unused, std::ostream& out);
    // Plastic-rotation parameters a, b of a flexure-controlled beam by interpolation in the
    // tension-steel excess bm_RHO and the shear demand bm_V; TR other than 0 or 1 is refused
    // with a message and leaves beamHingeA, beamHingeB unchanged.
    void LookupBeamHingeParameters(float bmRho, float bmV, int TR);

    // Moment analysis state and results.
    float beta1 = 0.0f;
    float flexWidth = 0.0f;
    float flexDepth = 0.0f;
    float flexHalfDepth = 0.0f;
    float compArea = 0.0f;
    float forceImbalance = 0.0f;
    float x = 0.0f;
    float baseStep = 1.0f;
    float step = 1.0f;
    int resetFactor = 1;
    float C_s = 0.0f;
    float C_c = 0.0f;
    float T = 0.0f;
    float momentSum = 0.0f;
    float Mn_pos = 0.0f;
    float Mn_neg = 0.0f;
    float A_sp = 0.0f;
    float A_s = 0.0f;
    float RHOp = 0.0f;
    float RHO = 0.0f;  // A_s/A_g after a moment analysis, A_st/(b spacing) after a column one
    float PHI = 0.0f;
    int trials = 0;  // trials of the last neutral-axis search
    bool foundEquilibrium = true;
    RCSectionCheck momentPosCheck;
    RCSectionCheck momentNegCheck;

    // Shear.
    float SIGMA = 0.0f;
    float f_t = 0.0f;
    float THETA_p = 0.0f;
    float V_s = 0.0f;
    float V_c = 0.0f;
    float V_n = 0.0f;
    RCSectionCheck shearCheck;

    // Column capacity.
    float A_st = 0.0f;
    float d = 0.0f;
    float d_c = 0.0f;
    float v = 0.0f;
    float tanTHETA = 0.0f;
    float D_s = 0.0f;
    float D_y = 0.0f;
    float ductility = 0.0f;
    float KAPA = 0.0f;
    float D_a = 0.0f;
    float D_an = 0.0f;
    float hingeA = 0.0f;
    float hingeB = 0.0f;
    float MSF = 0.0f;
    RCSectionCheck columnCheck;

    // Beam capacity.
    float RHObal = 0.0f;
    float bm_RHO = 0.0f;
    float bm_V = 0.0f;
    float beamHingeA = 0.0f;
    float beamHingeB = 0.0f;
    RCSectionCheck beamCheck;

private:
    enum class Face { ZPositive, ZNegative, YPositive, YNegative };
    void CalcMoment(Face face, const char* name, std::ostream* report);
    double BarDepth(Face face, const RCSectionBar& bar) const;
    double ConcreteArea(double depth) const;
    void CalcShear(float depth, float width);
};
