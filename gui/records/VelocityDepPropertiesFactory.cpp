/*
 * Thin process-wide front for a PropertySetStore: ordinary calls go straight to store_, and a
 * model read can park the whole store state by swapping it into a second factory object.
 */
#include "records/VelocityDepPropertiesFactory.h"

#include "records/VelocityDepProperties.h"

#include <utility>

VelocityDepPropertiesFactory* VelocityDepPropertiesFactory::Instance()
{
    // Created on the first call and never deleted, so its destructor does not run at exit and the
    // sets it keeps stay valid.
    static VelocityDepPropertiesFactory* instance = new VelocityDepPropertiesFactory();
    return instance;
}

bool VelocityDepPropertiesFactory::Add(VelocityDepProperties* set) { return store_.Add(set); }

VelocityDepProperties* VelocityDepPropertiesFactory::Find(std::string tag) { return store_.Find(tag); }

bool VelocityDepPropertiesFactory::IsNewTag(std::string tag) { return store_.IsNewTag(tag); }

bool VelocityDepPropertiesFactory::Rename(VelocityDepProperties* set, const std::string& tag)
{
    return store_.Rename(set, tag);
}

bool VelocityDepPropertiesFactory::Remove(VelocityDepProperties* set) { return store_.Remove(set); }

void VelocityDepPropertiesFactory::Clear() { store_.Clear(); }

VelocityDepPropertiesFactory::~VelocityDepPropertiesFactory() = default;

std::unique_ptr<VelocityDepPropertiesFactory> VelocityDepPropertiesFactory::TakeAside()
{
    std::unique_ptr<VelocityDepPropertiesFactory> fresh(new VelocityDepPropertiesFactory());
    // Swapping with a newly built factory moves the whole state out in one step.
    std::swap(store_, fresh->store_);
    return fresh;
}

void VelocityDepPropertiesFactory::PutBack(VelocityDepPropertiesFactory& aside) { std::swap(store_, aside.store_); }

void VelocityDepPropertiesFactory::Drop(std::unique_ptr<VelocityDepPropertiesFactory> aside)
{
    // Adopt must run before the parameter goes out of scope and destroys the factory.
    if (aside != nullptr) store_.Adopt(aside->store_);
}

void VelocityDepPropertiesFactory::Write(std::ostream& out) const { store_.Write(out); }
