/*
 * Each path is put together on the first call of its function from a folder named in the
 * environment and kept in a local static, so later calls return the same string and don't see a
 * variable changed since.
 */
#include "support/TestPaths.h"

#include <cstdio>
#include <cstdlib>

namespace TestPaths {
namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    // An empty value counts as unset: joined with "/examples" it would name a folder at the file
    // system's root.
    if (value == nullptr || *value == '\0') {
        std::fprintf(stderr,
                     "%s is not set: run the tests through ctest, or set KORVAL_SOURCE_DIR to the source folder "
                     "and KORVAL_ENGINE_DIR to the build folder holding the engine program.\n",
                     name);
        std::exit(2);
    }
    return value;
}

}  // namespace

const std::string& Examples()
{
    static const std::string folder = Variable("KORVAL_SOURCE_DIR") + "/examples";
    return folder;
}

const std::string& GoldenModel()
{
    static const std::string file = Variable("KORVAL_SOURCE_DIR") + "/tests/gui/files/data/golden.ipt";
    return file;
}

const std::string& InputReference()
{
    static const std::string file = Variable("KORVAL_SOURCE_DIR") + "/docs/input-reference.md";
    return file;
}

const std::string& EngineFolder()
{
    static const std::string folder = Variable("KORVAL_ENGINE_DIR");
    return folder;
}

const std::string& EngineProgram()
{
    // With KORVAL_ENGINE_DIR=/b this gives "/b/KORVAL_R3_2_SE_2011_05_24".
    static const std::string program = EngineFolder() + "/KORVAL_R3_2_SE_2011_05_24";
    return program;
}

}  // namespace TestPaths
