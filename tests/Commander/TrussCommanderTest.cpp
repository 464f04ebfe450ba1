/*
 * Feeds "Element Truss" token lines to TrussCommander and checks the element that arrives in the
 * model. The fixture builds a small model and keeps each token line, because the commander writes
 * upper-case names back into the tokens and the tests read them afterwards. Good lines are checked
 * through the new element's getters. Bad lines must throw EngineExit, with the message in both the
 * captured error stream and the echo, and must leave the model without a new element.
 */
#include "Commander/TrussCommander.h"
#include "../Model/ModelTestSupport.h"
#include "Element/Truss.h"
#include "LoadPattern/ElemLoadCase.h"
#include "Material/Elastic.h"
#include "Utility/EngineExit.h"

#include <gtest/gtest.h>

namespace {

// A model with nodes A, B, C, material STEEL and element load case LC1.
class TrussCommand : public ::testing::Test {
protected:
    TrussCommand()
    {
        fx.AddNode("A", 0, 0, 0);
        fx.AddNode("B", 3, 4, 0);
        fx.AddNode("C", 0, 0, 5);
        std::string name = "steel";
        fx.model.materials.push_back(new Elastic(name, 200.0, 0.0));
        // The count is kept apart from the vector, so a direct push_back has to raise it as well.
        ++fx.model.numMaterials;
        fx.model.AddElemLoadCase(new ElemLoadCase("LC1"));
    }
    // Executes one "Element Truss ..." line; the tokens live as long as the fixture.
    void Run(std::vector<std::string> tokens)
    {
        // Puts the two command words in front, so that token positions match a real input line:
        // the element's name is token 2 and its area token 6.
        tokens.insert(tokens.begin(), {"Element", "Truss"});
        // Each line is held through a pointer, so the array the commander refers to stays where it
        // is when the list grows.
        lines.push_back(std::make_unique<TokenArray>(std::move(tokens)));
        TrussCommander commander(*lines.back(), static_cast<int>(lines.back()->size()));
        commander.Execute(fx.model);
    }
    // A cast to a reference throws std::bad_cast if the last element is not a truss, which fails
    // the test instead of handing on a null pointer.
    Truss& Last() { return dynamic_cast<Truss&>(*fx.model.elements.back()); }
    std::string Err() const { return fx.cap.err.str(); }

    ModelFixture fx;
    TokenArrayList lines;
};

}  // namespace

// The shortest line in use: name, two nodes, material and area after the command words. Names
// match in any case, and the area's sign is dropped, so -10 gives 10.
TEST_F(TrussCommand, SevenTokensTakeTheDefaults)
{
    Run({"t1", "a", "b", "Steel", "-10"});
    ASSERT_EQ(fx.model.numElements, 1);
    Truss& t = Last();
    EXPECT_EQ(t.GetTag(), "T1");
    EXPECT_EQ(t.GetType(), "Truss");
    EXPECT_EQ(t.GetArea(), 10.0);
    EXPECT_EQ(t.GetGeoK(), 0);
    EXPECT_EQ(t.GetOutCode(), 1);
    EXPECT_EQ(t.GetLoadCase(), nullptr);
    EXPECT_EQ(t.GetLoadFactor(), 0.0);
    EXPECT_EQ(t.GetEnergyGroup(), "0");
    EXPECT_EQ(t.GetForceGroup(), "0");
    EXPECT_EQ(t.GetNodes()[0], fx.model.nodes[0]);
    EXPECT_EQ(t.GetNodes()[1], fx.model.nodes[1]);
    // A is at (0, 0, 0) and B at (3, 4, 0), which makes the length 5.
    EXPECT_DOUBLE_EQ(t.GetLength(), 5.0);
    EXPECT_EQ(t.GetMaterials()[0]->GetName(), "STEEL");
    EXPECT_NE(t.GetMaterials()[0].get(), fx.model.materials[0]);  // its own copy
    // The name is turned to upper case in the token array itself, not just in the element.
    EXPECT_EQ((*lines.back())[2], "T1");
}

