#pragma once

#include "Korval/AnaEngine.h"

#include <memory>
#include <string>

class Recorder;
class Inputer;
class SpaceModel;
class Analyst;
class ModelBuilder;

// The engine's top object: owns the parts of one run and creates them in a fixed order (the
// recorder, the input reader, the empty model, the model builder with its input phase, the
// analyst), then runs every analysis.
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

private:
    void Build(const std::string& modelPath);

    // Owned in reverse order of use, so that the objects are released before what they use.
    std::unique_ptr<std::string> modelPath;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<Inputer> inputer;
    std::unique_ptr<SpaceModel> model;
    std::unique_ptr<ModelBuilder> builder;
    std::unique_ptr<Analyst> analyst;
};
