/*
 * Checks how analysis records in a model file become analysis cases. A test writes a small model
 * file, lets ReadKORVAL read it, and then looks at the cases that arrived in the AnalysisFactory
 * store, the messages and progress gathered by the RecordingUi, and the logs in the ReadResult or
 * the echo file. The round-trip tests go the other way first: they fill the store, write it as
 * text, read that text and compare the second writing with the first. The store is one shared
 * instance, so a test that reads more than once empties it between readings. Tables drive the
 * static, too-short and engine-line tests, with SCOPED_TRACE naming the failing row.
 */
#include "files/ReadKORVAL.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"

#include "files/support/ReaderTestSupport.h"
#include "model/support/RecordingUi.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Ties one temporary model file to the shared case store. Tests call ReadRecords() first and
// inspect the result through Cases() or CaseAt(); both look at the live store, so they show
// whatever the last reading or Add() left there.
class ReadAnalysisTest : public ReaderFileTest {
protected:
    // Reads a model file of the kgf-m header, the given records and "STOP".
    ReadResult ReadRecords(const std::string& records, const std::string& name = "model.ipt")
    {
        // Each record passed in must end with a newline, otherwise "STOP" would run on into the
        // last record's final token. An empty string is fine and gives a file of header and STOP
        // alone.
        path = WriteFile(name, "KORVAL\nAnalysis cases\nkgf\nm\n" + records + "STOP\n");
        ReadKORVAL reader;
        return reader.ReadFile(path);
    }

    // The store is handed its cases as unique_ptr and lends out plain pointers here. The tests
    // fetch them anew after each Clear() instead of holding on to old ones.
    static const std::vector<AnalysisCommand*>& Cases() { return AnalysisFactory::Instance()->Cases(); }

    // Gives nullptr both when the index is past the end and when the case there is of another
    // type. Callers therefore ASSERT_NE against nullptr before they read a field, which also
    // proves the type.
    template <class Kind>
    static Kind* CaseAt(std::size_t index)
    {
        if (index >= Cases().size()) return nullptr;
        return dynamic_cast<Kind*>(Cases()[index]);
    }

    // Writes the store in its present state. The round-trip tests set firstNodeName on the store
    // before each call, so that both texts are made under the same conditions.
    static std::string WrittenCases()
    {
        std::ostringstream out;
        AnalysisFactory::Instance()->Write(out);
        return out.str();
    }

    // Messages and progress pile up over all readings of one test. A test that wants them per
    // reading has to clear them itself.
    RecordingUi ui;
    // Kept from the last file written, because the echo test finds the log by adding a suffix to
    // this path.
    std::string path;
};

// ---------------------------------------------------------------------------------------------
// Static cases

struct StaticCase {
    const char* what;
    const char* record;
    const char* kind;  // type word of the case made
    const char* name;
    bool enabled;
    // Being a map, this cannot express the order of the pairs or a repeated name; for a repeated
    // name the row states the value that survives.
    std::map<std::string, float> factors;
    // For gravity rows this value and the ones below are fillers, since no check looks at them.
    int steps;           // load control and displacement control
    float displacement;  // displacement control
    const char* node;    // displacement control
    const char* dof;     // displacement control
    // Tells the two displacement-control kinds apart, which share one class: true for Pushover
    // records, false for AbsDispControl.
    bool pushover;
};

