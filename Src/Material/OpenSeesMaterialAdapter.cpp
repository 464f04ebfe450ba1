/*
 * Lets trial/commit stress laws run under the event-to-event protocol. A type word selects a row
 * of kLaws, the constructor turns the tokens into numbers, and the row's function builds the law.
 * From then on UpdateState moves the law by one fraction of the increment, commits it at once and
 * mirrors its strain and stress, while the tangent is asked of the law directly. The original
 * tokens are kept because both copying and printing work from them.
 */
#include "Material/OpenSeesMaterialAdapter.h"

#include "Format/InputGrammar.h"
#include "Material/Bond_SP01.h"
#include "Material/BoucWenMaterial.h"
#include "Material/Concrete01.h"
#include "Material/Concrete04.h"
#include "Material/HystereticMaterial.h"
#include "Material/ReinforcingSteel.h"
#include "Material/Steel01.h"
#include "Utility/Console.h"
#include "Utility/NameText.h"

#include <array>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

// The most parameters any law reads.
constexpr int kMaxParameters = 19;

using Values = std::array<double, kMaxParameters>;

// One adapted law: its type word (its shape, and the values that make no working law, are the
// model-file contract's: Format::kOpenSeesLaws, Format::OpenSeesLawRefusal) and how it is built
// from the values read.
struct LawRow {
    std::string_view word;
    // A plain function pointer, so a row's lambda cannot capture anything; the indices into p
    // follow the order of the parameter tokens.
    std::unique_ptr<UniaxialMaterial> (*make)(const Values& p);
};

// The laws in the order the type word is tested. Adding a law is one row here.
const LawRow kLaws[] = {
    {"Steel01",
     [](const Values& p) -> std::unique_ptr<UniaxialMaterial> {
         return std::make_unique<Steel01>(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
     }},
    {"Concrete01",
     [](const Values& p) -> std::unique_ptr<UniaxialMaterial> {
         return std::make_unique<Concrete01>(p[0], p[1], p[2], p[3]);
     }},
    {"Concrete04",
     [](const Values& p) -> std::unique_ptr<UniaxialMaterial> {
         return std::make_unique<Concrete04>(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
     }},
    {"BoucWenMaterial",
     [](const Values& p) -> std::unique_ptr<UniaxialMaterial> {
         return std::make_unique<BoucWenMaterial>(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9],
                                                  static_cast<int>(p[10]));
     }},
    {"HystereticMaterial",
     [](const Values& p) -> std::unique_ptr<UniaxialMaterial> {
         return std::make_unique<HystereticMaterial>(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10],
                                                     p[11], p[12], p[13], p[14], p[15], p[16]);
     }},
    {"Bond_SP01",
     [](const Values& p) -> std::unique_ptr<UniaxialMaterial> {
         return std::make_unique<Bond_SP01>(p[0], p[1], p[2], p[3], p[4], p[5]);
     }},
    {"ReinforcingSteel",
     [](const Values& p) -> std::unique_ptr<UniaxialMaterial> {
         ReinforcingSteel::Parameters q;
         q.fy = p[0];
         q.fu = p[1];
         q.Es = p[2];
         q.Esh = p[3];
         q.esh = p[4];
         q.eult = p[5];
         // All values travel as doubles, so an integer parameter is converted back here.
         q.bucklingModel = static_cast<int>(p[6]);
         q.lsr = p[7];
         q.alpha = p[8];
         q.r = p[9];
         q.gama = p[10];
         q.Cf = p[11];
         q.af = p[12];
         q.Cd = p[13];
         q.rc1 = p[14];
         q.rc2 = p[15];
         q.rc3 = p[16];
         q.A1 = p[17];
         q.HardLim = p[18];
         return std::make_unique<ReinforcingSteel>(q);
     }},
};

const LawRow* FindLaw(std::string_view word)
{
    for (const LawRow& law : kLaws)
        if (NameText::Same(word, law.word)) return &law;
    return nullptr;
}

}  // namespace

