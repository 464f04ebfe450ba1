#pragma once

#include <cstdint>
#include <vector>

class LineElement;
class JointElement;
class PanelElement;

// An undo snapshot of one edit of the element store: the elements the edit added to and removed
// from each group, and the view-plane type it was made in. It owns none of the elements: the
// element store keeps every element it ever held alive until its Clear, so the pointers stay
// valid for as long as the snapshot belongs to the model it was taken in (`model`). A snapshot
// of an earlier model is never given back (ElementDB::SetMemento passes over it).
// Floor areas are not part of it: adding and deleting areas is not undoable.
class ElementDBMemento {
public:
    ElementDBMemento() = default;
    virtual ~ElementDBMemento() = default;
    ElementDBMemento(const ElementDBMemento&) = delete;
    ElementDBMemento& operator=(const ElementDBMemento&) = delete;

    // Nothing to give back when a command is released.
    void Release() {}

    std::int32_t planeType = 0;
    std::vector<LineElement*> columnsAdded, columnsRemoved;
    std::vector<LineElement*> beamsAdded, beamsRemoved;
    std::vector<LineElement*> bracesAdded, bracesRemoved;
    std::vector<JointElement*> jointsAdded, jointsRemoved;
    std::vector<PanelElement*> panelsAdded, panelsRemoved;
    std::uint64_t model = 0;
};
