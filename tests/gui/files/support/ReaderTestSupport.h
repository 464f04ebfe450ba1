/*
 * Gives a test a private folder on disk and stores brought back to a known state. The stores are
 * singletons reached through Instance(), so what one test reads in would still be there for the
 * next; they are cleared both before and after a test for that reason. A derived fixture that
 * overrides SetUp or TearDown has to call the base version too, since the folder exists only
 * between the two.
 */
#pragma once

#include "base/units/UnitControlCenter.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/KeptLineStore.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"
#include "records/InteractionSurfaceDB.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepPropertiesFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// Model files for reader tests: each test writes its files into a directory of its own, removed
// afterwards, and starts from empty stores.
class ReaderFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearStores();
        // The counter keeps the tests of one process apart (the first folder ends in _0, the next
        // in _1), and the process id keeps test programs running side by side apart.
        static std::atomic<int> serial{0};
        directory = std::filesystem::temp_directory_path() /
                    ("korval_reader_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(directory);
    }

    void TearDown() override
    {
        // With an error code remove_all reports a failure instead of throwing, so the stores are
        // still cleared after it.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
        ClearStores();
    }

    static void ClearStores()
    {
        // Elements point at nodes: the element store goes first.
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        GridDB::Instance()->Reset();
        LoadCaseFactory::Instance()->Clear();
        UnitControlCenter::Instance()->Reset();
        AnalysisFactory::Instance()->Clear();
        REZFactory::Instance()->Clear();
        InteractionSurfaceDB::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        VelocityDepPropertiesFactory::Instance()->Clear();
        JointElementPropertiesFactory::Instance()->Clear();
        PanelElementPropertiesFactory::Instance()->Clear();
        CommandHistoryCenter::Instance()->Clear();
        ConstraintDB::Instance()->Clear();
        KeptLineStore::Instance()->Clear();
        // Set after the clearing, so that a plane chosen by an earlier test does not carry over.
        ConstraintDB::Instance()->SetViewPlane(0, 1);
        NodeDB::Instance()->SetViewPlane(ViewPlaneYZ, 1);
    }

    // Writes text as it stands (no line ends added or changed) and gives the file's path.
    std::string WriteFile(const std::string& name, const std::string& text) const
    {
        const auto path = directory / name;
        std::ofstream out(path, std::ios::binary);
        out << text;
        return path.string();
    }

    static std::string ReadWhole(const std::string& path)
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path directory;
};