// A record is three leading tokens, name and factor pairs, the values of its kind, and an optional
// ON or OFF; without a flag the case is enabled. The pairs are what remains in the middle. The
// pushover P1 has 10 tokens: less 3 leading, 4 values and the flag, 2 remain, which is one pair.
// LC0 has 5 tokens: less 3, the step count and the flag, none remain.
const StaticCase staticCases[] = {
    {"gravity with flag ON",
     "GUI_Analysis  Gravity  G1  DEAD  1.0  LIVE  0.5  ON",
     "OneStepNLSAnalysis",
     "G1",
     true,
     {{"DEAD", 1.0F}, {"LIVE", 0.5F}},
     0,
     0,
     "",
     "",
     false},
    {"gravity with flag OFF",
     "GUI_Analysis  Gravity  G1  DEAD  1.0  LIVE  0.5  OFF",
     "OneStepNLSAnalysis",
     "G1",
     false,
     {{"DEAD", 1.0F}, {"LIVE", 0.5F}},
     0,
     0,
     "",
     "",
     false},
    {"gravity without flag",
     "GUI_Analysis  Gravity  G1  DEAD  1.0  LIVE  0.5",
     "OneStepNLSAnalysis",
     "G1",
     true,
     {{"DEAD", 1.0F}, {"LIVE", 0.5F}},
     0,
     0,
     "",
     "",
     false},
    {"gravity without pairs",
     "GUI_Analysis  Gravity  G0  OFF",
     "OneStepNLSAnalysis",
     "G0",
     false,
     {},
     0,
     0,
     "",
     "",
     false},
    {"a later pair of one name replaces the earlier",
     "GUI_Analysis  Gravity  G3  DL  1  DL  2  ON",
     "OneStepNLSAnalysis",
     "G3",
     true,
     {{"DL", 2.0F}},
     0,
     0,
     "",
     "",
     false},
    {"keyword and kind in small letters, on in small letters is no flag",
     "gui_analysis  gravity  G4  DL  1.5  on",
     "OneStepNLSAnalysis",
     "G4",
     true,
     {{"DL", 1.5F}},
     0,
     0,
     "",
     "",
     false},
    {"load control LC1",
     "GUI_Analysis  LoadControl  LC1  DL  1  LL  0.5  10  ON",
     "LoadControlNLSAnalysis",
     "LC1",
     true,
     {{"DL", 1.0F}, {"LL", 0.5F}},
     10,
     0,
     "",
     "",
     false},
    {"load control without flag takes its steps from the last token",
     "GUI_Analysis  LoadControl  LC2  DL  2  25",
     "LoadControlNLSAnalysis",
     "LC2",
     true,
     {{"DL", 2.0F}},
     25,
     0,
     "",
     "",
     false},
    {"pushover",
     "GUI_Analysis  Pushover  P1  DEAD  1.0  0.05  100  N12  UX  ON",
     "DispControlNLSAnalysis",
     "P1",
     true,
     {{"DEAD", 1.0F}},
     100,
     0.05F,
     "N12",
     "UX",
     true},
    {"displacement control without flag",
     "GUI_Analysis  AbsDispControl  D1  DL  1  LL  2  -0.1  50  N3  UZ",
     "DispControlNLSAnalysis",
     "D1",
     true,
     {{"DL", 1.0F}, {"LL", 2.0F}},
     50,
     -0.1F,
     "N3",
     "UZ",
     false},
    // Cases of no load case, as the program writes them: the flag and no pairs.
    {"load control of no load case",
     "GUI_Analysis  LoadControl  LC0  10  ON",
     "LoadControlNLSAnalysis",
     "LC0",
     true,
     {},
     10,
     0,
     "",
     "",
     false},
    {"pushover of no load case",
     "GUI_Analysis  Pushover  P0  0.05  100  N12  UX  OFF",
     "DispControlNLSAnalysis",
     "P0",
     false,
     {},
     100,
     0.05F,
     "N12",
     "UX",
     true},
    {"pushover kind in small letters",
     "GUI_Analysis  pushover  P2  DL  1  0.2  5  N1  UZ  OFF",
     "DispControlNLSAnalysis",
     "P2",
     false,
     {{"DL", 1.0F}},
     5,
     0.2F,
     "N1",
     "UZ",
     true},
};

TEST_F(ReadAnalysisTest, StaticRecordsGiveTheirCasesWithEveryValue)
{
    for (const StaticCase& c : staticCases) {
        SCOPED_TRACE(c.what);
        // Without this the case of the previous row would still be in the store and the count
        // below would be 2.
        AnalysisFactory::Instance()->Clear();
        const ReadResult result = ReadRecords(std::string(c.record) + "\n");
        ASSERT_TRUE(result.completed);
        // A fatal check, because the next line indexes the list and an empty one would be read out
        // of bounds.
        ASSERT_EQ(Cases().size(), 1U);
        const AnalysisCommand* made = Cases()[0];
        EXPECT_EQ(made->typeWord, c.kind);
        EXPECT_EQ(made->name, c.name);
        EXPECT_EQ(made->enabled, c.enabled);
        // An exact comparison of floats works here because the factors used, such as 0.5, 1.5 and
        // 2, have exact binary values. A new row with a factor like 0.1 needs its F suffix to
        // compare equal.
        EXPECT_EQ(made->patternFactors, c.factors);
        // The casts pick the checks that fit the case. A case of the wrong type could slip past
        // both blocks, but the type word compared above has already failed for it.
        if (const auto* load = dynamic_cast<const LoadControlNLSAnalysisCommand*>(made)) {
            EXPECT_EQ(load->loadSteps, c.steps);
        }
        if (const auto* disp = dynamic_cast<const DispControlNLSAnalysisCommand*>(made)) {
            EXPECT_EQ(disp->steps, c.steps);
            EXPECT_FLOAT_EQ(disp->totalDisplacement, c.displacement);
            EXPECT_EQ(disp->monitoredNode, c.node);
            EXPECT_EQ(disp->controlledDof, c.dof);
            EXPECT_EQ(disp->pushover, c.pushover);
        }
    }
    // Nothing clears the messages inside the loop, so this one check covers all rows.
    EXPECT_TRUE(ui.messages.empty());
}

