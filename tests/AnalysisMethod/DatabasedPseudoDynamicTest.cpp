// Hybrid tests through the laboratory database, the engine run as the console program against a
// throw-away PostgreSQL server and a laboratory participant on a thread of its own. The SDOF of
// the host-driven tests (node 2 UX, mass m, the specimen's stiffness estimate a HybridBC k):
// the database-driven test must give the host-driven run of the same model and law, and a
// PseudoExpert element beside the HybridBC under Newmark must give Newmark with an elastic bar.
// Every engine run is bounded: a watchdog ends the engine's database connections after a time
// limit, which stops the engine with a database error instead of letting it wait for ever.

#include "AnalysisMethod/DynamicResults.h"
#include "AnalysisMethod/PseudoDynamicNewmark_Databased.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"
#include "support/LabHost.h"
#include "support/LabParticipant.h"
#include "support/PgServer.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace dynamic_results;

namespace {

constexpr double kMass = 300.0;
constexpr double kK = 1.0e5;
constexpr double kDt = 0.005;
constexpr int kSteps = 40;
constexpr double kFactor = 2.0;

double Harmonic(double t) { return std::sin(9.0 * t) + 0.5 * std::sin(23.0 * t); }

std::string GroundRecord()
{
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; i <= kSteps + 2; ++i) samples.push_back({i * kDt, Harmonic(i * kDt)});
    return Record(samples);
}

std::string StiffnessFile(const std::string& name, double k)
{
    std::string text = name + "\n";
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 12; ++c) {
            double value = 0.0;
            if ((r == 0 || r == 6) && (c == 0 || c == 6)) value = r == c ? k : -k;
            text += (c == 0 ? "" : " ") + std::to_string(value);
        }
        text += "\n";
    }
    return text;
}

std::vector<std::string> SDOF(const std::vector<std::string>& more)
{
    std::vector<std::string> lines = {"Node 1 0 0 0",
                                      "Node 2 1 0 0",
                                      "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1",
                                      "Mass 2 300",
                                      "Material Elastic S 1.0e5",
                                      "LoadPattern GroundAccel EQ eq.txt 1 1"};
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

std::string Scheme(const std::string& scheme, const std::string& tail = "")
{
    char line[200];
    std::snprintf(line, sizeof line, "Analysis Dynamic %s EQ %g None 0 None 0 %g %d 0 0", scheme.c_str(), kFactor, kDt,
                  kSteps);
    return line + tail;
}

std::vector<double> History(const std::string& modelPath, int numNodes, int node)
{
    Format::StepFileReader reader = Format::StepFileReader::Nodes(modelPath, numNodes);
    std::vector<double> u, record;
    for (std::int64_t s = 0; s < reader.Steps(); ++s) {
        const Format::ReadStatus status = reader.Read(s, node, record);
        if (!status) ADD_FAILURE() << status.Message();
        u.push_back(record[Format::NodeRecord::Response(0, 0)]);
    }
    return u;
}

double Peak(const std::vector<double>& u)
{
    double peak = 0.0;
    for (double x : u) peak = std::max(peak, std::fabs(x));
    return peak;
}

void ExpectSame(const std::vector<double>& got, const std::vector<double>& want, double tolerance)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t s = 0; s < got.size(); ++s) EXPECT_NEAR(got[s], want[s], tolerance) << "step " << s + 1;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return lines;
}

