#include "ElementLoad.h"

#include "LineElement.h"
#include "records/RecordText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

ElementLoad::ElementLoad(std::string loadName) : name(std::move(loadName)) {}

void ElementLoad::Add(std::unique_ptr<ElementLoad>) {}
void ElementLoad::Merge(ElementLoad&) {}
void ElementLoad::Remove(const ElementLoad*) {}

namespace {
const ElementLoad::Children& NoChildren()
{
    static const ElementLoad::Children none;
    return none;
}
}  // namespace

ElementLoad::Children::const_iterator ElementLoad::Begin() const { return NoChildren().begin(); }
ElementLoad::Children::const_iterator ElementLoad::End() const { return NoChildren().end(); }

bool ElementLoad::ComputeFixedEndForces(const LineElement&)
{
    fixedEndForces.assign(12, 0.0);
    return true;
}

void ElementLoad::AddStations(std::vector<float>&, float, float) const {}

bool ElementLoad::AccumulateFixedEndForces(const LineElement&, std::vector<double>&) const { return true; }

namespace {
double MaxOf(const std::vector<double>& v, std::initializer_list<int> entries)
{
    if (v.size() != 12) return 0.0;
    double m = 0.0;
    for (int i : entries) m = std::max(m, std::fabs(v[static_cast<std::size_t>(i)]));
    return m;
}
}  // namespace

double ElementLoad::GetMaxFixedEndForce() const { return MaxOf(fixedEndForces, {0, 1, 2, 6, 7, 8}); }
double ElementLoad::GetMaxFixedEndMoment() const { return MaxOf(fixedEndForces, {3, 4, 5, 9, 10, 11}); }

bool ElementLoad::RecordOnly() const
{
    if (recordAsRead.empty()) return false;
    std::ostringstream out;
    Write(out, "");
    return out.str() == recordAsRead;
}

bool ElementLoad::FixedEndForcesHoldable() const
{
    return std::all_of(fixedEndForces.begin(), fixedEndForces.end(), RecordText::Holdable);
}

bool ElementLoad::HoldsReadForce(std::size_t) const { return false; }

const std::vector<double>* ElementLoad::ForcesAsRead(double&) const { return nullptr; }

namespace {

// ModelText::Number of a force, remembered for the values formatted last: the loads of a model
// repeat few values (beams of one length under one load), and a save, and the open's check of the
// engine lines, format every force. The text depends on the value alone (its bits: -0 is not 0).
const std::string& ForceNumber(double force)
{
    struct Slot {
        std::uint64_t bits = 0;
        bool used = false;
        std::string text;
    };
    constexpr int kSlotBits = 6;
    thread_local std::array<Slot, std::size_t{1} << kSlotBits> slots;
    const auto bits = std::bit_cast<std::uint64_t>(force);
    // Every bit of the value, sign and exponent too, reaches the slot's number (the top bits of a
    // multiplicative hash): round values differ in few bits.
    Slot& slot = slots[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits)];
    if (!slot.used || slot.bits != bits) {
        slot.text = ModelText::Number(force);  // a value no file holds throws, and nothing is kept
        slot.bits = bits;
        slot.used = true;
    }
    return slot.text;
}

}  // namespace

std::string ElementLoad::ForceText(std::size_t k) const
{
    const double force = fixedEndForces.at(k);
    return HoldsReadForce(k) ? ExactNumber(force) : ForceNumber(force);
}

bool ElementLoad::LocalComponents(const LineElement& element, const std::string& direction, double value,
                                  std::array<double, 3>& q)
{
    q = {0.0, 0.0, 0.0};
    if (direction == "LOAD_DIR_LX")
        q[0] = value;
    else if (direction == "LOAD_DIR_LY")
        q[1] = value;
    else if (direction == "LOAD_DIR_LZ")
        q[2] = value;
    else {
        std::array<double, 6> g{};
        if (direction == "LOAD_DIR_GX")
            g[0] = value;
        else if (direction == "LOAD_DIR_GY")
            g[1] = value;
        else if (direction == "LOAD_DIR_GZ")
            g[2] = value;
        else if (direction == "GRAVITY")
            g[1] = -value;
        else
            return false;
        const auto local = LineElement::GlobalToLocal(g, element.ComputeLocalAxes());
        q = {local[0], local[1], local[2]};
    }
    return true;
}

bool ElementLoad::PrepareForces(std::vector<double>& forces)
{
    if (forces.empty()) forces.assign(12, 0.0);
    return forces.size() == 12;
}
