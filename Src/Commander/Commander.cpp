#include "Commander/Commander.h"

#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "Utility/NameText.h"

#include <cassert>
#include <climits>
#include <cstdlib>
#include <ostream>

double Commander::Real(const std::string& token) { return std::strtod(token.c_str(), nullptr); }

int Commander::Integer(const std::string& token)
{
    const long value = std::strtol(token.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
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
