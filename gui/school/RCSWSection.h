#pragma once

#include "school/RCWingWallSection.h"

#include <iosfwd>
#include <memory>
#include <string>

// A reinforced-concrete column with a wing wall on one side, type word "RC_SW_SECTION": an L in
// plan, the column t3 deep and tw thick, the wall t2 wide overall and tf thick across the column's
// end, running from the column to one side (FlangeDirection 0: "+Z", the column at the -u edge of
// the outline; 1: "-Z", the column at the +u edge; any other value is drawn as 1).
//
// Properties (cm), y along the column from its free end, z across from the column's outer face,
// the column t3 x tw plus the wall outstand (t2 - tw) x tf:
//   A = t3 tw + (t2 - tw) tf; y_c, z_c the centroid; Iz, Iy by parallel axes;
//   J = sum of k a b³ over the two rectangles (a the longer side, k = SectionFlyweight::TorsionFactor);
//   Sz = Iz / max(y_c, t3 - y_c); Sy = Iy / max(z_c, t2 - z_c);
//   Avy = (t3 - tf/2) tw; Avz = (t2 - tw/2) tf; I_g = Iz.
// Both wall sides give the same eight values; only the outline and the written side differ. A
// section without area, or whose centroid lies on a face, gets 0 where a property would divide.
//
// The GUI_Section line has 27 tokens: FlangeDirection after TR, the parent last.
class RCSWSection final : public RCWingWallSection {
public:
    static constexpr const char* TypeWord = "RC_SW_SECTION";

    RCSWSection(std::string tag, double t3, double t2, double tf, double tw, double fcp, int FlangeDirection);

    // Six edges, two points each (u into outlineZ, v into outlineY), about the centre of the
    // t2 x t3 box, the wall at the +v end.
    void BuildOutline() override;
    void ComputeProperties() override;
    std::unique_ptr<SectionFlyweight> Clone(const std::string& newTag) const override;

    void WriteColumnHingeReport(float L, float P, std::ostream& out) override;
    void WriteBeamHingeReport(float L, float P, std::ostream& out) override;

    const char* ShapeWord() const override { return "單翼"; }

    int FlangeDirection = 1;  // 0: "+Z", 1: "-Z "

protected:
    void WriteKindTokens(std::ostream& out) const override;
};
