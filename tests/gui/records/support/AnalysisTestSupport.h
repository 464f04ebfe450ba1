#pragma once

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
    // an area load, whose list only keeps addresses.
    void GiveNodalLoad(const std::string& caseName)
    {
        NodeDB* nodes = NodeDB::Instance();
        Node* node = nodes->FindNode("N1");
        if (node == nullptr) node = nodes->AdoptNode(std::make_unique<Node>(1, 0.0F, 0.0F, 0.0F));
        node->SetNodalLoad(loadCases->FindLoadCase(caseName), {0.0, -1.0, 0.0, 0.0, 0.0, 0.0});
    }
    void GiveAreaLoad(const std::string& caseName)
    {
        loadCases->FindLoadCase(caseName)->AddArea(reinterpret_cast<AREA*>(&objects[0]));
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
    char objects[1] = {};
};
