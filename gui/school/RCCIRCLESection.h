#pragma once

#include "school/RCSection.h"

#include <memory>
#include <string>

// A circular reinforced-concrete column section, type word "RC_CIRCLE_SECTION": diameter t3, cm.
//
// Properties (cm, r = t3/2): A = pi t3²/4; Iz = Iy = pi r⁴/4; J = pi r⁴/2; Sz = Sy = Iz/r;
// Avy = Avz = 2.8274333886 r² (0.9 of the area, the effective shear area of a solid circle).
//
// The GUI_Section line has 23 fields (t3 alone after the surface).
class RCCIRCLESection final : public RCSection {
public:
    static constexpr const char* TypeWord = "RC_CIRCLE_SECTION";

    RCCIRCLESection(std::string tag, double t3, double fcp);

    // 21 chords from the angle -3.14159 on in steps of 0.314; the last overlaps the first.
    void BuildOutline() override;
    void ComputeProperties() override;
    std::unique_ptr<SectionFlyweight> Clone(const std::string& newTag) const override;

    double t3;  // diameter, cm

protected:
    void WriteDimensions(std::ostream& out) const override;
    RCSectionGeometry AnalysedGeometry() const override { return {RCSectionShape::Circle, t3, t3}; }
    const char* ShapeWord() const override { return "圓形"; }
    float Depth() const override { return static_cast<float>(t3); }
    float Width() const override { return static_cast<float>(t3); }
};
