// The analysis engine: KORVAL_R3_2_SE_2011_05_24 <model path without extension>
// Exit status 0 after a complete run, 1 after a fatal error or without a model argument.

#include "Korval/KORVAL.h"
#include "Utility/EngineExit.h"

#include <filesystem>
#include <memory>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc < 2) return 1;
    try {
        auto engine = std::make_unique<KORVAL>(KORVAL::JoinArguments(argc, argv));
        engine->Run();
    } catch (const EngineExit& exit) {
        return exit.Status();
    }
    std::error_code ec;
    std::filesystem::remove("__p3dtmp", ec);
    return 0;
}
