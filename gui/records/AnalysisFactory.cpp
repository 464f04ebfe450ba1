/*
 * Keeps the analysis queue in two linked structures: cases_ holds plain pointers in run order, and
 * owned_ holds the objects, keyed by the same pointers. Cases enter through Add and leave through
 * Remove, CopyVectorToList or Clear, which take a case out of the queue before destroying it.
 * UpdatePatternSets derives the factor maps from the enabled cases, and the factor text getters
 * answer from what it last derived. Enabling, disabling or reordering cases here does not refresh
 * those maps, so UpdatePatternSets has to follow such a change.
 */
#include "records/AnalysisFactory.h"

#include "base/PictureFormat.h"
#include "records/RecordText.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <unordered_set>
#include <utility>

AnalysisFactory* AnalysisFactory::Instance()
{
    // Allocated once and never deleted, so the store stays usable while other static objects are
    // destroyed at exit.
    static AnalysisFactory* instance = new AnalysisFactory();
    return instance;
}

bool AnalysisFactory::Add(std::unique_ptr<AnalysisCommand> command, Place place)
{
    if (!command) return false;
    AnalysisCommand* raw = command.get();
    // Ownership is recorded before AddTo runs, so a case entering the queue is already owned. The
    // raw pointer is taken first because the move empties command.
    owned_.emplace(raw, std::move(command));
    // A modal case in file order bypasses AddTo, whose placing by kind could put it at the front.
    if (place == Place::InFileOrder && raw->IsOfType("ModalAnalysis")) {
        cases_.push_back(raw);
        return true;
    }
    if (raw->AddTo(*this)) return true;
    // Refused: the case may not have entered the queue, so nothing points at it.
    cases_.erase(std::remove(cases_.begin(), cases_.end(), raw), cases_.end());
    owned_.erase(raw);
    return false;
}

bool AnalysisFactory::IsNewTag(const std::string& name) const
{
    if (name.empty()) return false;
    return std::none_of(cases_.begin(), cases_.end(),
                        [&name](const AnalysisCommand* command) { return command->name == name; });
}

void AnalysisFactory::Remove(AnalysisCommand* command)
{
    // Owns looks the pointer up without dereferencing it, so a pointer unknown to the store does
    // no harm here.
    if (command == nullptr || !Owns(command)) return;
    cases_.erase(std::remove(cases_.begin(), cases_.end(), command), cases_.end());
    // Nulled rather than erased, so the other entries of caseVector keep their positions.
    std::replace(caseVector.begin(), caseVector.end(), command, static_cast<AnalysisCommand*>(nullptr));
    owned_.erase(command);
    UpdatePatternSets();
}

void AnalysisFactory::EnableAll()
{
    for (AnalysisCommand* command : cases_) command->enabled = true;
}

void AnalysisFactory::DisableAll()
{
    for (AnalysisCommand* command : cases_) command->enabled = false;
}

void AnalysisFactory::CopyListToVector() { caseVector = cases_; }

void AnalysisFactory::CopyVectorToList()
{
    // With A, B and C owned and caseVector holding C, null, A, the queue becomes C, A, and B is
    // destroyed below.
    cases_.clear();
    for (AnalysisCommand* command : caseVector) {
        if (command != nullptr && Owns(command)) cases_.push_back(command);
    }
    const std::unordered_set<const AnalysisCommand*> queued(cases_.begin(), cases_.end());
    for (auto it = owned_.begin(); it != owned_.end();) {
        if (queued.count(it->first) == 0) {
            std::replace(caseVector.begin(), caseVector.end(), it->second.get(),
                         static_cast<AnalysisCommand*>(nullptr));
            // The erased iterator is invalid afterwards, so the loop goes on from the one erase
            // returns.
            it = owned_.erase(it);
        } else {
            ++it;
        }
    }
}

