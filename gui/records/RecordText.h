#pragma once

#include "base/ModelText.h"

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

}  // namespace RecordText
