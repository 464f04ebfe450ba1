/*
 * Keeps a group's three member lists, one per element kind, as plain pointers the group does not
 * own. Adding appends, and removal goes through one shared helper.
 */
#include "AbsGroup.h"

#include <algorithm>

namespace {
template <typename T>
void EraseAll(std::vector<T*>& list, const T* item)
{
    // std::remove closes the gaps while keeping the order, and erase cuts the leftover tail; an
    // absent item changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void AbsGroup::AddLineElement(LineElement* element) { lineElements.push_back(element); }
void AbsGroup::RemoveLineElement(LineElement* element) { EraseAll(lineElements, element); }
void AbsGroup::AddPanelElement(PanelElement* element) { panelElements.push_back(element); }
void AbsGroup::RemovePanelElement(PanelElement* element) { EraseAll(panelElements, element); }
void AbsGroup::AddJointElement(JointElement* element) { jointElements.push_back(element); }
void AbsGroup::RemoveJointElement(JointElement* element) { EraseAll(jointElements, element); }
