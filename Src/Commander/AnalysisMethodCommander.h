#pragma once

#include "Analyst/Analyst.h"
#include "Analyst/AnalystCommand.h"
#include "Commander/Commander.h"

// Commanders of the "Analysis" lines: each hands one analysis method to the analyst.
class AnalysisMethodCommander : public KeywordCommander, public AnalystCommand {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(Analyst& theAnalyst, int argument) = 0;
    // Refuses, as the line is read, what its tokens alone show to be wrong; the broker calls it
    // once it has made the commander, while the recorder's messages name the line. Refuses
    // nothing unless a method's commander says otherwise.
    virtual void CheckTokens(Recorder& /*recorder*/) const {}
    void ExecuteOn(Analyst& analyst, Recorder& recorder) override
    {
        const Executing executing(*this, recorder);
        Execute(analyst, Analyst::kCommanderArgument);
    }
    // The method and its scheme as the grammar's table writes them (Format::kMethods).
    std::string Method() const override
    {
        for (const Format::MethodRow& row : Format::kMethods) {
            if (!Has(1) || !SameName(Command[1], row.method)) continue;
            if (row.scheme.empty()) return std::string(row.method);
            if (Has(2) && SameName(Command[2], row.scheme))
                return std::string(row.method) + " " + std::string(row.scheme);
        }
        return {};
    }
};
