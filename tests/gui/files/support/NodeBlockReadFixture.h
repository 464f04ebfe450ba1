#pragma once

#include "base/units/UnitControlCenter.h"
#include "files/ReadKORVAL.h"
#include "files/support/ReaderTestSupport.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Reads model files typed by the tests: the header lines, the unit lines, the body given and
// "STOP". Every test starts and ends with empty stores.
class NodeBlockReadFixture : public ReaderFileTest {
protected:
    void SetUp() override
    {
        ReaderFileTest::SetUp();
        ClearStores();
        path = (directory / "model.ipt").string();
    }
    void TearDown() override
    {
        reader.reset();
        ReaderFileTest::TearDown();
        ClearStores();
    }

    static void ClearStores()
    {
        ReaderFileTest::ClearStores();
        NodeDB* nodes = NodeDB::Instance();
        nodes->absoluteOutputToEngine = nodes->relativeOutputToEngine = true;
    }

    void WriteFile(const std::string& text) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // Reads a file of the unit lines, the body and "STOP".
    ReadResult Read(const std::string& body)
    {
        WriteFile("KORVAL\nA model typed by a test\nkN\nm\n" + body + "STOP\n");
        return ReadWritten();
    }
    ReadResult ReadWritten()
    {
        reader = std::make_unique<ReadKORVAL>();
        return reader->ReadFile(path);
    }

    std::vector<std::string> EchoLines() const
    {
        std::ifstream in(path + "_echo");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // True when the echo log holds the lines in this order, one right after the other.
    bool EchoHolds(const std::vector<std::string>& expected) const
    {
        const std::vector<std::string> lines = EchoLines();
        if (expected.empty()) return true;
        for (std::size_t start = 0; start + expected.size() <= lines.size(); ++start) {
            std::size_t k = 0;
            while (k < expected.size() && lines[start + k] == expected[k]) ++k;
            if (k == expected.size()) return true;
        }
        return false;
    }

    // The messages filed for skipped records under an operation.
    std::vector<std::string> Errors(const std::string& operation) const
    {
        const auto& log = reader->ErrorLog();
        const auto found = log.find(operation);
        return found == log.end() ? std::vector<std::string>{} : found->second;
    }

    static Node* FindNode(const std::string& name) { return NodeDB::Instance()->FindNode(name); }

    RecordingUi ui;
    std::string path;
    std::unique_ptr<ReadKORVAL> reader;
    NodeDB* db = NodeDB::Instance();
};
