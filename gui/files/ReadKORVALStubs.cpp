// Read operations whose bodies are still to come. Each one reads nothing yet and succeeds; the
// steps that move the progress bar already do so, so the driver's progress holds meanwhile. A
// reader's source file takes its operations out of this file when it implements them.
#include "files/ReadKORVAL.h"

// ---- joint elements ----
void ReadKORVAL::ReadJointElement() {}
void ReadKORVAL::ReadFakeJointElement() {}

// ---- line elements ----
void ReadKORVAL::ReadElementDB() { AdvanceProgress(); }
void ReadKORVAL::ReadBeamColumnElement() {}
void ReadKORVAL::ReadTrussElementWithSection() {}
void ReadKORVAL::ReadTrussElement() {}
void ReadKORVAL::ReadDamperElement() {}
void ReadKORVAL::ReadBilinearDamperElement() {}
void ReadKORVAL::ReadVDElement() {}

// ---- panels, areas and area loads ----
void ReadKORVAL::ReadPanelElement() {}
void ReadKORVAL::Read_GUI_AREA() { AdvanceProgress(); }
void ReadKORVAL::Read_GUI_AREA_LOAD() { AdvanceProgress(); }

// ---- element loads ----
void ReadKORVAL::ReadFEF() { AdvanceProgress(); }
std::string ReadKORVAL::ReadNoneFEFElement(const std::string&) { return "GUI_NONE_FEF_ELEMENT"; }
std::string ReadKORVAL::ReadNoneFEFElementLoadCase(const std::string&) { return "GUI_NONE_FEF_ELEMLOADCASE"; }
