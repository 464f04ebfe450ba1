#pragma once

#include "base/units/LengthUnit.h"
#include "records/Rebar.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class LineElement;
class MaterialFlyweight;
class MaterialFlyweightFactory;
class InteractionSurface;
class SectionFlyweightFactory;
class VelocityDepProperties;

// The abstract base of the section records: the frame cross-section that line elements are given.
// A section carries its tag (the store's key, compared exactly; only the store renames a listed
// section, SectionFlyweightFactory::Rename), its type
// word, up to ten materials (a base material and nine hinge materials), an optional interaction
// surface, the eight section properties with a modification factor each, a display colour and a
// drawing outline. The kinds (beam-column, shape and reinforced-concrete sections) compute or keep
// the properties and write their own model-file lines.
//
// Properties always travel in the order A, Iz, Iy, J, Sz, Sy, Avy, Avz (see Property).
//
// Users: line elements (AttachElement / DetachElement) and velocity-dependent property sets whose
// spring is this section (AttachVelocityDepProperties / ...Detach...). The lists only decide
// whether the store may let the section go; the same user may stand twice and detaching removes
// every entry of it.
//
// Material and surface slots: setting a slot releases what it held, then stores the new record
// (null leaves it empty). The section stands once in a material's section list while any of its
// slots holds that material, however many slots do, so releasing one slot of a material that
// fills several never lets the material count as unused. Kinds with slots of their own
// (BCSection02) include them by overriding CountMaterialSlots and use AssignMaterialSlot /
// ReleaseMaterialSlot for them. The destructor releases every slot and the surface, so a
// destroyed section is never left in a material's or surface's list.
//
// Ownership: the section owns its length unit (SetLengthUnit) and its rebars; it owns none of
// its materials, its surface or its users.
class SectionFlyweight {
public:
    enum Property : int { A = 0, Iz, Iy, J, Sz, Sy, Avy, Avz };
    static constexpr int PropertyCount = 8;
    // The nine hinge slots, in the order they are written.
    enum HingeSlot : int { MzI = 0, MzJ, MyI, MyJ, VyI, VyJ, VzI, VzJ, PT };
    static constexpr int HingeSlotCount = 9;

    static constexpr const char* NoParentTag = "GUI_PARENT_SECTION_NONE";

    SectionFlyweight(const SectionFlyweight&) = delete;
    SectionFlyweight& operator=(const SectionFlyweight&) = delete;

    // Properties divided by factor^(length dimension): A, Avy, Avz by factor², Sz, Sy by factor³,
    // Iz, Iy, J by factor⁴. Factors are not touched. The rule is the same for every kind.
    virtual void ConvertLengthUnit(double factor);
    virtual void ConvertBaseLengthUnit(double factor);

    virtual ~SectionFlyweight();

    virtual void AttachElement(LineElement* element);
    virtual void DetachElement(LineElement* element);
    // Drops every entry of the elements in one pass (the element store's reset, which would
    // otherwise scan the list once per element).
    void DetachElements(const std::unordered_set<const LineElement*>& elements);
    virtual void EmptyHook() {}
    // A reference the model file names but the model does not hold (a material or surface not
    // defined) is kept by name in its slot: a save writes the name there as the record stands, so
    // that defining it later mends the model. Setting or releasing the slot drops the name. The
    // slots: the base material, a hinge slot (its HingeSlot number), the surface, and a kind's
    // own slots (kOwnSlot + k).
    static constexpr int kBaseSlot = -1;
    static constexpr int kSurfaceSlot = 100;
    static constexpr int kOwnSlot = 200;
    void KeepMissingName(int slot, std::string name) { missingNames_[slot] = std::move(name); }
    void DropMissingName(int slot) { missingNames_.erase(slot); }
    const std::map<int, std::string>& MissingNames() const { return missingNames_; }
    // A slot as a model-file line names it: the record's tag, else the name the slot keeps, else
    // the mark of none (see WriteMaterialSlot); names in brackets where they need them.
    std::string MaterialSlotToken(const MaterialFlyweight* material, int slot) const;
    std::string HingeSlotToken(HingeSlot slot) const;
    std::string SurfaceSlotToken() const;

    // The base material.
    virtual void SetMaterial(MaterialFlyweight* material);
    virtual void ReleaseMaterial();
    virtual void SetInteractionSurface(InteractionSurface* surface);
    virtual void ReleaseInteractionSurface();
    virtual void AttachVelocityDepProperties(VelocityDepProperties* properties);
    virtual void DetachVelocityDepProperties(VelocityDepProperties* properties);

