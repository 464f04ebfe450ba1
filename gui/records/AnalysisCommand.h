#pragma once

#include "records/CaseNumber.h"
#include "records/RecordText.h"

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <string_view>

class AnalysisFactory;

// One entry of the analysis queue: a gravity, load-control, displacement-control (pushover),
// modal or nonlinear dynamic analysis case. The store AnalysisFactory keeps the cases in queue
// order and owns them; each case writes its "GUI_Analysis" line (always) and, when enabled, the
// engine's "Analysis" line with whatever load-pattern lines its kind needs.
//
// The kind is told by typeWord ("OneStepNLSAnalysis", "LoadControlNLSAnalysis",
// "DispControlNLSAnalysis", "ModalAnalysis", "NLDynamicAnalysis"). The lines of a static kind
// write its pattern factors in the order the model-file line gave them, or, for a case the dialogs
// made, in byte-wise order of the load-case names (PatternFactors::InOrder). A real read from a model-file line is
// written back as the engine read it (CaseReal, PatternFactors); what a dialog sets is written in six digits. A number
// the engine refuses the case for is written as the line gave it (CaseReal, CaseInteger), so that the engine stops on a
// save with the file's message.
class AnalysisCommand {
public:
    virtual ~AnalysisCommand() = default;
    AnalysisCommand(const AnalysisCommand&) = delete;
    AnalysisCommand& operator=(const AnalysisCommand&) = delete;

    // The engine lines of the case (nothing when it is disabled).
    virtual void WriteEngineCommand(std::ostream& out) = 0;
    // The case's "GUI_Analysis" line, ending in "ON" or "OFF".
    virtual void WriteGuiCommand(std::ostream& out) = 0;

    bool IsOfType(std::string_view word) const { return typeWord == word; }

    const std::string typeWord;
    std::string name;
    // Copied in by the store's writers just before writing: the model's first node
    // ("GUI_EMPTY_NODE" when it has none) and the path of the model file being saved.
    std::string firstNodeName;
    std::string modelFilePath;
    bool enabled = true;
    PatternFactors patternFactors;
    // "UX", "UY", "UZ", "RX", "RY" or "RZ"; used by the displacement-control kind only.
    std::string controlledDof;
    // Patterns of patternFactors that a model-file line named and that the file defines nowhere
    // (set by the reader only). The static kinds write their pairs as they stand, so that the
    // engine stops on the save as it stopped on the file, until the user takes the pattern out of
    // the case or gives its load case nodal loads. A pattern no longer in patternFactors is not
    // written.
    std::set<std::string> undefinedPatterns;
    bool WritesUndefined(const std::string& pattern) const { return undefinedPatterns.count(pattern) != 0; }
    // Patterns of patternFactors of a load-control or displacement-control case that a model-file
    // line named and that the file defines by zero nodal loads alone (set by the reader only).
    // While no pattern of the case carries nodal loads of the model, the case still writes its
    // line with the pairs of these that carry none either, each defined by a zero nodal load at
    // the first node, so that the engine runs the steps of the save as it ran the file's. A case
    // without such patterns writes no line then, as before.
    std::set<std::string> zeroLoadPatterns;
    bool WritesZeroLoad(const std::string& pattern) const { return zeroLoadPatterns.count(pattern) != 0; }

    // Model-file text: lines end as RecordText::EndOfLine; reals as RecordText::Number; integers
    // in decimal, whatever the process locale (no digit grouping).
    static constexpr std::string_view EndOfLine = RecordText::EndOfLine;
    static std::string Real(double value) { return RecordText::Number(value); }
    static std::string Real(const CaseReal& value) { return value.Text(); }
    static std::string Integer(long long value);
    static std::string Integer(const CaseInteger& value) { return value.Text(); }

protected:
    explicit AnalysisCommand(std::string kindWord) : typeWord(std::move(kindWord)) {}

    // Puts the case into the store's queue; false when the store refuses it. Only the store
    // calls it (AnalysisFactory::Add), so that every queued case is owned by the store.
    virtual bool AddTo(AnalysisFactory& store);

    // The queue operations the kinds' AddTo use.
    static void AppendTo(AnalysisFactory& store, AnalysisCommand* command);
    static void InsertAtFrontOf(AnalysisFactory& store, AnalysisCommand* command);

    // "name  factor  " for every pattern factor, in map order.
    void WritePairs(std::ostream& out) const;
    // "ON" or "OFF" and the end of line: the close of every "GUI_Analysis" line.
    void WriteEnabledFlag(std::ostream& out) const;

    friend class AnalysisFactory;
};
