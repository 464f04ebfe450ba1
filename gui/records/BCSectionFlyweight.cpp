/*
 * Implements three kinds of section that are given by eight entered numbers instead of a drawn
 * shape, and writes each as one "Section" line. The kinds share the number list and the empty
 * outline and differ in their material slots: the first writes the base slot, the second an array
 * of its own, the third the hinge slots of the base class. Setting, releasing, counting and
 * writing the second kind's materials all work on that array, whose index plus kOwnSlot is the
 * slot number used for missing names.
 */
#include "records/BCSectionFlyweight.h"

#include "records/CaseNumber.h"
#include "records/RecordText.h"

#include <ostream>
#include <sstream>
#include <utility>

namespace {

// The eight properties as entered, each followed by one blank, and the end of line: each in the
// digits that read back as that property (six where they do).
void WriteProperties(std::ostream& out, const std::vector<double>& properties)
{
    for (double value : properties) out << HeldNumber(value) << ' ';
    out << '\n';
}

}  // namespace

// ----------------------------------------------------------------------------------- BCSection

BCSectionFlyweight::BCSectionFlyweight(std::string tag, double a, double iz, double iy, double j, double sz, double sy,
                                       double avy, double avz)
    : SectionFlyweight(std::move(tag), "BCSection")
{
    // Inside a constructor this call reaches this class's own BuildOutline, even where the method
    // is virtual.
    BuildOutline();
    // WriteProperties writes the values in exactly this order, iz before iy and sz before sy, so
    // changing it changes the model-file line.
    properties = {a, iz, iy, j, sz, sy, avy, avz};
    KeepBaseProperties();
}

void BCSectionFlyweight::BuildOutline()
{
    // The numbers describe no shape, so both coordinate lists are left empty and equal in length.
    outlineY.clear();
    outlineZ.clear();
}

void BCSectionFlyweight::Write(std::ostream& out) const
{
    // The line is built aside and handed over whole: if a helper throws, out has received no part
    // of it. The format flags set on out do not affect the numbers either.
    std::ostringstream line;
    line << "Section " << GetTypeWord() << ' ' << ModelText::Name(GetTag()) << ' ';
    WriteMaterialSlot(line, GetMaterial(), kBaseSlot);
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
    // The array belongs to this class and is gone by the time the base destructor runs, so its
    // slots have to be released here.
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
    line << "Section " << GetTypeWord() << ' ' << ModelText::Name(GetTag()) << ' ';
    // Slot k is written under the number kOwnSlot + k, the one SetMaterial and ReleaseMaterial
    // number k + 1 pass to DropMissingName. The base slot is not written for this kind.
    for (std::size_t k = 0; k < actionMaterials_.size(); ++k)
        WriteMaterialSlot(line, actionMaterials_[k], kOwnSlot + static_cast<int>(k));
    WriteSurfaceSlot(line);
    WriteProperties(line, properties);
    out << line.str();
}

// Index 4 is the slot SetMaterial5 fills and GetActionMaterial(5) returns; it is null while that
// slot is empty.
MaterialFlyweight* BCSectionSecondFlyweight::GetAxialMaterial() const { return actionMaterials_[4]; }

void BCSectionSecondFlyweight::ReleaseAllMaterials()
{
    // Bound by reference, so the release works on the stored slot and not on a copy of the
    // pointer.
    for (MaterialFlyweight*& slot : actionMaterials_) ReleaseMaterialSlot(slot);
    ReleaseInteractionSurface();
}

int BCSectionSecondFlyweight::CountMaterialSlots(const MaterialFlyweight* material) const
{
    // Slots are counted, not distinct materials: one material held in three slots of the array
    // adds 3 to the base count.
    int count = SectionFlyweight::CountMaterialSlots(material);
    // Without this return, a null argument would match the empty slots and count them.
    if (material == nullptr) return count;
    for (const MaterialFlyweight* held : actionMaterials_)
        if (held == material) ++count;
    return count;
}

void BCSectionSecondFlyweight::SetMaterial1(MaterialFlyweight* material)
{
    // The slot number and the array index have to stay in step in these setters and releases,
    // since Write pairs them in the same way.
    DropMissingName(kOwnSlot + 0);
    AssignMaterialSlot(actionMaterials_[0], material);
}
void BCSectionSecondFlyweight::SetMaterial2(MaterialFlyweight* material)
{
    DropMissingName(kOwnSlot + 1);
    AssignMaterialSlot(actionMaterials_[1], material);
}
void BCSectionSecondFlyweight::SetMaterial3(MaterialFlyweight* material)
{
    DropMissingName(kOwnSlot + 2);
    AssignMaterialSlot(actionMaterials_[2], material);
}
void BCSectionSecondFlyweight::SetMaterial4(MaterialFlyweight* material)
{
    DropMissingName(kOwnSlot + 3);
    AssignMaterialSlot(actionMaterials_[3], material);
}
void BCSectionSecondFlyweight::SetMaterial5(MaterialFlyweight* material)
{
    DropMissingName(kOwnSlot + 4);
    AssignMaterialSlot(actionMaterials_[4], material);
}
void BCSectionSecondFlyweight::ReleaseMaterial1()
{
    // The missing name is dropped whether or not the slot holds a material, so a release also
    // clears a slot that has only a name.
    DropMissingName(kOwnSlot + 0);
    ReleaseMaterialSlot(actionMaterials_[0]);
}
void BCSectionSecondFlyweight::ReleaseMaterial2()
{
    DropMissingName(kOwnSlot + 1);
    ReleaseMaterialSlot(actionMaterials_[1]);
}
void BCSectionSecondFlyweight::ReleaseMaterial3()
{
    DropMissingName(kOwnSlot + 2);
    ReleaseMaterialSlot(actionMaterials_[2]);
}
void BCSectionSecondFlyweight::ReleaseMaterial4()
{
    DropMissingName(kOwnSlot + 3);
    ReleaseMaterialSlot(actionMaterials_[3]);
}
void BCSectionSecondFlyweight::ReleaseMaterial5()
{
    DropMissingName(kOwnSlot + 4);
    ReleaseMaterialSlot(actionMaterials_[4]);
}

MaterialFlyweight* BCSectionSecondFlyweight::GetActionMaterial(int n) const
{
    // Numbers start at 1, so 1 gives index 0 and 5 gives index 4. The test comes before the cast,
    // because 0 would turn into a huge unsigned index. Null can also mean that a valid slot is
    // empty.
    if (n < 1 || n > static_cast<int>(actionMaterials_.size())) return nullptr;
    return actionMaterials_[static_cast<std::size_t>(n - 1)];
}

// --------------------------------------------------------------------------------- BCSection03

BCSectionThirdFlyweight::BCSectionThirdFlyweight(std::string tag, double a, double iz, double iy, double j, double sz,
                                                 double sy, double avy, double avz)
    : SectionFlyweight(std::move(tag), "BCSection03")
{
    BuildOutline();
    // Same order as in the other two kinds, since all three write through WriteProperties.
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
    line << "Section " << GetTypeWord() << ' ' << ModelText::Name(GetTag()) << ' ';
    // One base-class call writes the hinge slots and the surface slot, in the place where the
    // second kind loops over its own array.
    WriteHingeAndSurfaceSlots(line);
    WriteProperties(line, properties);
    out << line.str();
}

// This kind takes its axial material from the hinge slot PT of the base class instead of from an
// array position.
MaterialFlyweight* BCSectionThirdFlyweight::GetAxialMaterial() const { return GetHingeMaterial(PT); }
