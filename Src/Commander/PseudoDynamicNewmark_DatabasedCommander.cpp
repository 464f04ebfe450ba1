/*
 * Turns one analysis line into a PseudoDynamicNewmark_Databased method and hands it to the
 * analyst. The shared parameters are read first, then the database tokens are taken and the two
 * ids checked, and the method is built only after that.
 */
#include "Commander/PseudoDynamicNewmark_DatabasedCommander.h"

#include "AnalysisMethod/PseudoDynamicNewmark_Databased.h"
#include "Analyst/Analyst.h"
#include "Link/SQLAccess.h"
#include "Recorder/Recorder.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>
#include <string>
#include <vector>

void PseudoDynamicNewmark_DatabasedCommander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    static const Texts texts{Msg::kPseudoDynamicCommand};
    const Parameters p = ReadParameters(theAnalyst, 2, texts);
    Recorder& recorder = theAnalyst.GetRecorder();
    // A token the line lacks becomes an empty text, so a missing id reaches the same checks as a
    // wrong one.
    const std::string sqlIP = Has(13) ? Command[13] : std::string();
    const std::string expID = Has(14) ? Command[14] : std::string();
    const std::string labID = Has(15) ? Command[15] : std::string();
    if (!SQLAccess::IsValidExpID(expID)) recorder.Fatal(Msg::kExperimentIDRefused, Msg::Make(texts.command), expID);
    if (!SQLAccess::IsValidLabID(labID)) recorder.Fatal(Msg::kLabIDRefused, Msg::Make(texts.command), labID);
    std::vector<int> controlled;
    // The list runs to the end of the line: tokens 16, 17 and 18 give three entries, and a line
    // ending at token 15 gives none.
    for (int k = 16; Has(k); ++k) controlled.push_back(IntegerAt(k));

    auto method = std::make_unique<PseudoDynamicNewmark_Databased>(
        p.timeStepLen, p.totalSteps, p.damping[0], p.damping[1], theAnalyst.GetModel(), theAnalyst.GetNumberer(),
        theAnalyst.GetSystemEquation(), theAnalyst.GetMBuilder(), theAnalyst.GetKBuilder(), theAnalyst.GetSolver(),
        &recorder, theAnalyst.GetGeoNLCode(), std::move(controlled), sqlIP, expID, labID);
    // The motions go in while the local pointer still owns the method; the move that follows
    // leaves it empty.
    AddGroundMotions(theAnalyst, *method, texts);
    theAnalyst.AddDynamicMethod(std::move(method));
}
