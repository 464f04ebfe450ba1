#pragma once

#include "base/units/UnitControlCenter.h"
#include "files/ReadKORVAL.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "records/InteractionSurfaceDB.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepPropertiesFactory.h"

#include "../../model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Reads model files made of a header, the given record lines and "STOP" into cleared record
// stores, and writes the record stores back in the order the model file holds them.
class RecordReaderFixture : public ::testing::Test {
protected:
    void SetUp() override { ClearStores(); }
    void TearDown() override
    {
        ClearStores();
        std::error_code ignored;
        for (const auto& path : files) {
            std::filesystem::remove(path, ignored);
            std::filesystem::remove(path + "_echo", ignored);
        }
    }

    static void ClearStores()
    {
        MaterialFlyweightFactory::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
        InteractionSurfaceDB::Instance()->Clear();
        REZFactory::Instance()->Clear();
        VelocityDepPropertiesFactory::Instance()->Clear();
        JointElementPropertiesFactory::Instance()->Clear();
        // Elements before the nodes they stand on.
        ElementDB::Instance()->Clear();
        PanelElement::ResetCounter();
        EnergyGpDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
        PanelElementPropertiesFactory::Instance()->Clear();
        NodeDB::Instance()->Clear();
        UnitControlCenter::Instance()->Reset();
    }

    // Reads body as Read does, where the read is refused; the message it gives.
    std::string Refused(const std::string& body)
    {
        expectCompleted = false;
        const ReadResult result = Read(body);
        expectCompleted = true;
        EXPECT_FALSE(result.completed) << body;
        return result.message;
    }
    // The refusal of a line shorter than the engine reads, under the heading of the part of the
    // file it stands in: the body's first line (file line 5) of the given tokens, where the engine
    // reads least of them.
    static std::string ShortLineRefusal(const std::string& heading, const std::string& tokens, std::size_t count,
                                        int least)
    {
        return heading + "\nline 5: " + tokens + "\nthe line holds " + std::to_string(count) +
               " tokens where the analysis program reads at least " + std::to_string(least) +
               "; it stops on the line, and the model holds no such line; complete the line";
    }

    // Writes "KORVAL", a title, the unit lines, body and "STOP" to a new file and reads it.
    ReadResult Read(const std::string& body, const std::string& force = "kgf", const std::string& length = "m")
    {
        const std::string path =
            (std::filesystem::path(::testing::TempDir()) /
             ("records_" + std::to_string(::getpid()) + "_" + std::to_string(files.size()) + ".ipt"))
                .string();
        files.push_back(path);
        {
            std::ofstream out(path, std::ios::binary);
            out << "KORVAL\nrecords\n" << force << "\n" << length << "\n" << body << "STOP\n";
        }
        reader = std::make_unique<ReadKORVAL>();
        ReadResult result = reader->ReadFile(path);
        if (expectCompleted) {
            EXPECT_TRUE(result.completed) << result.message;
        }
        return result;
    }
    bool expectCompleted = true;

    // The echo log of the last read.
    std::string Echo() const
    {
        std::ifstream in(files.back() + "_echo", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The stored line index of the first stored line that begins with the text (the unit lines
    // are stored lines 0 and 1).
    unsigned LineIndexOf(const std::string& begin) const
    {
        for (unsigned line = 0; line < reader->LineCount(); ++line) {
            std::string text;
            for (unsigned k = 0; k < reader->TokenCount(line); ++k) text += (k ? " " : "") + reader->Token(line, k);
            if (text.rfind(begin, 0) == 0) return line;
        }
        ADD_FAILURE() << "no line " << begin;
        return 0;
    }

    // The record blocks as a save writes them: materials, sections, rigid end zones, surfaces,
    // velocity-dependent, joint- and panel-element property sets.
    static std::string WriteRecords()
    {
        std::ostringstream out;
        MaterialFlyweightFactory::Instance()->Write(out);
        SectionFlyweightFactory::Instance()->Write(out);
        REZFactory::Instance()->Write(out);
        InteractionSurfaceDB::Instance()->Write(out);
        VelocityDepPropertiesFactory::Instance()->Write(out);
        JointElementPropertiesFactory::Instance()->Write(out);
        PanelElementPropertiesFactory::Instance()->Write(out);
        return out.str();
    }

    // The error-log texts filed under operation.
    std::vector<std::string> Errors(const ReadResult& result, const std::string& operation) const
    {
        const auto found = result.errorLog.find(operation);
        return found == result.errorLog.end() ? std::vector<std::string>{} : found->second;
    }

    RecordingUi ui;
    std::unique_ptr<ReadKORVAL> reader;
    std::vector<std::string> files;
};
