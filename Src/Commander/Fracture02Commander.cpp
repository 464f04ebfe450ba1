/*
 * Reads the line with the inherited Read and registers the values as a Fracture02 material.
 */
#include "Commander/Fracture02Commander.h"

#include "Material/Fracture02.h"

void Fracture02Commander::Execute(SpaceModel& theModel)
{
    const Values v = Read();
    const int position = SearchMaterial(theModel);
    Register(theModel, new Fracture02(Command[2], v.Ei, v.fy, v.nu, v.UFac, v.points), position);
}
