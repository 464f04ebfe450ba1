#include "AbsElement.h"

#include <charconv>

bool AbsElement::NumberAfterLetter(const std::string& name, char letter, std::int32_t& number)
{
    if (name.size() < 2 || name[0] != letter) return false;
    const char* first = name.data() + 1;
    const char* last = name.data() + name.size();
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return false;
    number = value;
    return true;
}

std::int32_t AbsElement::HighestNumber(const std::vector<std::string>& names, char letter)
{
    std::int32_t highest = 0;
    for (const std::string& n : names) {
        std::int32_t value = 0;
        if (NumberAfterLetter(n, letter, value) && value > highest) highest = value;
    }
    return highest;
}
