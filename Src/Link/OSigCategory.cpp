/*
 * Builds and walks a tree in which a node owns its first child and its next sibling, so the
 * children of one parent form a linked list. AddChild and GetChild step along that list from its
 * head.
 */
#include "Link/OSigCategory.h"

#include <cstring>

OSigCategory::OSigCategory(const std::string& categoryName, int labelCount, const char* labelTable) : name(categoryName)
{
    for (int k = 0; k < labelCount; ++k) {
        if (labelTable != nullptr) {
            // Entry k starts at byte k * 21, so label index 2 begins at byte 42; strnlen stops
            // after 20 characters even without a terminator.
            const char* entry = labelTable + static_cast<std::size_t>(k) * kLabelLength;
            labels.emplace_back(entry, strnlen(entry, kLabelLength - 1));
        } else {
            labels.push_back(std::to_string(k + 1));
        }
    }
}

OSigCategory::OSigCategory(const OSigCategory& other)
    : name(other.name), labels(other.labels), childCount(other.childCount), position(other.position)
{
    // Copies recurse down and along the siblings, so the copy shares no node with the source.
    if (other.firstChild) firstChild = std::make_unique<OSigCategory>(*other.firstChild);
    if (other.nextSibling) nextSibling = std::make_unique<OSigCategory>(*other.nextSibling);
}

OSigCategory::~OSigCategory()
{
    // Unlink the sibling chain one by one so that a long list does not recurse deeply.
    std::unique_ptr<OSigCategory> next = std::move(nextSibling);
    while (next) next = std::move(next->nextSibling);
}

int OSigCategory::AddChild(OSigCategory* child)
{
    // Ends at the empty pointer after the last child, or at firstChild itself when there is none.
    std::unique_ptr<OSigCategory>* slot = &firstChild;
    while (*slot) slot = &(*slot)->nextSibling;
    // The list now owns the child, which must be non-null and come from new.
    slot->reset(child);
    child->position = childCount;
    return childCount++;
}

OSigCategory* OSigCategory::GetChild(int index) const
{
    if (index < 0) return nullptr;
    OSigCategory* child = firstChild.get();
    for (int k = 0; child != nullptr && k < index; ++k) child = child->nextSibling.get();
    return child;
}

std::string OSigCategory::GetLabel(int index) const
{
    if (index < 0 || index >= GetLabelCount()) return {};
    return labels[static_cast<std::size_t>(index)];
}
