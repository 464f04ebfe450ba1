#include "Commander/GroundAccelCommander.h"

#include "LoadPattern/GroundAccel.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

#include <cmath>

void GroundAccelCommander::Execute(SpaceModel& theModel)
{
    // Token 4 the time factor (its magnitude), token 5 the acceleration factor (sign kept); a
    // missing, zero or unreadable factor is 1.
    const double time = RealAt(4);
    const double timeFactor = std::fabs(time) > 1e-10 ? std::fabs(time) : 1.0;
    const double accel = RealAt(5);
    const double accelFactor = std::fabs(accel) > 1e-10 ? accel : 1.0;

    // A pattern of the same name is replaced, whatever its kind.
    const int position = Seeker().Search(Command[2], theModel.loadPatterns);
    auto* pattern = new GroundAccel(UpperToken(2));
    Place<LoadPattern>(theModel.loadPatterns, theModel.numLoadPatterns, pattern, position);

    const double factors[2] = {timeFactor, accelFactor};
    // A relative record name is relative to the input file, wherever the engine is started.
    pattern->SetModelPath(theModel.GetRecorder().ModelPath());
    pattern->AddLoad(Command[3], factors);
    // A record that is not what the file holds, or without a time span, would run another
    // excitation or none at all. The message names the file read, as the unopened file's does.
    if (!pattern->RecordFault().Empty())
        theModel.GetRecorder().Fatal(Msg::kRecordRefused, Command[2],
                                     GroundAccel::RecordPath(Command[3], theModel.GetRecorder().ModelPath()),
                                     pattern->RecordFault());
}
