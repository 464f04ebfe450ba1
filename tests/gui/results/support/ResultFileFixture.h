#pragma once

#include "../../model/support/RecordingUi.h"
#include "Format/OutputFile.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "records/JointElementProperties.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

// Cleared node and element stores, a message recorder and a fresh folder for the result files
// a test writes (through the format library's writer) around each result-reader test.
class ResultFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearStores();
        folder = std::filesystem::temp_directory_path() /
                 ("korval_results_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        base = (folder / "MODEL").string();
    }
    void TearDown() override
    {
        ClearStores();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static void ClearStores()
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        LineElement::ResetCounters();
        PanelElement::ResetCounter();
        JointElement::ResetCounter();
    }

    // A node of the given number (and name "N" + number) at (x, y, z).
    static Node* AddNode(int number, float x, float y, float z)
    {
        return NodeDB::Instance()->AdoptNode(std::make_unique<Node>(number, x, y, z));
    }
    // nodes 1 .. count along X, 1 m apart.
    static void AddNodes(int count)
    {
        for (int n = 1; n <= count; ++n) AddNode(n, static_cast<float>(n - 1), 0.0F, 0.0F);
    }
    static LineElement* AddLine(ElementType kind, Node* i, Node* j, int number)
    {
        LineElement* e = ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kind, i, j));
        e->number = number;
        return e;
    }
    static PanelElement* AddPanel(Node* a, Node* b, Node* c, Node* d, int number)
    {
        PanelElement* p =
            ElementDB::Instance()->AdoptPanelElement(std::make_unique<PanelElement>(ViewPlaneXY, a, b, c, d));
        p->number = number;
        return p;
    }
    JointElement* AddJoint(Node* i, Node* j, int number)
    {
        if (!jointProperties) jointProperties = std::make_unique<JointElementProperties>("JP", "JOINT_ELEMENT");
        JointElement* e = ElementDB::Instance()->AdoptJointElement(std::make_unique<JointElement>(i, j));
        e->SetJointElementProperties(jointProperties.get());
        e->number = number;
        return e;
    }

    // Writes doubles through the format library's writer.
    static void WriteDoubles(const std::string& path, const std::vector<double>& values)
    {
        Format::OutputFile out;
        ASSERT_TRUE(out.Open(path, "wb"));
        ASSERT_TRUE(out.WriteDoubles(values.data(), values.size()));
        ASSERT_TRUE(out.Close());
    }
    static void WriteBytes(const std::string& path, const void* data, std::size_t bytes)
    {
        Format::OutputFile out;
        ASSERT_TRUE(out.Open(path, "wb"));
        if (bytes > 0) {
            ASSERT_TRUE(out.Write(data, bytes));
        }
        ASSERT_TRUE(out.Close());
    }
    static void WriteText(const std::string& path, const std::string& text)
    {
        WriteBytes(path, text.data(), text.size());
    }

    // A step file of `steps` blocks of `objects` records of `doubles` values; value(s, o, v) with
    // s the 0-based block, o the 0-based object.
    static void WriteSteps(const std::string& path, int steps, int objects, int doubles,
                           const std::function<double(int, int, int)>& value)
    {
        std::vector<double> all;
        all.reserve(static_cast<std::size_t>(steps) * objects * doubles);
        for (int s = 0; s < steps; ++s)
            for (int o = 0; o < objects; ++o)
                for (int v = 0; v < doubles; ++v) all.push_back(value(s, o, v));
        WriteDoubles(path, all);
    }

    RecordingUi ui;
    std::filesystem::path folder;
    std::string base;  // folder / "MODEL"
    std::unique_ptr<JointElementProperties> jointProperties;

private:
    static inline int serial = 0;
};
