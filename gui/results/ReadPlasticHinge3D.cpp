/*
 * Moves plastic deformations and leading response values from one chunk's records into the model's
 * elements. ReadState and FillResponseValues both work in two passes: the first reads everything
 * into buffer, the second hands it out by a running index. Nothing in buffer says which element a
 * value belongs to, so both passes must walk beams, columns, braces, joints and panels in the same
 * order and skip the same elements. ReadValue serves single reads, either opening the chunk for
 * each one or using the file and element count held since Open.
 */
#include "results/ReadPlasticHinge3D.h"

#include "Format/ElementLayouts.h"
#include "base/PlatformUi.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"

#include <cmath>

namespace {

using Format::BeamColumnRecord;
using Format::DamperRecord;
using Format::ElementRecord;
using Format::JointRecord;
using Format::PanelRecord;
using Format::TrussRecord;

// Where each state is in the records.
struct StatePositions {
    // Takes the hinges to be evenly spaced: PositionsOf measures the distance from hinge 0 to
    // hinge 1, and hinge 3 is then read at first + 3 * step.
    int beamColumn(int hinge) const { return first + step * hinge; }
    int first;
    // The distance between neighbouring hinges' fields, counted in doubles; it has nothing to do
    // with output steps.
    int step;
    // Serves dampers as well; the assertions below keep that valid.
    int truss;
    int joint;
    int panel;
};

StatePositions PositionsOf(HingeState state)
{
    switch (state) {
    case HingeState::Now:
        return {BeamColumnRecord::AccumPlastic(0),
                BeamColumnRecord::AccumPlastic(1) - BeamColumnRecord::AccumPlastic(0), TrussRecord::kPlasticExtension,
                JointRecord::kPlasticRotation, PanelRecord::kPlasticShear};
    case HingeState::EnvelopePositive:
        return {BeamColumnRecord::MaxAccumPlastic(0),
                BeamColumnRecord::MaxAccumPlastic(1) - BeamColumnRecord::MaxAccumPlastic(0),
                TrussRecord::kMaxPlasticExtension, JointRecord::kMaxPlasticRotation, PanelRecord::kMaxPlasticShear};
    case HingeState::EnvelopeNegative:
        return {BeamColumnRecord::MinAccumPlastic(0),
                BeamColumnRecord::MinAccumPlastic(1) - BeamColumnRecord::MinAccumPlastic(0),
                TrussRecord::kMinPlasticExtension, JointRecord::kMinPlasticRotation, PanelRecord::kMinPlasticShear};
    case HingeState::AccumulativePositive:
        return {BeamColumnRecord::PosPlastic(0), BeamColumnRecord::PosPlastic(1) - BeamColumnRecord::PosPlastic(0),
                TrussRecord::kPosPlasticExtension, JointRecord::kPosPlasticRotation, PanelRecord::kPosPlasticShear};
    // Leaves the switch for the return below it, so the function ends in a return whatever value
    // it is given.
    case HingeState::AccumulativeNegative: break;
    }
    return {BeamColumnRecord::NegPlastic(0), BeamColumnRecord::NegPlastic(1) - BeamColumnRecord::NegPlastic(0),
            TrussRecord::kNegPlasticExtension, JointRecord::kNegPlasticRotation, PanelRecord::kNegPlasticShear};
}

// The truss's and the damper's plastic fields lie at the same places.
static_assert(TrussRecord::kPlasticExtension == DamperRecord::kPlasticExtension);
// ReadState reads a damper through StatePositions::truss, so a layout change that moves the field
// in only one of the two records has to stop the build.
static_assert(TrussRecord::kMaxPlasticExtension == DamperRecord::kMaxPlasticExtension);
static_assert(TrussRecord::kMinPlasticExtension == DamperRecord::kMinPlasticExtension);
static_assert(TrussRecord::kPosPlasticExtension == DamperRecord::kPosPlasticExtension);
static_assert(TrussRecord::kNegPlasticExtension == DamperRecord::kNegPlasticExtension);

// The leading values of a record that the response values take.
constexpr int kBeamColumnValues = BeamColumnRecord::kStrainEnergy;  // 165
// The named field is itself the last one taken, hence the + 1: position 19 gives the 20 values 0
// to 19. Where a count has no + 1, the named field is the first one left out.
constexpr int kTrussValues = TrussRecord::kPlasticExtension + 1;    // 20
constexpr int kDamperValues = DamperRecord::kTotalForce + 1;        // 29
constexpr int kJointValues = JointRecord::kPlasticRotation + 1;     // 20
constexpr int kPanelValues = PanelRecord::kStrainEnergy;            // 59
// Pins the counts, so that a change to the record layouts cannot silently change the length of the
// elements' results.
static_assert(kBeamColumnValues == 165 && kTrussValues == 20 && kDamperValues == 29 && kJointValues == 20 &&
              kPanelValues == 59);

// Both passes of FillResponseValues take their counts from here, which keeps them in step. Any
// other kind gets 0: nothing is read for it and its results end up empty.
int FillCount(const LineElement& e)
{
    switch (e.kind) {
    case kBeamColumn: return kBeamColumnValues;
    case kTruss: return kTrussValues;
    case kDamper: return kDamperValues;
    default: return 0;
    }
}

// value / divisor, or 0 when the divisor is no length.
double Per(double value, double divisor)
{
    // The finite test is needed for NaN, which compares false with <= and would otherwise reach
    // the division.
    if (!std::isfinite(divisor) || std::fabs(divisor) <= 1e-12) return 0.0;
    return value / divisor;
}

}  // namespace

