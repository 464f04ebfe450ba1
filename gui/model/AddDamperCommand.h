#pragma once

#include "AbsCommand.h"
#include "EditSteps.h"
#include "ElementDBMemento.h"
#include "NodeDBMemento.h"

#include <memory>

class ElementDB;
class NodeDB;

// Adds one damper (kind 5) drawn in the plane view from (u1, w1) to (u2, w2), in the view's
// horizontal and vertical coordinates, on the axis plane of the given type at plane coordinate c.
// It becomes a beam, a column or a brace by the way the points line up (EditSteps::PlaceDrawnLine,
// with the element store's level and plumb tolerances); the snapped point is kept, so a redo
// places the same element. On an inclined plane nothing is added. The element store finds or
// makes the end nodes and refuses a duplicate with its message; the snapshots are taken in every
// case.
class AddDamperCommand : public AbsCommand {
public:
    AddDamperCommand(int planeType, float u1, float w1, float u2, float w2, float c);
    ~AddDamperCommand() override;

    void Execute() override;
    void Unexecute() override;
    void Release() override;

    const ElementDBMemento* ElementSnapshot() const { return elementSnapshot_.get(); }
    const NodeDBMemento* NodeSnapshot() const { return nodeSnapshot_.get(); }

private:
    ElementDB* elementStore_;
    NodeDB* nodeStore_;
    EditSteps::ViewPlane plane_;  // the plane it was made in
    int planeType_;
    float u1_, w1_, u2_, w2_, c_;
    std::unique_ptr<ElementDBMemento> elementSnapshot_;
    std::unique_ptr<NodeDBMemento> nodeSnapshot_;
};
