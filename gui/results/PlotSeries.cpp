/*
 * Reads one response of a node, element, force group or energy group from the result files as a
 * plot series that starts with the pair (0, 0). Node and element histories are read step by step
 * through ChunkedRead, which a caller can advance in portions with Continue or run to its end with
 * ReadToEnd. Force and energy groups are read as whole columns in one call. An empty series means
 * failure, while a series holding just the origin means there was nothing to plot.
 */
#include "results/PlotSeries.h"
#include "Format/InputText.h"

#include "Format/ResultLayout.h"
#include "base/PlatformUi.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadGroup3D.h"
#include "results/ResultChunks.h"
#include "results/ResultFiles.h"

#include <cstddef>

namespace PlotSeries {

namespace {

// A read that is over before it starts: a failure (an empty series) or nothing to read.
class FinishedRead final : public HistoryRead {
public:
    explicit FinishedRead(std::vector<float> result) { series = std::move(result); }
    // Reports the end at the first call, so callers need no special case for a read that could not
    // start.
    bool Continue(int) override { return true; }
};

// The step loop over the chunks: (value 0, value `value`) of object `number` at every step.
// ReadAt(reader, step, value, number, result) reads one value.
template <class Reader, class ReadAt>
class ChunkedRead final : public HistoryRead {
public:
    ChunkedRead(std::unique_ptr<ResponseChunks<Reader>> chunks, std::int32_t steps, int number, int value,
                ReadAt readAt)
        : chunks_(std::move(chunks)), steps_(steps), number_(number), value_(value), readAt_(readAt)
    {
        // Room for the origin and one pair per step: 3 steps need 8 floats. A negative step count
        // is taken as 0 before the cast, where it would turn into a huge size.
        series.reserve(2 * (static_cast<std::size_t>(steps > 0 ? steps : 0) + 1));
        series.push_back(0.0F);
        series.push_back(0.0F);
    }
    // Closes the reader of a read given up halfway. This body runs before chunks_ is destroyed, so
    // open_ still points to a live reader.
    ~ChunkedRead() override { CloseOpen(); }
    ChunkedRead(const ChunkedRead&) = delete;
    ChunkedRead& operator=(const ChunkedRead&) = delete;

    // Reads at most `steps` further steps and returns true once the read is over, whether complete
    // or failed. With 5 steps in the run, Continue(2) returns false after steps 2 and 4 and true
    // after step 5. Later calls return true without reading.
    bool Continue(int steps) override
    {
        if (over_) return true;
        for (int k = 0; k < steps && next_ <= steps_; ++k, ++next_)
            if (!ReadStep(next_)) return Fail();
        if (next_ <= steps_) return false;
        CloseOpen();
        over_ = true;
        return true;
    }

private:
    bool ReadStep(std::int32_t s)
    {
        Reader* reader = chunks_->ForStep(s);
        if (reader == nullptr) return false;
        // Consecutive steps served by the same reader keep it open; it is closed when ForStep
        // hands out another one, so at most one is held open here.
        if (reader != open_) {
            CloseOpen();
            // If Open fails, open_ stays null: there is nothing to close, the next step tries
            // again, and the reads below decide whether this step succeeds.
            if (reader->Open()) open_ = reader;
        }
        reader->CurrentStep = s;
        double time = 0.0;
        double result = 0.0;
        // Value 0 is the abscissa of the step. Nothing is appended until both reads have
        // succeeded, so the series holds whole pairs.
        if (!readAt_(*reader, s, 0, number_, time) || !readAt_(*reader, s, value_, number_, result)) {
            PlatformUi::Current().ShowMessage(reader->LastError());
            return false;
        }
        series.push_back(static_cast<float>(time));
        series.push_back(static_cast<float>(result));
        return true;
    }
    // Returns true because a failed read is over as well. Dropping the steps read so far is what
    // lets the caller tell failure from a short history.
    bool Fail()
    {
        CloseOpen();
        series.clear();
        over_ = true;
        return true;
    }
    // Resetting the pointer makes repeated calls harmless, as when the destructor runs after a
    // finished read.
    void CloseOpen()
    {
        if (open_ != nullptr) open_->Close();
        open_ = nullptr;
    }

