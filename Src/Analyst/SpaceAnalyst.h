#pragma once

#include "Analyst/Analyst.h"
#include "Analyst/AnalystCommand.h"
#include "Solver/GaussSolver.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DOFNumberer;
class HostLink;
class OSigCategory;
class PreAnalysis;
class Recorder;
class SpaceModel;

// The analyst of the three-dimensional engine. Its constructor numbers the equations, lays out
// the skyline, creates the equation system, builders and solvers, executes the control-data and
// then the analysis commanders, writes the analysis header of the echo file, totals the output
// steps of all methods and opens the result files. Analyze runs the element-load pre-step and
// then every method in input order.
class SpaceAnalyst : public Analyst {
public:
    SpaceAnalyst(SpaceModel& model, AnalystCommands& commands, Recorder& recorder, float* testTime,
                 std::atomic<bool>* dataReady, OSigCategory** oSigCategory, HostLink** hostWindow);

    // Only the numbering, the skyline and the solver parts: no command is executed and no file
    // is written. For tests of the numbering and the assembly.
    struct EquationsOnly {};
    SpaceAnalyst(SpaceModel& model, AnalystCommands& commands, Recorder& recorder, EquationsOnly);

    ~SpaceAnalyst() override;

    void Analyze() override;
    Recorder& GetRecorder() const override { return recorder; }

    // The model as "KORVALtoS2K.S2K" in the working directory: every node, numbered from 1 in
    // model order, at its coordinates turned into the file's Z-up axes (file X = x,
    // Y = -z, Z = y, so that a reader taking file (X, Y, Z) to (X, Z, -Y) gets the model back);
    // every element, numbered from 1 in model order, as a frame between its first two nodes on
    // a fixed placeholder material and section. A file that cannot be created or written is
    // reported through the recorder naming it, and the run goes on; the result is then false.
    bool ExportS2K() override;

    // Executes every analysis commander in input order (each adds its method); no method at all
    // ends the run.
    void ReadAnalysisCommands();
    // The analysis header of the echo file: control data, analysis methods, model scope and one
    // table per kind of model object.
    void WriteEchoHeader();
    // Totals every method's output counts.
    void CountOutputSteps();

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
    int GetNumEquations() const { return numEquations; }
    std::int64_t GetStorageSize() const { return storageSize; }
    int GetMaxColumnHeight() const { return maxColumnHeight; }
    // 1-based row of the first stored entry of each equation column.
    const std::vector<int>& GetColumnTop() const { return columnTop; }
    // Entry (r, c), 0-based, r <= c, lies at KAddressIndex[c] + r of the skyline array.
    const std::vector<std::int64_t>& GetKAddressIndex() const { return KAddressIndex; }
    // The element-load pre-step, once Analyze has created it.
    PreAnalysis* GetPreAnalysis() const { return preAnalysis.get(); }

private:
    // Numbering, skyline and the equation system with its builders and solvers.
    void PrepareEquations();
    void OpenResultFiles();
    // The node and DOF of an equation (0-based), for the messages of the solver and the methods.
    GaussSolver::EquationNode EquationName(int equation) const;

    SpaceModel& spaceModel;
    AnalystCommands& commands;  // the model builder's control-data and analysis lines
    Recorder& recorder;
    std::vector<int> columnTop;
    std::vector<std::int64_t> KAddressIndex;
    std::unique_ptr<PreAnalysis> preAnalysis;
    // The method of each analysis as its line writes it, for the run's stop record.
    std::vector<std::string> methodWords;
};
