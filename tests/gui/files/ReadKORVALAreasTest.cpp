/*
 * Checks how GUI_AREA and GUI_AREA_LOAD records become areas, their loads and the load cases that
 * list them. Each test reads a short body and looks at ElementDB, LoadCaseFactory and the error
 * log. An area refers to nodes by name and a load refers to an area by name, so the bodies put
 * areas before their loads. Records that name too few or too many nodes, or an unknown area, are
 * logged and passed over, while a load value that is not a number ends the read.
 */
#include "files/support/ElementReaderFixture.h"
#include "model/AREA.h"
#include "model/LoadCaseFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ReadKORVALAreas : public ElementReaderFixture {
protected:
    static AREA* Area(const std::string& name) { return ElementDB::Instance()->FindAreaByName(name); }
    // Corner order is kept, since it sets the outline of the area. A null corner gives an empty
    // name, so the comparison fails instead of the test crashing.
    static std::vector<std::string> CornerNames(const AREA* area)
    {
        std::vector<std::string> names;
        for (const Node* node : area->corners) names.push_back(node == nullptr ? "" : node->name);
        return names;
    }
};

TEST_F(ReadKORVALAreas, AreaAndItsLoadAsWritten)
{
    ASSERT_TRUE(Read("GUI_AREA  A_1  18  N1  N2  N4  N3  \n"
                     "GUI_AREA_LOAD  A_1  DL  0.25  \n"
                     "GUI_AREA_LOAD  A_1  LL  -1.5e-3  \n")
                    .completed);
    AREA* a = Area("A_1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(CornerNames(a), (std::vector<std::string>{"N1", "N2", "N4", "N3"}));
    // The whole map is compared, so a load under an unexpected case fails too.
    EXPECT_EQ(a->loads, (std::map<std::string, float>{{"DL", 0.25F}, {"LL", -1.5e-3F}}));
    // The load cases exist and list the area.
    LoadCase* dl = LoadCaseFactory::Instance()->LookUp("DL");
    ASSERT_NE(dl, nullptr);
    EXPECT_EQ(dl->areas, std::vector<AREA*>{a});
    EXPECT_TRUE(reader.ErrorLog().empty());
}

// Only names that match a node count, and exactly four must match: A_1 names five, loses N9 and is
// accepted, while A_3 names five that all exist and is refused.
TEST_F(ReadKORVALAreas, CornersAreTheNodesFoundInTokenOrder)
{
    const ReadResult result = Read("GUI_AREA  A_1  18  N1  N2  N9  N4  N3  \n"   // one of five missing
                                   "GUI_AREA  A_2  18  N1  N2  N9  N4  \n"       // three exist
                                   "GUI_AREA  A_3  18  N1  N2  N3  N4  N1a  \n"  // five exist
                                   "GUI_AREA  A_4\n");
    ASSERT_TRUE(result.completed);
    ASSERT_NE(Area("A_1"), nullptr);
    EXPECT_EQ(CornerNames(Area("A_1")), (std::vector<std::string>{"N1", "N2", "N4", "N3"}));
    EXPECT_EQ(Area("A_2"), nullptr);
    EXPECT_EQ(Area("A_3"), nullptr);
    EXPECT_EQ(Area("A_4"), nullptr);
    EXPECT_EQ(ElementDB::Instance()->areas.size(), 1u);
    // The index counts from 0 after the title, so the two unit lines take 0 and 1, and A_2, second
    // in the body, is 3. The N9 dropped from A_1 leaves no entry here.
    const std::vector<std::string> expected = {"INDEX = [3]:GUI_AREA names 3 existing nodes, not 4!",
                                               "INDEX = [4]:GUI_AREA names 5 existing nodes, not 4!",
                                               "INDEX = [5]:GUI_AREA names 0 existing nodes, not 4!"};
    EXPECT_EQ(result.errorLog.at("Read_GUI_AREA()"), expected);
}

TEST_F(ReadKORVALAreas, NextAreaNeverTakesTheNameOfOneRead)
{
    struct Case {
        const char* body;
        const char* next;
    };
    // With A_1 and A_7 the highest number decides, giving A_8. Lobby and A_x carry no number, yet
    // the three areas read still lead to A_4, not A_2.
    const Case cases[] = {
        {"", "A_1"},
        {"GUI_AREA  A_1  18  N1  N2  N4  N3  \n"
         "GUI_AREA  A_7  18  N1  N2  N4  N3  \n",
         "A_8"},
        {"GUI_AREA  A_1  18  N1  N2  N4  N3  \n"
         "GUI_AREA  Lobby  18  N1  N2  N4  N3  \n"
         "GUI_AREA  A_x  18  N1  N2  N4  N3  \n",
         "A_4"},
    };
    for (const Case& c : cases) {
        ElementDB::Instance()->Clear();
        // A leftover count of 99 shows that the read sets the count itself; otherwise the empty
        // body could not lead to A_1.
        AREA::SetCount(99);
        ReadKORVAL fresh;
        ASSERT_TRUE(
            fresh.ReadFile(WriteFile("a.ipt", std::string("KORVAL\nT\nkN\nm\n") + c.body + "STOP\n")).completed);
        Node* n1 = NodeDB::Instance()->FindNode("N1");
        Node* n2 = NodeDB::Instance()->FindNode("N2");
        Node* n3 = NodeDB::Instance()->FindNode("N3");
        Node* n4 = NodeDB::Instance()->FindNode("N4");
        const AREA next(n1, n2, n4, n3);
        EXPECT_EQ(next.name, c.next) << c.body;
    }
}

TEST_F(ReadKORVALAreas, LoadsOfOneAreaAndCaseAddUp)
{
    ASSERT_TRUE(Read("GUI_AREA  A_1  18  N1  N2  N4  N3  \n"
                     "GUI_AREA_LOAD  A_1  DL  2  \n"
                     "GUI_AREA_LOAD  A_1  DL  3  \n")
                    .completed);
    // 2 + 3 = 5: a repeated record adds to the load and does not replace it.
    EXPECT_EQ(Area("A_1")->loads, (std::map<std::string, float>{{"DL", 5.0F}}));
}

TEST_F(ReadKORVALAreas, LoadRecordsThatCannotBeReadAreSkippedAndLogged)
{
    const ReadResult result = Read("GUI_AREA  A_1  18  N1  N2  N4  N3  \n"
                                   "GUI_AREA_LOAD  A_1  DL\n"
                                   "GUI_AREA_LOAD  A_9  DL  1  \n"
                                   "GUI_AREA_LOAD  A_1  LL  4  \n");
    ASSERT_TRUE(result.completed);
    // The LL record after the two bad ones is still applied.
    EXPECT_EQ(Area("A_1")->loads, (std::map<std::string, float>{{"LL", 4.0F}}));
    const std::vector<std::string> expected = {"INDEX = [3]:GUI_AREA_LOAD is lack!",
                                               "INDEX = [4]:AREA A_9 doesn't exist!"};
    EXPECT_EQ(result.errorLog.at("Read_GUI_AREA_LOAD()"), expected);
}

TEST_F(ReadKORVALAreas, LoadValueThatIsNotANumberStopsTheRead)
{
    const ReadResult result = Read("GUI_AREA  A_1  18  N1  N2  N4  N3  \n"
                                   "GUI_AREA_LOAD  A_1  DL  heavy  \n");
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.failedStep, "Read_GUI_AREA_LOAD");
    // This line number counts from 1 over the whole file, so the second body line is 6 here, where
    // the log's index would be 3.
    EXPECT_NE(result.message.find("line 6: GUI_AREA_LOAD A_1 DL heavy"), std::string::npos) << result.message;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], result.message);
}

TEST_F(ReadKORVALAreas, CommaDecimalLocaleChangesNothing)
{
    // Must stand before the read: number parsing that followed such a locale would stop at the
    // point and take 0.25 as 0.
    const CommaDecimalLocale comma;
    ASSERT_TRUE(Read("GUI_AREA  A_1  18  N1  N2  N4  N3  \n"
                     "GUI_AREA_LOAD  A_1  DL  0.25  \n")
                    .completed);
    EXPECT_EQ(Area("A_1")->loads, (std::map<std::string, float>{{"DL", 0.25F}}));
}

}  // namespace
