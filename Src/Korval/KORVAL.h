#pragma once

#include "Format/EngineMessages.h"
#include "Korval/AnaEngine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class Recorder;
class Inputer;
class SpaceModel;
class Analyst;
class ModelBuilder;

// The engine's top object: owns the parts of one run and creates them in a fixed order (the
// recorder, the input reader, the empty model, the model builder with its input phase, the
// analyst), then runs every analysis. Each run has a scratch file of its own beside the model,
// named from the model path and the process, removed when the run ends (also after a fatal error).
class KORVAL : public AnaEngine {
public:
    // The model path must leave room for the longest suffix ever appended (".DuctilityIndex")
    // within the engine's 400-character path limit.
    static constexpr std::size_t kMaxModelPath = 384;

    KORVAL();
    explicit KORVAL(const std::string& modelPath);
    ~KORVAL() override;

    float GetDuration() override;
    void SetDuration(float duration) override;
    int Initialize(const std::string& modelPath) override;
    bool Ready() override { return true; }
    float GetNextDisp(int iDof) override;
    void SetExpRestoringForce(int iDof, float force) override;
    // Every analysis, the elapsed time, the histories and the step totals. A fatal error during
    // the analyses still ends the process with its message, key wait and status 1, after the
    // histories and step totals of the output steps written whole (Recorder::KeepFinishedSteps).
    void Run() override;
    void PrepareOSigInfo() override;
    float GetOSigValue(OSigSel oSigSel) override;
    int GetNDof() override;

    // Writes the elapsed time of the analyses on standard output and in the echo file, in
    // seconds, minutes and seconds, or hours, minutes and seconds.
    static void ReportElapsedTime(Recorder& recorder, double seconds);

    // Joins the command-line arguments after the program name with single blanks, so that a
    // model path holding blanks arrives whole.
    static std::string JoinArguments(int argc, const char* const* argv);

    // Runs one whole run of the model at modelPath and gives the exit status of the process: 0
    // when run returns, the status of the engine's own fatal exit, and 1 after any other
    // exception (running out of memory, ...), whose text then goes to the error stream and to the
    // end of the echo file "<model path>.Echo", followed by the usual key wait.
    static int RunGuarded(const std::string& modelPath, const std::function<void()>& run);

    // "<model path>.<process id>.p3dtmp": the run's scratch file; empty before a model is built.
    const std::filesystem::path& GetScratchPath() const { return scratch.path; }

private:
    void Build(const std::string& modelPath);
    static int ReportUnexpectedEnd(const std::string& modelPath, const Msg::Text& why);

    // Removes the file when the name is replaced or the engine goes, also when a fatal error
    // ends the build half-way.
    struct ScratchFile {
        std::filesystem::path path;
        ScratchFile() = default;
        ScratchFile(const ScratchFile&) = delete;
        ScratchFile& operator=(const ScratchFile&) = delete;
        ~ScratchFile() { Remove(); }
        void Remove();
    };
    ScratchFile scratch;

    // Owned in reverse order of use, so that the objects are released before what they use.
    std::unique_ptr<std::string> modelPath;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<Inputer> inputer;
    std::unique_ptr<SpaceModel> model;
    std::unique_ptr<ModelBuilder> builder;
    std::unique_ptr<Analyst> analyst;
};
