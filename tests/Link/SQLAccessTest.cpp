/*
 * Tests the exchange of commands and measurements between the engine and a laboratory through a
 * PostgreSQL database, after a few checks of masks and IDs that need no server. The fixture
 * rebuilds three tables: overview holds the counter Condition and its target LabSum, ExpTLab one
 * row per participant with its masks and newest TimeStep, and ExpT the channel values of each
 * step. A session sets host, experiment and participant, connects, waits for the others, then
 * alternates PutValues, IsStepReady and GetValues until SetCondition signs it off. Most tests play
 * the other participant themselves by changing rows with Set.
 */
#include "Link/SQLAccess.h"

#include "support/LabParticipant.h"
#include "support/PgServer.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Positions count from 1, so "0001" gives 4. Reading ends at the first character that is neither 0
// nor 1: "11 1" gives 1 and 2, and the last 1 is not seen.
TEST(SQLAccessMasks, CharactersSetToOneSelectTheirPositionsUpToTheFirstOtherCharacter)
{
    struct Case {
        const char* mask;
        std::vector<int> list;
    } cases[] = {
        {"0110", {2, 3}}, {"1x1", {1}}, {"", {}}, {"0000", {}}, {"0001", {4}}, {"11 1", {1, 2}}, {"x11", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SQLAccess::ParseMask(c.mask), c.list) << c.mask;
}

// The experiment ID becomes part of table names (T gives ExpT and ExpTLab), which cannot be passed
// as bound values, so its characters are restricted. The accepted samples use letters, digits and
// underscores; a blank, a hyphen or an accented letter is refused. A participant's ID is stricter
// still: a sign or a decimal point is enough to refuse it.
TEST(SQLAccessIds, OnlyTextsThatCannotAlterAStatementAreAccepted)
{
    EXPECT_TRUE(SQLAccess::IsValidExpID("1"));
    EXPECT_TRUE(SQLAccess::IsValidExpID("Test_07b"));
    for (const char* bad : {"", "1'; drop table overview; --", "a b", "x-1", "t\xc3\xa9"})
        EXPECT_FALSE(SQLAccess::IsValidExpID(bad)) << bad;
    EXPECT_TRUE(SQLAccess::IsValidLabID("12"));
    for (const char* bad : {"", "1 or 1=1", "-1", "1.0", "a"}) EXPECT_FALSE(SQLAccess::IsValidLabID(bad)) << bad;
}

// One experiment "T": the engine is participant 1 (ID 1) and watches participant 2 (ID 2).
class SQLAccessDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A server that could not be started fails the test, while one that is not available for
        // another reason skips it. Both macros return from SetUp, so Schema does not run on a null
        // server.
        server = PgServer::Get();
        if (server == nullptr) {
            if (!PgServer::StartError().empty()) FAIL() << PgServer::StartError();
            GTEST_SKIP() << PgServer::SkipReason();
        }
        // With these masks the engine reads channels 2 and 3, writes channels 1 and 2, and watches
        // the participant with ID 2.
        Schema("'0110'", "'11'", "'01'", "integer");
    }

    // conditionType lets a test store Condition as another column type than LabSum.
    void Schema(const std::string& getch, const std::string& putch, const std::string& checkLab,
                const std::string& conditionType)
    {
        // The arguments are pasted into the SQL as they stand, so the masks must bring their own
        // quotes. Condition is inserted as '0' because a quoted literal fits an integer and a text
        // column alike. LabSum is 2: the condition is met when both participants have counted
        // themselves in.
        ASSERT_EQ(server->Exec("DROP TABLE IF EXISTS overview, ExpTLab, ExpT;"
                               "CREATE TABLE overview (ExpID text, Condition " +
                               conditionType +
                               ", LabSum integer);"
                               "INSERT INTO overview VALUES ('T', '0', 2);"
                               "CREATE TABLE ExpTLab (LabNo integer, ID integer, Getch text, Putch text, CheckLab text,"
                               " TimeStep integer);"
                               "CREATE TABLE ExpT (TimeStep integer, ch1 double precision, ch2 double precision,"
                               " ch3 double precision);"
                               "INSERT INTO ExpTLab VALUES (1, 1, " +
                               getch + ", " + putch + ", " + checkLab +
                               ", 0),"
                               " (2, 2, '1', '011', '1', 0);"),
                  "");
    }

    // A failed ASSERT returns from this helper only; the calling test records the failure and goes
    // on.
    void Set(const std::string& sql) { ASSERT_EQ(server->Exec(sql), ""); }
    // Values come back as text, so the tests compare with "1.5" or "1e-07"; a NULL reads "<null>".
    std::string Get(const std::string& sql) { return server->Query(sql); }

    // Sets the three things Connect needs but does not connect, so a test can still change the
    // pause or the tables first.
    void Configure(SQLAccess& db, const std::string& lab = "1")
    {
        db.SetSQLIP(server->Host());
        db.SetExpID("T");
        db.SetLabID(lab);
    }

    PgServer* server = nullptr;
};

