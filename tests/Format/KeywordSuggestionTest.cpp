// Which keyword a misspelt word was meant to be, and which unit lines name a unit.

#include "Format/KeywordSuggestion.h"

#include <gtest/gtest.h>

#include <string>

// Case costs nothing and swapping two neighbouring letters costs one edit, so "Materail" is 1 from
// "Material". A swapped pair is not edited again: "ca" to "abc" costs 3, although swapping to "ac"
// and then inserting the "b" would take 2.
TEST(KeywordSuggestion, EditDistanceCountsInsertionsDeletionsSubstitutionsAndSwaps)
{
    struct Case {
        const char* a;
        const char* b;
        int distance;
    };
    const Case cases[] = {
        {"Mass", "Mass", 0},         {"mass", "MASS", 0}, {"Mas", "Mass", 1},
        {"Masss", "Mass", 1},        {"Mess", "Mass", 1}, {"Materail", "Material", 1},
        {"Analisys", "Analysis", 2}, {"", "DOF", 3},      {"Node", "", 4},
        {"kitten", "sitting", 3},    {"ab", "ba", 1},     {"abc", "ca", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(Format::EditDistance(c.a, c.b), c.distance);
        // The distance must not depend on the order of its arguments.
        EXPECT_EQ(Format::EditDistance(c.b, c.a), c.distance);
    }
}

// A suggestion comes from a keyword within reach or, failing that, from one the word begins. "DFO"
// finds "DOF" only because a swap is one edit; as two substitutions it would exceed the reach of
// 1. A correct keyword returns itself.
TEST(KeywordSuggestion, AMisspeltKeywordSuggestsTheNearestWithinItsReach)
{
    struct Case {
        const char* word;
        const char* meant;  // "" for no suggestion
    };
    const Case cases[] = {
        {"Mas", "Mass"},
        {"MAS", "Mass"},
        {"Elemnt", "Element"},
        {"Ouptut", "Output"},
        {"Outptu", "Output"},
        {"Nodes", "Node"},
        {"nod", "Node"},
        {"Mode", "Node"},
        {"DFO", "DOF"},
        {"Materail", "Material"},
        {"Analisys", "Analysis"},
        {"ElementLoads", "ElementLoad"},
        {"ElemLodCase", "ElemLoadCase"},
        {"Sprng", "Spring"},
        {"Contraint", "Constraint"},
        {"InteractionSurfce", "InteractionSurface"},
        {"Load", "LoadPattern"},  // three from Node, out of a four-letter word's reach; begins LoadPattern
        {"Elem", "Element"},      // begins three keywords: the first
        {"Msa", ""},              // two from Mass, whose reach is one
        {"Title", ""},
        {"Frobnicate", ""},
        {"X", ""},
        {"El", ""},  // too short to stand for a keyword it begins
        {"Mass", "Mass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(std::string(Format::NearestKeyword(c.word)), c.meant);
    }
}

// Four letters allow one edit and five allow two; eight still allow two, and eleven allow three.
// Short keywords stay strict because a few edits would turn them into unrelated words.
TEST(KeywordSuggestion, TheReachGrowsWithTheCandidatesLength)
{
    EXPECT_EQ(Format::SuggestionReach("DOF"), 1);
    EXPECT_EQ(Format::SuggestionReach("Mass"), 1);
    EXPECT_EQ(Format::SuggestionReach("Fiber"), 2);
    EXPECT_EQ(Format::SuggestionReach("Material"), 2);
    EXPECT_EQ(Format::SuggestionReach("Analysis"), 2);
    EXPECT_EQ(Format::SuggestionReach("LoadPattern"), 3);
}

TEST(KeywordSuggestion, TheHintNamesTheWordMeantOrIsEmpty)
{
    // The hint brings its own leading line break, so it can follow a message directly.
    EXPECT_EQ(Format::DidYouMean("Mass").String(), "\nDid you mean Mass?");
    // An empty suggestion must give empty text, without even the line break.
    EXPECT_EQ(Format::DidYouMean(Format::NearestKeyword("Xyzzy")).String(), "");
}

// Case and surrounding blanks or tabs are ignored, but the whole line must be one unit: "kN m" and
// "tonf" are refused although each starts with a valid unit. No unit may count as both force and
// length.
TEST(KeywordSuggestion, UnitLinesNameTheGraphicalProgramsUnits)
{
    for (const char* force : {"lb", "kip", "kN", "kgf", "N", "Ton", "KN", "ton", " kN ", "kN\t"}) {
        EXPECT_TRUE(Format::IsForceUnit(force)) << force;
        EXPECT_FALSE(Format::IsLengthUnit(force)) << force;
    }
    for (const char* length : {"in", "ft", "mm", "cm", "m", "M", "CM"}) {
        EXPECT_TRUE(Format::IsLengthUnit(length)) << length;
        EXPECT_FALSE(Format::IsForceUnit(length)) << length;
    }
    for (const char* other : {"", "  ", "Node 1 0 0 0", "kN m", "kilonewton", "tonf"}) {
        EXPECT_FALSE(Format::IsForceUnit(other)) << other;
        EXPECT_FALSE(Format::IsLengthUnit(other)) << other;
    }
}