void AnalysisFactory::UpdatePatternSets()
{
    gravityPatterns_.clear();
    gravityFactorTexts_.clear();
    loadControlPatterns_.clear();
    dispControlPatterns_.clear();
    loadControlPatternNames_.clear();
    dispControlPatternNames_.clear();
    for (const AnalysisCommand* command : cases_) {
        if (!command->enabled) continue;
        if (command->IsOfType("OneStepNLSAnalysis")) {
            // Every enabled gravity case's loads reach the engine; a later case's factor wins.
            for (const auto& [caseName, factor] : command->patternFactors) {
                // Factor and text must come from the same case. When a later case's factor is not
                // holdable, the erase below drops the earlier case's text, so GravityFactorText
                // falls back to the new factor.
                gravityPatterns_[caseName] = factor;
                // A factor no file can hold gets its text (and its refusal) at the save.
                if (RecordText::Holdable(factor))
                    gravityFactorTexts_[caseName] = command->patternFactors.Text(caseName);
                else
                    gravityFactorTexts_.erase(caseName);
            }
        } else if (command->IsOfType("LoadControlNLSAnalysis")) {
            // The map is replaced while the name set grows: after one case with P1 and a later one
            // with P2, the map holds P2 alone and the set holds both.
            loadControlPatterns_ = command->patternFactors;
            for (const auto& entry : command->patternFactors) loadControlPatternNames_.insert(entry.first);
        } else if (command->IsOfType("DispControlNLSAnalysis")) {
            dispControlPatterns_ = command->patternFactors;
            for (const auto& entry : command->patternFactors) dispControlPatternNames_.insert(entry.first);
        }
    }
    // Element loads reach the engine with the gravity cases' factors, else with the factors the
    // file applied them with.
    elementLoadPatterns_ = gravityPatterns_;
    elementLoadFactorTexts_ = gravityFactorTexts_;
    for (const auto& [caseName, factor] : elementLoadFactors_) {
        // A gravity factor takes precedence: with DL at 1.2 from gravity and DL 1.0 and LL 0.5
        // kept, the result is DL 1.2 and LL 0.5.
        if (gravityPatterns_.count(caseName) != 0) continue;
        elementLoadPatterns_[caseName] = factor;
        elementLoadFactorTexts_[caseName] = elementLoadFactors_.Text(caseName);
    }
}

void AnalysisFactory::Exchange(AnalysisFactory& other)
{
    using std::swap;
    // The queue and its owners are swapped together, so the pointers in cases_ and caseVector stay
    // valid in the other store. A new state member has to be added here and in Clear.
    swap(caseVector, other.caseVector);
    swap(firstNodeName, other.firstNodeName);
    swap(modelFilePath, other.modelFilePath);
    swap(cases_, other.cases_);
    swap(owned_, other.owned_);
    swap(gravityPatterns_, other.gravityPatterns_);
    swap(gravityFactorTexts_, other.gravityFactorTexts_);
    swap(elementLoadFactors_, other.elementLoadFactors_);
    swap(elementLoadPatterns_, other.elementLoadPatterns_);
    swap(elementLoadFactorTexts_, other.elementLoadFactorTexts_);
    swap(loadControlPatterns_, other.loadControlPatterns_);
    swap(dispControlPatterns_, other.dispControlPatterns_);
    swap(loadControlPatternNames_, other.loadControlPatternNames_);
    swap(dispControlPatternNames_, other.dispControlPatternNames_);
}

std::unique_ptr<AnalysisFactory> AnalysisFactory::TakeAside()
{
    // A fresh store with what Clear keeps of this one: the first node's name and the model path.
    std::unique_ptr<AnalysisFactory> fresh(new AnalysisFactory());
    // The allocation and the string copies, which can throw, come before the exchange, so a
    // failure leaves this store untouched.
    fresh->firstNodeName = firstNodeName;
    fresh->modelFilePath = modelFilePath;
    Exchange(*fresh);
    return fresh;
}

void AnalysisFactory::PutBack(AnalysisFactory& aside) { Exchange(aside); }

void AnalysisFactory::Drop(std::unique_ptr<AnalysisFactory> aside)
{
    if (aside != nullptr) aside->Clear();
}

void AnalysisFactory::Clear()
{
    // The pointer lists are emptied before owned_ destroys the cases. firstNodeName and
    // modelFilePath are kept.
    cases_.clear();
    caseVector.clear();
    owned_.clear();
    gravityPatterns_.clear();
    gravityFactorTexts_.clear();
    elementLoadFactors_ = PatternFactors();
    elementLoadPatterns_.clear();
    elementLoadFactorTexts_.clear();
    loadControlPatterns_.clear();
    dispControlPatterns_.clear();
    loadControlPatternNames_.clear();
    dispControlPatternNames_.clear();
}

void AnalysisFactory::KeepElementLoadFactor(const std::string& loadCase, double factor)
{
    // Taking the old entry out first lets the new factor replace it. The rebuild then makes it
    // visible, unless an enabled gravity case takes the same load case.
    elementLoadFactors_.erase(loadCase);
    elementLoadFactors_.Read(loadCase, factor);
    UpdatePatternSets();
}

