/*
 * Keeps the model's sections under two views that must agree, an ordered list for writing and a
 * tag index for lookup, with a third set owning the sections taken out. Adding runs from Add
 * through the section's own AddTo to Append; Remove, Replace and Clear hand what they unlist to
 * Retain. Whatever unlists a section must also drop lastFound_ if it points there. TakeAside and
 * PutBack swap the contents of whole stores, so the address Instance returns stays the same.
 */
#include "records/SectionFlyweightFactory.h"

#include "base/KeptAlive.h"
#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "records/BCSectionFlyweight.h"
#include "records/RecordText.h"
#include "records/SectionFlyweight.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <utility>

SectionFlyweightFactory* SectionFlyweightFactory::Instance()
{
    static SectionFlyweightFactory* instance = new SectionFlyweightFactory();
    return instance;
}

SectionFlyweightFactory::SectionFlyweightFactory() : unitSettings_(UnitControlCenter::Instance()) {}

bool SectionFlyweightFactory::Add(SectionFlyweight* section) { return section != nullptr && section->AddTo(*this); }

bool SectionFlyweightFactory::Append(SectionFlyweight* section)
{
    // Tested before any container changes, so a refused section leaves the list, the index and the
    // retained set as they were.
    if (byTag_.count(section->GetTag()) != 0) return false;
    // A section taken out earlier and added again is listed once more, not kept twice.
    retained_.erase(section);
    sections_.push_back(section);
    byTag_.emplace(section->GetTag(), section);
    return true;
}

void SectionFlyweightFactory::Retain(SectionFlyweight* section)
{
    // A listed section is never among the retained ones (Append takes it out of them).
    retained_.insert(section);
}

SectionFlyweight* SectionFlyweightFactory::Find(const std::string& tag)
{
    const auto found = byTag_.find(tag);
    // A miss resets lastFound_ to null too, so GetLastFound answers for the latest search, not the
    // latest success.
    lastFound_ = found != byTag_.end() ? found->second : nullptr;
    return lastFound_;
}

bool SectionFlyweightFactory::IsNewTag(const std::string& tag) const
{
    if (tag.empty() || tag == "Undefined!") {
        PlatformUi::Current().ShowMessage("Invalid Tag!");
        return false;
    }
    return byTag_.count(tag) == 0;
}

bool SectionFlyweightFactory::Rename(SectionFlyweight* section, const std::string& newTag)
{
    if (section == nullptr || newTag.empty()) return false;
    const auto listed = byTag_.find(section->GetTag());
    if (listed == byTag_.end() || listed->second != section) return false;
    if (newTag == section->GetTag()) return true;
    // Names compare without case: a section may take another spelling of its own name.
    if (!Format::SameName(newTag, section->GetTag()) && byTag_.count(newTag) != 0) return false;
    // The old key goes first: in a rename from "w12" to "W12" both spellings are equal keys, and
    // emplace would otherwise insert nothing and keep the old spelling.
    byTag_.erase(listed);
    section->tag_ = newTag;
    byTag_.emplace(newTag, section);
    return true;
}

bool SectionFlyweightFactory::Replace(SectionFlyweight* section)
{
    if (section == nullptr || section->GetTag().empty()) return false;
    const auto found = byTag_.find(section->GetTag());
    if (found == byTag_.end()) return Add(section);
    SectionFlyweight* const earlier = found->second;
    // Elements hold pointers to the earlier section and would not follow the swap, so one in use
    // stays. The same object is refused too, before its own materials could be released.
    if (earlier == section || earlier->IsInUse()) return false;
    earlier->ReleaseAllMaterials();
    *std::find(sections_.begin(), sections_.end(), earlier) = section;
    byTag_.erase(found);
    // A new entry instead of an assignment to the old one, so the key takes the new section's
    // spelling.
    byTag_.emplace(section->GetTag(), section);
    retained_.erase(section);
    if (lastFound_ == earlier) lastFound_ = nullptr;
    Retain(earlier);
    return true;
}

