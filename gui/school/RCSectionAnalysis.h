#pragma once

#include "records/Rebar.h"
#include "school/RCSectionValues.h"

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// Strength and deformation capacity of a reinforced-concrete column or beam section, rectangular
// or circular: nominal moment strength by strain compatibility about both principal axes in both
// senses, shear strength along both axes, the deformation capacities of a column and the
// modelling parameters of a beam hinge.
//
// Units: cm, kgf, kgf-cm, kgf/cm². The operations work in place on the values of the section
// (RCSectionValues, a base of this class) and on its bars: every input is read from, and every
// result written into, the member the section record names it by; nothing is copied in or out.
// A section record (RCSection) is such an analysis; RCSectionData is one that owns its shape and
// bars, for a calculation outside the section store. Arithmetic is in double, each result is
// stored as a float.
//
// Contract:
//   section.P = ...;                      // compression positive
//   section.CalcMnZPositive(&report);    // -> Mn_pos, x, PHI, A_s, A_sp, RHO, RHOp, bar forces
//   if (!section.momentPosCheck.usable) ...    // no equilibrium, or a quantity was missing
//   section.L = ...; h, b, EI_c set for the direction
//   section.CalcColumnCapacity(Mn, report);    // -> A_st, d, D_y, D_s, D_a, D_an, hingeA, hingeB
//   section.CalcVnY();                          // h, b of the direction; A_st, d of the last
//                                               // capacity call
// The shape, the factor of Iz and the bars are read when an operation runs, so a caller may
// change them between calls.
//
// No result is ever NaN or infinite. Where a division or square root has no number (no bars, a
// zero spacing, length, stiffness, ...) the result is stored as 0, the operation's check is marked
// unusable and names the missing quantity; the caller must not carry such results into a hinge
// material. The neutral-axis search is bounded: when no neutral axis balances the axial force
// (a tension beyond the bars' capacity, a compression beyond a circle's capacity) the moment
// analysis writes one line naming itself and P to the given stream and marks its check.

enum class RCSectionShape { Rectangle, Circle };

// The outline the analyses need: depth t3 (the diameter of a circle) and width t2 (unused for a
// circle), cm.
struct RCSectionGeometry {
    RCSectionShape shape = RCSectionShape::Rectangle;
    double t3 = 0.0;
    double t2 = 0.0;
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

class RCSectionAnalysis : public RCSectionValues {
public:
    // Upper bound on the trials of one neutral-axis search. A search that converges travels at most
    // about 2 cm per 18 trials, so this leaves room for any section of a building.
    static constexpr int MaxNeutralAxisTrials = 100000;

    virtual ~RCSectionAnalysis() = default;

    // Compression-block factor: 0.85 up to fcp 280, 0.65 from 560, linear between.
    static float Beta1(float fcp);

    // Moment strengths. Z: about the local 3-axis (depth t3), Y: about the 2-axis (depth t2).
    // Positive compresses the top face (Z) or the right face (Y). Each bar's workingStrain and
    // force are those of the last trial. The stream, when given, receives the line of a search
    // without equilibrium.
    void CalcMnZPositive(std::ostream* report = nullptr);
    void CalcMnZNegative(std::ostream* report = nullptr);
    void CalcMnYPositive(std::ostream* report = nullptr);
    void CalcMnYNegative(std::ostream* report = nullptr);

    // Shear strengths along 2 (h = t3, b = t2) and along 3 (h = t2, b = t3; a circle t3 for
    // both); they set h and b and use A_st and d of the last CalcColumnCapacity or
    // CalcBeamCapacity.
    void CalcVnY();
    void CalcVnZ();

    // Column deformation capacities for the direction set (L, h, b, EI_c, P), MSF the moment
    // strength of that direction; writes its trace onto out.
    void CalcColumnCapacity(float MSF, std::ostream& out);
    // Beam ratios and, through LookupBeamHingeParameters, the beam hinge parameters; the first
    // argument is not used. Needs Mn_pos, Mn_neg, RHO and RHOp of the beam's direction; sets E_c,
    // E_s and EI_c (the factor of Iz times E_c I_g).
    void CalcBeamCapacity(float unused, std::ostream& out);
    // Plastic-rotation parameters a, b of a flexure-controlled beam by interpolation in the
    // tension-steel excess bm_RHO and the shear demand bm_V; a confinement flag (TR) other than 0
    // or 1 is refused with a message and leaves beamHingeA, beamHingeB unchanged.
    void LookupBeamHingeParameters(float bmRho, float bmV, int transverse);

    // The state of the last neutral-axis search and the checks of the last call of each kind.
    int trials = 0;
    bool foundEquilibrium = true;
    RCSectionCheck momentPosCheck;
    RCSectionCheck momentNegCheck;
    RCSectionCheck shearCheck;
    RCSectionCheck columnCheck;
    RCSectionCheck beamCheck;

protected:
    RCSectionAnalysis() = default;
    RCSectionAnalysis(const RCSectionAnalysis&) = default;
    RCSectionAnalysis& operator=(const RCSectionAnalysis&) = default;

    // What the operations read of the section besides its values, when they run: its outline,
    // the modification factor of Iz, and its bars in list order (written in place).
    virtual RCSectionGeometry AnalysedGeometry() const = 0;
    virtual double AnalysedIzFactor() const = 0;
    virtual std::size_t AnalysedBarCount() const = 0;
    virtual Rebar& AnalysedBar(std::size_t index) = 0;

private:
    enum class Face { ZPositive, ZNegative, YPositive, YNegative };
    void CalcMoment(Face face, const char* name, std::ostream* report);
    static double BarDepth(Face face, const RCSectionGeometry& shape, const Rebar& bar);
    double ConcreteArea(const RCSectionGeometry& shape, double depth) const;
    void CalcShear(const RCSectionGeometry& shape, float depth, float width);
};

// A section for the analyses alone, owning its outline, factors and bars: the section dialog's
// beam-hinge table, the wing walls' column calculations.
class RCSectionData final : public RCSectionAnalysis {
public:
    RCSectionShape shape = RCSectionShape::Rectangle;
    double t3 = 0.0;  // depth of the rectangle, diameter of the circle (cm)
    double t2 = 0.0;  // width of the rectangle (cm); unused for the circle
    // Modification factors of A, Iz, Iy, J, Sz, Sy, Avy, Avz.
    std::array<double, 8> propertyFactors{1.0, 0.35, 0.35, 1.0, 1.0, 1.0, 1.0, 1.0};
    std::vector<Rebar> bars;

protected:
    RCSectionGeometry AnalysedGeometry() const override { return {shape, t3, t2}; }
    double AnalysedIzFactor() const override { return propertyFactors[1]; }
    std::size_t AnalysedBarCount() const override { return bars.size(); }
    Rebar& AnalysedBar(std::size_t index) override { return bars[index]; }
};
