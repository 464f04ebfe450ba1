#pragma once

#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class JointElementProperties;
class PanelElementProperties;
class SectionFlyweight;
class MaterialFlyweightFactory;

// One uniaxial material law of the engine as the graphical program keeps it: a tag, the engine's
// type word and the law's parameters in the kind's order (the kinds are in MaterialKinds.h). The
// program does not evaluate the law; it keeps the numbers exactly as entered together with the
// unit pair they were entered in, and writes them as one "Material" line.
//
// Sections and joint- and panel-element property sets that use a record attach themselves to it.
// The lists only tell whether the record is in use: attaching appends (the same user may stand
// twice), detaching removes every equal entry, nobody is ever notified.
//
// Parameters: the kind fixes their count; creators may overwrite any entry by position (from 0)
// after construction. A second list, the converted parameters, is a copy taken when the kind's
// constructor finished and is changed afterwards only by the two copy conversions.
//
// The unit conversions act on the kind's stress-type parameters (force per length squared): a
// force factor divides them, a length factor multiplies them twice. No workflow rescales a
// material; the record keeps its numbers with its own unit pair.
class MaterialFlyweight {
public:
    virtual ~MaterialFlyweight();
    MaterialFlyweight(const MaterialFlyweight&) = delete;
    MaterialFlyweight& operator=(const MaterialFlyweight&) = delete;

    virtual void ConvertForceUnit(double factor) = 0;
    virtual void ConvertLengthUnit(double factor) = 0;
    virtual void ConvertCopyForceUnit(double factor) = 0;
    virtual void ConvertCopyLengthUnit(double factor) = 0;

    virtual void AttachSection(SectionFlyweight* section);
    virtual void DetachSection(SectionFlyweight* section);
    virtual void AttachJointProperties(JointElementProperties* properties);
    virtual void DetachJointProperties(JointElementProperties* properties);
    virtual void AttachPanelProperties(PanelElementProperties* properties);
    virtual void DetachPanelProperties(PanelElementProperties* properties);
    virtual void EmptyHook();

    // The "Material" line: "Material  " type word, blank, tag, blank, then every parameter followed
    // by one blank (six digits where they read back as the parameter, else the digits that do),
    // and the end of line.
    virtual void Write(std::ostream& out) const;
    virtual std::vector<double> GetParameters() const;

    // Units: SetUnits takes both (the values are not changed); ReplaceUnits lets go of the units
    // held first. Either may be null.
    void SetUnits(std::unique_ptr<ForceUnit> force, std::unique_ptr<LengthUnit> length);
    void ReplaceUnits(std::unique_ptr<ForceUnit> force, std::unique_ptr<LengthUnit> length);
    const ForceUnit* GetForceUnit() const { return forceUnit_.get(); }
    const LengthUnit* GetLengthUnit() const { return lengthUnit_.get(); }

    // Adds the record to the store (MaterialFlyweightFactory::Add).
    bool AddTo(MaterialFlyweightFactory& store);

    const std::string& GetTag() const { return tag_; }
    const std::string& GetTypeWord() const { return typeWord_; }

    // Parameters by position from 0. SetParameter refuses (false) a position past the kind's count;
    // GetParameter gives 0 there.
    std::size_t ParameterCount() const { return parameters_.size(); }
    double GetParameter(std::size_t position) const;
    bool SetParameter(std::size_t position, double value);
    const std::vector<double>& GetConvertedParameters() const { return converted_; }

    // Users of the record.
    bool IsUsedBySections() const { return !sections_.empty(); }
    bool IsInUse() const { return !sections_.empty() || !jointProperties_.empty() || !panelProperties_.empty(); }
    const std::vector<SectionFlyweight*>& SectionUsers() const { return sections_; }
    const std::vector<JointElementProperties*>& JointPropertyUsers() const { return jointProperties_; }
    const std::vector<PanelElementProperties*>& PanelPropertyUsers() const { return panelProperties_; }

protected:
    // Sets the tag, the type word and the parameters; the converted parameters start as a copy.
    MaterialFlyweight(std::string tag, std::string typeWord, std::vector<double> parameters);

    // The conversions of the kinds: the positions of their stress-type parameters.
    void DivideAt(std::vector<double>& values, const std::vector<std::size_t>& positions, double factor);
    void MultiplyAt(std::vector<double>& values, const std::vector<std::size_t>& positions, double factor);

    std::vector<double> parameters_;
    std::vector<double> converted_;

private:
    // The store renames its records (MaterialFlyweightFactory::Rename), keeping its index.
    friend class MaterialFlyweightFactory;

    std::unique_ptr<LengthUnit> lengthUnit_;
    std::unique_ptr<ForceUnit> forceUnit_;
    std::string tag_;
    const std::string typeWord_;
    std::vector<JointElementProperties*> jointProperties_;
    std::vector<PanelElementProperties*> panelProperties_;
    std::vector<SectionFlyweight*> sections_;
};
