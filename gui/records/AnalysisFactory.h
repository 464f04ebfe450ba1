#pragma once

#include "records/AnalysisCommand.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The analysis queue: the analysis cases in the order in which the engine runs them. One
// process-wide store; it owns every case it holds.
//
// From the enabled static cases it derives which load cases reach the engine and with which
// factors (UpdatePatternSets): the node and line-element writers and the area-load distribution
// read these maps and sets. The gravity map gathers the patterns of every enabled gravity case,
// a load case of two such cases taking the later case's factor, so every pattern that a written
// "Analysis  Gravity" line names also gets its load lines. The load-control and
// displacement-control maps hold the factors of the last enabled case of their kind; the two
// name sets every load case used by an enabled case of their kind.
//
// The dialog reorders the queue through caseVector: CopyListToVector, change the order or null
// entries there, CopyVectorToList. Entries that are not cases of this store are passed over, and
// a case that is left out of the list is destroyed, since nothing refers to it any more.
class AnalysisFactory {
public:
    static AnalysisFactory* Instance();

    // Where a case goes: by its kind (a new case of the dialog) or after every queued case (the
    // cases of a model file, in the file's order, which is the order the engine ran them in).
    enum class Place { ByKind, InFileOrder };
    // Hands the case to the store: queued (true) or refused and destroyed (false). A nonlinear
    // dynamic case whose name is queued already is refused with "Duplicate!"; a modal case goes
    // to the front unless the first case is modal already (by kind) or is appended (in file
    // order); static cases are appended and the pattern maps rebuilt.
    bool Add(std::unique_ptr<AnalysisCommand> command, Place place = Place::ByKind);
    // False for an empty name and for the name of a queued case (exact comparison).
    bool IsNewTag(const std::string& name) const;
    // Takes every entry of the case out of the queue, destroys it and rebuilds the pattern maps.
    // A case the store does not hold is left alone.
    void Remove(AnalysisCommand* command);
    void EnableAll();
    void DisableAll();
    void CopyListToVector();
    void CopyVectorToList();
    void UpdatePatternSets();
    // Destroys every case and empties the queue, the vector, the maps and the sets.
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as Clear disposes of the store's (its cases destroyed).
    std::unique_ptr<AnalysisFactory> TakeAside();
    void PutBack(AnalysisFactory& aside);
    void Drop(std::unique_ptr<AnalysisFactory> aside);

    // The gravity combination shown by the dialog, e.g. "1.2 * DL + 1.6 * LL"; "?" when no
    // enabled gravity case has a factor.
    std::string GetLoadCombinationText() const;
    // "UX" or "UZ" of the last enabled displacement-control case on one of them, else "NONE".
    std::string GetPushoverDirection() const;
    // The analysis block of the model file: every case's GUI line, then its engine lines.
    // before (when given) is called with each case's position before the case is written, and
    // with the number of cases after the last, for lines that stand between the cases.
    void Write(std::ostream& out, const std::function<void(std::size_t position)>& before = {});
    // The block of the reduced saves: every case's GUI line, engine lines of gravity cases only.
    void WriteGravityOnly(std::ostream& out);

    // The number display of the combination text: 0 shows as "0.0", magnitudes below
    // 0.00999 or above 1e10 as "0.000E+00", the rest with three decimals cut back by
    // CutTrailingZeros ("3.0", "2.5", "0.01").
    std::string FormatNumber(float value) const;
    // Drops trailing zeros of a text holding a point; a bare point gets one "0" back.
    static std::string CutTrailingZeros(const std::string& text);

    const std::vector<AnalysisCommand*>& Cases() const { return cases_; }
    const std::map<std::string, float>& GravityPatterns() const { return gravityPatterns_; }
    // The text a line writes for a pattern's factor in GravityPatterns (PatternFactors::Text of
    // the case that gives it; ModelText::Number, which refuses it, for a factor no file can hold);
    // empty for a pattern no enabled gravity case takes.
    std::string GravityFactorText(const std::string& pattern) const;
    // Load cases whose element loads the model file applies without a gravity case of theirs
    // (the engine applies every element load of a file before the first analysis, whatever
    // analyses follow), each with the factor the file gives them. Set by the reader; a factor
    // given again replaces the earlier. Emptied with the model.
    void KeepElementLoadFactor(const std::string& loadCase, double factor);
    // The load cases whose element loads reach the engine, with their factors: those of the
    // enabled gravity cases, and the kept element-load factors of the load cases no enabled
    // gravity case takes.
    const std::map<std::string, float>& ElementLoadPatterns() const { return elementLoadPatterns_; }
    // The text a line writes for the factor of a pattern of ElementLoadPatterns (as
    // GravityFactorText); empty for another pattern.
    std::string ElementLoadFactorText(const std::string& pattern) const;
    const std::map<std::string, float>& LoadControlPatterns() const { return loadControlPatterns_; }
    const std::map<std::string, float>& DispControlPatterns() const { return dispControlPatterns_; }
    const std::set<std::string>& LoadControlPatternNames() const { return loadControlPatternNames_; }
    const std::set<std::string>& DispControlPatternNames() const { return dispControlPatternNames_; }

    // Positional copy of the queue for the dialog; may hold null entries.
    std::vector<AnalysisCommand*> caseVector;
    // Set by the main window before writing: the model's first node name and the model file path.
    std::string firstNodeName;
    std::string modelFilePath;

    const float largeThreshold = 1e10F;
    const float smallThreshold = 0.00999F;
    const std::string smallFormat = "0.000E+00";
    const std::string largeFormat = "0.000E+00";
    const std::string normalFormat = "0.000";

private:
    AnalysisFactory() = default;
    // Exchanges everything the two stores hold (the number display is the same in all).
    void Exchange(AnalysisFactory& other);
    bool Owns(const AnalysisCommand* command) const { return owned_.count(command) != 0; }

    std::vector<AnalysisCommand*> cases_;
    std::unordered_map<const AnalysisCommand*, std::unique_ptr<AnalysisCommand>> owned_;
    std::map<std::string, float> gravityPatterns_;
    std::map<std::string, std::string> gravityFactorTexts_;
    PatternFactors elementLoadFactors_;
    std::map<std::string, float> elementLoadPatterns_;
    std::map<std::string, std::string> elementLoadFactorTexts_;
    std::map<std::string, float> loadControlPatterns_;
    std::map<std::string, float> dispControlPatterns_;
    std::set<std::string> loadControlPatternNames_;
    std::set<std::string> dispControlPatternNames_;

    friend class AnalysisCommand;
};