TEST_F(SQLAccessDatabase, ConnectReadsTheMasksAndCountsTheEngineIn)
{
    SQLAccess db;
    EXPECT_EQ(db.GetNumGetChannels(), 0);
    EXPECT_EQ(db.GetNumPutChannels(), 0);
    Configure(db);
    ASSERT_TRUE(db.Connect(true, true)) << db.ErrorMessage();
    // The channel getters below take no array size, so the counts must be confirmed before arrays
    // of two are filled.
    ASSERT_EQ(db.GetNumGetChannels(), 2);
    ASSERT_EQ(db.GetNumPutChannels(), 2);
    int get[2], put[2];
    db.GetGetChannels(get);
    db.GetPutChannels(put);
    EXPECT_EQ(get[0], 2);
    EXPECT_EQ(get[1], 3);
    EXPECT_EQ(put[0], 1);
    EXPECT_EQ(put[1], 2);
    // Connect has added the engine to Condition: 0 becomes 1, one short of LabSum.
    EXPECT_EQ(Get("select Condition from overview where ExpID='T'"), "1");
}

TEST_F(SQLAccessDatabase, PutValuesInsertsTheRowAfterTheWatchedParticipantsNewestStep)
{
    // The new row's step is the watched participant's newest plus one, 7 + 1 = 8, although the
    // engine's own TimeStep is still 0. PutValues also moves the engine's row to 8, and ch3 stays
    // NULL because the mask '11' does not write it.
    Set("update ExpTLab set TimeStep = 7 where LabNo = 2");
    SQLAccess db;
    Configure(db);
    ASSERT_TRUE(db.Connect(true, true)) << db.ErrorMessage();
    const double values[] = {1.5, -2.0};
    ASSERT_TRUE(db.PutValues(values));
    EXPECT_EQ(Get("select count(*) from ExpT"), "1");
    EXPECT_EQ(Get("select ch1 from ExpT where TimeStep = 8"), "1.5");
    EXPECT_EQ(Get("select ch2 from ExpT where TimeStep = 8"), "-2");
    EXPECT_EQ(Get("select ch3 from ExpT where TimeStep = 8"), "<null>");
    EXPECT_EQ(Get("select TimeStep from ExpTLab where LabNo = 1"), "8");
}

TEST_F(SQLAccessDatabase, PutValuesWithoutInsertUpdatesTheNextRow)
{
    // With false as Connect's second argument PutValues fills a row that is already there, so row
    // 4 is created beforehand. Row 3, the watched participant's current step, must stay untouched.
    Set("update ExpTLab set TimeStep = 3 where LabNo = 2; insert into ExpT (TimeStep) values (3), (4)");
    SQLAccess db;
    Configure(db);
    ASSERT_TRUE(db.Connect(true, false)) << db.ErrorMessage();
    const double values[] = {0.25, 1e-7};
    ASSERT_TRUE(db.PutValues(values));
    EXPECT_EQ(Get("select ch1 from ExpT where TimeStep = 4"), "0.25");
    EXPECT_EQ(Get("select ch2 from ExpT where TimeStep = 4"), "1e-07");
    EXPECT_EQ(Get("select ch1 from ExpT where TimeStep = 3"), "<null>");
    EXPECT_EQ(Get("select TimeStep from ExpTLab where LabNo = 1"), "4");
}

