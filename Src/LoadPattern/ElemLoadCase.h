#pragma once

#include "ModelPart/Group.h"

#include <string>
#include <vector>

class ElementLoad;

// A named combination of element loads, each with a factor. The loads belong to the model.
class ElemLoadCase : public Group {
public:
    explicit ElemLoadCase(std::string name);
    ~ElemLoadCase() override;

    // Appends one (load, factor) entry.
    void AddLoad(ElementLoad* load, double factor);

    const std::string& GetName() const { return name; }

    int numLoads = 0;
    std::vector<ElementLoad*> loads;
    std::vector<double> factors;

private:
    std::string name;
};
