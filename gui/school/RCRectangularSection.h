#pragma once

#include "school/RCSection.h"

#include <memory>
#include <string>

// A rectangular reinforced-concrete column or beam section, type word "RC_RECTANGULAR_SECTION":
// depth t3 along local y, width t2 along local z, both cm.
//
// Properties (cm): A = t3 t2; Iz = t2 t3³/12; Iy = t3 t2³/12; J = k L S³ with L the longer and S
// the shorter side (t2 when they are equal) and k = (1 - 0.63 q + 0.052 q⁵)/3, q = S/L, the
// thin-rectangle torsion constant with its end correction; Sz = Iz/(t3/2); Sy = Iy/(t2/2);
// Avy = Avz = 5/6 t3 t2. A zero side gives zero where it would divide.
//
// The GUI_Section line has 24 fields (t3 and t2 after the surface).
class RCRectangularSection final : public RCSection {
public:
    static constexpr const char* TypeWord = "RC_RECTANGULAR_SECTION";

    RCRectangularSection(std::string tag, double t3, double t2, double fcp);

    void BuildOutline() override;
    void ComputeProperties() override;
    std::unique_ptr<SectionFlyweight> Clone(const std::string& newTag) const override;

    double t3;  // depth, cm
    double t2;  // width, cm

protected:
    void WriteDimensions(std::ostream& out) const override;
    RCSectionGeometry AnalysedGeometry() const override { return {RCSectionShape::Rectangle, t3, t2}; }
    const char* ShapeWord() const override { return "矩形"; }
    float Depth() const override { return static_cast<float>(t3); }
    float Width() const override { return static_cast<float>(t2); }
};