// The engine runs its analyses in the file's order: a mode-shape case keeps its place there too.
TEST_F(ReadAnalysisTest, CasesKeepTheRecordOrderAModeShapeCaseToo)
{
    // Five records give four cases. The engine's "Analysis" line repeats the values of M1 just
    // before it and counts as M1's own line, not as another case.
    ASSERT_TRUE(ReadRecords("GUI_Analysis  Gravity  G1  DL  1  ON\n"
                            "GUI_Analysis  LoadControl  LC1  DL  1  LL  0.5  10  ON\n"
                            "GUI_Analysis  ModeShape  M1  3  1  3  0.05  0.02  ON\n"
                            "Analysis  ModeShape  3  1  3  0.05  0.02\n"
                            "GUI_Analysis  ModeShape  M2  6  2  4  0.03  0.04  OFF\n")
                    .completed);
    ASSERT_EQ(Cases().size(), 4U);
    EXPECT_EQ(Cases()[0]->name, "G1");
    EXPECT_EQ(Cases()[1]->name, "LC1");
    EXPECT_EQ(Cases()[2]->name, "M1");
    EXPECT_EQ(Cases()[3]->name, "M2");

    const auto* m1 = CaseAt<ModalAnalysisCommand>(2);
    ASSERT_NE(m1, nullptr);
    EXPECT_TRUE(m1->enabled);
    EXPECT_EQ(m1->numberOfModes, 3);
    EXPECT_EQ(m1->firstModeId, 1);
    EXPECT_EQ(m1->secondModeId, 3);
    EXPECT_FLOAT_EQ(m1->firstModeDamping, 0.05F);
    EXPECT_FLOAT_EQ(m1->secondModeDamping, 0.02F);
    const auto* m2 = CaseAt<ModalAnalysisCommand>(3);
    ASSERT_NE(m2, nullptr);
    EXPECT_FALSE(m2->enabled);
    EXPECT_EQ(m2->numberOfModes, 6);
    EXPECT_FLOAT_EQ(m2->secondModeDamping, 0.04F);

    // The static patterns are derived as the cases come in.
    EXPECT_EQ(AnalysisFactory::Instance()->GravityPatterns(), (std::map<std::string, float>{{"DL", 1.0F}}));
    // The two pattern sets are kept apart by kind: DL is 1 here from LC1 alone, not 2 with the
    // factor of the gravity case G1 added.
    EXPECT_EQ(AnalysisFactory::Instance()->LoadControlPatterns(),
              (std::map<std::string, float>{{"DL", 1.0F}, {"LL", 0.5F}}));
}

TEST_F(ReadAnalysisTest, ModeShapeWithoutFlagIsEnabled)
{
    ASSERT_TRUE(ReadRecords("GUI_Analysis  ModeShape  M1  3  1  3  0.05  0.02\n"
                            "Analysis  ModeShape  3  1  3  0.05  0.02\n")
                    .completed);
    const auto* modal = CaseAt<ModalAnalysisCommand>(0);
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(modal->enabled);
    // The damping is the last token when the flag is missing. It must still be read as a value and
    // not be dropped as if it stood in the flag's place.
    EXPECT_FLOAT_EQ(modal->secondModeDamping, 0.02F);
}

// ---------------------------------------------------------------------------------------------
// Dynamic cases

