#pragma once

#include "AbsCommand.h"
#include "EditSteps.h"
#include "ElementDBMemento.h"
#include "NodeDBMemento.h"

#include <array>
#include <memory>

class ElementDB;
class NodeDB;

// Adds one beam-column drawn in the plane view between two points and files it as a beam, a
// column or a brace by the way the points line up.
//
// Plane form, on an axis view plane at plane coordinate w: the points are (uA, vA) and (uB, vB)
// in the view's horizontal and vertical coordinates; on a plan (type 1) the element is a beam as
// drawn, on an elevation (types 0 and 2) it is a beam when |vB - vA| is within the element store's
// level tolerance (vB becomes vA), else a column when |uB - uA| is within its plumb tolerance (uB
// becomes uA), else a brace. The snapped coordinate is kept, so the command holds the element
// actually drawn and a redo draws it again.
// 3-D form, on an inclined plane (type 4): the model points themselves; a beam when
// |y1 - y2| < the level tolerance, else a column when |x1 - x2| and |z1 - z2| are both below it,
// else a brace; nothing is snapped.
// Any other plane type adds nothing. The element store refuses a duplicate with its message; the
// snapshots are taken in every case.
class OnlyAddBeamCloumnCommand : public AbsCommand {
public:
    OnlyAddBeamCloumnCommand(int planeType, float uA, float vA, float uB, float vB, float w);
    OnlyAddBeamCloumnCommand(int planeType, float x1, float y1, float z1, float x2, float y2, float z2);
    ~OnlyAddBeamCloumnCommand() override;

    void Execute() override;
    void Unexecute() override;
    void Release() override;

    const ElementDBMemento* ElementSnapshot() const { return elementSnapshot_.get(); }
    const NodeDBMemento* NodeSnapshot() const { return nodeSnapshot_.get(); }
    const std::array<float, 3>& FirstPoint() const { return first_; }
    const std::array<float, 3>& SecondPoint() const { return second_; }

private:
    ElementDB* elementStore_;
    NodeDB* nodeStore_;
    EditSteps::ViewPlane plane_;  // the plane it was made in
    std::array<float, 3> first_;
    std::array<float, 3> second_;
    float planeCoordinate_ = 0.0F;
    int planeType_;
    std::unique_ptr<ElementDBMemento> elementSnapshot_;
    std::unique_ptr<NodeDBMemento> nodeSnapshot_;
};
