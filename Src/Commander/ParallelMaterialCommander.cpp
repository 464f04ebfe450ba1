/*
 * Collects the named member materials, builds a parallel material from them and registers it under
 * token 2.
 */
#include "Commander/ParallelMaterialCommander.h"

#include "Material/ParallelMaterial.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

#include <vector>

void ParallelMaterialCommander::Execute(SpaceModel& theModel)
{
    const Seeker seeker;
    // Members are prototypes defined on earlier lines; the parallel material copies each.
    std::vector<Material*> members;
    for (int k = 3; Has(k); ++k) {
        const int found = seeker.Search(Command[k], theModel.materials);
        // An unknown member ends the run instead of being skipped, so the material is not built
        // from part of its members.
        if (found > theModel.numMaterials - 1)
            theModel.GetRecorder().Fatal(Msg::kParallelMemberUnknown, Command[k], Command[2], Command[k], Command[2]);
        members.push_back(theModel.materials[found]);
    }
    const int position = SearchMaterial(theModel);
    // The new material is constructed before Register runs, so a prototype it replaces is still in
    // the list at that time.
    Register(theModel, new ParallelMaterial(Command[2], members), position);
}
