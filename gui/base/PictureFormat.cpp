#include "base/PictureFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The decimal digits of |value| to 18 significant places and the decimal exponent of the first.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits Decompose(double magnitude)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17e", magnitude);
    Digits d;
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

// Keeps the first `keep` digits, rounding half up on the next one; a carry out of the first
// digit lengthens the number and raises the exponent.
void RoundTo(Digits& d, int keep)
{
    if (keep < 0) {
        d.digits.assign(1, '0');  // not = "0": see FormatPicture
        return;
    }
    if (keep >= static_cast<int>(d.digits.size())) {
        d.digits.append(static_cast<std::size_t>(keep) - d.digits.size(), '0');
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (!up) return;
    int i = keep - 1;
    for (; i >= 0; --i) {
        char& c = d.digits[static_cast<std::size_t>(i)];
        if (c == '9') {
            c = '0';
        } else {
            ++c;
            break;
        }
    }
    if (i < 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.exponent += 1;
    }
}

bool AllZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

}  // namespace

std::string FormatPicture(double value, const std::string& pattern)
{
    const std::size_t point = pattern.find('.');
    const std::size_t ePos = pattern.find_first_of("Ee");
    const std::size_t integerZeros =
        point == std::string::npos ? (ePos == std::string::npos ? pattern.size() : ePos) : point;
    const std::size_t decimalsEnd = ePos == std::string::npos ? pattern.size() : ePos;
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(decimalsEnd - point - 1);
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    std::string body;
    if (ePos == std::string::npos) {
        Digits d = Decompose(magnitude);
        if (magnitude == 0.0) d.exponent = 0;
        const int keep = d.exponent + 1 + decimals;
        RoundTo(d, keep);
        // Integer digits are those above the point; pad so that at least integerZeros show.
        std::string all = d.digits;
        int integerDigits = d.exponent + 1;
        if (keep < 0 || magnitude == 0.0) {
            all.assign(static_cast<std::size_t>(decimals), '0');
            integerDigits = 0;
        } else if (integerDigits <= 0) {
            all.insert(0, static_cast<std::size_t>(-integerDigits), '0');
            integerDigits = 0;
        }
        // all now holds integerDigits + decimals digits (or just the decimals)
        std::string integerPart = all.substr(0, static_cast<std::size_t>(integerDigits));
        std::string fraction = all.substr(static_cast<std::size_t>(integerDigits));
        fraction.resize(static_cast<std::size_t>(decimals), '0');
        if (integerPart.size() < integerZeros) integerPart.insert(0, integerZeros - integerPart.size(), '0');
        body = integerPart;
        if (decimals > 0) body += "." + fraction;
        if (AllZero(integerPart + fraction)) return body;
    } else {
        const bool alwaysSign = ePos + 1 < pattern.size() && pattern[ePos + 1] == '+';
        const std::size_t exponentZeros = pattern.size() - ePos - 2;
        Digits d = Decompose(magnitude);
        if (magnitude == 0.0) {
            d.digits.assign(static_cast<std::size_t>(1 + decimals), '0');
            d.exponent = 0;
        } else {
            RoundTo(d, 1 + decimals);
        }
        body = d.digits.substr(0, 1);
        // g++ 12 warns falsely (-Wrestrict / -Wstringop-overflow at -O2) on a literal joined before a
        // temporary string; appending says the same without it.
        if (decimals > 0) body.append(".").append(d.digits, 1, static_cast<std::size_t>(decimals));
        std::string exponent = std::to_string(std::abs(d.exponent));
        if (exponent.size() < exponentZeros) exponent.insert(0, exponentZeros - exponent.size(), '0');
        const char* sign = d.exponent < 0 ? "-" : (alwaysSign ? "+" : "");
        body += std::string(1, pattern[ePos]) + sign + exponent;
        if (magnitude == 0.0) return body;
    }
    return negative ? "-" + body : body;
}
