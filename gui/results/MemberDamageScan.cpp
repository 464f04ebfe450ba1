/*
 * Walks a push-over row by row and records the row at which each column hinge or confined brick
 * wall first reaches the falling part of its force law. Scan matches rows to output steps,
 * collects the hinges that can fail, then reads their state code and force at each step.
 * FirstDescendingSegment supplies the failure threshold for each loading side. Failures go into
 * the Result's maps, keyed by row; a read error discards what was gathered and leaves only a
 * message.
 */
#include "results/MemberDamageScan.h"

#include "Format/ElementLayouts.h"
#include "Format/ResultLayout.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "records/MaterialFlyweight.h"
#include "records/SectionFlyweight.h"
#include "results/ResultChunks.h"
#include "results/ResultFiles.h"
#include "school/HingeMaterials.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"
#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include <array>
#include <cmath>
#include <cstring>

namespace MemberDamageScan {

namespace {

using Format::BeamColumnRecord;
using Format::TrussRecord;
using Slot = SectionFlyweight::HingeSlot;

constexpr int kFourSides = 4;        // brick wall confined on all four sides
constexpr double kFractureStress = 1e-7;  // the law's stress past F, in units of its B stress

// One hinge to follow: where its code and force lie in the element's record and the first
// descending segment of each side.
struct Hinge {
    int element = 0;  // element number in the result files
    int codeField = 0;
    int forceField = 0;
    std::array<int, 2> failsFrom{};  // per side; 0: never
    // Points into the Result that Scan is filling, so that object must stay in place while hinges
    // refer to it.
    std::map<int, std::vector<std::string>>* map = nullptr;
    std::string text;
    // Once set, the hinge is skipped, so it is listed only at its first failing row.
    bool failed = false;
};

bool IsColumnKind(const SectionFlyweight& section)
{
    const std::string& word = section.GetTypeWord();
    return word == RCRectangularSection::TypeWord || word == RCCIRCLESection::TypeWord ||
           word == RCSWSection::TypeWord || word == RCTeeSection::TypeWord;
}

// The hinge name of a beam-column slot: the material suffix without "_Mat_" ("Mz_i").
std::string HingeName(Slot slot)
{
    const std::string suffix = HingeMaterials::Suffix(slot);
    const std::string prefix = "_Mat_";
    return suffix.compare(0, prefix.size(), prefix) == 0 ? suffix.substr(prefix.size()) : suffix;
}

std::string Mismatch(int rows, std::int64_t steps)
{
    return "The member results do not match the capacity curve (" + std::to_string(rows) + " rows, " +
           std::to_string(steps) + " element output steps of the push-over): criterion [3] is not evaluated.";
}

}  // namespace

// Returns the number, 1 to 4, of the first segment whose end force is lower than its start force,
// or 0 if none falls. Other material types, an unexpected parameter count or an unknown side also
// give 0, which callers treat as a hinge that cannot fail.
int FirstDescendingSegment(const MaterialFlyweight* material, int side)
{
    if (material == nullptr || material->GetTypeWord() != HingeMaterials::FractureTypeWord ||
        material->ParameterCount() != HingeMaterials::FractureParameterCount || (side != 0 && side != 1))
        return 0;
    const std::size_t first = side == 0 ? HingeMaterials::By : HingeMaterials::NegBy;
    // The forces of B, C, D, E (magnitudes), then F past E.
    double force[5];
    // The forces sit at every second parameter from By or NegBy. Magnitudes are compared, so the
    // same test serves both sides whatever sign the parameters carry.
    for (std::size_t k = 0; k < 4; ++k) force[k] = std::fabs(material->GetParameter(first + 2 * k));
    // The tiny remainder makes the last segment a drop whenever E still carries a normal force, so
    // such a law returns at most 4.
    force[4] = force[0] * kFractureStress;
    // The comparison is strict, so a plateau is not a descent. Forces 10, 12, 12, 4 return 3, the
    // segment from D to E; 10, 12, 12, 12 return 4.
    for (int segment = 1; segment <= 4; ++segment)
        if (force[segment] < force[segment - 1]) return segment;
    return 0;
}

Result Scan(const std::string& basePath, std::int32_t chunkSizeKB, int rows, bool startsAtOrigin)
{
    Result result;
    if (ResultFiles::Find(basePath, std::string(Format::kStepTotalsSuffix)).empty()) {
        result.message = "There are no member results of a push-over beside the model: criterion [3] is not evaluated.";
        return result;
    }
    Format::StepTotals totals;
    if (!ResultFiles::ReadStepTotals(basePath, totals)) {
        result.message = Mismatch(rows, 0);
        return result;
    }
    const std::int64_t steps = totals.element;
    int offset = 0;  // row r is step r - offset
    // With 40 steps, 40 rows pair one to one. 41 rows fit only when the first is the unloaded
    // origin, and row 2 then reads step 1.
    if (rows == steps && steps > 0)
        offset = 0;
    else if (startsAtOrigin && rows == steps + 1 && steps > 0)
        offset = 1;
    else {
        result.message = Mismatch(rows, steps);
        return result;
    }

    ElementDB* db = ElementDB::Instance();
    // Done before the lists are walked, because the filters below depend on each element's kind
    // and number, and Setup on the element count.
    db->CountLineElementKinds();
    db->SyncElementCounters();
    std::vector<Hinge> hinges;
    for (const LineElement* e : db->columns) {
        if (e->kind != kBeamColumn || e->number <= 0 || e->section == nullptr || !IsColumnKind(*e->section)) continue;
        for (int i = 0; i < BeamColumnRecord::kHinges; ++i) {
            const auto slot = static_cast<Slot>(i);
            const MaterialFlyweight* material = e->section->GetHingeMaterial(slot);
            // The slot index selects the record fields as well as the material, so the slot order
            // must agree with the record's hinge order. The first four slots are reported as
            // flexure and the rest as shear.
            Hinge h{e->number, BeamColumnRecord::Code(i), BeamColumnRecord::Force(i),
                    {FirstDescendingSegment(material, 0), FirstDescendingSegment(material, 1)},
                    i < 4 ? &result.columnFlexure : &result.columnShear, e->name + " " + HingeName(slot)};
            // Hinges that cannot descend on either side are dropped here, which saves reading
            // their values at every step.
            if (h.failsFrom[0] > 0 || h.failsFrom[1] > 0) hinges.push_back(std::move(h));
        }
    }
    for (const LineElement* e : db->braces) {
        if (e->kind != kTruss || e->number <= 0 || e->section == nullptr ||
            e->section->GetTypeWord() != RCBRICKWALLSection::TypeWord)
            continue;
        // The confinement field exists only on the concrete wall type, hence the cast after the
        // type word test. Walls with any other confinement are not followed.
        const auto* wall = dynamic_cast<const RCBRICKWALLSection*>(e->section);
        if (wall == nullptr || wall->confinement != kFourSides) continue;
        const MaterialFlyweight* material = e->section->GetHingeMaterial(SectionFlyweight::PT);
        Hinge h{e->number, TrussRecord::kStateCode, TrussRecord::kAxialForce,
                {FirstDescendingSegment(material, 0), FirstDescendingSegment(material, 1)}, &result.brickWall, e->name};
        if (h.failsFrom[0] > 0 || h.failsFrom[1] > 0) hinges.push_back(std::move(h));
    }

    ElementResponseChunks chunks;
    // With no hinge to follow, the response files are not needed: the scan counts as matched and
    // returns empty maps.
    if (!hinges.empty() && !chunks.Setup(basePath, db->GetElementCount(), chunkSizeKB)) {
        result.message = "The member results of the push-over cannot be read: criterion [3] is not evaluated.";
        return result;
    }
    result.matched = true;
    ReadPlasticHinge3D* open = nullptr;
    for (int row = 1 + offset; row <= rows && !hinges.empty(); ++row) {
        const int step = row - offset;
        ReadPlasticHinge3D* reader = chunks.ForStep(step);
        if (reader == nullptr) {
            // Resetting also clears matched and any failures already listed, so the caller cannot
            // take a partial scan for a full one.
            result = {};
            result.message = Mismatch(rows, steps);
            return result;
        }
        // The open file is kept while successive steps use the same reader, avoiding a reopen for
        // every row.
        if (reader != open) {
            if (open != nullptr) open->Close();
            open = reader->Open() ? reader : nullptr;
        }
        for (Hinge& h : hinges) {
            if (h.failed) continue;
            double code = 0.0, force = 0.0;
            if (!reader->ReadValue(h.element, step, h.codeField, code) ||
                !reader->ReadValue(h.element, step, h.forceField, force)) {
                if (open != nullptr) open->Close();
                result = {};
                result.message = reader->LastError();
                return result;
            }
            const int state = static_cast<int>(std::lround(code));
            // The sign of the force picks the side whose threshold applies; a force of exactly 0
            // counts as the positive side.
            const int limit = h.failsFrom[force >= 0.0 ? 0 : 1];
            // Codes outside 1..5 are ignored, as is a side that never descends. With a threshold
            // of 3, codes 1 and 2 pass while 3, 4 and 5 mark the failure.
            if (state < 1 || state > 5 || limit == 0 || state < limit) continue;
            h.failed = true;
            (*h.map)[row].push_back(h.text);
            // Rows are visited in ascending order, so the first one stored is the earliest. Rows
            // start at 1, which leaves 0 free to mean that nothing failed.
            if (result.firstFailureRow == 0) result.firstFailureRow = row;
        }
    }
    if (open != nullptr) open->Close();
    return result;
}

}  // namespace MemberDamageScan
