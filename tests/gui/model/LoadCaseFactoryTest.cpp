/*
 * Checks the load case registry and the load cases it hands out, through the calls the model makes
 * and the text the registry writes. The registry is one shared object, so the fixture empties it
 * around each test, and the tests build their own cases by adding or finding names. They then
 * compare the written text, the object addresses and the recorded messages. The last two tests
 * work on load cases built directly, without the registry.
 */
#include "model/LoadCaseFactory.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class LoadCaseFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The singleton outlives each test, so a mode left by one test would show in the text another
    // expects to end with an empty mode.
    void Reset()
    {
        cases->Clear();
        cases->areaLoadMode.clear();
    }

    std::string Written() const
    {
        std::ostringstream out;
        cases->Write(out);
        return out.str();
    }

    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    RecordingUi ui;
    // Distinct objects to register; the lists only keep their addresses.
    char objects[3] = {};
};

}  // namespace

TEST_F(LoadCaseFactoryTest, WritesTheCasesInOrderOfCreationAndTheAreaLoadMode)
{
    EXPECT_EQ(Written(), "");  // no cases: not even the mode line
    cases->AddLoadCase("DL");
    cases->AddLoadCase("LL");
    cases->AddLoadCase("DL");  // held already: ignored without a word
    // Called for its side effect: the name is not held yet, so finding it creates the third case
    // in the text below.
    cases->FindLoadCase("GUI_AREA_LOAD_DL");
    cases->areaLoadMode = "BY_NODAL_LOAD";
    EXPECT_EQ(Written(), "GUI_LoadCase  DL  LL  GUI_AREA_LOAD_DL  \nGUI_AREA_LOAD_ASSIGNED_TYPE  BY_NODAL_LOAD\n");
    EXPECT_TRUE(ui.messages.empty());
}

// Names compare without case, as the analysis program compares them, and keep their spelling.
TEST_F(LoadCaseFactoryTest, FindMakesAMissingCaseAndNamesCompareWithoutCase)
{
    LoadCase* dl = cases->FindLoadCase("DL");
    ASSERT_NE(dl, nullptr);
    EXPECT_EQ(cases->FindLoadCase("DL"), dl);
    EXPECT_EQ(cases->FindLoadCase("dl"), dl);
    EXPECT_EQ(cases->Cases().size(), 1u);
    EXPECT_EQ(Written(), "GUI_LoadCase  DL  \nGUI_AREA_LOAD_ASSIGNED_TYPE  \n");
}

TEST_F(LoadCaseFactoryTest, RemovedCasesStayValidAndANewCaseOfTheNameIsAnotherObject)
{
    LoadCase* dl = cases->FindLoadCase("DL");
    // The address of a char serves only as a distinct pointer; reading a Node through it would be
    // undefined behaviour.
    Node* node = reinterpret_cast<Node*>(&objects[0]);
    dl->AddNode(node);
    cases->AddLoadCase("LL");

    cases->RemoveLoadCase("DL");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(cases->Cases(), std::vector<LoadCase*>{cases->LookUp("LL")});
    EXPECT_EQ(dl->name, "DL");  // still there for the node that points at it
    EXPECT_TRUE(dl->HasNodes());

    LoadCase* again = cases->FindLoadCase("DL");
    // The removed case still occupies its memory, so the new one cannot have been given the same
    // address by chance.
    EXPECT_NE(again, dl);
    EXPECT_FALSE(again->HasNodes());

    cases->RemoveLoadCase("WIND");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Not Found"});
    EXPECT_EQ(cases->Cases().size(), 2u);

    cases->Clear();
    EXPECT_TRUE(cases->IsEmpty());
    EXPECT_EQ(again->name, "DL");
    EXPECT_EQ(Written(), "");
}

TEST_F(LoadCaseFactoryTest, ObserverListsKeepRepeatsAndRemoveEveryEntry)
{
    LoadCase loadCase("DL");
    LineElement* beam = reinterpret_cast<LineElement*>(&objects[0]);
    LineElement* column = reinterpret_cast<LineElement*>(&objects[1]);
    loadCase.AddLineElement(beam);
    loadCase.AddLineElement(column);
    loadCase.AddLineElement(beam);  // a second element load of the case
    EXPECT_EQ(loadCase.lineElements.size(), 3u);
    // One call takes out both entries of the beam: three entries become one, the column.
    loadCase.RemoveLineElement(beam);
    EXPECT_EQ(loadCase.lineElements, std::vector<LineElement*>{column});
    loadCase.RemoveLineElement(beam);  // absent: no effect
    EXPECT_EQ(loadCase.lineElements.size(), 1u);

    AREA* area = reinterpret_cast<AREA*>(&objects[2]);
    EXPECT_FALSE(loadCase.HasAreas());
    loadCase.AddArea(area);
    EXPECT_TRUE(loadCase.HasAreas());
    loadCase.RemoveArea(area);
    EXPECT_FALSE(loadCase.HasAreas());

    Node* node = reinterpret_cast<Node*>(&objects[0]);
    loadCase.AddNode(node);
    loadCase.AddNode(node);
    loadCase.RemoveNode(node);
    EXPECT_FALSE(loadCase.HasNodes());
}

// The prefix has 14 characters, so a name needs at least 15 to pass. Unlike the lookup of names,
// the prefix test respects case, as the lower-case row shows.
TEST(LoadCase, AreaLoadCasesHaveThePrefixAndAtLeastOneMoreCharacter)
{
    const struct {
        const char* name;
        bool areaLoad;
    } cases[] = {
        {"GUI_AREA_LOAD_", false},
        {"GUI_AREA_LOAD_D", true},
        {"GUI_AREA_LOAD_DL", true},
        {"gui_area_load_DL", false},
        {"GUI_AREA_LOADDL", false},
        {"DL", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadCase(c.name).IsAreaLoadCase(), c.areaLoad) << c.name;
}
