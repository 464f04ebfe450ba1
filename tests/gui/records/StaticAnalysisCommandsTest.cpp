/*
 * Checks the text that static analysis cases write: a GUI line recording the case as the user set
 * it, and engine lines that list just the load patterns whose loads reach the engine. Each test
 * fills a command's fields, gives loads to some load cases through the fixture, and compares the
 * complete output of Lines. The load cases are shared with the commands through the fixture, so
 * giving a load between two writes changes what the same command produces. Gravity, load control
 * and displacement control differ in how they treat area loads and cases without loads.
 */
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/support/AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

class StaticAnalysisCommandsTest : public AnalysisStoreTest {
protected:
    // The case's lines as the store writes them: the GUI line, then the engine lines.
    static std::string Lines(AnalysisCommand& command)
    {
        // The stream is made inside the call, so a locale set by the test beforehand applies to
        // it.
        std::ostringstream out;
        command.WriteGuiCommand(out);
        command.WriteEngineCommand(out);
        return out.str();
    }

    // Builds an enabled gravity case on a model that has a node. The factors are a map, so they
    // are written in name order, DL before LL, however the test lists them.
    static std::unique_ptr<OneStepNLSAnalysisCommand> Gravity(const std::string& tag,
                                                              std::map<std::string, float> factors)
    {
        auto command = std::make_unique<OneStepNLSAnalysisCommand>();
        command->name = tag;
        command->patternFactors = std::move(factors);
        command->firstNodeName = "N1";
        return command;
    }
};

}  // namespace

TEST_F(StaticAnalysisCommandsTest, LoadControlCaseLC1)
{
    GiveNodalLoad("DL");
    LoadControlNLSAnalysisCommand lc1;
    lc1.name = "LC1";
    // LL is listed first but is written after DL, because the pairs follow the order of their
    // names.
    lc1.patternFactors = {{"LL", 0.5F}, {"DL", 1.0F}};
    lc1.loadSteps = 10;
    // The engine line lists only load cases whose loads reach the engine (LL carries none).
    EXPECT_EQ(Lines(lc1), "GUI_Analysis  LoadControl  LC1  DL  1  LL  0.5  10  ON\n"
                          "Analysis  LoadControl  DL  1  10\n");
    GiveNodalLoad("LL");
    // The command is unchanged; it looks up the loads at each write, so LL joins the engine line
    // as soon as it has one.
    EXPECT_EQ(Lines(lc1), "GUI_Analysis  LoadControl  LC1  DL  1  LL  0.5  10  ON\n"
                          "Analysis  LoadControl  DL  1  LL  0.5  10\n");
}

TEST_F(StaticAnalysisCommandsTest, ADisabledOrEmptyCaseWritesOnlyItsGuiLine)
{
    // DL has a nodal load throughout, so where a case names it, being disabled is what keeps the
    // engine line away.
    GiveNodalLoad("DL");
    auto gravity = Gravity("G1", {{"DL", 1.0F}});
    gravity->enabled = false;
    EXPECT_EQ(Lines(*gravity), "GUI_Analysis  Gravity  G1  DL  1  OFF\n");
    // Enabled but without patterns: there is no name to put a load on, so the zero load given to
    // other gravity cases is not written either.
    auto empty = Gravity("G2", {});
    EXPECT_EQ(Lines(*empty), "GUI_Analysis  Gravity  G2  ON\n");

    LoadControlNLSAnalysisCommand lc;
    lc.name = "LC1";
    lc.loadSteps = 4;
    // Without patterns the step count follows the name directly, and the enabled case still gives
    // the engine nothing.
    EXPECT_EQ(Lines(lc), "GUI_Analysis  LoadControl  LC1  4  ON\n");
    lc.patternFactors = {{"DL", 1.0F}};
    lc.enabled = false;
    EXPECT_EQ(Lines(lc), "GUI_Analysis  LoadControl  LC1  DL  1  4  OFF\n");

    DispControlNLSAnalysisCommand push;
    push.name = "P1";
    push.patternFactors = {{"DL", 1.0F}};
    push.totalDisplacement = 0.3F;
    push.steps = 50;
    push.monitoredNode = "N7";
    push.controlledDof = "UX";
    push.pushover = true;
    push.enabled = false;
    EXPECT_EQ(Lines(push), "GUI_Analysis  Pushover  P1  DL  1  0.3  50  N7  UX  OFF\n");
}

TEST_F(StaticAnalysisCommandsTest, DisplacementControlLinesWithAndWithoutThePushoverFlag)
{
    GiveNodalLoad("PUSH");
    DispControlNLSAnalysisCommand push;
    push.name = "P1";
    // WIND has no loads: it stays in the GUI line with its factor and is left out of the engine
    // line.
    push.patternFactors = {{"PUSH", 1.0F}, {"WIND", 2.0F}};
    push.totalDisplacement = 0.3F;
    push.steps = 50;
    push.monitoredNode = "N7";
    push.controlledDof = "UX";
    EXPECT_EQ(Lines(push), "GUI_Analysis  AbsDispControl  P1  PUSH  1  WIND  2  0.3  50  N7  UX  ON\n"
                           "Analysis  AbsDispControl  PUSH  1  0.3  50  N7  UX\n");
    // The flag changes the type word in both lines and nothing else; the pattern, displacement,
    // steps, node and direction stay the same.
    push.pushover = true;
    EXPECT_EQ(Lines(push), "GUI_Analysis  Pushover  P1  PUSH  1  WIND  2  0.3  50  N7  UX  ON\n"
                           "Analysis  Pushover  PUSH  1  0.3  50  N7  UX\n");
}

