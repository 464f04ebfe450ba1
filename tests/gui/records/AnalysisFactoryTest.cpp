/*
 * Queues analysis cases of five kinds in the store and checks the queue order, the pattern maps
 * and name sets drawn from the enabled cases, and the text written for the GUI and the engine. The
 * helpers below build cases with just the fields a test needs; the fixture's Queue hands them to
 * the store, which owns them from then on, and gives back a plain pointer for later changes. The
 * maps are a snapshot: flags or factors changed on queued cases show in them after
 * UpdatePatternSets, while the combination text is read from the cases themselves.
 */
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/support/AnalysisTestSupport.h"

#include <set>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A gravity case that counts the live objects of its kind, to see what the store destroys.
class CountedGravity : public OneStepNLSAnalysisCommand {
public:
    // Counting up happens in this constructor alone, so objects have to be made through it for the
    // count to balance.
    explicit CountedGravity(const std::string& tag)
    {
        name = tag;
        ++alive;
    }
    // The base destructor is virtual, so a case deleted through a base pointer is counted down
    // too.
    ~CountedGravity() override { --alive; }
    static int alive;
};
// The count is shared by the whole program and is not reset between tests, so a test that uses it
// has to start and end at zero.
int CountedGravity::alive = 0;

// The factors sit in a map, so a case's patterns come out in order of their names and not in the
// order given.
std::unique_ptr<OneStepNLSAnalysisCommand> Gravity(const std::string& tag, std::map<std::string, float> factors,
                                                   bool enabled = true)
{
    auto command = std::make_unique<OneStepNLSAnalysisCommand>();
    command->name = tag;
    command->patternFactors = std::move(factors);
    command->enabled = enabled;
    return command;
}

// The ten load steps show up as the 10 in the written LoadControl lines.
std::unique_ptr<LoadControlNLSAnalysisCommand> LoadControl(const std::string& tag, std::map<std::string, float> factors,
                                                           bool enabled = true)
{
    auto command = std::make_unique<LoadControlNLSAnalysisCommand>();
    command->name = tag;
    command->patternFactors = std::move(factors);
    command->loadSteps = 10;
    command->enabled = enabled;
    return command;
}

std::unique_ptr<DispControlNLSAnalysisCommand> DispControl(const std::string& tag, std::map<std::string, float> factors,
                                                           const std::string& dof, bool enabled = true)
{
    auto command = std::make_unique<DispControlNLSAnalysisCommand>();
    command->name = tag;
    command->patternFactors = std::move(factors);
    command->controlledDof = dof;
    command->enabled = enabled;
    return command;
}

std::unique_ptr<ModalAnalysisCommand> Modal(const std::string& tag)
{
    auto command = std::make_unique<ModalAnalysisCommand>();
    command->name = tag;
    return command;
}

std::unique_ptr<NLDynamicAnalysisCommand> Dynamic(const std::string& tag)
{
    auto command = std::make_unique<NLDynamicAnalysisCommand>();
    command->name = tag;
    return command;
}

// The names are copied in queue order, so the result stays valid after the store destroys cases.
// Each entry is dereferenced, which relies on the queue holding no null, unlike caseVector.
std::vector<std::string> QueueNames(const AnalysisFactory& store)
{
    std::vector<std::string> names;
    for (const AnalysisCommand* command : store.Cases()) names.push_back(command->name);
    return names;
}

using Names = std::vector<std::string>;
using Factors = std::map<std::string, float>;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class AnalysisFactoryTest : public AnalysisStoreTest {};

}  // namespace

TEST_F(AnalysisFactoryTest, AnEmptyQueueWritesNothing)
{
    store->firstNodeName = "N1";
    EXPECT_EQ(Written(), "");
    EXPECT_EQ(WrittenGravityOnly(), "");
    // A text of \"?\" and a direction of \"NONE\" stand for no enabled case that counts; neither
    // result is an empty string.
    EXPECT_EQ(store->GetLoadCombinationText(), "?");
    EXPECT_EQ(store->GetPushoverDirection(), "NONE");
}

