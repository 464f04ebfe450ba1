#include "Commander/Commander.h"

#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <ostream>

double Commander::Real(const std::string& token)
{
    // Only a decimal number counts: leading blanks, an optional sign, digits with an optional
    // decimal point, an optional exponent. strtod alone would also take "inf", "nan" and
    // hexadecimal texts ("0x10"), which would put infinities, NaNs or unintended values into the
    // model; they are no decimal numbers and read as 0 (a hexadecimal text as its leading "0").
    const char* start = token.c_str();
    while (std::isspace(static_cast<unsigned char>(*start)) != 0) ++start;
    const char* p = start;
    if (*p == '+' || *p == '-') ++p;
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (!digit(p[0]) && !(p[0] == '.' && digit(p[1]))) return 0.0;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return 0.0;
    return std::strtod(start, nullptr);
}

int Commander::Integer(const std::string& token)
{
    const long value = std::strtol(token.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    // Out-of-range texts clamp to the int range, kept symmetric so that the magnitude that many
    // commands take of an integer can never overflow.
    if (value < -INT_MAX) return -INT_MAX;
    return static_cast<int>(value);
}

bool Commander::SameName(std::string_view a, std::string_view b) { return NameText::Same(a, b); }

int Commander::DOFIndex(std::string_view word)
{
    static const char* const names[6] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
    for (int k = 0; k < 6; ++k)
        if (NameText::Same(word, names[k])) return k;
    return -1;
}

void Commander::WarnRedefined(Recorder& recorder, std::string_view kind, std::string_view lowerKind,
                              std::string_view name)
{
    const std::string first = "\n Warning: " + std::string(kind) + " ";
    const std::string second = "          The previous " + std::string(lowerKind) + " ";
    recorder.Message(first, name, " is redefined!\n", second, name, " would be replaced!\n");
    Console::Out() << " Press any key to continue" << std::endl;
    Console::WaitKey();
}

std::string& KeywordCommander::UpperToken(int k)
{
    assert(Has(k));
    Command[k] = NameText::Upper(Command[k]);
    return Command[k];
}

void KeywordCommander::RefuseMoreThan(int maxTokens, std::string_view keyword, int nameToken,
                                      Recorder& recorder) const
{
    if (n <= maxTokens) return;
    const std::string first = "Command error! Command: " + std::string(keyword) + " ";
    recorder.Fatal(first, Has(nameToken) ? std::string_view(Command[nameToken]) : std::string_view(),
                   "\nThe number of parameters is wrong!", "\nExit execute!");
}
