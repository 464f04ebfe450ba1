// Saving and opening a model file of the graphical program.
//
// Builds a 3-D frame through the model stores as the program's editing would leave it: a plan
// grid of (bays + 1) x (bays + 1) columns per storey, beams both ways on every floor, two
// rectangular sections, one elastic material, a gravity uniform load on every beam, a lateral
// nodal load on every floor's first node, a rigid diaphragm per floor and a gravity analysis
// case. Then it saves the model (ModelFile::SaveAs), opens the file again (ModelFile::Open: the
// stores are emptied and read back) and saves it once more. Each phase is timed; the element
// counts are printed so that the sizes can be compared (a step that grows faster than the model
// shows as a time that grows faster than the count).
//
// Usage: model_file_bench [--storeys N,N,...] [--bays B] [--keep DIR]
//   defaults: --storeys 8,15,30 --bays 10 (30 storeys of 10 x 10 bays: 10,230 line elements)

#include "files/ModelFile.h"
#include "model/CompositeElementLoad.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UniformElementLoad.h"
#include "model/UnitControlCenter.h"
#include "records/AnalysisFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct Counts {
    std::size_t nodes = 0;
    std::size_t elements = 0;
};

Counts BuildFrame(int storeys, int bays)
{
    constexpr float kBay = 6.0F;
    constexpr float kStorey = 3.5F;
    UnitControlCenter::Instance()->Read("kN", "m");
    auto* material = new ElasticFlyweight("CONC", 2.5e7, 0.2);
    MaterialFlyweightFactory::Instance()->Add(material);
    auto* columnSection = new RectSectionFlyweight("C60X60", 0.6, 0.6);
    auto* beamSection = new RectSectionFlyweight("B60X30", 0.6, 0.3);
    for (SectionFlyweight* section : {static_cast<SectionFlyweight*>(columnSection), static_cast<SectionFlyweight*>(beamSection)}) {
        section->SetMaterial(material);
        SectionFlyweightFactory::Instance()->Add(section);
    }
    LoadCaseFactory* loadCases = LoadCaseFactory::Instance();
    loadCases->AddLoadCase("DL");
    loadCases->AddLoadCase("EQX");
    loadCases->areaLoadMode = "BY_BEAN_SPAN_LOAD";
    LoadCase* dead = loadCases->FindLoadCase("DL");
    LoadCase* quake = loadCases->FindLoadCase("EQX");
    auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
    gravity->name = "GRAVITY";
    gravity->patternFactors["DL"] = 1.0F;
    AnalysisFactory::Instance()->Add(std::move(gravity));

    NodeDB* nodes = NodeDB::Instance();
    ElementDB* elements = ElementDB::Instance();
    const int side = bays + 1;
    // The grid of the new-model dialog: a line under every column line and every floor.
    GridDB* grid = GridDB::Instance();
    for (ViewPlaneType axis : {ViewPlaneYZ, ViewPlaneZX, ViewPlaneXY}) grid->gridLines[axis].clear();
    for (int i = 0; i < side; ++i) {
        grid->gridLines[ViewPlaneYZ].push_back(i * kBay);
        grid->gridLines[ViewPlaneXY].push_back(i * kBay);
    }
    for (int storey = 0; storey <= storeys; ++storey) grid->gridLines[ViewPlaneZX].push_back(storey * kStorey);
    std::vector<Node*> below(static_cast<std::size_t>(side * side)), level(below.size());
    int serial = 0;
    auto makeLevel = [&](int storey, std::vector<Node*>& into) {
        for (int i = 0; i < side; ++i)
            for (int k = 0; k < side; ++k) {
                auto node = std::make_unique<Node>(++serial, i * kBay, storey * kStorey, k * kBay);
                node->name = "N" + std::to_string(serial);
                into[static_cast<std::size_t>(i * side + k)] = nodes->AdoptNode(std::move(node));
            }
    };
    makeLevel(0, below);
    for (Node* base : below) {
        base->dofFlags.assign(6, Node::kRestrained);
        base->UpdateRestraintType();
    }
    Counts counts;
    auto line = [&](Node* i, Node* j, SectionFlyweight* section, bool loaded) {
        LineElement* element = elements->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, i, j));
        element->SetSection(section);
        if (loaded) {
            auto composite = std::make_unique<CompositeElementLoad>("DL");
            auto uniform = std::make_unique<UniformElementLoad>("DL");
            uniform->direction = "GRAVITY";
            uniform->value = 25.0F;
            composite->Add(std::move(uniform));
            element->AddElementLoad(dead, std::move(composite));
        }
        ++counts.elements;
    };
    for (int storey = 1; storey <= storeys; ++storey) {
        makeLevel(storey, level);
        for (std::size_t n = 0; n < level.size(); ++n) line(below[n], level[n], columnSection, false);
        for (int i = 0; i < side; ++i)
            for (int k = 0; k < side; ++k) {
                Node* here = level[static_cast<std::size_t>(i * side + k)];
                if (i + 1 < side) line(here, level[static_cast<std::size_t>((i + 1) * side + k)], beamSection, true);
                if (k + 1 < side) line(here, level[static_cast<std::size_t>(i * side + k + 1)], beamSection, true);
            }
        Constraint* diaphragm = ConstraintDB::Instance()->CreateConstraint("D" + std::to_string(storey));
        for (Node* node : level) node->SetConstraint(diaphragm);
        level.front()->SetNodalLoad(quake, {10.0 * storey, 0, 0, 0, 0, 0});
        below.swap(level);
    }
    counts.nodes = static_cast<std::size_t>(nodes->GetNodeCount());
    return counts;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<int> ParseList(const char* text)
{
    std::vector<int> values;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) values.push_back(std::atoi(item.c_str()));
    return values;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> storeyList = {8, 15, 30};
    int bays = 10;
    std::string keep;
    for (int a = 1; a + 1 < argc; a += 2) {
        const std::string option = argv[a];
        if (option == "--storeys") storeyList = ParseList(argv[a + 1]);
        else if (option == "--bays") bays = std::atoi(argv[a + 1]);
        else if (option == "--keep") keep = argv[a + 1];
        else {
            std::fprintf(stderr, "usage: model_file_bench [--storeys N,N,...] [--bays B] [--keep DIR]\n");
            return 2;
        }
    }
    const fs::path folder = keep.empty() ? fs::temp_directory_path() / ("korval_model_file_bench_" + std::to_string(::getpid()))
                                         : fs::path(keep);
    fs::create_directories(folder);

    std::printf("%8s %8s %8s %10s %9s %9s %9s %9s %12s\n", "storeys", "nodes", "elements", "file_kB", "build_s",
                "save_s", "open_s", "resave_s", "same_bytes");
    for (int storeys : storeyList) {
        ModelFileSession session;
        ModelFile::ClearModel(session);
        session.AnalysisTitle = "Benchmark frame";

        const auto buildStart = Clock::now();
        const Counts counts = BuildFrame(storeys, bays);
        const double build = Seconds(buildStart);

        const fs::path path = folder / ("frame_" + std::to_string(storeys) + ".ipt");
        const auto saveStart = Clock::now();
        const bool saved = ModelFile::SaveAs(session, path.string()) == ModelFile::SaveStatus::Saved;
        const double save = Seconds(saveStart);

        const auto openStart = Clock::now();
        ModelFile::OpenResult opened = ModelFile::Open(session, path.string());
        const double open = Seconds(openStart);

        const fs::path again = folder / ("frame_" + std::to_string(storeys) + "_again.ipt");
        const auto resaveStart = Clock::now();
        ModelFile::SaveAs(session, again.string());
        const double resave = Seconds(resaveStart);

        std::error_code error;
        const auto size = fs::file_size(path, error);
        const bool same = ReadAll(again) == ReadAll(path);
        std::printf("%8d %8zu %8zu %10.0f %9.3f %9.3f %9.3f %9.3f %12s\n", storeys, counts.nodes, counts.elements,
                    static_cast<double>(size) / 1024.0, build, save, open, resave,
                    !saved || !opened.read.completed ? "failed" : same ? "yes" : "no");
        std::fflush(stdout);
        ModelFile::ClearModel(session);
    }
    if (keep.empty()) fs::remove_all(folder);
    return 0;
}
