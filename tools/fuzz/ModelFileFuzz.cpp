// Fuzz target of the model file's reader and writer: every input is written to a file and opened
// through ModelFile::Open into emptied stores. An input the open takes is saved ("Save As"), the
// saved file is opened again and saved again ("Save"): the second open must take the saved file
// and the second save must write the bytes of the first. (What the second open skips is left to
// the round-trip test of the test program, which names each such fault.) A breach stops the
// process with its reason, which libFuzzer keeps as a crash file.
// Built by tools/fuzz/CMakeLists.txt with libFuzzer and the sanitizers; see run.sh.
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "files/ModelFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

std::string TemporaryPath(const char* suffix)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr ? folder : "/tmp") + "/korval_model_fuzz_" + std::to_string(::getpid()) +
           suffix;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] void Breach(const std::string& what, const std::string& detail)
{
    std::fprintf(stderr, "ModelFileFuzz: %s\n%s\n", what.c_str(), detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SilentUi ui;
    static const std::string input = TemporaryPath(".ipt");
    static const std::string saved = TemporaryPath("_saved.ipt");
    PlatformUi::Install(&ui);

    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    ModelFileSession session;
    ModelFile::ClearModel(session);
    UnitControlCenter::Instance()->Reset();
    const ModelFile::OpenResult opened = ModelFile::Open(session, input);
    if (opened.read.completed && ModelFile::SaveAs(session, saved) == ModelFile::SaveStatus::Saved) {
        const std::string first = ReadBytes(saved);
        const ModelFile::OpenResult again = ModelFile::Open(session, saved);
        if (!again.read.completed) Breach("the saved file is refused: " + again.read.message, first);
        if (ModelFile::Save(session) != ModelFile::SaveStatus::Saved) Breach("the second save fails", first);
        const std::string second = ReadBytes(saved);
        if (second != first) Breach("the second save differs from the first", first + "\n---\n" + second);
    }
    ModelFile::ClearModel(session);
    // Nothing of the run stays in the temporary folder (an input that stops the process is kept by
    // libFuzzer as its crash file).
    std::remove(input.c_str());
    std::remove(saved.c_str());
    return 0;
}