TEST_F(SQLAccessDatabase, AWatchedParticipantIsReadyOnlyOneStepAheadAndItsRowIsThenRead)
{
    // Connecting at step 3 makes 4 the only step that counts as ready: 3 is not new and 5 has
    // skipped one.
    Set("update ExpTLab set TimeStep = 3 where LabNo = 2");
    SQLAccess db;
    Configure(db);
    ASSERT_TRUE(db.Connect(true, true)) << db.ErrorMessage();
    EXPECT_FALSE(db.IsStepReady());
    Set("update ExpTLab set TimeStep = 5 where LabNo = 2");
    EXPECT_FALSE(db.IsStepReady());
    Set("update ExpTLab set TimeStep = 4 where LabNo = 2;"
        "insert into ExpT values (4, 9, -3.25, NULL)");
    EXPECT_TRUE(db.IsStepReady());
    // The array is packed in the order of the mask, not indexed by channel number: the 9 in ch1 is
    // left out by '0110', so ch2 comes first.
    const double* got = db.GetValues();
    EXPECT_EQ(got[0], -3.25);  // channel 2
    EXPECT_EQ(got[1], 0.0);    // channel 3, NULL
    // The step is taken: the same TimeStep is not ready again, the next one is.
    EXPECT_FALSE(db.IsStepReady());
    // The step taken was 4, so the next command belongs to step 5.
    const double values[] = {1.0, 2.0};
    ASSERT_TRUE(db.PutValues(values));
    EXPECT_EQ(Get("select TimeStep from ExpTLab where LabNo = 1"), "5");
}

TEST_F(SQLAccessDatabase, WaitConditionWithCountZeroComparesOnceAndReturnsAtOnce)
{
    SQLAccess db;
    Configure(db);
    std::vector<std::chrono::milliseconds> pauses;
    // The hook stands in for the real sleep, so the test can see each pause requested without
    // waiting for it.
    db.SetPause([&pauses](std::chrono::milliseconds t) { pauses.push_back(t); });
    ASSERT_TRUE(db.Connect(true, true)) << db.ErrorMessage();
    EXPECT_FALSE(db.WaitCondition(0));
    EXPECT_TRUE(pauses.empty());  // no pause before or after the one comparison
    Set("update overview set Condition = 2 where ExpID = 'T'");
    EXPECT_TRUE(db.WaitCondition(0));
    // A count of -1 waits without limit, but it too compares before it pauses, so a condition
    // already met returns at once.
    EXPECT_TRUE(db.WaitCondition(-1));
    EXPECT_TRUE(pauses.empty());
}

TEST_F(SQLAccessDatabase, ConditionAndLabSumOfDifferentColumnTypesCompareAsNumbers)
{
    // PostgreSQL has no equality operator between text and integer, so the comparison needs a
    // conversion. Counting in has to work on the text column as well.
    Schema("'0110'", "'11'", "'01'", "text");
    Set("update overview set Condition = '2' where ExpID = 'T'");
    SQLAccess db;
    Configure(db);
    ASSERT_TRUE(db.Connect(true, true)) << db.ErrorMessage();  // counts in: '3'
    Set("update overview set Condition = '2' where ExpID = 'T'");
    EXPECT_TRUE(db.WaitCondition(0));
}

// The other participant arrives during the n-th pause: the comparisons are counted through the
// pauses between them, each of a second with a count and of 100 ms while waiting for ever.
TEST_F(SQLAccessDatabase, WaitConditionPausesBetweenComparisonsUntilTheCountIsReached)
{
    using std::chrono::milliseconds;
    struct Case {
        int count;
        int arrivesInPause;  // 0: never
        bool equal;
        std::vector<milliseconds> pauses;
    } cases[] = {
        {3, 1, true, {milliseconds(1000)}},
        {3, 2, true, {milliseconds(1000), milliseconds(1000)}},
        {3, 0, false, {milliseconds(1000), milliseconds(1000), milliseconds(1000)}},
        {1, 0, false, {milliseconds(1000)}},
        {-1, 4, true, {milliseconds(100), milliseconds(100), milliseconds(100), milliseconds(100)}},
    };
    for (const auto& c : cases) {
        // Each case starts from 0 again: Connect adds 1 and the simulated arrival adds the second,
        // which reaches LabSum. In case {3, 2} the arrival falls in the second pause, so the
        // comparison after it succeeds and the third pause is not made.
        Set("update overview set Condition = 0 where ExpID = 'T'");
        SQLAccess db;
        Configure(db);
        std::vector<milliseconds> pauses;
        db.SetPause([&](milliseconds t) {
            pauses.push_back(t);
            // The size is at least 1 here, so an arrivesInPause of 0 never matches and nobody
            // arrives.
            if (static_cast<int>(pauses.size()) == c.arrivesInPause)
                Set("update overview set Condition = Condition + 1 where ExpID = 'T'");
        });
        ASSERT_TRUE(db.Connect(true, true)) << db.ErrorMessage();
        EXPECT_EQ(db.WaitCondition(c.count), c.equal) << c.count << " " << c.arrivesInPause;
        EXPECT_EQ(pauses, c.pauses) << c.count << " " << c.arrivesInPause;
    }
}

