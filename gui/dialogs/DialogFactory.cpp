/*
 * Maps class names to creator functions in one shared instance; a dialog must be registered before
 * Create can make it, and registering a name again replaces its creator.
 */
#include "dialogs/DialogFactory.h"

DialogFactory& DialogFactory::Instance()
{
    static DialogFactory factory;
    return factory;
}

void DialogFactory::Register(DialogName className, Creator creator)
{
    creators_[className.View()] = std::move(creator);
}

void DialogFactory::Unregister(DialogName className) { creators_.erase(className.View()); }

bool DialogFactory::IsRegistered(DialogName className) const { return creators_.count(className.View()) > 0; }

MainFormDialog* DialogFactory::Create(DialogName className, DialogContext& context) const
{
    const auto it = creators_.find(className.View());
    // Calling an empty std::function would throw, so it counts as unregistered here.
    if (it == creators_.end() || !it->second) return nullptr;
    return it->second(context);
}
