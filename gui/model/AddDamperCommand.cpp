/*
 * Hands DrawnLineCommand the element store's damper adders in the order beam, column, brace.
 */
#include "AddDamperCommand.h"

#include "ElementDB.h"

AddDamperCommand::AddDamperCommand(int planeType, float u1, float w1, float u2, float w2, float c)
    : DrawnLineCommand({&ElementDB::AddDamperBeam, &ElementDB::AddDamperColumn, &ElementDB::AddDamperBrace}, planeType,
                       u1, w1, u2, w2, c)
{
}
