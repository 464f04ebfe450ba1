#pragma once

// One Menegotto-Pinto curve of the ReinforcingSteel law, in natural strain and true stress: it
// starts at (er, fr) with slope Er and ends at (ea, fa) with slope Ea. With x = Er (e - er) /
// (fch - fr) its stress is
//   f(e) = fr + Er (e - er) (Q - (Q - 1) / (1 + |x|^R)^(1/R)),
// which passes through (ea, fa) exactly for every R once Q and fch come from Fit, and leaves
// (ea, fa) with slope Ea to the accuracy of the fit's iteration. Q = 1 makes it the straight line
// of slope Er through (er, fr). Plain data: the law copies, stores and reloads whole curves.
struct ReinforcingSteelCurve {
    double R = 0.0;
    double fch = 0.0;  // characteristic stress
    double Q = 0.0;
    double Esec = 0.0;  // (fa - fr) / (ea - er)
    double er = 0.0;
    double fr = 0.0;
    double Er = 0.0;
    double ea = 0.0;
    double fa = 0.0;
    double Ea = 0.0;

    double Stress(double e) const;
    // Er at the start (and for R > 100), otherwise the slope of the formula above.
    double Tangent(double e) const;

    // Sets Q and fch for the present points, slopes, Esec and R (R may be raised). Returns 0, or
    // -1 when the iteration breaks down, leaving Q and fch as they were. Writes its complaints to
    // the console's error stream.
    int Fit();

private:
    // The end-slope condition whose root a in (0, 1) gives Q and fch.
    double EndSlopeResidual(double a) const;
};
