#pragma once

#include "Section/Section.h"
#include "Utility/Matrix.h"
#include "support/PrintedText.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

// Drives a section through steps the way the elements do: event-to-event sub-steps over one
// whole deformation increment, then a commit when the caller wants one.
namespace SectionDriver {

inline Matrix Vector(std::initializer_list<double> values)
{
    Matrix m;
    m.Resize(static_cast<int>(values.size()), 1);
    int i = 0;
    for (double v : values) m(i++, 0) = v;
    return m;
}

// One step of the whole increment dD; returns the sub-step fractions (at most 1000 sub-steps).
inline std::vector<double> Step(Section& s, const Matrix& dD, int step)
{
    std::vector<double> fractions;
    double h = 0.0;
    for (int i = 0; i < 1000 && h < 0.99999999; ++i) {
        double f = -1.0;
        s.GetEventFactor(f, dD, 1.0 - h, step);
        s.UpdateState(dD, step, f);
        fractions.push_back(f);
        h += f;
    }
    return fractions;
}

inline std::string Echo(Section& s) { return PrintedText(s); }

}  // namespace SectionDriver
