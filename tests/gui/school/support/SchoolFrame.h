#pragma once

#include "base/units/UnitControlCenter.h"
#include "model/ElementDB.h"
#include "model/ForceGpDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/Rebar.h"
#include "records/SectionFlyweightFactory.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"
#include "school/RCSHEARWALLSection.h"
#include "school/RCSWSection.h"
#include "school/support/ExampleShearWall.h"

#include "Format/ElementLayouts.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A small school frame in kgf and cm with one member of every kind the hinge setting treats,
// each column a cantilever fixed at its base and loaded at its top by a gravity load of case
// "DL" (one gravity case "G" of DL x 1):
//   A  (0, 0, 0)-(0, 300, 0)        column on C1 (RC 40 x 40, six #8), 30,000 kgf
//   B  (500, 0, 0)-(500, 300, 0)    column on C1, local axes turned 90 degrees, a rigid end zone
//                                   of 25 at its top (L = 275), 30,000 kgf
//   AB (0, 300, 0)-(500, 300, 0)    beam on B1 (RC 50 x 30, three #8 top and bottom), zones of
//                                   20 at both ends (L = 460)
//   C  (1000, 0, 0)-(1000, 300, 0)  column on CC1 (RC circle 40, six #8), 20,000 kgf
//   D  (1500, 0, 0)-(1500, 300, 0)  column on W1 (one-sided wing wall 60 x 40), 25,000 kgf
//   E  (2000, 0, 0)-(2000, 300, 0)  column on SW1 (the shear wall of the worked example), 80,000 kgf
//   X  (0, 0, 0)-(500, 300, 0)      beam-column brace on B1, which the file without braces leaves
//                                   out (it has no record there, and the elements after it move up)
//   S  (500, 0, 0)-(1000, 300, 0)   truss brace on BW1 (brick wall t 20, confined on four sides):
//                                   W = 500, H = 300
// A and B carry equal loads and the beam joins them, so each column carries its own load (less
// the little the beam takes from the zone's stiffening). The force group "FG" holds all seven
// members. In the file without braces the element numbers are AB 1, A 2, B 3, C 4, D 5, E 6, S 7.
struct SchoolFrame {
    LineElement *A = nullptr, *B = nullptr, *AB = nullptr, *C = nullptr, *D = nullptr, *E = nullptr, *X = nullptr,
                *S = nullptr;
    SectionFlyweight *C1 = nullptr, *B1 = nullptr, *CC1 = nullptr, *W1 = nullptr, *SW1 = nullptr, *BW1 = nullptr;
    static constexpr std::int64_t ElementCount = 7;

    // The element's place in the element result files of the run without braces (0-based).
    std::int64_t Index(const LineElement* e) const
    {
        const LineElement* order[] = {AB, A, B, C, D, E, S};
        for (std::int64_t k = 0; k < ElementCount; ++k)
            if (order[k] == e) return k;
        return -1;
    }

    static void Detail(float& fyl, float& fyt, float& hoop, std::int32_t& legs, float& spacing, float& cover)
    {
        fyl = 4200.0f;
        fyt = 2800.0f;
        hoop = 3.0f;
        legs = 2;
        spacing = 15.0f;
        cover = 4.0f;
    }

