/*
 * Holds the common part of a material record: its parameters, its unit pair, its lists of users
 * and the writing of its line. Numbers set through SetParameter or rescaled by a kind's
 * conversions land in parameters_, which Write puts out; converted_ is a separate copy that Write
 * leaves out. The user lists are plain pointers, kept so that the store can tell whether a record
 * is still in use.
 */
#include "records/MaterialFlyweight.h"

#include "records/CaseNumber.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/RecordText.h"

#include <algorithm>
#include <ostream>

// converted_ copies the member parameters_, not the argument, which has been moved from by then.
// This relies on parameters_ being declared before converted_, since members are initialised in
// declaration order.
MaterialFlyweight::MaterialFlyweight(std::string tag, std::string typeWord, std::vector<double> parameters)
    : parameters_(std::move(parameters)), converted_(parameters_), tag_(std::move(tag)), typeWord_(std::move(typeWord))
{
}

MaterialFlyweight::~MaterialFlyweight() = default;

void MaterialFlyweight::AttachSection(SectionFlyweight* section) { sections_.push_back(section); }

void MaterialFlyweight::DetachSection(SectionFlyweight* section) { std::erase(sections_, section); }

void MaterialFlyweight::AttachJointProperties(JointElementProperties* properties)
{
    jointProperties_.push_back(properties);
}

// A set that attached once for each of two slots loses both entries here. On clearing one slot it
// has to attach again for the other, or IsInUse could turn false while the material is still held.
void MaterialFlyweight::DetachJointProperties(JointElementProperties* properties)
{
    std::erase(jointProperties_, properties);
}

void MaterialFlyweight::AttachPanelProperties(PanelElementProperties* properties)
{
    panelProperties_.push_back(properties);
}

void MaterialFlyweight::DetachPanelProperties(PanelElementProperties* properties)
{
    std::erase(panelProperties_, properties);
}

void MaterialFlyweight::EmptyHook() {}

void MaterialFlyweight::Write(std::ostream& out) const
{
    std::string line = "Material  ";
    line += typeWord_;
    line += ' ';
    line += ModelText::Name(tag_);
    line += ' ';
    for (const double value : parameters_) {
        line += HeldNumber(value);
        line += ' ';
    }
    line += RecordText::EndOfLine;
    out << line;
}

std::vector<double> MaterialFlyweight::GetParameters() const { return parameters_; }

void MaterialFlyweight::SetUnits(std::unique_ptr<ForceUnit> force, std::unique_ptr<LengthUnit> length)
{
    forceUnit_ = std::move(force);
    lengthUnit_ = std::move(length);
}

void MaterialFlyweight::ReplaceUnits(std::unique_ptr<ForceUnit> force, std::unique_ptr<LengthUnit> length)
{
    forceUnit_.reset();
    lengthUnit_.reset();
    SetUnits(std::move(force), std::move(length));
}

// After true the store owns this record, so it must have been made with new and the caller must
// not delete it.
bool MaterialFlyweight::AddTo(MaterialFlyweightFactory& store) { return store.Add(this); }

double MaterialFlyweight::GetParameter(std::size_t position) const
{
    return position < parameters_.size() ? parameters_[position] : 0.0;
}

bool MaterialFlyweight::SetParameter(std::size_t position, double value)
{
    // converted_ is not touched; at a stress-type position the next ConvertCopyForceUnit picks up
    // the new value.
    if (position >= parameters_.size()) return false;
    parameters_[position] = value;
    return true;
}

void MaterialFlyweight::DivideAt(std::vector<double>& values, const std::vector<std::size_t>& positions, double factor)
{
    for (const std::size_t position : positions)
        if (position < values.size()) values[position] /= factor;
}

void MaterialFlyweight::MultiplyAt(std::vector<double>& values, const std::vector<std::size_t>& positions,
                                   double factor)
{
    for (const std::size_t position : positions)
        if (position < values.size()) values[position] *= factor;
}
