#include "base/NumberDisplay.h"

#include "base/PictureFormat.h"

#include <cmath>

NumberDisplay NumberDisplay::MainWindow() { return NumberDisplay{}; }

std::string NumberDisplay::FormatNumber(float value) const
{
    // The pictures hold digits only; a value that is not a finite number gets a word.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0.0F ? "-INF" : "INF";
    const float magnitude = std::fabs(value);
    if (magnitude == 0.0F) return ZeroText;
    // A magnitude equal to a threshold takes the fixed format.
    if (magnitude < NumberSmallThreshold) return FormatPicture(value, NumberFormats[0]);
    if (magnitude > NumberLargeThreshold) return FormatPicture(value, NumberFormats[1]);
    return CutTrailingZeros(FormatPicture(value, NumberFormats[2]));
}

std::string NumberDisplay::CutTrailingZeros(const std::string& text)
{
    if (text.find('.') == std::string::npos) return text;
    std::string result = text;
    while (!result.empty() && result.back() == '0') result.pop_back();
    return result;
}
