#pragma once

#include "records/SectionFlyweight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

// Helpers the tests of the school-building sections share: splitting a report or a written record
// into lines and fields, and comparing a report line for line with a typed golden report.
namespace ReportCheck {

inline constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN();

// One report line: exact text, or a label, a number (relative 1e-4) and a tail.
struct Line {
    const char* text;
    double value = NoNumber;
    const char* tail = "";
};

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The blank-separated fields of a line.
inline std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// The section's record as the model file receives it.
inline std::string Written(const SectionFlyweight& section)
{
    std::ostringstream out;
    section.Write(out);
    return out.str();
}

// Every entry within the relative tolerance of the expected one.
inline void ExpectNear(const std::vector<double>& got, const std::vector<double>& expected, double relative)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], relative * std::abs(expected[i])) << "entry " << i;
}

// The report, line for line: exact texts, numbers within a relative 1e-4.
inline void ExpectReport(const std::string& report, const std::vector<Line>& expected)
{
    const std::vector<std::string> got = Lines(report);
    ASSERT_EQ(got.size(), expected.size()) << report;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const std::string& line = got[i];
        const Line& want = expected[i];
        if (std::isnan(want.value)) {
            EXPECT_EQ(line, want.text) << "line " << i + 1;
            continue;
        }
        const std::string label = want.text;
        const std::string tail = want.tail;
        ASSERT_GE(line.size(), label.size() + tail.size()) << "line " << i + 1 << ": " << line;
        EXPECT_EQ(line.substr(0, label.size()), label) << "line " << i + 1;
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << "line " << i + 1;
        const std::string number = line.substr(label.size(), line.size() - label.size() - tail.size());
        ASSERT_EQ(number.find(' '), std::string::npos) << "line " << i + 1 << ": " << line;
        const double value = std::stod(number);
        const double tolerance = std::max(std::fabs(want.value) * 1e-4, 1e-9);
        EXPECT_NEAR(value, want.value, tolerance) << "line " << i + 1 << ": " << line;
    }
}

}  // namespace ReportCheck