TEST_F(AnalysisFactoryTest, ModalCasesGoToTheFrontOnceAndDynamicCasesOfAUsedNameAreRefused)
{
    Queue(Gravity("G1", {}));
    Queue(LoadControl("LC1", {}));
    // The queue starts with G1, which is not modal, so M1 goes in front of it. M2 then finds M1 at
    // the head and goes to the end, which keeps the earlier modal case first.
    Queue(Modal("M1"));
    EXPECT_EQ(QueueNames(*store), (Names{"M1", "G1", "LC1"}));
    Queue(Modal("M2"));  // the first case is modal already: to the end
    EXPECT_EQ(QueueNames(*store), (Names{"M1", "G1", "LC1", "M2"}));

    // A dynamic case is refused when any case holds its name, compared exactly.
    EXPECT_FALSE(store->Add(Dynamic("G1")));
    // Each refusal gives one message, and the refused case does not enter the queue. The list
    // therefore holds a single entry here and a second one after g1 is offered again.
    EXPECT_EQ(ui.messages, (Names{"Duplicate!"}));
    EXPECT_TRUE(store->Add(Dynamic("g1")));
    EXPECT_FALSE(store->Add(Dynamic("g1")));
    // The other kinds are never refused.
    Queue(Modal("M1"));
    Queue(Gravity("G1", {}));
    EXPECT_EQ(QueueNames(*store), (Names{"M1", "G1", "LC1", "M2", "g1", "M1", "G1"}));
    EXPECT_EQ(ui.messages, (Names{"Duplicate!", "Duplicate!"}));
}

TEST_F(AnalysisFactoryTest, IsNewTagRefusesEmptyAndQueuedNamesSilently)
{
    Queue(Gravity("DL+LL", {}));
    // Unlike a refused Add, this query gives no message. The name is compared as it stands, so a
    // change of case or a trailing blank makes it new.
    EXPECT_FALSE(store->IsNewTag(""));
    EXPECT_FALSE(store->IsNewTag("DL+LL"));
    EXPECT_TRUE(store->IsNewTag("dl+ll"));
    EXPECT_TRUE(store->IsNewTag("DL+LL "));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AnalysisFactoryTest, EveryEnabledGravityCaseFeedsTheGravityPatternsTheLaterFactorWinning)
{
    Queue(Gravity("G1", {{"DL", 1.0F}, {"WIND", 0.5F}}));
    Queue(Gravity("G2", {{"LL", 1.5F}, {"WIND", 0.8F}}));
    Queue(Gravity("G3", {{"SNOW", 2.0F}}, false));
    EXPECT_EQ(store->GravityPatterns(), (Factors{{"DL", 1.0F}, {"LL", 1.5F}, {"WIND", 0.8F}}));
    // The text is not merged like the map: it lists the terms case by case, so WIND appears twice,
    // with 0.5 from G1 and 0.8 from G2, while the map keeps 0.8. The disabled G3 is in neither.
    EXPECT_EQ(store->GetLoadCombinationText(), "1.0 * DL + 0.5 * WIND + 1.5 * LL + 0.8 * WIND");
}

TEST_F(AnalysisFactoryTest, TwoGravityCasesGiveBothPatternsAndTheCombinationOfBoth)
{
    Queue(Gravity("G1", {{"DL", 1.0F}}));
    Queue(Gravity("G2", {{"LL", 1.5F}}));
    EXPECT_EQ(store->GravityPatterns(), (Factors{{"DL", 1.0F}, {"LL", 1.5F}}));
    EXPECT_EQ(store->GetLoadCombinationText(), "1.0 * DL + 1.5 * LL");

    // Every pattern that the engine's gravity lines name gets its nodal loads.
    store->firstNodeName = "N1";
    // A gravity pattern without nodal loads gets an extra zero-load line at the first node. Giving
    // both patterns loads keeps such lines out of the expected text.
    GiveNodalLoad("DL");
    GiveNodalLoad("LL");
    EXPECT_EQ(Written(), "GUI_Analysis  Gravity  G1  DL  1  ON\n"
                         "Analysis  Gravity  DL  1  \n"
                         "GUI_Analysis  Gravity  G2  LL  1.5  ON\n"
                         "Analysis  Gravity  LL  1.5  \n");
}

