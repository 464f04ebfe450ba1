#include "Commander/GeoNLCommander.h"

#include "Analyst/Analyst.h"
#include "Recorder/Recorder.h"

void GeoNLCommander::Execute(Analyst& theAnalyst)
{
    const int code = Integer(Command[2]);
    if (code < 0 || code > 2)
        theAnalyst.GetRecorder().Fatal("Command error! Command: ControlData, GeometricNL = ?\n", "Exit execute!");
    theAnalyst.SetGeoNLCode(code);
}