TEST_F(ReadAnalysisTest, FullDynamicRecordWithARecordInXOnly)
{
    // The full form has 4 leading tokens, 3 directions of 4 tokens each and 5 closing numbers, so
    // 21 tokens, or 22 with the flag. A direction reads as file, time factor, magnitude factor,
    // direction factor. The two engine lines below belong to the same case: their EQ1_XGndMot is
    // the case name with the direction added.
    ASSERT_TRUE(ReadRecords("GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  9.81  1  none 0 0 0 none 0 0 0 "
                            "0.01  1000  0.5  0.25  0  ON\n"
                            "Analysis  Dynamic  Newmark  EQ1_XGndMot  1  none  0  none  0  0.01  1000  0.5  0.25  0\n"
                            "LoadPattern  GroundAccel  EQ1_XGndMot  el.txt  1  9.81\n")
                    .completed);
    const auto* dynamic = CaseAt<NLDynamicAnalysisCommand>(0);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(dynamic->name, "EQ1");
    EXPECT_TRUE(dynamic->enabled);
    EXPECT_FALSE(dynamic->osMethod);
    EXPECT_EQ(dynamic->directions[0].recordFileText, "el.txt");
    EXPECT_FLOAT_EQ(dynamic->directions[0].timeFactor, 1.0F);
    EXPECT_FLOAT_EQ(dynamic->directions[0].magnitudeFactor, 9.81F);
    EXPECT_FLOAT_EQ(dynamic->directions[0].directionFactor, 1.0F);
    // A direction without a record keeps the word "none" as its file text, and HasRecord() has to
    // see through that instead of testing for an empty string.
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(dynamic->directions[k].recordFileText, "none");
        EXPECT_FALSE(dynamic->directions[k].HasRecord());
        EXPECT_FLOAT_EQ(dynamic->directions[k].timeFactor, 0.0F);
        EXPECT_FLOAT_EQ(dynamic->directions[k].magnitudeFactor, 0.0F);
        EXPECT_FLOAT_EQ(dynamic->directions[k].directionFactor, 0.0F);
    }
    EXPECT_FLOAT_EQ(dynamic->stepLength, 0.01F);
    EXPECT_EQ(dynamic->steps, 1000);
    EXPECT_FLOAT_EQ(dynamic->alpha, 0.5F);
    EXPECT_FLOAT_EQ(dynamic->beta, 0.25F);
    EXPECT_FLOAT_EQ(dynamic->beta0, 0.0F);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReadAnalysisTest, FullDynamicRecordReadsEveryDirection)
{
    // Angle brackets hold a file name with a blank together as one token and are not part of the
    // name that is stored. The factors within a direction all differ, so two values read in the
    // wrong order would show.
    ASSERT_TRUE(ReadRecords("GUI_Analysis  Dynamic  OS  EQ3  <x file.txt>  0.5  980  1  y.txt  2  490  -0.5  z.txt  "
                            "1  100  0.25  0.005  2000  0.1  0.2  0.3  OFF\n")
                    .completed);
    const auto* dynamic = CaseAt<NLDynamicAnalysisCommand>(0);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->osMethod);
    EXPECT_FALSE(dynamic->enabled);
    const struct {
        const char* file;
        float time, magnitude, direction;
    } expected[3] = {
        {"x file.txt", 0.5F, 980.0F, 1.0F}, {"y.txt", 2.0F, 490.0F, -0.5F}, {"z.txt", 1.0F, 100.0F, 0.25F}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(dynamic->directions[k].recordFileText, expected[k].file);
        EXPECT_FLOAT_EQ(dynamic->directions[k].timeFactor, expected[k].time);
        EXPECT_FLOAT_EQ(dynamic->directions[k].magnitudeFactor, expected[k].magnitude);
        EXPECT_FLOAT_EQ(dynamic->directions[k].directionFactor, expected[k].direction);
    }
    EXPECT_FLOAT_EQ(dynamic->stepLength, 0.005F);
    EXPECT_EQ(dynamic->steps, 2000);
    EXPECT_FLOAT_EQ(dynamic->alpha, 0.1F);
    EXPECT_FLOAT_EQ(dynamic->beta, 0.2F);
    EXPECT_FLOAT_EQ(dynamic->beta0, 0.3F);
}

// The short form gives a direction only its file and direction factor: 4 leading tokens, 3 times
// 2, and 5 closing numbers make 15, or 16 with the flag. The time factor then becomes 1 and the
// magnitude factor is gravity in the file's length unit, 9.81 for m and 981 for cm.
TEST_F(ReadAnalysisTest, ShortDynamicRecordTakesUnitTimeAndGravityOfTheLengthUnit)
{
    struct {
        const char* unit;
        float gravity;
        std::string magnitude;  // as the engine line writes it
    } const units[] = {{"m", 9.81F, "9.81"}, {"cm", 981.0F, "981"}};
    for (const auto& unit : units) {
        SCOPED_TRACE(unit.unit);
        AnalysisFactory::Instance()->Clear();
        // Written directly and not through ReadRecords(), whose header fixes the length unit to m.
        path = WriteFile("short.ipt", std::string("KORVAL\nShort\nkgf\n") + unit.unit +
                                          "\nGUI_Analysis  Dynamic  os  EQ2  el.txt  1  none  0  z.txt  -1  0.01  500  "
                                          "0.5  0.25  0.1  ON\n"
                                          "Analysis  Dynamic  Newmark  EQ2_XGndMot  1  none  0  EQ2_ZGndMot  -1  0.01  "
                                          "500  0.5  0.25  0.1\nLoadPattern  GroundAccel  EQ2_XGndMot  el.txt  1  " +
                                          unit.magnitude + "\nLoadPattern  GroundAccel  EQ2_ZGndMot  z.txt  1  " +
                                          unit.magnitude + "\nSTOP\n");
        ReadKORVAL reader;
        ASSERT_TRUE(reader.ReadFile(path).completed);
        const auto* dynamic = CaseAt<NLDynamicAnalysisCommand>(0);
        ASSERT_NE(dynamic, nullptr);
        EXPECT_FALSE(dynamic->osMethod);  // "OS" only in capitals
        EXPECT_EQ(dynamic->name, "EQ2");
        const char* files[3] = {"el.txt", "none", "z.txt"};
        const float factors[3] = {1.0F, 0.0F, -1.0F};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(dynamic->directions[k].recordFileText, files[k]);
            EXPECT_FLOAT_EQ(dynamic->directions[k].timeFactor, 1.0F);
            // This holds for the middle direction too: in the short form a "none" direction still
            // gets unit time and gravity, and only its direction factor is 0. The full form stores
            // the zeros its record states.
            EXPECT_FLOAT_EQ(dynamic->directions[k].magnitudeFactor, unit.gravity);
            EXPECT_FLOAT_EQ(dynamic->directions[k].directionFactor, factors[k]);
        }
        EXPECT_FLOAT_EQ(dynamic->stepLength, 0.01F);
        EXPECT_EQ(dynamic->steps, 500);
        EXPECT_FLOAT_EQ(dynamic->alpha, 0.5F);
        EXPECT_FLOAT_EQ(dynamic->beta, 0.25F);
        EXPECT_FLOAT_EQ(dynamic->beta0, 0.1F);
        EXPECT_TRUE(dynamic->enabled);
    }
}

