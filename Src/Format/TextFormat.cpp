#include "Format/TextFormat.h"

#include <charconv>
#include <cmath>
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
    char scratch[kScratch];
    std::size_t length = 0;
    if (value == 0.0) {
        length = ExpOfZero(value, precision, scratch);
    } else {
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
