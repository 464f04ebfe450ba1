/*
 * Reads the axial force of beam-columns and trusses from the result files of a gravity run whose
 * input left the braces out. RunFinished decides from the step totals and file times whether
 * results are usable. Read then renumbers the model as that input did, fetches one value per
 * element through the chunk readers and restores the numbering on every exit. Both write their
 * output argument only on success.
 */
#include "results/GravityAxialForces.h"

#include "Format/ElementLayouts.h"
#include "Format/ResultFileReader.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "results/ResultChunks.h"
#include "results/ResultFiles.h"

#include <ostream>
#include <system_error>

namespace GravityAxialForces {

namespace {

std::optional<std::filesystem::file_time_type> TimeOf(const std::string& path)
{
    if (path.empty()) return std::nullopt;
    // The error_code overload reports a missing or unreadable file as no time instead of throwing.
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    return time;
}

// Puts the element store's numbers and counters back however the read ends.
class KeptNumbers {
public:
    // The state is captured at construction, so the object must exist before anything renumbers
    // the elements; its destructor also covers the early returns.
    explicit KeptNumbers(ElementDB& store) : store_(store), state_(store.KeepWriteState()) {}
    ~KeptNumbers() { store_.RestoreWriteState(state_); }
    KeptNumbers(const KeptNumbers&) = delete;
    KeptNumbers& operator=(const KeptNumbers&) = delete;

private:
    ElementDB& store_;
    ElementDB::WriteState state_;
};

}  // namespace

std::optional<std::filesystem::file_time_type> InputFileTime(const std::string& basePath)
{
    return TimeOf(ResultFiles::Find(basePath, ".ipt"));
}

bool RunFinished(const std::string& basePath, std::optional<std::filesystem::file_time_type> inputWritten,
                 Format::StepTotals& totals)
{
    const std::string found = ResultFiles::Find(basePath, std::string(Format::kStepTotalsSuffix));
    Format::StepTotals read;
    if (found.empty() || !Format::ReadStepTotals(found, read) || read.element < 1) return false;
    const std::optional<std::filesystem::file_time_type> finished = TimeOf(found);
    if (!inputWritten) inputWritten = InputFileTime(basePath);
    // Equal times count as finished, since a coarse file clock may stamp both files alike. With no
    // input time at all, only the result file's own time is required.
    if (!finished || (inputWritten && *finished < *inputWritten)) return false;
    totals = read;
    return true;
}

bool Read(const std::string& basePath, std::int32_t budgetKB, std::int32_t step, Forces& forces)
{
    ElementDB& store = *ElementDB::Instance();
    const KeptNumbers kept(store);
    // The numbers of the file the run read: its text is not wanted, only the numbering.
    std::ostream discard(nullptr);
    // Run for its side effect on the element numbers, which both the element count and the record
    // lookups below depend on.
    store.WriteWithoutBraces(discard);

    ElementResponseChunks chunks;
    if (!chunks.Setup(basePath, store.GetElementCount(), budgetKB)) return false;
    ReadPlasticHinge3D* reader = chunks.ForStep(step);
    if (reader == nullptr) return false;
    if (!reader->Open()) {
        PlatformUi::Current().ShowMessage(ResultFiles::MissingText(reader->Path()));
        return false;
    }
    const double toKgf = UnitControlCenter::Instance()->CurrentForceUnit().ToKgf();
    // Collected locally, so a failure halfway leaves the caller's map as it was.
    Forces read;
    bool ok = true;
    for (const std::vector<LineElement*>* list : {&store.beams, &store.columns, &store.braces}) {
        for (const LineElement* e : *list) {
            // Number 0 marks an element without a line in the brace-less input; looking it up
            // would have no matching record.
            if (e->number == 0 || (e->kind != kBeamColumn && e->kind != kTruss)) continue;
            const int field =
                e->kind == kBeamColumn ? Format::BeamColumnRecord::Force(8) : Format::TrussRecord::kAxialForce;
            double tension = 0.0;
            if (!reader->ReadValue(e->number, step, field, tension)) {
                ok = false;
                break;
            }
            // The sign flips to make compression positive: a record of -5 with a factor of 1000
            // becomes 5000 kgf.
            read[e] = -tension * toKgf;
        }
        if (!ok) break;
    }
    reader->Close();
    if (!ok) {
        PlatformUi::Current().ShowMessage(
            "The results of the gravity analysis without braces do not match the model: " + reader->LastError());
        return false;
    }
    forces = std::move(read);
    return true;
}

}  // namespace GravityAxialForces
