/*
 * Lets several loads on one line element be handled as one ElementLoad, by answering each call
 * from a list of owned children. Add and Merge fill that list, and the other methods walk it in
 * order. ComputeFixedEndForces sums the children into the inherited fixedEndForces, the vector
 * IsNonZero looks at, so the sum has to be computed before that answer means anything for the
 * present children. BuildDiagram and IndexPointPositions both refill the same diagram, each
 * discarding what the other left.
 */
#include "CompositeElementLoad.h"

#include <algorithm>
#include <cmath>

CompositeElementLoad::CompositeElementLoad(std::string loadName) : ElementLoad(std::move(loadName))
{
    type = "COMPOSITELOAD";
}

void CompositeElementLoad::Add(std::unique_ptr<ElementLoad> child)
{
    if (!child) return;
    // Read before the move, because child is empty afterwards.
    direction = child->direction;
    children.push_back(std::move(child));
}

void CompositeElementLoad::Merge(ElementLoad& other)
{
    auto* source = dynamic_cast<CompositeElementLoad*>(&other);
    // Merging with itself is refused: each load would find itself as partner and double its own
    // value.
    if (source == nullptr || source == this) return;
    // Loads without a partner wait here until the scan is over, so two loads from the source never
    // combine with each other: two point loads at 0.5 with no partner here arrive as two children.
    Children unmatched;
    for (auto& r : source->children) {
        bool added = false;
        for (auto& d : children) {
            if (r->type != d->type) continue;
            if (r->type == "POINTLOAD") {
                // Positions are compared exactly, with no tolerance. With equal positions, a value
                // of 4 merged into 3 leaves 7 in this composite's child.
                if (r->position != d->position) continue;
                d->value = d->value + r->value;
                added = true;
            } else if (r->type == "UNIFORMLOAD") {
                d->value = d->value + r->value;
                added = true;
            } else if (r->type == "USERDEFINE") {
                // Both vectors need all twelve entries; otherwise the load counts as unmatched and
                // moves over whole, so no partial sum arises.
                if (r->fixedEndForces.size() == 12 && d->fixedEndForces.size() == 12) {
                    for (std::size_t k = 0; k < 12; ++k) d->fixedEndForces[k] += r->fixedEndForces[k];
                    added = true;
                }
            }
        }
        if (!added) unmatched.push_back(std::move(r));
    }
    // Matched children stay behind (null entries dropped) and die with the other composite.
    std::erase_if(source->children, [](const auto& c) { return !c; });
    // The direction changes only when something moves over; if each load found a partner, it stays
    // as it was.
    for (auto& r : unmatched) {
        direction = r->direction;
        children.push_back(std::move(r));
    }
}

void CompositeElementLoad::Remove(const ElementLoad* child)
{
    // Erasing destroys the child, so the caller's pointer is dead afterwards. The direction is not
    // derived again from the children that remain.
    std::erase_if(children, [child](const auto& c) { return c.get() == child; });
}

bool CompositeElementLoad::ComputeFixedEndForces(const LineElement& element)
{
    fixedEndForces.clear();
    bool complete = true;
    // The call stands left of && so that a child is still accumulated after an earlier one has
    // failed; swapping the operands would skip it. Without children the result is true and the
    // vector stays empty.
    for (const auto& c : children) complete = c->AccumulateFixedEndForces(element, fixedEndForces) && complete;
    return complete;
}

void CompositeElementLoad::Write(std::ostream& out, const std::string& prefix) const
{
    for (const auto& c : children)
        if (c->IsNonZero()) c->Write(out, prefix);
}

bool CompositeElementLoad::AllOfType(const char* word) const
{
    // True for an empty composite, so all three IsAll... queries answer true when there are no
    // children.
    return std::all_of(children.begin(), children.end(), [word](const auto& c) { return c->type == word; });
}

bool CompositeElementLoad::IsAllPointLoads() const { return AllOfType("POINTLOAD"); }
bool CompositeElementLoad::IsAllUniformLoads() const { return AllOfType("UNIFORMLOAD"); }
bool CompositeElementLoad::IsAllUserDefined() const { return AllOfType("USERDEFINE"); }

bool CompositeElementLoad::CheckUserDefinedLocal() const
{
    return std::all_of(children.begin(), children.end(),
                       [](const auto& c) { return c->direction == "USER_DEFINED_IN_LOCAL"; });
}

bool CompositeElementLoad::CheckUserDefinedGlobal() const
{
    return std::all_of(children.begin(), children.end(), [](const auto& c) {
        return c->type == "USERDEFINE" && c->direction == "USER_DEFINED_IN_GLOBAL";
    });
}

void CompositeElementLoad::IndexPointPositions()
{
    diagram.clear();
    for (const auto& c : children) diagram[c->position] = c->value;
}

void CompositeElementLoad::AddStations(std::vector<float>& stations, float a, float b) const
{
    // For 0 to 1 the factor gives 10.1, cut to n = 10, and the loop adds the nine inner points 0.1
    // to 0.9; the caller adds the ends. An interval shorter than about 0.198 gives n below 2 and
    // adds nothing, so n = 0 never reaches the division.
    const int n = static_cast<int>(std::trunc(10.1 * (b - a)));
    for (int i = 1; i < n; ++i) stations.push_back(a + static_cast<float>(i) * (b - a) / static_cast<float>(n));
}

void CompositeElementLoad::BuildDiagram()
{
    if (children.empty()) return;
    const float breaks[] = {0.0F, 1.0F};
    std::vector<float> stations{breaks[0]};
    AddStations(stations, breaks[0], breaks[1]);
    stations.push_back(breaks[1]);
    // Uniform values of 2 and 3 give 5 at each of the eleven stations.
    float sum = 0.0F;
    for (const auto& c : children) sum += c->value;
    value = children.back()->value;
    diagram.clear();
    for (float s : stations) diagram[s] = sum;
}

double CompositeElementLoad::GetMaxMagnitude() const
{
    double m = -1e10;
    for (const auto& c : children) m = std::max(m, c->GetMaxMagnitude());
    return m;
}

bool CompositeElementLoad::IsNonZero() const
{
    // An empty vector, as ComputeFixedEndForces leaves it without children, counts as zero.
    return fixedEndForces.size() == 12 &&
           std::any_of(fixedEndForces.begin(), fixedEndForces.end(), [](double f) { return f != 0.0; });
}

bool CompositeElementLoad::HoldsReadForce(std::size_t k) const
{
    // The emptiness test is needed because all_of is true for an empty range.
    return !children.empty() &&
           std::all_of(children.begin(), children.end(), [k](const auto& c) { return c->HoldsReadForce(k); });
}

const std::vector<double>* CompositeElementLoad::ForcesAsRead(double& factor) const
{
    return children.size() == 1 ? children.front()->ForcesAsRead(factor) : nullptr;
}
