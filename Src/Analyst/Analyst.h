#pragma once

#include "Link/OSigSel.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class AnalysisMethod;
class DOFNumberer;
class GaussSolver;
class NodalForceLoader;
class HostLink;
class OSigCategory;
class PenaltyConstraintHandler;
class Recorder;
class SpaceKBuilder;
class SpaceMBuilder;
class SpaceModel;
class SpaceSysEquation;
class SubSpaceMethod;

// Owns the solver parts of one run and the analysis methods, which it keeps in input order and
// runs one after another on the same model and equation system. It also answers the host
// operations of a hybrid test by forwarding them to the method that runs.
class Analyst {
public:
    // Kinds of the methods, kept beside them.
    static constexpr int kLinear = 1;   // gravity and the static methods
    static constexpr int kModal = 2;    // mode shapes
    static constexpr int kDynamic = 3;  // time-history and pseudo-dynamic methods

    Analyst();
    virtual ~Analyst();

    Analyst(const Analyst&) = delete;
    Analyst& operator=(const Analyst&) = delete;

    // Runs every analysis in input order.
    virtual void Analyze() = 0;

    // Append a method (owned from now on) with its kind.
    virtual void AddLinearMethod(std::unique_ptr<AnalysisMethod> method);   // kind 1, gravity
    virtual void AddModalMethod(std::unique_ptr<AnalysisMethod> method);    // kind 2
    virtual void AddStaticMethod(std::unique_ptr<AnalysisMethod> method);   // kind 1
    virtual void AddDynamicMethod(std::unique_ptr<AnalysisMethod> method);  // kind 3

    // Host operations of a hybrid test, forwarded to the current method (the first one before the
    // run starts); -1 when there is no method or the method does not offer the operation.
    virtual int GetDuration(float& duration);
    virtual int GetNextDisp(float& displacement, int iDof);
    virtual int SetExpRestoringForce(float force, int iDof);
    virtual int PrepareOSigInfo();
    virtual int GetOSigValue(float& value, OSigSel selection);
    // Writes the number of equations; returns 1.
    virtual int GetNDof(int& count);

    // Writes the model's nodes and the connectivity of its elements as a minimal text model in
    // the s2k format, "KORVALtoS2K.S2K" in the working directory, for opening the geometry in
    // another program. No step of a run calls it; the caller decides when. Returns false when
    // nothing was written (the base has no model to write; a file that cannot be written is
    // reported through the recorder).
    virtual bool ExportS2K();

    // Totals over all analyses of the output steps of each result kind, as the methods announce
    // them before any runs (they size the result files; a pushover announces none, since it
    // records only where the structure changes). Counted in 64 bits.
    std::int64_t NodeOutputSteps() const { return nodeOutputSteps; }
    std::int64_t ElementOutputSteps() const { return elementOutputSteps; }
    std::int64_t EnergyOutputSteps() const { return energyOutputSteps; }
    std::int64_t ForceGroupOutputSteps() const { return forceGroupOutputSteps; }

    // Geometric nonlinearity code that every analysis method receives: 0 none, 1 or 2. Set by
    // the "ControlData GeometricNL" line, which the analyst executes before the analyses.
    void SetGeoNLCode(int code) { geoNLCode = code; }
    int GetGeoNLCode() const { return geoNLCode; }

    // The recorder through which the control-data and analysis commanders report.
    virtual Recorder& GetRecorder() const = 0;

    // The parts that the analysis commanders hand to the methods they create. The analyst owns
    // all but the model; each is null until the analyst has numbered the equations.
    SpaceModel* GetModel() const { return model; }
    DOFNumberer* GetNumberer() const { return numberer.get(); }
    SpaceSysEquation* GetSystemEquation() const { return sysEquation.get(); }
    SpaceMBuilder* GetMBuilder() const { return mBuilder.get(); }
    SpaceKBuilder* GetKBuilder() const { return kBuilder.get(); }
    PenaltyConstraintHandler* GetConstraintHandler() const { return constraintHandler.get(); }
    NodalForceLoader* GetLoader() const { return loader.get(); }
    GaussSolver* GetSolver() const { return solver.get(); }
    SubSpaceMethod* GetEigenSolver() const { return eigenSolver.get(); }

    // References into the engine's top object for the hybrid tests: test time, data-ready flag,
    // output-signal tree root and host window handle. The host raises the flag with release
    // order after giving its forces; a method that sees it raised (acquire) sees the forces.
    float* GetTestTime() const { return testTime; }
    std::atomic<bool>* GetDataReady() const { return dataReady; }
    OSigCategory** GetOSigCategory() const { return oSigCategory; }
    HostLink** GetHostWindow() const { return hostWindow; }

    // The methods in input order with their kinds; the index of the method that runs (or ran
    // last).
    int GetNumMethods() const { return static_cast<int>(methods.size()); }
    AnalysisMethod* GetMethod(int i) const { return methods[i].get(); }
    int GetMethodKind(int i) const { return kinds[i]; }
    int GetCurrentMethod() const { return currentMethod; }
    int GetNumLinearMethods() const { return numLinearMethods; }
    int GetNumModalMethods() const { return numModalMethods; }
    int GetNumStaticMethods() const { return numStaticMethods; }
    int GetNumDynamicMethods() const { return numDynamicMethods; }

    // Constants of the three-dimensional engine: the dimension printed in the echo and the
    // argument every analysis commander receives.
    static constexpr int kDimension = 3;
    static constexpr int kCommanderArgument = 1;

protected:
    void Append(std::unique_ptr<AnalysisMethod> method, int kind);
    AnalysisMethod* Current() const;

    SpaceModel* model = nullptr;
    // Released in this order by the destructor, then the methods.
    std::unique_ptr<DOFNumberer> numberer;
    std::unique_ptr<SpaceSysEquation> sysEquation;
    std::unique_ptr<SpaceMBuilder> mBuilder;
    std::unique_ptr<SpaceKBuilder> kBuilder;
    std::unique_ptr<NodalForceLoader> loader;
    std::unique_ptr<GaussSolver> solver;
    std::unique_ptr<SubSpaceMethod> eigenSolver;
    std::unique_ptr<PenaltyConstraintHandler> constraintHandler;

    std::int64_t nodeOutputSteps = 0;
    std::int64_t elementOutputSteps = 0;
    std::int64_t energyOutputSteps = 0;
    std::int64_t forceGroupOutputSteps = 0;
    int geoNLCode = 0;

    float* testTime = nullptr;
    std::atomic<bool>* dataReady = nullptr;
    OSigCategory** oSigCategory = nullptr;
    HostLink** hostWindow = nullptr;

    std::vector<std::unique_ptr<AnalysisMethod>> methods;
    std::vector<int> kinds;
    int currentMethod = 0;
    int numLinearMethods = 0;
    int numModalMethods = 0;
    int numStaticMethods = 0;
    int numDynamicMethods = 0;
    int numMethods = 0;
    int numEquations = 0;
    std::int64_t storageSize = 0;  // doubles of the skyline profile
    int maxColumnHeight = 0;
};
