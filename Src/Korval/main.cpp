// The analysis engine: KORVAL_R3_2_SE_2011_05_24 <model path without extension>
// Exit status 0 after a complete run, 1 after a fatal error, after any other failure of the run
// (its text then in the echo file) or, with how to call it on the error stream, without a model
// argument.

#include "Korval/KORVAL.h"
#include "Utility/Console.h"
#include "Utility/EngineExit.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc < 2) {
        try {
            const std::string_view program =
                argc > 0 && argv[0] != nullptr ? std::string_view(argv[0]) : Msg::EntryOf(Msg::kProgramName).text;
            Console::Fatal(Msg::kUsage, program);
        } catch (const EngineExit& exit) {
            return exit.Status();
        }
    }
    const std::string modelPath = KORVAL::JoinArguments(argc, argv);
    const int status = KORVAL::RunGuarded(modelPath, [&modelPath] {
        auto engine = std::make_unique<KORVAL>(modelPath);
        engine->Run();
    });
    if (status != 0) return status;
    // A stray scratch file of the fixed name that older programs left in the working folder.
    std::error_code ec;
    std::filesystem::remove("__p3dtmp", ec);
    return 0;
}
