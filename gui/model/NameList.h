#pragma once

#include <string>
#include <vector>

// The names of the records a message is about, as one text: "B1", "B1 and B2", "B1, B2 and B3";
// past six names the first five and "and <n> more" ("B1, B2, B3, B4, B5 and 3 more").
namespace NameList {

std::string Of(const std::vector<std::string>& names);

}  // namespace NameList
