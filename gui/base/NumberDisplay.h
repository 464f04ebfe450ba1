#pragma once

#include <array>
#include <string>

// The rule by which numbers are shown to the user (captions, input-box defaults, labels): zero
// gets a fixed text, magnitudes strictly below the small threshold or strictly above the large one
// are shown in exponent notation, every other value with a fixed number of decimals whose trailing
// zeros are then cut (the point stays, so three shows as "3.").
//
// Formats are pictures ("0.00", "0.000E+00"): zeros before the point are digit places, the zeros
// after it the exact number of decimals (rounded), "E+00" an exponent with its sign always
// written and at least two digits. The value is single precision; its digits are shown as they
// are in the float (0.0123f is 0.01229999..., which rounds to "0.01").
//
//   const NumberDisplay display = NumberDisplay::MainWindow();
//   display.FormatNumber(3.0F);      // "3."
//   display.FormatNumber(0.005F);    // "5.000E-03"
class NumberDisplay {
public:
    // The main window's settings: 0.009, 1e10, "0.000E+00", "0.000E+00", "0.00", zero as "0".
    static NumberDisplay MainWindow();

    // The display text of a value. Never fails: a NaN shows as "NAN", an infinity as "INF" or
    // "-INF".
    std::string FormatNumber(float value) const;
    // The text without the trailing "0" characters after its point; a text without a point is
    // returned unchanged, and the point itself is never removed.
    static std::string CutTrailingZeros(const std::string& text);

    float NumberSmallThreshold = 0.009F;
    float NumberLargeThreshold = 1e10F;
    // Small, large and fixed format, in this order.
    std::array<std::string, 3> NumberFormats{"0.000E+00", "0.000E+00", "0.00"};
    std::string ZeroText = "0";
};