TEST_F(StaticAnalysisCommandsTest, ControlCasesWithoutNodalLoadsGiveTheEngineNothing)
{
    GiveAreaLoad("DL");  // area loads reach control analyses in no mode
    // In this mode a gravity case does list area loads, under a name of their own, so it is the
    // mode most likely to let them through to a control case by mistake.
    loadCases->areaLoadMode = "BY_NODAL_LOAD";
    LoadControlNLSAnalysisCommand lc;
    lc.name = "LC1";
    lc.patternFactors = {{"DL", 1.0F}};
    lc.loadSteps = 10;
    EXPECT_EQ(Lines(lc), "GUI_Analysis  LoadControl  LC1  DL  1  10  ON\n");
    DispControlNLSAnalysisCommand push;
    push.name = "P1";
    push.patternFactors = {{"DL", 1.0F}};
    push.totalDisplacement = 2.0F;
    push.steps = 20;
    push.monitoredNode = "N1";
    push.controlledDof = "UZ";
    EXPECT_EQ(Lines(push), "GUI_Analysis  AbsDispControl  P1  DL  1  2  20  N1  UZ  ON\n");
}

// A control case a model-file line made of patterns defined by zero loads alone writes that
// line, each such pattern with a zero load at the first node, while none of its patterns carries
// nodal loads; once one does, it writes the pairs of nodal loads alone, as any case.
TEST_F(StaticAnalysisCommandsTest, ControlCasesOfZeroLoadPatternsWriteThemWithTheirZeroLoads)
{
    LoadControlNLSAnalysisCommand lc;
    lc.name = "LC1";
    // LL has neither loads nor an entry in zeroLoadPatterns, so it is missing from the engine line
    // even while the zero patterns are written. Z1 precedes Z2 by name order, both in the pairs
    // and in the load lines.
    lc.patternFactors = {{"Z2", 3.0F}, {"Z1", 1.0F}, {"LL", 0.5F}};
    lc.zeroLoadPatterns = {"Z1", "Z2"};
    lc.loadSteps = 4;
    lc.firstNodeName = "N1";
    EXPECT_EQ(Lines(lc), "GUI_Analysis  LoadControl  LC1  LL  0.5  Z1  1  Z2  3  4  ON\n"
                         "Analysis  LoadControl  Z1  1  Z2  3  4\n"
                         "LoadPattern  NodalLoad  Z1 N1 0 0 0 0 0 0 \n"
                         "LoadPattern  NodalLoad  Z2 N1 0 0 0 0 0 0 \n");
    DispControlNLSAnalysisCommand push;
    push.name = "P1";
    push.patternFactors = {{"Z1", 1.0F}};
    push.zeroLoadPatterns = {"Z1"};
    push.totalDisplacement = 0.5F;
    push.steps = 5;
    push.monitoredNode = "N1";
    push.controlledDof = "UX";
    // The zero load goes to firstNodeName, not to the monitored node; the two merely coincide in
    // this case.
    push.firstNodeName = "N1";
    EXPECT_EQ(Lines(push), "GUI_Analysis  AbsDispControl  P1  Z1  1  0.5  5  N1  UX  ON\n"
                           "Analysis  AbsDispControl  Z1  1  0.5  5  N1  UX\n"
                           "LoadPattern  NodalLoad  Z1 N1 0 0 0 0 0 0 \n");

    // A model without nodes: no line, as for any case without loads.
    lc.firstNodeName = "GUI_EMPTY_NODE";
    // The zero load needs a node to stand on. With this placeholder name the load lines cannot be
    // written, and the analysis line is left out with them.
    EXPECT_EQ(Lines(lc), "GUI_Analysis  LoadControl  LC1  LL  0.5  Z1  1  Z2  3  4  ON\n");
    lc.firstNodeName = "N1";
    // A pattern given nodal loads is written as any; the zero loads are no longer written (a zero
    // load at the first node would set that node's load of the pattern again).
    GiveNodalLoad("Z2");
    // Z1 disappears as well, although it is still listed in zeroLoadPatterns: one pattern with
    // real nodal loads ends the special treatment for the whole case.
    EXPECT_EQ(Lines(lc), "GUI_Analysis  LoadControl  LC1  LL  0.5  Z1  1  Z2  3  4  ON\n"
                         "Analysis  LoadControl  Z2  3  4\n");
    GiveNodalLoad("LL");
    EXPECT_EQ(Lines(lc), "GUI_Analysis  LoadControl  LC1  LL  0.5  Z1  1  Z2  3  4  ON\n"
                         "Analysis  LoadControl  LL  0.5  Z2  3  4\n");
}

