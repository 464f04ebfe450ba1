/*
 * Builds the two kinds of surface and writes both by one path. Each constructor hands the base its
 * type word and ten numbers in the order they are written, and both Write overrides end in
 * WriteLine. The list of sections is separate from the line: attaching and detaching change it,
 * and IsInUse reads it.
 */
#include "records/InteractionSurface.h"

#include "records/CaseNumber.h"
#include "records/RecordText.h"

#include <algorithm>
#include <ostream>

namespace {

}  // namespace

InteractionSurface::InteractionSurface(std::string tag, std::string typeWord, const Numbers& values)
    : numbers(values), tag_(std::move(tag)), typeWord_(std::move(typeWord))
{
}

void InteractionSurface::AttachSection(SectionFlyweight* section) { observers_.push_back(section); }

void InteractionSurface::DetachSection(SectionFlyweight* section)
{
    // std::remove only moves the kept entries forward, so erase must cut the tail. A section that
    // is not attached changes nothing.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), section), observers_.end());
}

void InteractionSurface::WriteLine(std::ostream& out) const
{
    out << "InteractionSurface  " << typeWord_ << "  " << ModelText::Name(tag_);
    // HeldNumber keeps single-precision values short: 0.1F held as a double is written as 0.1.
    for (double value : numbers) out << "  " << HeldNumber(value);
    out << RecordText::EndOfLine;
}

SteelInteractionSurface::SteelInteractionSurface(const std::string& tag, double pMA, double pPA, double pMB, double pPB,
                                                 double pME, double pPE, double pMF, double pPF, double alpha1,
                                                 double alpha2)
    : InteractionSurface(tag, "Steel", {pMA, pPA, pMB, pPB, pME, pPE, pMF, pPF, alpha1, alpha2})
{
}

void SteelInteractionSurface::Write(std::ostream& out) const { WriteLine(out); }

ConcreteInteractionSurface::ConcreteInteractionSurface(const std::string& tag, double pMA, double pPA, double pMB,
                                                       double pPB, double pMC, double pPC, double pMD, double pPD,
                                                       double alpha1, double alpha2)
    : InteractionSurface(tag, "RC", {pMA, pPA, pMB, pPB, pMC, pPC, pMD, pPD, alpha1, alpha2})
{
}

void ConcreteInteractionSurface::Write(std::ostream& out) const { WriteLine(out); }
