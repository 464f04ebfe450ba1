#include "CommandBroker/AnalysisCtrlCmdBroker.h"

#include "Commander/GeoNLCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Binding<AnalysisCtrlCommander>>& AnalysisCtrlCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<AnalysisCtrlCommander>> makers = {
        {"GeometricNL", Make<AnalysisCtrlCommander, GeoNLCommander>, "<code>"},
    };
    return makers;
}

const std::vector<CommandBroker::Type<AnalysisCtrlCommander>>& AnalysisCtrlCmdBroker::Types()
{
    static const std::vector<Type<AnalysisCtrlCommander>> types = Bind<AnalysisCtrlCommander>("ControlData", Makers());
    return types;
}

std::unique_ptr<AnalysisCtrlCommander> AnalysisCtrlCmdBroker::Create(TokenArray& Command, int n,
                                                                     Recorder& recorder) const
{
    return CreateTyped<AnalysisCtrlCommander>(
        Types(), Command, n, [&](const Msg::Text& hint) { recorder.Fatal(Msg::kControlDataUnknown, hint); },
        [&](const Msg::Text& detail) {
            recorder.Fatal(detail, Msg::kLineTooShort, Format::KeywordNamed("ControlData").word);
        });
}
