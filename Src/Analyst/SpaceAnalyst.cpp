#include "Analyst/SpaceAnalyst.h"

SpaceAnalyst::SpaceAnalyst(SpaceModel& m, SpaceModelBuilder& b, Recorder& r, float* time, volatile bool* ready,
                           OSigCategory** category, std::intptr_t* window)
    : model(m), builder(b), recorder(r), testTime(time), dataReady(ready), oSigCategory(category), hostWindow(window)
{
}

SpaceAnalyst::~SpaceAnalyst() = default;

void SpaceAnalyst::Analyze() {}

int SpaceAnalyst::GetDuration(float& /*duration*/) { return -1; }

int SpaceAnalyst::GetNextDisp(float& /*displacement*/, int /*iDof*/) { return -1; }

int SpaceAnalyst::SetExpRestoringForce(float /*force*/, int /*iDof*/) { return -1; }

int SpaceAnalyst::PrepareOSigInfo() { return -1; }

int SpaceAnalyst::GetOSigValue(float& /*value*/, OSigSel /*selection*/) { return -1; }

int SpaceAnalyst::GetNDof(int& count)
{
    count = numEquations;
    return 1;
}
