#pragma once

#include "Analyst/Analyst.h"

#include <cstdint>

class OSigCategory;
class Recorder;
class SpaceModel;
class SpaceModelBuilder;

// The analyst of the three-dimensional engine.
class SpaceAnalyst : public Analyst {
public:
    SpaceAnalyst(SpaceModel& model, SpaceModelBuilder& builder, Recorder& recorder, float* testTime,
                 volatile bool* dataReady, OSigCategory** oSigCategory, std::intptr_t* hostWindow);
    ~SpaceAnalyst() override;

    void Analyze() override;
    int GetDuration(float& duration) override;
    int GetNextDisp(float& displacement, int iDof) override;
    int SetExpRestoringForce(float force, int iDof) override;
    int PrepareOSigInfo() override;
    int GetOSigValue(float& value, OSigSel selection) override;
    int GetNDof(int& count) override;

private:
    SpaceModel& model;
    SpaceModelBuilder& builder;
    Recorder& recorder;
    float* testTime;
    volatile bool* dataReady;
    OSigCategory** oSigCategory;
    std::intptr_t* hostWindow;
    int numEquations = 0;
};