TEST_F(TrussCommand, OptionalTokensAndTheirRules)
{
    // After the area come geoK, outCode, load case, load factor, energy group and force group. A
    // geoK other than 1 becomes 0, be it 2 or x. A negative outCode loses its sign, and
    // -2147483648, whose positive value does not fit an int, becomes 2147483647. A load case of
    // "0" means none, yet the factor after it is still kept.
    struct Case {
        std::vector<std::string> tokens;
        int geoK, outCode;
        bool loadCase;
        double lfac;
        const char *eGp, *fGp;
    } cases[] = {
        {{"t1", "a", "b", "steel", "2", "1", "2", "lc1", "-1.5", "eg", "fg"}, 1, 2, true, -1.5, "EG", "FG"},
        {{"t2", "a", "c", "steel", "2", "2", "0", "0", "3"}, 0, 0, false, 3.0, "0", "0"},
        {{"t3", "a", "c", "steel", "2", "x", "-3"}, 0, 3, false, 0.0, "0", "0"},
        {{"t4", "a", "c", "steel", "2", "0", "-2147483648"}, 0, 2147483647, false, 0.0, "0", "0"},
    };
    for (const auto& c : cases) {
        Run(c.tokens);
        Truss& t = Last();
        SCOPED_TRACE(t.GetTag());
        EXPECT_EQ(t.GetGeoK(), c.geoK);
        EXPECT_EQ(t.GetOutCode(), c.outCode);
        EXPECT_EQ(t.GetLoadCase() != nullptr, c.loadCase);
        EXPECT_EQ(t.GetLoadFactor(), c.lfac);
        EXPECT_EQ(t.GetEnergyGroup(), c.eGp);
        EXPECT_EQ(t.GetForceGroup(), c.fGp);
    }
    // The cases share one model, so their elements add up.
    EXPECT_EQ(fx.model.numElements, 4);
    EXPECT_EQ((*lines[0])[11], "EG");
    EXPECT_EQ((*lines[0])[12], "FG");
}

// Nodes are looked up first, then the material, then the load case, and the first stage that fails
// ends the command. Line e1 also has an unknown material and e3 an unknown load case, but neither
// is mentioned in their messages.
TEST_F(TrussCommand, LookupFailuresStopTheRunInOrder)
{
    struct Case {
        std::vector<std::string> tokens;
        std::string message;
    } cases[] = {
        // Each missing node and the missing material are named ahead of the message.
        {{"e1", "x", "y", "nomat", "1"},
         "\nNode: x doesn't exist!\nNode: y doesn't exist!\nEnd Node assigned error in Element e1!\nExit execute!\n"},
        {{"e2", "a", "y", "steel", "1"},
         "\nNode: y doesn't exist!\nEnd Node assigned error in Element e2!\nExit execute!\n"},
        {{"e3", "a", "b", "nomat", "1", "0", "1", "nolc"},
         "\nMaterial: nomat doesn't exist!\nMaterial assigned error in Element e3!\nExit execute!\n"},
        {{"e4", "a", "b", "steel", "1", "0", "1", "nolc"},
         "\nElemLoadCase assigned error in Element e4!\nLoadCase: nolc doesn't exist!\nExit execute!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The captured stream collects across cases, so it is emptied before each exact
        // comparison.
        fx.cap.err.str("");
        EXPECT_THROW(Run(c.tokens), EngineExit);
        EXPECT_EQ(Err(), c.message);
        EXPECT_NE(fx.cap.Echo().find(c.message), std::string::npos);
    }
    // The lookups come before the element is added, so a failed line leaves nothing behind.
    EXPECT_EQ(fx.model.numElements, 0);
}

TEST_F(TrussCommand, RedefinedNameReplacesTheElementInPlace)
{
    Run({"T1", "a", "b", "steel", "1"});
    Run({"T2", "a", "c", "steel", "1"});
    // Drops what the first two lines printed, so the later check of this stream concerns the
    // redefinition alone.
    fx.cap.out.str("");
    // "t1" matches T1 in spite of its case. The new truss takes slot 0 and T2 is not moved, so
    // count and size stay at 2.
    Run({"t1", "b", "c", "steel", "7"});
    ASSERT_EQ(fx.model.numElements, 2);
    ASSERT_EQ(fx.model.elements.size(), 2u);
    auto& first = dynamic_cast<Truss&>(*fx.model.elements[0]);
    EXPECT_EQ(first.GetArea(), 7.0);
    EXPECT_EQ(first.GetTag(), "T1");
    const std::string warning =
        "\n Warning: Element T1 is redefined!\n          The previous element T1 would be replaced!\n\n";
    // The error stream has one more newline ahead of the warning than the text sought in the echo.
    EXPECT_EQ(Err(), "\n" + warning);
    EXPECT_EQ(fx.cap.out.str().find("Warning"), std::string::npos);
    EXPECT_NE(fx.cap.Echo().find(warning), std::string::npos);
}
