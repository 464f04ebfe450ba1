#pragma once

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
    // Ends the run for a step still out of balance after kMaxCorrections corrections: failText,
    // "The loads of <place> are still out of balance after 1000 corrections: <imbalance>\n" (the
    // Allowance's text of its worst equation), after (a further line, or empty), exitText.
    [[noreturn]] void StopOutOfBalance(const char* failText, const std::string& place, const std::string& imbalance,
                                       const std::string& after, const char* exitText);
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
