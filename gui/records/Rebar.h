#pragma once

#include <string>

// One longitudinal reinforcing bar of a reinforced-concrete section: its size designation ("#3"
// to "#18"), its position in the section ("Top", "Left") and its yield strength fy. The bar
// number, nominal diameter (cm), area (cm²) and radius come from the fixed table of bar sizes
// (#3 to #11, #14, #18). A designation outside the table (a model file may carry any text)
// gives bar number, diameter, area and radius 0. The section code reads and writes the fields
// directly; workingStrain and force are the scratch values of the moment analyses (the bar's
// strain and its force in kgf at the current trial neutral axis).
class Rebar {
public:
    Rebar(const std::string& designation, float top, float left, float fy);

    std::string name;         // equals the designation
    std::string designation;  // "#3" ... "#18"
    float area = 0.0f;        // cm²
    float workingStrain = 0.0f;
    int barNumber = 0;
    float top = 0.0f;
    float left = 0.0f;
    float fy = 0.0f;
    float diameter = 0.0f;  // cm
    float radius = 0.0f;    // cm
    float force = 0.0f;     // kgf

private:
    void LookUpBarSize();
};
