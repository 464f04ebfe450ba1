/*
 * Supplies the type label and the summary table of a model whose counts come from its Model base.
 * PrintSummary only reads those counts, so the table shows the model as it stands at the moment of
 * the call.
 */
#include "Model/SpaceModel.h"

#include "Recorder/Recorder.h"

SpaceModel::SpaceModel(Recorder& rec) : Model(rec) { modelType = "3D Model"; }

SpaceModel::~SpaceModel() = default;

void SpaceModel::PrintSummary()
{
    std::FILE* f = recorder.echoFile;
    std::fprintf(f, "   Model Type             :   %-s\n", modelType.c_str());
    // The left item of a row leaves the line open and the right one ends it, so items are added or
    // removed in pairs. The cast to long matches %10ld whatever integer type the count has.
    std::fprintf(f, "   Num. of Nodes          : %10ld", static_cast<long>(numNodes));
    std::fprintf(f, "    Num. of Materials     : %10ld\n", static_cast<long>(numMaterials));
    std::fprintf(f, "   Num. of Fibers         : %10ld", static_cast<long>(numFibers));
    std::fprintf(f, "    Num. of InterSurfaces : %10ld\n", static_cast<long>(numInterSurfaces));
    std::fprintf(f, "   Num. of Sections       : %10ld", static_cast<long>(numSections));
    std::fprintf(f, "    Num. of RigidEndZones : %10ld\n", static_cast<long>(numRigidEndZones));
    std::fprintf(f, "   Num. of Elements       : %10ld", static_cast<long>(numElements));
    std::fprintf(f, "    Num. of ElementLoads  : %10ld\n", static_cast<long>(numElementLoads));
    std::fprintf(f, "   Num. of ElemLoadCases  : %10ld", static_cast<long>(numElemLoadCases));
    std::fprintf(f, "    Num. of LoadPatterns  : %10ld\n", static_cast<long>(numLoadPatterns));
    std::fprintf(f, "   Num. of Energy Groups  : %10ld", static_cast<long>(groupData.numEnergyGroups));
    std::fprintf(f, "    Num. of Force Groups  : %10ld\n", static_cast<long>(groupData.numForceGroups));
}
