#pragma once

#include "AbsCommand.h"
#include "EditSteps.h"
#include "ElementDBMemento.h"
#include "NodeDBMemento.h"

#include <memory>

class ElementDB;
class LineElement;
class NodeDB;

// Adds one line element of a fixed kind drawn in the plane view from (u1, w1) to (u2, w2), in the
// view's horizontal and vertical coordinates, on the axis plane of the given type at plane
// coordinate c. It becomes a beam, a column or a brace by the way the points line up
// (EditSteps::PlaceDrawnLine, with the element store's level and plumb tolerances); the snapped
// point is kept, so a redo places the same element. On an inclined plane nothing is added. The
// element store finds or makes the end nodes and refuses a duplicate with its message; the
// snapshots are taken in every case. The kind is given by the element store's three operations
// that add it as a beam, a column and a brace.
class DrawnLineCommand : public AbsCommand {
public:
    using AddOperation = LineElement* (ElementDB::*)(int planeType, float x1, float y1, float z1, float x2, float y2,
                                                     float z2);
    struct AddOperations {
        AddOperation beam;
        AddOperation column;
        AddOperation brace;
    };

    ~DrawnLineCommand() override;

    void Execute() override;
    void Unexecute() override;
    void Release() override;

    const ElementDBMemento* ElementSnapshot() const { return elementSnapshot_.get(); }
    const NodeDBMemento* NodeSnapshot() const { return nodeSnapshot_.get(); }

protected:
    DrawnLineCommand(const AddOperations& add, int planeType, float u1, float w1, float u2, float w2, float c);

private:
    ElementDB* elementStore_;
    NodeDB* nodeStore_;
    EditSteps::ViewPlane plane_;  // the plane it was made in
    AddOperations add_;
    int planeType_;
    float u1_, w1_, u2_, w2_, c_;
    std::unique_ptr<ElementDBMemento> elementSnapshot_;
    std::unique_ptr<NodeDBMemento> nodeSnapshot_;
};
