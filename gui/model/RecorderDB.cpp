/*
 * Keeps the plot functions in two containers: kept_ owns them, and recorders lists raw pointers by
 * kind for lookup and writing. RemoveByName and Reset touch just the lists, so a function can be
 * owned yet unlisted. A listed one must have its owner in kept_, which is why setting a state
 * aside or putting it back moves both containers together.
 */
#include "model/RecorderDB.h"

#include "base/KeptAlive.h"
#include "base/ModelText.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <utility>

RecorderDB* RecorderDB::Instance()
{
    static RecorderDB* const store = new RecorderDB();
    return store;
}

Recorder* RecorderDB::Add(std::unique_ptr<Recorder> recorder)
{
    if (!recorder) return nullptr;
    Recorder* added = recorder.get();
    // Owned before listed: if the append below throws, no list holds a pointer without an owner.
    kept_.push_back(std::move(recorder));
    recorders[added->kind].push_back(added);
    return added;
}

bool RecorderDB::IsNameUsable(const std::string& name) const { return !name.empty() && FindByName(name) == nullptr; }

Recorder* RecorderDB::FindByName(const std::string& name) const
{
    if (name.empty()) return nullptr;
    for (const auto& [kind, list] : recorders)
        for (Recorder* recorder : list)
            if (recorder->name == name) return recorder;
    return nullptr;
}

void RecorderDB::RemoveByName(const std::string& name)
{
    if (name.empty()) return;
    for (auto& [kind, list] : recorders)
        list.erase(std::remove_if(list.begin(), list.end(), [&name](const Recorder* r) { return r->name == name; }),
                   list.end());
}

void RecorderDB::Clear()
{
    // The lists go first so that they never point at deleted functions.
    recorders.clear();
    kept_.clear();
}

void RecorderDB::Reset() { recorders.clear(); }

std::unique_ptr<RecorderDB> RecorderDB::TakeAside()
{
    // The allocation, which can throw, comes before the swap, so a failure leaves the store
    // untouched.
    std::unique_ptr<RecorderDB> fresh(new RecorderDB());
    PutBack(*fresh);
    return fresh;
}

void RecorderDB::PutBack(RecorderDB& aside)
{
    std::swap(recorders, aside.recorders);
    std::swap(kept_, aside.kept_);
}

void RecorderDB::Drop(std::unique_ptr<RecorderDB> aside)
{
    if (aside == nullptr) return;
    // Just the owners are joined; the lists in aside go away with it.
    KeptAlive::Join(kept_, aside->kept_);
}

void RecorderDB::Write(std::ostream& out) const
{
    out << "% RESPONSE HISTORY %" << ModelText::EndOfLine;
    for (const auto& [kind, list] : recorders) {
        for (const Recorder* recorder : list) {
            out << "GUI_RESPONSE_HISTORY  " << kind << "  " << ModelText::Name(recorder->name) << "  ";
            for (const std::string& item : recorder->items) out << ModelText::Name(item) << "  ";
            out << (recorder->flag ? "TRUE" : "FALSE") << ModelText::EndOfLine;
        }
    }
}
