/*
 * Keeps a rigid end zone's two offset vectors at three entries, derives their lengths and lists
 * the line elements using the zone. The lengths are stored values, so after an offset changes they
 * are out of date until UpdateLengths runs.
 */
#include "records/REZ.h"

#include "records/CaseNumber.h"
#include "records/RecordText.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

float Length(const std::vector<double>& v)
{
    // Reads three entries unchecked, so callers resize first. The sum is formed in long double and
    // narrowed once at the end: (3, 4, 0) gives 5.
    const long double x = v[0], y = v[1], z = v[2];
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

}  // namespace

REZ::REZ(std::string tag, std::vector<double> endI, std::vector<double> endJ)
    : offsetI(std::move(endI)), offsetJ(std::move(endJ)), tag_(std::move(tag))
{
    offsetI.resize(3, 0.0f);
    offsetJ.resize(3, 0.0f);
    UpdateLengths();
}

void REZ::AttachElement(LineElement* element) { observers_.push_back(element); }

void REZ::DetachElement(LineElement* element)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), element), observers_.end());
}

void REZ::DetachElements(const std::unordered_set<const LineElement*>& elements)
{
    std::erase_if(observers_, [&](const LineElement* e) { return elements.count(e) != 0; });
}

void REZ::UpdateLengths()
{
    // The offsets are public; keep them at three entries before reading them.
    offsetI.resize(3, 0.0f);
    offsetJ.resize(3, 0.0f);
    lengthI = Length(offsetI);
    lengthJ = Length(offsetJ);
}

std::ostream& REZ::Write(std::ostream& out) const
{
    out << "RigidEndZone  " << ModelText::Name(tag_);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Write is const and cannot resize the vectors, so a missing entry is written as zero.
        const double i = axis < offsetI.size() ? offsetI[axis] : 0.0;
        const double j = axis < offsetJ.size() ? offsetJ[axis] : 0.0;
        out << "  " << HeldNumber(i) << "  " << HeldNumber(j);
    }
    return out << RecordText::EndOfLine;
}