const OpenSeesMaterialAdapter::LawShape* OpenSeesMaterialAdapter::Shape(std::string_view lawWord)
{
    // The lookup goes on with the table's own spelling of the word, not the caller's.
    const LawRow* law = FindLaw(lawWord);
    return law != nullptr ? Format::FindOpenSeesLaw(law->word) : nullptr;
}

std::vector<std::string_view> OpenSeesMaterialAdapter::LawWords()
{
    std::vector<std::string_view> words;
    for (const LawRow& law : kLaws) words.push_back(law.word);
    return words;
}

OpenSeesMaterialAdapter::OpenSeesMaterialAdapter(std::string& nameText, const std::string& lawWord,
                                                 std::vector<const std::string*> parameterTokens)
    : Material(nameText), typeText(lawWord), parameters(std::move(parameterTokens))
{
    // The base keeps only a pointer, so it has to point into this object's own string; lawWord may
    // be gone after the call. Materials cannot be copied or assigned, which keeps the pointer from
    // being shared.
    typeWord = typeText.c_str();

    const LawRow* found = FindLaw(lawWord);
    if (found == nullptr) {
        Console::Fatal(Msg::kUnsupportedLaw, lawWord);
    }

    Values values{};
    const int available = static_cast<int>(parameters.size());
    const LawShape* shape = Format::FindOpenSeesLaw(found->word);
    const int count = shape != nullptr ? shape->count : 0;
    // Stops at whichever runs out first: missing tokens leave their zeros, and surplus tokens are
    // not read but stay in parameters for the echo and copies. An integerIndex of -1 matches no k,
    // so every token is then read as a real.
    for (int k = 0; k < count && k < available; ++k) {
        const std::string& token = *parameters[static_cast<std::size_t>(k)];
        values[static_cast<std::size_t>(k)] =
            k == shape->integerIndex ? Format::ReadInteger(token).value : Format::ReadReal(token).value;
    }
    law = found->make(values);
    // Only recorded, after the law has been built; the constructor does not stop on it, so the
    // caller has to ask Refusal().
    refusal = Format::OpenSeesLawRefusalEntry(found->word, values.data(), count);
}

Material* OpenSeesMaterialAdapter::GetCopy()
{
    // The constructor upper-cases its argument in place and needs a modifiable string, so it gets
    // a local one.
    std::string copyName = name;
    return new OpenSeesMaterialAdapter(copyName, typeText, parameters);
}

void OpenSeesMaterialAdapter::GetEventFactor(double& factor, double, double remainingFraction, int)
{
    // With 1 remaining the answer is 0.05; with 0.03 remaining it is 0.03, so the last event does
    // not overshoot the increment.
    factor = remainingFraction < kEventCap ? remainingFraction : kEventCap;
}

void OpenSeesMaterialAdapter::UpdateState(double strainIncrement, int, double fraction)
{
    // Starts from the last committed strain: 0.010 with an increment of 0.004 and a fraction of
    // 0.05 gives 0.0102.
    const double target = strain + strainIncrement * fraction;
    const int status = law->setTrialStrain(target, 0.0);
    // This has to come before commitState, so that a refused strain never becomes the law's
    // history.
    if (status != 0) RefusedStrain(target, status);
    law->commitState();
    strain = law->getStrain();
    stress = law->getStress();
}

void OpenSeesMaterialAdapter::RefusedStrain(double target, int status) const
{
    // The law has already said why on the error stream; the element must not move on without it.
    Console::Fatal(Msg::kStrainRefused, name, typeText, target, status);
}

void OpenSeesMaterialAdapter::GetParameters(double*, int& count) { count = 0; }

void OpenSeesMaterialAdapter::Print(std::FILE* file)
{
    PrintNameAndType(file);
    for (const std::string* token : parameters) std::fprintf(file, "  %s", token->c_str());
    std::fprintf(file, "\n");
}
