#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"

#include <functional>
#include <map>
#include <string_view>

class DialogContext;

// Makes the dialogs the main window opens, by class name. RegisterDialogs registers every dialog
// that exists; a class nobody registered makes nothing, so a handler whose dialog does not exist
// yet opens nothing. Tests register stand-ins and take them out again.
class DialogFactory {
public:
    using Creator = std::function<MainFormDialog*(DialogContext&)>;

    static DialogFactory& Instance();

    void Register(DialogName className, Creator creator);
    void Unregister(DialogName className);
    bool IsRegistered(DialogName className) const;
    // A new dialog of the class made with the context, or null when the class is not registered.
    MainFormDialog* Create(DialogName className, DialogContext& context) const;

private:
    // Keyed by the names' own text, which lives as long as the program.
    std::map<std::string_view, Creator> creators_;
};
