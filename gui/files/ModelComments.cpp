#include "files/ModelComments.h"

#include "Format/InputText.h"
#include "files/AbsReader.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace {

// The keywords whose records carry their name in token 1 and in token 2; the records of every
// other keyword are told apart by their place among the lines of their keyword.
constexpr std::array<std::string_view, 6> kNamedAtOne = {"NODE",         "DOF",          "MASS",
                                                         "RIGIDENDZONE", "ELEMLOADCASE", "SPRING"};
constexpr std::array<std::string_view, 10> kNamedAtTwo = {
    "MATERIAL",           "SECTION",    "ELEMENT",     "LOADPATTERN", "FIBER",
    "INTERACTIONSURFACE", "CONSTRAINT", "ELEMENTLOAD", "GUI_ELEMENT", "GUI_ANALYSIS"};

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& words, const std::string& word)
{
    for (std::string_view w : words)
        if (w == word) return true;
    return false;
}

// The lines the program writes itself that are no records.
constexpr std::array<std::string_view, 4> kBanners = {"% MATERIAL DATA %", "% SECTION DATA %", "% RESPONSE HISTORY %",
                                                      "//Virtual Nodal Load for Analysis  Gravity"};

}  // namespace

bool CommentLineStore::IsBanner(const std::string& line)
{
    std::size_t begin = 0, end = line.size();
    while (begin < end && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
    while (end > begin && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    const std::string_view text(line.data() + begin, end - begin);
    for (std::string_view banner : kBanners)
        if (text == banner) return true;
    return false;
}

bool CommentLineStore::IsRecord(const std::vector<std::string>& tokens)
{
    return !tokens.empty() && !tokens[0].empty() && std::isalnum(static_cast<unsigned char>(tokens[0][0])) != 0;
}

CommentLineStore::Anchor CommentLineStore::AnchorWalker::Next(std::span<const std::string> tokens)
{
    return NextOf(tokens);
}

CommentLineStore::Anchor CommentLineStore::AnchorWalker::Next(std::span<const std::string_view> tokens)
{
    return NextOf(tokens);
}

template <typename Tokens>
CommentLineStore::Anchor CommentLineStore::AnchorWalker::NextOf(const Tokens& tokens)
{
    Anchor anchor;
    const unsigned record = records_++;
    if (record < 2) {
        // The unit lines: a block before them stays before them whatever the units become.
        anchor.kind = "#UNITS";
        anchor.key = anchor.text = "#UNIT" + std::to_string(record);
        return anchor;
    }
    const std::string keyword = Format::NameKey(tokens.empty() ? std::string_view() : std::string_view(tokens[0]));
    anchor.kind = keyword;
    anchor.text = keyword;
    for (std::size_t k = 1; k < tokens.size(); ++k) {
        const std::string_view token = tokens[k];
        anchor.text += ' ';
        // A token read from "<" and ">" holds a blank: it is written back in them.
        const bool bracketed = token.find(' ') != std::string_view::npos;
        if (bracketed) anchor.text += '<';
        anchor.text += token;
        if (bracketed) anchor.text += '>';
    }
    const std::size_t nameToken = Among(kNamedAtOne, keyword) ? 1 : Among(kNamedAtTwo, keyword) ? 2 : 0;
    if (nameToken != 0 && nameToken < tokens.size()) {
        // Element and section type words keep their case in the program's lines; the name is
        // compared as the engine compares it, without regard to case.
        anchor.key = keyword + ' ' +
                     Format::NameKey(nameToken == 2 ? std::string_view(tokens[1]) : std::string_view()) + ' ' +
                     Format::NameKey(tokens[nameToken]);
    } else {
        anchor.key = keyword + " #" + std::to_string(++ordinals_[keyword]);
    }
    anchor.textOrdinal = texts_[anchor.text]++;
    return anchor;
}

CommentLineStore* CommentLineStore::Instance()
{
    static CommentLineStore* instance = new CommentLineStore();
    return instance;
}

void CommentLineStore::Keep(std::vector<std::string> lines, Anchor anchor)
{
    blocks_.push_back({std::move(lines), std::move(anchor)});
}

std::unique_ptr<CommentLineStore> CommentLineStore::TakeAside()
{
    std::unique_ptr<CommentLineStore> fresh(new CommentLineStore());
    PutBack(*fresh);
    return fresh;
}

void CommentLineStore::PutBack(CommentLineStore& aside)
{
    std::swap(blocks_, aside.blocks_);
    std::swap(trailer_, aside.trailer_);
}

void CommentLineStore::Drop(std::unique_ptr<CommentLineStore> aside) { aside.reset(); }

void CommentLineStore::Clear()
{
    blocks_.clear();
    trailer_.clear();
}

CommentLineStore::Placed CommentLineStore::Place(std::string body) const
{
    Placed placed;
    if (Empty()) {
        placed.text = std::move(body);
        return placed;
    }

    // The body's lines, each without its "\n".
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < body.size();) {
        const std::size_t end = body.find('\n', start);
        if (end == std::string::npos) {
            lines.emplace_back(body.data() + start, body.size() - start);
            break;
        }
        lines.emplace_back(body.data() + start, end - start);
        start = end + 1;
    }

    // The lines of each record text in their order, the first line of each key and keyword; the
    // product word and the title are no records.
    std::unordered_map<std::string, std::vector<std::size_t>> byText;
    std::unordered_map<std::string, std::size_t> byKey, byKind;
    std::size_t stopLine = lines.size();
    AnchorWalker walker;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string> tokens = AbsReader::SplitTokens(lines[i]);
        if (!IsRecord(tokens)) continue;
        const Anchor anchor = walker.Next(tokens);
        byText[anchor.text].push_back(i);
        byKey.emplace(anchor.key, i);
        byKind.emplace(anchor.kind, i);
        if (tokens[0].compare(0, 4, "STOP") == 0) {
            stopLine = i;
            break;
        }
    }

    // The blocks before each line, in the order they were kept.
    std::vector<std::vector<std::size_t>> before(lines.size() + 1);
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const Anchor& anchor = blocks_[b].anchor;
        std::size_t at = lines.size();
        // The line of the same text and the same place among the lines of that text; else the
        // first of the same key, else the first of the same keyword.
        if (const auto same = byText.find(anchor.text);
            same != byText.end() && anchor.textOrdinal < same->second.size())
            at = same->second[anchor.textOrdinal];
        for (const auto* index : {&byKey, &byKind}) {
            if (at != lines.size()) break;
            const auto found = index->find(index == &byKey ? anchor.key : anchor.kind);
            if (found != index->end()) at = found->second;
        }
        if (at == lines.size()) {
            at = stopLine;
            placed.unplaced.push_back(b);
            placed.unplacedLines += blocks_[b].lines.size();
        }
        before[at].push_back(b);
    }

    std::string& text = placed.text;
    text.reserve(body.size() + 64 * blocks_.size());
    auto writeBlocks = [&](std::size_t i) {
        for (std::size_t b : before[i])
            for (const std::string& line : blocks_[b].lines) text.append(line).push_back('\n');
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        writeBlocks(i);
        text.append(lines[i]);
        if (i + 1 < lines.size() || body.back() == '\n') text.push_back('\n');
        if (i == stopLine)
            for (const std::string& line : trailer_) text.append(line).push_back('\n');
    }
    writeBlocks(lines.size());
    if (stopLine == lines.size())
        for (const std::string& line : trailer_) text.append(line).push_back('\n');
    return placed;
}

void CommentLineStore::AnchorAtStop(const std::vector<std::size_t>& blocks)
{
    for (std::size_t b : blocks) {
        if (b >= blocks_.size()) continue;
        Anchor& anchor = blocks_[b].anchor;
        anchor.kind = "STOP";
        anchor.key = "STOP #1";
        anchor.text = "STOP";
        anchor.textOrdinal = 0;
    }
}
