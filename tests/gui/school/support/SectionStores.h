#pragma once

#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "school/HingeMaterials.h"
#include "school/support/ReportCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A test of the school-building sections that starts and ends with the section and material
// stores empty, so the hinge materials a section finds or makes are its own.
class EmptySectionStoresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SectionFlyweightFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
    }
    void TearDown() override { SetUp(); }
};

// The nine hinge materials a new section of f'c 280 finds none of and makes under its tag, each
// set into its slot, in kgf and cm: Fracture02 where `fracture` says so (Ei = 15000 sqrt(280),
// fy 280, Nu 0.2, Ufac 1 and the elastic backbone), Elastic elsewhere (E, Nu 0.2).
inline void ExpectNewHingeMaterials280(const SectionFlyweight& section, const std::vector<bool>& fracture)
{
    constexpr double Ec280 = 250998.0;  // 15000 sqrt(280)
    const std::vector<double> fractureParameters{Ec280, 280, 0.2,  1,    100,  100,  200,  200,  300,  300,
                                                 400,   400, -100, -100, -200, -200, -300, -300, -400, -400};
    const std::vector<double> elasticParameters{Ec280, 0.2};
    ASSERT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 9u);
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i) {
        const auto slot = static_cast<SectionFlyweight::HingeSlot>(i);
        const std::string name = HingeMaterials::Name(section.GetTag(), slot);
        SCOPED_TRACE(name);
        MaterialFlyweight* material = MaterialFlyweightFactory::Instance()->Find(name);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(section.GetHingeMaterial(slot), material);
        EXPECT_EQ(material->GetTypeWord(), fracture[i] ? "Fracture02" : "Elastic");
        ReportCheck::ExpectNear(material->GetParameters(), fracture[i] ? fractureParameters : elasticParameters, 1e-6);
        ASSERT_NE(material->GetForceUnit(), nullptr);
        ASSERT_NE(material->GetLengthUnit(), nullptr);
        EXPECT_EQ(material->GetForceUnit()->symbol, "kgf");
        EXPECT_EQ(material->GetLengthUnit()->symbol, "cm");
    }
}
