// The main window's number display: captions with elapsed times and input-box defaults.

#include "main/TMainForm.h"

#include "base/NumberDisplay.h"

// The window's own thresholds and formats; zero shows as "0".
std::string TMainForm::FormatNumber(float value) const { return numbers_.FormatNumber(value); }

std::string TMainForm::CutTrailingZeros(std::string text) const { return NumberDisplay::CutTrailingZeros(text); }
