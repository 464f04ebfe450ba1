#include "Commander/Commander.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

double Commander::Real(const std::string& token) { return std::strtod(token.c_str(), nullptr); }

int Commander::Integer(const std::string& token)
{
    errno = 0;
    const long value = std::strtol(token.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool Commander::SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void Commander::UpperCase(std::string& token)
{
    for (char& c : token) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