// Ends the engine's database connections when the time runs out, so that a run waiting for a
// laboratory that never answers stops with a database error.
class Watchdog {
public:
    Watchdog(PgServer& server, std::chrono::seconds limit)
        : thread([this, &server, limit] {
              std::unique_lock<std::mutex> guard(lock);
              if (wake.wait_for(guard, limit, [this] { return done; })) return;
              while (!done) {
                  fired = true;
                  server.Exec("select pg_terminate_backend(pid) from pg_stat_activity "
                              "where application_name = 'KORVAL'");
                  wake.wait_for(guard, std::chrono::milliseconds(500), [this] { return done; });
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            done = true;
        }
        wake.notify_all();
        thread.join();
    }
    bool fired = false;

private:
    std::mutex lock;
    std::condition_variable wake;
    bool done = false;
    std::thread thread;
};

class DatabasedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = PgServer::Get();
        if (server == nullptr) {
            if (!PgServer::StartError().empty()) FAIL() << PgServer::StartError();
            GTEST_SKIP() << PgServer::SkipReason();
        }
    }

    // Experiment <id>: the engine is participant 1 (ID 1), the laboratory participant 2 (ID 2);
    // each watches the other. The engine writes channels 1..n and reads n+1..2n; the laboratory
    // the other way round.
    void Schema(const std::string& id, int n)
    {
        std::string columns, engineGet(static_cast<std::size_t>(n), '0'), labGet;
        for (int k = 1; k <= 2 * n; ++k) columns += ", ch" + std::to_string(k) + " double precision";
        engineGet += std::string(static_cast<std::size_t>(n), '1');
        const std::string enginePut(static_cast<std::size_t>(n), '1');
        ASSERT_EQ(server->Exec("CREATE TABLE IF NOT EXISTS overview (ExpID text PRIMARY KEY, Condition integer,"
                               " LabSum integer);"
                               "DELETE FROM overview WHERE ExpID = '" +
                               id +
                               "';"
                               "INSERT INTO overview VALUES ('" +
                               id +
                               "', 0, 2);"
                               "DROP TABLE IF EXISTS Exp" +
                               id + "Lab, Exp" + id +
                               ";"
                               "CREATE TABLE Exp" +
                               id +
                               "Lab (LabNo integer, ID integer, Getch text, Putch text,"
                               " CheckLab text, TimeStep integer DEFAULT 0);"
                               "CREATE TABLE Exp" +
                               id + " (TimeStep integer" + columns +
                               ");"
                               "INSERT INTO Exp" +
                               id +
                               "Lab (LabNo, ID, Getch, Putch, CheckLab) VALUES"
                               " (1, 1, '" +
                               engineGet + "', '" + enginePut +
                               "', '01'),"
                               " (2, 2, '" +
                               enginePut + "', '" + engineGet + "', '1');"),
                  "");
    }

    std::string Get(const std::string& sql) { return server->Query(sql); }

    PgServer* server = nullptr;
};

// One channel: the laboratory answers law(command / 1000) for the engine's command.
LabParticipant::Law ScaledLaw(LabHost::Specimen law)
{
    return [law](const std::vector<double>& c) { return std::vector<double>{law(c.at(0) / 1000.0)}; };
}

struct Outcome {
    int status = -1;
    std::vector<double> u;
    std::string out, err, dispLog, forceLog;
};

Outcome RunDatabased(PgServer& server, const std::string& id, LabParticipant::Law law,
                     std::function<bool(LabParticipant&, int)> beforeAnswer = {})
{
    LabParticipant lab(server.Host(), id, 2, std::move(law));
    if (beforeAnswer) lab.beforeAnswer = beforeAnswer;
    lab.Start();
    Outcome r;
    {
        Watchdog watchdog(server, std::chrono::seconds(240));
        const EngineRun run =
            EngineRun::Run(InputFile(With(SDOF({"Element SpecimenBC K 1 2 k.txt"}),
                                          {Scheme("PseudoDynamic02", " " + server.Host() + " " + id + " 1 1")})),
                           "MODEL", {{"eq.txt", GroundRecord()}, {"k.txt", StiffnessFile("K", kK)}});
        EXPECT_FALSE(watchdog.fired) << "the run did not end in time";
        r.status = run.exitStatus;
        r.out = run.out;
        r.err = run.err;
        r.u = History(run.modelPath, 2, 1);
        r.dispLog = ReadFileText(run.folder / PseudoDynamicNewmark_Databased::kDispLog);
        r.forceLog = ReadFileText(run.folder / PseudoDynamicNewmark_Databased::kForceLog);
    }
    EXPECT_TRUE(lab.WaitEnd(std::chrono::seconds(60)));
    lab.Stop();
    return r;
}

