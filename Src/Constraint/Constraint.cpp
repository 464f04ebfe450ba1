/*
 * Holds what constraints have in common: an upper-cased name and an index check that reads master
 * and slaves through the virtual getters, whatever way a derived class stores them.
 */
#include "Constraint/Constraint.h"

#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

#include <string>
#include <vector>

Constraint::Constraint(std::string n, std::string type) : name(NameText::Upper(n)), constraintType(std::move(type)) {}

Constraint::~Constraint() = default;

void Constraint::CheckNodes(int numNodes, Recorder& recorder) const
{
    const int count = GetNumSlaves();
    std::vector<int> slaves(count > 0 ? count : 0);
    if (count > 0) GetSlaves(slaves.data());
    // Out of range on purpose: a GetMaster that sets nothing is reported.
    int master = -1;
    GetMaster(master);
    auto check = [&](int index) {
        if (index < 0 || index >= numNodes) recorder.Fatal(Msg::kConstraintNodeOutOfRange, name, index);
    };
    check(master);
    for (int s : slaves) check(s);
}
