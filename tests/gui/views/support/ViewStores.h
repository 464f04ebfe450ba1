#pragma once

#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"

// Empties the stores a window's views draw from, and the command history that edits them, so
// that each test of a window starts from no model: elements before the nodes they stand on.
inline void ClearViewStores()
{
    CommandHistoryCenter::Instance()->Clear();
    ElementDB::Instance()->Clear();
    NodeDB::Instance()->Clear();
    ConstraintDB::Instance()->Clear();
    LoadCaseFactory::Instance()->Clear();
    GridDB::Instance()->Reset();
}
