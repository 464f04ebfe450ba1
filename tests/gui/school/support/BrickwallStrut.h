#pragma once

// The reported strut of the example brick wall, saved through the stores for an engine run.
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "school/RCBRICKWALLSection.h"

#include "Format/ElementLayouts.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

class BrickwallStrutFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
    }

    // The reported strut of the 400 x 300 example wall from N1 (0, 0) to N2 (400, 300), N1 fixed,
    // N2 free only along X, saved through the stores, then the given load and analysis lines.
    static std::string StrutModel(const std::string& loadAndAnalysis)
    {
        auto* wall = new RCBRICKWALLSection("BW", 20.0f, 100.0f, 200.0f, 0.0f, 1, 4, 0.0f, 0.0f);
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(wall));
        std::ostringstream report;
        wall->WriteBrickwallHingeReport(400.0f, 300.0f, report);

        NodeDB* nodes = NodeDB::Instance();
        Node* base = nodes->AdoptNode(std::make_unique<Node>(1, 0.0F, 0.0F, 0.0F));
        Node* top = nodes->AdoptNode(std::make_unique<Node>(2, 400.0F, 300.0F, 0.0F));
        base->dofFlags = {-1, -1, -1, -1, -1, -1};
        base->UpdateRestraintType();
        top->dofFlags = {0, -1, -1, -1, -1, -1};
        top->UpdateRestraintType();
        ElementDB* db = ElementDB::Instance();
        LineElement* strut = db->AdoptLineElement(std::make_unique<LineElement>(kTruss, base, top));
        strut->SetSection(wall);
        strut->outputResponse = true;

        std::ostringstream file;
        file << "KORVAL\nBrick-wall strut\nkgf\ncm\n";
        // The save order: nodes, elements, materials, sections.
        nodes->Write(file);
        db->Write(file);
        MaterialFlyweightFactory::Instance()->Write(file);
        SectionFlyweightFactory::Instance()->Write(file);
        file << loadAndAnalysis << "STOP\n";
        return file.str();
    }

    static std::vector<double> LastStrutRecord(const EngineRun& run)
    {
        Format::StepFileReader reader = Format::StepFileReader::Elements(run.modelPath, 1);
        std::vector<double> record(Format::ElementRecord::kDoubles);
        EXPECT_GT(reader.Steps(), 0);
        const Format::ReadStatus status = reader.Read(reader.Steps() - 1, 0, record.data());
        if (!status) ADD_FAILURE() << status.Message();
        return record;
    }
};
