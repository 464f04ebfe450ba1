// The frame members and floor areas of a foreign text model: hand-written models of the data
// folder (elems_*.s2k) read whole by the foreign reader, and the members, zones, lists, areas and
// running counts checked against values worked out by hand from the joints of each file (a file
// point (X, Y, Z) is the model point (X, Z, -Y)).
#include "files/ReadSAP7XX.h"
#include "files/support/ReaderTestSupport.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/support/RecordingUi.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweight.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string DataFile(const std::string& name)
{
    return (std::filesystem::path(TestPaths::GoldenModel()).parent_path() / name).string();
}

class ReadSAP7XXElements : public ReaderFileTest {
protected:
    ReadResult Import(const std::string& path)
    {
        reader = std::make_unique<ReadSAP7XX>();
        return reader->ReadFile(path);
    }

    // The records passed over, as "line <n>: <why>".
    std::vector<std::string> PassedOver() const
    {
        std::vector<std::string> records;
        for (const auto& record : reader->PassedOver())
            records.push_back("line " + std::to_string(record.fileLine) + ": " + record.what);
        return records;
    }

    static LineElement* Member(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    // The list of the element store that holds the member: "BEAM", "COLUMN", "BRACE" or "".
    static std::string ListOf(const LineElement* member)
    {
        const ElementDB* store = ElementDB::Instance();
        const auto holds = [member](const std::vector<LineElement*>& list) {
            return std::find(list.begin(), list.end(), member) != list.end();
        };
        return holds(store->beams) ? "BEAM" : holds(store->columns) ? "COLUMN" : holds(store->braces) ? "BRACE" : "";
    }

    static std::vector<std::string> Corners(const AREA* area)
    {
        std::vector<std::string> names;
        for (const Node* node : area->corners) names.push_back(node == nullptr ? "" : node->name);
        return names;
    }

    RecordingUi ui;
    std::unique_ptr<ReadSAP7XX> reader;
};

using Vec = std::array<double, 3>;

void ExpectVector(const std::vector<double>& actual, const Vec& expected, const char* what)
{
    ASSERT_EQ(actual.size(), 3U) << what;
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], 1e-4 * std::max(1.0, std::fabs(expected[k]))) << what << " axis " << k;
}

// ---------------------------------------------------------------------------------------------
// Members

TEST_F(ReadSAP7XXElements, MembersTakeTheirSectionAngleZoneAndList)
{
    // Joints (model points): 1 (0, 0, 0), 2 (300, 0, 0), 3 (0, 400, 0), 4 (300, 0.005, 200),
    // 5 (300, 400, 0).
    struct Case {
        const char* name;
        const char* nodeI;
        const char* nodeJ;
        const char* section;  // "" for none
        float angle;
        const char* list;
        std::optional<std::pair<Vec, Vec>> zone;  // end-I and end-J vectors
    };
    const double d1 = 10.0 / std::sqrt(300.0 * 300.0 + 0.005 * 0.005 + 200.0 * 200.0);
    const Case cases[] = {
        // IOFF=30 along X: the whole length on X.
        {"E5", "1", "2", "B1", 0.0F, "BEAM", std::pair<Vec, Vec>{{30, 0, 0}, {0, 0, 0}}},
        // JOFF=50 from (300, 0, 0) to (0, 400, 0): the projections 3:4 of 50, both positive.
        {"E20", "2", "3", "B1", 15.0F, "BRACE", std::pair<Vec, Vec>{{0, 0, 0}, {30, 40, 0}}},
        // Both offsets 0: no zone.
        {"7", "1", "3", "B1", 0.0F, "COLUMN", std::nullopt},
        // Ends 0.005 apart in height, diagonal in plan: a beam. IOFF twice, the later (10)
        // counts; "JOFF=" without a value is no offset; no section of the tag.
        {"D1", "1", "4", "", -30.0F, "BEAM", std::pair<Vec, Vec>{{300 * d1, 0.005 * d1, 200 * d1}, {0, 0, 0}}},
        // A vertical member; "ioff=" in small letters is no key.
        {"C2", "2", "5", "B1", 90.0F, "COLUMN", std::pair<Vec, Vec>{{0, 20, 0}, {0, 0, 0}}},
    };

    const ReadResult result = Import(DataFile("elems_frames.s2k"));
    ASSERT_TRUE(result.completed) << result.message;
    EXPECT_TRUE(reader->PassedOver().empty()) << reader->PassedOverText("elems_frames.s2k");
    const ElementDB* store = ElementDB::Instance();
    EXPECT_EQ(store->beams.size() + store->columns.size() + store->braces.size(), std::size(cases));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineElement* member = Member(c.name);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->kind, kBeamColumn);
        ASSERT_NE(member->nodeI, nullptr);
        ASSERT_NE(member->nodeJ, nullptr);
        EXPECT_EQ(member->nodeI->name, c.nodeI);
        EXPECT_EQ(member->nodeJ->name, c.nodeJ);
        EXPECT_EQ(member->section == nullptr ? "" : member->section->GetTag(), c.section);
        EXPECT_FLOAT_EQ(member->angle, c.angle);
        EXPECT_EQ(ListOf(member), c.list);
        REZ* zone = REZFactory::Instance()->Find(std::string(c.name) + "_REZ");
        if (!c.zone) {
            EXPECT_EQ(member->rigidEndZone, nullptr);
            EXPECT_EQ(zone, nullptr);
            continue;
        }
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(member->rigidEndZone, zone);
        ExpectVector(zone->offsetI, c.zone->first, "end I");
        ExpectVector(zone->offsetJ, c.zone->second, "end J");
    }
    // Nothing but beam-columns comes of a foreign model.
    EXPECT_TRUE(store->panels.empty());
    EXPECT_TRUE(store->joints.empty());
}

