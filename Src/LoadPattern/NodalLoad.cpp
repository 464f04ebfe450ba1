/*
 * Keeps one vector of six values per loaded node and finds it by name through an index of
 * positions in the load list. AddLoad fills both; GetNodalLoad looks a node up in the index, while
 * Print walks the list in the order the nodes were first loaded.
 */
#include "LoadPattern/NodalLoad.h"

#include "Utility/NameText.h"

NodalLoad::NodalLoad(std::string n) : LoadPattern(std::move(n), "NodalLoad") {}

NodalLoad::~NodalLoad() = default;

void NodalLoad::AddLoad(std::string_view nodeName, const double* values)
{
    const auto found = positions.find(nodeName);
    if (found != positions.end()) {
        loads[static_cast<std::size_t>(found->second)] =
            std::make_unique<NodalLoadVector>(std::string(nodeName), values);
        return;
    }
    // The position is the list's size before push_back, so it is the index the new vector is about
    // to take: 0 for the first node.
    positions.try_emplace(std::string(nodeName), static_cast<int>(loads.size()));
    loads.push_back(std::make_unique<NodalLoadVector>(std::string(nodeName), values));
    ++numLoads;
}

double NodalLoad::GetGroundAccel(double /*time*/) { return 0.0; }

double NodalLoad::GetNodalLoad(std::string_view nodeName, int dof) const
{
    // A dof outside 0 to 5 would read past the six values.
    if (dof < 0 || dof > 5) return 0.0;
    const auto found = positions.find(nodeName);
    return found == positions.end() ? 0.0 : loads[static_cast<std::size_t>(found->second)]->values[dof];
}

void NodalLoad::Print(std::FILE* file) const
{
    std::fprintf(file, "   Node       FX          FY          FZ          MX          MY          MZ\n");
    std::fprintf(file, " ------- ------------------------------------------------------------------------\n");
    for (const auto& load : loads) {
        std::fprintf(file, "   %-5s", load->name.c_str());
        for (int k = 0; k < 5; ++k) std::fprintf(file, "%12.3E", load->values[k]);
        std::fprintf(file, "%12.3E\n", load->values[5]);
    }
}
