#include "model/PlatformUi.h"

#include <iostream>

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

PlatformUi& PlatformUi::Current()
{
    return installedUi != nullptr ? *installedUi : fallbackUi;
}

void PlatformUi::Install(PlatformUi* ui)
{
    installedUi = ui;
}
