/*
 * Lists the planes a user can choose, applies a chosen entry to the stores, and fits a bitmap to a
 * printed page. Entries and Apply share one text format, so a changed prefix must be changed in
 * both.
 */
#include "model/ViewPlaneChoice.h"

#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace ViewPlaneChoice {

std::vector<std::string> Entries()
{
    const GridDB& grid = *GridDB::Instance();
    std::vector<std::string> entries;
    // Numbers come from the position in the store's list, starting at 1; a direction without grid
    // lines adds no entries.
    const auto lines = [&](ViewPlaneType type, const char* prefix) {
        const auto found = grid.gridLines.find(type);
        if (found == grid.gridLines.end()) return;
        for (std::size_t n = 1; n <= found->second.size(); ++n) entries.push_back(prefix + std::to_string(n));
    };
    lines(ViewPlaneYZ, "X - ");
    lines(ViewPlaneXY, "Z - ");
    lines(ViewPlaneZX, "Y - ");
    for (const InclinedPlane* plane : grid.inclinedPlanes) entries.push_back("IP - " + plane->name);
    return entries;
}

Outcome Apply(const std::string& entry)
{
    Outcome outcome;
    if (entry.empty()) return outcome;
    GridDB& grid = *GridDB::Instance();
    const char first = entry.front();
    if (first == 'X' || first == 'Z' || first == 'Y') {
        const ViewPlaneType type = first == 'X' ? ViewPlaneYZ : (first == 'Z' ? ViewPlaneXY : ViewPlaneZX);
        // The prefix is four characters, so "X - 12" gives "12". The length test keeps substr from
        // throwing on a shorter entry.
        outcome.name = entry.size() > 4 ? entry.substr(4) : std::string();
        int line = 0;
        const char* begin = outcome.name.data();
        const char* end = begin + outcome.name.size();
        const auto [stop, error] = std::from_chars(begin, end, line);
        // Comparing stop with end rejects trailing text such as "12a", and error catches numbers
        // too large for int. All checks precede the first change, so a bad entry leaves the stores
        // as they were.
        if (outcome.name.empty() || error != std::errc() || stop != end || !grid.HasGridLine(type, line)) {
            outcome.valid = false;
            return outcome;
        }
        // The three stores are set together so that they agree on the current plane.
        grid.SetViewPlaneType(type);
        ElementDB::Instance()->SetViewPlane(type, line);
        ConstraintDB::Instance()->SetViewPlane(type, line);
    } else if (first == 'I') {
        outcome.name = entry.size() > 5 ? entry.substr(5) : std::string();
        // Selecting by name comes first; the plane type changes only once that has succeeded.
        if (!grid.SelectInclinedPlane(outcome.name)) {
            outcome.valid = false;
            return outcome;
        }
        grid.SetViewPlaneType(ViewPlaneInclined);
        ElementDB::Instance()->SetViewPlane(ViewPlaneInclined, 1);
        ConstraintDB::Instance()->SetViewPlane(ViewPlaneInclined, 1);
    }
    return outcome;
}

}  // namespace ViewPlaneChoice

PrintedSize ScaleToPage(std::int32_t bitmapWidth, std::int32_t bitmapHeight, std::int32_t pageWidth,
                        std::int32_t pageHeight)
{
    // Also keeps the divisions below from dividing by zero.
    if (bitmapWidth <= 0 || bitmapHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) return {};
    // Wide intermediate products: a large bitmap on a fine printer must not overflow.
    const auto scaled = [](std::int64_t a, std::int64_t b, std::int64_t c) {
        // Multiplying before dividing keeps the precision; the result is rounded down and capped
        // to fit 32 bits.
        const std::int64_t value = a * b / c;
        return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
    };
    // The side that fills the page; when the other side would then run off the page, that one
    // fills it instead, so the whole bitmap is always printed.
    const PrintedSize byWidth{pageWidth, scaled(bitmapHeight, pageWidth, bitmapWidth)};
    const PrintedSize byHeight{scaled(bitmapWidth, pageHeight, bitmapHeight), pageHeight};
    // A 200 by 100 bitmap on a 1000 by 400 page would be 1000 by 500, too high, so it becomes 800
    // by 400.
    if (bitmapHeight < bitmapWidth) return byWidth.height <= pageHeight ? byWidth : byHeight;
    return byHeight.width <= pageWidth ? byHeight : byWidth;
}
