// The cost of the adapted uniaxial laws behind OpenSeesMaterialAdapter: one event (GetEventFactor
// and UpdateState, a full trial-and-commit of the law) and one whole element step (at least 20
// events), each law on a cyclic strain history. Run: uniaxial_bench [--benchmark_filter=...]
#include "Material/OpenSeesMaterialAdapter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One adapted law on a cycle between two strains, crossed in `steps` element steps each way.
struct LawCase {
    const char* word;
    std::vector<std::string> parameters;  // input tokens; they must outlive the material
    double low, high;
    int steps;
};

// Adding a law is one row.
const std::vector<LawCase>& Cases()
{
    static const std::vector<LawCase> cases = {
        {"Steel01", {"250", "2e5", "0.01", "0.05", "1", "0.05", "1"}, -0.01, 0.01, 40},
        {"Concrete01", {"-30", "-0.002", "-20", "-0.006"}, -0.005, 0.0005, 40},
        {"Concrete04", {"-30", "-0.002", "-0.006", "30000", "3", "0.001", "0.1"}, -0.005, 0.0008, 40},
        {"BoucWenMaterial",
         {"0.1", "100", "1", "0.5", "0.5", "0.02", "0.01", "0.01", "0.01", "1e-8", "20"},
         -0.05,
         0.05,
         40},
        {"HystereticMaterial",
         {"10", "0.01", "15", "0.03", "18", "0.06", "-12", "-0.012", "-16", "-0.032", "-17", "-0.052", "0.5", "0.25",
          "0.01", "0.01", "0.5"},
         -0.04,
         0.04,
         40},
        {"Bond_SP01", {"60", "0.02", "90", "0.42", "0.5", "0.8"}, -0.2, 0.2, 40},
        {"ReinforcingSteel",
         {"400", "600", "200000", "4000", "0.01", "0.1", "0", "0", "0", "0", "0", "0", "0", "0", "0.333", "18", "4",
          "0", "0.01"},
         -0.01,
         0.02,
         40},
    };
    return cases;
}

// The adapter of a case and the driver of its cyclic history.
class Cycle {
public:
    explicit Cycle(const LawCase& c) : lawCase(c)
    {
        for (const std::string& t : c.parameters) tokens.push_back(&t);
        std::string name = "BENCH";
        material = std::make_unique<OpenSeesMaterialAdapter>(name, c.word, tokens);
        increment = (c.high - c.low) / c.steps;
    }

    // One event of the present step; a new step starts when the last one is used up, and the
    // direction turns at either end of the cycle.
    void Event()
    {
        if (used >= 0.99999999) NextStep();
        double f = 0.0;
        material->GetEventFactor(f, increment, 1.0 - used, step);
        material->UpdateState(increment, step, f);
        used += f;
    }

    // One whole step, event by event.
    void Step()
    {
        NextStep();
        while (used < 0.99999999) Event();
    }

    double Stress() const { return material->GetStress(); }

private:
    void NextStep()
    {
        used = 0.0;
        ++step;
        const double e = material->GetStrain();
        if ((increment > 0.0 && e + increment > lawCase.high + 1e-12) ||
            (increment < 0.0 && e + increment < lawCase.low - 1e-12))
            increment = -increment;
    }

    const LawCase& lawCase;
    std::vector<const std::string*> tokens;
    std::unique_ptr<OpenSeesMaterialAdapter> material;
    double increment;
    double used = 1.0;
    int step = 0;
};

void OneEvent(benchmark::State& state, const LawCase* c)
{
    Cycle cycle(*c);
    for (auto _ : state) {
        cycle.Event();
        benchmark::DoNotOptimize(cycle.Stress());
    }
    state.SetItemsProcessed(state.iterations());
}

void OneStep(benchmark::State& state, const LawCase* c)
{
    Cycle cycle(*c);
    for (auto _ : state) {
        cycle.Step();
        benchmark::DoNotOptimize(cycle.Stress());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv)
{
    for (const LawCase& c : Cases()) {
        benchmark::RegisterBenchmark((std::string("UpdateState/") + c.word).c_str(), OneEvent, &c);
        benchmark::RegisterBenchmark((std::string("WholeStep/") + c.word).c_str(), OneStep, &c);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
