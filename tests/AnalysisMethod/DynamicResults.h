#pragma once

// Reading back what a mode-shape or time-history run wrote: the periods and Rayleigh
// coefficients of ".Eigen", the records of ".showMode", node and energy histories; and the
// small models the dynamic tests share.

#include "AnalysisMethod/StaticResults.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace dynamic_results {

using static_results::InputFile;
using static_results::NodeSteps;

// The periods of every "Period of Mode" line of ".Eigen", in file order.
inline std::vector<double> EigenPeriods(const std::string& eigen)
{
    std::vector<double> periods;
    const std::string key = "  Period of Mode ";
    for (std::size_t at = eigen.find(key); at != std::string::npos; at = eigen.find(key, at + 1)) {
        const std::size_t eq = eigen.find('=', at);
        periods.push_back(std::strtod(eigen.c_str() + eq + 1, nullptr));
    }
    return periods;
}

// Alpha and Beta of the n-th block (0-based), read as the GUI reads them: the two numbers after
// the heading; "N/A" reads as 0.
inline void EigenAlphaBeta(const std::string& eigen, int block, double& alpha, double& beta)
{
    const std::string head = "       Alpha                 Beta\n";
    std::size_t at = eigen.find(head);
    for (int k = 0; k < block && at != std::string::npos; ++k) at = eigen.find(head, at + 1);
    alpha = beta = 0.0;
    if (at == std::string::npos) return;
    const char* p = eigen.c_str() + at + head.size();
    char* end = nullptr;
    alpha = std::strtod(p, &end);
    beta = std::strtod(end, nullptr);
}

// The ".showMode" blocks, read through the result-file reader.
using ModeRecord = Format::ModeShapeSet;

inline std::vector<ModeRecord> ModeRecords(const EngineRun& run, int numNodes)
{
    std::vector<ModeRecord> records;
    const Format::ReadStatus status =
        Format::ReadModeShapes(run.ResultPath(Format::kModeShapeSuffix), numNodes, records);
    if (!status) ADD_FAILURE() << status.Message();
    return records;
}

// Energy records without energy groups: time, input, kinetic, damping, strain.
using Energies = static_results::EnergySteps;

inline double Velocity(const NodeSteps& nodes, int s, int node, int dof) { return nodes.Vel(s, node, dof); }
inline double Acceleration(const NodeSteps& nodes, int s, int node, int dof) { return nodes.Acc(s, node, dof); }

// A ground-acceleration record of (time, value) lines.
inline std::string Record(const std::vector<std::pair<double, double>>& samples)
{
    std::string text;
    char line[80];
    for (const auto& [t, a] : samples) {
        std::snprintf(line, sizeof line, "%.17g %.17g\n", t, a);
        text += line;
    }
    return text;
}

// A shear building of n storeys: one column line along Y, storey height h; floor j (1..n) at
// node "F<j>" moves in UX only (the columns are fixed against rotation at every floor), so
// storey j has the stiffness 12 E I_j / h^3 of its column (no shear deformation) and floor j
// carries the mass m_j in UX.
inline std::vector<std::string> ShearBuilding(const std::vector<double>& I, const std::vector<double>& m,
                                              double E = 2.0e8, double h = 3.0)
{
    std::vector<std::string> lines = {"Node F0 0 0 0", "DOF F0 -1 -1 -1 -1 -1 -1",
                                      "Material Elastic E " + std::to_string(E)};
    char text[200];
    for (std::size_t j = 1; j <= I.size(); ++j) {
        std::snprintf(text, sizeof text, "Node F%zu 0 %.17g 0", j, h * static_cast<double>(j));
        lines.push_back(text);
        std::snprintf(text, sizeof text, "DOF F%zu 0 -1 -1 -1 -1 -1", j);
        lines.push_back(text);
        std::snprintf(text, sizeof text, "Mass F%zu %.17g", j, m[j - 1]);
        lines.push_back(text);
        std::snprintf(text, sizeof text, "Section BCSection S%zu E 0 0.01 %.17g %.17g 1e-4 1e-3 1e-3 0 0", j, I[j - 1],
                      I[j - 1]);
        lines.push_back(text);
        std::snprintf(text, sizeof text, "Element BeamColumn C%zu F%zu F%zu S%zu", j, j - 1, j, j);
        lines.push_back(text);
    }
    return lines;
}

inline std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

}  // namespace dynamic_results
