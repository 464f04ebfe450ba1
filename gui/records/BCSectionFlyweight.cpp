#include "records/BCSectionFlyweight.h"

#include "records/RecordText.h"

#include <ostream>
#include <sstream>
#include <utility>

namespace {

// The eight properties as entered, each followed by one blank, and the end of line.
void WriteProperties(std::ostream& out, const std::vector<double>& properties)
{
    for (double value : properties) out << RecordText::Number(value) << ' ';
    out << '\n';
}

}  // namespace

// ----------------------------------------------------------------------------------- BCSection

BCSectionFlyweight::BCSectionFlyweight(std::string tag, double a, double iz, double iy, double j, double sz, double sy,
                                       double avy, double avz)
    : SectionFlyweight(std::move(tag), "BCSection")
{
    BuildOutline();
    properties = {a, iz, iy, j, sz, sy, avy, avz};
    KeepBaseProperties();
}

void BCSectionFlyweight::BuildOutline()
{
    outlineY.clear();
    outlineZ.clear();
}

void BCSectionFlyweight::Write(std::ostream& out) const
{
    std::ostringstream line;
    line << "Section " << GetTypeWord() << ' ' << GetTag() << ' ';
    WriteMaterialSlot(line, GetMaterial());
    WriteSurfaceSlot(line);
    WriteProperties(line, properties);
    out << line.str();
}

// --------------------------------------------------------------------------------- BCSection02

BCSectionSecondFlyweight::BCSectionSecondFlyweight(std::string tag, double a, double iz, double iy, double j, double sz,
                                                   double sy, double avy, double avz)
    : SectionFlyweight(std::move(tag), "BCSection02")
{
    BuildOutline();
    properties = {a, iz, iy, j, sz, sy, avy, avz};
    KeepBaseProperties();
}

BCSectionSecondFlyweight::~BCSectionSecondFlyweight()
{
    for (MaterialFlyweight*& slot : actionMaterials_) ReleaseMaterialSlot(slot);
}

void BCSectionSecondFlyweight::BuildOutline()
{
    outlineY.clear();
    outlineZ.clear();
}

void BCSectionSecondFlyweight::Write(std::ostream& out) const
{
    std::ostringstream line;
    line << "Section " << GetTypeWord() << ' ' << GetTag() << ' ';
    for (const MaterialFlyweight* material : actionMaterials_) WriteMaterialSlot(line, material);
    WriteSurfaceSlot(line);
    WriteProperties(line, properties);
    out << line.str();
}

MaterialFlyweight* BCSectionSecondFlyweight::GetAxialMaterial() const { return actionMaterials_[4]; }

void BCSectionSecondFlyweight::ReleaseAllMaterials()
{
    for (MaterialFlyweight*& slot : actionMaterials_) ReleaseMaterialSlot(slot);
    ReleaseInteractionSurface();
}

int BCSectionSecondFlyweight::CountMaterialSlots(const MaterialFlyweight* material) const
{
    int count = SectionFlyweight::CountMaterialSlots(material);
    if (material == nullptr) return count;
    for (const MaterialFlyweight* held : actionMaterials_)
        if (held == material) ++count;
    return count;
}

void BCSectionSecondFlyweight::SetMaterial1(MaterialFlyweight* material)
{
    AssignMaterialSlot(actionMaterials_[0], material);
}
void BCSectionSecondFlyweight::SetMaterial2(MaterialFlyweight* material)
{
    AssignMaterialSlot(actionMaterials_[1], material);
}
void BCSectionSecondFlyweight::SetMaterial3(MaterialFlyweight* material)
{
    AssignMaterialSlot(actionMaterials_[2], material);
}
void BCSectionSecondFlyweight::SetMaterial4(MaterialFlyweight* material)
{
    AssignMaterialSlot(actionMaterials_[3], material);
}
void BCSectionSecondFlyweight::SetMaterial5(MaterialFlyweight* material)
{
    AssignMaterialSlot(actionMaterials_[4], material);
}
void BCSectionSecondFlyweight::ReleaseMaterial1() { ReleaseMaterialSlot(actionMaterials_[0]); }
void BCSectionSecondFlyweight::ReleaseMaterial2() { ReleaseMaterialSlot(actionMaterials_[1]); }
void BCSectionSecondFlyweight::ReleaseMaterial3() { ReleaseMaterialSlot(actionMaterials_[2]); }
void BCSectionSecondFlyweight::ReleaseMaterial4() { ReleaseMaterialSlot(actionMaterials_[3]); }
void BCSectionSecondFlyweight::ReleaseMaterial5() { ReleaseMaterialSlot(actionMaterials_[4]); }

MaterialFlyweight* BCSectionSecondFlyweight::GetActionMaterial(int n) const
{
    if (n < 1 || n > static_cast<int>(actionMaterials_.size())) return nullptr;
    return actionMaterials_[static_cast<std::size_t>(n - 1)];
}

// --------------------------------------------------------------------------------- BCSection03

BCSectionThirdFlyweight::BCSectionThirdFlyweight(std::string tag, double a, double iz, double iy, double j, double sz,
                                                 double sy, double avy, double avz)
    : SectionFlyweight(std::move(tag), "BCSection03")
{
    BuildOutline();
    properties = {a, iz, iy, j, sz, sy, avy, avz};
    KeepBaseProperties();
}

void BCSectionThirdFlyweight::BuildOutline()
{
    outlineY.clear();
    outlineZ.clear();
}

void BCSectionThirdFlyweight::Write(std::ostream& out) const
{
    std::ostringstream line;
    line << "Section " << GetTypeWord() << ' ' << GetTag() << ' ';
    WriteHingeAndSurfaceSlots(line);
    WriteProperties(line, properties);
    out << line.str();
}

MaterialFlyweight* BCSectionThirdFlyweight::GetAxialMaterial() const { return GetHingeMaterial(PT); }
