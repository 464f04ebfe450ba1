#pragma once

// Definition of ResponseTracer::Collect, shared by the tracers' sources.

#include "Element/Element.h"
#include "Model/SpaceModel.h"
#include "ResponseTracer/ResponseTracer.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace response_tracer_detail {
// Adds each component of force, as part (the value, or its magnitude) gives it, to f at the
// element's equation (1-based in its location array; 0 and below: no equation).
template <class Part>
void ScatterAs(std::span<double> f, const Element& element, const Matrix& force, Part part)
{
    const std::vector<int>& LM = element.GetLocationArray();
    const int n = std::min(static_cast<int>(LM.size()), force.RowSize());
    const double* values = force.Data();
    const int columns = force.ColSize();
    for (int j = 0; j < n; ++j) {
        const int e = LM[j];
        if (e >= 1 && e <= static_cast<int>(f.size())) f[e - 1] += part(values[static_cast<std::size_t>(j) * columns]);
    }
}
}  // namespace response_tracer_detail

inline void ResponseTracer::Scatter(std::span<double> f, const Element& element, const Matrix& force)
{
    response_tracer_detail::ScatterAs(f, element, force, [](double v) { return v; });
}

inline void ResponseTracer::ScatterMagnitude(std::span<double> f, const Element& element, const Matrix& force)
{
    response_tracer_detail::ScatterAs(f, element, force, [](double v) { return std::fabs(v); });
}

template <class Get>
void ResponseTracer::Collect(std::span<double> f, Get get)
{
    assert(f.data() != nullptr);
    std::fill(f.begin(), f.end(), 0.0);
    // The element's own vector, used up before the next element is asked: no copy.
    for (Element* element : model.elements) Scatter(f, *element, get(*element));
}