TEST_F(ReadAnalysisTest, DynamicRecordIsLoggedWholeInTheEcho)
{
    ASSERT_TRUE(
        ReadRecords("GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  none  0  none  0  0.01  10  0.5  0.25  0  ON\n")
            .completed);
    // The echo lies beside the model file under the same name with "_echo" added. The test
    // searches for the block instead of comparing the whole file; within the block each token is
    // followed by two asterisks, the last one included.
    const std::string echo = ReadWhole(path + "_echo");
    EXPECT_NE(echo.find("\n\n\n========================================\n[XXX]DYNAMIC ANALYSIS\n"
                        "----------------------------------------\n"
                        "GUI_Analysis **  Dynamic **  Newmark **  EQ1 **  el.txt **  1 **  none **  0 **  none **  0 "
                        "**  0.01 **  10 **  0.5 **  0.25 **  0 **  ON **  \n\n\n"),
              std::string::npos)
        << echo;
}

// ---------------------------------------------------------------------------------------------
// Records too short for their kind

struct ShortRecord {
    const char* what;
    const char* record;
    // Expected twice for a row: as the single message to the user and, with the record's index in
    // front, in the error log.
    const char* message;
};

// The rows sit just outside the accepted lengths. In "LC1  DL  10" the 10 is the step count, which
// leaves DL without a factor; in the pushover of 8 tokens the four closing values leave DL alone
// in the same way. A dynamic record can also be too long: 23 tokens are one more than the full
// form with its flag, and get the same message.
const ShortRecord shortRecords[] = {
    {"gravity of 3 tokens", "GUI_Analysis  Gravity  G1", "OneStepNLSAnalysisCommand is lack!"},
    {"load control of 5 tokens without flag", "GUI_Analysis  LoadControl  LC1  DL  10",
     "LoadControlNLSAnalysisCommand is lack!"},
    {"load control of 4 tokens", "GUI_Analysis  LoadControl  LC1  ON", "LoadControlNLSAnalysisCommand is lack!"},
    {"pushover of 8 tokens without flag", "GUI_Analysis  Pushover  P1  DL  0.05  100  N12  UX",
     "DispControlNLSAnalysisCommand is lack!"},
    {"displacement control of 8 tokens without flag", "GUI_Analysis  AbsDispControl  P1  DL  0.05  100  N12  UX",
     "DispControlNLSAnalysisCommand is lack!"},
    {"pushover of 7 tokens", "GUI_Analysis  Pushover  P1  0.05  100  N12  ON",
     "DispControlNLSAnalysisCommand is lack!"},
    {"mode shape of 7 tokens", "GUI_Analysis  ModeShape  M1  3  1  3  0.05", "ModalAnalysisCommand is lack!"},
    {"dynamic of 23 tokens",
     "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  9.81  1  none 0 0 0 none 0 0 0 0.01  1000  0.5  0.25  0  ON  ON",
     "NLDynamicAnalysisCommand is lack!"},
    // The full form holds its values up to token 20, the short form up to token 14.
    {"full dynamic of 20 tokens",
     "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  9.81  1  none 0 0 0 none 0 0 0 0.01  1000  0.5  ON",
     "NLDynamicAnalysisCommand is lack!"},
    {"full dynamic of 17 tokens", "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  9.81  1  none 0 0 0 none 0 0 0 ON",
     "NLDynamicAnalysisCommand is lack!"},
    {"short dynamic of 14 tokens",
     "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  none  0  none  0  0.01  10  0.5  ON",
     "NLDynamicAnalysisCommand is lack!"},
    {"dynamic of 2 tokens", "GUI_Analysis  Dynamic", "NLDynamicAnalysisCommand is lack!"},
};