TEST_F(ReadSAP7XXElements, RunningCountsNumberTheMembersDrawnLater)
{
    struct Case {
        const char* file;
        std::uint32_t count;  // of line elements: "E" + count + 1 is the next member's name
    };
    const Case cases[] = {
        // Labels E5, E20, 7, D1, C2 and a continuation line: E20 raises the six lines to 20.
        {"elems_frames.s2k", 20},
        // E12A and E name no number, E2 is below the four lines, and E-4 names no member the
        // user could draw: the count stays at the four lines.
        {"elems_frames_names.s2k", 4},
        // Lines passed over still count: six data lines.
        {"elems_frames_faults.s2k", 6},
        // No FRAME table.
        {"elems_shells.s2k", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ClearStores();
        ElementDB::Instance()->Clear();
        LineElement::serialCount = 99;
        PanelElement::panelCount = 99;
        JointElement::jointCount = 99;
        ASSERT_TRUE(Import(DataFile(c.file)).completed);
        EXPECT_EQ(LineElement::serialCount, c.count);
        EXPECT_EQ(PanelElement::panelCount, 0);
        EXPECT_EQ(JointElement::jointCount, 0);

        // A member the user draws now takes the next name, which no imported member has.
        Node* a = NodeDB::Instance()->FindNode("1");
        Node* b = NodeDB::Instance()->FindNode("2");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        const LineElement drawn(kBeamColumn, a, b);
        EXPECT_EQ(drawn.name, "E" + std::to_string(c.count + 1));
        EXPECT_EQ(Member(drawn.name), nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Lines that cannot be taken

TEST_F(ReadSAP7XXElements, UnusableFrameLinesArePassedOverAndNamed)
{
    // Joints 1 (0, 0, 0), 2 and 3 both at (4, 0, 0); the FRAME lines are lines 8 to 13.
    const ReadResult result = Import(DataFile("elems_frames_faults.s2k"));
    ASSERT_TRUE(result.completed) << result.message;
    const std::vector<std::string> expected = {
        "line 8: FRAME F1: fewer than 6 items",
        "line 9: FRAME F2: joint 9 does not exist",
        "line 10: FRAME F3: the element has no length; its end offsets are not imported",
        "line 12: FRAME F4: the label is used by an element before",
    };
    EXPECT_EQ(PassedOver(), expected);
    // The main window's one message names the file and every line.
    const std::string text = reader->PassedOverText("faults.s2k");
    EXPECT_NE(text.find("faults.s2k"), std::string::npos);
    for (const std::string& record : expected) EXPECT_NE(text.find(record), std::string::npos) << text;

    struct Case {
        const char* name;
        bool made;
    };
    for (const Case& c : {Case{"F1", false}, Case{"F2", false}, Case{"F3", true}, Case{"F4", true}, Case{"F5", true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Member(c.name) != nullptr, c.made);
    }
    // The zero-length member stands without a zone.
    EXPECT_EQ(Member("F3")->rigidEndZone, nullptr);
    EXPECT_EQ(REZFactory::Instance()->Find("F3_REZ"), nullptr);
    // The first F4 stays as its line gave it (1 to 2, JOFF=0.3 along X); the second changed nothing.
    LineElement* f4 = Member("F4");
    EXPECT_EQ(f4->nodeI->name, "1");
    EXPECT_EQ(f4->nodeJ->name, "2");
    ASSERT_NE(f4->rigidEndZone, nullptr);
    ExpectVector(f4->rigidEndZone->offsetI, {0, 0, 0}, "end I");
    ExpectVector(f4->rigidEndZone->offsetJ, {0.3, 0, 0}, "end J");
    const ElementDB* store = ElementDB::Instance();
    EXPECT_EQ(store->beams.size() + store->columns.size() + store->braces.size(), 3U);
    // Nothing was asked or shown during the read itself.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReadSAP7XXElements, AnAngleThatIsNoNumberStopsTheReadAtItsLine)
{
    const ReadResult result = Import(DataFile("elems_frames_bad_angle.s2k"));
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.failedStep, "ReadElementDB");
    EXPECT_NE(result.message.find("line 8"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("1x5"), std::string::npos) << result.message;
    // The failing line left no element behind.
    EXPECT_EQ(Member("F2"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Shells

TEST_F(ReadSAP7XXElements, ShellsBecomeAreasOnTheirFourJoints)
{
    const ReadResult result = Import(DataFile("elems_shells.s2k"));
    ASSERT_TRUE(result.completed) << result.message;

    struct Case {
        const char* name;
        std::vector<std::string> corners;
    };
    const Case cases[] = {
        // Joints 1, 2, 3, 4: the corners 1, 2, 4, 3.
        {"AREA_1", {"1", "2", "4", "3"}},
        // A joint named twice stands at two corners.
        {"AREA_4", {"1", "2", "4", "2"}},
        // The second shell labelled 1 (joints 4, 3, 2, 1) gives a second area of the name.
        {"AREA_1", {"4", "3", "1", "2"}},
        {"AREA_7", {"1", "2", "4", "3"}},
        {"AREA_8", {"1", "2", "4", "3"}},
        {"AREA_9", {"1", "2", "4", "3"}},
    };
    const std::vector<AREA*>& areas = ElementDB::Instance()->areas;
    ASSERT_EQ(areas.size(), std::size(cases));
    for (std::size_t k = 0; k < areas.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(areas[k]->name, cases[k].name);
        EXPECT_EQ(Corners(areas[k]), cases[k].corners);
    }
    // A shell on three joints (2) and one on a joint the file lacks (3) give nothing, silently;
    // the line of four tokens (5) is named.
    EXPECT_EQ(PassedOver(), std::vector<std::string>{"line 16: SHELL 5: fewer than 5 items"});
    EXPECT_TRUE(ui.messages.empty());

    // Ten data lines and the header: the next area drawn is A_12.
    EXPECT_EQ(AREA::count, 11);
    Node* const* corners = areas[0]->corners.data();
    const AREA drawn(corners[0], corners[1], corners[2], corners[3]);
    EXPECT_EQ(drawn.name, "A_12");
    // A foreign model brings no analysis case and no element but beam-columns.
    EXPECT_TRUE(ElementDB::Instance()->panels.empty());
    EXPECT_TRUE(ElementDB::Instance()->joints.empty());
}

TEST_F(ReadSAP7XXElements, AShellTableOfItsHeaderAloneLeavesTheAreaCount)
{
    const std::string head = "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN\nJOINT\n  1  X=0  Y=0  Z=0\n";
    struct Case {
        const char* what;
        std::string tables;
    };
    const Case cases[] = {
        {"header alone", "SHELL\nEND\n"},
        {"no table", "END\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementDB::Instance()->Clear();
        ASSERT_TRUE(Import(WriteFile("shells.s2k", head + c.tables)).completed);
        EXPECT_EQ(AREA::count, 0);
        EXPECT_TRUE(ElementDB::Instance()->areas.empty());
    }
}

}  // namespace
