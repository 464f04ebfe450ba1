/*
 * Checks how view plane entries are listed and applied, and how a bitmap is scaled to a printed
 * page. The view plane tests share singleton stores, so the fixture clears them and builds the
 * same small grid before each test, then clears them again afterwards. A test passes an entry text
 * to Apply, then reads the plane type and line number back from the stores to see whether the
 * choice took effect or was refused. The scaling test needs no stores and runs a table of sizes
 * through ScaleToPage.
 */
#include "model/ViewPlaneChoice.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/NodeDB.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A grid of 12 X lines, 2 Z lines and 3 story levels with one inclined plane "Roof".
class ViewPlaneChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        ConstraintDB::Instance()->Clear();
        // Set before the assertions below, because TearDown still runs after a fatal failure here
        // and dereferences this pointer.
        grid = GridDB::Instance();
        grid->Reset();
        std::vector<float> x;
        for (int i = 0; i < 12; ++i) x.push_back(5.0F * static_cast<float>(i));
        // Each key is the plane that the lines cut, not their axis: X lines are under YZ, story
        // levels (Y) under ZX and Z lines under XY. X runs from 0 to 55 in steps of 5.
        grid->gridLines = {{ViewPlaneYZ, x}, {ViewPlaneZX, {0, 3, 6}}, {ViewPlaneXY, {0, 4}}};
        auto plane = std::make_unique<InclinedPlane>("Roof", 1.0F, -1.0F, 0.0F, 0.0F);
        ASSERT_TRUE(plane->ClipToBox(0, 10, 0, 10, 0, 10));
        // Ownership passes to the grid here, so plane must not be used after this line.
        ASSERT_TRUE(grid->AddInclinedPlane(std::move(plane)));
        ElementDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
    }
    void TearDown() override
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        ConstraintDB::Instance()->Clear();
        grid->Reset();
    }

    GridDB* grid = nullptr;
};

TEST_F(ViewPlaneChoiceTest, EntriesListXThenZThenStoriesThenInclinedPlanes)
{
    Strings expected;
    for (int n = 1; n <= 12; ++n) expected.push_back("X - " + std::to_string(n));
    // Numbers in the entries count from 1 within each direction, while an inclined plane is listed
    // by its name.
    expected.insert(expected.end(), {"Z - 1", "Z - 2", "Y - 1", "Y - 2", "Y - 3", "IP - Roof"});
    EXPECT_EQ(ViewPlaneChoice::Entries(), expected);

    grid->gridLines.clear();
    // Inclined planes are held apart from the grid lines, so both must be emptied before the list
    // can be empty.
    grid->inclinedPlanes.clear();
    EXPECT_TRUE(ViewPlaneChoice::Entries().empty());
}

TEST_F(ViewPlaneChoiceTest, ChoosingAnEntrySetsThePlaneItNames)
{
    struct Case {
        std::string entry;
        std::string name;
        bool valid;
        int planeType;  // of the element store afterwards
        int line;
    };
    const Case cases[] = {
        {"X - 12", "12", true, ViewPlaneYZ, 12},
        {"Z - 2", "2", true, ViewPlaneXY, 2},
        {"Y - 3", "3", true, ViewPlaneZX, 3},
        {"Y - 4", "4", false, ViewPlaneXY, 1},  // no fourth level: nothing changes
        {"X - 0", "0", false, ViewPlaneXY, 1},
        {"X - ", "", false, ViewPlaneXY, 1},
        {"X - 1a", "1a", false, ViewPlaneXY, 1},
        {"IP - Roof", "Roof", true, ViewPlaneInclined, 1},
        {"IP - roof", "roof", false, ViewPlaneXY, 1},
        {"Plane", "", true, ViewPlaneXY, 1},  // another form: no plane change
        {"", "", true, ViewPlaneXY, 1},
    };
    for (const Case& c : cases) {
        ElementDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
        ConstraintDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
        grid->SetViewPlaneType(ViewPlaneXY);
        const ViewPlaneChoice::Outcome outcome = ViewPlaneChoice::Apply(c.entry);
        EXPECT_EQ(outcome.name, c.name) << c.entry;
        EXPECT_EQ(outcome.valid, c.valid) << c.entry;
        EXPECT_EQ(ElementDB::Instance()->GetViewPlaneType(), c.planeType) << c.entry;
        EXPECT_EQ(ElementDB::Instance()->gridLineNumber, c.line) << c.entry;
        EXPECT_EQ(static_cast<int>(grid->viewPlaneType), c.planeType) << c.entry;
    }
}

TEST_F(ViewPlaneChoiceTest, AStoryLevelLostByTheGridIsNoLongerChosen)
{
    ASSERT_TRUE(ViewPlaneChoice::Apply("Y - 3").valid);
    EXPECT_EQ(ElementDB::Instance()->GetViewPlaneType(), ViewPlaneZX);
    EXPECT_EQ(ElementDB::Instance()->gridLineNumber, 3);
    ElementDB::Instance()->SetViewPlane(ViewPlaneXY, 2);
    grid->gridLines[ViewPlaneZX] = {0, 3};
    EXPECT_FALSE(ViewPlaneChoice::Apply("Y - 3").valid);
    EXPECT_EQ(ElementDB::Instance()->GetViewPlaneType(), ViewPlaneXY);
    EXPECT_EQ(ElementDB::Instance()->gridLineNumber, 2);
}

TEST(PrintScalingTest, TheLongerSideFillsThePage)
{
    struct Case {
        int bitmapWidth, bitmapHeight, pageWidth, pageHeight;
        int width, height;
    };
    // The side that fills the page is the one that keeps the other within it. For 600x800 on
    // 4800x6600, full height would need a width of 600 * 6600 / 800 = 4950, which is too wide, so
    // the width is 4800 and the height 800 * 4800 / 600 = 6400. A zero bitmap or page width gives
    // 0x0.
    const Case cases[] = {
        {1920, 1080, 4800, 6600, 4800, 2700},           // landscape screen: page width
        {1000, 1000, 4800, 4000, 4000, 4000},           // square: page height
        {600, 800, 6000, 6600, 4950, 6600},             // portrait: page height
        {1000, 1000, 4800, 6600, 4800, 4800},           // square on a narrower page: page width
        {600, 800, 4800, 6600, 4800, 6400},             // the page height would print it wider than the page
        {1920, 1080, 6600, 3000, 5333, 3000},           // the page width would print it higher than the page
        {3, 2, 100, 100, 100, 66},                      // integer division truncates
        {30000, 20000, 100000, 100000, 100000, 66666},  // no overflow of the product
        {0, 1080, 4800, 6600, 0, 0},
        {1920, 1080, 0, 6600, 0, 0},
    };
    for (const Case& c : cases) {
        const PrintedSize size = ScaleToPage(c.bitmapWidth, c.bitmapHeight, c.pageWidth, c.pageHeight);
        EXPECT_EQ(size.width, c.width) << c.bitmapWidth << "x" << c.bitmapHeight;
        EXPECT_EQ(size.height, c.height) << c.bitmapWidth << "x" << c.bitmapHeight;
    }
}

}  // namespace
