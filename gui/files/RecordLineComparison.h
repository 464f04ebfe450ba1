#pragma once

#include "files/LineMatching.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How a record of the program and the engine line beside it settle, one rule for the record kinds
// the open reads beside engine lines (elements, nodal loads, an element's loads, analysis cases;
// a damper's own material line and the floor areas' shares settle by step 3 alone, compared in
// their own way: the material line by its modulus as the engine takes it, the only number of it
// the spring uses; the shares as the numbers the engine applies, alike within a hundred-thousandth
// of the largest, since the areas are spread again at every open):
//
//   1. pairing: records and engine lines pair by LineMatching on the keys the kind gives (the
//      record's line as the engine reads it, or the name the engine finds the line by);
//   2. comparison: the line the program's writer writes for the record and the file's line are
//      compared as the analysis program reads them (Format::EngineLine, whose equality is that of
//      Format::EngineLineKey), position by position; a kind leaves out only the positions another
//      record compares (a truss's element-load reference, which its loads compare);
//   3. settling: alike, the record stands. Otherwise the engine ran the file's line, and the
//      kind's Take says what the line becomes: the record takes its values, and the open names
//      both lines in one note (ReaderNotes::TakesItsEngineLine); or the model cannot hold it, and
//      Take refuses the open through a row of the refusal table (it throws ReaderError); or the
//      engine stops on either line alike, and the record stands.
//
//   written  Element Truss T1 N1 N3 STEEL 0.001 0 1     the record stands
//   file     ELEMENT truss t1 N1 N3 STEEL 1e-3
//   file     Element Truss T1 N1 N3 STEEL 0.002         Take: the element is made of the line
//
// What stays with a kind is only what a differing line becomes.
class RecordLineComparison {
public:
    enum class Verdict { Same, Takes, Stands };
    // What a differing line becomes: true when the record takes the file's values, false when it
    // stands; a line the model cannot hold throws ReaderError.
    using Take = std::function<bool()>;

    // The record and its lines, as the note names them: what the record is ("Element T1"), its
    // line and the engine line (file lines, counted from 1), the engine line as read, and the
    // noun of what takes the line's values ("element").
    struct Subject {
        std::string what;
        unsigned recordLine = 0;
        unsigned engineLine = 0;
        std::string text;
        std::string noun;
    };

    // Positions a kind leaves out of the comparison, bit k for position k.
    using Skipped = std::uint32_t;

    // Whether the file's line reads, as the engine reads it, as the line the writer writes; a
    // record that writes no line (written empty) is never alike.
    static bool Same(std::span<const std::string> written, std::span<const std::string> file, Skipped skipped = 0);
    // ... the file's line as the reader holds its tokens.
    static bool Same(std::span<const std::string> written, std::span<const std::string_view> file, Skipped skipped = 0);
    // Whether lists of lines are alike line by line, in order.
    static bool Same(const std::vector<std::vector<std::string>>& written,
                     const std::vector<std::vector<std::string>>& file);
    // A line as the engine reads it, to pair by (LineMatching keys).
    static std::string Key(std::span<const std::string> tokens);
    static std::string Key(std::span<const std::string_view> tokens);

    // Settles a compared pair: Same when same; else Take's answer, and for Takes the note in note.
    static Verdict Settle(bool same, const Subject& subject, const Take& take, std::string& note);
    // The note of a record that takes its engine line's values.
    static std::string Note(const Subject& subject);

    // Pairs records with lines by name: each name key (Format::NameKey) stands for one record and
    // one line at most, the ones the engine keeps of the name. Per record its line (kNone for none).
    static std::vector<std::size_t> PairByName(const std::vector<std::string>& recordNames,
                                               const std::vector<unsigned>& recordLines,
                                               const std::vector<std::string>& lineNames,
                                               const std::vector<unsigned>& lines);
};
