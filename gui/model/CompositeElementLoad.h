#pragma once

#include "ElementLoad.h"

// The loads of one case on one line element (type word "COMPOSITELOAD"). It owns its children
// and takes the direction of the child added or appended last.
class CompositeElementLoad final : public ElementLoad {
public:
    explicit CompositeElementLoad(std::string loadName);

    void Add(std::unique_ptr<ElementLoad> child) override;
    // Folds the other composite's children in: a point load adds into a point load at the same
    // stored position, a uniform load into a uniform load, a user-defined load entry by entry
    // into a user-defined load; a child that found no partner moves over to this composite.
    void Merge(ElementLoad& other) override;
    void Remove(const ElementLoad* child) override;
    Children::const_iterator Begin() const override { return children.begin(); }
    Children::const_iterator End() const override { return children.end(); }
    bool ComputeFixedEndForces(const LineElement& element) override;
    void Write(std::ostream& out, const std::string& prefix) const override;
    bool IsAllPointLoads() const override;
    bool IsAllUniformLoads() const override;
    bool IsAllUserDefined() const override;
    bool CheckUserDefinedLocal() const override;
    bool CheckUserDefinedGlobal() const override;
    // diagram[position] = value of each point child, a later one replacing an earlier one.
    void IndexPointPositions() override;
    // Stations 0, 0.1, ... 1, each mapped to the sum of the uniform children's values.
    void BuildDiagram() override;
    void AddStations(std::vector<float>& stations, float a, float b) const override;
    // Largest of the children's; -1e10 without children.
    double GetMaxMagnitude() const override;
    bool IsNonZero() const override;
    // Every child holds force k as read (a composite without children holds none).
    bool HoldsReadForce(std::size_t k) const override;
    // Its only child's (null for none or several).
    const std::vector<double>* ForcesAsRead(double& factor) const override;

    std::size_t Count() const { return children.size(); }

private:
    bool AllOfType(const char* word) const;
    Children children;
};
