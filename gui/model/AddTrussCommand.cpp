/*
 * Hands DrawnLineCommand the element store's three truss adders, in beam, column, brace order.
 */
#include "AddTrussCommand.h"

#include "ElementDB.h"

AddTrussCommand::AddTrussCommand(int planeType, float u1, float w1, float u2, float w2, float c)
    : DrawnLineCommand({&ElementDB::AddTrussBeam, &ElementDB::AddTrussColumn, &ElementDB::AddTrussBrace}, planeType, u1,
                       w1, u2, w2, c)
{
}
