/*
 * Frees the output-signal tree and stores the engine's name, cut to 199 characters.
 */
#include "Korval/AnaEngine.h"

#include "Link/OSigCategory.h"

#include <cstring>

AnaEngine::~AnaEngine() { delete oSigCategory; }

void AnaEngine::SetName(const char* text)
{
    std::strncpy(name, text, kNameLength - 1);
    name[kNameLength - 1] = '\0';
}
