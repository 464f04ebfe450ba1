// The result displays' reads on large result files.
//
// Builds a 3-D frame of about 10,000 beam-columns through the model stores (30 storeys of 10 x 10
// bays by default: 3,751 nodes, 10,230 elements), then writes engine result files for it through
// the file-contract library (Src/Format): "<model>.BRINEL", one node part "<model>.showNode1" and
// one element part "<model>.showElem1" with a record per node or element and output step, a few
// hundred MB in all. Then it times what the main window and the plot window do with them:
//   - one deformed-shape update (ReadNodeDis3D::UpdateDeformedShape: every node's displaced
//     position and every line element's curve at one step), the mean over a series of steps;
//   - one full node history (the plot window's read of a node's UX over every output step), read
//     as the plot window reads it (the part held open across the series) and read value by value
//     (the part opened for every value); both must give the same values;
//   - one hinge update of every element (ReadPlasticHinge3D::ReadStateNow), the mean over a series
//     of steps.
// The values read back are checked against those written.
//
// Usage: results_bench [--storeys N] [--bays B] [--node-steps S] [--element-steps S] [--repeat R]
//                      [--keep DIR]
//   defaults: --storeys 30 --bays 10 --node-steps 400 --element-steps 16 --repeat 10
// (about 230 MB of node and 260 MB of element records). The files go to a temporary folder that
// is removed at the end, unless --keep names a folder.

#include "Format/OutputFile.h"
#include "Format/ResultLayout.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "results/PlotSeries.h"
#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Messages of the readers go to the console: a benchmark that meets one has failed.
class ConsoleUi final : public PlatformUi {
public:
    void ShowMessage(const std::string& text) override
    {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        ++messages;
    }
    bool Confirm(const std::string&, const std::string&) override { return true; }
    void SetProgressPosition(int) override {}
    void CloseProgress() override {}
    int messages = 0;
};

// A plan grid of (bays + 1)^2 columns per storey and beams both ways on every floor.
void BuildFrame(int storeys, int bays)
{
    constexpr float kBay = 6.0F;
    constexpr float kStorey = 3.5F;
    UnitControlCenter::Instance()->Read("kN", "m");
    auto* material = new ElasticFlyweight("STEEL", 2.0e8, 0.3);
    MaterialFlyweightFactory::Instance()->Add(material);
    auto* columnSection = new RectSectionFlyweight("C60X60", 0.6, 0.6);
    auto* beamSection = new RectSectionFlyweight("B60X30", 0.6, 0.3);
    for (SectionFlyweight* section :
         {static_cast<SectionFlyweight*>(columnSection), static_cast<SectionFlyweight*>(beamSection)}) {
        section->SetMaterial(material);
        SectionFlyweightFactory::Instance()->Add(section);
    }
    NodeDB* nodes = NodeDB::Instance();
    ElementDB* elements = ElementDB::Instance();
    const int side = bays + 1;
    std::vector<Node*> below(static_cast<std::size_t>(side * side)), level(below.size());
    int serial = 0;
    auto makeLevel = [&](int storey, std::vector<Node*>& into) {
        for (int i = 0; i < side; ++i)
            for (int k = 0; k < side; ++k) {
                auto node = std::make_unique<Node>(++serial, i * kBay, storey * kStorey, k * kBay);
                node->name = "N";
                node->name += std::to_string(serial);
                into[static_cast<std::size_t>(i * side + k)] = nodes->AdoptNode(std::move(node));
            }
    };
    makeLevel(0, below);
    auto line = [&](Node* i, Node* j, SectionFlyweight* section) {
        LineElement* element = elements->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, i, j));
        element->SetSection(section);
    };
    for (int storey = 1; storey <= storeys; ++storey) {
        makeLevel(storey, level);
        for (std::size_t n = 0; n < level.size(); ++n) line(below[n], level[n], columnSection);
        for (int i = 0; i < side; ++i)
            for (int k = 0; k < side; ++k) {
                Node* here = level[static_cast<std::size_t>(i * side + k)];
                if (i + 1 < side) line(here, level[static_cast<std::size_t>((i + 1) * side + k)], beamSection);
                if (k + 1 < side) line(here, level[static_cast<std::size_t>(i * side + k + 1)], beamSection);
            }
        below.swap(level);
    }
}

// The values written: node n (from 1) sways in X with its height and the step; element e carries
// plastic rotations at its I end from step 2 on when e is a multiple of 7.
double NodeValue(std::int64_t step, std::int64_t node, int value, float height)
{
    if (value == Format::NodeRecord::kTime) return 0.01 * static_cast<double>(step);
    if (value == Format::NodeRecord::Response(0, 0))
        return 1e-3 * height * std::sin(0.05 * static_cast<double>(step) + 1e-4 * static_cast<double>(node));
    if (value == Format::NodeRecord::Response(0, 5)) return -1e-4 * std::cos(0.05 * static_cast<double>(step));
    return 0.0;
}
double ElementValue(std::int64_t step, std::int64_t element, int value)
{
    if (value == Format::ElementRecord::kTime) return 0.01 * static_cast<double>(step);
    // The beam-column's plastic rotation now at MzI (value 29) and its accumulated values (30, 31).
    if (element % 7 == 0 && step >= 2 && value >= 29 && value <= 31)
        return 1e-3 * static_cast<double>(step) * (value - 28);
    return 0.0;
}