    std::unique_ptr<ResponseChunks<Reader>> chunks_;
    std::int32_t steps_;
    int number_;
    int value_;
    ReadAt readAt_;
    // Steps count from 1 up to and including steps_; the origin pushed by the constructor stands
    // before step 1.
    std::int32_t next_ = 1;
    // Not owned: it points to a reader obtained from chunks_.
    Reader* open_ = nullptr;
    bool over_ = false;
};

// Lets the compiler deduce the lambda's type, which is part of the ChunkedRead type and cannot be
// written out.
template <class Reader, class ReadAt>
std::unique_ptr<HistoryRead> MakeChunkedRead(std::unique_ptr<ResponseChunks<Reader>> chunks, std::int32_t steps,
                                             int number, int value, ReadAt readAt)
{
    return std::make_unique<ChunkedRead<Reader, ReadAt>>(std::move(chunks), steps, number, value, readAt);
}

std::unique_ptr<HistoryRead> Failed() { return std::make_unique<FinishedRead>(std::vector<float>{}); }

// A portion is 1048576 steps, so one call is usually enough; the loop covers longer runs.
std::vector<float> ReadToEnd(std::unique_ptr<HistoryRead> read)
{
    while (!read->Continue(1 << 20)) {}
    return read->TakeSeries();
}

}  // namespace

std::unique_ptr<HistoryRead> StartNodeRead(const std::string& basePath, std::int32_t chunkSizeKB,
                                           const std::string& nodeName, int dof, int response)
{
    NodeDB* nodes = NodeDB::Instance();
    Node* node = nodes->FindNode(nodeName);
    // An unknown node or an index out of range ends here, before any result file is touched.
    if (node == nullptr || dof < 0 || dof > 5 || response < 0 || response > 2) return Failed();
    const int number = node->number;
    Format::StepTotals totals;
    if (!ResultFiles::ReadStepTotals(basePath, totals)) return Failed();
    auto chunks = std::make_unique<NodeResponseChunks>();
    if (!chunks->Setup(basePath, nodes->GetNodeCount(), chunkSizeKB)) return Failed();
    // The lambda adapts the argument order: this reader takes step, value, node, while the element
    // reader takes the element first.
    return MakeChunkedRead(std::move(chunks), totals.node, number, Format::NodeRecord::Response(response, dof),
                           [](ReadNodeDis3D& r, int step, int value, int node, double& result) {
                               return r.ReadValue(step, value, node, result);
                           });
}

std::vector<float> ReadNode(const std::string& basePath, std::int32_t chunkSizeKB, const std::string& nodeName, int dof,
                            int response)
{
    return ReadToEnd(StartNodeRead(basePath, chunkSizeKB, nodeName, dof, response));
}

// Maps a 0-based item (0 to 9) and response (0 to 17) to a position in the element record. The
// valid combinations fill positions 1 to 164 without gaps: 1-8, 9-28 in alternating pairs, 29-52
// by threes, 53-84 by fours and 85-164 by eights. Item 2 with response 4 gives b = 3, r = 5 and 3
// * 3 + 26 + 1 = 36. Items 8 and 9 lack responses 0 and 3 to 9 and give -1.
int BeamColumnComponent(int item, int response)
{
    const int b = item + 1;
    const int r = response + 1;
    if (b < 1 || b > 10 || r < 1 || r > 18) return -1;
    const bool yields = b <= 8;
    if (r == 1) return yields ? b : -1;
    if (r == 2) return 2 * b + 7;
    if (r == 3) return 2 * b + 8;
    if (r <= 6) return yields ? 3 * b + 26 + (r - 4) : -1;
    if (r <= 10) return yields ? 4 * b + 49 + (r - 7) : -1;
    return 8 * b + 66 + r;
}

// The same scheme for panels, with five items filling positions 1 to 58. Position 1 and positions
// 12 to 18 exist only for the last item; the others come in pairs (2-11) and by eights (19-58).
// Item 0 with response 10 gives b = 1, r = 11 and 8 + 11 = 19.
int PanelComponent(int item, int response)
{
    const int b = item + 1;
    const int r = response + 1;
    if (b < 1 || b > 5 || r < 1 || r > 18) return -1;
    const bool shear = b == 5;
    if (r == 1) return shear ? 1 : -1;
    if (r == 2) return 2 * b;
    if (r == 3) return 2 * b + 1;
    if (r <= 10) return shear ? r + 8 : -1;
    return 8 * b + r;
}

std::unique_ptr<HistoryRead> StartElementRead(const std::string& basePath, std::int32_t chunkSizeKB, ElementKind kind,
                                              const std::string& elementName, int component)
{
    ElementDB* elements = ElementDB::Instance();
    AbsElement* element = nullptr;
    switch (kind) {
    case ElementKind::LineElement: element = elements->FindLineElementByName(elementName); break;
    case ElementKind::Panel: element = elements->FindPanelElementByName(elementName); break;
    case ElementKind::Joint: element = elements->FindJointElementByName(elementName); break;
    }
    // Also catches the -1 that BeamColumnComponent and PanelComponent return for a combination
    // without a value.
    if (element == nullptr || component < 0 || component >= Format::ElementRecord::kDoubles) return Failed();
    const int number = element->number;
    Format::StepTotals totals;
    if (!ResultFiles::ReadStepTotals(basePath, totals)) return Failed();
    auto chunks = std::make_unique<ElementResponseChunks>();
    if (!chunks->Setup(basePath, elements->GetElementCount(), chunkSizeKB)) return Failed();
    return MakeChunkedRead(std::move(chunks), totals.element, number, component,
                           [](ReadPlasticHinge3D& r, int step, int value, int e, double& result) {
                               return r.ReadValue(e, step, value, result);
                           });
}

std::vector<float> ReadElement(const std::string& basePath, std::int32_t chunkSizeKB, ElementKind kind,
                               const std::string& elementName, int component)
{
    return ReadToEnd(StartElementRead(basePath, chunkSizeKB, kind, elementName, component));
}

std::vector<float> ReadForceGroup(const std::string& basePath, int direction, const std::string& groupName)
{
    Format::StepTotals totals;
    if (!ResultFiles::ReadStepTotals(basePath, totals)) return {};
    static const char* const kSuffixes[] = {".SectionX", ".SectionY", ".SectionZ"};
    if (direction < 0 || direction > 2) return {};
    const std::string path = ResultFiles::Find(basePath, kSuffixes[direction]);
    if (path.empty()) {
        PlatformUi::Current().ShowMessage(ResultFiles::MissingText(basePath + kSuffixes[direction]));
        return {};
    }
    // A negative total is set to 0 before the cast, since -1 would become 4294967295 steps.
    const std::uint32_t steps = totals.forceGroup > 0 ? static_cast<std::uint32_t>(totals.forceGroup) : 0U;
    ReadGroup3D reader(path, steps);
    if (!reader.IsOpen) return {};
    const std::string title = "Group-" + Format::NameKey(groupName);
    // Points into the reader's own column, so it is valid only while reader exists; the values are
    // copied into the series below.
    const std::vector<float>* values = nullptr;
    for (const auto& [index, name] : reader.ColumnNames) {
        if (name != title) continue;
        auto found = reader.ColumnsByName.find(name);
        if (found != reader.ColumnsByName.end()) values = &found->second;
        break;
    }
    std::vector<float> series{0.0F, 0.0F};
    auto time = reader.ColumnsByName.find("Time/Step");
    if (time == reader.ColumnsByName.end()) return series;
    const std::vector<float>& t = time->second;
    // A group without a column, or with one of another length, is drawn as zeros over the time
    // axis: times 0.1 and 0.2 give {0,0,0.1,0,0.2,0}.
    const bool same = values != nullptr && values->size() == t.size();
    series.reserve(2 * (t.size() + 1));
    for (std::size_t j = 0; j < t.size(); ++j) {
        series.push_back(t[j]);
        series.push_back(same ? (*values)[j] : 0.0F);
    }
    return series;
}

std::vector<float> ReadEnergyGroup(const std::string& basePath, const std::string& groupText, int response)
{
    Format::StepTotals totals;
    if (!ResultFiles::ReadStepTotals(basePath, totals)) return {};
    const std::string path = ResultFiles::Find(basePath, ".ENERGY");
    if (path.empty()) {
        PlatformUi::Current().ShowMessage(ResultFiles::MissingText(basePath + ".ENERGY"));
        return {};
    }
    const std::uint32_t steps = totals.energy > 0 ? static_cast<std::uint32_t>(totals.energy) : 0U;
    ReadEnergy3D reader(path, steps);
    if (!reader.IsOpen) return {};
    // Column 0 holds the abscissa, so response 0 is column 1. For a single group, the column found
    // by its title replaces this one.
    int column = response + 1;
    if (groupText != "All_Groups") {
        const std::string title = "ElementGroup-" + Format::NameKey(groupText);
        for (const auto& [index, name] : reader.ColumnNames)
            if (name == title) {
                column = index;
                break;
            }
    }
    std::vector<float> series{0.0F, 0.0F};
    auto abscissa = reader.Columns.find(0);
    auto values = reader.Columns.find(column);
    // Unlike ReadForceGroup, a missing column or unequal lengths leave just the origin here, with
    // no zeros filled in.
    if (abscissa == reader.Columns.end() || values == reader.Columns.end() ||
        abscissa->second.size() != values->second.size())
        return series;
    series.reserve(2 * (abscissa->second.size() + 1));
    for (std::size_t j = 0; j < abscissa->second.size(); ++j) {
        series.push_back(abscissa->second[j]);
        series.push_back(values->second[j]);
    }
    return series;
}

}  // namespace PlotSeries
