#include "Korval/AnaEngine.h"

#include <cstring>

void AnaEngine::SetName(const char* text)
{
    std::strncpy(name, text, kNameLength - 1);
    name[kNameLength - 1] = '\0';
}
