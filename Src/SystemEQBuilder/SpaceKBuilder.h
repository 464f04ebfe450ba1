#pragma once

#include "SystemEQBuilder/StiffBuilder.h"

#include "SystemEquation/SystemEquation.h"

#include <string>

// Stiffness builder of the three-dimensional engine. Entry (r, c) of the upper triangle,
// 0-based, lies at K[KAddressIndex[c] + r]; element matrices are taken as symmetric and only
// the pairs whose row equation is not above the column equation are added. An entry that falls
// outside its column's stored rows (or outside the array) ends the run with a message naming the
// element (or the spring's node) and the two equations: stiffness is never dropped silently.
//
// When the builder watches a system equation (SetSystem), every operation that adds anything
// into that system's own K moves its stiffness version on (SystemEquation::StiffnessChanged), so
// that a kept factorization of K is known to be out of date. Operations on other arrays (an
// effective stiffness) leave the version alone. Each change names the lowest column it added into,
// so that a factorization need only be redone from there; the same lowest column is kept for one
// other array, the tracked one (TrackChanges), such as a method's effective stiffness.
class SpaceKBuilder : public StiffBuilder {
public:
    // The address index belongs to the caller and must outlive the builder.
    SpaceKBuilder(const std::vector<std::int64_t>& KAddressIndex, Recorder& recorder);
    ~SpaceKBuilder() override;

    // The system whose K changes this builder reports (nullptr: none); not owned.
    void SetSystem(SystemEquation* system) { watched = system; }
    // Starts keeping the lowest column that anything is added into in the array a (a method's
    // own stiffness, whose factorization it keeps); only one array is tracked at a time.
    void TrackChanges(std::span<const double> a);
    // The lowest column added into a since TrackChanges(a) (the number of equations when none);
    // 0 when a is not the tracked array, as if every column had changed.
    int FirstChangeOf(std::span<const double> a) const;

    // While set, every spring term added to K is recorded in the log (its position and the
    // value before).
    void SetEntryLog(std::vector<SystemEquation::EntryBefore>* log) { entryLog = log; }

    // Every element's initial stiffness.
    void BuildInitialK(std::span<double> K, const std::vector<Element*>& elements, int count) override;
    // Every element's tangent stiffness.
    void BuildTangentK(std::span<double> K, const std::vector<Element*>& elements, int count) override;
    // The stiffness change of every modified element; then clears the flag.
    void AddKChange(std::span<double> K, const std::vector<Element*>& elements, int count, bool& flag) override;
    // massFactor x M(i) on every diagonal, then dampingFactor x every element's damping matrix.
    // Keff must already hold the stiffness; nothing is cleared.
    void BuildEffectiveK(std::span<double> Keff, std::span<const double> M, double massFactor, double dampingFactor,
                         double coefK, double coefK0, const std::vector<Element*>& elements, int count,
                         int numEq) override;
    // factor x the damping change of every element whose damping changed; then clears the flag.
    void AddDampingChange(std::span<double> K, double factor, double coef, const std::vector<Element*>& elements,
                          int count, bool& flag) override;
    // The geometric stiffness of every element whose geometric switch is 1.
    void AddGeometricK(std::span<double> K, const std::vector<Element*>& elements, int count) override;
    // The terms of every spring whose DOFs have equations. Diagonal terms are always added;
    // coupling terms only when their magnitude exceeds Spring::kCouplingThreshold, the same
    // rule by which the skyline reserves their place. A spring on a node that the model
    // does not hold ends the run.
    void AddSpringK(std::span<double> K, const std::vector<Spring*>& springs, int count, const NamedList<Node>& nodes,
                    const Matrix& DOFIDTable) override;

    // Adds factor x k through the location array LM (1-based equations, 0 or less for none);
    // owner names the element in the message of an entry outside the profile.
    void AssembleElementMatrix(std::span<double> K, const Matrix& k, const std::vector<int>& LM, double factor = 1.0,
                               const std::string& owner = std::string());

private:
    // Storage position of (row, column), 0-based, row <= column. An entry outside the stored
    // profile ends the run; kind (0 an element, 1 the mass, 2 a spring) and name say whose entry
    // it is.
    std::int64_t Slot(std::span<double> K, int row, int column, int kind, const std::string& name) const;
    // Moves the watched system's stiffness version on when K is its stiffness array, and keeps
    // the lowest column changed (firstColumn) of it or of the tracked array.
    void Changed(std::span<const double> K, int firstColumn);

    const std::vector<std::int64_t>& KAddressIndex;
    SystemEquation* watched = nullptr;
    std::vector<SystemEquation::EntryBefore>* entryLog = nullptr;
    const double* tracked = nullptr;  // the tracked array (TrackChanges)
    int trackedFirst = 0;             // the lowest column added into it since
};
