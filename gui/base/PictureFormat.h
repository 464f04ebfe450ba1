#pragma once

#include <string>

// Formats a number by a picture pattern of the kind the views use for their labels:
// "0.000" (fixed: one or more integer zeros, a point, the decimals) and "0.000E+00"
// (one mantissa digit, the decimals, "E+" for a sign always or "E-" for a minus only, and at
// least as many exponent digits as zeros). The value is first taken to 18 significant digits,
// then rounded half away from zero at the last digit shown, so 0.0625 with "0.000" gives 0.063.
// A value that shows as zero carries no minus sign.
std::string FormatPicture(double value, const std::string& pattern);