ReadPlasticHinge3D::ReadPlasticHinge3D(const std::string& chunkPath)
    : ResponseChunkReader(chunkPath, ElementRecord::kDoubles, "element"), elementStore(ElementDB::Instance())
{
}

ReadPlasticHinge3D::~ReadPlasticHinge3D() = default;

bool ReadPlasticHinge3D::Open()
{
    // A second call keeps the count taken by the first; Close followed by Open takes it again.
    if (file.IsOpen()) return true;
    if (!file.Open(path)) return false;
    // The element count is a walk over the store's lists; a held series takes it once.
    heldElements = elementStore->GetElementCount();
    return true;
}

void ReadPlasticHinge3D::Close()
{
    file.Close();
    // Marks that no count is held, so ReadValue goes back to asking the store at each read.
    heldElements = -1;
}

// Number 0 passes, as such an element is skipped later. A number above the count must not reach
// Offset: with 10 elements, number 11 would address element 1 of the next output step.
bool ReadPlasticHinge3D::CheckElementNumbers(std::int64_t elements)
{
    auto check = [&](const AbsElement* e) {
        if (e->number < 0 || e->number > elements) {
            lastError = "Element " + e->name + " has the number " + std::to_string(e->number) +
                        ", which is not among the " + std::to_string(elements) + " elements of " + path +
                        ": save and run the model again.";
            return false;
        }
        return true;
    };
    for (const std::vector<LineElement*>* list : {&elementStore->beams, &elementStore->columns, &elementStore->braces})
        for (const LineElement* e : *list)
            if (!check(e)) return false;
    for (const JointElement* e : elementStore->joints)
        if (!check(e)) return false;
    for (const PanelElement* e : elementStore->panels)
        if (!check(e)) return false;
    return true;
}

bool ReadPlasticHinge3D::ReadValue(int element, int step, int value, double& result)
{
    const std::int64_t elements =
        file.IsOpen() && heldElements >= 0 ? heldElements : static_cast<std::int64_t>(elementStore->GetElementCount());
    // Checked before the file is touched, because Offset would turn an excess value number into a
    // place in the next element's record. Unlike CheckElementNumbers, this refuses element 0,
    // which has no record to read.
    if (value < 0 || value >= ElementRecord::kDoubles || element < 1 || element > elements) {
        lastError = "No value " + std::to_string(value) + " of element number " + std::to_string(element) +
                    " among the " + std::to_string(elements) + " elements of " + path + ".";
        return false;
    }
    // Must come before CheckStep, which needs the file open. On return it closes the file only if
    // it opened it, so a series held by Open goes on.
    Opened opened(*this);
    if (!CheckStep(step, elements)) return false;
    return Read(step, element, value, elements, result);
}

double ReadPlasticHinge3D::GetElementValue(int element, int step, int value)
{
    double v = 0.0;
    // A 0.0 may be a stored value or a failure. A successful read does not clear lastError, so
    // only ReadValue's return tells the two apart.
    return ReadValue(element, step, value, v) ? v : 0.0;
}