TEST_F(ReadAnalysisTest, ShortRecordsAreReportedSkippedAndLogged)
{
    for (const ShortRecord& c : shortRecords) {
        SCOPED_TRACE(c.what);
        AnalysisFactory::Instance()->Clear();
        ui.messages.clear();
        // The good record after the short one shows that only the faulty record is skipped and the
        // reader is not thrown out of step.
        const ReadResult result = ReadRecords(std::string(c.record) + "\nGUI_Analysis  Gravity  NEXT  DL  1  ON\n");
        ASSERT_TRUE(result.completed);
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        // Reading goes on with the next record.
        ASSERT_EQ(Cases().size(), 1U);
        EXPECT_EQ(Cases()[0]->name, "NEXT");
        ASSERT_EQ(result.errorLog.count("ReadAnalysis()"), 1U);
        // The index counts records after the header, with the first one numbered 2. The short
        // record stands first, hence [2].
        EXPECT_EQ(result.errorLog.at("ReadAnalysis()"),
                  std::vector<std::string>{"INDEX = [2]:" + std::string(c.message)});
    }
}

TEST_F(ReadAnalysisTest, FullDynamicRecordWithoutFlagIsEnabled)
{
    ASSERT_TRUE(
        ReadRecords(
            "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  9.81  1  none 0 0 0 none 0 0 0 0.01  1000  0.5  0.25  0.125\n"
            "Analysis  Dynamic  Newmark  EQ1_XGndMot  1  none  0  none  0  0.01  1000  0.5  0.25  0.125\n"
            "LoadPattern  GroundAccel  EQ1_XGndMot  el.txt  1  9.81\n")
            .completed);
    const auto* dynamic = CaseAt<NLDynamicAnalysisCommand>(0);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->enabled);
    // The last number is 0.125 and not 0, so a final value lost for want of a flag could not pass
    // unnoticed as a zero.
    EXPECT_FLOAT_EQ(dynamic->beta0, 0.125F);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReadAnalysisTest, UnknownKindsArePassedOverWithoutAMessage)
{
    // The second record has no kind at all, so the reader must cope with a single token. Both stay
    // silent, unlike a bare "GUI_Analysis  Dynamic", whose kind is known and which is reported as
    // too short.
    const ReadResult result = ReadRecords("GUI_Analysis  Buckling  B1  ON\nGUI_Analysis\n");
    ASSERT_TRUE(result.completed);
    EXPECT_TRUE(Cases().empty());
    EXPECT_TRUE(ui.messages.empty());
}

// Only the dynamic case has to have a name of its own. The second gravity case is also called EQ1
// and is accepted, so two of three records remain; the refused one leaves a message and a log
// entry.
TEST_F(ReadAnalysisTest, ADynamicCaseOfAUsedNameIsRefusedOthersAreKept)
{
    const ReadResult result = ReadRecords(
        "GUI_Analysis  Gravity  EQ1  DL  1  ON\n"
        "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  9.81  1  none 0 0 0 none 0 0 0 0.01  10  0.5  0.25  0  ON\n"
        "GUI_Analysis  Gravity  EQ1  LL  2  ON\n");
    ASSERT_TRUE(result.completed);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Duplicate!"});
    ASSERT_EQ(Cases().size(), 2U);
    EXPECT_EQ(Cases()[0]->typeWord, "OneStepNLSAnalysis");
    EXPECT_EQ(Cases()[1]->typeWord, "OneStepNLSAnalysis");
    EXPECT_EQ(result.errorLog.count("ReadAnalysis()"), 1U);
}

TEST_F(ReadAnalysisTest, ReadingAdvancesTheProgressOnce)
{
    const std::string records = "GUI_Analysis  Gravity  G1  DL  1  ON\nGUI_Analysis  Gravity  G2  DL  1  ON\n";
    ReadRecords(records);
    // A copy, since the recorder is cleared before the second reading. Two records and none must
    // give the same progress, which shows that the step belongs to the reading as a whole and not
    // to each record.
    const std::vector<int> withCases = ui.progress;
    ui.progress.clear();
    AnalysisFactory::Instance()->Clear();
    ReadRecords("");
    EXPECT_EQ(withCases, ui.progress);
}

// ---------------------------------------------------------------------------------------------
// Written, read, written

