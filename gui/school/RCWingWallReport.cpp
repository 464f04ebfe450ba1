// Hinge-property reports of the wing-wall column sections.

#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include <ostream>

void RCSWSection::WriteColumnHingeReport(float, float, std::ostream&) {}

void RCSWSection::WriteBeamHingeReport(float, float, std::ostream&) {}

void RCTeeSection::WriteColumnHingeReport(float, float, std::ostream&) {}

void RCTeeSection::WriteBeamHingeReport(float, float, std::ostream&) {}