bool WriteResults(const std::string& base, std::int32_t nodeSteps, std::int32_t elementSteps)
{
    const std::int32_t totals[Format::StepTotals::kFields] = {nodeSteps, elementSteps, 0, 0};
    Format::OutputFile counts;
    if (!counts.Open(base + std::string(Format::kStepTotalsSuffix), "wb") || !counts.Write(totals, sizeof totals) ||
        !counts.Close())
        return false;

    const std::vector<Node*>& nodes = NodeDB::Instance()->GetPrimaryNodes();
    std::vector<double> step(nodes.size() * Format::NodeRecord::kDoubles);
    Format::OutputFile nodeFile;
    if (!nodeFile.Open(base + std::string(Format::kNodeStepSuffix) + "1", "wb")) return false;
    for (std::int32_t s = 1; s <= nodeSteps; ++s) {
        for (std::size_t n = 0; n < nodes.size(); ++n)
            for (int v = 0; v < Format::NodeRecord::kDoubles; ++v)
                step[n * Format::NodeRecord::kDoubles + static_cast<std::size_t>(v)] =
                    NodeValue(s, static_cast<std::int64_t>(n) + 1, v, nodes[n]->y);
        if (!nodeFile.WriteDoubles(step.data(), step.size())) return false;
    }
    if (!nodeFile.Close()) return false;

    const std::int64_t elements = ElementDB::Instance()->GetElementCount();
    step.assign(static_cast<std::size_t>(elements) * Format::ElementRecord::kDoubles, 0.0);
    Format::OutputFile elementFile;
    if (!elementFile.Open(base + std::string(Format::kElementStepSuffix) + "1", "wb")) return false;
    for (std::int32_t s = 1; s <= elementSteps; ++s) {
        for (std::int64_t e = 0; e < elements; ++e)
            for (int v = 0; v < Format::ElementRecord::kDoubles; ++v)
                step[static_cast<std::size_t>(e * Format::ElementRecord::kDoubles + v)] = ElementValue(s, e + 1, v);
        if (!elementFile.WriteDoubles(step.data(), step.size())) return false;
    }
    return elementFile.Close();
}

}  // namespace

