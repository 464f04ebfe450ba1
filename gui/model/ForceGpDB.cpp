/*
 * Creates the single force-group store on first use, never deleting it.
 */
#include "ForceGpDB.h"

ForceGpDB* ForceGpDB::Instance()
{
    static ForceGpDB* store = new ForceGpDB();
    return store;
}
