#pragma once

#include "model/LoadCaseFactory.h"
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
    }

    template <class Kind>
    Kind* Queue(std::unique_ptr<Kind> command)
    {
        Kind* raw = command.get();
        EXPECT_TRUE(store->Add(std::move(command)));
        return raw;
    }

    // A load case that carries a nodal load (or an area load): the lists only keep addresses.
    void GiveNodalLoad(const std::string& caseName)
    {
        loadCases->FindLoadCase(caseName)->AddNode(reinterpret_cast<Node*>(&objects[0]));
    }
    void GiveAreaLoad(const std::string& caseName)
    {
        loadCases->FindLoadCase(caseName)->AddArea(reinterpret_cast<AREA*>(&objects[1]));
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
    char objects[2] = {};
};
