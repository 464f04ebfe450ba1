#pragma once

#include "base/ModelText.h"
#include "records/AnalysisCommand.h"

#include <array>
#include <string>

// The nonlinear time-history analysis under ground acceleration, integrated by Newmark or, with
// osMethod, by the OS method. Each global direction X, Y, Z may name a ground-motion record
// file; each such direction becomes an engine load pattern "GroundAccel" named after the case
// ("<case>_XGndMot", "_YGndMot", "_ZGndMot"). A direction whose record file text is empty or
// "none" in any case has no record (the engine takes "None" so too: a case read with "None" would
// otherwise name a record file "<folder>/None" that no run can open).
//
// A case whose name is queued already is refused with "Duplicate!".
//
// Record file texts are written as the user gave them, on the GUI line and on the engine's
// pattern line alike: the engine reads a relative name from the folder of the input file, so a
// relative name (a bare file name or a path such as "records/el.txt") names the record beside the
// model wherever the folder is moved (Save As takes the records along), and an
// absolute path names that file. Texts holding a blank are enclosed in "<" and ">"
// on the lines, so that both programs' readers take them as one token.
class NLDynamicAnalysisCommand : public AnalysisCommand {
public:
    struct GroundMotion {
        std::string engineRecordText;  // derived by PrepareRecordPaths
        std::string guiRecordText;     // derived by PrepareRecordPaths
        std::string recordFileText;    // as the user gave it
        CaseReal directionFactor = 0.0F;
        CaseReal timeFactor = 0.0F;
        CaseReal magnitudeFactor = 0.0F;

        bool HasRecord() const { return !recordFileText.empty() && !Format::SameName(recordFileText, "none"); }
    };

    NLDynamicAnalysisCommand() : AnalysisCommand("NLDynamicAnalysis") {}

    // Also prepares the record texts that WriteEngineCommand writes.
    void WriteGuiCommand(std::ostream& out) override;
    void WriteEngineCommand(std::ostream& out) override;

    // Derives the GUI and engine record texts of the three directions from their record file
    // texts.
    void PrepareRecordPaths();
    // True when the text holds a blank and does not begin with "<".
    static bool NeedsAngleBrackets(const std::string& text);

    std::array<GroundMotion, 3> directions;  // X, Y, Z
    // Per direction, a ground-motion pattern that a model-file line named and that the file
    // defines nowhere (set by the reader only): while the direction's record file text is that
    // name, the engine line names the pattern itself and no pattern line is written for it, so
    // that the engine runs the save as it ran the file (it warns and takes no motion there).
    std::array<std::string, 3> undefinedMotions;
    bool NamesUndefinedMotion(std::size_t d) const
    {
        return !undefinedMotions[d].empty() && directions[d].recordFileText == undefinedMotions[d];
    }
    // Whether a save writes the direction's own pattern line ("<name>_XGndMot", ...): the
    // direction has a record file, and it names no pattern the file lacks.
    bool WritesOwnMotion(std::size_t d) const { return directions[d].HasRecord() && !NamesUndefinedMotion(d); }
    CaseReal stepLength = 0.0F;
    CaseInteger steps = 0;
    CaseReal alpha = 0.0F;
    CaseReal beta = 0.0F;
    CaseReal beta0 = 0.0F;
    bool osMethod = false;
};
