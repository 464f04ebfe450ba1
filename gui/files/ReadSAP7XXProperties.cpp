// The foreign model's properties: the default steel surface, the MATERIAL and the FRAME SECTION
// tables, and the section operations outside the read order.
#include "files/ReadSAP7XX.h"

void ReadSAP7XX::ReadInteractionSurface() {}

void ReadSAP7XX::ReadMaterial() {}

void ReadSAP7XX::ReadSection() {}

void ReadSAP7XX::ReadRigidEndZone() {}

void ReadSAP7XX::ReadGUISection() {}

void ReadSAP7XX::ComputeSectionModuli() {}
