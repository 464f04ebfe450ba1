/*
 * Joins names into one phrase in a single pass, choosing the separator before a name from its
 * index and the full count.
 */
#include "NameList.h"

namespace NameList {

std::string Of(const std::vector<std::string>& names)
{
    constexpr std::size_t kShown = 6;
    const std::size_t shown = names.size() > kShown ? kShown - 1 : names.size();
    std::string text;
    for (std::size_t k = 0; k < shown; ++k) text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    if (shown < names.size()) text += " and " + std::to_string(names.size() - shown) + " more";
    return text;
}

}  // namespace NameList
