#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Which record of a model file stands for which of its engine lines. The engine lines are what
// the analysis program ran, in their order and number; a record of the program describes one of
// them and adds what only the program keeps (a case's name and flag). Records and lines pair by
// what they say, not by where they stand:
//
//   1. by content: a record pairs with a line that reads, as the engine reads it, as the
//      record's own engine line as the writer writes it (the line's key is one of the record's
//      keys): first each record with such a line right after it, no other record or line between
//      them (the program writes a record's line right after it); then each record left, in file
//      order, with such a line left over: of several the first after the record, else the last
//      before it;
//   2. by place: a line left over pairs with the record right before it (no other line between
//      them) when that record is left over, takes a line by place and writes one of the line's
//      kind: the line was edited beside its record;
//   3. the rest: a line left over stands for itself, and a record left over that writes a line
//      did not run.
//
//   records  G1 (writes "Gravity DEAD 1")  G2 (writes "Gravity WIND 1")
//   lines    "Gravity WIND 1"  "Gravity DEAD 1"  "Gravity WIND 1"
//   pairs    line 1 with G2, line 2 with G1; line 3 stands for itself
//
// The keys are the callers': a line as the engine reads it (Format::EngineLineKey, whose equality is
// the analysis program's: "Analysis Gravity 01 1" is not "Analysis Gravity 1 1"). Records and lines
// are each given in file order.
namespace LineMatching {

inline constexpr std::size_t kNone = SIZE_MAX;

struct Record {
    unsigned line = 0;
    // The compared forms of the engine line the record writes; empty for a record that writes
    // none (or cannot be read), which pairs by content with nothing.
    std::vector<std::string> keys;
    // The kind of line it writes, for a pairing by place; empty for none.
    std::string kind;
    // Whether a line edited beside the record may pair with it.
    bool byPlace = false;
};

struct Line {
    unsigned line = 0;
    std::string key;
    std::string kind;
};

enum class Pairing { None, Content, Place };

struct Result {
    // Per line: its record (kNone for none) and how they paired.
    std::vector<std::size_t> recordOfLine;
    std::vector<Pairing> pairing;
    // Per record: its line (kNone for none) and, paired by content, which of its keys matched.
    std::vector<std::size_t> lineOfRecord;
    std::vector<std::size_t> keyOfRecord;
};

Result Match(const std::vector<Record>& records, const std::vector<Line>& lines);

}  // namespace LineMatching