std::string AnalysisFactory::ElementLoadFactorText(const std::string& pattern) const
{
    // The stored text comes first; the number is formatted only for a factor without one, which
    // UpdatePatternSets leaves when a gravity factor is not holdable.
    if (const auto found = elementLoadFactorTexts_.find(pattern); found != elementLoadFactorTexts_.end())
        return found->second;
    const auto factor = elementLoadPatterns_.find(pattern);
    return factor != elementLoadPatterns_.end() ? RecordText::Number(factor->second) : std::string();
}

std::string AnalysisFactory::GravityFactorText(const std::string& pattern) const
{
    if (const auto found = gravityFactorTexts_.find(pattern); found != gravityFactorTexts_.end()) return found->second;
    const auto factor = gravityPatterns_.find(pattern);
    return factor != gravityPatterns_.end() ? RecordText::Number(factor->second) : std::string();
}

std::string AnalysisFactory::GetLoadCombinationText() const
{
    std::string text;
    for (const AnalysisCommand* command : cases_) {
        if (!command->enabled || !command->IsOfType("OneStepNLSAnalysis")) continue;
        // Cases are listed one after another without merging: DL at 1.2 in one and 1.0 in the next
        // shows as "1.2 * DL + 1.0 * DL", although the gravity map keeps only 1.0.
        for (const auto& [caseName, factor] : command->patternFactors) {
            if (!text.empty()) text += " + ";
            text += FormatNumber(factor);
            text += " * ";
            text += caseName;
        }
    }
    return text.empty() ? "?" : text;
}

std::string AnalysisFactory::GetPushoverDirection() const
{
    std::string direction = "NONE";
    for (const AnalysisCommand* command : cases_) {
        if (!command->enabled || !command->IsOfType("DispControlNLSAnalysis")) continue;
        // Other directions leave the earlier result standing, so a UX case followed by a UY case
        // still gives "UX".
        if (command->controlledDof == "UX" || command->controlledDof == "UZ") direction = command->controlledDof;
    }
    return direction;
}

void AnalysisFactory::Write(std::ostream& out, const std::function<void(std::size_t position)>& before)
{
    for (std::size_t position = 0; position < cases_.size(); ++position) {
        // Two cases give calls with 0 and 1 here and with 2 after the loop; an empty queue gives
        // the single call with 0.
        if (before) before(position);
        AnalysisCommand* command = cases_[position];
        command->firstNodeName = firstNodeName;
        command->modelFilePath = modelFilePath;
        command->WriteGuiCommand(out);
        command->WriteEngineCommand(out);
    }
    if (before) before(cases_.size());
}

void AnalysisFactory::WriteGravityOnly(std::ostream& out)
{
    for (AnalysisCommand* command : cases_) {
        command->firstNodeName = firstNodeName;
        command->WriteGuiCommand(out);
        // A disabled gravity case gets here too; by its contract WriteEngineCommand then writes
        // nothing.
        if (command->IsOfType("OneStepNLSAnalysis")) command->WriteEngineCommand(out);
    }
}

std::string AnalysisFactory::FormatNumber(float value) const
{
    // Zero is tested first, since its magnitude would otherwise fall under smallThreshold and show
    // as an exponent.
    if (value == 0.0F) return "0.0";
    const float magnitude = std::fabs(value);
    // The exponent forms are returned uncut: cutting "1.000E+20" would drop the last zero of the
    // exponent and leave "1.000E+2".
    if (magnitude < smallThreshold) return FormatPicture(value, smallFormat);
    if (magnitude > largeThreshold) return FormatPicture(value, largeFormat);
    // Values from 0.00999 up round to at least "0.010" at three decimals, so none of them shows as
    // zero.
    return CutTrailingZeros(FormatPicture(value, normalFormat));
}

std::string AnalysisFactory::CutTrailingZeros(const std::string& text)
{
    // Without a point the zeros are part of the number: "100" would be cut to "1".
    if (text.find('.') == std::string::npos) return text;
    std::string result = text;
    while (!result.empty() && result.back() == '0') result.pop_back();
    // "3.000" is cut to "3." and becomes "3.0"; "2.500" stops at "2.5" and needs nothing more.
    if (!result.empty() && result.back() == '.') result += '0';
    return result;
}
