#include "Korval/AnaEngine.h"

#include "AnalysisMethod/OSigCategory.h"

#include <cstring>

AnaEngine::~AnaEngine() { delete oSigCategory; }

void AnaEngine::SetName(const char* text)
{
    std::strncpy(name, text, kNameLength - 1);
    name[kNameLength - 1] = '\0';
}
