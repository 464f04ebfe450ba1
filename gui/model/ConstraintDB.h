#pragma once

#include "Format/InputText.h"

#include "model/Constraint.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GridDB;

// The process-wide store of the rigid-diaphragm constraints: the list of all constraints in the
// order added (names unique in it, found through a name index) and, for drawing, the
// constraints on the horizontal plane the plane view shows.
//
// Ownership: the store owns every constraint it made or was given, listed or not.
// - AddConstraint takes over the constraint it is given even when a listed one already has its
//   name (the reader may have attached nodes to it): it then stays alive, unlisted.
// - GetConstraint of a name that is not listed makes an unlisted constraint, kept by the store.
// - RemoveConstraint destroys the listed constraint it takes out; it only does so for a
//   constraint without nodes.
// - Clear destroys all of them; a node still in one of them has its constraint field cleared
//   first, so no node keeps a pointer to a destroyed constraint.
// A caller never deletes a constraint it handed to the store or got from it.
class ConstraintDB {
public:
    static ConstraintDB* Instance();

    // Stores the view plane (ViewPlaneType value and 1-based grid line) and refills the plane list.
    void SetViewPlane(int type, int line);
    // Only a Z-X plane (type 1, a floor at a height) shows constraints: those with at least two
    // nodes whose master lies strictly within the level tolerance of the grid line's height, in
    // list order; the last of them is the plane constraint.
    void UpdateViewPlaneConstraints();

    // Lists the constraint unless a listed one has its name; the store owns it either way.
    // True when it was listed. Null: nothing.
    bool AddConstraint(Constraint* constraint);
    // Unless a listed constraint has the name, makes an empty one, lists it and remembers it as
    // last created. Returns the listed constraint of that name.
    Constraint* CreateConstraint(const std::string& name);
    // Takes the listed constraint of that name out of the list and destroys it, only when it has
    // no nodes.
    void RemoveConstraint(const std::string& name);
    // The listed constraint of that name; else a new empty one, remembered as last created and
    // kept by the store, but not listed.
    Constraint* GetConstraint(const std::string& name);
    // The listed constraint of that name, or null; makes nothing.
    Constraint* FindConstraint(const std::string& name) const;
    // Model reset: no constraints, listed or not; the view plane and the tolerance stay.
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as Clear disposes of the store's (its constraints destroyed; the
    // nodes' state goes first).
    std::unique_ptr<ConstraintDB> TakeAside();
    void PutBack(ConstraintDB& aside);
    void Drop(std::unique_ptr<ConstraintDB> aside);
    // Each listed constraint's lines, in list order.
    void Write(std::ostream& out) const;

    std::vector<Constraint*> constraints;
    int viewPlaneType = 0;
    int gridLine = 1;
    float level = 0.0F;
    std::vector<Constraint*> planeConstraints;
    Constraint* planeConstraint = nullptr;
    float levelTolerance = 0.001F;
    Constraint* lastCreated = nullptr;
    GridDB* gridStore = nullptr;

private:
    ConstraintDB();
    // Takes ownership of the constraint unless the store holds it already.
    void Own(Constraint* constraint);

    std::unordered_map<std::string, Constraint*, Format::NameHash, Format::NameEqual> byName_;
    std::unordered_map<const Constraint*, std::unique_ptr<Constraint>> owned_;
};
