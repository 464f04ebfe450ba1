/*
 * Turns the tokens of static analysis lines into checked values for the commanders derived from
 * this class. The readers fetch their text through TokenText, so a missing token meets the same
 * check as a wrong one, and the texts passed in name the command in the refusal. AddPatterns then
 * connects the model's load patterns to a method that is already built.
 */
#include "Commander/StaticMethodCommander.h"

#include "AnalysisMethod/AnalysisMethod.h"
#include "Analyst/Analyst.h"
#include "LoadPattern/LoadPattern.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

const std::string& StaticMethodCommander::TokenText(int k) const
{
    // Static because a reference is returned; a local text would be gone by the time the caller
    // reads it.
    static const std::string empty;
    return Has(k) ? Command[k] : empty;
}

int StaticMethodCommander::ReadSteps(Analyst& theAnalyst, int k, const Texts& texts) const
{
    const std::string& token = TokenText(k);
    // The limit is tested on the real reading, so 0.5 is refused, while the value returned is the
    // integer reading of the same token.
    if (Real(token) < 1.0) theAnalyst.GetRecorder().Fatal(Msg::kStepsRefused, Msg::Make(texts.command), token);
    return Integer(token);
}

int StaticMethodCommander::ReadNode(Analyst& theAnalyst, int k, const Texts& texts) const
{
    const std::string& token = TokenText(k);
    const SpaceModel& model = *theAnalyst.GetModel();
    const int position = Seeker().Search(token, model.nodes);
    // With 4 nodes the valid positions are 0 to 3, and anything above 3 means the name was not
    // found.
    if (position > model.numNodes - 1)
        theAnalyst.GetRecorder().Fatal(Msg::kMethodNodeUnknown, Msg::Make(texts.command), token);
    return position;
}

int StaticMethodCommander::ReadDOF(Analyst& theAnalyst, int k, const Texts& texts) const
{
    const std::string& token = TokenText(k);
    const int dof = DOFIndex(token);
    if (dof < 0) theAnalyst.GetRecorder().Fatal(Msg::kMethodDOFUnknown, Msg::Make(texts.command), token);
    return dof;
}

void StaticMethodCommander::RefuseZeroTarget(std::string_view method, Recorder& recorder) const
{
    const int k = Format::DisplacementTargetToken(method, n);
    if (k < 0 || !Has(k)) return;
    const Format::RealToken target = Format::ReadReal(Command[k]);
    if (target.value != 0.0) return;
    // The added text separates a typed 0 from a word that merely reads as 0.
    const Msg::Text reading = target.fault == Format::NumberFault::None ? Msg::Text() : Msg::Make(Msg::kReadsAsZero);
    recorder.Fatal(Msg::kZeroTarget, method, Command[k], reading);
}

void StaticMethodCommander::AddPatterns(Analyst& theAnalyst, AnalysisMethod& method, int count, int lastFactor,
                                        const Texts& texts) const
{
    const SpaceModel& model = *theAnalyst.GetModel();
    for (int j = 0; j < count; ++j) {
        // Pair 0 is tokens 2 and 3, pair 1 is tokens 4 and 5.
        const int nameToken = 2 + 2 * j;
        const int factorToken = 3 + 2 * j;
        const std::string& patternName = TokenText(nameToken);
        const int position = Seeker().Search(patternName, model.loadPatterns);
        if (position > model.numLoadPatterns - 1)
            theAnalyst.GetRecorder().Fatal(Msg::kMethodPatternUnknown, Msg::Make(texts.patternCommand), patternName,
                                           Msg::Make(texts.undefined));
        // The limit keeps a fixed token behind the pairs from being taken as a factor: with
        // lastFactor = 4, a name at token 4 is refused although token 5 exists.
        if (factorToken > lastFactor || !Has(factorToken))
            theAnalyst.GetRecorder().Fatal(Msg::kMethodPatternFactor, Msg::Make(texts.patternCommand), patternName);
        method.AddLoadPattern(model.loadPatterns[position], Real(Command[factorToken]));
    }
}
