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

// A name as a model-file line carries it (in brackets where it needs them, ModelText::Name).
inline std::string Name(std::string_view name) { return ModelText::Name(name); }

// Whether a model file can hold the value: finite and, as written, within the single-precision
// range of the stores, which is what the reader takes back (a larger number is refused there).
inline bool Holdable(double value) { return ModelText::Holdable(value); }

// A section's material and surface slots hold "0" for none, and so the model file reads them: a
// material or surface tagged "0" could never be assigned. Why such a tag is refused, for a kind
// of record ("a material"): "\"0\" cannot name a material: the model file reads \"0\" as none."
inline constexpr std::string_view TagReadAsNone = "0";
inline std::string TagReadAsNoneText(const std::string& what)
{
    return "\"0\" cannot name " + what + ": the model file reads \"0\" as none.";
}

}  // namespace RecordText