TEST_F(SQLAccessDatabase, SignOffCountsTheEngineOutAndLeavesConditionMinusOne)
{
    SQLAccess db;
    Configure(db);
    ASSERT_TRUE(db.Connect(true, true)) << db.ErrorMessage();
    // SetCondition takes no value: it is the sign-off. Condition ends at -1, which tells a
    // finished experiment from one where nobody has registered yet, and the channel counts fall
    // back to 0 as before Connect.
    ASSERT_TRUE(db.SetCondition()) << db.ErrorMessage();
    EXPECT_EQ(Get("select Condition from overview where ExpID='T'"), "-1");
    EXPECT_EQ(db.GetNumGetChannels(), 0);
    EXPECT_EQ(db.GetNumPutChannels(), 0);
}

TEST_F(SQLAccessDatabase, ResetClearsTheStepsAndCounters)
{
    // Both participants are put at step 2 and Connect raises Condition to 1, so the zeros below
    // can only come from Reset.
    Set("insert into ExpT (TimeStep) values (1), (2); update ExpTLab set TimeStep = 2");
    SQLAccess db;
    Configure(db);
    ASSERT_TRUE(db.Connect(true, true)) << db.ErrorMessage();
    ASSERT_TRUE(db.Reset());
    EXPECT_EQ(Get("select count(*) from ExpT"), "0");
    EXPECT_EQ(Get("select max(TimeStep) from ExpTLab"), "0");
    EXPECT_EQ(Get("select Condition from overview where ExpID='T'"), "0");
}

TEST_F(SQLAccessDatabase, MissingRowsAndListsRefuseTheConnectionNamingExperimentAndParticipant)
{
    {
        SQLAccess db;
        Configure(db, "9");
        EXPECT_FALSE(db.Connect(true, true));
        EXPECT_NE(db.ErrorMessage().find("experiment T, participant 9"), std::string::npos) << db.ErrorMessage();
    }
    {
        Schema("'0110'", "'11'", "''", "integer");
        SQLAccess db;
        Configure(db);
        EXPECT_FALSE(db.Connect(true, true));
        EXPECT_NE(db.ErrorMessage().find("CheckLab"), std::string::npos) << db.ErrorMessage();
        EXPECT_NE(db.ErrorMessage().find("experiment T, participant 1"), std::string::npos) << db.ErrorMessage();
    }
    {
        // Position 3 of the mask means ID 3, and the message must name that ID so the wrong mask
        // can be found.
        Schema("'0110'", "'11'", "'001'", "integer");  // watches ID 3, which has no row
        SQLAccess db;
        Configure(db);
        EXPECT_FALSE(db.Connect(true, true));
        EXPECT_NE(db.ErrorMessage().find("ID 3"), std::string::npos) << db.ErrorMessage();
    }
    {
        // The valid masks are restored first, so the missing overview row is the only reason left
        // to refuse.
        Schema("'0110'", "'11'", "'01'", "integer");
        Set("delete from overview");
        SQLAccess db;
        Configure(db);
        EXPECT_FALSE(db.Connect(true, true));
        EXPECT_NE(db.ErrorMessage().find("overview"), std::string::npos) << db.ErrorMessage();
    }
    // A refused Connect must not create the row it missed.
    EXPECT_EQ(Get("select count(*) from overview"), "0");
}

