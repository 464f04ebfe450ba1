/*
 * Gives each token position of an input line a kind and compares lines by what their tokens read
 * as, not by how they are spelled. The row texts of kLineLayouts are parsed once into Layouts; the
 * constructors run Classify, which picks the line's layout and settles how far the line is read.
 * KindAt and TextAt answer from that state, and SameAt, Same and Key are built on those two.
 * Compile-time checks tie the layout table to the grammar tables, so a change to one of them may
 * need a change to the other.
 */
#include "Format/EngineLine.h"

#include "Format/InputGrammar.h"
#include "Format/InputText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Format {

namespace {

// The letter at index k stands for the TokenKind of value k, so the order here must follow the
// enumerators; N at index 2 becomes static_cast<TokenKind>(2).
constexpr std::string_view kLetters = "KWNRI1ZMDT#X.";

constexpr TokenKind KindOfLetter(char letter)
{
    const std::size_t k = kLetters.find(letter);
    // Reached in constant evaluation, the throw is a compile error. For the rows of kLineLayouts
    // LettersAreKinds has already checked each leading letter.
    if (k == std::string_view::npos) throw "no such kind letter";
    return static_cast<TokenKind>(k);
}

}  // namespace

char KindLetter(TokenKind kind) { return kLetters[static_cast<std::size_t>(kind)]; }

// One position of a layout: its kind and, where a line may leave it out, what it then reads as.
struct Position {
    TokenKind kind;
    // Set for a token written as letter, colon and value; TextAt gives the value only where the
    // line ends before this position.
    bool fixed = false;
    std::string value;
};

// Head positions count from the start of the line and tail positions from its end, while the group
// repeats over what lies between. With a head of 3, a group of 2 and a tail of 1, a line of 8
// tokens has its groups at 3 to 6 and its tail at 7.
struct EngineLine::Layout {
    const LineLayoutRow* row = nullptr;
    std::vector<Position> head;
    std::vector<Position> group;
    // Set by ")!": tokens of a last, incomplete group then lie past the extent and are not
    // compared.
    bool wholeGroups = false;
    std::vector<Position> tail;
};

