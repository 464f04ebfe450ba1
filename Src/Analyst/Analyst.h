#pragma once

#include "AnalysisMethod/OSigSel.h"

class Recorder;

// Runs the analyses of a model and answers the host operations of a hybrid test.
class Analyst {
public:
    virtual ~Analyst() = default;

    // Runs every analysis in input order.
    virtual void Analyze() = 0;

    // Host operations of a hybrid test; each returns a negative status when no running
    // analysis offers it.
    virtual int GetDuration(float& duration) = 0;
    virtual int GetNextDisp(float& displacement, int iDof) = 0;
    virtual int SetExpRestoringForce(float force, int iDof) = 0;
    virtual int PrepareOSigInfo() = 0;
    virtual int GetOSigValue(float& value, OSigSel selection) = 0;
    virtual int GetNDof(int& count) = 0;

    // Totals over all analyses of the output steps of each result kind.
    int NodeOutputSteps() const { return nodeOutputSteps; }
    int ElementOutputSteps() const { return elementOutputSteps; }
    int EnergyOutputSteps() const { return energyOutputSteps; }
    int ForceGroupOutputSteps() const { return forceGroupOutputSteps; }

    // Geometric nonlinearity code that every analysis method receives: 0 none, 1 or 2. Set by
    // the "ControlData GeometricNL" line, which the analyst executes before the analyses.
    void SetGeoNLCode(int code) { geoNLCode = code; }
    int GetGeoNLCode() const { return geoNLCode; }

    // The recorder through which the control-data and analysis commanders report.
    virtual Recorder& GetRecorder() const = 0;

protected:
    int geoNLCode = 0;
    int nodeOutputSteps = 0;
    int elementOutputSteps = 0;
    int energyOutputSteps = 0;
    int forceGroupOutputSteps = 0;
};
