#pragma once

#include "base/ModelText.h"
#include "records/CaseNumber.h"

#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class LineElement;

// A load along a line element for one load case (its name). The family: CompositeElementLoad
// (the loads of one case on one element) and the leaves PointElementLoad, UniformElementLoad and
// UDefineFEFElementLoad.
//
// Fixed-end forces: empty or exactly twelve doubles in the element's local axes, at node i the
// forces along and the moments about x, y, z, then the same six at node j (user-defined forces
// given in global axes stay global). They are the reactions of fixed supports on the loaded
// member, so a load in the positive direction of an axis gives negative end forces along it.
//
// Ownership: a composite owns its children. Merge moves the other composite's unmatched children
// over and leaves the matched ones with the other, which its owner then destroys; no child is
// ever listed by two composites.
class ElementLoad {
public:
    using Children = std::vector<std::unique_ptr<ElementLoad>>;

    explicit ElementLoad(std::string loadName);
    virtual ~ElementLoad() = default;
    ElementLoad(const ElementLoad&) = delete;
    ElementLoad& operator=(const ElementLoad&) = delete;

    // Leaves ignore these (Add destroys what it is given).
    virtual void Add(std::unique_ptr<ElementLoad> child);
    virtual void Merge(ElementLoad& other);
    virtual void Remove(const ElementLoad* child);
    virtual Children::const_iterator Begin() const;
    virtual Children::const_iterator End() const;

    // Base: twelve zeros. Leaves keep their own values; the composite sums its children.
    // False when a child could not contribute (a user-defined load without twelve values).
    virtual bool ComputeFixedEndForces(const LineElement& element);
    // One record line per non-zero leaf: prefix, then the kind's own tail, CR LF.
    virtual void Write(std::ostream& out, const std::string& prefix) const = 0;
    virtual bool IsAllPointLoads() const { return false; }
    virtual bool IsAllUniformLoads() const { return false; }
    virtual bool IsAllUserDefined() const { return false; }
    virtual bool CheckUserDefinedLocal() const { return false; }
    virtual bool CheckUserDefinedGlobal() const { return false; }
    virtual void IndexPointPositions() {}
    virtual void BuildDiagram() {}
    virtual void AddStations(std::vector<float>& stations, float a, float b) const;
    // Adds this load's twelve fixed-end forces for the element into forces (an empty vector
    // receives twelve entries). False, adding nothing, when forces holds neither 0 nor 12
    // entries or the load cannot give twelve values.
    virtual bool AccumulateFixedEndForces(const LineElement& element, std::vector<double>& forces) const;
    virtual double GetMaxMagnitude() const = 0;
    // Largest magnitude of the force entries (0-2, 6-8) or the moment entries (3-5, 9-11); 0
    // unless there are exactly twelve values.
    virtual double GetMaxFixedEndForce() const;
    virtual double GetMaxFixedEndMoment() const;
    virtual bool IsNonZero() const = 0;
    // Whether a model file can hold the fixed-end forces: each finite and within the model's
    // numbers. A load in a global direction on an element without length has none it can hold
    // (its local axes are 0/0).
    bool FixedEndForcesHoldable() const;
    // Whether fixed-end force k is a number a model-file line gave (the load's own record, or the
    // sum of such numbers for a composite whose children all hold theirs): then a save writes it
    // back exactly (ExactNumber), any other force in six digits (ForceText).
    virtual bool HoldsReadForce(std::size_t k) const;
    std::string ForceText(std::size_t k) const;
    // A single user-defined load whose twelve forces are all still as read: the forces its line
    // gave, and (factor) the element factor they were multiplied by; else null.
    virtual const std::vector<double>* ForcesAsRead(double& factor) const;

    std::string name;
    std::string type;
    std::string direction;
    // The dialogs set and read these as floats; a value read from a record line also keeps that
    // line's number, so that a save writes it back as read (CaseReal).
    CaseReal value;
    CaseReal position;
    std::vector<double> fixedEndForces;
    std::map<float, float> diagram;
    // The record a model file gave for a load whose engine lines it lacked (the analysis program
    // did not run it), as the load wrote it then (Write without a prefix); empty for any other
    // load. While the load still writes that record, it reaches no engine line (RecordOnly).
    std::string recordAsRead;
    bool RecordOnly() const;

protected:
    // The local components (qx, qy, qz) of a point or uniform load of this value on the element
    // for a direction keyword; false for a word that is none of the seven.
    static bool LocalComponents(const LineElement& element, const std::string& direction, double value,
                                std::array<double, 3>& q);
    // An empty vector receives twelve zeros; true when it then holds twelve entries.
    static bool PrepareForces(std::vector<double>& forces);
};

// Writes a real as the model file does: %g with six significant digits, in any locale.
inline std::string FormatModelNumber(double value) { return ModelText::Number(value); }
