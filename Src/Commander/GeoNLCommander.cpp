/*
 * Passes the geometric-nonlinearity code of the line to the analyst, refusing values outside 0 to
 * 2.
 */
#include "Commander/GeoNLCommander.h"

#include "Analyst/Analyst.h"
#include "Recorder/Recorder.h"

void GeoNLCommander::Execute(Analyst& theAnalyst)
{
    const int code = Integer(Command[2]);
    if (code < 0 || code > 2) theAnalyst.GetRecorder().Fatal(Msg::kGeometricCodeRefused);
    theAnalyst.SetGeoNLCode(code);
}