std::vector<double> HostedHistory(const LabHost::Specimen& law)
{
    HostedEngine run(InputFile(With(SDOF({"Element SpecimenBC K 1 2 k.txt"}), {Scheme("PseudoDynamic01")})),
                     {{"eq.txt", GroundRecord()}, {"k.txt", StiffnessFile("K", kK)}});
    {
        LabHost host(run.engine, 1, law);
        EXPECT_EQ(run.Run(&host), 0) << run.err;
    }
    return History(run.modelPath, 2, 1);
}

}  // namespace

// A linear and a yielding specimen: the database-driven test follows the host-driven run of the
// same model and law; the database holds the set-up's row and one per step, the engine signed
// off; each log has one line per exchange; the console shows each step's three lines in order.
TEST_F(DatabasedTest, MatchesTheHostDrivenTestOfTheSameSpecimen)
{
    struct Case {
        const char* id;
        std::function<LabHost::Specimen()> law;
        double yieldForce;  // 0: never yields
    };
    const Case cases[] = {{"Lin", [] { return LinearSpring(kK); }, 0.0},
                          {"Yield", [] { return BilinearSpring(kK, 150.0, 0.02); }, 150.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Schema(c.id, 1);
        const Outcome run = RunDatabased(*server, c.id, ScaledLaw(c.law()));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<double> hosted = HostedHistory(c.law());
        ASSERT_GT(Peak(hosted), 0.0);
        if (c.yieldForce > 0.0) {
            EXPECT_GT(kK * Peak(hosted), 1.5 * c.yieldForce);  // well into yielding
        }
        ExpectSame(run.u, hosted, 1e-5 * Peak(hosted));

        EXPECT_EQ(Get("select count(*) from Exp" + std::string(c.id)), std::to_string(kSteps + 1));
        EXPECT_EQ(Get("select condition from overview where expid = '" + std::string(c.id) + "'"), "-1");
        const std::vector<std::string> disp = Lines(run.dispLog), force = Lines(run.forceLog);
        ASSERT_EQ(static_cast<int>(disp.size()), kSteps + 1);
        ASSERT_EQ(static_cast<int>(force.size()), kSteps + 1);
        char item[80];
        std::snprintf(item, sizeof item, "T=%-12.4f  Disp[%d]=%13.3E  ", 2 * kDt, 1, 1000.0 * run.u[1]);
        EXPECT_EQ(disp[2], item);
        EXPECT_EQ(disp[0].substr(0, 16), "T=0.0000        ");

        // Console: the start lines, then per step " put data!", " got data!", "   currentTime = ".
        std::size_t at = run.out.find(" SQL IP: " + server->Host() + "\n EXP ID: " + c.id + "\n CGM ID: 1\n");
        ASSERT_NE(at, std::string::npos) << run.out;
        double t = 0.0;
        for (int i = 1; i <= kSteps; ++i) {
            t += kDt;
            std::ostringstream time;
            time << t;
            for (const std::string& line :
                 {time.str() + " put data!\n", time.str() + " got data!\n", "   currentTime = " + time.str() + "\n"}) {
                const std::size_t next = run.out.find(line, at);
                ASSERT_NE(next, std::string::npos) << "step " << i << ": " << line;
                at = next + line.size();
            }
        }
        EXPECT_NE(run.out.find(" Substructural Pseudo-dynamic Analysis has succeeded!", at), std::string::npos);
    }
}

// The laboratory ends the engine's connection once the engine has written step 6's commands
// (row 7, after the set-up's row 1): the engine stops with the database's message and status 1;
// the result files hold steps 1 to 5 and the logs the set-up and steps 1 to 5 whole (and step
// 6's commands, which were sent).
TEST_F(DatabasedTest, DisconnectionStopsWithTheCompletedStepsKept)
{
    Schema("Cut", 1);
    const Outcome run = RunDatabased(*server, "Cut", ScaledLaw(LinearSpring(kK)), [](LabParticipant& lab, int step) {
        if (step < 7) return true;
        lab.TerminateEngine();
        return false;
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Laboratory database error!\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Exit execute!"), std::string::npos);
    EXPECT_EQ(run.u.size(), 5u);
    EXPECT_EQ(Lines(run.dispLog).size(), 7u);
    EXPECT_EQ(Lines(run.forceLog).size(), 6u);
    EXPECT_NE(run.out.find("   currentTime = 0.025\n"), std::string::npos);
    EXPECT_EQ(run.out.find("   currentTime = 0.03\n"), std::string::npos);
    EXPECT_EQ(run.out.find("has succeeded"), std::string::npos);
}

namespace {

// Nodes 1..160 each free in UX on a spring k, masses on 12, 151 and 157; "F" comes last so that
// node k keeps equation k.
std::vector<std::string> ChainOfSprings(const std::vector<std::string>& more)
{
    std::vector<std::string> lines;
    for (int k = 1; k <= 160; ++k) {
        const std::string name = std::to_string(k);
        lines.push_back("Node " + name + " 1 0 0");
        lines.push_back("DOF " + name + " 0 -1 -1 -1 -1 -1");
        lines.push_back("Spring " + name + " 1.0e5 0 0 0 0 0");
    }
    lines.push_back("Node F 0 0 0");
    lines.push_back("DOF F -1 -1 -1 -1 -1 -1");
    for (const char* node : {"12", "151", "157"}) lines.push_back(std::string("Mass ") + node + " 300");
    // The result files need an element: a bar on node 160, which carries no mass.
    lines.push_back("Material Elastic S 1.0e5");
    lines.push_back("Element Truss K F 160 S 1");
    lines.push_back("LoadPattern GroundAccel EQ eq.txt 1 1");
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

}  // namespace

// Commands are 1000 x the displacement, with the sign turned at equations 151 and 157; the
// forces received there are negated before use and in the log. A constant force of 5 on every
// channel (also at the set-up) leaves the response that of the springs alone.
TEST_F(DatabasedTest, ScaleAndSignOfTheFlippedEquations)
{
    Schema("Sign", 3);
    LabParticipant lab(server->Host(), "Sign", 2, [](const std::vector<double>&) {
        return std::vector<double>{5.0, 5.0, 5.0};
    });
    lab.Start();
    const std::string analysis = Scheme("PseudoDynamic02", " " + server->Host() + " Sign 1 12 151 157");
    std::vector<std::vector<double>> u(3);
    std::string forceLog;
    {
        Watchdog watchdog(*server, std::chrono::seconds(240));
        const EngineRun run =
            EngineRun::Run(InputFile(ChainOfSprings({analysis})), "MODEL", {{"eq.txt", GroundRecord()}});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const int nodes[3] = {12, 151, 157};
        for (int k = 0; k < 3; ++k) u[k] = History(run.modelPath, 161, nodes[k] - 1);
        forceLog = ReadFileText(run.folder / PseudoDynamicNewmark_Databased::kForceLog);
        EXPECT_NE(run.ReadText(".Echo").find("                       Controlled DOF: 12 151 157 \n"),
                  std::string::npos);
    }
    EXPECT_TRUE(lab.WaitEnd(std::chrono::seconds(60)));
    lab.Stop();
    ASSERT_EQ(static_cast<int>(lab.commands.size()), kSteps + 1);
    // The numbering: the spring-alone response of each node under its own mass is the same.
    ASSERT_GT(Peak(u[0]), 0.0);
    ExpectSame(u[1], u[0], 1e-12);
    ExpectSame(u[2], u[0], 1e-12);
    const double sign[3] = {1.0, -1.0, -1.0};
    for (int i = 1; i <= kSteps; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(lab.commands[i][k], sign[k] * 1000.0 * u[k][i - 1], 1e-6 * 1000.0 * Peak(u[0]))
                << "step " << i << " channel " << k;
    const std::vector<std::string> lines = Lines(forceLog);
    ASSERT_EQ(static_cast<int>(lines.size()), kSteps + 1);
    char want[200];
    std::snprintf(want, sizeof want,
                  "T=%-12.4f  Force[12]=%13.3E  T=%-12.4f  Force[151]=%13.3E  "
                  "T=%-12.4f  Force[157]=%13.3E  ",
                  kDt, 5.0, kDt, -5.0, kDt, -5.0);
    EXPECT_EQ(lines[1], want);
}

// A PseudoExpert element on the SDOF's equation beside its HybridBC (stiffness k, no force)
// under Newmark, the laboratory answering k u in model units: Newmark's run of an elastic bar k,
// one row per step. A model analysed only statically writes no row after connecting.
TEST_F(DatabasedTest, PseudoExpertUnderNewmarkIsTheElasticBar)
{
    const EngineRun bar = EngineRun::Run(InputFile(With(SDOF({"Element Truss K 1 2 S 1"}), {Scheme("Newmark")})),
                                         "MODEL", {{"eq.txt", GroundRecord()}});
    ASSERT_EQ(bar.exitStatus, 0) << bar.err;
    const std::vector<double> newmark = History(bar.modelPath, 2, 1);
    ASSERT_GT(Peak(newmark), 0.0);

    Schema("Pe", 1);
    LabParticipant lab(server->Host(), "Pe", 2,
                       [](const std::vector<double>& c) { return std::vector<double>{kK * c.at(0)}; });
    lab.Start();
    {
        Watchdog watchdog(*server, std::chrono::seconds(240));
        const EngineRun run = EngineRun::Run(
            InputFile(
                With(SDOF({"Element SpecimenBC K 1 2 k.txt", "Element PseudoExpert P 2 " + server->Host() + " Pe 1 1"}),
                     {Scheme("Newmark")})),
            "MODEL", {{"eq.txt", GroundRecord()}, {"k.txt", StiffnessFile("K", kK)}});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        ExpectSame(History(run.modelPath, 2, 1), newmark, 1e-5 * Peak(newmark));
        EXPECT_NE(run.out.find("1 put data!\n1 got data!\n"), std::string::npos);
        EXPECT_NE(run.ReadText(".Echo").find("PseudoExpert   Node=2 SQLIP=" + server->Host() +
                                             " ExpID=Pe LabID=1 LabDOF=1 \n"),
                  std::string::npos);
    }
    lab.Stop();
    EXPECT_EQ(Get("select count(*) from ExpPe"), std::to_string(kSteps));
    // The element never signs off.
    EXPECT_EQ(Get("select condition from overview where expid = 'Pe'"), "2");

    Schema("St", 1);
    LabParticipant idle(server->Host(), "St", 2, [](const std::vector<double>& c) { return c; });
    idle.Start();
    {
        Watchdog watchdog(*server, std::chrono::seconds(60));
        const EngineRun run =
            EngineRun::Run(InputFile(With(SDOF({"Element SpecimenBC K 1 2 k.txt",
                                                "Element PseudoExpert P 2 " + server->Host() + " St 1 1",
                                                "LoadPattern NodalLoad L 2 100"}),
                                          {"Analysis LoadControl L 1 4"})),
                           "MODEL", {{"eq.txt", GroundRecord()}, {"k.txt", StiffnessFile("K", kK)}});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.out.find("put data!"), std::string::npos);
    }
    idle.Stop();
    EXPECT_EQ(Get("select count(*) from ExpSt"), "0");
    EXPECT_EQ(Get("select timestep from ExpStLab where labno = 1"), "0");
}

// The bundled example against the example schema's experiment "1" and a linear specimen of
// 4000 kN/m answering 4 x command: the linear SDOF of its comments (m = 10 t, k = 4000 kN/m),
// stepped here by the average-acceleration rule in total form.
TEST_F(DatabasedTest, ExampleModelRunsAgainstTheParticipant)
{
    const std::string dir = TestPaths::Examples();
    ASSERT_EQ(server->ExecFile(dir + "/laboratory_schema.sql"), "");
    std::string model = ReadFileText(dir + "/hybrid_database.ipt");
    const std::size_t at = model.find(" localhost ");
    ASSERT_NE(at, std::string::npos);
    model.replace(at + 1, 9, server->Host());
    const std::string record = ReadFileText(dir + "/hybrid_database_eq.txt");

    LabParticipant lab(server->Host(), "1", 2,
                       [](const std::vector<double>& c) { return std::vector<double>{4.0 * c.at(0)}; });
    lab.Start();
    std::vector<double> u;
    {
        Watchdog watchdog(*server, std::chrono::seconds(240));
        const EngineRun run = EngineRun::Run(model, "hybrid_database",
                                             {{"hybrid_database_eq.txt", record},
                                              {"hybrid_database_K.txt", ReadFileText(dir + "/hybrid_database_K.txt")}});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        u = History(run.modelPath, 2, 1);
    }
    EXPECT_TRUE(lab.WaitEnd(std::chrono::seconds(60)));
    lab.Stop();
    EXPECT_EQ(Get("select count(*) from Exp1"), "51");
    EXPECT_EQ(Get("select condition from overview where expid = '1'"), "-1");

    // m u'' + k u = -m ag, average acceleration: (k + 4m/dt^2) u1 = -m ag1 + m (4 u0/dt^2 + 4 v0/dt + a0).
    std::vector<double> ag;
    std::istringstream in(record);
    for (double t, a; in >> t >> a;) ag.push_back(a);
    const double m = 10.0, k = 4000.0, dt = 0.01;
    double x = 0, v = 0, a = 0;
    std::vector<double> want;
    for (int i = 1; i <= 50; ++i) {
        const double x1 =
            (-m * ag[static_cast<std::size_t>(i)] + m * (4 * x / (dt * dt) + 4 * v / dt + a)) / (k + 4 * m / (dt * dt));
        const double a1 = 4 * (x1 - x) / (dt * dt) - 4 * v / dt - a;
        v += 0.5 * dt * (a + a1);
        x = x1, a = a1;
        want.push_back(x);
    }
    ASSERT_GT(Peak(want), 0.0);
    ExpectSame(u, want, 1e-5 * Peak(want));
}

// A participant row with fewer channels than the engine controls stops the test (and the
// element) at connection, naming experiment, participant and counts, before any wait.
TEST_F(DatabasedTest, TooFewChannelsStopAtConnection)
{
    Schema("Few", 1);
    const EngineRun run =
        EngineRun::Run(InputFile(With(SDOF({"Element SpecimenBC K 1 2 k.txt"}),
                                      {Scheme("PseudoDynamic02", " " + server->Host() + " Few 1 1 1")})),
                       "MODEL", {{"eq.txt", GroundRecord()}, {"k.txt", StiffnessFile("K", kK)}});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Experiment Few, participant 1: 1 put and 1 get channels for 2 controlled DOFs"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("put data!"), std::string::npos);

    const EngineRun element =
        EngineRun::Run(InputFile(With(SDOF({"Element PseudoExpert P 2 " + server->Host() + " Few 1 1 1"}), {})),
                       "MODEL", {{"eq.txt", GroundRecord()}});
    EXPECT_EQ(element.exitStatus, 1);
    EXPECT_NE(element.err.find("Element P (PseudoExpert), experiment Few, participant 1: 1 put and 1 get channels "
                               "for 2 LabDOF entries"),
              std::string::npos)
        << element.err;
}
