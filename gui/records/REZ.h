#pragma once

#include <iosfwd>
#include <string>
#include <unordered_set>
#include <vector>

class LineElement;

// A rigid end zone: a named pair of offset vectors (X, Y, Z) that move the ends I and J of a line
// element away from its nodes. The lengths of the two vectors are derived: the constructor
// computes them and code that changes an offset afterwards calls UpdateLengths.
//
// Line elements register themselves while they use the zone; the list only decides whether the
// store may let the zone go. The same element may stand twice; detaching removes every entry.
//
// Model-file line: "RigidEndZone  <tag>" then two blanks before each offset, interleaved by axis
// (Xi, Xj, Yi, Yj, Zi, Zj), numbers in six significant digits where they read back as the number, else in the digits
// that do, LF.
class REZ {
public:
    // Each offset is X, Y, Z; a shorter vector is completed with zeros, a longer one cut to three.
    REZ(std::string tag, std::vector<double> offsetI, std::vector<double> offsetJ);
    virtual ~REZ() = default;
    REZ(const REZ&) = delete;
    REZ& operator=(const REZ&) = delete;

    virtual void AttachElement(LineElement* element);
    virtual void DetachElement(LineElement* element);
    // Drops every entry of the elements in one pass (the element store's reset).
    void DetachElements(const std::unordered_set<const LineElement*>& elements);

    void UpdateLengths();
    std::ostream& Write(std::ostream& out) const;

    const std::string& GetTag() const { return tag_; }
    const std::vector<LineElement*>& GetObservers() const { return observers_; }
    bool IsInUse() const { return !observers_.empty(); }

    // Offsets of end I and end J (X, Y, Z), changed in place by the dialogs; three entries each.
    std::vector<double> offsetI;
    std::vector<double> offsetJ;
    float lengthI = 0.0f;
    float lengthJ = 0.0f;

private:
    std::vector<LineElement*> observers_;
    std::string tag_;
};