    template <class S>
    static S* Listed(S* section)
    {
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(section));
        return section;
    }

    void Build()
    {
        UnitControlCenter::Instance()->Read("kgf", "cm");
        auto* c1 = Listed(new RCRectangularSection("C1", 40, 40, 210));
        Detail(c1->fyl, c1->fyt, c1->hoop, c1->num_hoop, c1->spacing, c1->cover);
        for (float top : {6.0f, 34.0f})
            for (float left : {6.0f, 20.0f, 34.0f}) c1->AddRebar(Rebar("#8", top, left, 4200.0f));
        auto* b1 = Listed(new RCRectangularSection("B1", 50, 30, 280));
        Detail(b1->fyl, b1->fyt, b1->hoop, b1->num_hoop, b1->spacing, b1->cover);
        for (float top : {6.0f, 44.0f})
            for (float left : {6.0f, 15.0f, 24.0f}) b1->AddRebar(Rebar("#8", top, left, 4200.0f));
        auto* cc1 = Listed(new RCCIRCLESection("CC1", 40, 210));
        Detail(cc1->fyl, cc1->fyt, cc1->hoop, cc1->num_hoop, cc1->spacing, cc1->cover);
        for (const auto& [top, left] :
             std::vector<std::pair<float, float>>{{6, 20}, {34, 20}, {13, 8}, {13, 32}, {27, 8}, {27, 32}})
            cc1->AddRebar(Rebar("#8", top, left, 4200.0f));
        auto* w1 = Listed(new RCSWSection("W1", 60, 40, 15, 20, 280, 1));
        Detail(w1->fyl, w1->fyt, w1->hoop, w1->num_hoop, w1->spacing, w1->cover);
        for (float left : {6.0f, 14.0f}) {
            w1->AddRebar(Rebar("#8", 6.0f, left, 4200.0f));
            w1->AddRebar(Rebar("#8", 54.0f, left, 4200.0f));
        }
        SectionFlyweight* sw1 = ExampleShearWall("SW1").release();
        Listed(sw1);
        auto* bw1 = Listed(new RCBRICKWALLSection("BW1", 20, 100, 200, 0, 1, 4, 0, 0));
        C1 = c1;
        B1 = b1;
        CC1 = cc1;
        W1 = w1;
        SW1 = sw1;
        BW1 = bw1;

        LoadCaseFactory::Instance()->AddLoadCase("DL");
        LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
        const auto column = [&](float x, SectionFlyweight* section, double load) {
            Node* base = At(x, 0, 0);
            Node* top = At(x, 300, 0);
            base->dofFlags.assign({-1, -1, -1, -1, -1, -1});
            base->UpdateRestraintType();
            top->SetNodalLoad(dl, {0, -load, 0, 0, 0, 0});
            return Member(kBeamColumn, base, top, section);
        };
        A = column(0, c1, 30000);
        B = column(500, c1, 30000);
        B->angle = 90.0f;
        auto* topZone = new REZ("Z_TOP", {0, 0, 0}, {0, 25, 0});
        EXPECT_TRUE(REZFactory::Instance()->Add(topZone));
        B->SetRigidEndZone(topZone);
        AB = Member(kBeamColumn, A->nodeJ, B->nodeJ, b1);
        auto* beamZone = new REZ("Z_BEAM", {20, 0, 0}, {20, 0, 0});
        EXPECT_TRUE(REZFactory::Instance()->Add(beamZone));
        AB->SetRigidEndZone(beamZone);
        C = column(1000, cc1, 20000);
        D = column(1500, w1, 25000);
        E = column(2000, sw1, 80000);
        X = Member(kBeamColumn, A->nodeI, B->nodeJ, b1);
        S = Member(kTruss, B->nodeI, C->nodeJ, bw1);

        auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
        gravity->name = "G";
        gravity->patternFactors["DL"] = 1.0F;
        EXPECT_TRUE(AnalysisFactory::Instance()->Add(std::move(gravity)));

        ForceGpDB::Instance()->AddGroup("FG");
        AbsGroup* group = ForceGpDB::Instance()->FindGroup("FG");
        for (LineElement* e : {A, B, AB, C, D, E, S}) e->SetForceGroup(group);
    }

    // The axial force (kgf, compression positive) the run's last element output step holds for
    // the element, read straight from the result files.
    double EngineCompression(const EngineRun& run, const LineElement* e) const
    {
        Format::StepFileReader reader = Format::StepFileReader::Elements(run.modelPath, ElementCount);
        std::vector<double> record(Format::ElementRecord::kDoubles);
        EXPECT_GT(reader.Steps(), 0);
        const Format::ReadStatus status = reader.Read(reader.Steps() - 1, Index(e), record.data());
        if (!status) ADD_FAILURE() << status.Message();
        const int field =
            e->kind == kBeamColumn ? Format::BeamColumnRecord::Force(8) : Format::TrussRecord::kAxialForce;
        return -record[static_cast<std::size_t>(field)];
    }

private:
    Node* At(float x, float y, float z)
    {
        return NodeDB::Instance()->AdoptNode(std::make_unique<Node>(++nodes, x, y, z));
    }
    static LineElement* Member(ElementType kind, Node* i, Node* j, SectionFlyweight* section)
    {
        LineElement* e = ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kind, i, j));
        e->SetSection(section);
        return e;
    }

    int nodes = 0;
};
