#pragma once

#include "base/ModelText.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

// Text rules of the property and analysis-case records' model-file lines.
namespace RecordText {

// Every line these records write ends as every model-file line does.
inline constexpr std::string_view EndOfLine = ModelText::EndOfLine;

// A real as the model file writes it: the C conversion %g with six significant digits (trailing
// zeros and a bare point dropped, exponent form below 1e-4 and from 1e6 on), always with a decimal
// point, whatever the process locale. Floats are widened to double by the call.
inline std::string Number(double value) { return ModelText::Number(value); }

// Whether a model file can hold the value: finite and, as written, within the single-precision
// range of the stores, which is what the reader takes back (a larger number is refused there).
inline bool Holdable(double value) { return ModelText::Holdable(value); }

}  // namespace RecordText