TEST_F(AnalysisFactoryTest, ControlMapsHoldTheLastEnabledCaseAndTheNameSetsEveryEnabledCase)
{
    Queue(LoadControl("LC1", {{"DL", 1.0F}, {"LL", 0.5F}}));
    Queue(LoadControl("LC2", {{"EQX", 1.0F}}));
    Queue(LoadControl("LC3", {{"OFF1", 1.0F}}, false));
    Queue(DispControl("P1", {{"PUSHX", 1.0F}}, "UX"));
    Queue(DispControl("P2", {{"PUSHZ", 2.0F}}, "UZ"));
    Queue(DispControl("P3", {{"OFF2", 1.0F}}, "UX", false));
    // LC2 replaces the factors of LC1 as a whole, so DL and LL vanish from the map and are not
    // merged. The disabled LC3 comes later but neither replaces nor clears them. The name sets
    // gather instead: DL and LL from LC1 and EQX from LC2.
    EXPECT_EQ(store->LoadControlPatterns(), (Factors{{"EQX", 1.0F}}));
    EXPECT_EQ(store->LoadControlPatternNames(), (std::set<std::string>{"DL", "EQX", "LL"}));
    EXPECT_EQ(store->DispControlPatterns(), (Factors{{"PUSHZ", 2.0F}}));
    EXPECT_EQ(store->DispControlPatternNames(), (std::set<std::string>{"PUSHX", "PUSHZ"}));
    EXPECT_TRUE(store->GravityPatterns().empty());
    EXPECT_EQ(store->GetLoadCombinationText(), "?");  // only gravity cases make up the text
}

TEST_F(AnalysisFactoryTest, EnableAllAndDisableAllLeaveTheMapsUntilTheyAreRebuilt)
{
    Queue(Gravity("G1", {{"DL", 1.0F}}));
    Queue(Gravity("G2", {{"LL", 1.5F}}, false));
    store->EnableAll();
    // EnableAll has switched G2 on, but the map still shows the state from when the cases were
    // queued. Code that changes the flags has to call UpdatePatternSets before it relies on the
    // maps.
    EXPECT_EQ(store->GravityPatterns(), (Factors{{"DL", 1.0F}}));
    EXPECT_EQ(store->GetLoadCombinationText(), "1.0 * DL + 1.5 * LL");  // read from the cases
    store->UpdatePatternSets();
    EXPECT_EQ(store->GravityPatterns(), (Factors{{"DL", 1.0F}, {"LL", 1.5F}}));
    store->DisableAll();
    EXPECT_EQ(store->GetLoadCombinationText(), "?");
    store->UpdatePatternSets();
    EXPECT_TRUE(store->GravityPatterns().empty());
    // A disabled case keeps its GUI line, marked OFF, so it is not lost on saving; it gets no
    // engine line.
    EXPECT_EQ(Written(), "GUI_Analysis  Gravity  G1  DL  1  OFF\nGUI_Analysis  Gravity  G2  LL  1.5  OFF\n");
}