TEST_F(ReadAnalysisTest, WrittenQueueReadsBackToTheSameText)
{
    auto* store = AnalysisFactory::Instance();
    {
        // Each case is filled completely before Add(), because moving it into the store leaves the
        // local pointer empty.
        auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
        gravity->name = "G1";
        gravity->patternFactors = {{"DL", 1.2F}, {"LL", 1.6F}};
        gravity->enabled = false;
        store->Add(std::move(gravity));
        auto load = std::make_unique<LoadControlNLSAnalysisCommand>();
        load->name = "LC1";
        load->patternFactors = {{"DL", 1.0F}, {"LL", 0.5F}};
        load->loadSteps = 10;
        store->Add(std::move(load));
        auto push = std::make_unique<DispControlNLSAnalysisCommand>();
        push->name = "P1";
        push->patternFactors = {{"EQX", 1.0F}};
        push->totalDisplacement = 0.05F;
        push->steps = 100;
        push->monitoredNode = "N12";
        push->controlledDof = "UX";
        push->pushover = true;
        store->Add(std::move(push));
        auto modal = std::make_unique<ModalAnalysisCommand>();
        modal->name = "M1";
        modal->numberOfModes = 12;
        modal->firstModeId = 1;
        modal->secondModeId = 3;
        modal->firstModeDamping = 0.05F;
        modal->secondModeDamping = 0.05F;
        store->Add(std::move(modal));
        auto dynamic = std::make_unique<NLDynamicAnalysisCommand>();
        dynamic->name = "EQ1";
        // The fields are set in another order than the record shows them: here direction, time,
        // magnitude after the file text, in the record time, magnitude, direction. The third
        // direction's -0.5, 2, 9.81 is therefore written as "2  9.81  -0.5".
        dynamic->directions[0] = {"", "", "el centro.txt", 1.0F, 1.0F, 9.81F};
        dynamic->directions[1].recordFileText = "none";
        dynamic->directions[2] = {"", "", "vertical.txt", -0.5F, 2.0F, 9.81F};
        dynamic->stepLength = 0.01F;
        dynamic->steps = 1000;
        dynamic->alpha = 0.5F;
        dynamic->beta = 0.25F;
        // Small enough to be written with an exponent, so the round trip also covers text such as
        // "1e-05".
        dynamic->beta0 = 1e-05F;
        dynamic->osMethod = true;
        store->Add(std::move(dynamic));
    }
    store->firstNodeName = "GUI_EMPTY_NODE";
    store->modelFilePath = (directory / "model.ipt").string();
    const std::string first = WrittenCases();
    // The lines the cases write, as their layouts give them.
    EXPECT_NE(first.find("GUI_Analysis  LoadControl  LC1  DL  1  LL  0.5  10  ON\n"), std::string::npos) << first;
    // Only the file name with a blank is put in angle brackets; "vertical.txt" is written bare.
    // The direction without a record comes out as "none" and three zeros, which keeps the full
    // form's token count.
    EXPECT_NE(first.find("GUI_Analysis  Dynamic  OS  EQ1  <el centro.txt>  1  9.81  1  none 0 0 0 vertical.txt  2  "
                         "9.81  -0.5  0.01  1000  0.5  0.25  1e-05  ON\n"),
              std::string::npos)
        << first;

    store->Clear();
    ASSERT_TRUE(ReadRecords(first).completed);
    // Five cases were added and five must return, so an engine line standing beside its record may
    // not come back as a case of its own.
    ASSERT_EQ(Cases().size(), 5U);
    EXPECT_TRUE(ui.messages.empty());
    // Set again so that the second writing starts from the same store fields as the first; a
    // difference in the text then comes from the cases.
    store->firstNodeName = "GUI_EMPTY_NODE";
    store->modelFilePath = (directory / "model.ipt").string();
    EXPECT_EQ(WrittenCases(), first);
}

// A load-control and a displacement-control case of no load case (the dialog lets the load
// combination stay empty) are written without pairs and come back.
TEST_F(ReadAnalysisTest, CasesOfNoLoadCaseReadBackToTheSameText)
{
    auto* store = AnalysisFactory::Instance();
    auto load = std::make_unique<LoadControlNLSAnalysisCommand>();
    load->name = "LC0";
    load->loadSteps = 10;
    store->Add(std::move(load));
    auto displacement = std::make_unique<DispControlNLSAnalysisCommand>();
    displacement->name = "D0";
    displacement->totalDisplacement = 0.1F;
    displacement->steps = 20;
    displacement->monitoredNode = "N3";
    displacement->controlledDof = "UX";
    displacement->enabled = false;
    store->Add(std::move(displacement));
    store->firstNodeName = "GUI_EMPTY_NODE";
    const std::string first = WrittenCases();
    // The whole text is compared here. ON for LC0 shows that a new case is enabled unless told
    // otherwise, and AbsDispControl follows from leaving pushover unset on D0.
    EXPECT_EQ(first,
              "GUI_Analysis  LoadControl  LC0  10  ON\nGUI_Analysis  AbsDispControl  D0  0.1  20  N3  UX  OFF\n");

    store->Clear();
    const ReadResult result = ReadRecords(first);
    ASSERT_TRUE(result.completed);
    EXPECT_TRUE(ui.messages.empty());
    // An empty log matters as much as the equal text: a record without pairs must not be taken for
    // one that is too short.
    EXPECT_TRUE(result.errorLog.empty());
    ASSERT_EQ(Cases().size(), 2U);
    store->firstNodeName = "GUI_EMPTY_NODE";
    EXPECT_EQ(WrittenCases(), first);
}

