#include "model/LoadCaseFactory.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"

#include <ostream>

namespace {

// Whether the area loads of a case reach the engine as nodal loads of "GUI_AREA_LOAD_<case>".
bool AreaLoadsAsNodalLoads() { return LoadCaseFactory::Instance()->areaLoadMode == "BY_NODAL_LOAD"; }

// Whether a load case gives the engine a nodal load pattern: whether the save writes a nodal load
// line of it, which only a node of the model does, also for a case removed with its loads left. The lookup makes a load
// case that the store lacks, so that the load-case line written later lists it.
bool HasNodalLoads(const std::string& caseName)
{
    LoadCaseFactory* loadCases = LoadCaseFactory::Instance();
    loadCases->FindLoadCase(caseName);
    return loadCases->HasNodalLoadsInModel(caseName);
}

bool HasAreaLoads(const std::string& caseName)
{
    return LoadCaseFactory::Instance()->FindLoadCase(caseName)->HasAreasInModel();
}

// "name  factor  " for every load case of the combination that carries nodal loads, and for every
// pattern the model file defined nowhere; empty when there is none.
std::string NodalLoadPairs(const AnalysisCommand& command)
{
    const PatternFactors& factors = command.patternFactors;
    std::string pairs;
    for (const std::string& caseName : factors.InOrder()) {
        if (HasNodalLoads(caseName) || command.WritesUndefined(caseName))
            pairs += ModelText::Name(caseName) + "  " + factors.Text(caseName) + "  ";
    }
    return pairs;
}

// The engine line of a load-control or displacement-control case whose patterns carry no nodal
// load of the model: the pairs of the patterns the file defined by zero nodal loads alone, and
// the zero nodal load at the first node that defines each for the engine (a later line of a
// pattern adds a node's load to it, and one of the same node sets that node's load again, so a
// zero line beside the gravity case's own changes nothing). Both empty when there is none or
// the model has no node.
struct ZeroLoadLines {
    std::string pairs;
    std::string loads;
};

ZeroLoadLines ZeroLoadsOf(const AnalysisCommand& command)
{
    ZeroLoadLines lines;
    if (command.firstNodeName == "GUI_EMPTY_NODE") return lines;
    const PatternFactors& factors = command.patternFactors;
    for (const std::string& caseName : factors.InOrder()) {
        if (!command.WritesZeroLoad(caseName) || HasNodalLoads(caseName)) continue;
        lines.pairs += ModelText::Name(caseName) + "  " + factors.Text(caseName) + "  ";
        lines.loads += "LoadPattern  NodalLoad  " + ModelText::Name(caseName) + " " +
                       ModelText::Name(command.firstNodeName) + " 0 0 0 0 0 0 " +
                       std::string(AnalysisCommand::EndOfLine);
    }
    return lines;
}

// The pairs a control case writes: those of NodalLoadPairs, else those of ZeroLoadsOf with the
// zero loads to write after the line.
std::string ControlPairs(const AnalysisCommand& command, std::string& zeroLoads)
{
    std::string pairs = NodalLoadPairs(command);
    if (!pairs.empty() || command.zeroLoadPatterns.empty()) return pairs;
    ZeroLoadLines zero = ZeroLoadsOf(command);
    zeroLoads = std::move(zero.loads);
    return std::move(zero.pairs);
}

}  // namespace

// ---- gravity ----

bool OneStepNLSAnalysisCommand::AddTo(AnalysisFactory& store)
{
    AppendTo(store, this);
    store.UpdatePatternSets();
    return true;
}

void OneStepNLSAnalysisCommand::WriteGuiCommand(std::ostream& out)
{
    out << "GUI_Analysis  Gravity  " << ModelText::Name(name) << "  ";
    WritePairs(out);
    WriteEnabledFlag(out);
}

void OneStepNLSAnalysisCommand::WriteEngineCommand(std::ostream& out)
{
    if (!enabled || patternFactors.empty()) return;
    const bool byNodalLoad = AreaLoadsAsNodalLoads();
    std::string pairs;
    for (const std::string& caseName : patternFactors.InOrder()) {
        const std::string factorText = patternFactors.Text(caseName);
        if (HasNodalLoads(caseName) || WritesUndefined(caseName))
            pairs += ModelText::Name(caseName) + "  " + factorText + "  ";
        if (byNodalLoad && HasAreaLoads(caseName))
            pairs += ModelText::Name("GUI_AREA_LOAD_" + caseName) + "  " + factorText + "  ";
    }
    if (!pairs.empty()) {
        out << "Analysis  Gravity  " << pairs << EndOfLine;
        return;
    }
    if (firstNodeName == "GUI_EMPTY_NODE") return;
    // Nothing reaches the engine: a zero load pattern at the first node keeps the gravity step.
    const std::string& pattern = patternFactors.begin()->first;
    out << EndOfLine;
    out << "Analysis  Gravity  " << ModelText::Name(pattern) << "  " << patternFactors.Text(pattern) << EndOfLine;
    out << EndOfLine;
    out << "//Virtual Nodal Load for Analysis  Gravity" << EndOfLine;
    out << "LoadPattern  NodalLoad  " << ModelText::Name(pattern) << " " << ModelText::Name(firstNodeName) << " ";
    for (int i = 0; i < 6; ++i) out << "0 ";
    out << EndOfLine;
}

// ---- load control ----

bool LoadControlNLSAnalysisCommand::AddTo(AnalysisFactory& store)
{
    AppendTo(store, this);
    store.UpdatePatternSets();
    return true;
}

void LoadControlNLSAnalysisCommand::WriteGuiCommand(std::ostream& out)
{
    out << "GUI_Analysis  LoadControl  " << ModelText::Name(name) << "  ";
    WritePairs(out);
    out << Integer(loadSteps) << "  ";
    WriteEnabledFlag(out);
}

void LoadControlNLSAnalysisCommand::WriteEngineCommand(std::ostream& out)
{
    if (!enabled || patternFactors.empty()) return;
    std::string zeroLoads;
    const std::string pairs = ControlPairs(*this, zeroLoads);
    if (pairs.empty()) return;
    out << "Analysis  LoadControl  " << pairs << Integer(loadSteps) << EndOfLine;
    out << zeroLoads;
}

// ---- displacement control ----

bool DispControlNLSAnalysisCommand::AddTo(AnalysisFactory& store)
{
    AppendTo(store, this);
    store.UpdatePatternSets();
    return true;
}

void DispControlNLSAnalysisCommand::WriteGuiCommand(std::ostream& out)
{
    out << (pushover ? "GUI_Analysis  Pushover  " : "GUI_Analysis  AbsDispControl  ") << ModelText::Name(name) << "  ";
    WritePairs(out);
    out << Real(totalDisplacement) << "  " << Integer(steps) << "  " << ModelText::Name(monitoredNode) << "  "
        << controlledDof << "  ";
    WriteEnabledFlag(out);
}

void DispControlNLSAnalysisCommand::WriteEngineCommand(std::ostream& out)
{
    if (!enabled || patternFactors.empty()) return;
    std::string zeroLoads;
    const std::string pairs = ControlPairs(*this, zeroLoads);
    if (pairs.empty()) return;
    out << (pushover ? "Analysis  Pushover  " : "Analysis  AbsDispControl  ") << pairs << Real(totalDisplacement)
        << "  " << Integer(steps) << "  " << ModelText::Name(monitoredNode) << "  " << controlledDof << EndOfLine;
    out << zeroLoads;
}
