#pragma once

#include "Analyst/Analyst.h"

#include <cstdint>
#include <memory>
#include <vector>

class DOFNumberer;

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
    Recorder& GetRecorder() const override { return recorder; }

    // Numbers with the plain numbering, then with the reverse Cuthill-McKee numbering, and
    // keeps the latter unless the plain one needs strictly less stiffness storage (in which case
    // it numbers once more with a fresh plain numberer).
    void ChooseNumbering();
    // Numbers the equations with the current numberer, fills the element location arrays and
    // computes the skyline. A model without any equation ends the run.
    void NumberEquations();
    // Column tops, K address index, storage size and largest column height from the element
    // location arrays, the constraints and the springs.
    void ComputeSkyline();

    // Makes the given numberer the current one (the analyst owns it).
    void SetNumberer(std::unique_ptr<DOFNumberer> numberer);
    DOFNumberer* GetNumberer() const { return numberer.get(); }
    int GetNumEquations() const { return numEquations; }
    int GetStorageSize() const { return storageSize; }
    int GetMaxColumnHeight() const { return maxColumnHeight; }
    // 1-based row of the first stored entry of each equation column.
    const std::vector<int>& GetColumnTop() const { return columnTop; }
    // Entry (r, c), 0-based, r <= c, lies at KAddressIndex[c] + r of the skyline array.
    const std::vector<int>& GetKAddressIndex() const { return KAddressIndex; }

private:
    SpaceModel& model;
    SpaceModelBuilder& builder;
    Recorder& recorder;
    float* testTime;
    volatile bool* dataReady;
    OSigCategory** oSigCategory;
    std::intptr_t* hostWindow;
    int numEquations = 0;
    std::unique_ptr<DOFNumberer> numberer;
    std::vector<int> columnTop;
    std::vector<int> KAddressIndex;
    int storageSize = 0;
    int maxColumnHeight = 0;
};
