/*
 * Gives each test its own recorder and string buffers in place of the console, so a test can check
 * both the printed text and the echo file.
 */
#pragma once

#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// A recorder writing into a fresh temporary folder, with the console streams captured.
class RecorderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeTemporaryFolder();
        modelPath = (folder / "MODEL").string();
        recorder = std::make_unique<Recorder>(modelPath);
        Console::SetStreams(&out, &err);
    }

    void TearDown() override
    {
        Console::SetStreams(nullptr, nullptr);
        // Goes before the folder is removed, since some platforms refuse to delete an open file.
        recorder.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string EchoText()
    {
        // The second stream below sees only what has left the stdio buffer.
        std::fflush(recorder->echoFile);
        std::ifstream in(modelPath + ".Echo", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::string modelPath;
    std::unique_ptr<Recorder> recorder;
    std::ostringstream out, err;
};
