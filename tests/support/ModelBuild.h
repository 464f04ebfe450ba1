#pragma once

// In-process model building from command lines: a reader that hands over the given lines, a
// recorder on a temporary folder with the console captured, a model and a builder.

#include "Analyst/SpaceAnalyst.h"
#include "Inputer/Inputer.h"
#include "Model/SpaceModel.h"
#include "ModelBuilder/SpaceModelBuilder.h"
#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "Utility/EngineExit.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Hands over the given command lines, split at blanks, as the input file's lines; the k-th given
// line (counted from 1) is line k of the file.
class LinesInputer : public Inputer {
public:
    explicit LinesInputer(std::vector<std::string> lines) : lines(std::move(lines)) {}

    void ReadCommands(TokenArrayList& commands) override
    {
        for (std::size_t k = 0; k < lines.size(); ++k) {
            auto tokens = std::make_unique<TokenArray>();
            std::istringstream in(lines[k]);
            for (std::string token; in >> token;) tokens->push_back(token);
            if (tokens->empty()) continue;
            commands.push_back(std::move(tokens));
            numbers.push_back(static_cast<int>(k) + 1);
        }
    }
    const std::string& GetTitle() const override { return title; }
    const std::string& GetForceUnit() const override { return forceUnit; }
    const std::string& GetLengthUnit() const override { return lengthUnit; }
    const std::vector<int>& LineNumbers() const override { return numbers; }

    std::vector<std::string> lines;
    std::vector<int> numbers;
    std::string title = "Test model", forceUnit = "kN", lengthUnit = "m";
};

// One build of a model from lines. Build() runs the whole input phase; a fatal error leaves
// fatal true and its text in err.
class ModelBuild {
public:
    explicit ModelBuild(std::vector<std::string> lines)
        : folder(MakeTemporaryFolder()), path((folder / "MODEL").string()), inputer(std::move(lines))
    {
        Console::SetStreams(&outStream, &errStream);
        recorder = std::make_unique<Recorder>(path);
        model = std::make_unique<SpaceModel>(*recorder);
        builder = std::make_unique<SpaceModelBuilder>(path, inputer, *recorder);
    }
    ~ModelBuild()
    {
        builder.reset();
        model.reset();
        recorder.reset();
        Console::SetStreams(nullptr, nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Runs the input phase; returns false after a fatal error.
    bool Build()
    {
        try {
            builder->BuildModel(*model);
            return true;
        } catch (const EngineExit& exit) {
            fatal = true;
            status = exit.Status();
            return false;
        }
    }

    // How a message names given line k (counted from 1): "Input line <k>:" and its tokens, one
    // blank before each, those that pass 100 characters left out for " ...".
    std::string Place(std::size_t k) const
    {
        std::istringstream in(inputer.lines.at(k - 1));
        std::string tokens;
        for (std::string token; in >> token;) {
            if (tokens.size() + 1 + token.size() > 100) {
                tokens += " ...";
                break;
            }
            tokens += " " + token;
        }
        return "Input line " + std::to_string(k) + ":" + tokens;
    }

    // What the error stream gets of a message (Recorder::Error) about given line k whose pieces
    // make text: an empty line, the line's place, the text and a line end.
    std::string Said(std::size_t k, const std::string& text) const { return "\n" + Place(k) + "\n" + text + "\n"; }

    std::string Out() const { return outStream.str(); }
    std::string Err() const { return errStream.str(); }
    std::string Echo() const
    {
        std::fflush(recorder->echoFile);
        return ReadFileText(folder / "MODEL.Echo");
    }
    // What fn writes into the echo file.
    template <class Fn>
    std::string EchoOf(Fn fn) const
    {
        const std::string before = Echo();
        fn(recorder->echoFile);
        return Echo().substr(before.size());
    }

    std::filesystem::path folder;
    std::string path;
    LinesInputer inputer;
    std::ostringstream outStream, errStream;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<SpaceModel> model;
    std::unique_ptr<SpaceModelBuilder> builder;
    bool fatal = false;
    int status = 0;
};

// A model built from lines and its analyst, constructed as the engine does (numbering, the
// ControlData and Analysis commands, the echo header and the result files).
struct ModelAnalysis {
    explicit ModelAnalysis(std::vector<std::string> lines) : build(std::move(lines))
    {
        EXPECT_TRUE(build.Build()) << build.Err();
        analyst = std::make_unique<SpaceAnalyst>(*build.model, *build.builder, *build.recorder, &time, &ready,
                                                 &category, &window);
    }
    ModelBuild build;
    float time = 0;
    std::atomic<bool> ready{false};
    OSigCategory* category = nullptr;
    HostLink* window = nullptr;
    std::unique_ptr<SpaceAnalyst> analyst;
};