    virtual void InitProperties() = 0;
    virtual void BuildOutline() = 0;
    virtual void ComputeProperties() = 0;
    // The kind's model-file lines, each ending with LF.
    virtual void Write(std::ostream& out) const = 0;
    // Those lines without the engine's ("Section ..."): the record the program reads back. A kind
    // that writes its engine line alone (the beam-column sections) has that line as its record,
    // "GUI_Section <type> ...".
    std::string RecordLines() const;
    // The record's lines as the open read them where the file held no engine line of the section:
    // the analysis program ran none, so while the record stands as read a save writes it alone
    // (SectionFlyweightFactory::Write). Empty otherwise.
    std::string recordAsRead;

    // The axial (P/T) hinge material if set, else the base material; may be null.
    virtual MaterialFlyweight* GetAxialMaterial() const;
    // Releases the base material, the nine hinge materials in slot order, then the surface.
    virtual void ReleaseAllMaterials();

    // Hooks of the reinforced-concrete and brick-wall kinds; nothing in the base. The capacity
    // calculations take the moment at flexural strength (kgf-cm), the column and beam reports the
    // clear length L (cm) and the axial force P (kgf, compression positive), the brick-wall report
    // the gross width and height of the wall panel (cm); each writes its lines onto the stream.
    virtual void CalcColumnCapacity(float /*M*/, std::ostream& /*out*/) {}
    virtual void CalcBeamCapacity(float /*M*/, std::ostream& /*out*/) {}
    virtual void WriteColumnHingeReport(float /*L*/, float /*P*/, std::ostream& /*out*/) {}
    virtual void WriteBeamHingeReport(float /*L*/, float /*P*/, std::ostream& /*out*/) {}
    virtual void WriteBrickwallHingeReport(float /*grossWidth*/, float /*grossHeight*/, std::ostream& /*out*/) {}
    virtual void WriteShearwallHingeReport(float /*P*/, std::ostream& /*out*/) {}
    // A new section of the same kind under the new tag; the base makes no copy (null).
    virtual std::unique_ptr<SectionFlyweight> Clone(const std::string& newTag) const;
    // Releases all ten material slots, then asks the material store to remove each former
    // material (it leaves the store only when no section uses it). The surface stays.
    virtual void DeleteOwnMaterials();
    // A kind's one free setting (the brick wall's net height); nothing in the base.
    virtual void SetOption(float /*value*/) {}
    virtual void MakeElastic() {}
    virtual void RemoveShearFailure() {}

    // How many of this section's material slots hold the material (the base slot and the nine
    // hinge slots; kinds with slots of their own add theirs).
    virtual int CountMaterialSlots(const MaterialFlyweight* material) const;

    // The nine hinge slots.
    void SetMaterialMzI(MaterialFlyweight* material);
    void SetMaterialMzJ(MaterialFlyweight* material);
    void SetMaterialMyI(MaterialFlyweight* material);
    void SetMaterialMyJ(MaterialFlyweight* material);
    void SetMaterialVyI(MaterialFlyweight* material);
    void SetMaterialVyJ(MaterialFlyweight* material);
    void SetMaterialVzI(MaterialFlyweight* material);
    void SetMaterialVzJ(MaterialFlyweight* material);
    void SetMaterialPT(MaterialFlyweight* material);
    void ReleaseMaterialMzI();
    void ReleaseMaterialMzJ();
    void ReleaseMaterialMyI();
    void ReleaseMaterialMyJ();
    void ReleaseMaterialVyI();
    void ReleaseMaterialVyJ();
    void ReleaseMaterialVzI();
    void ReleaseMaterialVzJ();
    void ReleaseMaterialPT();
    void SetHingeMaterial(HingeSlot slot, MaterialFlyweight* material);
    void ReleaseHingeMaterial(HingeSlot slot);

    // The section keeps the unit for its life (creators hand it a fresh copy).
    void SetLengthUnit(std::unique_ptr<LengthUnit> unit);
    const LengthUnit* GetLengthUnit() const { return lengthUnit_.get(); }

    // SectionFlyweightFactory::Add's work: false for an empty tag or a tag the store holds.
    bool AddTo(SectionFlyweightFactory& store);
    // "Total Observers : <n> ----> <name> ; <name> . " in a plain message box (line elements only).
    void ShowObservers() const;

    const std::string& GetTag() const { return tag_; }
    const std::string& GetTypeWord() const { return typeWord_; }
    MaterialFlyweight* GetMaterial() const { return material_; }
    MaterialFlyweight* GetHingeMaterial(HingeSlot slot) const { return hingeMaterials_[slot]; }
    InteractionSurface* GetInteractionSurface() const { return surface_; }
    const std::vector<LineElement*>& GetElementObservers() const { return elementObservers_; }
    const std::vector<VelocityDepProperties*>& GetVelocityDepObservers() const { return damperObservers_; }
    // Used by a line element or as the spring of a velocity-dependent property set.
    bool IsInUse() const { return !elementObservers_.empty() || !damperObservers_.empty(); }

