/*
 * Supplies what the analysis kinds share: the default queuing, which refuses a name already
 * queued, and the helpers that write pieces of a case's lines.
 */
#include "records/AnalysisCommand.h"

#include "base/PlatformUi.h"
#include "records/AnalysisFactory.h"

#include <charconv>
#include <ostream>

std::string AnalysisCommand::Integer(long long value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so 24 are enough and the error
    // code needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool AnalysisCommand::AddTo(AnalysisFactory& store)
{
    // The scan comes before the append, so a case refused here has never entered the queue.
    for (const AnalysisCommand* queued : store.Cases()) {
        if (queued->name == name) {
            PlatformUi::Current().ShowMessage("Duplicate!");
            return false;
        }
    }
    AppendTo(store, this);
    return true;
}

void AnalysisCommand::AppendTo(AnalysisFactory& store, AnalysisCommand* command) { store.cases_.push_back(command); }

void AnalysisCommand::InsertAtFrontOf(AnalysisFactory& store, AnalysisCommand* command)
{
    store.cases_.insert(store.cases_.begin(), command);
}

void AnalysisCommand::WritePairs(std::ostream& out) const
{
    for (const std::string& pattern : patternFactors.InOrder())
        out << ModelText::Name(pattern) << "  " << patternFactors.Text(pattern) << "  ";
}

void AnalysisCommand::WriteEnabledFlag(std::ostream& out) const { out << (enabled ? "ON" : "OFF") << EndOfLine; }