namespace {

using Layout = EngineLine::Layout;

// Reads a row's tokens (EngineLine.h).
Layout Read(const LineLayoutRow& row, std::string_view text)
{
    Layout layout;
    layout.row = &row;
    std::vector<Position>* into = &layout.head;
    std::size_t k = 0;
    while (k < text.size()) {
        if (text[k] == ' ') {
            ++k;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', k), text.size());
        std::string_view word = text.substr(k, end - k);
        k = end;
        if (word == "|") {
            into = &layout.tail;
            continue;
        }
        if (word.front() == '(') {
            into = &layout.group;
            word.remove_prefix(1);
        }
        // Closing is only noted here and acted on after the push, because the word that ends a
        // group also holds the group's last position. A group of one, "(N)", opens and closes in
        // the same word.
        bool closes = false;
        if (word.ends_with(")!")) {
            layout.wholeGroups = true;
            word.remove_suffix(2);
            closes = true;
        } else if (word.ends_with(')')) {
            word.remove_suffix(1);
            closes = true;
        }
        Position position{KindOfLetter(word.front()), false, {}};
        // "I:0" makes a position that reads as "0" when left out; a bare "I" has no such value.
        if (word.size() > 2 && word[1] == ':') {
            position.fixed = true;
            position.value = std::string(word.substr(2));
        }
        into->push_back(std::move(position));
        if (closes) into = &layout.head;
    }
    return layout;
}

// The layouts of kLineLayouts, and of an OpenSees material of each law the program adapts (by the
// law's place in kOpenSeesLaws); the layout of each untyped keyword, type row and method row by its
// place in kKeywords, kTypes and kMethods.
struct Layouts {
    std::vector<Layout> rows;
    std::vector<Layout> laws;
    // These pointers lead into rows. An entry of a typed keyword stays null, as its layouts are
    // found through ofType and ofMethod.
    std::array<const Layout*, std::size(kKeywords)> ofKeyword{};
    std::array<const Layout*, std::size(kTypes)> ofType{};
    std::array<const Layout*, std::size(kMethods)> ofMethod{};
    // The type rows of each keyword (by its place in kKeywords).
    std::array<std::span<const TypeRow>, std::size(kKeywords)> typesOf{};
};

const Layout* FindLayout(const std::vector<Layout>& rows, std::string_view keyword, std::string_view word,
                         std::string_view scheme)
{
    for (const Layout& layout : rows)
        if (layout.row->keyword == keyword && layout.row->word == word && layout.row->scheme == scheme) return &layout;
    return nullptr;
}

const Layouts& AllLayouts()
{
    // Built on the first call and kept for the rest of the program, so pointers to layouts and
    // views of their fixed values stay valid in every EngineLine.
    static const Layouts layouts = [] {
        Layouts made;
        for (const LineLayoutRow& row : kLineLayouts) made.rows.push_back(Read(row, row.tokens));
        for (const LineLayoutRow& row : kLineLayouts) {
            if (row.special != LayoutSpecial::LawValues) continue;
            for (const OpenSeesLaw& law : kOpenSeesLaws) {
                // The row's tokens are followed by one letter per value of the law: three values
                // with integerIndex 1 add " R I R". Classify picks from laws by the law's place in
                // kOpenSeesLaws, so the order of pushing must follow that table. Read copies what
                // it keeps of the text, which may therefore be a local.
                std::string text(row.tokens);
                for (int v = 0; v < law.count; ++v) text += v == law.integerIndex ? " I" : " R";
                made.laws.push_back(Read(row, text));
            }
        }
        // Pointers into rows are taken only now that it is complete, since a later push_back could
        // move its elements. Returning made keeps them valid, because moving a vector hands over
        // its storage.
        for (std::size_t k = 0; k < std::size(kKeywords); ++k)
            if (!kKeywords[k].typed) made.ofKeyword[k] = FindLayout(made.rows, kKeywords[k].word, "", "");
        for (std::size_t k = 0; k < std::size(kTypes); ++k)
            made.ofType[k] = FindLayout(made.rows, kTypes[k].keyword, kTypes[k].word, "");
        for (std::size_t k = 0; k < std::size(kMethods); ++k)
            made.ofMethod[k] = FindLayout(made.rows, "Analysis", kMethods[k].method, kMethods[k].scheme);
        for (std::size_t k = 0; k < std::size(kKeywords); ++k) made.typesOf[k] = TypesOf(kKeywords[k].word);
        return made;
    }();
    return layouts;
}

// Every line kind of the grammar has one layout, and every layout is a line kind.
constexpr std::size_t LayoutsOf(std::string_view keyword, std::string_view word, std::string_view scheme)
{
    std::size_t found = 0;
    for (const LineLayoutRow& row : kLineLayouts)
        if (row.keyword == keyword && row.word == word && row.scheme == scheme) ++found;
    return found;
}
constexpr bool EveryKindHasOneLayout()
{
    std::size_t kinds = 0;
    for (const Keyword& keyword : kKeywords) {
        if (keyword.typed) continue;
        if (LayoutsOf(keyword.word, "", "") != 1) return false;
        ++kinds;
    }
    for (const TypeRow& row : kTypes) {
        if (LayoutsOf(row.keyword, row.word, "") != 1) return false;
        ++kinds;
    }
    for (const MethodRow& row : kMethods) {
        if (LayoutsOf("Analysis", row.method, row.scheme) != 1) return false;
        ++kinds;
    }
    // Each kind has matched exactly one row, so with distinct kinds an equal total leaves no row
    // without a kind.
    return kinds == std::size(kLineLayouts);
}
static_assert(EveryKindHasOneLayout(), "kLineLayouts holds one row per line kind of the input grammar");

// A type word stands once among its keyword's rows, in any case: the first row of a word is its
// only one.
constexpr bool EachTypeWordOnce()
{
    for (std::size_t i = 0; i < std::size(kTypes); ++i)
        for (std::size_t j = i + 1; j < std::size(kTypes); ++j)
            if (kTypes[i].keyword == kTypes[j].keyword && SameName(kTypes[i].word, kTypes[j].word)) return false;
    return true;
}
static_assert(EachTypeWordOnce(), "a type word stands twice among its keyword's rows");

// Every layout letter names a kind.
constexpr bool LettersAreKinds()
{
    for (const LineLayoutRow& row : kLineLayouts) {
        bool start = true;
        for (const char c : row.tokens) {
            // Only the first character of a word, or the one after "(", is tested. In "(N I:0)"
            // that is N and I; the colon, the value and the closing mark pass unchecked.
            if (start && c != ' ' && c != '(' && c != '|' && kLetters.find(c) == std::string_view::npos) return false;
            start = c == ' ' || c == '(';
        }
    }
    return true;
}
static_assert(LettersAreKinds(), "a layout letter names no kind");

// The row of the word among a keyword's type rows (any case); null for none.
const TypeRow* TypeOf(std::span<const TypeRow> rows, std::string_view word)
{
    for (const TypeRow& row : rows)
        if (SameName(row.word, word)) return &row;
    return nullptr;
}

// The two degrees of freedom of a spring term (0 to 5, the lower first); false for none.
bool TermDofs(std::string_view term, int& low, int& high)
{
    if (term.size() < 5) return false;
    // Characters 1 to 2 and 3 to 4 name the two freedoms; the first character and anything after
    // the fifth are ignored. Sorting the pair makes a term equal to the one with its freedoms
    // swapped.
    const int a = DofIndex(term.substr(1, 2));
    const int b = DofIndex(term.substr(3, 2));
    if (a < 0 || b < 0) return false;
    low = std::min(a, b);
    high = std::max(a, b);
    return true;
}

// A range bound that names a node number: decimal digits, nine at most.
bool IsNodeNumber(std::string_view token)
{
    // Nine digits stay below the limit of a 32-bit int. A sign is not a digit, so a signed token
    // is compared as text.
    return !token.empty() && token.size() <= 9 &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int IntegerOf(std::string_view token) { return ReadInteger(token).value; }

// Comparing bits keeps 0 and -0 apart, which == would hold equal, in step with the text that
// AppendCompared writes.
std::uint64_t RealBits(std::string_view token) { return std::bit_cast<std::uint64_t>(ReadReal(token).value); }

// The text whose equality is SameEngineToken's.
void AppendCompared(std::string& key, TokenKind kind, std::string_view token)
{
    // The cases must match those of SameEngineToken kind by kind; if only one of the two changes,
    // Key and Same disagree about the same lines.
    switch (kind) {
    case TokenKind::Keyword:
    case TokenKind::Word:
    case TokenKind::Name:
    case TokenKind::Dof:
        for (const char c : token) key.push_back(FoldCase(c));
        return;
    case TokenKind::Real: {
        // Every double has one shortest text that reads back to it, its sign of zero included.
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, ReadReal(token).value);
        // to_chars writes no terminating null, so the text is taken up to end.ptr; the shortest
        // form of a double needs at most 24 characters.
        key.append(text, end.ptr);
        return;
    }
    case TokenKind::Integer: key += std::to_string(IntegerOf(token)); return;
    // A value of 2 counts as off here, like 0, but as on for SwitchAtAnyButZero.
    case TokenKind::SwitchAtOne: key += IntegerOf(token) == 1 ? '1' : '0'; return;
    case TokenKind::SwitchAtAnyButZero: key += IntegerOf(token) != 0 ? '1' : '0'; return;
    case TokenKind::Magnitude: key += std::to_string(std::abs(IntegerOf(token))); return;
    case TokenKind::SpringTerm: {
        int low = 0, high = 0;
        if (TermDofs(token, low, high)) {
            key += static_cast<char>('0' + low);
            key += static_cast<char>('0' + high);
        } else {
            // The mark keeps an unreadable term apart from a readable one: a token "01" gives
            // "?01", while the freedoms 0 and 1 give "01".
            key += '?';
            key += token;
        }
        return;
    }
    case TokenKind::NodeNumber:
        if (IsNodeNumber(token)) {
            key += std::to_string(IntegerOf(token));
        } else {
            key += '?';
            key += token;
        }
        return;
    case TokenKind::Text: key += token; return;
    case TokenKind::Unread: return;
    }
}

}  // namespace

bool SameEngineToken(TokenKind kind, std::string_view a, std::string_view b)
{
    switch (kind) {
    case TokenKind::Keyword:
    case TokenKind::Word:
    case TokenKind::Name:
    case TokenKind::Dof: return SameName(a, b);
    case TokenKind::Real: return RealBits(a) == RealBits(b);
    case TokenKind::Integer: return IntegerOf(a) == IntegerOf(b);
    case TokenKind::SwitchAtOne: return (IntegerOf(a) == 1) == (IntegerOf(b) == 1);
    case TokenKind::SwitchAtAnyButZero: return (IntegerOf(a) != 0) == (IntegerOf(b) != 0);
    case TokenKind::Magnitude: return std::abs(IntegerOf(a)) == std::abs(IntegerOf(b));
    case TokenKind::SpringTerm: {
        int lowA = 0, highA = 0, lowB = 0, highB = 0;
        const bool termA = TermDofs(a, lowA, highA), termB = TermDofs(b, lowB, highB);
        // A term that reads never equals one that does not; two that do not read are compared by
        // spelling. Node numbers below follow the same rule.
        if (termA != termB) return false;
        return termA ? lowA == lowB && highA == highB : a == b;
    }
    case TokenKind::NodeNumber: {
        const bool numberA = IsNodeNumber(a), numberB = IsNodeNumber(b);
        if (numberA != numberB) return false;
        return numberA ? IntegerOf(a) == IntegerOf(b) : a == b;
    }
    case TokenKind::Text: return a == b;
    case TokenKind::Unread: return true;
    }
    return false;
}

EngineLine::EngineLine(std::span<const std::string> tokens) : texts_(tokens) { Classify(); }

EngineLine::EngineLine(std::span<const std::string_view> tokens) : views_(tokens) { Classify(); }

void EngineLine::Classify()
{
    const std::size_t n = Count();
    const auto TokenOrEmpty = [this, n](std::size_t k) { return k < n ? Token(k) : std::string_view(); };
    // The state of a line that is not accepted, which every early return keeps. A refused line of
    // a known kind still gets its layout_, so KindAt can tell the kinds of its tokens.
    extent_ = n;
    stops_ = true;
    const Keyword* keyword = n > 0 ? FindKeyword(Token(0)) : nullptr;
    if (keyword == nullptr) return;
    typed_ = keyword->typed;
    const int count = static_cast<int>(n);
    const std::string_view word = TokenOrEmpty(1);
    const Layouts& layouts = AllLayouts();
    bool refused = false;
    if (!keyword->typed) {
        // The distance from the start of kKeywords is the index, so FindKeyword must return a
        // pointer into that table. A most of 0 sets no upper limit.
        layout_ = layouts.ofKeyword[static_cast<std::size_t>(keyword - kKeywords.data())];
        const int most = MostTokens(keyword->word);
        refused = count < keyword->minTokens || (most > 0 && count > most);
    } else if (keyword->word == "Analysis") {
        // The first method row of the word (and scheme), as the program tests them.
        for (std::size_t m = 0; m < std::size(kMethods); ++m) {
            const MethodRow& method = kMethods[m];
            if (!SameName(word, method.method)) continue;
            // A row without a scheme takes any third token, so the order of the rows in kMethods
            // decides which one gets the line.
            if (!method.scheme.empty() && !SameName(TokenOrEmpty(2), method.scheme)) continue;
            layout_ = layouts.ofMethod[m];
            refused = count < method.tokens;
            break;
        }
    } else if (const TypeRow* type =
                   TypeOf(layouts.typesOf[static_cast<std::size_t>(keyword - kKeywords.data())], word)) {
        // The row of the word is its only one (EachTypeWordOnce): the line is taken as its count
        // test passes (TakesTypedLine).
        layout_ = layouts.ofType[static_cast<std::size_t>(type - kTypes.data())];
        const int most = MostTokens(keyword->word, word);
        refused = !CountFits(type->rule, type->tokens, count) || (most > 0 && count > most);
        if (layout_ != nullptr && layout_->row->special == LayoutSpecial::LawValues) {
            const OpenSeesLaw* law = FindOpenSeesLaw(TokenOrEmpty(2));
            // The law's own count test replaces the general one above. An unknown law is refused
            // but keeps the type row's layout, without the letters of the law's values.
            refused = law == nullptr || !TakesOpenSeesMaterialLine(TokenOrEmpty(2), count);
            if (law != nullptr) layout_ = &layouts.laws[static_cast<std::size_t>(law - kOpenSeesLaws)];
        }
    }
    if (layout_ == nullptr || refused) return;

    stops_ = false;
    const Layout& layout = *layout_;
    const std::size_t head = layout.head.size();
    switch (layout.row->special) {
    case LayoutSpecial::Slaves:
        // Each slave a name, or S and the two bounds of a range.
        for (std::size_t k = head; k < n;) {
            if (SameName(Token(k), "S")) {
                slaveKinds_ += "W##";
                k += 3;
            } else {
                slaveKinds_ += 'N';
                ++k;
            }
        }
        // A range cut off by the end of the line has added three letters for fewer tokens: "S 1"
        // gives "W##", trimmed here to "W#". KindAt relies on one letter per token after the head.
        slaveKinds_.resize(n > head ? n - head : 0);
        extent_ = std::max(n, head);
        return;
    case LayoutSpecial::PointK:
        // Bits 10 to 12 mark those positions as not read unless token 7 is exactly "0"; a line too
        // short to have a token 7 gets them too.
        if (!(n > 7 && Token(7) == "0")) unread_ = 7u << 10;
        break;
    case LayoutSpecial::Motions:
        for (unsigned d = 0; d < 3; ++d)
            if (SameName(TokenOrEmpty(3 + 2 * d), "None")) unread_ |= 1u << (4 + 2 * d);
        break;
    default: break;
    }
    if (layout.group.empty() && layout.tail.empty()) {
        // Tokens after the head are not read, and a shorter line still extends over the whole head
        // so that positions left out are compared by their fixed values.
        extent_ = head;
    } else if (layout.wholeGroups && n > head) {
        // A head of 3, groups of 2 and 8 tokens give 3 + 5 / 2 * 2 = 7, so the odd token at 7 is
        // not read.
        extent_ = head + (n - head) / layout.group.size() * layout.group.size();
    } else {
        extent_ = std::max(n, head);
    }
}

TokenKind EngineLine::KindAt(std::size_t k) const
{
    if (k >= extent_) return TokenKind::Unread;
    if (layout_ == nullptr) {
        if (k == 0) return TokenKind::Keyword;
        return k == 1 && typed_ ? TokenKind::Word : TokenKind::Text;
    }
    const Layout& layout = *layout_;
    const std::size_t head = layout.head.size();
    const std::size_t n = Count();
    if (k < head) {
        // The bound on k comes first because shifting a 32-bit value by 32 or more is undefined;
        // unread_ can thus mark only the first 32 positions.
        if (k < 32 && (unread_ >> k & 1u) != 0) return TokenKind::Unread;
        return layout.head[k].kind;
    }
    if (!slaveKinds_.empty()) return KindOfLetter(slaveKinds_[k - head]);
    // The tail is tested before the group, which would otherwise claim its tokens. With a tail of
    // 2 and 9 tokens, positions 7 and 8 are tail[0] and tail[1].
    if (!layout.tail.empty() && k + layout.tail.size() >= n) return layout.tail[k + layout.tail.size() - n].kind;
    if (!layout.group.empty()) return layout.group[(k - head) % layout.group.size()].kind;
    // Tokens past the head of a layout without a group, such as the surplus ones of a refused
    // line, are compared by exact text.
    return TokenKind::Text;
}

std::optional<std::string_view> EngineLine::TextAt(std::size_t k) const
{
    if (KindAt(k) == TokenKind::Unread) return std::nullopt;
    if (k < Count()) return Token(k);
    // Only an accepted line is completed with fixed values; a refused one has just the tokens it
    // holds.
    if (layout_ == nullptr || stops_ || k >= layout_->head.size()) return std::nullopt;
    const Position& position = layout_->head[k];
    return position.fixed ? std::optional<std::string_view>(position.value) : std::nullopt;
}

bool EngineLine::SameAt(const EngineLine& other, std::size_t k) const
{
    const TokenKind kind = KindAt(k);
    if (kind != other.KindAt(k)) return false;
    if (kind == TokenKind::Unread) return true;
    const std::optional<std::string_view> a = TextAt(k);
    const std::optional<std::string_view> b = other.TextAt(k);
    // A position left out without a fixed value equals only another such position, never a written
    // token.
    if (!a || !b) return a.has_value() == b.has_value();
    return SameEngineToken(kind, *a, *b);
}

bool EngineLine::Same(const EngineLine& other) const
{
    // Past its own extent a line answers Unread, so the longer line may differ there only by
    // positions that are not read either. Whether a line is refused is not compared itself.
    const std::size_t extent = std::max(extent_, other.extent_);
    for (std::size_t k = 0; k < extent; ++k)
        if (!SameAt(other, k)) return false;
    return true;
}

std::string EngineLine::Key() const
{
    // Positions not read at the end count as positions past the extent.
    std::size_t end = extent_;
    while (end > 0 && KindAt(end - 1) == TokenKind::Unread) --end;
    std::string key;
    for (std::size_t k = 0; k < end; ++k) {
        const TokenKind kind = KindAt(k);
        // Each position gives its kind letter, then "=" and the compared text, or "_" when left
        // out; one not read within the line leaves its letter alone, which holds the later
        // positions in place.
        key += KindLetter(kind);
        if (const std::optional<std::string_view> text = TextAt(k)) {
            key += '=';
            AppendCompared(key, kind, *text);
        } else if (kind != TokenKind::Unread) {
            key += '_';  // left out
        }
        key += '\n';
    }
    return key;
}

bool EngineLine::NamesPattern(std::size_t k) const
{
    if (k < 2 || KindAt(k) != TokenKind::Name) return false;
    // A name in the last place but one with a Dof after it does not count; the same name with more
    // tokens behind that Dof does.
    return !(k + 2 == Count() && KindAt(k + 1) == TokenKind::Dof);
}

bool SameEngineLine(std::span<const std::string> a, std::span<const std::string> b)
{
    return EngineLine(a).Same(EngineLine(b));
}

std::string EngineLineKey(std::span<const std::string> tokens) { return EngineLine(tokens).Key(); }

std::string EngineLineKey(std::span<const std::string_view> tokens) { return EngineLine(tokens).Key(); }

}  // namespace Format
