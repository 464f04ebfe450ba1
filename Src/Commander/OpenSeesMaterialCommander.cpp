/*
 * Checks and registers materials whose law is named on the line. CountFits tests the token count
 * and CountRefusal words the failure, both without a commander object. Execute then collects the
 * parameter tokens, lets an adapter interpret them and registers it only when it gives no reason
 * for refusal.
 */
#include "Commander/OpenSeesMaterialCommander.h"

#include "Material/OpenSeesMaterialAdapter.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

#include <memory>
#include <vector>

namespace {

constexpr int kLawToken = 2;
constexpr int kNameToken = 3;
constexpr int kFirstParameter = 4;

}  // namespace

bool OpenSeesMaterialCommander::CountFits(const TokenArray& command, int n)
{
    // Both the count and the array size are tested, so the law word can be indexed below.
    if (n <= kNameToken || static_cast<int>(command.size()) <= kNameToken) return false;
    return Format::TakesOpenSeesMaterialLine(command[kLawToken], n);
}

Msg::Text OpenSeesMaterialCommander::CountRefusal(const TokenArray& command, int n)
{
    const bool lawGiven = n > kLawToken && static_cast<int>(command.size()) > kLawToken;
    const OpenSeesMaterialAdapter::LawShape* shape =
        lawGiven ? OpenSeesMaterialAdapter::Shape(command[kLawToken]) : nullptr;
    std::string syntax = "Material OpenSeesMaterial";
    // Without a known law the parameter count is unknown, so the message asks only for the four
    // leading tokens.
    if (shape == nullptr) return CountDetail(syntax + " <law> <name>", Bound::AtLeast, kFirstParameter, n);
    syntax += " " + command[kLawToken] + " <name>";
    // For a law with seven parameters the least count is 4 + 7 = 11 tokens.
    return CountDetail(syntax, Bound::AtLeast, kFirstParameter + shape->count, n);
}

void OpenSeesMaterialCommander::Execute(SpaceModel& theModel)
{
    // These point into Command's own strings, which must stay unchanged while the pointers are in
    // use.
    std::vector<const std::string*> tokens;
    for (int k = kFirstParameter; Has(k); ++k) tokens.push_back(&Command[k]);

    // The adapter reads the numbers itself; reading them here the same way reports the tokens
    // that are no numbers while the line's number warnings are open.
    if (const OpenSeesMaterialAdapter::LawShape* shape = OpenSeesMaterialAdapter::Shape(Command[kLawToken]))
        for (int k = 0; k < shape->count && Has(kFirstParameter + k); ++k) {
            // At most one parameter of a law is read as an integer; the results are dropped, since
            // only the number warnings matter here.
            if (k == shape->integerIndex)
                Integer(Command[kFirstParameter + k]);
            else
                Real(Command[kFirstParameter + k]);
        }

    // The name is token 3 here, so SearchMaterial, which looks up token 2, would search for the
    // law word instead.
    const int position = Seeker().Search(Command[kNameToken], theModel.materials);
    auto adapter = std::make_unique<OpenSeesMaterialAdapter>(Command[kNameToken], Command[kLawToken], tokens);
    if (const Msg::Id reason = adapter->Refusal(); reason != Msg::kNoEntry)
        theModel.GetRecorder().Fatal(Msg::kLawValuesRefused, adapter->GetName(), Msg::Text::Build(reason, {}));
    // The adapter is released only after it has passed the refusal check.
    Register(theModel, adapter.release(), position);
}