bool ReadPlasticHinge3D::ReadState(HingeState state)
{
    lastError.clear();
    elementStore = ElementDB::Instance();
    elementStore->CountLineElementKinds();
    elementStore->SyncElementCounters();
    const StatePositions at = PositionsOf(state);
    // This count sets the size of a step's block in every offset below, so the checks and the
    // reads must all use the same one.
    const std::int64_t elements = elementStore->GetElementCount();
    const int s = CurrentStep;

    // Every value is read before any element changes, so a failed read leaves the display as it was.
    buffer.clear();
    {
        Opened opened(*this);
        if (!CheckStep(s, elements) || !CheckElementNumbers(elements)) return Fail();
        double v = 0.0;
        for (const std::vector<LineElement*>* list :
             {&elementStore->beams, &elementStore->columns, &elementStore->braces})
            for (const LineElement* e : *list) {
                // The second pass must skip the same elements; a test changed in only one pass
                // would shift every later value to the wrong element.
                if (e->number == 0) continue;
                if (e->kind == kBeamColumn) {
                    for (int i = 0; i < BeamColumnRecord::kHinges; ++i) {
                        if (!Read(s, e->number, at.beamColumn(i), elements, v)) return Fail();
                        buffer.push_back(v);
                    }
                } else if (e->kind == kTruss || e->kind == kDamper) {
                    if (!Read(s, e->number, at.truss, elements, v)) return Fail();
                    buffer.push_back(v);
                }
            }
        for (const JointElement* e : elementStore->joints) {
            if (e->number == 0) continue;
            if (!Read(s, e->number, at.joint, elements, v)) return Fail();
            buffer.push_back(v);
        }
        for (const PanelElement* e : elementStore->panels) {
            if (e->number == 0) continue;
            if (!Read(s, e->number, at.panel, elements, v)) return Fail();
            buffer.push_back(v);
        }
    }

    // Walks buffer in the order it was filled. If the first line element is a beam-column and the
    // next a truss, values 0 to 7 go to the hinges and value 8 to the truss.
    std::size_t k = 0;
    for (const std::vector<LineElement*>* list : {&elementStore->beams, &elementStore->columns, &elementStore->braces})
        for (LineElement* e : *list) {
            // Done for unnumbered elements too, so that they keep nothing from the state shown
            // before.
            e->ClearHingeState();
            if (e->number != 0) {
                if (e->kind == kBeamColumn) {
                    // Slot 0 belongs to the extension of trusses and dampers, so hinge i goes to
                    // slot i + 1.
                    for (int i = 0; i < BeamColumnRecord::kHinges; ++i) e->hingeValues[i + 1] = buffer[k++];
                    e->HingeRotationHook();
                } else if (e->kind == kTruss || e->kind == kDamper) {
                    // An extension of 0.02 over a length of 4 gives 0.005. The value is taken from
                    // buffer even when the length is zero, which keeps k in step.
                    e->hingeValues[0] = Per(buffer[k++], e->ComputeLength());
                    e->HingePositionHook();
                }
            }
            // Comes after the values are set, and also runs for unnumbered elements, whose state
            // was just cleared.
            if (e->kind == kBeamColumn || e->kind == kTruss || e->kind == kDamper) e->ComputeHingeMarkers();
        }
    for (JointElement* e : elementStore->joints) {
        // k moves on only for a numbered joint, since the first pass stored nothing for the
        // others.
        e->hingeIndicator = e->number == 0 ? 0.0F : static_cast<float>(buffer[k++]);
        e->UpdateHingeFlag(&HingeThreshold);
    }
    for (PanelElement* e : elementStore->panels) {
        e->hingeIndicator = e->number == 0 ? 0.0F : static_cast<float>(Per(buffer[k++], e->GetHeight()));
        e->UpdateHingeFlag(&HingeThreshold);
    }
    return true;
}

// Works like ReadState, but copies the start of each record unchanged instead of picking one
// state's fields, and leaves the hinge state alone.
bool ReadPlasticHinge3D::FillResponseValues()
{
    lastError.clear();
    elementStore = ElementDB::Instance();
    elementStore->CountLineElementKinds();
    elementStore->SyncElementCounters();
    const std::int64_t elements = elementStore->GetElementCount();
    const int s = CurrentStep;
    buffer.clear();
    // Appends values 0 to count - 1 of one record; a count of 0 reads nothing and succeeds.
    auto readLeading = [&](const AbsElement* e, int count) {
        double v = 0.0;
        for (int c = 0; c < count; ++c) {
            if (!Read(s, e->number, c, elements, v)) return false;
            buffer.push_back(v);
        }
        return true;
    };
    {
        Opened opened(*this);
        if (!CheckStep(s, elements) || !CheckElementNumbers(elements)) return Fail();
        for (const std::vector<LineElement*>* list :
             {&elementStore->beams, &elementStore->columns, &elementStore->braces})
            for (const LineElement* e : *list)
                if (e->number != 0 && !readLeading(e, FillCount(*e))) return Fail();
        for (const JointElement* e : elementStore->joints)
            if (e->number != 0 && !readLeading(e, kJointValues)) return Fail();
        for (const PanelElement* e : elementStore->panels)
            if (e->number != 0 && !readLeading(e, kPanelValues)) return Fail();
    }
    std::size_t k = 0;
    // Clears first, so an unnumbered element ends with empty results and not those of an earlier
    // step. A first beam-column gets buffer values 0 to 164, and a truss after it 165 to 184.
    auto take = [&](AbsElement* e, int count) {
        e->results.clear();
        if (e->number == 0) return;
        e->results.assign(buffer.begin() + static_cast<std::ptrdiff_t>(k),
                          buffer.begin() + static_cast<std::ptrdiff_t>(k + static_cast<std::size_t>(count)));
        k += static_cast<std::size_t>(count);
    };
    for (const std::vector<LineElement*>* list : {&elementStore->beams, &elementStore->columns, &elementStore->braces})
        for (LineElement* e : *list) take(e, FillCount(*e));
    for (JointElement* e : elementStore->joints) take(e, kJointValues);
    for (PanelElement* e : elementStore->panels) take(e, kPanelValues);
    return true;
}
