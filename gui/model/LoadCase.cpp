/*
 * Keeps a load case's lists of loaded objects and tells whether a listed object still counts as
 * part of the model, which being listed does not prove.
 */
#include "model/LoadCase.h"

#include "model/AREA.h"
#include "model/Node.h"
#include "model/NodeDB.h"

#include <algorithm>
#include <string_view>

namespace {

template <class T>
void RemoveEvery(std::vector<T*>& list, T* item)
{
    // The order of the other entries is kept, and an item not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void LoadCase::AddArea(AREA* area) { areas.push_back(area); }

void LoadCase::RemoveArea(AREA* area) { RemoveEvery(areas, area); }

void LoadCase::AddNode(Node* node) { nodes.push_back(node); }

void LoadCase::RemoveNode(Node* node) { RemoveEvery(nodes, node); }

void LoadCase::AddLineElement(LineElement* element) { lineElements.push_back(element); }

void LoadCase::RemoveLineElement(LineElement* element) { RemoveEvery(lineElements, element); }

bool LoadCase::IsAreaLoadCase() const
{
    constexpr std::string_view prefix = "GUI_AREA_LOAD_";
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

bool LoadCase::HasNodesInModel() const
{
    const NodeDB* store = NodeDB::Instance();
    return std::any_of(nodes.begin(), nodes.end(), [&](const Node* node) {
        if (node->nodalLoads.count(name) == 0) return false;
        // Pointers are compared, since another node may now stand in the store under the same
        // name.
        return store->FindNodeInFirstList(node->name) == node || store->FindNodeInSecondList(node->name) == node;
    });
}

bool LoadCase::HasAreasInModel() const
{
    return std::any_of(areas.begin(), areas.end(), [](const AREA* area) {
        // The first corner that is not null decides alone; an area without corners counts as
        // absent.
        for (const Node* corner : area->corners)
            if (corner != nullptr)
                return std::find(corner->areas.begin(), corner->areas.end(), area) != corner->areas.end();
        return false;
    });
}
