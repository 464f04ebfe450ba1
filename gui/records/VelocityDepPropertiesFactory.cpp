#include "records/VelocityDepPropertiesFactory.h"

#include "records/VelocityDepProperties.h"

VelocityDepPropertiesFactory* VelocityDepPropertiesFactory::Instance()
{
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

void VelocityDepPropertiesFactory::Write(std::ostream& out) const { store_.Write(out); }
