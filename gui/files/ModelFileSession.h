#pragma once

#include <array>
#include <cstdint>
#include <string>

// The model settings the main window keeps beside the stores and writes into the model file:
// where the model lives, its title, the geometric-nonlinearity code and the output requests. The
// main window owns one; saving reads it, opening fills it from the file. Widget-free, so the
// save and open operations (ModelFile.h) run without a display.
class ModelFileSession {
public:
    // Indexes into OutputFlags, in their storage order (the file writes them in another order).
    enum OutputFlag : std::size_t {
        NodeInterval = 0,
        ElementInterval = 1,
        EnvelopeInterval = 2,
        EnergyGroupInterval = 3,
        ForceGroupInterval = 4,
        NodeFileCode = 5,
        ElementFileCode = 6,
    };
    static constexpr std::array<std::int32_t, 7> DefaultOutputFlags = {1, 1, 0, 1, 1, 2, 2};

    // Full path of the model file; empty while the model has none.
    std::string InputFilePath;
    // InputFilePath without its last four characters (the extension with its point): the stem of
    // the engine's result files.
    std::string ModelBasePath;
    // Line 2 of the model file.
    std::string AnalysisTitle;
    // The geometric-nonlinearity code. A new model made in the program starts with
    // NewModelGeometricNL (P-delta after every analysis); a file without a ControlData line means
    // the engine's own default, EngineGeometricNL (no geometric stiffness), and keeps it.
    static constexpr std::int32_t NewModelGeometricNL = 1;
    static constexpr std::int32_t EngineGeometricNL = 0;
    std::int32_t GeometricNLCode = NewModelGeometricNL;
    std::array<std::int32_t, 7> OutputFlags = DefaultOutputFlags;
    // When not 0 the output requests are also written as the engine's own line.
    std::int32_t OutputToEngine = 1;

    // The settings of a new model: empty title, NewModelGeometricNL, default output requests,
    // written to the engine. The paths are kept (the caller decides about them).
    void ResetModelSettings()
    {
        AnalysisTitle.clear();
        GeometricNLCode = NewModelGeometricNL;
        OutputFlags = DefaultOutputFlags;
        OutputToEngine = 1;
    }

    // Sets InputFilePath and ModelBasePath (the path without its last four characters; empty for
    // a path of four characters or fewer).
    void SetInputFilePath(const std::string& path)
    {
        InputFilePath = path;
        ModelBasePath = path.size() > 4 ? path.substr(0, path.size() - 4) : std::string();
    }
};
