#include "LoadCase.h"

#include <algorithm>

namespace {
template <typename T>
void EraseAll(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void LoadCase::AddArea(AREA* area) { areas.push_back(area); }
void LoadCase::RemoveArea(AREA* area) { EraseAll(areas, area); }
void LoadCase::AddNode(Node* node) { nodes.push_back(node); }
void LoadCase::RemoveNode(Node* node) { EraseAll(nodes, node); }
void LoadCase::AddLineElement(LineElement* element) { lineElements.push_back(element); }
void LoadCase::RemoveLineElement(LineElement* element) { EraseAll(lineElements, element); }
