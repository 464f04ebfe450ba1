#pragma once

#include "school/RCModuli.h"

#include <array>
#include <cstdint>

// What a reinforced-concrete column or beam section (RCRectangularSection, RCCIRCLESection) keeps
// beside its dimensions: the strengths and detailing entered by the user, and the working values
// of its moment, shear and deformation-capacity analyses and of its hinge-property reports. The
// analyses (RCSectionAnalysis, a base of the section) read and write these members in place.
//
// Units: cm and kgf throughout (stresses kgf/cm², moments kgf-cm), whatever unit the model is
// shown in. Compression is positive for P.
//
// A working value means nothing until the operation that sets it has run; every analysis leaves
// its values for the next one to read (Mn_pos holds the last positive moment of either direction,
// RHO the last value either the moment analysis or the column capacity wrote).
struct RCSectionValues {
    // Entered by the section dialog or read from the model file.
    float fcp = 0.0f;           // concrete strength f'c
    float fyl = 2800.0f;        // yield strength of the longitudinal bars
    float fyt = 2800.0f;        // yield strength of the hoops
    float cover = 0.0f;         // concrete cover, cm
    float hoop = 0.0f;          // bar number of the hoops (3 ... 18), a whole number
    float spacing = 0.0f;       // hoop spacing, cm
    std::int32_t num_hoop = 0;  // hoop legs
    std::int32_t TR = 0;        // 1: transverse reinforcement conforming, else 0

    // Section constants.
    float A_g = 0.0f;                    // gross area, cm²
    float I_g = 0.0f;                    // gross moment of inertia (Iz, or the direction a report treats)
    float E_s = RCModuli::SteelModulus;  // steel modulus
    float E_c = 0.0f;                    // RCModuli::ConcreteModulus(fcp)
    float beta1 = 0.0f;                  // depth factor of the equivalent compression block

    // Neutral-axis search.
    float flexWidth = 0.0f;        // width of the compression zone
    float flexDepth = 0.0f;        // depth in the direction of the moment
    float flexHalfDepth = 0.0f;    // where P acts
    float compArea = 0.0f;         // concrete compression area of the trial
    float forceImbalance = 0.0f;   // P + T - C_s - C_c of the trial
    float x = 0.0f;                // neutral-axis depth from the compression face
    float baseStep = 1.0f;         // first step of the search
    float step = 0.0f;             // current step
    float C_s = 0.0f;              // compression-bar forces
    float C_c = 0.0f;              // concrete compression force
    float momentSum = 0.0f;        // moment about the neutral axis being summed
    float T = 0.0f;                // tension-bar forces
    float P = 0.0f;                // axial force
    std::int32_t resetFactor = 1;  // a reset step is resetFactor times baseStep
    float Mn_pos = 0.0f;           // last positive nominal moment
    float Mn_neg = 0.0f;           // last negative nominal moment
    float pi = 3.1415925f;         // the value of pi of the capacity and shear calculations

    // Capacity and shear.
    float A_st = 0.0f;  // area of the hoop legs of one set
    float h = 0.0f;     // depth of the capacity and shear calculations
    float b = 0.0f;     // width of the capacity and shear calculations
    float d = 0.0f;     // effective depth 0.8 h
    float d_c = 0.0f;   // core depth
    float EI_c = 0.0f;  // effective flexural stiffness
    float L = 0.0f;     // clear length
    float v = 0.0f;     // shear stress at flexural strength
    float tanTHETA = 0.0f;
    float D_s = 0.0f;        // displacement at shear failure
    float D_a = 0.0f;        // displacement at axial failure
    float D_y = 0.0f;        // yield displacement
    float D_an = 0.0f;       // displacement at axial failure with KAPA 1
    float SIGMA = 0.0f;      // axial stress
    float f_t = 0.0f;        // tensile strength of the concrete
    float THETA_p = 0.0f;    // crack angle, rad
    float ductility = 0.0f;  // D_s / D_y
    float KAPA = 0.0f;
    float V_s = 0.0f;     // hoop part of the shear strength
    float V_c = 0.0f;     // concrete part
    float V_n = 0.0f;     // V_s + V_c
    float hingeA = 0.0f;  // D_s/L - D_y/L
    float hingeB = 0.0f;  // the larger of D_a/L and D_s/L
    float shearC = 0.0f;  // value c of the column shear hinge
    float MSF = 0.0f;     // moment handed to the column capacity
    float FSF = 0.0f;     // force scale factor of the column shear hinge table
    float DSF = 0.0f;     // displacement scale factor of that table
    float A_sp = 0.0f;    // bars in compression after the last moment analysis
    float A_s = 0.0f;     // bars in tension
    float RHOp = 0.0f;    // A_sp / A_g
    float RHO = 0.0f;     // A_s / A_g, or A_st / (b spacing) after the column capacity
    float RHObal = 0.0f;  // balanced steel ratio
    float PHI = 0.0f;     // curvature 0.003 / x, 1/cm

    // Hinge backbones: Bx, By, Cx, Cy, Dx, Dy, Ex, Ey.
    std::array<float, 8> hingePointsPos{};  // moment hinge from the positive-moment analysis
    std::array<float, 8> hingePointsNeg{};  // from the negative-moment analysis
    std::array<float, 8> shearHingePoints{};
    float beamHingeA = 0.0f;                   // beam modelling parameter a
    float beamHingeB = 0.0f;                   // beam modelling parameter b
    std::array<float, 10> beamReportValues{};  // a, b and c of the beam's moment and shear hinges
    float bm_RHO = 0.0f;                       // (RHO - RHOp) / RHObal
    float bm_V = 0.0f;                         // end shear at flexural strength over 0.27 sqrt(fcp) b d
};
