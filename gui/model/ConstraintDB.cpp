/*
 * Keeps constraints in two layers: owned_ holds each object for its lifetime, while byName_ and
 * the constraints list cover the listed ones and must change together. The plane list is derived
 * from the listed constraints and is refilled only by UpdateViewPlaneConstraints, so it has to be
 * called again after constraints or their nodes change.
 */
#include "model/ConstraintDB.h"

#include "model/GridDB.h"
#include "model/Node.h"
#include "model/ViewPlaneType.h"

#include <algorithm>
#include <cmath>
#include <utility>

ConstraintDB* ConstraintDB::Instance()
{
    // The static pointer does not delete the store at exit, so no constraint destructor reaches
    // for nodes during shutdown.
    static ConstraintDB* store = new ConstraintDB();
    return store;
}

ConstraintDB::ConstraintDB() : gridStore(GridDB::Instance()) {}

void ConstraintDB::SetViewPlane(int type, int line)
{
    viewPlaneType = type;
    gridLine = line;
    UpdateViewPlaneConstraints();
}

void ConstraintDB::UpdateViewPlaneConstraints()
{
    // Reset before the type test, so switching to another kind of plane leaves no constraint
    // shown.
    planeConstraint = nullptr;
    planeConstraints.clear();
    if (viewPlaneType != ViewPlaneZX) return;
    level = gridStore->GetPlaneCoordinate(ViewPlaneZX, gridLine);
    for (Constraint* c : constraints) {
        if (c->nodes.size() < 2) continue;
        // With the default tolerance of 0.001 and a level of 3, a master at 3.0005 is taken and
        // one at 3.002 is not. The negated form also rejects a NaN difference.
        if (!(std::fabs(c->GetLevel() - level) < levelTolerance)) continue;
        planeConstraints.push_back(c);
        planeConstraint = c;
    }
}

void ConstraintDB::Own(Constraint* constraint)
{
    // The lookup must come first: a second unique_ptr to a held constraint would delete it when
    // the emplace is refused.
    if (owned_.find(constraint) == owned_.end()) owned_.emplace(constraint, std::unique_ptr<Constraint>(constraint));
}

bool ConstraintDB::AddConstraint(Constraint* constraint)
{
    if (constraint == nullptr) return false;
    Own(constraint);
    // A constraint obtained unlisted from GetConstraint can be listed here later, as Own accepts
    // one it already holds.
    if (byName_.find(constraint->name) != byName_.end()) return false;
    byName_.emplace(constraint->name, constraint);
    constraints.push_back(constraint);
    return true;
}

Constraint* ConstraintDB::CreateConstraint(const std::string& name)
{
    if (Constraint* listed = FindConstraint(name)) return listed;
    auto made = std::make_unique<Constraint>(name);
    Constraint* c = made.get();
    owned_.emplace(c, std::move(made));
    lastCreated = c;
    byName_.emplace(name, c);
    constraints.push_back(c);
    return c;
}

void ConstraintDB::RemoveConstraint(const std::string& name)
{
    auto entry = byName_.find(name);
    if (entry == byName_.end()) return;
    Constraint* c = entry->second;
    if (c->HasNodes()) return;
    // Every pointer to the constraint goes before owned_ destroys it. If it was the plane
    // constraint, the last one left in the plane list takes over.
    byName_.erase(entry);
    constraints.erase(std::remove(constraints.begin(), constraints.end(), c), constraints.end());
    planeConstraints.erase(std::remove(planeConstraints.begin(), planeConstraints.end(), c), planeConstraints.end());
    if (planeConstraint == c) planeConstraint = planeConstraints.empty() ? nullptr : planeConstraints.back();
    if (lastCreated == c) lastCreated = nullptr;
    owned_.erase(c);
}

Constraint* ConstraintDB::GetConstraint(const std::string& name)
{
    if (Constraint* listed = FindConstraint(name)) return listed;
    // Nothing enters the name index, so a second call with the same unlisted name makes another
    // constraint.
    auto made = std::make_unique<Constraint>(name);
    Constraint* c = made.get();
    owned_.emplace(c, std::move(made));
    lastCreated = c;
    return c;
}

Constraint* ConstraintDB::FindConstraint(const std::string& name) const
{
    auto entry = byName_.find(name);
    return entry == byName_.end() ? nullptr : entry->second;
}

std::unique_ptr<ConstraintDB> ConstraintDB::TakeAside()
{
    // A fresh store with what Clear keeps of this one: the view plane, its level and the
    // tolerance.
    std::unique_ptr<ConstraintDB> fresh(new ConstraintDB());
    fresh->gridStore = gridStore;
    fresh->viewPlaneType = viewPlaneType;
    fresh->gridLine = gridLine;
    fresh->level = level;
    fresh->levelTolerance = levelTolerance;
    // The new store is complete before the swap, so an exception while making it changes nothing
    // here. Constraints live on the heap, so pointers to them stay valid, and so does the address
    // Instance returns.
    std::swap(*this, *fresh);
    return fresh;
}

void ConstraintDB::PutBack(ConstraintDB& aside) { std::swap(*this, aside); }

void ConstraintDB::Drop(std::unique_ptr<ConstraintDB> aside)
{
    if (aside != nullptr) aside->Clear();
}

void ConstraintDB::Clear()
{
    // The lists of raw pointers are emptied before the objects they point to are destroyed.
    constraints.clear();
    planeConstraints.clear();
    planeConstraint = nullptr;
    lastCreated = nullptr;
    byName_.clear();
    // Each constraint's destructor clears the constraint field of the nodes still in it.
    owned_.clear();
}

void ConstraintDB::Write(std::ostream& out) const
{
    for (const Constraint* c : constraints) c->Write(out);
}
