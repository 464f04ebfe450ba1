#pragma once

#include "model/LoadCaseFactory.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"

#include <gtest/gtest.h>

#include <locale>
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

// A decimal comma and thousands grouping as the process-wide locale for the lifetime of the
// object; the written lines must not change.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Punct))) {}
    ~CommaDecimalLocale() { std::locale::global(previous_); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

private:
    struct Punct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale previous_;
};
