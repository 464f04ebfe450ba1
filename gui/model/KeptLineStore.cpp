/*
 * Holds text lines by place, with a vector of positions beside four of the places, and writes them
 * between the program's own output. Keep appends a line with a default position and indexes the
 * node and pattern names it uses; the methods that take a position call Keep and then overwrite
 * that last entry. The writers pick lines by comparing positions, some through a cursor the caller
 * carries from call to call. TakeAside and PutBack swap the complete state, so that the indexes go
 * on matching the lines.
 */
#include "KeptLineStore.h"
#include "Format/EngineLine.h"
#include "Format/InputText.h"

#include "base/ModelText.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <utility>

KeptLineStore* KeptLineStore::Instance()
{
    static KeptLineStore* instance = new KeptLineStore();
    return instance;
}

void KeptLineStore::Keep(Place place, std::string line, const std::vector<std::string>& nodes)
{
    const std::size_t slot = static_cast<std::size_t>(place);
    const std::size_t position = lines_[slot].size();
    for (const std::string& node : nodes) nodeUsers_.emplace(node, std::make_pair(slot, position));
    if (place == Place::Analyses) {
        // The patterns the line names as the engine reads it.
        const std::vector<std::string> tokens = Format::SplitTokens(line);
        const Format::EngineLine read(tokens);
        for (std::size_t k = 2; k < tokens.size(); ++k)
            if (read.NamesPattern(k)) patternNames_.insert(Format::NameKey(tokens[k]));
    }
    // The move comes after the tokens are read, since line cannot be relied on afterwards. The
    // position vectors below must grow with their place, one entry per line, or the writers would
    // read the wrong position.
    lines_[slot].push_back(std::move(line));
    if (place == Place::Analyses) analysisPositions_.push_back(SIZE_MAX);
    if (place == Place::LoadPatterns) loadPatternPositions_.push_back(0);
    if (place == Place::Elements) elementPlaces_.push_back(UINT_MAX);
    if (place == Place::Sections) sectionPlaces_.push_back(SIZE_MAX);
}

void KeptLineStore::KeepElementAt(std::string line, unsigned place, const std::vector<std::string>& nodes)
{
    Keep(Place::Elements, std::move(line), nodes);
    elementPlaces_.back() = place;
}

unsigned KeptLineStore::WriteElementsBefore(std::ostream& out, unsigned place, std::size_t& next) const
{
    const std::vector<std::string>& lines = Lines(Place::Elements);
    unsigned written = 0;
    // Stops at the first line not yet due. With places 2 and 5, a call for place 3 writes one line
    // and leaves next at 1; a call for UINT_MAX then writes the other.
    for (; next < lines.size() && (place == UINT_MAX || elementPlaces_[next] < place); ++next, ++written)
        out << lines[next] << ModelText::EndOfLine;
    return written;
}

void KeptLineStore::KeepSectionAt(std::string line, std::size_t place)
{
    Keep(Place::Sections, std::move(line));
    sectionPlaces_.back() = place;
}

void KeptLineStore::WriteSectionsBefore(std::ostream& out, std::size_t index, std::size_t& next) const
{
    const std::vector<std::string>& lines = Lines(Place::Sections);
    // A place counts the sections before the line, hence <=: a line with place 2 waits at index 1
    // and goes out before the section of index 2.
    for (; next < lines.size() && (index == SIZE_MAX || sectionPlaces_[next] <= index); ++next)
        out << lines[next] << ModelText::EndOfLine;
}

void KeptLineStore::KeepAnalysisBefore(std::string line, std::size_t position)
{
    Keep(Place::Analyses, std::move(line));
    analysisPositions_.back() = position;
}

void KeptLineStore::KeepLoadPatternBefore(std::string line, std::size_t position)
{
    Keep(Place::LoadPatterns, std::move(line));
    loadPatternPositions_.back() = position;
}

void KeptLineStore::WriteBefore(std::ostream& out, Place place, const std::vector<std::size_t>& positions,
                                std::size_t position, bool last) const
{
    const std::vector<std::string>& lines = Lines(place);
    // Scans the whole list, with no cursor. With positions 1, 3 and SIZE_MAX, position 3 writes
    // the second line, and with last the third as well.
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (positions[k] == position || (last && positions[k] > position)) out << lines[k] << ModelText::EndOfLine;
}

void KeptLineStore::WriteLoadPatternsBefore(std::ostream& out, std::size_t position, bool last) const
{
    WriteBefore(out, Place::LoadPatterns, loadPatternPositions_, position, last);
}

void KeptLineStore::WriteAnalysesBefore(std::ostream& out, std::size_t position, bool last) const
{
    WriteBefore(out, Place::Analyses, analysisPositions_, position, last);
}

void KeptLineStore::Write(std::ostream& out, Place place) const
{
    for (const std::string& line : Lines(place)) out << line << ModelText::EndOfLine;
}

bool KeptLineStore::Empty() const
{
    return std::all_of(lines_.begin(), lines_.end(), [](const auto& lines) { return lines.empty(); });
}

std::unique_ptr<KeptLineStore> KeptLineStore::TakeAside()
{
    // Allocated before anything is swapped, so a failure here changes nothing. The private
    // constructor rules out std::make_unique.
    std::unique_ptr<KeptLineStore> fresh(new KeptLineStore());
    PutBack(*fresh);
    return fresh;
}

void KeptLineStore::PutBack(KeptLineStore& aside)
{
    // nodeUsers_ holds indexes into lines_ and the position vectors run beside it, so all seven
    // members change hands together; a new member belongs here and in Clear.
    std::swap(lines_, aside.lines_);
    std::swap(analysisPositions_, aside.analysisPositions_);
    std::swap(loadPatternPositions_, aside.loadPatternPositions_);
    std::swap(elementPlaces_, aside.elementPlaces_);
    std::swap(sectionPlaces_, aside.sectionPlaces_);
    std::swap(nodeUsers_, aside.nodeUsers_);
    std::swap(patternNames_, aside.patternNames_);
}

void KeptLineStore::Drop(std::unique_ptr<KeptLineStore> aside) { aside.reset(); }

void KeptLineStore::Clear()
{
    for (auto& lines : lines_) lines.clear();
    nodeUsers_.clear();
    patternNames_.clear();
    analysisPositions_.clear();
    loadPatternPositions_.clear();
    elementPlaces_.clear();
    sectionPlaces_.clear();
}

const std::string* KeptLineStore::LineUsingNode(const std::string& name) const
{
    if (nodeUsers_.empty()) return nullptr;
    const auto found = nodeUsers_.find(name);
    if (found == nodeUsers_.end()) return nullptr;
    return &lines_[found->second.first][found->second.second];
}

bool KeptLineStore::NamesPattern(const std::string& name) const
{
    return !patternNames_.empty() && patternNames_.count(Format::NameKey(name)) != 0;
}
