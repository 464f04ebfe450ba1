// Saving and opening a model file of the graphical program.
//
// Builds the 3-D frame of ModelFileFrame.h through the model stores (storeys of 10 x 10 bays,
// beams both ways, loads, diaphragms and a gravity case). Then it saves the model
// (ModelFile::SaveAs), opens the file again (ModelFile::Open: the model held is taken aside, the
// stores are read afresh and the model taken aside is dropped once the read completes; with
// --close-first the model is emptied first, as File > Close does, and the open's time includes
// the emptying; with --open-twice the file is opened once before the open timed, so the model
// taken aside is the one that open read and the pages of the frame it dropped are free again, as
// in a session that has opened a model of that size before), saves it once more and compares the model with the one
// saved (ModelChangeTracker, what the window does after each edit). Each phase is timed; the element counts are printed
// so that the sizes can be compared (a step that grows faster than the model shows as a time that grows faster than the
// count).
//
// With --refused, files of N floor areas each with a load beyond the model's range are opened too:
// the open refuses such a file at its first refused record, so the time grows with the file's
// size only (the reading of its lines), never with the number of refused records squared.
//
// Usage: model_file_bench [--storeys N,N,...] [--bays B] [--refused N,N,...] [--keep DIR] [--close-first]
//                         [--open-twice]
//   defaults: --storeys 8,15,30 --bays 10 (30 storeys of 10 x 10 bays: 10,230 line elements),
//   no refused files

#include "ModelFileFrame.h"
#include "files/ModelChangeTracker.h"
#include "files/ModelFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The minor page faults of the process so far: each is a first touch of a page the process had
// not used, which the kernel fills with zeros.
long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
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
    std::vector<int> refusedList;
    std::string keep;
    bool closeFirst = false;
    bool openTwice = false;
    for (int a = 1; a < argc; ++a) {
        const std::string option = argv[a];
        const bool valued = a + 1 < argc;
        if (option == "--close-first")
            closeFirst = true;
        else if (option == "--open-twice")
            openTwice = true;
        else if (option == "--storeys" && valued)
            storeyList = ParseList(argv[++a]);
        else if (option == "--refused" && valued)
            refusedList = ParseList(argv[++a]);
        else if (option == "--bays" && valued)
            bays = std::atoi(argv[++a]);
        else if (option == "--keep" && valued)
            keep = argv[++a];
        else {
            std::fprintf(stderr, "usage: model_file_bench [--storeys N,N,...] [--bays B] [--refused N,N,...] "
                                 "[--keep DIR] [--close-first] [--open-twice]\n");
            return 2;
        }
    }
    const fs::path folder = keep.empty()
                                ? fs::temp_directory_path() / ("korval_model_file_bench_" + std::to_string(::getpid()))
                                : fs::path(keep);
    fs::create_directories(folder);

    std::printf("%8s %8s %8s %10s %9s %9s %9s %9s %10s %12s %12s\n", "storeys", "nodes", "elements", "file_kB",
                "build_s", "save_s", "open_s", "resave_s", "compare_s", "same_bytes", "open_faults");
    for (int storeys : storeyList) {
        ModelFileSession session;
        ModelFile::ClearModel(session);
        session.AnalysisTitle = "Benchmark frame";

        const auto buildStart = Clock::now();
        const bench::Counts counts = bench::BuildFrame(storeys, bays);
        const double build = Seconds(buildStart);

        const fs::path path = folder / ("frame_" + std::to_string(storeys) + ".ipt");
        const auto saveStart = Clock::now();
        const bool saved = ModelFile::SaveAs(session, path.string()) == ModelFile::SaveStatus::Saved;
        const double save = Seconds(saveStart);

        if (openTwice) ModelFile::Open(session, path.string());
        const long faultsBefore = MinorFaults();
        const auto openStart = Clock::now();
        if (closeFirst) ModelFile::ClearModel(session);
        ModelFile::OpenResult opened = ModelFile::Open(session, path.string());
        // The model held before goes within the open, as the window lets it go after the read.
        opened.previous.reset();
        const double open = Seconds(openStart);
        const long openFaults = MinorFaults() - faultsBefore;

        const fs::path again = folder / ("frame_" + std::to_string(storeys) + "_again.ipt");
        const auto resaveStart = Clock::now();
        ModelFile::SaveAs(session, again.string());
        const double resave = Seconds(resaveStart);

        // What the window does after each edit: tell the model from the one last saved.
        ModelChangeTracker tracker;
        tracker.MarkSaved(session);
        const auto compareStart = Clock::now();
        const bool changed = tracker.Changed(session);
        const double compare = Seconds(compareStart);

        std::error_code error;
        const auto size = fs::file_size(path, error);
        const bool same = ReadAll(again) == ReadAll(path);
        std::printf("%8d %8zu %8zu %10.0f %9.3f %9.3f %9.3f %9.3f %10.3f %12s %12ld\n", storeys, counts.nodes,
                    counts.elements, static_cast<double>(size) / 1024.0, build, save, open, resave, compare,
                    !saved || !opened.read.completed || changed ? "failed"
                    : same                                      ? "yes"
                                                                : "no",
                    openFaults);
        std::fflush(stdout);
        ModelFile::ClearModel(session);
    }
    if (!refusedList.empty()) std::printf("\n%8s %10s %9s %9s\n", "records", "file_kB", "open_s", "refused");
    for (int records : refusedList) {
        // N areas in a row, each on four nodes of its own and with a load no model file can hold.
        const fs::path path = folder / ("refused_" + std::to_string(records) + ".ipt");
        {
            std::ofstream out(path, std::ios::binary);
            out << "KORVAL\nRefused records\nkN\nm\n";
            for (int k = 1; k <= records; ++k)
                for (int c = 0; c < 4; ++c)
                    out << "Node N" << k << '_' << c << ' ' << 4 * k + (c == 1 || c == 2 ? 4 : 0) << " 0 "
                        << (c >= 2 ? 4 : 0) << '\n';
            for (int k = 1; k <= records; ++k)
                out << "GUI_AREA A_" << k << " 16 N" << k << "_0 N" << k << "_1 N" << k << "_2 N" << k << "_3\n";
            for (int k = 1; k <= records; ++k) out << "GUI_AREA_LOAD A_" << k << " LL 1e39\n";
            out << "STOP\n";
        }
        ModelFileSession session;
        ModelFile::ClearModel(session);
        const auto openStart = Clock::now();
        const ModelFile::OpenResult opened = ModelFile::Open(session, path.string());
        const double open = Seconds(openStart);
        std::error_code error;
        const auto size = fs::file_size(path, error);
        std::printf("%8d %10.0f %9.3f %9s\n", records, static_cast<double>(size) / 1024.0, open,
                    opened.read.opened && !opened.read.completed ? "yes" : "no");
        std::fflush(stdout);
        ModelFile::ClearModel(session);
    }
    if (keep.empty()) fs::remove_all(folder);
    return 0;
}
