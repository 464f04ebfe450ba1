#pragma once

#include "Format/InputGrammar.h"

#include "Material/Material.h"
#include "Material/UniaxialMaterial.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A material whose law is one of the adapted trial/commit laws (UniaxialMaterial), chosen by the
// law's type word (any case; the echo and GetTypeWord show it as typed) and built from the line's
// parameter tokens. Contract towards the event-to-event protocol (Material.h):
//
//   GetEventFactor   min(remaining fraction, 0.05): every step takes at least 20 events, also a
//                    zero increment
//   UpdateState      law.setTrialStrain(strain + fraction x increment), law.commitState(), then
//                    strain and stress mirror the law's; a law that refuses the strain (status
//                    other than 0) ends the run naming the material and the strain, as a
//                    fatal error (error stream and last in the echo file, status 1)
//   CommitState      nothing (the law is committed at every event, never reverted)
//
// Poisson ratio 0.3; the state code and the plastic strains stay 0; never yielded; no
// parameters reported. Copies are built again from the same tokens: a copy's law starts in its
// initial state whatever the source has reached.
class OpenSeesMaterialAdapter : public Material {
public:
    // The number of parameter tokens a law reads and the position of its one integer parameter
    // (-1 when all are reals), as the model-file contract lists them.
    using LawShape = Format::OpenSeesLaw;
    // The shape of the law with this type word (any case), or nullptr when there is no such law.
    static const LawShape* Shape(std::string_view lawWord);
    // The type words of the adapted laws, in the order a line's word is tested against them.
    static std::vector<std::string_view> LawWords();

    // Reads the law's parameters from the tokens (the input's number rule; missing tokens read
    // as 0) and builds the law. The tokens are referred to, not copied: they must outlive the
    // material (an input line's tokens live for the whole run). An unknown law word ends the run
    // with "Unsupported OpenSees material type: <word>" on standard output, also last in the echo
    // file.
    OpenSeesMaterialAdapter(std::string& nameText, const std::string& lawWord,
                            std::vector<const std::string*> parameterTokens);

    // Why the parameters cannot make a working law (for example a Steel01 shift with a zero
    // strain scale), or nullptr when they can. Whoever builds a prototype must refuse a line with
    // a reason.
    Msg::Id Refusal() const { return refusal; }

    Material* GetCopy() override;
    double GetInitialTangent() override { return law->getInitialTangent(); }
    double GetTangent() override { return law->getTangent(); }
    double GetStress() override { return law->getStress(); }
    double GetPoissonRatio() override { return 0.3; }
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    void CommitState() override {}
    // Committed at every event.
    bool KeepsEveryState() const override { return true; }
    // Count 0; nothing is written into parameters.
    void GetParameters(double* parameters, int& count) override;
    // The name, the law's type word as typed and every parameter token as typed.
    void Print(std::FILE* file) override;
    bool IsYielded() override { return false; }

    UniaxialMaterial& Law() { return *law; }

    // The largest fraction of a step's increment one event may take.
    static constexpr double kEventCap = 0.05;

protected:
    // The wrapped law (a derived class may put another law of the same contract in its place).
    std::unique_ptr<UniaxialMaterial> law;

private:
    [[noreturn]] void RefusedStrain(double target, int status) const;

    std::string typeText;
    std::vector<const std::string*> parameters;
    Msg::Id refusal = Msg::kNoEntry;
};
