/*
 * Checks the panel property sets and the store that keeps them. A set writes two lines, one with
 * material and thickness and one with its display colour. It also registers itself on its
 * material, which is how a material knows it is in use. The store holds one set per tag in the
 * order of insertion, and it refuses to remove a set that elements still use.
 */
#include "records/PanelElementProperties.h"
#include "model/support/RecordingUi.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string LinesOf(const PanelElementProperties& set)
{
    std::ostringstream out;
    set.Write(out);
    return out.str();
}

// Panels are only pointed at by a set; this stands for one.
int panelA = 0;
// Used only as an address to attach and detach. It leads to an int and must not be dereferenced.
PanelElement* const kPanelA = reinterpret_cast<PanelElement*>(&panelA);

class PanelPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override { ClearStores(); }
    void TearDown() override { ClearStores(); }

    static void ClearStores()
    {
        MaterialFlyweightFactory::Instance()->Clear();
        PanelElementPropertiesFactory::Instance()->Clear();
    }

    static PanelElementProperties* Stored(const std::string& tag)
    {
        auto* set = new PanelElementProperties(tag);
        EXPECT_TRUE(store->Add(set));
        return set;
    }

    static inline PanelElementPropertiesFactory* store = PanelElementPropertiesFactory::Instance();
    RecordingUi ui;
    // The test framework builds a new fixture object for each test, so both materials start
    // without users. They are never put into the material store.
    ElasticFlyweight brick{"Brick", 50000, 0.2};
    ElasticFlyweight steel{"Steel", 2e6, 0.3};
};

}  // namespace

TEST_F(PanelPropertiesTest, NewSetWritesUndefinedMaterialAndZeroThickness)
{
    const PanelElementProperties set("P1");
    EXPECT_EQ(LinesOf(set), "GUI_PANEL_ELEMENT_PROPERTIES  P1  GUI_UNDEFINED!  0\n"
                            "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR P1 1  0.5  0.5  \n");
}

TEST_F(PanelPropertiesTest, FilledSetWritesMaterialThicknessAndColour)
{
    PanelElementProperties set("Wall");
    set.SetMaterial(&brick);
    set.thickness = 0.15f;
    set.color = {0.2f, 0.4f, 1.0f};
    EXPECT_EQ(LinesOf(set), "GUI_PANEL_ELEMENT_PROPERTIES  Wall  Brick  0.15\n"
                            "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR Wall 0.2  0.4  1  \n");
    // Only the second writing runs under the comma locale. Its text must equal the first, with
    // 0.15 and not 0,15.
    const CommaDecimalLocale comma;
    EXPECT_EQ(LinesOf(set), "GUI_PANEL_ELEMENT_PROPERTIES  Wall  Brick  0.15\n"
                            "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR Wall 0.2  0.4  1  \n");
}

TEST_F(PanelPropertiesTest, SettingAMaterialReplacesTheRegistration)
{
    PanelElementProperties set("P");
    set.SetMaterial(&brick);
    // Setting the same material twice leaves one registration, unlike AttachSection, which appends
    // at each call.
    set.SetMaterial(&brick);
    EXPECT_EQ(brick.PanelPropertyUsers(), (std::vector<PanelElementProperties*>{&set}));
    set.SetMaterial(&steel);
    EXPECT_FALSE(brick.IsInUse());
    EXPECT_TRUE(steel.IsInUse());
    set.ReleaseMaterial();
    EXPECT_EQ(set.GetMaterial(), nullptr);
    EXPECT_FALSE(steel.IsInUse());
    {
        // The destructor has to deregister the set. Otherwise the material would keep a pointer to
        // a dead set and count as in use.
        PanelElementProperties temporary("T");
        temporary.SetMaterial(&steel);
    }
    EXPECT_FALSE(steel.IsInUse());
}

TEST_F(PanelPropertiesTest, IsNewTagRejectsInvalidAndStoredTags)
{
    Stored("P1");
    EXPECT_FALSE(store->IsNewTag(""));
    EXPECT_FALSE(store->IsNewTag("Undefined!"));
    // One message per invalid tag. A tag already stored is refused without a message, so telling
    // the user about it is left to the caller.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Invalid Tag!", "Invalid Tag!"}));
    ui.messages.clear();
    EXPECT_FALSE(store->IsNewTag("P1"));
    EXPECT_TRUE(store->IsNewTag("P2"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PanelPropertiesTest, ASetOfAStoredTagReplacesItAndRemoveWaitsUntilItIsFree)
{
    PanelElementProperties* first = Stored("P");
    PanelElementProperties* other = Stored("Q");
    // The new set takes the place of the first one, ahead of "Q", instead of going to the end.
    PanelElementProperties* second = Stored("P");
    EXPECT_EQ(store->Sets(), (std::vector<PanelElementProperties*>{second, other}));
    EXPECT_EQ(store->Find("P"), second);

    second->AttachElement(kPanelA);
    // Remove goes by tag: the first set is no longer stored, but its tag leads to the second one,
    // which an element uses, so the call is refused with a message. Once that element is detached,
    // the same call takes out the second set.
    EXPECT_FALSE(store->Remove(first));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"This properties has been assigned to some elements!"}));
    EXPECT_EQ(store->Sets(), (std::vector<PanelElementProperties*>{second, other}));

    second->DetachElement(kPanelA);
    EXPECT_TRUE(store->Remove(first));
    EXPECT_EQ(store->Sets(), (std::vector<PanelElementProperties*>{other}));
    EXPECT_EQ(store->Find("Q"), other);
    EXPECT_FALSE(store->Remove(first));
}

TEST_F(PanelPropertiesTest, StoreWritesEverySetInOrderAndNothingWhenEmpty)
{
    std::ostringstream empty;
    store->Write(empty);
    EXPECT_EQ(empty.str(), "");
    // Changing the set after it was added shows in the output, since the store keeps the pointer.
    // "B" is written before "A", so the order is that of insertion and not of the tags.
    Stored("B")->thickness = 2.0f;
    Stored("A");
    std::ostringstream out;
    store->Write(out);
    EXPECT_EQ(out.str(), "GUI_PANEL_ELEMENT_PROPERTIES  B  GUI_UNDEFINED!  2\n"
                         "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR B 1  0.5  0.5  \n"
                         "GUI_PANEL_ELEMENT_PROPERTIES  A  GUI_UNDEFINED!  0\n"
                         "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR A 1  0.5  0.5  \n");
    store->Clear();
    EXPECT_TRUE(store->Sets().empty());
    EXPECT_EQ(store->Find("A"), nullptr);
}
