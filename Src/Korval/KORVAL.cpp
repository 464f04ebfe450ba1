#include "Korval/KORVAL.h"

#include "Analyst/SpaceAnalyst.h"
#include "Inputer/FullFreeFormat.h"
#include "Model/SpaceModel.h"
#include "ModelBuilder/SpaceModelBuilder.h"
#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "Utility/EngineExit.h"
#include "Utility/ModelFiles.h"

#include <cassert>
#include <cstdio>
#include <exception>
#include <new>
#include <ostream>
#include <string>
#include <system_error>

#include <unistd.h>

KORVAL::KORVAL() = default;

KORVAL::KORVAL(const std::string& path) { Build(path); }

KORVAL::~KORVAL() = default;

void KORVAL::ScratchFile::Remove()
{
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

void KORVAL::Build(const std::string& path)
{
    if (path.size() > kMaxModelPath) {
        // Nothing exists yet to report through: the text goes to the console alone.
        Console::Fatal(Msg::kModelPathTooLong, path.size(), kMaxModelPath);
    }
    analyst.reset();
    builder.reset();
    model.reset();
    inputer.reset();
    recorder.reset();
    scratch.Remove();
    modelPath = std::make_unique<std::string>(path);
    // Appended one part at a time: GCC 12 sees an overlap that cannot happen in "." + std::to_string(...).
    std::string suffix = ".";
    suffix += std::to_string(static_cast<long>(getpid()));
    suffix += ".p3dtmp";
    scratch.path = ModelFiles::Name(*modelPath, suffix);

    recorder = std::make_unique<Recorder>(*modelPath);
    inputer = std::make_unique<FullFreeFormat>(*modelPath, *recorder);
    model = std::make_unique<SpaceModel>(*recorder);
    auto spaceBuilder = std::make_unique<SpaceModelBuilder>(*modelPath, *inputer, *recorder);
    spaceBuilder->ReleaseLinesAsExecuted();
    spaceBuilder->BuildModel(*model);
    spaceBuilder->ReleaseModelCommands();
    SpaceModelBuilder& builderRef = *spaceBuilder;
    builder = std::move(spaceBuilder);
    analyst = std::make_unique<SpaceAnalyst>(*model, builderRef, *recorder, &testTime, &dataReady, &oSigCategory,
                                             &hostWindow);
    built = 1;
}

int KORVAL::Initialize(const std::string& path)
{
    Build(path);
    return 0;
}

float KORVAL::GetDuration()
{
    float duration = 0.0f;
    if (analyst == nullptr) return duration;  // nothing built yet: nothing to report through
    if (analyst->GetDuration(duration) < 0) recorder->Say(Msg::kHostCallRefused, 0);
    return duration;
}

void KORVAL::SetDuration(float /*duration*/)
{
    if (recorder != nullptr) recorder->Say(Msg::kHostCallRefused, 1);
}

// An equation outside 1..equations is refused by the method (-1): reported here, 0 returned.
float KORVAL::GetNextDisp(int iDof)
{
    float displacement = 0.0f;
    if (analyst == nullptr) return displacement;
    if (analyst->GetNextDisp(displacement, iDof) < 0) recorder->Say(Msg::kHostCallRefused, 2);
    return displacement;
}

void KORVAL::SetExpRestoringForce(int iDof, float force)
{
    if (analyst == nullptr) return;
    if (analyst->SetExpRestoringForce(force, iDof) < 0) recorder->Say(Msg::kHostCallRefused, 3);
}

void KORVAL::PrepareOSigInfo()
{
    if (analyst == nullptr) return;
    if (analyst->PrepareOSigInfo() < 0) recorder->Say(Msg::kHostCallRefused, 4);
}

float KORVAL::GetOSigValue(OSigSel oSigSel)
{
    float value = 0.0f;
    if (analyst == nullptr) return value;
    if (analyst->GetOSigValue(value, oSigSel) < 0) recorder->Say(Msg::kHostCallRefused, 5);
    return value;
}

int KORVAL::GetNDof()
{
    int count = 0;
    if (analyst == nullptr) return count;
    if (analyst->GetNDof(count) < 0) recorder->Say(Msg::kHostCallRefused, 6);
    return count;
}

void KORVAL::ReportElapsedTime(Recorder& rec, double t)
{
    if (t < 60.0) {
        rec.Say(Msg::kElapsedSeconds, t);
        rec.Say(Msg::kElapsedSecondsInEcho, t);
    } else if (t < 3600.0) {
        const int m = static_cast<int>(t * (1.0 / 60.0));
        const double s = t - 60.0 * m;
        rec.Say(Msg::kElapsedMinutes, m, s);
        rec.Say(Msg::kElapsedMinutesInEcho, m, s);
    } else {
        const int h = static_cast<int>(t * (1.0 / 3600.0));
        const int m = static_cast<int>((t - 3600.0 * h) * (1.0 / 60.0));
        const double s = t - 60.0 * (60.0 * h + m);
        rec.Say(Msg::kElapsedHours, h, m, s);
        rec.Say(Msg::kElapsedHoursInEcho, h, m, s);
    }
}

void KORVAL::Run()
{
    const auto start = Console::TickCount();
    try {
        analyst->Analyze();
    } catch (const EngineExit&) {
        // A fatal error once the analyses run: it has been reported and waited for; the output
        // steps finished before it stay readable, ended as a complete run ends them.
        recorder->KeepFinishedSteps(*model);
        throw;
    }
    const auto finish = Console::TickCount();
    ReportElapsedTime(*recorder, static_cast<double>(finish - start) * 0.001);

    recorder->Say(Msg::kStoringResults);
    // The histories and the step totals count the output steps the methods actually wrote (a
    // pushover announces none before it runs, and records only where the structure changed).
    recorder->WriteNodeHistories(*model, recorder->GetNodeRecordCount());
    recorder->WriteElementHistories(*model, recorder->GetElementRecordCount());
    recorder->WriteResultHeader(recorder->GetNodeRecordCount(), recorder->GetElementRecordCount(),
                                recorder->GetEnergyRecordCount(), recorder->GetGroupForceRecordCount());

    // The status line ends with a carriage return: the prompt writes over it on a terminal;
    // without one the line is ended, so that whatever follows starts on a line of its own.
    if (Console::KeyAwaited()) {
        recorder->Say(Msg::kPressAnyKeyToCloseAtTheEnd);
        Console::WaitKey();
    } else {
        Console::Out() << std::endl;
    }
}

std::string KORVAL::JoinArguments(int argc, const char* const* argv)
{
    std::string path;
    for (int k = 1; k < argc; ++k) {
        if (k > 1) path += ' ';
        path += argv[k];
    }
    return path;
}

int KORVAL::RunGuarded(const std::string& path, const std::function<void()>& run)
{
    try {
        run();
        return 0;
    } catch (const EngineExit& exit) {
        return exit.Status();
    } catch (const std::bad_alloc& e) {
        return ReportUnexpectedEnd(path, Msg::Make(Msg::kOutOfMemoryWhy, e.what()));
    } catch (const std::exception& e) {
        return ReportUnexpectedEnd(path, Msg::Make(Msg::kExceptionSays, e.what()));
    } catch (...) {
        return ReportUnexpectedEnd(path, Msg::Make(Msg::kUnknownException));
    }
}

int KORVAL::ReportUnexpectedEnd(const std::string& path, const Msg::Text& why)
{
    // The run's objects are gone (the echo file closed with everything written so far), so the
    // message is appended to the echo file under its name, and the stop recorded beside it.
    Console::RecordUnexpectedStop(ModelFiles::Name(path, Format::kStopSuffix));
    std::FILE* echo = std::fopen(ModelFiles::Name(path, ".Echo").c_str(), "a");
    int status = 1;
    try {
        // Without the file, the message goes to the console alone (no recorder's file is open).
        Console::Stop(Msg::Text::Build(Msg::kUnexpectedStop, {Msg::ValueOf(why)}), {}, {}, echo);
    } catch (const EngineExit& exit) {
        status = exit.Status();
    }
    if (echo != nullptr) std::fclose(echo);
    return status;
}
