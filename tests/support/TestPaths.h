#pragma once

#include <string>

// Where the test programs find the project's files and the engine program of their build. CTest
// gives every test KORVAL_SOURCE_DIR (the source folder) and KORVAL_ENGINE_DIR (the folder of
// the built engine program) in its environment; a test program run by hand needs the same two
// variables (see docs/developing.md). A missing variable ends the program with a message saying
// so.
namespace TestPaths {

// The source folder's "examples" folder, holding the bundled models.
const std::string& Examples();
// The golden model file of the graphical program's file tests (tests/gui/files/data/golden.ipt).
const std::string& GoldenModel();
// The engine's input reference in the source folder's docs (docs/input-reference.md).
const std::string& InputReference();
// The folder holding the engine program of this build.
const std::string& EngineFolder();
// The engine program of this build.
const std::string& EngineProgram();

}  // namespace TestPaths
