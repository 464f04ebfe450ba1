#pragma once

#include <memory>
#include <string>
#include <vector>

// The tokens of one command line. The arrays live for the whole run: the commanders made from a
// line keep using its tokens, and named objects upper-case their name token in place.
using TokenArray = std::vector<std::string>;
using TokenArrayList = std::vector<std::unique_ptr<TokenArray>>;
