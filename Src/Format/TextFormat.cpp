#include "Format/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Format {

namespace {

// Fixed conversions of the largest doubles with this many decimals still fit the scratch buffer
// (309 integer digits, the sign, the point and the decimals); longer ones go through snprintf.
constexpr int kMaxFixedPrecision = 64;
constexpr std::size_t kScratch = 400;

// "%.pE" of a zero: zeros fill most columns of an elastic member's table.
std::size_t ExpOfZero(double value, int precision, char* out)
{
    char* c = out;
    if (std::signbit(value)) *c++ = '-';
    *c++ = '0';
    if (precision > 0) {
        *c++ = '.';
        std::memset(c, '0', static_cast<std::size_t>(precision));
        c += precision;
    }
    std::memcpy(c, "E+00", 4);
    return static_cast<std::size_t>(c + 4 - out);
}

// Exact powers of ten: every one up to 1e22 is a double.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr int kMaxQuickPrecision = 8;

// The digits and the decimal exponent of "%.pE" of a finite non-zero value with
// 0 <= p <= kMaxQuickPrecision, when one multiplication or division by an exact power of ten
// decides them: the scaled value a 10^(p - e), rounded once, lies within 2.4e-7 of the exact one
// (below 2^30), so unless its fraction is that close to one half the nearest integer is the exact
// value's rounding. Returns false when it cannot tell (a near tie, an exponent beyond the exact
// powers), and the caller takes the exact conversion.
bool QuickDigits(double value, int precision, std::uint32_t& digits, int& exponent)
{
    const double a = std::fabs(value);
    // The decimal exponent from the binary one: a lies in [2^b, 2^(b+1)) (a subnormal gives an
    // exponent beyond the exact powers), so floor(log10 a) is floor(b log10 2) or one more;
    // 1233 / 4096 is log10 2 to within 5e-6, which may take one more step down.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int b = static_cast<int>(bits >> 52) - 1023;
    int e = (b * 1233) >> 12;
    const double low = kExactPowers[precision], high = kExactPowers[precision + 1];
    for (int attempt = 0;; ++attempt) {
        const int k = precision - e;
        if (k > kMaxExactPower || k < -kMaxExactPower) return false;
        const double y = k >= 0 ? a * kExactPowers[k] : a / kExactPowers[-k];
        if (y < low || y >= high) {
            if (attempt > 1) return false;
            e += y < low ? -1 : 1;
            continue;
        }
        // y is positive and below 2^30: the truncation is its floor, and the fraction exact.
        const std::uint64_t whole = static_cast<std::uint64_t>(y);
        const double fraction = y - static_cast<double>(whole);
        if (std::fabs(fraction - 0.5) < 1e-6) return false;
        digits = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1 : 0);
        if (static_cast<double>(digits) >= high) {
            digits /= 10;  // 9.99..95 rounded up to the next power of ten
            ++e;
        }
        exponent = e;
        return true;
    }
}

