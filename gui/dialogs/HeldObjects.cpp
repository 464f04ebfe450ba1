/*
 * Reduces lists of node and element pointers to those the model stores still hold. The
 * single-pointer Held functions go through One to the DropMissing overload of their type, so each
 * type has one rule for being held.
 */
#include "dialogs/HeldObjects.h"

#include "model/ElementDB.h"
#include "model/NodeDB.h"

#include <algorithm>
#include <unordered_set>

namespace HeldObjects {

namespace {

// Collects the addresses of all lists in a set, then erases the items not found there, keeping the
// order of the rest. Pointers are compared and not followed, so an item may point to a deleted
// object.
template <typename T>
void Keep(std::vector<T*>& items, const std::vector<std::vector<T*>*>& lists)
{
    if (items.empty()) return;
    std::unordered_set<const T*> held;
    for (const auto* list : lists) held.insert(list->begin(), list->end());
    std::erase_if(items, [&](const T* item) { return held.count(item) == 0; });
}

template <typename T>
T* One(T* item)
{
    if (item == nullptr) return nullptr;
    std::vector<T*> items{item};
    DropMissing(items);
    return items.empty() ? nullptr : item;
}

}  // namespace

void DropMissing(std::vector<Node*>& nodes)
{
    NodeDB& store = *NodeDB::Instance();
    // Being in either list is enough for a node to stay.
    Keep(nodes, {&store.primaryNodes, &store.twinNodes});
}

void DropMissing(std::vector<LineElement*>& elements)
{
    const ElementDB& store = *ElementDB::Instance();
    std::erase_if(elements, [&](const LineElement* element) { return !store.Contains(element); });
}

void DropMissing(std::vector<PanelElement*>& elements) { Keep(elements, {&ElementDB::Instance()->panels}); }

void DropMissing(std::vector<JointElement*>& elements) { Keep(elements, {&ElementDB::Instance()->joints}); }

Node* Held(Node* node) { return One(node); }
LineElement* Held(LineElement* element) { return One(element); }
PanelElement* Held(PanelElement* element) { return One(element); }
JointElement* Held(JointElement* element) { return One(element); }

}  // namespace HeldObjects
