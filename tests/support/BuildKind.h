#pragma once

// How the code under test was built, for the few tests whose check depends on it. The test files
// compile the same way in every build (tests/CMakeLists.txt); only BuildKind.cpp is told the
// build's kind, so that a test file never needs a compile definition of its own build.
namespace BuildKind {

// The engine and the graphical program carry AddressSanitizer and UndefinedBehaviorSanitizer.
bool Sanitized();
// The engine's assert() checks are compiled in (they are left out of the optimised build).
bool EngineAssertions();

}  // namespace BuildKind
