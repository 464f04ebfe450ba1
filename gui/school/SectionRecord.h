#pragma once

#include "records/SectionFlyweight.h"

#include <array>
#include <iosfwd>

// What the school-building sections (reinforced-concrete columns, beams, wing walls and shear
// walls, brick-wall struts) share in their properties, their model-file lines and their clones.
namespace SectionRecord {

// E_c = 15000 sqrt(f'c), kgf/cm²; a strength that is not positive (a typing slip) gives no
// modulus rather than no number.
float ConcreteModulus(float fcp);

// The first steps of a new section once its dimensions are stored: its outline, then its eight
// properties computed with the given factors. The kind keeps them as its base properties next.
void StartProperties(SectionFlyweight& section, const std::array<double, SectionFlyweight::PropertyCount>& factors);

// A property of the section, 0 where the list lacks it; its factor, 1 where the list lacks it.
double PropertyOf(const SectionFlyweight& section, SectionFlyweight::Property property);
double FactorOf(const SectionFlyweight& section, SectionFlyweight::Property property);

// A blank, then the number in six significant digits.
void WriteNumber(std::ostream& out, double value);

// The tags of the nine hinge materials and of the interaction surface, each preceded by a blank,
// as the section's engine line names them (a name the slot keeps for a record the model does not
// define, else the mark of none).
void WriteSlotTags(std::ostream& out, const SectionFlyweight& section);

// "GUI_REBAR <tag> top left size fy area diameter radius", one line per bar, in list order.
void WriteRebarLines(std::ostream& out, const SectionFlyweight& section);

// The eight properties times their factors, each followed by a blank (a property the list lacks
// is 0, a factor it lacks 1).
void WriteFactoredProperties(std::ostream& out, const SectionFlyweight& section);

// Gives a clone the section's properties, factors, copies of its bars, colour and length unit,
// and the section as its parent.
void CopyCommon(const SectionFlyweight& section, SectionFlyweight& clone);

// The strengths and detailing a reinforced-concrete section is entered with, into a clone or into
// the data of an analysis (fcp, fyl, fyt, cover, hoop, spacing, num_hoop, TR).
template <class Detailed, class Target>
void CopyDetailing(const Detailed& section, Target& target)
{
    target.fcp = section.fcp;
    target.fyl = section.fyl;
    target.fyt = section.fyt;
    target.cover = section.cover;
    target.hoop = section.hoop;
    target.spacing = section.spacing;
    target.num_hoop = section.num_hoop;
    target.TR = section.TR;
}

}  // namespace SectionRecord
