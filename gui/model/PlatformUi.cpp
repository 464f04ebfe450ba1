#include "PlatformUi.h"

#include <cstdio>

namespace {

class FallbackUi final : public PlatformUi {
public:
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool Confirm(const std::string&, const std::string&) override { return false; }
    void SetProgressPosition(int) override {}
    void CloseProgress() override {}
};

FallbackUi fallback;
PlatformUi* installed = nullptr;

}  // namespace

PlatformUi& PlatformUi::Current() { return installed != nullptr ? *installed : fallback; }

void PlatformUi::Install(PlatformUi* ui) { installed = ui; }