TEST_F(AnalysisFactoryTest, TheStoreOwnsItsCasesAndDestroysTheOnesItLetsGo)
{
    ASSERT_EQ(CountedGravity::alive, 0);
    auto* g1 = Queue(std::make_unique<CountedGravity>("G1"));
    g1->patternFactors = {{"DL", 1.0F}};
    Queue(std::make_unique<CountedGravity>("G2"));
    Queue(std::make_unique<CountedGravity>("G3"));
    // G1's factors were set after it was queued, so the maps are rebuilt here. Without DL in them,
    // the empty map after Remove would show nothing.
    store->UpdatePatternSets();
    EXPECT_EQ(CountedGravity::alive, 3);

    store->CopyListToVector();
    // The case is destroyed here, so g1 must not be used afterwards. The pattern maps are brought
    // up to date by the call itself.
    store->Remove(g1);  // also from the vector, which keeps its place as a null entry
    EXPECT_EQ(CountedGravity::alive, 2);
    EXPECT_TRUE(store->GravityPatterns().empty());
    EXPECT_EQ(QueueNames(*store), (Names{"G2", "G3"}));
    ASSERT_EQ(store->caseVector.size(), 3u);
    EXPECT_EQ(store->caseVector[0], nullptr);

    // Reordering through the vector; a case left out of the list is gone for good.
    store->CopyListToVector();
    // The fresh copy has dropped the null entry and holds G2, G3; the swap makes it G3, G2. The
    // queue follows once the vector is copied back.
    std::swap(store->caseVector[0], store->caseVector[1]);
    store->CopyVectorToList();
    EXPECT_EQ(QueueNames(*store), (Names{"G3", "G2"}));
    // The vector holds plain pointers, so clearing an entry destroys nothing yet. G2 is destroyed
    // when CopyVectorToList finds that it is no longer listed, which takes the count from 2 to 1.
    store->caseVector[1] = nullptr;
    store->CopyVectorToList();
    EXPECT_EQ(QueueNames(*store), (Names{"G3"}));
    EXPECT_EQ(CountedGravity::alive, 1);

    store->Clear();
    EXPECT_EQ(CountedGravity::alive, 0);
    EXPECT_TRUE(store->Cases().empty());
    EXPECT_TRUE(store->caseVector.empty());
}

TEST_F(AnalysisFactoryTest, AVectorEntryThatIsNoCaseOfTheStoreIsPassedOver)
{
    Queue(Gravity("G1", {}));
    store->CopyListToVector();
    // This case lives on the stack and was never given to the store. If the store took it over, it
    // would later delete an object that was not made with new.
    OneStepNLSAnalysisCommand stranger;
    store->caseVector.push_back(&stranger);
    store->CopyVectorToList();
    EXPECT_EQ(QueueNames(*store), (Names{"G1"}));
}

TEST_F(AnalysisFactoryTest, FormatNumberShowsZeroAndWholeNumbersWithADecimal)
{
    // Plain form has at most three decimals, with trailing zeros cut: 0.00999 rounds to 0.010 and
    // shows as 0.01. The rows place the change to exponent form between 0.0099 and 0.00999 at the
    // low end, and between 1e10 and 2.5e11 at the high end. Exponent form keeps its zeros, as in
    // 5.000E-03.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0F, "0.0"},
        {3.0F, "3.0"},
        {-2.25F, "-2.25"},
        {0.005F, "5.000E-03"},
        {2.5e11F, "2.500E+11"},
        {1.2F, "1.2"},
        {2.5F, "2.5"},
        {0.01F, "0.01"},
        {0.00999F, "0.01"},
        {0.0099F, "9.900E-03"},
        {-0.0004F, "-4.000E-04"},
        {1e10F, "10000000000.0"},
        {123.4567F, "123.457"},
    };
    for (const auto& c : cases) EXPECT_EQ(store->FormatNumber(c.value), c.text) << c.value;
}

TEST_F(AnalysisFactoryTest, CutTrailingZerosKeepsOneZeroAfterABarePoint)
{
    // Cutting all the zeros would leave \"3.\", so one is kept. Text without a point is left
    // alone, or 1200 would become 12.
    EXPECT_EQ(AnalysisFactory::CutTrailingZeros("3.000"), "3.0");
    EXPECT_EQ(AnalysisFactory::CutTrailingZeros("2.500"), "2.5");
    EXPECT_EQ(AnalysisFactory::CutTrailingZeros("0.010"), "0.01");
    EXPECT_EQ(AnalysisFactory::CutTrailingZeros("1200"), "1200");
}

