#pragma once

#include "school/RCWingWallSection.h"

#include <iosfwd>
#include <memory>
#include <string>

// A reinforced-concrete column with wing walls on both sides, type word "RC_TEE_SECTION": a T in
// plan, the column t3 deep and tw thick, the wall t2 wide overall and tf thick across the column's
// end, projecting equally to both sides.
//
// Properties (cm), y along the column from its free end, the wall t2 x tf plus the column below
// it (t3 - tf) x tw:
//   A = t2 t3 - (t2 - tw)(t3 - tf); y_c the centroid;
//   Iz = [t2 (t3 - y_c)³ - (t2 - tw)(t3 - y_c - tf)³ + tw y_c³] / 3;
//   Iy = (t3 - tf) tw³/12 + tf t2³/12;
//   J = sum of k a b³ over the two rectangles (a the longer side, k = SectionFlyweight::TorsionFactor);
//   Sz = Iz / max(y_c, t3 - y_c); Sy = Iy / (t2/2);
//   Avy = t3 tw; Avz = 5/6 t2 tf; I_g = Iy (the column and beam calculations use it).
// t2 = tw gives the rectangle t3 x tw. A section without area, or whose centroid lies on a face,
// gets 0 where a property would divide.
//
// The GUI_Section line has 26 tokens: the parent right after TR.
class RCTeeSection final : public RCWingWallSection {
public:
    static constexpr const char* TypeWord = "RC_TEE_SECTION";

    RCTeeSection(std::string tag, double t3, double t2, double tf, double tw, double fcp);

    // Eight edges, two points each (u into outlineZ, v into outlineY), symmetric about u = 0, the
    // wall at the +v end.
    void BuildOutline() override;
    void ComputeProperties() override;
    std::unique_ptr<SectionFlyweight> Clone(const std::string& newTag) const override;

    void WriteColumnHingeReport(float L, float P, std::ostream& out) override;
    void WriteBeamHingeReport(float L, float P, std::ostream& out) override;

    const char* ShapeWord() const override { return "雙翼T型"; }
};
