/*
 * Lists the hinges whose material law can lose strength, then walks the rows of a push-over and
 * notes the row at which each of them first fails. HingesThatCanFail reads the element database
 * and asks FirstDescendingSegment for a threshold per loading side; Follow compares these
 * thresholds with the state codes a HingeStates source delivers. The two steps share nothing but
 * the Hinge list, so the list must come from the same model whose results are followed.
 */
#include "school/MemberDamageScan.h"

#include "Format/ElementLayouts.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "records/MaterialFlyweight.h"
#include "records/SectionFlyweight.h"
#include "school/HingeMaterials.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"
#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include <cmath>

namespace MemberDamageScan {

namespace {

using Format::BeamColumnRecord;
using Format::TrussRecord;
using Slot = SectionFlyweight::HingeSlot;

constexpr int kFourSides = 4;             // brick wall confined on all four sides
constexpr double kFractureStress = 1e-7;  // the law's stress past F, in units of its B stress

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

std::map<int, std::vector<std::string>>& MapOf(Result& result, Group group)
{
    switch (group) {
    case Group::ColumnFlexure: return result.columnFlexure;
    case Group::ColumnShear: return result.columnShear;
    case Group::BrickWall: break;
    }
    // BrickWall breaks out of the switch to here, so the function returns a map on every path.
    return result.brickWall;
}

}  // namespace

int FirstDescendingSegment(const MaterialFlyweight* material, int side)
{
    if (material == nullptr || material->GetTypeWord() != HingeMaterials::FractureTypeWord ||
        material->ParameterCount() != HingeMaterials::FractureParameterCount || (side != 0 && side != 1))
        return 0;
    // By and NegBy are the parameter indices of the first force of each side; the forces of the
    // next points follow at every second parameter, hence first + 2 * k below.
    const std::size_t first = side == 0 ? HingeMaterials::By : HingeMaterials::NegBy;
    // The forces of B, C, D, E (magnitudes), then F past E.
    double force[5];
    for (std::size_t k = 0; k < 4; ++k) force[k] = std::fabs(material->GetParameter(first + 2 * k));
    force[4] = force[0] * kFractureStress;
    // Equal forces do not count as a descent. Forces 10, 12, 12, 3 give segment 3, the first whose
    // end is lower; 10, 12, 12, 12 give 4, because F is 1e-6. With all forces zero nothing
    // descends and the result is 0.
    for (int segment = 1; segment <= 4; ++segment)
        if (force[segment] < force[segment - 1]) return segment;
    return 0;
}

std::vector<Hinge> HingesThatCanFail()
{
    ElementDB* db = ElementDB::Instance();
    db->CountLineElementKinds();
    db->SyncElementCounters();
    std::vector<Hinge> hinges;
    for (const LineElement* e : db->columns) {
        // Elements without a positive number cannot be matched to a result record, so they are
        // left out together with those that have no section.
        if (e->kind != kBeamColumn || e->number <= 0 || e->section == nullptr || !IsColumnKind(*e->section)) continue;
        for (int i = 0; i < BeamColumnRecord::kHinges; ++i) {
            const auto slot = static_cast<Slot>(i);
            const MaterialFlyweight* material = e->section->GetHingeMaterial(slot);
            Hinge h{e->number,
                    BeamColumnRecord::Code(i),
                    BeamColumnRecord::Force(i),
                    {FirstDescendingSegment(material, 0), FirstDescendingSegment(material, 1)},
                    i < 4 ? Group::ColumnFlexure : Group::ColumnShear,
                    e->name + " " + HingeName(slot)};
            // A hinge stays in the list when one side can fail; the other side then keeps 0, which
            // Follow skips.
            if (h.failsFrom[0] > 0 || h.failsFrom[1] > 0) hinges.push_back(std::move(h));
        }
    }
    for (const LineElement* e : db->braces) {
        if (e->kind != kTruss || e->number <= 0 || e->section == nullptr ||
            e->section->GetTypeWord() != RCBRICKWALLSection::TypeWord)
            continue;
        const auto* wall = dynamic_cast<const RCBRICKWALLSection*>(e->section);
        if (wall == nullptr || wall->confinement != kFourSides) continue;
        const MaterialFlyweight* material = e->section->GetHingeMaterial(SectionFlyweight::PT);
        Hinge h{e->number,
                TrussRecord::kStateCode,
                TrussRecord::kAxialForce,
                {FirstDescendingSegment(material, 0), FirstDescendingSegment(material, 1)},
                Group::BrickWall,
                e->name};
        if (h.failsFrom[0] > 0 || h.failsFrom[1] > 0) hinges.push_back(std::move(h));
    }
    return hinges;
}

// Adds to the result without clearing it first, so the caller passes a fresh one. Both firstRow
// and rows are scanned, and an empty hinge list succeeds without touching the source.
bool Follow(const std::vector<Hinge>& hinges, int firstRow, int rows, HingeStates& states, Result& result)
{
    if (hinges.empty()) return true;
    std::vector<bool> failed(hinges.size(), false);
    for (int row = firstRow; row <= rows; ++row) {
        if (!states.SeekRow(row)) return false;
        for (std::size_t k = 0; k < hinges.size(); ++k) {
            if (failed[k]) continue;
            const Hinge& h = hinges[k];
            int state = 0;
            double force = 0.0;
            if (!states.Read(h, state, force)) return false;
            // A force of exactly zero is judged by the positive side.
            const int limit = h.failsFrom[force >= 0.0 ? 0 : 1];
            // Codes outside 1 to 5 are no failure. With a limit of 2, code 1 passes on while 2, 3,
            // 4 and 5 fail, so a hinge that jumps over its segment between two rows is still
            // caught.
            if (state < 1 || state > 5 || limit == 0 || state < limit) continue;
            failed[k] = true;
            MapOf(result, h.group)[row].push_back(h.text);
            if (result.firstFailureRow == 0) result.firstFailureRow = row;
        }
    }
    return true;
}

}  // namespace MemberDamageScan
