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
    // The element's place among the element lines of the model file it was read from (counted
    // from 1, as the engine orders its elements), or the place its first save gave it; 0 for an
    // element no file has held. A save writes the elements in their places (ElementDB::Write).
    std::uint32_t filePlace = 0;
    // Of the elements of one place, those a model file gave by their records alone (no engine
    // line: the analysis program did not run them) stood before the engine line of that place: a
    // record alone takes the place of the engine line after it and ranks before it, records among
    // themselves in the order of their lines (the rank counts from 1); 0 for every other element.
    std::uint32_t placeRank = 0;
    // The record a model file gave for an element whose engine line the file lacked (the analysis
    // program did not run it), as the element wrote it when it was read; empty for any other
    // element. While the element still writes that record, a save writes the record alone, as the
    // file held it; an edit that changes the record makes the element write its engine line again.
    std::string recordAsRead;

    // The GUI_ lines of an element's lines (its record), in order.
    static std::string RecordLines(const std::string& lines);

protected:
    // Whether an element whose lines are these writes its record alone (see recordAsRead).
    bool WritesRecordOnly(const std::string& lines) const;
    // The lines a save writes of an element whose lines are these: its record alone while
    // WritesRecordOnly, else all of them.
    std::string SavedLines(const std::string& lines) const;

    // The number of a name made of the letter and decimal digits after it ("J12" gives 12); false
    // for any other name.
    static bool NumberAfterLetter(const std::string& name, char letter, std::int32_t& number);
    // The highest such number among the names; 0 when none has one above 0.
    static std::int32_t HighestNumber(const std::vector<std::string>& names, char letter);

    // A slot naming what the element belongs to (a group, a property set) that also lists the
    // element. JoinSlot takes the element out of the owner the slot held, then puts it into the
    // new owner (a null owner leaves the slot empty); LeaveSlot takes it out and empties the slot.
    template <class Owner, class Element>
    static void JoinSlot(Owner*& slot, Owner* owner, Element* element, void (Owner::*add)(Element*),
                         void (Owner::*remove)(Element*))
    {
        LeaveSlot(slot, element, remove);
        slot = owner;
        if (owner != nullptr) (owner->*add)(element);
    }
    template <class Owner, class Element>
    static void LeaveSlot(Owner*& slot, Element* element, void (Owner::*remove)(Element*))
    {
        if (slot != nullptr) (slot->*remove)(element);
        slot = nullptr;
    }
};
