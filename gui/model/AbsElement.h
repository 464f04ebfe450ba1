#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Kinds of model elements, stored as 32-bit integers.
enum ElementType : std::int32_t {
    kTruss = 0,
    kBeamColumn = 1,
    kJointElement = 2,
    kPanel = 4,
    kDamper = 5,
};

// What every model element has: its kind, its tag, its running number within its kind (set by
// the subclass constructor from that kind's counter, incremented first) and the two switches the
// user sets on a selection. Only LineElement, JointElement and PanelElement are created; the
// element store owns them and destroys them through this base.
class AbsElement {
public:
    AbsElement() = default;
    virtual ~AbsElement() = default;
    AbsElement(const AbsElement&) = delete;
    AbsElement& operator=(const AbsElement&) = delete;

    // Puts the end nodes into canonical order; only line elements have one.
    virtual void OrderNodes() {}

    ElementType kind = kTruss;
    std::string name;
    std::int32_t number = 0;
    bool geometricNonlinear = false;
    bool outputResponse = false;
    std::vector<double> results;
};