TEST_F(AnalysisFactoryTest, PushoverDirectionIsTheLastEnabledCaseOnUXOrUZ)
{
    Queue(DispControl("P1", {{"PX", 1.0F}}, "UX"));
    Queue(DispControl("P2", {{"PY", 1.0F}}, "UY"));
    // P2 is the later case, but it acts on UY and is passed over, so P1 still decides. P4 is
    // passed over in the same way because it is disabled.
    EXPECT_EQ(store->GetPushoverDirection(), "UX");
    Queue(DispControl("P3", {{"PZ", 1.0F}}, "UZ"));
    EXPECT_EQ(store->GetPushoverDirection(), "UZ");
    Queue(DispControl("P4", {{"PX", 1.0F}}, "UX", false));
    EXPECT_EQ(store->GetPushoverDirection(), "UZ");
}

TEST_F(AnalysisFactoryTest, WriteGivesEachCaseItsGuiLineThenItsEngineLines)
{
    store->firstNodeName = "N1";
    store->modelFilePath = "/jobs/m1.ipt";
    GiveNodalLoad("DL");
    Queue(Gravity("G1", {{"DL", 1.0F}}));
    auto* lc = Queue(LoadControl("LC1", {{"DL", 0.5F}}));
    auto* eq = Queue(Dynamic("EQ1"));
    eq->directions[0].recordFileText = "el.txt";
    EXPECT_EQ(lc->loadSteps, 10);

    const std::string written = Written();
    // Writing hands the store's model path and first node name to the case, so these two checks
    // have to follow the call to Written.
    EXPECT_EQ(eq->modelFilePath, "/jobs/m1.ipt");
    EXPECT_EQ(eq->firstNodeName, "N1");
    // The dynamic case's pattern name is its own name with _XGndMot added. The Analysis line
    // refers to it and the LoadPattern line after it defines it, so both must carry the same name.
    // The two directions without a record are written as none, which keeps the number of fields
    // fixed.
    EXPECT_EQ(written, "GUI_Analysis  Gravity  G1  DL  1  ON\n"
                       "Analysis  Gravity  DL  1  \n"
                       "GUI_Analysis  LoadControl  LC1  DL  0.5  10  ON\n"
                       "Analysis  LoadControl  DL  0.5  10\n"
                       "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  0  0  0  none 0 0 0 none 0 0 0 0  0  0  0  0  ON\n"
                       "Analysis  Dynamic  Newmark  EQ1_XGndMot  0  none  0  none  0  0  0  0  0  0  \n"
                       "LoadPattern  GroundAccel  EQ1_XGndMot  el.txt  0  0\n");

    // The reduced save keeps every case for the GUI but gives the engine only the gravity step.
    EXPECT_EQ(WrittenGravityOnly(),
              "GUI_Analysis  Gravity  G1  DL  1  ON\n"
              "Analysis  Gravity  DL  1  \n"
              "GUI_Analysis  LoadControl  LC1  DL  0.5  10  ON\n"
              "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  0  0  0  none 0 0 0 none 0 0 0 0  0  0  0  0  ON\n");
}

TEST_F(AnalysisFactoryTest, WrittenNumbersIgnoreACommaDecimalLocale)
{
    store->firstNodeName = "N1";
    GiveNodalLoad("DL");
    auto* lc = Queue(LoadControl("LC1", {{"DL", 1.25F}}));
    lc->loadSteps = 1000;
    // The object lives to the end of the test, so both the writing and FormatNumber run under it.
    // A comma would turn 1.25 into 1,25, and a thousands separator would show in the 1000 steps.
    const CommaDecimalLocale comma;
    EXPECT_EQ(Written(), "GUI_Analysis  LoadControl  LC1  DL  1.25  1000  ON\n"
                         "Analysis  LoadControl  DL  1.25  1000\n");
    EXPECT_EQ(store->FormatNumber(1.25F), "1.25");
}
