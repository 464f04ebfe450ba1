#include "records/SectionDimensions.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace SectionDimensions {

namespace {

// One limit: the walls (a dimension, twice a dimension, or two dimensions together) must stay
// below a dimension of the whole section, or may reach it when reach is allowed.
struct Limit {
    int wall;
    int factor;     // 1 or 2: the wall counted once or on both sides
    int otherWall;  // a second wall counted with the first, or -1
    int bound;
    bool reach;  // the walls may fill the bound (a concrete wing as wide as the column)
};

struct Rules {
    Kind kind;
    int count;
    std::vector<int> mayBeZero;
    std::vector<Limit> limits;
};

const std::vector<Rules>& Table()
{
    static const std::vector<Rules> table = {
        // t3, t2, tf, tw, t2b, tfb
        {Kind::IShape, 6, {}, {{2, 1, 5, 0, false}, {3, 1, -1, 1, false}, {3, 1, -1, 4, false}}},
        // t3, t2, tf, tw
        {Kind::Box, 4, {}, {{2, 2, -1, 0, false}, {3, 2, -1, 1, false}}},
        // t3, tw
        {Kind::Pipe, 2, {}, {{1, 2, -1, 0, false}}},
        {Kind::Angle, 4, {}, {{2, 1, -1, 0, false}, {3, 1, -1, 1, false}}},
        {Kind::Rect, 2, {}, {}},
        {Kind::Channel, 4, {}, {{2, 2, -1, 0, false}, {3, 1, -1, 1, false}}},
        {Kind::Circle, 1, {}, {}},
        {Kind::Tee, 4, {}, {{2, 1, -1, 0, false}, {3, 1, -1, 1, false}}},
        {Kind::RCRect, 2, {}, {}},
        {Kind::RCTee, 4, {}, {{2, 1, -1, 0, true}, {3, 1, -1, 1, true}}},
        {Kind::RCSingleWing, 4, {}, {{2, 1, -1, 0, true}, {3, 1, -1, 1, true}}},
        {Kind::RCCircle, 1, {}, {}},
        // lw, t2, tf, tw, t2b, tfb: the boundary elements may be absent, the web may not.
        {Kind::RCShearWall, 6, {1, 2, 4, 5}, {{2, 1, 5, 0, false}}},
    };
    return table;
}

}  // namespace

void Check(Kind kind, std::span<const double> values, std::span<const std::string> captions)
{
    for (const Rules& rules : Table()) {
        if (rules.kind != kind) continue;
        const auto caption = [&](int i) {
            return i < static_cast<int>(captions.size()) ? captions[i]
                                                         : std::string("dimension ") + std::to_string(i + 1);
        };
        const int count = std::min<int>(rules.count, static_cast<int>(values.size()));
        for (int i = 0; i < count; ++i) {
            bool zeroAllowed = false;
            for (int z : rules.mayBeZero) zeroAllowed = zeroAllowed || z == i;
            if (zeroAllowed ? values[i] < 0.0 : values[i] <= 0.0)
                throw std::invalid_argument(caption(i) +
                                            (zeroAllowed ? ": must not be less than 0" : ": must be greater than 0"));
        }
        for (const Limit& limit : rules.limits) {
            if (limit.wall >= count || limit.bound >= count || limit.otherWall >= count) continue;
            const double walls =
                limit.factor * values[limit.wall] + (limit.otherWall >= 0 ? values[limit.otherWall] : 0.0);
            const double bound = values[limit.bound];
            if (limit.reach ? walls <= bound : walls < bound) continue;
            std::string message = caption(limit.wall) + ": ";
            if (limit.factor == 2) message += "twice it ";
            if (limit.otherWall >= 0) message += "with " + caption(limit.otherWall) + " ";
            message += limit.reach ? "must not be greater than " : "must be less than ";
            throw std::invalid_argument(message + caption(limit.bound));
        }
        return;
    }
}

}  // namespace SectionDimensions
