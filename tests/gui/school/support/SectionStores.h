#pragma once

#include "records/MaterialFlyweightFactory.h"
#include "records/SectionFlyweightFactory.h"

#include <gtest/gtest.h>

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
