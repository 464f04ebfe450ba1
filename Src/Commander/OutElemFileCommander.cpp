/*
 * Adds each known element on the line to the result file named by token 2.
 */
#include "Commander/OutElemFileCommander.h"

#include "Element/Element.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

void OutElemFileCommander::Execute(SpaceModel& theModel)
{
    Recorder& recorder = theModel.GetRecorder();
    const Seeker seeker;
    for (int k = 3; Has(k); ++k) {
        // A search result past the last element means the name is unknown; it is reported and the
        // remaining names are still handled.
        if (seeker.Search(Command[k], theModel.elements) > theModel.numElements - 1) {
            recorder.Say(Msg::kOutputElementUnknown, Command[k]);
            continue;
        }
        recorder.AddElementFile(Command[2], Command[k]);
    }
}
