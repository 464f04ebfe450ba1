#pragma once

// Definition of ResponseTracer::Collect, shared by the tracers' sources.

#include "Element/Element.h"
#include "Model/SpaceModel.h"
#include "ResponseTracer/ResponseTracer.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cassert>
#include <cmath>

inline void ResponseTracer::Scatter(std::span<double> f, const Element& element, const Matrix& force)
{
    const std::vector<int>& LM = element.GetLocationArray();
    const int n = std::min(static_cast<int>(LM.size()), force.RowSize());
    const double* values = force.Data();
    const int columns = force.ColSize();
    for (int j = 0; j < n; ++j) {
        const int e = LM[j];
        if (e >= 1 && e <= static_cast<int>(f.size())) f[e - 1] += values[static_cast<std::size_t>(j) * columns];
    }
}

inline void ResponseTracer::ScatterMagnitude(std::span<double> f, const Element& element, const Matrix& force)
{
    const std::vector<int>& LM = element.GetLocationArray();
    const int n = std::min(static_cast<int>(LM.size()), force.RowSize());
    const double* values = force.Data();
    const int columns = force.ColSize();
    for (int j = 0; j < n; ++j) {
        const int e = LM[j];
        if (e >= 1 && e <= static_cast<int>(f.size()))
            f[e - 1] += std::fabs(values[static_cast<std::size_t>(j) * columns]);
    }
}

template <class Get>
void ResponseTracer::Collect(std::span<double> f, Get get)
{
    assert(f.data() != nullptr);
    std::fill(f.begin(), f.end(), 0.0);
    // The element's own vector, used up before the next element is asked: no copy.
    for (Element* element : model.elements) Scatter(f, *element, get(*element));
}