TEST_F(ReadAnalysisTest, NumbersAreReadAndWrittenAlikeUnderACommaDecimalLocale)
{
    const std::string line = "GUI_Analysis  LoadControl  LC1  DL  1.5  LL  0.25  10  ON\n";
    std::string written;
    {
        // Reading and writing both happen inside this block, while the comma is in force. A number
        // parser that obeyed the locale would stop at the point and take 1.5 as 1.
        const CommaDecimalLocale comma;
        // Returns null and changes nothing where that locale is not installed, so the test still
        // runs there with the C++ side alone.
        std::setlocale(LC_ALL, "de_DE.UTF-8");  // the C functions too, where the machine has it
        ASSERT_TRUE(ReadRecords(line + "GUI_Analysis  Pushover  P1  DL  1  2.5e-3  100  N1  UX  ON\n").completed);
        written = WrittenCases();
        std::setlocale(LC_ALL, "C");
    }
    ASSERT_EQ(Cases().size(), 2U);
    EXPECT_EQ(Cases()[0]->patternFactors, (std::map<std::string, float>{{"DL", 1.5F}, {"LL", 0.25F}}));
    const auto* push = CaseAt<DispControlNLSAnalysisCommand>(1);
    ASSERT_NE(push, nullptr);
    EXPECT_FLOAT_EQ(push->totalDisplacement, 0.0025F);
    // Compares the first line character by character, which rules out "1,5" as well as digit
    // grouping in the output.
    EXPECT_EQ(written.substr(0, line.size()), line);
}

// Every engine "Analysis" line is a case in its place, with or without GUI_Analysis records: a
// file without them gets its cases from its lines (the ground-motion pattern giving the record of
// the time history); in a file with them, the lines before a record are cases of their own, and
// the line after a record that it writes is its own. Fibres are kept as text either way; nothing
// is filed.
TEST_F(ReadAnalysisTest, EngineAnalysisLinesAreCasesWithOrWithoutAnalysisRecords)
{
    const std::string engineLines = "Node  N1  0  0  0\n"
                                    "LoadPattern  GroundAccel  EQ  el.txt  1  1\n"
                                    "LoadPattern  NodalLoad  P  N1  1\n"
                                    "Analysis  ModeShape  2  1  2  0.05  0.05\n"
                                    "Fiber  UniaxialFiber  F1  0  0  0.01  STEEL\n"
                                    "ANALYSIS  Dynamic  Newmark  EQ  1.0  None  0  None  0  0.01  200  0  0\n";
    // Kept lines carry the same index as the error log, counted from 2, so the fifth record is
    // [6]. The text is joined again with single blanks, not copied with its original spacing.
    const std::string fibre = "INDEX = [6]:Fiber UniaxialFiber F1 0 0 0.01 STEEL";
    struct Case {
        const char* what;
        std::string records;
        // A case made from an engine line is named after its kind and its place in the case list,
        // not after a count per kind. The only time history is "Dynamic2" because it comes second,
        // also when the case before it is the named MODES.
        std::vector<std::string> names;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"engine lines alone", engineLines, {"ModeShape1", "Dynamic2"}, {fibre}},
        // The engine lines stand before the record: cases of their own, in their order; the
        // record's line follows them.
        {"with an analysis record after them",
         engineLines + "GUI_Analysis  ModeShape  MODES  2  1  2  0.05  0.05  ON\n"
                       "Analysis  ModeShape  2  1  2  0.05  0.05\n",
         {"ModeShape1", "Dynamic2", "MODES"},
         {fibre}},
        // The record right after the line it writes: one case.
        {"with the record right after its line",
         "Node  N1  0  0  0\nLoadPattern  GroundAccel  EQ  el.txt  1  1\nLoadPattern  NodalLoad  P  N1  1\n"
         "Analysis  ModeShape  2  1  2  0.05  0.05\nGUI_Analysis  ModeShape  MODES  2  1  2  0.05  0.05  ON\n"
         "ANALYSIS  Dynamic  Newmark  EQ  1.0  None  0  None  0  0.01  200  0  0\n",
         {"MODES", "Dynamic2"},
         {}},
        // The record stands before them: the mode-shape line is its own, the time history a case of
        // its own.
        {"with an analysis record before them",
         "GUI_Analysis  ModeShape  MODES  2  1  2  0.05  0.05  ON\n" + engineLines,
         {"MODES", "Dynamic2"},
         {"INDEX = [7]:Fiber UniaxialFiber F1 0 0 0.01 STEEL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These files bring a node and load patterns as well as cases, so emptying the case store
        // alone would leave them behind for the next row.
        ClearStores();
        const ReadResult result = ReadRecords(c.records);
        ASSERT_TRUE(result.completed);
        EXPECT_TRUE(result.errorLog.empty());
        std::vector<std::string> names;
        for (const AnalysisCommand* made : Cases()) names.push_back(made->name);
        // Comparing the names as a list checks the number of cases and their order at once.
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(result.keptLines, c.kept);
    }
}

}  // namespace
