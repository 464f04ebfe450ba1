/*
 * Builds a fibre section from a consecutive run of the model's fibre list. Both fibre names are
 * turned into positions, the run is checked against the end of the list, and then the pointers are
 * gathered and the section is registered.
 */
#include "Commander/FiberSectionCommander.h"

#include "Commander/SectionCommandProcedure.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Section/Fiber.h"
#include "Section/FiberSection.h"

#include <algorithm>
#include <cstdlib>

void FiberSectionCommander::Execute(SpaceModel& theModel)
{
    // The result is capped at numFibers, so that one value stands for a name not found.
    const auto search = [&](const std::string& name) {
        return std::min(theModel.fibers.Find(name), theModel.numFibers);
    };
    const long count = std::labs(static_cast<long>(Integer(Command[3])));
    const int first = search(Command[4]);
    const int last = search(Command[5]);
    // The last fibre must exist; the run of N fibres must also start at an existing fibre and lie
    // within the list.
    Msg::Text detail;
    // With 10 fibres and first at 7, a count of 3 just fits, while a count of 4 reaches 11 and is
    // refused.
    if (last > theModel.numFibers - 1)
        detail = Msg::Make(Msg::kNoSuchFiber, Command[5]);
    else if (count > 0 && first > theModel.numFibers - 1)
        detail = Msg::Make(Msg::kNoSuchFiber, Command[4]);
    else if (count > 0 && first + count > theModel.numFibers)
        detail = Msg::Make(Msg::kTooFewFibres, count, Command[4]);
    if (!detail.Empty()) theModel.GetRecorder().Fatal(detail, Msg::kSectionFiberUnknown, Command[2]);
    std::vector<Fiber*> fibers;
    for (long k = 0; k < count; ++k) fibers.push_back(theModel.fibers[static_cast<size_t>(first + k)]);
    SectionCommandProcedure::Register(theModel, new FiberSection(Command[2], static_cast<int>(count), fibers));
}
