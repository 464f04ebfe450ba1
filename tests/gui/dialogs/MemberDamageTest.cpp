// The member damage along a push-over as the ground-acceleration window scans it: element results
// written through the format library's writer, hinges of known laws entering their descending
// segments at known steps.
#include "dialogs/MemberDamage.h"

#include "Format/ElementLayouts.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "results/support/ResultFileFixture.h"
#include "school/HingeMaterials.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCRectangularSection.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using Format::BeamColumnRecord;
using Format::TrussRecord;
using Slot = SectionFlyweight::HingeSlot;
using Damage = std::map<int, std::vector<std::string>>;

// Points B to E of both sides as (deformation, force) in yield units: the negative side the
// mirror of the positive one unless given.
std::array<double, 16> Backbone(const std::array<double, 8>& positive, const std::array<double, 8>& negative)
{
    std::array<double, 16> points{};
    for (std::size_t k = 0; k < 8; ++k) {
        points[k] = positive[k];
        points[8 + k] = -negative[k];
    }
    return points;
}
std::array<double, 16> Backbone(const std::array<double, 8>& both) { return Backbone(both, both); }

void SetBackbone(SectionFlyweight& section, Slot slot, const std::array<double, 16>& points)
{
    ASSERT_EQ(HingeMaterials::WriteFractureParameters(section.GetHingeMaterial(slot), HingeMaterials::Bx, points),
              HingeMaterials::WriteResult::Written);
}

class MemberDamageScanTest : public ResultFileFixture {
protected:
    void SetUp() override
    {
        ResultFileFixture::SetUp();
        ClearRecords();
    }
    void TearDown() override
    {
        ResultFileFixture::TearDown();
        ClearRecords();
    }
    static void ClearRecords()
    {
        SectionFlyweightFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
    }

    // C1 and C2: RC columns (C2's hinges elastic); W4 and W3: brick-wall struts confined on four
    // and on three sides. Element numbers 1 to 4.
    void BuildModel()
    {
        Node* n1 = AddNode(1, 0, 0, 0);
        Node* n2 = AddNode(2, 0, 300, 0);
        Node* n3 = AddNode(3, 400, 0, 0);
        Node* n4 = AddNode(4, 400, 300, 0);
        auto* column = new RCRectangularSection("COL", 50, 40, 210);
        auto* elastic = new RCRectangularSection("ELA", 50, 40, 210);
        auto* wall4 = new RCBRICKWALLSection("BW4", 20, 100, 200, 0, 1, 4, 0, 0);
        auto* wall3 = new RCBRICKWALLSection("BW3", 20, 100, 200, 0, 1, 3, 0, 0);
        for (SectionFlyweight* s : std::initializer_list<SectionFlyweight*>{column, elastic, wall4, wall3})
            ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(s));
        // Mz_i softens on C-D (segment 2); Vy_i drops right after yield (B-C); My_i rises through
        // E on the positive side but drops on C-D on the negative side.
        SetBackbone(*column, SectionFlyweight::MzI, Backbone({1, 1, 3, 1.2, 3.5, 0.4, 8, 0.4}));
        SetBackbone(*column, SectionFlyweight::VyI, Backbone({1, 1, 1.5, 0.5, 4, 0.5, 6, 0.2}));
        SetBackbone(*column, SectionFlyweight::MyI,
                    Backbone({1, 1, 2, 1.1, 3, 1.2, 4, 1.3}, {1, 1, 2, 1.1, 2.5, 0.6, 4, 0.6}));
        SetBackbone(*wall4, SectionFlyweight::PT, Backbone({1, 1, 2, 0.4, 3, 0.4, 3, 0}));
        SetBackbone(*wall3, SectionFlyweight::PT, Backbone({1, 1, 2, 0.4, 3, 0.4, 3, 0}));

        const auto member = [](LineElement* e, SectionFlyweight* section, const char* name) {
            e->SetSection(section);
            e->name = name;
        };
        member(AddLine(kBeamColumn, n1, n2, 1), column, "C1");
        member(AddLine(kBeamColumn, n3, n4, 2), elastic, "C2");
        member(AddLine(kTruss, n1, n4, 3), wall4, "W4");
        member(AddLine(kTruss, n3, n2, 4), wall3, "W3");
        ASSERT_EQ(ElementDB::Instance()->columns.size(), 2u);
        ASSERT_EQ(ElementDB::Instance()->braces.size(), 2u);
        ASSERT_EQ(ElementDB::Instance()->GetElementCount(), 4);
    }

    // Four element output steps (0-based s): (element number, field) -> value at each step.
    void WriteRun(const std::map<std::pair<int, int>, std::array<double, 4>>& values)
    {
        const std::int32_t totals[4] = {4, 4, 0, 0};
        WriteBytes(base + ".BRINEL", totals, sizeof totals);
        WriteSteps(base + ".showElem1", 4, 4, Format::ElementRecord::kDoubles, [&](int s, int o, int v) {
            if (v == 0) return static_cast<double>(s + 1);
            const auto found = values.find({o + 1, v});
            return found != values.end() ? found->second[static_cast<std::size_t>(s)] : 0.0;
        });
    }
};