TEST_F(SQLAccessDatabase, ServerErrorsReachTheCallerWithTheServersMessage)
{
    SQLAccess db;
    Configure(db);
    ASSERT_TRUE(db.Connect(true, true)) << db.ErrorMessage();
    Set("DROP TABLE ExpT");
    const double values[] = {1.0, 2.0};
    try {
        db.PutValues(values);
        // Without this line a PutValues that returned normally would let the test pass.
        ADD_FAILURE() << "no error";
    } catch (const SQLAccess::Error& e) {
        // The text is the server's own wording for a missing table, so this check relies on a
        // server that reports in English.
        EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
    }
    EXPECT_THROW(db.GetValues(), SQLAccess::Error);
    // The engine's connection ended by the server.
    EXPECT_EQ(Get("select count(pg_terminate_backend(pid)) from pg_stat_activity where application_name = 'KORVAL'"),
              "1");
    // With the connection gone, IsStepReady throws rather than answering false, which a polling
    // loop would take for "not yet". SetCondition reports the same loss by returning false.
    EXPECT_THROW(db.IsStepReady(), SQLAccess::Error);
    EXPECT_FALSE(db.ErrorMessage().empty());
    EXPECT_FALSE(db.SetCondition());
}

TEST_F(SQLAccessDatabase, AnUnreachableServerRefusesTheConnection)
{
    SQLAccess db;
    db.SetSQLIP(server->Host() + "/absent");
    db.SetExpID("T");
    db.SetLabID("1");
    EXPECT_FALSE(db.Connect(true, true));
    EXPECT_FALSE(db.ErrorMessage().empty());
    // Without a connection the calls differ: WaitCondition returns false, while the calls that
    // exchange steps throw.
    EXPECT_FALSE(db.WaitCondition(0));
    EXPECT_THROW(db.IsStepReady(), SQLAccess::Error);
    const double values[] = {1.0, 2.0};
    EXPECT_THROW(db.PutValues(values), SQLAccess::Error);
    EXPECT_THROW(db.GetValues(), SQLAccess::Error);
}

// The example schema and the test laboratory: three exchanges with a linear specimen.
TEST_F(SQLAccessDatabase, TheExampleExperimentRunsAgainstTheTestLaboratory)
{
    ASSERT_EQ(server->ExecFile(TestPaths::Examples() + "/laboratory_schema.sql"), "");
    // The laboratory plays participant 2 and answers each displacement u with the force -40 u, as
    // a linear spring would.
    LabParticipant lab(server->Host(), "1", 2,
                       [](const std::vector<double>& u) { return std::vector<double>{-40 * u[0]}; });
    lab.Start();
    SQLAccess db;
    db.SetSQLIP(server->Host());
    db.SetExpID("1");
    db.SetLabID("1");
    ASSERT_TRUE(db.Connect(true, true)) << db.ErrorMessage();
    // Allows up to 60 pauses of a second for the laboratory to count itself in.
    ASSERT_TRUE(db.WaitCondition(60)) << "the laboratory did not register: " << lab.Error();
    ASSERT_EQ(db.GetNumPutChannels(), 1);
    ASSERT_EQ(db.GetNumGetChannels(), 1);
    // These values and their products with -40 are exact in binary (0.125 gives -5), so the
    // answers can be compared without a tolerance.
    const double commands[] = {0.0, 0.125, -0.5, 2.0};
    for (double u : commands) {
        // One double is enough because exactly one put channel was asserted above.
        ASSERT_TRUE(db.PutValues(&u));
        // Each command gets its own minute, so a slow answer does not shorten the time of the
        // next.
        auto until = Clock::now() + std::chrono::seconds(60);
        while (!db.IsStepReady()) {
            ASSERT_LT(Clock::now(), until) << "the laboratory did not answer: " << lab.Error();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(db.GetValues()[0], -40 * u);
    }
    ASSERT_TRUE(db.SetCondition()) << db.ErrorMessage();
    ASSERT_TRUE(lab.WaitEnd(std::chrono::seconds(60)));
    EXPECT_EQ(lab.Error(), "");
    // The list is read only after WaitEnd has confirmed the laboratory's end. Four commands must
    // leave four rows and a newest step of 4.
    EXPECT_EQ(lab.commands.size(), 4u);
    EXPECT_EQ(Get("select count(*) from Exp1"), "4");
    EXPECT_EQ(Get("select max(TimeStep) from Exp1Lab"), "4");
    EXPECT_EQ(Get("select Condition from overview where ExpID = '1'"), "-1");
}

}  // namespace
