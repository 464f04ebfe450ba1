#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// The comment lines of a model file (lines that hold text but begin with neither a letter nor a
// digit, such as "% E = 2.0e8 kN/m2"), kept so that every save writes them back. The reader
// takes no part of the model from them; the user wrote them, often with the closed-form answers
// the model is checked against.
//
// Each block of comment lines stands before a record line, its anchor. A save writes the block
// again before that record (of several records of one text, the one of the same place among
// them, so the second of two identical lines keeps its own comment); when the record is no longer
// written the same way, before the record of the same keyword and name (the node "B1", the
// element "C1"), or the same keyword and place among that keyword's lines (the second
// "Analysis" line); when the model writes no such record any more, at the head of the keyword's
// lines (the first "Node" line); and when it writes no line of the keyword at all, before
// "STOP", which the save then reports. Blank lines between the comment lines of one block stay;
// blank lines around a block, and the banners the program writes itself ("% MATERIAL DATA %"),
// are not kept. The lines after "STOP" are kept as they are and written after it.
//
// One process-wide store, emptied with the model (ModelFile::ClearModel).
//
//   CommentLineStore& comments = *CommentLineStore::Instance();
//   comments.Keep({"% The first period is 0.30384 s"}, CommentLineStore::AnchorOf(...));
//   CommentLineStore::Placed placed = comments.Place(bodyText);
class CommentLineStore {
public:
    // Where a block stands: the record line after it.
    struct Anchor {
        std::string text;          // the record's tokens one blank apart, its keyword upper-cased
        std::string key;           // the keyword and the record's name, or the keyword and its ordinal
        std::string kind;          // the keyword, upper-cased
        unsigned textOrdinal = 0;  // how many records of the same text stand before it
    };
    struct Block {
        std::vector<std::string> lines;
        Anchor anchor;
    };

    // Gives the anchors of the record lines of a model file in their order: the first two records
    // are the unit names, whatever they are; each later record is anchored by its keyword.
    class AnchorWalker {
    public:
        Anchor Next(std::span<const std::string> tokens);
        Anchor Next(std::span<const std::string_view> tokens);

    private:
        template <typename Tokens>
        Anchor NextOf(const Tokens& tokens);

        unsigned records_ = 0;
        std::unordered_map<std::string, unsigned> ordinals_;
        std::unordered_map<std::string, unsigned> texts_;
    };

    // The program's own lines that are no records: the banners of the material, section and
    // plot-function stores and the gravity case's note before its virtual load pattern.
    static bool IsBanner(const std::string& line);
    // A line of tokens that is a record (its first token begins with a letter or a digit).
    static bool IsRecord(const std::vector<std::string>& tokens);

    static CommentLineStore* Instance();
    CommentLineStore(const CommentLineStore&) = delete;
    CommentLineStore& operator=(const CommentLineStore&) = delete;

    void Keep(std::vector<std::string> lines, Anchor anchor);
    void KeepTrailer(std::vector<std::string> lines) { trailer_ = std::move(lines); }
    const std::vector<Block>& Blocks() const { return blocks_; }
    const std::vector<std::string>& Trailer() const { return trailer_; }
    bool Empty() const { return blocks_.empty() && trailer_.empty(); }
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as Clear disposes of the store's.
    std::unique_ptr<CommentLineStore> TakeAside();
    void PutBack(CommentLineStore& aside);
    void Drop(std::unique_ptr<CommentLineStore> aside);

    // The body of a model file (the program's lines, "\n" after each: the product word, the title,
    // the records, "STOP") with the kept blocks in their places and the kept lines after "STOP".
    // unplaced: the blocks that stand before "STOP" because no line of their keyword is written.
    struct Placed {
        std::string text;
        std::vector<std::size_t> unplaced;
        std::size_t unplacedLines = 0;
    };
    Placed Place(std::string body) const;
    // After a save that wrote the blocks before "STOP": they stand there from now on, so that the
    // next save does not report them again.
    void AnchorAtStop(const std::vector<std::size_t>& blocks);

private:
    CommentLineStore() = default;

    std::vector<Block> blocks_;
    std::vector<std::string> trailer_;
};
