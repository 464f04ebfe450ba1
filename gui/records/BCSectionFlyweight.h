#pragma once

#include "records/SectionFlyweight.h"

#include <array>
#include <string>

// The beam-column hinge sections: the user enters the eight section properties (A, Iz, Iy, J,
// Sz, Sy, Avy, Avz) and picks the materials of the section's springs; the section writes one
// engine "Section" line and nothing else. They keep the properties as entered: the property
// factors are neither applied nor written, ComputeProperties does nothing and the outline is
// empty.

// "BCSection": one material (the base material, SetMaterial) for every spring.
class BCSectionFlyweight final : public SectionFlyweight {
public:
    BCSectionFlyweight(std::string tag, double a, double iz, double iy, double j, double sz, double sy, double avy,
                       double avz);

    void InitProperties() override {}
    void BuildOutline() override;
    void ComputeProperties() override {}
    // "Section BCSection <tag> <material|0> <surface|0> " and the eight properties, each followed
    // by one blank.
    void Write(std::ostream& out) const override;
};

// "BCSection02": one material per action, Mz, My, Vy, Vz and P-T (SetMaterial1 to 5).
class BCSectionSecondFlyweight final : public SectionFlyweight {
public:
    BCSectionSecondFlyweight(std::string tag, double a, double iz, double iy, double j, double sz, double sy,
                             double avy, double avz);
    // Leaves the five materials' section lists (the base releases its own slots).
    ~BCSectionSecondFlyweight() override;

    void InitProperties() override {}
    void BuildOutline() override;
    void ComputeProperties() override {}
    // "Section BCSection02 <tag> " the five materials, the surface and the eight properties.
    void Write(std::ostream& out) const override;
    // The fifth (P-T) material, null when unset.
    MaterialFlyweight* GetAxialMaterial() const override;
    // The five materials in order, then the surface.
    void ReleaseAllMaterials() override;
    int CountMaterialSlots(const MaterialFlyweight* material) const override;

    void SetMaterial1(MaterialFlyweight* material);  // bending about local z ("Mat-Mz")
    void SetMaterial2(MaterialFlyweight* material);  // bending about local y ("Mat-My")
    void SetMaterial3(MaterialFlyweight* material);  // shear along local y ("Mat-Vy")
    void SetMaterial4(MaterialFlyweight* material);  // shear along local z ("Mat-Vz")
    void SetMaterial5(MaterialFlyweight* material);  // axial force and torsion ("Mat-P-T")
    void ReleaseMaterial1();
    void ReleaseMaterial2();
    void ReleaseMaterial3();
    void ReleaseMaterial4();
    void ReleaseMaterial5();
    // Material n (1 to 5), null when unset or out of range.
    MaterialFlyweight* GetActionMaterial(int n) const;

private:
    std::array<MaterialFlyweight*, 5> actionMaterials_{};
};

// "BCSection03": a material per spring at each end, the nine hinge slots of the base
// (SetMaterialMzI ... SetMaterialPT).
class BCSectionThirdFlyweight final : public SectionFlyweight {
public:
    BCSectionThirdFlyweight(std::string tag, double a, double iz, double iy, double j, double sz, double sy, double avy,
                            double avz);

    void InitProperties() override {}
    void BuildOutline() override;
    void ComputeProperties() override {}
    // "Section BCSection03 <tag> " the nine hinge materials, the surface and the eight properties.
    void Write(std::ostream& out) const override;
    // The axial (P/T) hinge material alone, null when unset.
    MaterialFlyweight* GetAxialMaterial() const override;
};
