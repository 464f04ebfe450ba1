#pragma once

#include "model/AREA.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

// A fixture that starts and ends with an empty analysis queue and load-case store.
class AnalysisStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset()
    {
        if (area)
            for (LoadCase* loadCase : loadCases->Cases()) loadCase->RemoveArea(area.get());
        area.reset();
        store->Clear();
        store->firstNodeName.clear();
        store->modelFilePath.clear();
        loadCases->Clear();
        loadCases->areaLoadMode.clear();
        NodeDB::Instance()->Clear();
    }

    template <class Kind>
    Kind* Queue(std::unique_ptr<Kind> command)
    {
        Kind* raw = command.get();
        EXPECT_TRUE(store->Add(std::move(command)));
        return raw;
    }

    // A load case that carries a nodal load, at a node of the model (N1, made when missing); or
    // an area load, on an area of 1 m by 1 m at y = 0 (made when missing).
    void GiveNodalLoad(const std::string& caseName)
    {
        NodeDB* nodes = NodeDB::Instance();
        Node* node = nodes->FindNode("N1");
        if (node == nullptr) node = nodes->AdoptNode(std::make_unique<Node>(1, 0.0F, 0.0F, 0.0F));
        node->SetNodalLoad(loadCases->FindLoadCase(caseName), {0.0, -1.0, 0.0, 0.0, 0.0, 0.0});
    }
    void GiveAreaLoad(const std::string& caseName)
    {
        if (!area) {
            NodeDB* nodes = NodeDB::Instance();
            const float corners[4][2] = {{0.0F, 0.0F}, {1.0F, 0.0F}, {1.0F, 1.0F}, {0.0F, 1.0F}};
            Node* made[4] = {};
            for (int k = 0; k < 4; ++k)
                made[k] = nodes->AdoptNode(std::make_unique<Node>(101 + k, corners[k][0], 0.0F, corners[k][1]));
            area = std::make_unique<AREA>("A_1", made[0], made[1], made[2], made[3]);
        }
        loadCases->FindLoadCase(caseName)->AddArea(area.get());
    }

    std::string Written()
    {
        std::ostringstream out;
        store->Write(out);
        return out.str();
    }
    std::string WrittenGravityOnly()
    {
        std::ostringstream out;
        store->WriteGravityOnly(out);
        return out.str();
    }

    AnalysisFactory* store = AnalysisFactory::Instance();
    LoadCaseFactory* loadCases = LoadCaseFactory::Instance();
    RecordingUi ui;
    std::unique_ptr<AREA> area;
};
