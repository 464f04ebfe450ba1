#pragma once

#include "Format/EngineMessages.h"
#include "Format/StopRecord.h"
#include "Link/OSigSel.h"

#include <cstdint>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

class GaussSolver;
class LoadPattern;
class Recorder;
class SpaceModel;
class SystemEquation;

// Base of every analysis procedure. The analyst keeps the methods in input order and runs each
// once on the one model and equation system, so a method starts from the state the previous one
// left. The base holds what all methods share and gives the defaults of the operations that only
// some methods need.
class AnalysisMethod {
public:
    // The most correction passes of one step (of one sub-step of the element-load pre-step), the
    // same for every method that corrects its steps: a step still out of balance after them has
    // not converged and stops the run. A converging step needs far fewer (a yielding frame a
    // handful; the most any example or test model takes is 137); a step whose elements change
    // their state back and forth at every pass never converges, and without this bound its loop
    // would not end.
    static constexpr int kMaxCorrections = 1000;
    // The model and the equation system must be given; neither is owned.
    AnalysisMethod(SpaceModel* tmpModel, SystemEquation* tmpSysEQ, int numSteps, int geoNLCode);
    virtual ~AnalysisMethod();

    AnalysisMethod(const AnalysisMethod&) = delete;
    AnalysisMethod& operator=(const AnalysisMethod&) = delete;

    // Adds a load pattern with its factor (the methods that take none ignore it).
    virtual void AddLoadPattern(LoadPattern* pattern, double factor) = 0;
    // Runs the whole method; position is its index in the analyst's list (-1 for the pre-step).
    virtual void Analyze(int position) = 0;
    // Writes the method's definition into the echo file.
    virtual void Print() = 0;
    virtual int GetNumSteps() const;
    // Output steps per result kind: "elementOut", "nodeOut", "energyOut", "forcegroupOut"; by
    // default the number of steps divided by the model's interval of that kind.
    virtual std::map<std::string, int> GetOutputCounts();

    // Operations of a host program driving a hybrid test: -1 means "not offered", which is the
    // answer of every method but the hybrid-test ones.
    virtual int GetDuration(float& duration);
    virtual int GetNextDisp(float& displacement, int iDof);
    virtual int SetExpRestoringForce(float force, int iDof);
    virtual int PrepareOSigInfo();
    virtual int GetOSigValue(float& value, OSigSel selection);

    // Copies n doubles.
    virtual void CopyArray(double* destination, const double* source, int n);
    // True when the Euclidean norm of the unbalanced force is strictly below the tolerance.
    virtual bool IsConverged(const double* unbalanced, const double* load, double tolerance);
    // Zero test of an unbalanced force: -i at the first component whose magnitude exceeds 1e-5,
    // else the number of equations. Only a result greater than 0 means "vanished" (so a large
    // first component, giving 0, does not).
    virtual int CheckZeroVector(const double* unbalanced);
    const char* GetName() const { return name; }
    int GetGeoNLCode() const { return geoNLCode; }
    SpaceModel& GetModel() const { return *model; }
    SystemEquation& GetSystemEquation() const { return *sysEQ; }

protected:
    // Sizes a work array of the method to the given length, filled with zeros; running out of
    // memory ends the run.
    template <class T>
    void Allocate(std::vector<T>& array, std::size_t size)
    {
        try {
            array.assign(size, T{});
        } catch (const std::bad_alloc&) {
            OutOfMemory();
        } catch (const std::length_error&) {
            OutOfMemory();
        }
    }
    [[noreturn]] void OutOfMemory();
    // The diagonal of a stiffness of the system's skyline layout (K, or an effective one built on
    // it; address the skyline addresses) less what the springs and penalties put there: the
    // stiffness the elements give each equation, into own (one value per equation).
    void OwnStiffness(const double* K, const std::int64_t* address, std::vector<double>& own) const;
    // The method that fails and the last line of a stop out of balance (Msg::kOutOfBalance).
    enum Failure : int {
        kGravityFails,
        kLoadControlFails,
        kAbsDispControlFails,
        kGenDispControlFails,
        kPushoverFails,
        kElementLoadFails,
        kNewmark02Fails
    };
    enum LastLine : int { kExecutionCheckModel, kExecuteCheckModel, kExecution };
    // Where a step is, as a stop's message names it ("step 3 of 10 of analysis 2 (Load Control
    // Analysis)") and as its record holds it.
    struct Where {
        Msg::Text text;
        Format::StopPlace place;
    };
    // Ends the run for a step still out of balance after kMaxCorrections corrections: the
    // failure line of the method (failure), "The loads of <where> are still out of balance after
    // 1000 corrections: <imbalance>" (the Allowance's text of its worst equation, which is
    // equation 0-based of solver's system, -1 for none), the mechanism line when one is given,
    // and the last line. The stop's record names the step and the equation.
    [[noreturn]] void StopOutOfBalance(Failure failure, const Where& where, const GaussSolver& solver, int equation,
                                       const Msg::Text& imbalance, const Msg::Text& mechanism, LastLine last);
    // Tells every element whether its resisting force holds its P-delta forces: only under a
    // geometric nonlinearity code of 1 or 2 (Element::SetGeometricForces). Every method that
    // gathers resisting forces calls it before it takes the first.
    void TakeGeometricForces();

    const char* name = "";
    int geoNLCode;
    SpaceModel* model;
    SystemEquation* sysEQ;
    Recorder* recorder = nullptr;
    int numSteps;
};
