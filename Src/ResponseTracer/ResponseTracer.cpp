#include "ResponseTracer/ResponseTracer.h"

ResponseTracer::ResponseTracer(SpaceModel& m, SystemEquation& s) : model(m), sysEq(s) {}

ResponseTracer::~ResponseTracer() = default;