int main(int argc, char** argv)
{
    int storeys = 30, bays = 10, repeat = 10;
    std::int32_t nodeSteps = 400, elementSteps = 16;
    std::string keep;
    for (int a = 1; a + 1 < argc; a += 2) {
        const std::string option = argv[a];
        if (option == "--storeys")
            storeys = std::atoi(argv[a + 1]);
        else if (option == "--bays")
            bays = std::atoi(argv[a + 1]);
        else if (option == "--node-steps")
            nodeSteps = std::atoi(argv[a + 1]);
        else if (option == "--element-steps")
            elementSteps = std::atoi(argv[a + 1]);
        else if (option == "--repeat")
            repeat = std::atoi(argv[a + 1]);
        else if (option == "--keep")
            keep = argv[a + 1];
        else {
            std::fprintf(stderr, "usage: results_bench [--storeys N] [--bays B] [--node-steps S] [--element-steps S] "
                                 "[--repeat R] [--keep DIR]\n");
            return 2;
        }
    }
    if (storeys < 1 || bays < 1 || nodeSteps < 2 || elementSteps < 2 || repeat < 1) {
        std::fprintf(stderr, "sizes, steps and repeats must be positive (at least 2 steps)\n");
        return 2;
    }
    ConsoleUi ui;
    PlatformUi::Install(&ui);
    const fs::path folder = keep.empty()
                                ? fs::temp_directory_path() / ("korval_results_bench_" + std::to_string(::getpid()))
                                : fs::path(keep);
    fs::create_directories(folder);
    const std::string base = (folder / "frame").string();

    BuildFrame(storeys, bays);
    const std::int64_t nodeCount = NodeDB::Instance()->GetNodeCount();
    const std::int64_t elementCount = ElementDB::Instance()->GetElementCount();
    const auto writeStart = Clock::now();
    if (!WriteResults(base, nodeSteps, elementSteps)) {
        std::fprintf(stderr, "could not write the result files in %s\n", folder.string().c_str());
        return 1;
    }
    const double write = Seconds(writeStart);
    const auto nodeBytes = fs::file_size(base + std::string(Format::kNodeStepSuffix) + "1");
    const auto elementBytes = fs::file_size(base + std::string(Format::kElementStepSuffix) + "1");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("model: %lld nodes, %lld elements; results: %d node steps (%.0f MB), %d element steps (%.0f MB), "
                "written in %.2f s\n",
                static_cast<long long>(nodeCount), static_cast<long long>(elementCount), nodeSteps,
                static_cast<double>(nodeBytes) / 1e6, elementSteps, static_cast<double>(elementBytes) / 1e6, write);
    int failures = 0;
    auto check = [&failures](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "wrong: %s\n", what);
            ++failures;
        }
    };

    // ---- Deformed-shape updates at `repeat` steps spread over the run. ----
    {
        ReadNodeDis3D reader(base + std::string(Format::kNodeStepSuffix) + "1");
        reader.ScaleFactor = 20.0;
        const Node* top = NodeDB::Instance()->GetPrimaryNodes().back();
        double total = 0.0, slowest = 0.0;
        for (int r = 0; r < repeat; ++r) {
            const std::int32_t s = 1 + static_cast<std::int32_t>((static_cast<std::int64_t>(r) * (nodeSteps - 1)) /
                                                                 std::max(1, repeat - 1));
            reader.CurrentStep = s;
            const auto start = Clock::now();
            const bool ok = reader.UpdateDeformedShape();
            const double t = Seconds(start);
            total += t;
            slowest = std::max(slowest, t);
            check(ok, "deformed-shape update");
            const double expected = 20.0 * NodeValue(s, top->number, Format::NodeRecord::Response(0, 0), top->y);
            check(std::fabs((top->displayX - top->x) - expected) <= 1e-5 * std::max(1.0, std::fabs(expected)),
                  "displayed sway of the top node");
        }
        std::printf("deformed-shape update (%lld nodes, %lld line-element curves): %.2f ms mean, %.2f ms slowest "
                    "of %d\n",
                    static_cast<long long>(nodeCount), static_cast<long long>(elementCount), 1e3 * total / repeat,
                    1e3 * slowest, repeat);
    }

    // ---- One full node history: the plot window's read, and value by value. ----
    {
        const Node* top = NodeDB::Instance()->GetPrimaryNodes().back();
        auto start = Clock::now();
        const std::optional<std::vector<float>> series = PlotSeries::ReadNode(base, 700000, top->name, 0, 0);
        const double held = Seconds(start);
        check(series.has_value() && series->size() == 2 * (static_cast<std::size_t>(nodeSteps) + 1),
              "node history length");
        ReadNodeDis3D reader(base + std::string(Format::kNodeStepSuffix) + "1");
        std::vector<double> single(static_cast<std::size_t>(nodeSteps));
        start = Clock::now();
        for (std::int32_t s = 1; s <= nodeSteps; ++s)
            single[static_cast<std::size_t>(s - 1)] = reader.GetDisplacement(s, 1, top->number);
        const double opened = Seconds(start);
        bool same = series.has_value();
        for (std::int32_t s = 1; same && s <= nodeSteps; ++s) {
            const float value = (*series)[2 * static_cast<std::size_t>(s) + 1];
            const double expected = NodeValue(s, top->number, Format::NodeRecord::Response(0, 0), top->y);
            same = value == static_cast<float>(single[static_cast<std::size_t>(s - 1)]) &&
                   single[static_cast<std::size_t>(s - 1)] == expected;
        }
        check(same, "node history values");
        std::printf("full node history (%d steps): %.2f ms with the part held open, %.2f ms opening it per value; "
                    "same values: %s\n",
                    nodeSteps, 1e3 * held, 1e3 * opened, same ? "yes" : "no");
    }

    // ---- Hinge updates of every element at `repeat` steps. ----
    {
        ReadPlasticHinge3D reader(base + std::string(Format::kElementStepSuffix) + "1");
        // An element with plastic rotations (a number that is a multiple of 7).
        LineElement* hinged = nullptr;
        for (LineElement* e : ElementDB::Instance()->GetAllLineElements())
            if (e->number > 0 && e->number % 7 == 0) hinged = e;
        check(hinged != nullptr, "an element numbered by 7");
        if (hinged == nullptr) return 1;
        double total = 0.0, slowest = 0.0;
        for (int r = 0; r < repeat; ++r) {
            const std::int32_t s = 1 + (r % elementSteps);
            reader.CurrentStep = s;
            const auto start = Clock::now();
            const bool ok = reader.ReadStateNow();
            const double t = Seconds(start);
            total += t;
            slowest = std::max(slowest, t);
            check(ok, "hinge update");
            check(std::fabs(hinged->hingeValues[1] - ElementValue(s, hinged->number, 29)) <= 1e-9,
                  "hinge value of a yielded element");
        }
        std::printf("hinge update (%lld elements): %.2f ms mean, %.2f ms slowest of %d\n",
                    static_cast<long long>(elementCount), 1e3 * total / repeat, 1e3 * slowest, repeat);
    }

    if (ui.messages > 0) ++failures;
    ElementDB::Instance()->Clear();
    NodeDB::Instance()->Clear();
    PlatformUi::Install(nullptr);
    if (keep.empty()) fs::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