constexpr std::uint32_t kPowers32[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Count decimal digits, most significant first, into out.
template <int Count>
inline void Digits(std::uint32_t value, char* out)
{
    for (int i = Count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// The characters of "%.PE" from its digits (P + 1 of them) and exponent, into out; returns their
// count. The precision is a constant, so that every division is a multiplication.
template <int P>
std::size_t ExpTextOf(bool negative, std::uint32_t digits, int e, char* out)
{
    char* c = out;
    if (negative) *c++ = '-';
    const std::uint32_t lead = digits / kPowers32[P];
    *c++ = static_cast<char>('0' + lead);
    if constexpr (P > 0) {
        *c++ = '.';
        Digits<P>(digits - lead * kPowers32[P], c);
        c += P;
    }
    *c++ = 'E';
    *c++ = e < 0 ? '-' : '+';
    const int m = e < 0 ? -e : e;
    if (m >= 100) *c++ = static_cast<char>('0' + m / 100);
    *c++ = static_cast<char>('0' + m / 10 % 10);
    *c++ = static_cast<char>('0' + m % 10);
    return static_cast<std::size_t>(c - out);
}

// The characters of "%.pF" with p = P from its digits (the value times 10^P); returns their count.
template <int P>
std::size_t FixedTextOf(bool negative, std::uint32_t digits, char* out)
{
    char* c = out;
    if (negative) *c++ = '-';
    const std::uint32_t whole = digits / kPowers32[P];
    int wholeDigits = 1;
    for (std::uint32_t rest = whole; rest >= 10; rest /= 10) ++wholeDigits;
    for (int i = wholeDigits - 1; i >= 0; --i) {
        c[i] = static_cast<char>('0' + whole / kPowers32[wholeDigits - 1 - i] % 10);
    }
    c += wholeDigits;
    if constexpr (P > 0) {
        *c++ = '.';
        Digits<P>(digits - whole * kPowers32[P], c);
        c += P;
    }
    return static_cast<std::size_t>(c - out);
}

using ExpText = std::size_t (*)(bool, std::uint32_t, int, char*);
constexpr ExpText kExpText[] = {ExpTextOf<0>, ExpTextOf<1>, ExpTextOf<2>, ExpTextOf<3>, ExpTextOf<4>,
                                ExpTextOf<5>, ExpTextOf<6>, ExpTextOf<7>, ExpTextOf<8>};
using FixedText = std::size_t (*)(bool, std::uint32_t, char*);
constexpr FixedText kFixedText[] = {FixedTextOf<0>, FixedTextOf<1>, FixedTextOf<2>, FixedTextOf<3>, FixedTextOf<4>,
                                    FixedTextOf<5>, FixedTextOf<6>, FixedTextOf<7>, FixedTextOf<8>};

// The digits of "%.pf" of a finite value with 0 <= p <= kMaxQuickPrecision when |value| 10^p,
// rounded once, lies below 2^30: within 1.2e-7 of the exact product, so unless its fraction is
// that close to one half the nearest integer is the exact value's rounding. Returns false when
// it cannot tell.
bool QuickFixedDigits(double value, int precision, std::uint32_t& digits)
{
    const double y = std::fabs(value) * kExactPowers[precision];
    if (!(y < 1073741824.0)) return false;
    const std::uint32_t whole = static_cast<std::uint32_t>(y);
    const double fraction = y - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    digits = whole + (fraction > 0.5 ? 1 : 0);
    return true;
}

}  // namespace

char* TextFormat::Grow(std::size_t extra)
{
    if (size + extra > capacity) {
        std::size_t wanted = capacity * 2;
        if (wanted < size + extra) wanted = size + extra;
        auto bigger = std::make_unique<char[]>(wanted);
        std::memcpy(bigger.get(), data, size);
        heap = std::move(bigger);
        data = heap.get();
        capacity = wanted;
    }
    return data + size;
}

void TextFormat::Padded(const char* text, std::size_t length, int width)
{
    const long long w = width;
    const std::size_t field = static_cast<std::size_t>(w < 0 ? -w : w);
    const std::size_t pad = field > length ? field - length : 0;
    char* out = Grow(length + pad);
    if (w > 0) {
        std::memset(out, ' ', pad);
        out += pad;
    }
    std::memcpy(out, text, length);
    if (w < 0) std::memset(out + length, ' ', pad);
    size += length + pad;
}

void TextFormat::Printf(double value, int width, int precision, char conversion)
{
    const char format[] = {'%', '*', '.', '*', conversion, '\0'};
    const int length = std::snprintf(nullptr, 0, format, width, precision, value);
    if (length <= 0) return;
    char* out = Grow(static_cast<std::size_t>(length) + 1);
    std::snprintf(out, static_cast<std::size_t>(length) + 1, format, width, precision, value);
    size += static_cast<std::size_t>(length);
}

TextFormat& TextFormat::Text(std::string_view text)
{
    std::memcpy(Grow(text.size()), text.data(), text.size());
    size += text.size();
    return *this;
}

TextFormat& TextFormat::Char(char c)
{
    *Grow(1) = c;
    ++size;
    return *this;
}

TextFormat& TextFormat::Str(const char* text, int width)
{
    Padded(text, std::strlen(text), width);
    return *this;
}

TextFormat& TextFormat::Int(long long value, int width)
{
    // A one-digit number (state codes, small counts) in a narrow field goes straight into the line.
    if (value >= 0 && value <= 9 && width > -16 && width < 16) {
        char field[16];
        std::memset(field, ' ', sizeof field);
        const int w = width < 0 ? -width : width;
        const int pad = w > 1 ? w - 1 : 0;
        field[width > 0 ? pad : 0] = static_cast<char>('0' + value);
        std::memcpy(Grow(sizeof field), field, sizeof field);
        size += static_cast<std::size_t>(1 + pad);
        return *this;
    }
    char scratch[24];
    const auto end = std::to_chars(scratch, scratch + sizeof scratch, value).ptr;
    Padded(scratch, static_cast<std::size_t>(end - scratch), width);
    return *this;
}

TextFormat& TextFormat::Exp(double value, int width, int precision)
{
    if (!std::isfinite(value) || precision < 0 || precision > kMaxFixedPrecision) {
        Printf(value, width, precision, 'E');
        return *this;
    }
    // The common case, few decimals in a field of at most kField characters, goes straight into
    // the line: the field is laid out in a block of spaces and copied whole. A zero (zeros fill
    // most columns of an elastic member's table) has the digits 0 and the exponent 0.
    constexpr int kField = 32;
    std::uint32_t digits = 0;
    int e = 0;
    if (precision <= kMaxQuickPrecision && width > -kField && width < kField &&
        (value == 0.0 || QuickDigits(value, precision, digits, e))) {
        char field[kField + 16];
        std::memset(field, ' ', sizeof field);
        const bool negative = std::signbit(value);
        const int m = e < 0 ? -e : e;
        const int length = (negative ? 1 : 0) + 1 + (precision > 0 ? 1 + precision : 0) + 2 + (m >= 100 ? 3 : 2);
        const int w = width < 0 ? -width : width;
        const int pad = w > length ? w - length : 0;
        if (value != 0.0) {
            kExpText[precision](negative, digits, e, field + (width > 0 ? pad : 0));
        } else {
            char* c = field + (width > 0 ? pad : 0);
            if (negative) *c++ = '-';
            *c++ = '0';
            if (precision > 0) {
                *c++ = '.';
                for (int i = 0; i < precision; ++i) *c++ = '0';
            }
            std::memcpy(c, "E+00", 4);
        }
        std::memcpy(Grow(sizeof field), field, sizeof field);
        size += static_cast<std::size_t>(length + pad);
        return *this;
    }
    char scratch[kScratch];
    std::size_t length = 0;
    if (value == 0.0) length = ExpOfZero(value, precision, scratch);
    if (length == 0) {
        const auto end =
            std::to_chars(scratch, scratch + sizeof scratch, value, std::chars_format::scientific, precision).ptr;
        // to_chars writes the exponent with a lower-case 'e' and at least two digits, as "%e" does.
        for (char* c = end - 1; c > scratch; --c) {
            if (*c == 'e') {
                *c = 'E';
                break;
            }
        }
        length = static_cast<std::size_t>(end - scratch);
    }
    Padded(scratch, length, width);
    return *this;
}

TextFormat& TextFormat::Fixed(double value, int width, int precision)
{
    if (!std::isfinite(value) || precision < 0 || precision > kMaxFixedPrecision) {
        Printf(value, width, precision, 'f');
        return *this;
    }
    // Few decimals of a moderate value in a field of at most kField characters go straight into
    // the line, laid out as Exp lays them out.
    constexpr int kField = 32;
    std::uint32_t digits = 0;
    if (precision <= kMaxQuickPrecision && width > -kField && width < kField &&
        QuickFixedDigits(value, precision, digits)) {
        char text[kField];
        const int length = static_cast<int>(kFixedText[precision](std::signbit(value), digits, text));
        char field[kField + 16];
        std::memset(field, ' ', sizeof field);
        const int w = width < 0 ? -width : width;
        const int pad = w > length ? w - length : 0;
        std::memcpy(field + (width > 0 ? pad : 0), text, static_cast<std::size_t>(length));
        std::memcpy(Grow(sizeof field), field, sizeof field);
        size += static_cast<std::size_t>(length + pad);
        return *this;
    }
    char scratch[kScratch];
    const auto end = std::to_chars(scratch, scratch + sizeof scratch, value, std::chars_format::fixed, precision).ptr;
    Padded(scratch, static_cast<std::size_t>(end - scratch), width);
    return *this;
}

bool TextFormat::WriteTo(std::FILE* file)
{
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    size = 0;
    return written;
}

}  // namespace Format
