/*
 * Keeps the material store in three containers that have to change in step: records_ gives the
 * order of writing, byTag_ finds a record by name, and owned_ decides how long it lives. The first
 * two hold the same records, while owned_ may also hold records that Remove or Clear took out.
 * TakeAside swaps all three into a second store, which PutBack swaps in again or Drop merges and
 * discards.
 */
#include "records/MaterialFlyweightFactory.h"

#include "base/KeptAlive.h"
#include "base/ModelText.h"
#include "records/MaterialFlyweight.h"
#include "records/RecordText.h"

#include <algorithm>
#include <ostream>
#include <utility>

MaterialFlyweightFactory* MaterialFlyweightFactory::Instance()
{
    static MaterialFlyweightFactory* instance = new MaterialFlyweightFactory();
    return instance;
}

bool MaterialFlyweightFactory::Add(MaterialFlyweight* record)
{
    if (record == nullptr || byTag_.contains(record->GetTag())) return false;
    records_.push_back(record);
    byTag_.emplace(record->GetTag(), record);
    // A record taken out by Remove and added again is owned once.
    if (!owned_.contains(record)) owned_.emplace(record, std::unique_ptr<MaterialFlyweight>(record));
    return true;
}

MaterialFlyweight* MaterialFlyweightFactory::Find(const std::string& tag) const
{
    if (tag == "Undefined!") return nullptr;
    const auto it = byTag_.find(tag);
    return it == byTag_.end() ? nullptr : it->second;
}

bool MaterialFlyweightFactory::IsNewTag(const std::string& tag) const
{
    return !tag.empty() && tag != "Undefined!" && !byTag_.contains(tag);
}

bool MaterialFlyweightFactory::Rename(MaterialFlyweight* record, const std::string& tag)
{
    if (record == nullptr) return false;
    // Names compare without case: a record may take another spelling of its own name.
    const bool respelt = tag != record->GetTag() && tag != "Undefined!" && Format::SameName(tag, record->GetTag());
    if (!respelt && !IsNewTag(tag)) return false;
    const auto it = byTag_.find(record->GetTag());
    // A record outside the store can carry the same tag as a stored one, so finding the tag is not
    // enough; the pointer must match too.
    if (it == byTag_.end() || it->second != record) return false;
    // The old entry has to go first: keys compare without case, so emplacing "STEEL" while "steel"
    // is still there would insert nothing and leave the old spelling as the key.
    byTag_.erase(it);
    record->tag_ = tag;
    byTag_.emplace(tag, record);
    return true;
}

bool MaterialFlyweightFactory::Remove(MaterialFlyweight* record)
{
    if (record == nullptr) return false;
    const auto it = byTag_.find(record->GetTag());
    // A sequence holds each tag once (Add refuses a stored tag).
    if (it == byTag_.end() || it->second->IsInUse()) return false;
    MaterialFlyweight* stored = it->second;
    byTag_.erase(it);
    // The search cannot miss, because a record found through byTag_ also stands in records_;
    // erasing at end() would be undefined.
    records_.erase(std::find(records_.begin(), records_.end(), stored));
    return true;
}

void MaterialFlyweightFactory::RemoveUnused()
{
    std::vector<MaterialFlyweight*> kept;
    for (MaterialFlyweight* record : records_) {
        if (record->IsInUse()) {
            kept.push_back(record);
            continue;
        }
        // The index entry goes first, since GetTag reads the record that the erase from owned_
        // destroys.
        byTag_.erase(record->GetTag());
        owned_.erase(record);
    }
    records_ = std::move(kept);
}

void MaterialFlyweightFactory::Clear()
{
    records_.clear();
    byTag_.clear();
}

MaterialFlyweightFactory::~MaterialFlyweightFactory() = default;

void MaterialFlyweightFactory::Exchange(MaterialFlyweightFactory& other)
{
    std::swap(records_, other.records_);
    std::swap(byTag_, other.byTag_);
    std::swap(owned_, other.owned_);
}

std::unique_ptr<MaterialFlyweightFactory> MaterialFlyweightFactory::TakeAside()
{
    // The allocation comes before the exchange, so a throw here leaves the store untouched.
    std::unique_ptr<MaterialFlyweightFactory> fresh(new MaterialFlyweightFactory());
    Exchange(*fresh);
    return fresh;
}

void MaterialFlyweightFactory::PutBack(MaterialFlyweightFactory& aside) { Exchange(aside); }

void MaterialFlyweightFactory::Drop(std::unique_ptr<MaterialFlyweightFactory> aside)
{
    if (aside == nullptr) return;
    aside->Clear();
    // aside is destroyed on return together with whatever it still owns, so the ownership has to
    // pass to this store before that.
    KeptAlive::JoinKeyed(owned_, aside->owned_);
}

void MaterialFlyweightFactory::Write(std::ostream& out) const
{
    out << RecordText::EndOfLine << "% MATERIAL DATA %" << RecordText::EndOfLine;
    for (const MaterialFlyweight* record : records_) {
        record->Write(out);
        out << RecordText::EndOfLine;
    }
}