    // Coefficient k of a rectangle's torsion constant J = k a b³ (a the long side, b the short):
    // r = b / a, k = (1 - 0.63 r + 0.052 r⁵) / 3, in single precision.
    static float TorsionFactor(float a, float b);
    // The first when strictly greater (smaller), else the second.
    static float Max(float a, float b);
    static float Min(float a, float b);
    // US bar numbers: area in cm², nominal diameter in cm; 0 for a number outside the table.
    static float RebarArea(int barNumber);
    static float RebarDiameter(int barNumber);
    // "#8" -> RebarDiameter(8); std::invalid_argument when the rest is not a decimal integer.
    static float RebarDiameterFromName(const std::string& designation);

    // Read and set in place by the readers, the dialogs and the views.
    std::vector<double> properties;       // A, Iz, Iy, J, Sz, Sy, Avy, Avz
    std::vector<double> baseProperties;   // copy taken at the end of the kind's constructor
    std::vector<double> propertyFactors;  // eight 1.0 on construction
    std::array<float, 2> displayLimits{1e10f, 0.00999f};
    std::array<std::string, 3> displayFormats{"0.000E+00", "0.000E+00", "0.000"};
    std::array<float, 3> displayColor{0.0f, 0.0f, 0.0f};  // red, green, blue, 0 to 1
    std::vector<std::unique_ptr<Rebar>> rebars;
    std::string parentTag = NoParentTag;
    std::vector<float> outlineY;  // edge points in local y and z, two per edge
    std::vector<float> outlineZ;
    // Results the reinforced-concrete and brick-wall reports keep in the section (0 until then).
    float strengthRatio = 0.0f;  // ratio r of the last hinge-material step of a report
    float Vb_y = 0.0f;           // shear at flexural strength along y, kgf
    float Vn_y = 0.0f;           // shear strength along y, kgf
    float Vb_z = 0.0f;           // the same along z
    float Vn_z = 0.0f;
    float lateralStrength = 0.0f;          // |V_n| of a brick-wall strut, kgf
    float ShearAtFlexuralStrength = 0.0f;  // |(Mn+ + Mn-) / L|, kgf
    float ShearStrength = 0.0f;            // |V_n|, kgf

protected:
    SectionFlyweight(std::string tag, std::string typeWord);

    // The slot protocol: release what the slot holds, then store the material (null leaves it
    // empty); the material lists the section once while any slot holds it.
    void AssignMaterialSlot(MaterialFlyweight*& slot, MaterialFlyweight* material);
    void ReleaseMaterialSlot(MaterialFlyweight*& slot);

    // Pieces of the kinds' lines: a slot is the record's tag and one blank, or "0 " for an empty
    // one. While the model has a material tagged "0", an empty material slot is "Undefined! "
    // instead (the word the element lines write for a missing material, which no material can
    // be named): "0" would then name that material, for the engine and for the next open. An
    // empty surface slot follows the same rule while the model has a surface tagged "0".
    // An empty slot that keeps a missing name writes the name.
    void WriteMaterialSlot(std::ostream& out, const MaterialFlyweight* material, int slot) const;
    void WriteSurfaceSlot(std::ostream& out) const;
    // The nine hinge slots in order, then the surface slot.
    void WriteHingeAndSurfaceSlots(std::ostream& out) const;
    // "GUI_SECTION_PROPERTY_FACTOR <tag> " and each factor followed by one blank, LF.
    void WriteFactorLine(std::ostream& out) const;
    // "GUI_SECTION_DISPLAY_COLOR <tag> " and red, green, blue each followed by two blanks, LF.
    void WriteColorLine(std::ostream& out) const;
    // Copies the properties into the base properties (end of a kind's constructor).
    void KeepBaseProperties() { baseProperties = properties; }

    MaterialFlyweightFactory* materialStore_;

private:
    friend class SectionFlyweightFactory;  // Rename keeps its tag index right

    static void ConvertByDimension(std::vector<double>& values, double factor);

    std::vector<LineElement*> elementObservers_;
    std::vector<VelocityDepProperties*> damperObservers_;
    std::unique_ptr<LengthUnit> lengthUnit_;
    std::string tag_;
    std::string typeWord_;
    MaterialFlyweight* material_ = nullptr;
    std::array<MaterialFlyweight*, HingeSlotCount> hingeMaterials_{};
    InteractionSurface* surface_ = nullptr;
    std::map<int, std::string> missingNames_;
};