TEST_F(StaticAnalysisCommandsTest, GravityPairsFollowNodalAndAreaLoadsByTheAreaLoadMode)
{
    // LL has a nodal load in each row, so the rows differ just in how DL's loads arrive. Area
    // loads treated as nodal loads appear as a separate pattern, GUI_AREA_LOAD_ followed by the
    // case name, with the factor of DL itself; if DL has both kinds, both pairs are written with
    // 1.2.
    const struct {
        const char* title;
        bool nodal;
        bool area;
        const char* mode;
        const char* engine;
    } cases[] = {
        {"nodal loads", true, false, "BY_BEAN_SPAN_LOAD", "Analysis  Gravity  DL  1.2  LL  1.6  \n"},
        {"area loads as nodal loads", false, true, "BY_NODAL_LOAD",
         "Analysis  Gravity  GUI_AREA_LOAD_DL  1.2  LL  1.6  \n"},
        {"both, the plain pattern first", true, true, "BY_NODAL_LOAD",
         "Analysis  Gravity  DL  1.2  GUI_AREA_LOAD_DL  1.2  LL  1.6  \n"},
        {"area loads on the beams", true, true, "BY_BEAN_SPAN_LOAD", "Analysis  Gravity  DL  1.2  LL  1.6  \n"},
    };
    for (const auto& c : cases) {
        // Loads given in one row would otherwise remain for the next, so the state is reset before
        // the mode and loads are set.
        Reset();
        loadCases->areaLoadMode = c.mode;
        GiveNodalLoad("LL");
        if (c.nodal) GiveNodalLoad("DL");
        if (c.area) GiveAreaLoad("DL");
        auto gravity = Gravity("G1", {{"DL", 1.2F}, {"LL", 1.6F}});
        EXPECT_EQ(Lines(*gravity), std::string("GUI_Analysis  Gravity  G1  DL  1.2  LL  1.6  ON\n") + c.engine)
            << c.title;
    }
}

TEST_F(StaticAnalysisCommandsTest, AGravityCaseWithoutLoadsStillGetsAZeroPatternAtTheFirstNode)
{
    // In the mode set below DL's area load gives a gravity case no pair, and LL has no load, so no
    // pair is left to write. DL then stands alone with its factor of 1.2 and a zero load at N1, so
    // the engine still gets a gravity step.
    GiveAreaLoad("DL");
    loadCases->areaLoadMode = "BY_BEAN_SPAN_LOAD";
    auto gravity = Gravity("G1", {{"LL", 1.6F}, {"DL", 1.2F}});
    EXPECT_EQ(Lines(*gravity), "GUI_Analysis  Gravity  G1  DL  1.2  LL  1.6  ON\n"
                               "\n"
                               "Analysis  Gravity  DL  1.2\n"
                               "\n"
                               "//Virtual Nodal Load for Analysis  Gravity\n"
                               "LoadPattern  NodalLoad  DL N1 0 0 0 0 0 0 \n");

    // A model without nodes gets no gravity step at all.
    gravity->firstNodeName = "GUI_EMPTY_NODE";
    // With no node for the zero load, the analysis line is dropped together with it and just the
    // GUI line remains.
    EXPECT_EQ(Lines(*gravity), "GUI_Analysis  Gravity  G1  DL  1.2  LL  1.6  ON\n");
}

TEST_F(StaticAnalysisCommandsTest, WritingMakesTheLoadCasesTheCombinationNames)
{
    // DL exists beforehand to show that writing does not add it a second time: the count below is
    // two, not three.
    loadCases->AddLoadCase("DL");
    auto gravity = Gravity("G1", {{"DL", 1.0F}, {"SNOW", 0.7F}});
    // Called for its effect on the load cases; the text is not looked at.
    Lines(*gravity);
    ASSERT_EQ(loadCases->Cases().size(), 2u);
    EXPECT_EQ(loadCases->Cases()[1]->name, "SNOW");
}

TEST_F(StaticAnalysisCommandsTest, NumbersIgnoreACommaDecimalLocale)
{
    GiveNodalLoad("DL");
    DispControlNLSAnalysisCommand push;
    push.name = "P1";
    // 1.5 and 0.125 have a decimal part that a comma would show in, and 2500 is long enough to
    // reveal a grouping mark if the locale has one.
    push.patternFactors = {{"DL", 1.5F}};
    push.totalDisplacement = 0.125F;
    push.steps = 2500;
    push.monitoredNode = "N7";
    push.controlledDof = "UX";
    // Has to exist before Lines makes its stream, since a stream takes the global locale when it
    // is constructed.
    const CommaDecimalLocale comma;
    EXPECT_EQ(Lines(push), "GUI_Analysis  AbsDispControl  P1  DL  1.5  0.125  2500  N7  UX  ON\n"
                           "Analysis  AbsDispControl  DL  1.5  0.125  2500  N7  UX\n");
}