TEST_F(MemberDamageScanTest, FirstDescendingSegmentOfEachSide)
{
    BuildModel();
    const SectionFlyweight* column = SectionFlyweightFactory::Instance()->Find("COL");
    const SectionFlyweight* elastic = SectionFlyweightFactory::Instance()->Find("ELA");
    const SectionFlyweight* wall = SectionFlyweightFactory::Instance()->Find("BW4");
    ASSERT_NE(column, nullptr);
    const struct {
        const SectionFlyweight* section;
        Slot slot;
        int positive, negative;
    } cases[] = {
        {column, SectionFlyweight::MzI, 2, 2},  {column, SectionFlyweight::VyI, 1, 1},
        {column, SectionFlyweight::MyI, 4, 2},   // past E only, on the positive side
        {elastic, SectionFlyweight::MzI, 4, 4},  // the elastic preset: only past E (400 yield units)
        {wall, SectionFlyweight::PT, 1, 1},     {wall, SectionFlyweight::MzI, 0, 0},  // an Elastic material
        {column, SectionFlyweight::VyJ, 0, 0},  // Elastic too: the shear hinge is the one at end i
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MemberDamageScan::FirstDescendingSegment(c.section->GetHingeMaterial(c.slot), 0), c.positive)
            << c.section->GetTag() << " " << c.slot;
        EXPECT_EQ(MemberDamageScan::FirstDescendingSegment(c.section->GetHingeMaterial(c.slot), 1), c.negative)
            << c.section->GetTag() << " " << c.slot;
    }
    EXPECT_EQ(MemberDamageScan::FirstDescendingSegment(nullptr, 0), 0);
}

// Steps 1 to 4 of the run: C1's Vy_i drops at step 2 on its negative side, its Mz_i enters C-D at
// step 3 and unloads at step 4 (still failed, once); its My_i on C-D of the positive side (which
// rises) never fails; C2's elastic Mz_i at D-E never fails; W4 drops at step 4; W3, confined on
// three sides, is not scanned.
TEST_F(MemberDamageScanTest, HingesFailAtTheStepTheyEnterTheirDescendingSegment)
{
    BuildModel();
    const auto code = [](int i) { return BeamColumnRecord::Code(i); };
    const auto force = [](int i) { return BeamColumnRecord::Force(i); };
    WriteRun({
        {{1, code(SectionFlyweight::MzI)}, {0, 1, 2, 6}},
        {{1, force(SectionFlyweight::MzI)}, {1e5, 3e6, 2e6, 1e6}},
        {{1, code(SectionFlyweight::VyI)}, {0, 1, 1, 2}},
        {{1, force(SectionFlyweight::VyI)}, {-100, -5000, -4000, -3000}},
        {{1, code(SectionFlyweight::MyI)}, {0, 1, 2, 3}},
        {{1, force(SectionFlyweight::MyI)}, {10, 2e6, 2.2e6, 2.4e6}},
        {{2, code(SectionFlyweight::MzI)}, {0, 1, 3, 3}},
        {{2, force(SectionFlyweight::MzI)}, {10, 1e6, 2e6, 3e6}},
        {{3, TrussRecord::kStateCode}, {0, 0, 0, 1}},
        {{3, TrussRecord::kAxialForce}, {-1000, -20000, -40000, -30000}},
        {{4, TrussRecord::kStateCode}, {1, 1, 2, 2}},
        {{4, TrussRecord::kAxialForce}, {-50000, -50000, -40000, -30000}},
    });

    // Five rows from (0, 0): row r is step r - 1. Four rows: row r is step r.
    const struct {
        int rows;
        bool origin;
        int shift;  // row of step s: s + shift
    } alignments[] = {{5, true, 1}, {4, false, 0}};
    for (const auto& a : alignments) {
        const MemberDamageScan::Result r = ScanMemberDamage(base, 700000, a.rows, a.origin);
        EXPECT_TRUE(r.matched) << r.message;
        EXPECT_EQ(r.message, "");
        EXPECT_EQ(r.firstFailureRow, 2 + a.shift);
        EXPECT_EQ(r.columnShear, (Damage{{2 + a.shift, {"C1 Vy_i"}}}));
        EXPECT_EQ(r.columnFlexure, (Damage{{3 + a.shift, {"C1 Mz_i"}}}));
        EXPECT_EQ(r.brickWall, (Damage{{4 + a.shift, {"W4"}}}));
    }
    EXPECT_TRUE(ui.messages.empty());
}

// Rows that match no alignment, or no results at all: nothing scanned, and why.
TEST_F(MemberDamageScanTest, RowsThatDoNotMatchTheStepsScanNothing)
{
    BuildModel();
    MemberDamageScan::Result none = ScanMemberDamage(base, 700000, 5, true);
    EXPECT_FALSE(none.matched);
    EXPECT_EQ(none.message,
              "There are no member results of a push-over beside the model: criterion [3] is not evaluated.");

    WriteRun({{{1, BeamColumnRecord::Code(SectionFlyweight::VyI)}, {1, 1, 1, 1}},
              {{1, BeamColumnRecord::Force(SectionFlyweight::VyI)}, {-1, -1, -1, -1}}});
    const struct {
        int rows;
        bool origin;
    } cases[] = {{3, true}, {5, false}, {6, true}, {0, true}};
    for (const auto& c : cases) {
        const MemberDamageScan::Result r = ScanMemberDamage(base, 700000, c.rows, c.origin);
        EXPECT_FALSE(r.matched) << c.rows;
        EXPECT_EQ(r.firstFailureRow, 0);
        EXPECT_TRUE(r.columnShear.empty());
        EXPECT_EQ(r.message, "The member results do not match the capacity curve (" + std::to_string(c.rows) +
                                 " rows, 4 element output steps of the push-over): criterion [3] is not evaluated.");
    }
}

}  // namespace
