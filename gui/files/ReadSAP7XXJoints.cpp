// The foreign model's joints: the JOINT, RESTRAINT and MASS tables, the grid from the joints, and
// the joint operations of the model file that a foreign model has no records for.
#include "files/ReadSAP7XX.h"

void ReadSAP7XX::ReadNodeDB() {}

void ReadSAP7XX::ReadRestraint() {}

void ReadSAP7XX::ReadGridDB() {}

void ReadSAP7XX::ReadNodalMass() {}

void ReadSAP7XX::ReadConstraintDB() {}

void ReadSAP7XX::ReadNodalLoad() {}

void ReadSAP7XX::ReadNodeLoadDB() {}

void ReadSAP7XX::ReadNodalLinearSpring() {}

bool ReadSAP7XX::ReadNodeDOF(Node*) { return false; }
