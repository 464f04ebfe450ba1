/*
 * Adds stiff terms to a skyline-stored stiffness so that slaves nearly follow their master as a
 * rigid body in the X-Z plane. Apply copies the diagonal, checks each constraint's node indices,
 * then for each slave builds the relation T, looks up six equation numbers and adds factor times
 * T^T T. KAddressIndex must describe the same K that is passed in.
 */
#include "ConstraintHandler/PenaltyConstraintHandler.h"

#include "Constraint/Constraint.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cassert>
#include <string>

PenaltyConstraintHandler::PenaltyConstraintHandler(const std::vector<std::int64_t>& index, Recorder& rec)
    : ConstraintHandler(rec), KAddressIndex(index)
{
}

PenaltyConstraintHandler::~PenaltyConstraintHandler() = default;

void PenaltyConstraintHandler::Apply(std::span<double> K, const std::vector<Constraint*>& constraints,
                                     int numConstraints, const std::vector<Node*>& nodes, const Matrix& DOFIDTable,
                                     int numEq)
{
    assert(K.data() != nullptr && "SystemK != NULL");
    const int n = std::min(numEq, static_cast<int>(KAddressIndex.size()));
    // A column's entries end at its diagonal and start just after the previous column's. With
    // KAddressIndex {0, 1, 1}, the diagonals lie at 0, 2 and 3; row 1 of column 2 would fall on 2,
    // the previous diagonal, so it gives -1.
    auto at = [&](int row, int column) -> std::int64_t {  // 0-based, row <= column; -1 outside the profile
        const std::int64_t pos = static_cast<std::int64_t>(KAddressIndex[column]) + row;
        const std::int64_t previousDiagonal =
            column == 0 ? -1 : static_cast<std::int64_t>(KAddressIndex[column - 1]) + column - 1;
        if (row < 0 || row > column || pos <= previousDiagonal || pos >= static_cast<std::int64_t>(K.size())) return -1;
        return pos;
    };
    // Copied before anything is added: otherwise a second slave of the same master would take its
    // factor from a diagonal the first had already stiffened.
    diagonal.assign(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const std::int64_t pos = at(i, i);
        if (pos >= 0) diagonal[i] = K[pos];
    }

    const int numNodes = std::min(static_cast<int>(nodes.size()), DOFIDTable.RowSize());
    const int count = std::clamp(numConstraints, 0, static_cast<int>(constraints.size()));
    for (int c = 0; c < count; ++c) {
        const Constraint* constraint = constraints[c];
        constraint->CheckNodes(numNodes, recorder);
        int m = 0;
        constraint->GetMaster(m);
        std::vector<int> slaves(constraint->GetNumSlaves());
        if (!slaves.empty()) constraint->GetSlaves(slaves.data());
        for (int s : slaves) {
            const double dz = nodes[s]->GetCoord(2) - nodes[m]->GetCoord(2);
            const double dx = nodes[s]->GetCoord(0) - nodes[m]->GetCoord(0);
            // Each row is one rigid-body condition that should vanish. Row 0 reads master UX + dz
            // RY - slave UX, so dz = 3 and RY = 0.01 move the slave 0.03 further than the master.
            const double T[3][6] = {{1, 0, dz, -1, 0, 0}, {0, 1, -dx, 0, -1, 0}, {0, 0, 1, 0, 0, -1}};
            int e[6];
            for (int k = 0; k < 3; ++k) {
                // Table columns 0, 2 and 4 are UX, UZ and RY.
                e[k] = static_cast<int>(DOFIDTable(m, 2 * k));
                e[k + 3] = static_cast<int>(DOFIDTable(s, 2 * k));
            }
            double largest = 0.0;
            for (int k = 0; k < 6; ++k)
                if (e[k] >= 1 && e[k] <= n) largest = std::max(largest, diagonal[e[k] - 1]);
            const double factor = 10000.0 * largest;
            lastFactor = factor;
            for (int i = 0; i < 6; ++i) {
                if (e[i] < 1 || e[i] > n) continue;
                // K holds one triangle, so each pair is visited once, and min and max put it in
                // row <= column order.
                for (int j = 0; j <= i; ++j) {
                    if (e[j] < 1 || e[j] > n) continue;
                    double tt = 0.0;
                    for (int r = 0; r < 3; ++r) tt += T[r][i] * T[r][j];
                    const std::int64_t pos = at(std::min(e[i], e[j]) - 1, std::max(e[i], e[j]) - 1);
                    if (pos < 0)
                        recorder.Fatal(Msg::kOutsideTheProfile, 3, constraint->GetName(), std::min(e[i], e[j]),
                                       std::max(e[i], e[j]));
                    // Logged before the addition, so restoring the entries in reverse order
                    // recovers K even when a position occurs repeatedly.
                    if (entryLog != nullptr) entryLog->push_back({pos, K[pos]});
                    K[pos] += tt * factor;
                }
            }
        }
    }
}
