#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

// Builds a line of a result text file in memory, conversion by conversion, and writes it with one
// fwrite. Each conversion appends exactly the characters glibc's printf gives for it:
//
//     Exp(v, 13, 3)     "%13.3E"          Fixed(v, 10, 3)    "%10.3f"
//     Exp(v, -10, 3)    "%-10.3E"         Fixed(v, -12, 4)   "%-12.4f"
//     Int(n, 5)         "%5d"             Str(name, -6)      "%-6s"
//     Int(n, -12)       "%-12d"           Str(name)          "%s"
//     Int(n)            "%d"              Text("...")        the characters as they are
//
// A negative width left-justifies, as a negative '*' width does in printf; a width of 0 pads
// nothing. Widths are minimum widths: a longer conversion is written whole. Str stops at the first
// NUL, as "%s" does with a C string. Finite doubles are converted with std::to_chars, which rounds
// the exact binary value to nearest with ties to even, as glibc does; NaN and the infinities go
// through snprintf. Exp with up to 8 decimals first scales by an exact power of ten and keeps the
// result unless it lies near a tie, where std::to_chars decides. The result is identical to printf's for every value,
// which the tests check against snprintf over edge cases and a seeded random sweep.
//
// The first kInline characters live inside the object, so a line built in a local TextFormat
// allocates nothing; a longer line (a very long name) moves to the heap and is still written whole.
namespace Format {

class TextFormat {
public:
    static constexpr std::size_t kInline = 4096;

    TextFormat() = default;
    TextFormat(const TextFormat&) = delete;
    TextFormat& operator=(const TextFormat&) = delete;

    TextFormat& Text(std::string_view text);
    TextFormat& Char(char c);
    TextFormat& Str(const char* text, int width = 0);
    TextFormat& Int(long long value, int width = 0);
    TextFormat& Exp(double value, int width, int precision);
    TextFormat& Fixed(double value, int width, int precision);

    const char* Data() const { return data; }
    std::size_t Size() const { return size; }
    std::string_view View() const { return {data, size}; }
    void Clear() { size = 0; }

    // Writes the text with one fwrite and clears it. Returns true when every character was written.
    bool WriteTo(std::FILE* file);

private:
    char* Grow(std::size_t extra);
    void Padded(const char* text, std::size_t length, int width);
    void Printf(double value, int width, int precision, char conversion);

    std::array<char, kInline> local;
    std::unique_ptr<char[]> heap;
    char* data = local.data();
    std::size_t size = 0;
    std::size_t capacity = kInline;
};

}  // namespace Format
