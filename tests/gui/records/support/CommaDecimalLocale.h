#pragma once

#include <locale>
#include <stdexcept>

// Installs a global locale whose decimal separator is a comma for its lifetime: German when the
// machine has it, else the classic locale with a comma numpunct facet. Written model-file numbers
// must not change under it.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() : previous_(std::locale::global(Make())) {}
    ~CommaDecimalLocale() { std::locale::global(previous_); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

private:
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    static std::locale Make()
    {
        try {
            return std::locale("de_DE.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale(std::locale::classic(), new CommaPunct);
        }
    }

    std::locale previous_;
};
