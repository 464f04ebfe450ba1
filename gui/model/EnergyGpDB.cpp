/*
 * Creates the single energy-group store on first use, never deleting it.
 */
#include "EnergyGpDB.h"

EnergyGpDB* EnergyGpDB::Instance()
{
    static EnergyGpDB* store = new EnergyGpDB();
    return store;
}
