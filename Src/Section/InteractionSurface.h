#pragma once

#include <cstdio>
#include <string>

// Axial force-moment interaction surface of a member section: the moment capacities about the
// two bending axes, positive and negative, as functions of the axial force and of the present
// moments.
//
// For each of four moment directions a normalised capacity factor falls from 1 (or -1) at zero
// axial force through one break point (axial ratio p, moment ratio m) to 0 at the axial
// capacity. With both exponents non-zero the two axes are combined: the demands, normalised by
// their capacities at the axial force, are compared with the curve x^alpha1 + y^alpha2 = 1; a
// demand inside or on the curve keeps the full capacities, one outside gets the capacities of
// the closest point on the curve.
//
// The kinds store the constructor's ten numbers normalised (see Normalise*). Capacities are 0
// until SetCapacities.
class InteractionSurface {
public:
    // Upper-cases nameText in place (the caller's text changes too) and keeps the name.
    explicit InteractionSurface(std::string& nameText);
    virtual ~InteractionSurface() = default;

    InteractionSurface(const InteractionSurface&) = delete;
    InteractionSurface& operator=(const InteractionSurface&) = delete;

    // A new surface of the same kind, name and ten numbers; its capacities are 0 until
    // SetCapacities.
    virtual InteractionSurface* GetCopy() = 0;
    // Reference capacities: axial capacity for P >= 0, for P < 0, then C1, C2, C3, C4; each
    // stored as its absolute value, at least 0.001.
    virtual void SetCapacities(double axialPos, double axialNeg, double c1, double c2, double c3, double c4);
    // Capacities out1 (positive) and out2 (negative) of the first axis, out3 (positive) and out4
    // (negative) of the second, for the present moments a, b, c, d (measured against C1..C4;
    // a is combined with c, b with d) and the axial force P.
    virtual void GetMomentCapacities(double& out1, double& out2, double& out3, double& out4, double a, double b,
                                     double c, double d, double P) = 0;
    virtual void Print(std::FILE* file) = 0;

    const std::string& GetName() const { return name; }
    const char* GetTypeWord() const { return typeWord; }

    // The break points are ratios: m the moment capacity at the point over the section's moment
    // capacity without axial force, p the axial force at the point over the axial capacity. No
    // section has a point of p above 1 (a break point lies between no axial force and the
    // axial capacity) or of m above kMostMomentRatio (a steel section's ratios stay near 1, a
    // reinforced-concrete column's balance point lies at a few times its moment without axial
    // force): such a point was given as a moment and a force. PointBeyondEverySection: the first
    // such point of A, B and the kind's second pair (0 to 3), -1 when every point is a ratio;
    // Point: a point's letter and its two ratios as stored (magnitudes).
    static constexpr double kMostMomentRatio = 10.0;
    struct BreakPoint {
        const char* letter;
        double m;
        double p;
    };
    int PointBeyondEverySection() const;
    BreakPoint Point(int k) const;

    // The root of the closest-point condition of the demand (xd, yd) on the curve
    // x^alpha1 + y^alpha2 = 1, by bisection on [0.0001, 0.9999] (at most 1001 passes, stop when
    // |f| < 0.001). passes receives the number of passes made, residual |f| of the result.
    static double ClosestPoint(double xd, double yd, double alpha1, double alpha2, int& passes, double& residual);
    // The x of the curve's point that an outside demand (xd, yd) is brought back to: the end of
    // the curve on the axis of a demand on one axis alone, else ClosestPoint.
    double OutsidePoint(double xd, double yd, int& passes, double& residual) const;

protected:
    // Keeps the kind's type word and its ten numbers normalised: moment ratios as their magnitude
    // (at least 0.001), the negative ones negated; axial ratios as their magnitude, 1 as 0.999 and
    // at least 0.001; an exponent other than 0 at least 1.
    InteractionSurface(std::string& nameText, const char* typeWord, const double (&breakPoints)[8], double alpha1,
                       double alpha2);

    static double NormaliseExponent(double alpha);
    static double NormalisePositiveMoment(double m);
    static double NormaliseNegativeMoment(double m);
    static double NormaliseAxial(double p);

    // Factor on the tension side (p >= 0 as ratio of the axial capacity) for the break point
    // (pX, mX): positive mX runs 1 -> mX -> 0, negative mX runs -1 -> mX -> 0.
    static double FactorAbove(double p, double pX, double mX);
    // The same break point mirrored to the compression side (p <= 0).
    static double FactorBelow(double p, double pX, double mX);

    // Steps 2 to 5 of the capacity rule with the factors m1..m4 already in place. reportSlowRoot
    // prints the note on a root of the positive pair that took 1000 passes or more.
    void Combine(double& out1, double& out2, double& out3, double& out4, double a, double b, double c, double d,
                 bool reportSlowRoot);
    // The axial ratio of P for the stored capacities (positive side 0..1, negative side -1..0).
    double AxialRatio(double P) const;

    std::string name;
    const char* typeWord = "";
    // The letters of the break points in the order of ratios: A, B and the kind's second pair.
    const char* pointLetters[4] = {"A", "B", "C", "D"};
    double alpha1 = 0.0;
    double alpha2 = 0.0;
    // MA, PA, MB, PB and the second pair of break points (MC, PC, MD, PD or ME, PE, MF, PF).
    double ratios[8] = {};
    // Pn, Pm, C1, C2, C3, C4.
    double capacities[6] = {};
    // Working values of the last GetMomentCapacities.
    double axialRatio = 0.0;
    double factors[4] = {};
    double demands[4] = {};
};
