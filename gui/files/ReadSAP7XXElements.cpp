// The foreign model's elements: the FRAME and SHELL tables, and the element operations of the
// model file that a foreign model has no records for.
#include "files/ReadSAP7XX.h"

void ReadSAP7XX::ReadElementDB() {}

void ReadSAP7XX::ReadBeamColumnElement() {}

void ReadSAP7XX::ReadTrussElementWithSection() {}

void ReadSAP7XX::ReadTrussElement() {}

void ReadSAP7XX::ReadDamperElement() {}

void ReadSAP7XX::ReadVDElement() {}

void ReadSAP7XX::ReadPanelElement() {}

void ReadSAP7XX::ReadJointElement() {}

void ReadSAP7XX::ReadShellAreas() {}

void ReadSAP7XX::ReadFEF() {}

void ReadSAP7XX::ReadAnalysis() {}

void ReadSAP7XX::ReadElementLoadCase() {}
