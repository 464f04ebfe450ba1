/*
 * Supplies the fallback half of the user interface: one process-wide pointer selects either the
 * installed object or a static object that writes to standard error. The base-class bodies answer
 * every dialog as a cancel or a failure, so a subclass that overrides only the pure virtual
 * methods inherits those answers. File copy and the clock do real work even in the base class.
 */
#include "base/PlatformUi.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

// Used when no program or test installed anything: no display, the safe answer to questions.
class FallbackUi final : public PlatformUi {
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
    bool Confirm(const std::string& text, const std::string& caption) override
    {
        std::cerr << caption << ": " << text << '\n';
        return false;
    }
    void SetProgressPosition(int) override {}
    void CloseProgress() override {}
};

FallbackUi fallbackUi;
PlatformUi* installedUi = nullptr;

}  // namespace

PlatformUi::SaveChoice PlatformUi::AskSaveChanges(const std::string& text, const std::string& caption)
{
    // Nobody can answer: the model stays as it is.
    std::cerr << caption << ": " << text << '\n';
    return SaveChoice::Cancel;
}

std::optional<PlatformUi::Color> PlatformUi::ChooseColor(const Color&) { return std::nullopt; }

std::optional<std::string> PlatformUi::InputBox(const std::string&, const std::string&, const std::string&)
{
    return std::nullopt;
}

std::string PlatformUi::OpenFileName(const std::string&, const std::string&) { return {}; }

std::string PlatformUi::SaveFileName(const std::string&, const std::string&, const std::string&) { return {}; }

bool PlatformUi::ConfirmPrint() { return false; }

bool PlatformUi::ShowTextFile(const std::string&) { return false; }

bool PlatformUi::OpenUrl(const std::string&) { return false; }

bool PlatformUi::CopyFile(const std::string& from, const std::string& to, bool overwrite)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // With skip_existing, a target that already exists makes copy_file return false without
    // setting an error, so a kept target is reported as not copied.
    const auto option = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
    // The error_code overload turns file system failures such as a missing source into false
    // instead of an exception.
    return fs::copy_file(fs::path(from), fs::path(to), option, error) && !error;
}

std::int64_t PlatformUi::TickCount()
{
    using namespace std::chrono;
    // The epoch of steady_clock is arbitrary, so only the difference of two readings has a
    // meaning.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The pointer is read at each call, so a reference kept across an Install still names the former
// object.
PlatformUi& PlatformUi::Current() { return installedUi != nullptr ? *installedUi : fallbackUi; }

void PlatformUi::Install(PlatformUi* ui) { installedUi = ui; }
