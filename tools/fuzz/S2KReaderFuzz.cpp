// Fuzz target of the foreign text model reader: every input is written to a file and imported
// through ModelFile::OpenForeign into emptied stores, so that the line reader, the table index,
// every step, the passed-over records and the bringing back of the model held before all run.
// Built by tools/fuzz/CMakeLists.txt with libFuzzer and the sanitizers; see run.sh.
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "files/ModelFile.h"
#include "files/ReadSAP7XX.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Answers every question with Cancel and keeps nothing.
class SilentUi : public PlatformUi {
public:
    void ShowMessage(const std::string&) override {}
    bool Confirm(const std::string&, const std::string&) override { return false; }
    void SetProgressPosition(int) override {}
    void CloseProgress() override {}
};

std::string InputPath()
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr ? folder : "/tmp") + "/korval_s2k_fuzz_" + std::to_string(::getpid()) + ".s2k";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SilentUi ui;
    static const std::string path = InputPath();
    PlatformUi::Install(&ui);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    ModelFileSession session;
    ModelFile::ClearModel(session);
    UnitControlCenter::Instance()->Reset();
    ModelFile::OpenForeign(session, path, std::make_unique<ReadSAP7XX>());
    ModelFile::ClearModel(session);
    // Each input goes once the read is over: nothing of the run stays in the temporary folder (an
    // input that stops the process is kept by libFuzzer as its crash file).
    std::remove(path.c_str());
    return 0;
}
