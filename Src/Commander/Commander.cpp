#include "Commander/Commander.h"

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
