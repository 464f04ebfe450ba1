/*
 * Turns two compile definitions into answers that tests can ask for at run time.
 */
#include "support/BuildKind.h"

namespace BuildKind {

bool Sanitized()
{
#if defined(KORVAL_SANITIZED)
    return true;
#else
    return false;
#endif
}

bool EngineAssertions()
{
#if defined(KORVAL_ENGINE_ASSERTIONS)
    return true;
#else
    return false;
#endif
}

}  // namespace BuildKind
