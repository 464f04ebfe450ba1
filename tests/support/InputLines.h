#pragma once

#include <array>
#include <cstdio>
#include <string>

// Lines of an input file built by the end-to-end tests: numbers written with all their digits, so
// the engine reads exactly the values the test's closed forms use.
namespace input_lines {

inline std::string Num(double x)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

inline std::string NodeLine(const std::string& name, const std::array<double, 3>& at)
{
    return "Node " + name + " " + Num(at[0]) + " " + Num(at[1]) + " " + Num(at[2]);
}

// "DOF <node>" with "-1" for each restrained DOF and "0" for the others.
inline std::string DofLine(const std::string& node, const std::array<bool, 6>& fixed)
{
    std::string line = "DOF " + node;
    for (bool f : fixed) line += f ? " -1" : " 0";
    return line;
}

// "LoadPattern NodalLoad <pattern> <node>" with force f and moment m.
inline std::string LoadLine(const std::string& pattern, const std::string& node, const std::array<double, 3>& f,
                            const std::array<double, 3>& m)
{
    std::string line = "LoadPattern NodalLoad " + pattern + " " + node;
    for (double v : f) line += " " + Num(v);
    for (double v : m) line += " " + Num(v);
    return line;
}

}  // namespace input_lines