bool SectionFlyweightFactory::Remove(SectionFlyweight* section)
{
    if (section == nullptr) return false;
    const auto found = byTag_.find(section->GetTag());
    if (found == byTag_.end()) return false;
    // The argument only supplies the tag; the section taken out is the one listed under it, which
    // may be another object.
    SectionFlyweight* const listed = found->second;
    if (listed->IsInUse()) {
        PlatformUi::Current().ShowMessage("This section has been assigned to some elements!");
        return false;
    }
    listed->ReleaseAllMaterials();
    sections_.erase(std::find(sections_.begin(), sections_.end(), listed));
    byTag_.erase(found);
    if (lastFound_ == listed) lastFound_ = nullptr;
    Retain(listed);
    return true;
}

void SectionFlyweightFactory::RemoveUnusedDerived()
{
    std::vector<SectionFlyweight*> kept;
    kept.reserve(sections_.size());
    for (SectionFlyweight* section : sections_) {
        if (section->parentTag == SectionFlyweight::NoParentTag || section->IsInUse()) {
            kept.push_back(section);
            continue;
        }
        // The index entry goes while the section still exists, because its tag is read from it.
        // These sections are deleted, not retained, so lastFound_ must not keep pointing at one.
        byTag_.erase(section->GetTag());
        if (lastFound_ == section) lastFound_ = nullptr;
        section->ReleaseAllMaterials();
        delete section;
    }
    sections_ = std::move(kept);
}

void SectionFlyweightFactory::Clear()
{
    for (SectionFlyweight* section : sections_) Retain(section);
    sections_.clear();
    byTag_.clear();
    lastFound_ = nullptr;
}

std::unique_ptr<SectionFlyweightFactory> SectionFlyweightFactory::TakeAside()
{
    // A fresh store with what Clear keeps of this one: the unit settings and the default factors.
    std::unique_ptr<SectionFlyweightFactory> fresh(new SectionFlyweightFactory());
    // The copies are made before the swap, so if one throws this store is still untouched.
    fresh->unitSettings_ = unitSettings_;
    fresh->defaultFactors = defaultFactors;
    std::swap(*this, *fresh);
    return fresh;
}

void SectionFlyweightFactory::PutBack(SectionFlyweightFactory& aside) { std::swap(*this, aside); }

void SectionFlyweightFactory::Drop(std::unique_ptr<SectionFlyweightFactory> aside)
{
    if (aside == nullptr) return;
    // Clear moves the listed sections into the retained set of the state taken aside, so the one
    // join below covers both kinds. Destroying a store deletes no sections by itself.
    aside->Clear();
    KeptAlive::JoinKeyed(retained_, aside->retained_);
}

void SectionFlyweightFactory::Write(std::ostream& out, const BeforeSection& before) const
{
    out << RecordText::EndOfLine << "% SECTION DATA %" << RecordText::EndOfLine;
    for (std::size_t index = 0; index < sections_.size(); ++index) {
        if (before) before(index);
        const SectionFlyweight* section = sections_[index];
        // A section the file ran no engine line of keeps running none until it is edited.
        if (!section->recordAsRead.empty()) {
            if (std::string record = section->RecordLines(); record == section->recordAsRead) {
                out << record << RecordText::EndOfLine;
                continue;
            }
        }
        section->Write(out);
        out << RecordText::EndOfLine;
    }
    if (before) before(SIZE_MAX);
}

void SectionFlyweightFactory::OrderBy(const std::function<std::size_t(const SectionFlyweight&)>& place)
{
    // Only the list is reordered; the index holds pointers, not positions, and needs no update.
    std::stable_sort(sections_.begin(), sections_.end(),
                     [&place](const SectionFlyweight* a, const SectionFlyweight* b) { return place(*a) < place(*b); });
}
