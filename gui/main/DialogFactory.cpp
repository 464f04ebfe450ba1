/*
 * Maps class names to creator functions in one shared factory, so that a dialog can be made from
 * its name once a creator is registered.
 */
#include "main/DialogFactory.h"

DialogFactory& DialogFactory::Instance()
{
    static DialogFactory factory;
    return factory;
}

void DialogFactory::Register(const std::string& className, Creator creator)
{
    // Registering a name again replaces its earlier creator.
    creators_[className] = std::move(creator);
}

void DialogFactory::Unregister(const std::string& className)
{
    creators_.erase(className);
}

bool DialogFactory::IsRegistered(const std::string& className) const
{
    return creators_.count(className) > 0;
}

MainFormDialog* DialogFactory::Create(const std::string& className, TMainForm* mainForm) const
{
    const auto it = creators_.find(className);
    // An unknown name or an empty creator gives null, so callers must check the result.
    if (it == creators_.end() || !it->second) return nullptr;
    return it->second(mainForm);
}
