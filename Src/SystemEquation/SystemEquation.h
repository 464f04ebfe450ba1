#pragma once

#include <cstdint>
#include <vector>

class Recorder;

// The global arrays of an analysis: the stiffness in skyline (profile) storage, the lumped
// mass, the displacement increment, the dynamic response vectors, the right-hand side and the
// two matrix-changed flags. Profile sizes and addresses are 64-bit.
//
// Skyline layout: column c (0-based) holds the rows top(c)..c, columns one after another, the
// diagonal last in its column. With the K address index addr (N ints, owned by the analyst),
// entry (r, c), top(c) <= r <= c, lies at K[addr[c] + r]; the diagonal (c, c) at addr[c] + c.
//
// Stiffness version: KVersion counts the changes of K. Whatever adds into K (the stiffness
// builder on this system's K, the pre-step's springs and penalties, AllocateStiffness) calls
// StiffnessChanged, so that a factorization of K stays valid exactly while the version it was
// taken at holds. A change names the lowest column of K it touched: from the version marked by
// TrackChanges on, the system keeps the lowest column changed, so that a factorization taken at
// that version need only be redone from there (column c of the factor depends on the columns up
// to c alone).
//
// An absent vector (M before AllocateMass, V/dV/A/dA before AllocateDynamicVectors) is an
// empty vector: test it with `.empty()`.
class SystemEquation {
public:
    // Allocates and zeroes K (storageSize doubles), R, dU, U and staticLoad (numEq doubles); M and the four
    // dynamic vectors are absent, both flags cleared. Running out of memory is fatal.
    SystemEquation(int numEq, std::int64_t storageSize, Recorder& recorder);
    virtual ~SystemEquation();

    SystemEquation(const SystemEquation&) = delete;
    SystemEquation& operator=(const SystemEquation&) = delete;

    virtual int GetNumEquations() const;
    virtual std::int64_t GetStorageSize() const;
    // (Re)allocates M with numEq entries, each 1e-10 (not 0), so that a DOF without mass
    // keeps a tiny positive mass.
    virtual void AllocateMass();
    // (Re)allocates K with storageSize entries and zeroes them; a change of K.
    virtual void AllocateStiffness();
    // Marks K as changed from column firstColumn on (0-based; 0, the default, for any change
    // anywhere): the version moves on, to a number no system of the process has had (so a
    // factorization can never be taken for another system's that happens to share an address
    // and a count).
    void StiffnessChanged(int firstColumn = 0);
    // Starts keeping the lowest column changed from the current version on (the one that a
    // factorization was just taken at); bookkeeping only, so callable on a const system.
    void TrackChanges() const;
    // The lowest column changed since version, when version is the one TrackChanges marked
    // last (numEq when nothing changed); 0 otherwise, as if every column had changed.
    int FirstChangeSince(std::uint64_t version) const;
    // (Re)allocates V, dV, A and dA with numEq entries each and zeroes them.
    virtual void AllocateDynamicVectors();

    std::vector<double> K;   // stiffness, skyline layout, storageSize entries
    std::vector<double> M;   // diagonal lumped mass, numEq entries, or empty (absent)
    std::vector<double> dU;  // displacement increment: the solution of the current step
    std::vector<double> V;   // velocity, or empty
    std::vector<double> dV;  // velocity increment, or empty
    std::vector<double> A;   // acceleration, or empty
    std::vector<double> dA;  // acceleration increment, or empty
    std::vector<double> R;   // right-hand side (load or unbalanced force)
    // Total displacement of every equation: the sum of the increments that the response tracers
    // have handed to the nodes.
    std::vector<double> U;
    // The static loads the structure carries: what every static method, the element-load
    // pre-step included, has applied so far. A static step is in balance when the stiffness
    // resisting force answers it; what one step leaves is corrected in the next.
    std::vector<double> staticLoad;
    // Stiffness that no element holds: the nodal springs and the penalty terms of the
    // constraints, as assembled into K once before the first analysis. Entries of the upper
    // triangle, 0-based (row <= column). The response tracers add its forces, this stiffness times
    // U, to the elements' resisting forces, since K, which the methods solve with, holds it too.
    struct Term {
        int row;
        int column;
        double value;
    };
    std::vector<Term> supportK;
    // A stiffness entry's position in K and its value just before something was added to it:
    // the record that the springs and the penalties keep of their additions, from which the
    // pre-step takes their share of K.
    struct EntryBefore {
        std::int64_t position;
        double value;
    };
    std::uint64_t KVersion = 0;  // see "Stiffness version" above
    bool KModified = false;      // set by an element whose tangent changed; cleared by AddKChange
    bool CModified = false;      // the same for damping; cleared by AddDampingChange
    int numEq;
    std::int64_t storageSize;
    Recorder& recorder;

private:
    mutable std::uint64_t trackedVersion = 0;  // the version TrackChanges marked
    mutable int firstChange = 0;               // the lowest column changed since it
};
