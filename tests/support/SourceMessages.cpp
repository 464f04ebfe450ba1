// How the engine's texts are found in its sources.
//
// The files are read as C++ tokens (comments and preprocessor lines left out, adjacent string
// literals joined, escapes decoded). A message is what the sources hand to a message operation:
//
//  1. The message operations: a call of Fatal, Error, Warning, Message, EchoError, PromptLine,
//     PromptKey or Failure (the recorder's and the console's operations, the reason of a result
//     file's failed read, the error of the laboratory link), a Recorder::Detail{...}, and what is
//     written with << into Console::Err() or Console::Out() (or a function's own name for one of
//     them). Each argument is a piece of the message, in order; '\n' and std::endl end a line. A
//     declaration of such a name is no call.
//  2. Helpers: a function that hands one of its text parameters (or a field of one) as a whole
//     piece to a message operation, directly or through a text it builds of it, is a message
//     operation for that parameter: what each of its calls passes there is a message
//     (MatrixFatal(text), CheckControlledDOF(fixedText), ReportUnexpectedEnd(path, text)).
//  3. A piece that is a string literal, or literals joined by +, is fixed text; "c ? a : b" gives
//     the message once with each branch (one such piece per message: a later one is a hole, as
//     two would give pairings never printed). A local text whose statements tell its texts whole
//     (assignments, or one assignment and unconditional += after it) and a text function's
//     returned texts are written in their place the same way. Any other piece is a hole, filled
//     in while the engine runs, and it is followed to the texts it may hold:
//     - a name declared as a text (std::string, std::string_view, a char pointer or array) or as
//       a struct holding texts is followed to the statements that set it, in its function or,
//       for a member or a constant, in its file and the file's header or source: "name = ...",
//       "name += ...", "Type name{...}", "snprintf(name, size, format, ...)" (a format's
//       conversions are holes);
//     - a call of a function of Src whose result is a text (or a struct holding texts) is
//       followed to its return statements, and what the call hands the function is not;
//     - a text field of a struct (texts.start, row.tooShort) is followed to the table rows of
//       every struct that has a text field of that name, at the field's place in the row;
//     - every literal inside the piece is a message of its own.
//     A followed text is a message of its own, followed no further than four steps.
//
// Assertion texts, result-file headings and the echo file's echo of the input are no message:
// they never reach a message operation. A line whose fixed text holds fewer than two
// blank-separated words with a letter is a name, a number or a mark (a type word handed over as a
// piece, "K[", the bell), not a sentence: it is returned with Line::sentence false.

#include "support/SourceMessages.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

namespace SourceMessages {
namespace {

namespace fs = std::filesystem;

enum class Kind { Word, Text, Char, Number, Mark };

struct Token {
    Kind kind;
    std::string text;  // a literal's text decoded
    int line;
};

struct File {
    std::string path;  // relative to the source folder
    std::vector<Token> tokens;
    std::vector<int> match;  // for an opening bracket the index of its closing one, and back
};

// A range of tokens [begin, end) of one file.
struct Range {
    int file;
    int begin;
    int end;
};

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

char Escaped(char c)
{
    switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'a': return '\a';
    case '0': return '\0';
    default: return c;
    }
}

std::vector<Token> Tokens(const std::string& text)
{
    std::vector<Token> tokens;
    int line = 1;
    bool lineStart = true;
    const std::size_t n = text.size();
    std::size_t k = 0;
    auto literal = [&](char quote) {
        std::string value;
        for (++k; k < n && text[k] != quote; ++k) {
            if (text[k] == '\\' && k + 2 < n && text[k + 1] == 'x') {
                std::size_t end = k + 2;
                while (end < n && std::isxdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
                value += static_cast<char>(std::stoi(text.substr(k + 2, end - k - 2), nullptr, 16));
                k = end - 1;
            } else if (text[k] == '\\' && k + 1 < n) {
                value += Escaped(text[++k]);
                if (text[k] == '\n') ++line;
            } else {
                value += text[k];
            }
        }
        ++k;
        return value;
    };
    while (k < n) {
        const char c = text[k];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++k;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++k;
            continue;
        }
        if (c == '#' && lineStart) {
            while (k < n && text[k] != '\n') {
                if (text[k] == '\\' && k + 1 < n && text[k + 1] == '\n') {
                    ++line;
                    ++k;
                }
                ++k;
            }
            continue;
        }
        lineStart = false;
        if (text.compare(k, 2, "//") == 0) {
            while (k < n && text[k] != '\n') ++k;
            continue;
        }
        if (text.compare(k, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", k + 2);
            const std::size_t stop = end == std::string::npos ? n : end + 2;
            line += static_cast<int>(
                std::count(text.begin() + static_cast<long>(k), text.begin() + static_cast<long>(stop), '\n'));
            k = stop;
            continue;
        }
        const int at = line;
        if (c == '"') {
            std::string value = literal('"');
            if (!tokens.empty() && tokens.back().kind == Kind::Text)
                tokens.back().text += value;  // adjacent literals are one
            else
                tokens.push_back({Kind::Text, std::move(value), at});
            continue;
        }
        if (c == '\'') {
            tokens.push_back({Kind::Char, literal('\''), at});
            continue;
        }
        if (IsWordStart(c)) {
            const std::size_t start = k;
            while (k < n && IsWordChar(text[k])) ++k;
            // A literal's prefix (u8"...", L"...") belongs to the literal.
            if (k < n && text[k] == '"' && k - start <= 2) continue;
            tokens.push_back({Kind::Word, text.substr(start, k - start), at});
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            const std::size_t start = k;
            while (k < n && (IsWordChar(text[k]) || text[k] == '.' || text[k] == '\'')) ++k;
            tokens.push_back({Kind::Number, text.substr(start, k - start), at});
            continue;
        }
        static const char* const marks[] = {
            "::", "->", "<<", "+=", "-=", "==", "!=", "<=", ">=", "&&", "||", "++", "--"};
        std::string mark(1, c);
        for (const char* m : marks)
            if (text.compare(k, 2, m) == 0) mark = m;
        k += mark.size();
        tokens.push_back({Kind::Mark, mark, at});
    }
    return tokens;
}

std::vector<int> Matches(const std::vector<Token>& tokens)
{
    std::vector<int> match(tokens.size(), -1);
    std::vector<int> open;
    for (int k = 0; k < static_cast<int>(tokens.size()); ++k) {
        if (tokens[k].kind != Kind::Mark) continue;
        const std::string& t = tokens[k].text;
        if (t == "(" || t == "[" || t == "{") {
            open.push_back(k);
        } else if ((t == ")" || t == "]" || t == "}") && !open.empty()) {
            match[k] = open.back();
            match[open.back()] = k;
            open.pop_back();
        }
    }
    return match;
}

// The message operations (rule 1).
const std::set<std::string, std::less<>> kOperations = {"Fatal",     "Error",      "Warning",   "Message",
                                                        "EchoError", "PromptLine", "PromptKey", "Failure"};
// Words before a name that call it rather than declare it.
const std::set<std::string, std::less<>> kStatementWords = {"return",    "throw", "else",   "case", "do",
                                                            "co_return", "new",   "delete", "goto", "sizeof"};
const std::set<std::string, std::less<>> kQualifiers = {"const",    "constexpr", "static",   "inline",
                                                        "volatile", "mutable",   "noexcept", "override",
                                                        "final",    "virtual",   "explicit", "typename"};
const std::set<std::string, std::less<>> kAccess = {"public", "private", "protected"};
const std::set<std::string, std::less<>> kNotFields = {"struct", "class",    "using",   "enum", "friend",
                                                       "static", "template", "typedef", "union"};
const std::set<std::string, std::less<>> kKeywords = {
    "if",         "for",       "while",         "switch",    "catch",    "return",
    "sizeof",     "alignof",   "decltype",      "assert",    "defined",  "throw",
    "new",        "delete",    "alignas",       "noexcept",  "else",     "case",
    "do",         "true",      "false",         "nullptr",   "this",     "static_cast",
    "const",      "auto",      "static",        "operator",  "typeid",   "reinterpret_cast",
    "const_cast", "constexpr", "static_assert", "co_return", "requires", "std",
    "template",   "typename"};

// The type written before a declared name (or a function's name): whether it is a text, and its
// last word ("Texts" of "static const Texts", "Type" of "const Type<Base>&").
struct TypeOf {
    bool text = false;
    std::string word;
};

class Sources {
public:
    explicit Sources(const fs::path& folder);

    std::vector<Line> Collect();

private:
    struct Function {
        std::string name;
        int file;
        std::vector<std::pair<std::string, TypeOf>> parameters;
        int bodyBegin;  // the body's "{"
        int bodyEnd;    // its "}"
        bool returnsText;
    };
    struct Struct {
        std::string name;
        std::string owner;                                 // the class it is declared in, if any
        std::vector<std::pair<std::string, bool>> fields;  // name, is a text
    };
    using Piece = std::pair<bool, std::string>;  // (fixed text?, text); a hole has no text
    using Text = std::vector<Piece>;
    // The texts an expression may give, one for each way through its ?: (at most kMaxForms).
    using Forms = std::vector<Text>;

    const Token& At(int file, int k) const { return files[file].tokens[static_cast<std::size_t>(k)]; }
    int Size(int file) const { return static_cast<int>(files[file].tokens.size()); }
    bool Is(int file, int k, std::string_view text) const
    {
        return k >= 0 && k < Size(file) && (At(file, k).kind == Kind::Word || At(file, k).kind == Kind::Mark) &&
               At(file, k).text == text;
    }
    bool IsWord(int file, int k) const { return k >= 0 && k < Size(file) && At(file, k).kind == Kind::Word; }
    bool Opens(int file, int k) const
    {
        return (Is(file, k, "(") || Is(file, k, "[") || Is(file, k, "{")) && Match(file, k) > k;
    }
    int Match(int file, int k) const { return files[file].match[static_cast<std::size_t>(k)]; }

    // The token before the name at k, past a qualification "A::B::".
    int Before(int file, int k) const;
    // Whether the name at k is declared or defined there rather than called.
    bool Declared(int file, int k) const;
    // The type written before k, back to the start of the declaration.
    TypeOf TypeBefore(int file, int k) const;
    bool IsText(const TypeOf& type) const;
    // The parts of a range split at a mark where no bracket is open (nor the angle brackets of a
    // template's arguments).
    std::vector<Range> Split(Range range, std::string_view mark) const;
    // The end of the expression that starts at k: its ";", or the "," or closing bracket after it.
    int ExpressionEnd(int file, int k, bool stopAtComma) const;

    void FindFunctions();
    void FindStructs();
    const Function* Enclosing(int file, int k) const;
    // Where the name used at k is declared: its type, and the range to look for its settings in
    // (the function's body, or file -1 for the file and its partner); false when not declared
    // there or a parameter.
    bool Declaration(int file, int k, TypeOf& type, Range& scope) const;

    Forms Pieces(Range range, const std::string& origin, int depth);
    Forms PartForms(Range part, const std::string& origin, int depth);
    // The texts of two parts one after the other.
    static Forms Join(Forms forms, const Forms& next);
    void Follow(Range range, const std::string& origin, int depth);
    void FollowName(int file, int k, const std::string& origin, int depth);
    void FollowSettings(Range scope, const std::string& name, const std::string& origin, int depth);
    void FollowElements(Range group, const std::string& origin, int depth);
    // The pieces of a printf format: its conversions are holes.
    Forms FormatForms(const std::string& format) const;
    // What sets a name in a scope: "name = value", "name += value", "Type name{value, ...}",
    // "snprintf(name, size, format, ...)"; at is the name's token.
    struct Setting {
        enum Kind { Assign, Append, Elements, Format } kind;
        Range value;
        int at;
    };
    std::vector<Setting> Settings(Range scope, const std::string& name) const;
    // The "{" of the innermost block around token k.
    int Block(int file, int k) const;
    // The texts a local name at k holds, where the statements that set it tell them whole; none
    // where they do not.
    Forms Spliced(int file, int k, const std::string& origin, int depth);
    // The texts a text function of that name returns.
    Forms Returned(const std::string& name, const std::string& origin, int depth);
    void FollowFunction(std::size_t function, const std::string& origin, int depth);
    void FollowField(int file, int k, const std::string& origin, int depth);
    void FollowHelper(const std::string& name, int index);

    void AddMessage(const Forms& forms, const std::string& origin);
    void AddArguments(const std::vector<Range>& arguments, const std::string& origin);
    std::string Place(int file, int k) const { return files[file].path + ":" + std::to_string(At(file, k).line); }

    std::vector<File> files;
    std::vector<std::vector<int>> partners;  // per file: itself and its header or source
    std::vector<Function> functions;
    std::vector<std::pair<std::size_t, std::size_t>> fileFunctions;  // per file: its functions
    std::multimap<std::string, std::size_t, std::less<>> functionsByName;
    std::vector<Struct> structs;
    std::set<std::tuple<int, int, std::string>> followedNames;
    std::set<std::size_t> followedFunctions;
    std::set<std::string> followedFields;
    std::set<std::pair<std::string, int>> helpers;
    std::map<std::string, std::pair<std::string, bool>> lines;  // text -> origin, a sentence

    static constexpr int kMaxDepth = 4;
    static constexpr std::size_t kMaxForms = 64;
};

Sources::Sources(const fs::path& folder)
{
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        File file;
        file.path = path.lexically_relative(folder).generic_string();
        file.tokens = Tokens(text.str());
        file.match = Matches(file.tokens);
        files.push_back(std::move(file));
    }
    std::map<std::string, std::vector<int>> stems;
    for (int f = 0; f < static_cast<int>(files.size()); ++f)
        stems[fs::path(files[f].path).replace_extension().generic_string()].push_back(f);
    for (const File& file : files) partners.push_back(stems[fs::path(file.path).replace_extension().generic_string()]);
    FindStructs();
    FindFunctions();
}

int Sources::Before(int file, int k) const
{
    int b = k - 1;
    while (b >= 1 && Is(file, b, "::") && IsWord(file, b - 1)) b -= 2;
    if (b >= 0 && Is(file, b, "::")) --b;  // "::Name" of the global namespace
    return b;
}

bool Sources::Declared(int file, int k) const
{
    const int b = Before(file, k);
    if (b < 0) return false;
    if (IsWord(file, b)) return kStatementWords.count(At(file, b).text) == 0;
    return Is(file, b, "&") || Is(file, b, "*") || Is(file, b, ">") || Is(file, b, "~") || Is(file, b, "&&");
}

TypeOf Sources::TypeBefore(int file, int k) const
{
    TypeOf type;
    int angles = 0;
    for (int q = k - 1; q >= 0; --q) {
        const Token& t = At(file, q);
        if (t.kind == Kind::Mark) {
            if (t.text == ">") {
                ++angles;
            } else if (t.text == "<") {
                --angles;
            } else if (t.text == "*" && IsWord(file, q - 1) && At(file, q - 1).text == "char") {
                type.text = true;
            } else if (t.text != "&" && t.text != "&&" && t.text != "*" && t.text != "::" && t.text != ",") {
                break;
            } else if (t.text == "," && angles == 0) {
                break;
            }
            continue;
        }
        if (t.kind != Kind::Word || kStatementWords.count(t.text) != 0) break;
        if (t.text == "string" || t.text == "string_view") type.text = true;
        if (angles == 0 && type.word.empty() && kQualifiers.count(t.text) == 0) type.word = t.text;
    }
    return type;
}

bool Sources::IsText(const TypeOf& type) const
{
    if (type.text) return true;
    return std::any_of(structs.begin(), structs.end(), [&](const Struct& s) {
        return s.name == type.word &&
               std::any_of(s.fields.begin(), s.fields.end(), [](const auto& field) { return field.second; });
    });
}

std::vector<Range> Sources::Split(Range range, std::string_view mark) const
{
    std::vector<Range> parts;
    int start = range.begin;
    int angles = 0;
    const int f = range.file;
    for (int k = range.begin; k < range.end; ++k) {
        if (Opens(f, k)) {
            k = Match(f, k);
            continue;
        }
        if (At(f, k).kind != Kind::Mark) continue;
        const std::string& t = At(f, k).text;
        if (t == "<" && IsWord(f, k - 1)) {
            // A template's arguments when a ">" closes them before the expression goes on.
            for (int j = k + 1; j < range.end; ++j) {
                if (Opens(f, j)) {
                    j = Match(f, j);
                    continue;
                }
                if (Is(f, j, ">")) {
                    ++angles;
                    break;
                }
                if (Is(f, j, ";") || Is(f, j, ")") || Is(f, j, "]") || Is(f, j, "}") || Is(f, j, "?") ||
                    Is(f, j, "&&") || Is(f, j, "||") || Is(f, j, "<<"))
                    break;
            }
            continue;
        }
        if (t == ">" && angles > 0) {
            --angles;
            continue;
        }
        if (angles == 0 && t == mark) {
            parts.push_back({f, start, k});
            start = k + 1;
        }
    }
    parts.push_back({f, start, range.end});
    return parts;
}

int Sources::ExpressionEnd(int file, int k, bool stopAtComma) const
{
    for (; k < Size(file); ++k) {
        if (Opens(file, k)) {
            k = Match(file, k);
            continue;
        }
        if (Is(file, k, ";") || Is(file, k, ")") || Is(file, k, "]") || Is(file, k, "}") ||
            (stopAtComma && Is(file, k, ",")))
            return k;
    }
    return Size(file);
}

void Sources::FindFunctions()
{
    for (int f = 0; f < static_cast<int>(files.size()); ++f) {
        const int n = Size(f);
        fileFunctions.emplace_back(functions.size(), functions.size());
        for (int k = 0; k + 1 < n; ++k) {
            if (!IsWord(f, k) || !Is(f, k + 1, "(") || kKeywords.count(At(f, k).text) != 0) continue;
            const int close = Match(f, k + 1);
            if (close < 0) continue;
            int j = close + 1;
            while (IsWord(f, j) && kQualifiers.count(At(f, j).text) != 0) ++j;
            if (Is(f, j, "->"))
                while (j < n && !Is(f, j, "{") && !Is(f, j, ";")) ++j;
            if (Is(f, j, ":")) {
                // A constructor's initializer list: "name(...)" or "name{...}", comma-separated.
                ++j;
                while (IsWord(f, j)) {
                    while (IsWord(f, j) && Is(f, j + 1, "::")) j += 2;
                    if (!IsWord(f, j) || !Opens(f, j + 1)) break;
                    j = Match(f, j + 1) + 1;
                    if (!Is(f, j, ",")) break;
                    ++j;
                }
            }
            if (!Opens(f, j) || !Is(f, j, "{")) continue;
            // A definition's name follows its return type, a qualification, a block or an access
            // specifier; never a "," or ":" of an initializer list.
            const int b = Before(f, k);
            const bool definition = b < 0 || Declared(f, k) || Is(f, b, ";") || Is(f, b, "{") || Is(f, b, "}") ||
                                    (Is(f, b, ":") && IsWord(f, b - 1) && kAccess.count(At(f, b - 1).text) != 0);
            if (!definition) continue;
            Function function{At(f, k).text, f, {}, j, Match(f, j), false};
            for (const Range& p : Split({f, k + 2, close}, ",")) {
                int end = p.end;
                for (int q = p.begin; q < p.end; ++q)
                    if (Is(f, q, "=")) end = q;
                int name = end - 1;
                if (name >= p.begin && Is(f, name, "]") && Match(f, name) >= p.begin) name = Match(f, name) - 1;
                if (name >= p.begin && IsWord(f, name))
                    function.parameters.emplace_back(At(f, name).text, TypeBefore(f, name));
                else
                    function.parameters.emplace_back(std::string(), TypeOf{});
            }
            function.returnsText = b >= 0 && IsText(TypeBefore(f, b + 1));
            functionsByName.emplace(function.name, functions.size());
            functions.push_back(std::move(function));
            fileFunctions.back().second = functions.size();
        }
    }
}

void Sources::FindStructs()
{
    for (int f = 0; f < static_cast<int>(files.size()); ++f) {
        const int n = Size(f);
        std::vector<std::pair<std::string, int>> open;  // enclosing classes and their closing "}"
        for (int k = 0; k + 2 < n; ++k) {
            while (!open.empty() && open.back().second < k) open.pop_back();
            if (!(Is(f, k, "struct") || Is(f, k, "class")) || !IsWord(f, k + 1) || Is(f, k - 1, "enum")) continue;
            int j = k + 2;
            while (j < n && !Is(f, j, "{") && !Is(f, j, ";") && !Is(f, j, "(") && !Is(f, j, ")") && !Is(f, j, ">")) ++j;
            if (!Opens(f, j) || !Is(f, j, "{")) continue;
            Struct s{At(f, k + 1).text, open.empty() ? std::string() : open.back().first, {}};
            for (const Range& st : Split({f, j + 1, Match(f, j)}, ";")) {
                int q = st.begin;
                while (q + 1 < st.end && IsWord(f, q) && kAccess.count(At(f, q).text) != 0 && Is(f, q + 1, ":")) q += 2;
                if (q >= st.end || (IsWord(f, q) && kNotFields.count(At(f, q).text) != 0)) continue;
                int name = -1;
                bool function = false;
                for (int r = q; r < st.end && !Is(f, r, "=") && !Is(f, r, "{") && !Is(f, r, "["); ++r) {
                    if (Is(f, r, "(")) function = true;
                    if (IsWord(f, r)) name = r;
                }
                if (!function && name >= 0) s.fields.emplace_back(At(f, name).text, TypeBefore(f, name).text);
            }
            structs.push_back(std::move(s));
            open.emplace_back(At(f, k + 1).text, Match(f, j));
        }
    }
}

const Sources::Function* Sources::Enclosing(int file, int k) const
{
    const Function* found = nullptr;
    for (std::size_t i = fileFunctions[static_cast<std::size_t>(file)].first;
         i < fileFunctions[static_cast<std::size_t>(file)].second; ++i) {
        const Function& function = functions[i];
        if (function.bodyBegin < k && k < function.bodyEnd &&
            (found == nullptr || function.bodyBegin > found->bodyBegin))
            found = &function;
    }
    return found;
}

bool Sources::Declaration(int file, int k, TypeOf& type, Range& scope) const
{
    const std::string& name = At(file, k).text;
    auto declaredAt = [&](int f, int q) {
        if (!Is(f, q, name) || !Declared(f, q)) return false;
        return Is(f, q + 1, "=") || Is(f, q + 1, "{") || Is(f, q + 1, ";") || Is(f, q + 1, "[") || Is(f, q + 1, ",") ||
               Is(f, q + 1, ":");
    };
    const Function* function = Enclosing(file, k);
    if (function != nullptr) {
        for (const auto& parameter : function->parameters)
            if (parameter.first == name) return false;
        for (int q = function->bodyBegin + 1; q < function->bodyEnd; ++q)
            if (declaredAt(file, q)) {
                type = TypeBefore(file, q);
                type.text = type.text || (type.word == "char" && Is(file, q + 1, "["));
                scope = {file, function->bodyBegin + 1, function->bodyEnd};
                return true;
            }
    }
    for (const int g : partners[static_cast<std::size_t>(file)]) {
        for (int q = 0; q < Size(g); ++q)
            if (declaredAt(g, q) && Enclosing(g, q) == nullptr) {
                type = TypeBefore(g, q);
                type.text = type.text || (type.word == "char" && Is(g, q + 1, "["));
                scope = {file, -1, -1};
                return true;
            }
    }
    return false;
}

Sources::Forms Sources::Join(Forms forms, const Forms& next)
{
    // Two parts of several texts each would give every pairing, most of them never printed
    // (both may follow one condition): the later part is then a hole.
    if (forms.size() > 1 && next.size() > 1) {
        for (Text& a : forms) a.emplace_back(false, std::string());
        return forms;
    }
    Forms joined;
    for (const Text& a : forms)
        for (const Text& b : next) {
            joined.push_back(a);
            joined.back().insert(joined.back().end(), b.begin(), b.end());
        }
    return joined;
}

Sources::Forms Sources::Pieces(Range range, const std::string& origin, int depth)
{
    const int f = range.file;
    while (Is(f, range.begin, "(") && Match(f, range.begin) == range.end - 1) {
        ++range.begin;
        --range.end;
    }
    // "condition ? a : b" binds looser than "+": the texts of both branches, the condition
    // not printed.
    int question = -1, colon = -1, open = 0;
    for (int k = range.begin; k < range.end; ++k) {
        if (Opens(f, k)) {
            k = Match(f, k);
            continue;
        }
        if (Is(f, k, "?")) {
            if (question < 0) question = k;
            ++open;
        } else if (Is(f, k, ":") && question >= 0 && --open == 0) {
            colon = k;
            break;
        }
    }
    if (question >= 0 && colon > question) {
        Forms forms = Pieces({f, question + 1, colon}, origin, depth);
        for (Text& text : Pieces({f, colon + 1, range.end}, origin, depth)) forms.push_back(std::move(text));
        if (forms.size() <= kMaxForms) return forms;
        return {Text{{false, std::string()}}};
    }
    Forms forms = {Text{}};
    for (const Range& part : Split(range, "+"))
        if (part.begin < part.end) forms = Join(std::move(forms), PartForms(part, origin, depth));
    return forms;
}

Sources::Forms Sources::PartForms(Range part, const std::string& origin, int depth)
{
    const int f = part.file;
    const int size = part.end - part.begin;
    if (size <= 0) return {Text{}};
    bool literal = true;
    std::string text;
    for (int k = part.begin; k < part.end && literal; ++k) {
        const Token& t = At(f, k);
        if (t.kind == Kind::Text || (t.kind == Kind::Char && size == 1))
            text += t.text;
        else
            literal = false;
    }
    if (!literal && size == 3 && Is(f, part.begin, "std") && Is(f, part.begin + 1, "::") &&
        (Is(f, part.begin + 2, "endl") || Is(f, part.begin + 2, "flush"))) {
        literal = true;
        text = Is(f, part.begin + 2, "endl") ? "\n" : "";
    }
    if (literal) return {Text{{true, text}}};

    // A bracketed expression: its own texts.
    if (Is(f, part.begin, "(") && Match(f, part.begin) == part.end - 1) return Pieces(part, origin, depth);

    // A local text or a text function's result written in place, where its texts are known whole
    // (followed on their own as well, below).
    Forms spliced;
    if (size == 1 && IsWord(f, part.begin) && kKeywords.count(At(f, part.begin).text) == 0)
        spliced = Spliced(f, part.begin, origin, depth);
    const int call = part.end - 1;
    if (Is(f, call, ")") && Match(f, call) > part.begin && IsWord(f, Match(f, call) - 1)) {
        const int name = Match(f, call) - 1;
        int first = name;
        while (first >= part.begin + 2 && (Is(f, first - 1, ".") || Is(f, first - 1, "->") || Is(f, first - 1, "::")) &&
               IsWord(f, first - 2))
            first -= 2;
        if (first == part.begin && !(Is(f, part.begin, "std") && Is(f, part.begin + 1, "::")))
            spliced = Returned(At(f, name).text, origin, depth);
    }

    // A text parameter handed over whole, or a field of one (directly, or through a text its
    // function builds of it): the function is a helper.
    if (depth <= 1 && IsWord(f, part.begin)) {
        int k = part.begin + 1;
        while (k + 1 < part.end && (Is(f, k, ".") || Is(f, k, "->")) && IsWord(f, k + 1)) k += 2;
        const Function* function = Enclosing(f, part.begin);
        if (k == part.end && function != nullptr)
            for (std::size_t p = 0; p < function->parameters.size(); ++p)
                if (function->parameters[p].first == At(f, part.begin).text && IsText(function->parameters[p].second))
                    FollowHelper(function->name, static_cast<int>(p));
    }
    if (depth < kMaxDepth) Follow(part, origin, depth + 1);
    if (!spliced.empty()) return spliced;
    return {Text{{false, std::string()}}};
}

void Sources::Follow(Range range, const std::string& origin, int depth)
{
    const int f = range.file;
    for (int k = range.begin; k < range.end; ++k) {
        const Token& t = At(f, k);
        if (t.kind == Kind::Text) {
            AddMessage({Text{{true, t.text}}}, origin);
            continue;
        }
        if (t.kind != Kind::Word || kKeywords.count(t.text) != 0 || Is(f, k + 1, "::")) continue;
        const bool qualified = Is(f, k - 1, "::");
        if (Is(f, k + 1, "(")) {
            if (qualified && Is(f, k - 2, "std")) continue;
            // A text function's result is what is printed, not what it is given.
            bool text = false;
            const auto [from, to] = functionsByName.equal_range(t.text);
            for (auto it = from; it != to; ++it)
                if (functions[it->second].returnsText) {
                    text = true;
                    FollowFunction(it->second, origin, depth);
                }
            if (text && Opens(f, k + 1)) k = Match(f, k + 1);
            continue;
        }
        if (qualified) continue;
        if (Is(f, k - 1, ".") || Is(f, k - 1, "->"))
            FollowField(f, k, origin, depth);
        else
            FollowName(f, k, origin, depth);
    }
}

std::vector<Sources::Setting> Sources::Settings(Range scope, const std::string& name) const
{
    std::vector<Setting> settings;
    const int f = scope.file;
    for (int k = scope.begin; k < scope.end; ++k) {
        const Token& t = At(f, k);
        if (t.kind == Kind::Word && t.text.size() >= 6 && t.text.compare(t.text.size() - 6, 6, "printf") == 0 &&
            Is(f, k + 1, "(") && Is(f, k + 2, name) && Is(f, k + 3, ",")) {
            for (const Range& argument : Split({f, k + 4, Match(f, k + 1)}, ","))
                if (argument.end - argument.begin == 1 && At(f, argument.begin).kind == Kind::Text) {
                    settings.push_back({Setting::Format, argument, k});
                    break;
                }
            continue;
        }
        if (!Is(f, k, name) || Is(f, k - 1, ".") || Is(f, k - 1, "->") || Is(f, k - 1, "::")) continue;
        int j = k + 1;
        if (Is(f, j, "[") && Opens(f, j)) j = Match(f, j) + 1;
        if (Is(f, j, "=") || Is(f, j, "+=")) {
            const int end = ExpressionEnd(f, j + 1, Declared(f, k));
            const bool group = Opens(f, j + 1) && Is(f, j + 1, "{") && Match(f, j + 1) + 1 == end;
            settings.push_back({group           ? Setting::Elements
                                : Is(f, j, "=") ? Setting::Assign
                                                : Setting::Append,
                                {f, j + 1, end},
                                k});
        } else if (Is(f, j, "{") && Opens(f, j) && Declared(f, k)) {
            settings.push_back({Setting::Elements, {f, j, Match(f, j) + 1}, k});
        }
    }
    return settings;
}

int Sources::Block(int file, int k) const
{
    for (int q = k - 1; q >= 0; --q) {
        if (Is(file, q, "}") && Match(file, q) >= 0 && Match(file, q) < q) {
            q = Match(file, q);
            continue;
        }
        if (Is(file, q, "{")) return q;
    }
    return -1;
}

Sources::Forms Sources::Spliced(int file, int k, const std::string& origin, int depth)
{
    // A local text set by assignments only (it holds one of their texts), or set once and then
    // added to, in the same block and unconditionally (it holds their texts one after another).
    TypeOf type;
    Range scope{};
    if (depth >= kMaxDepth || !Declaration(file, k, type, scope) || !type.text || scope.begin < 0) return {};
    const std::vector<Setting> settings = Settings(scope, At(file, k).text);
    if (settings.empty()) return {};
    const auto assigns = std::count_if(settings.begin(), settings.end(), [](const Setting& s) {
        return s.kind == Setting::Assign || s.kind == Setting::Format;
    });
    Forms forms;
    auto add = [&](const Setting& setting) {
        Forms next = setting.kind == Setting::Format ? FormatForms(At(setting.value.file, setting.value.begin).text)
                                                     : Pieces(setting.value, origin, depth + 1);
        if (forms.empty() || setting.kind != Setting::Append) {
            for (Text& text : next) forms.push_back(std::move(text));
            return;
        }
        forms = Join(std::move(forms), next);
    };
    if (assigns == static_cast<long>(settings.size())) {
        for (const Setting& setting : settings) add(setting);
    } else if (assigns == 1 && settings.front().kind == Setting::Assign) {
        const int block = Block(file, settings.front().at);
        for (const Setting& setting : settings) {
            const int before = setting.at - 1;
            if (setting.kind == Setting::Append &&
                (Block(file, setting.at) != block ||
                 !(Is(file, before, ";") || Is(file, before, "{") || Is(file, before, "}"))))
                return {};
            add(setting);
        }
    } else {
        return {};
    }
    if (forms.size() > kMaxForms) return {};
    return forms;
}

Sources::Forms Sources::Returned(const std::string& name, const std::string& origin, int depth)
{
    Forms forms;
    const auto [from, to] = functionsByName.equal_range(name);
    for (auto it = from; it != to && depth < kMaxDepth; ++it) {
        const Function& function = functions[it->second];
        if (!function.returnsText) continue;
        const int f = function.file;
        for (int k = function.bodyBegin + 1; k < function.bodyEnd; ++k)
            if (Is(f, k, "return"))
                for (Text& text : Pieces({f, k + 1, ExpressionEnd(f, k + 1, false)}, origin, depth + 1))
                    forms.push_back(std::move(text));
    }
    if (forms.size() > kMaxForms) return {};
    return forms;
}

void Sources::FollowName(int file, int k, const std::string& origin, int depth)
{
    TypeOf type;
    Range scope{};
    if (!Declaration(file, k, type, scope) || !IsText(type)) return;
    const std::string& name = At(file, k).text;
    if (scope.begin >= 0) {
        FollowSettings(scope, name, origin, depth);
        return;
    }
    for (const int g : partners[static_cast<std::size_t>(file)]) FollowSettings({g, 0, Size(g)}, name, origin, depth);
}

void Sources::FollowSettings(Range scope, const std::string& name, const std::string& origin, int depth)
{
    if (!followedNames.emplace(scope.file, scope.begin, name).second) return;
    for (const Setting& setting : Settings(scope, name)) {
        if (setting.kind == Setting::Format)
            AddMessage(FormatForms(At(setting.value.file, setting.value.begin).text), origin);
        else if (setting.kind == Setting::Elements)
            FollowElements(setting.value, origin, depth);
        else
            AddMessage(Pieces(setting.value, origin, depth), origin);
    }
}

void Sources::FollowElements(Range group, const std::string& origin, int depth)
{
    const int f = group.file;
    for (const Range& element : Split({f, group.begin + 1, group.end - 1}, ",")) {
        if (element.begin >= element.end) continue;
        if (Is(f, element.begin, "{") && Match(f, element.begin) + 1 == element.end)
            FollowElements(element, origin, depth);
        else
            AddMessage(Pieces(element, origin, depth), origin);
    }
}

Sources::Forms Sources::FormatForms(const std::string& format) const
{
    Text pieces;
    std::string text;
    for (std::size_t k = 0; k < format.size(); ++k) {
        if (format[k] != '%') {
            text += format[k];
            continue;
        }
        if (k + 1 < format.size() && format[k + 1] == '%') {
            text += '%';
            ++k;
            continue;
        }
        std::size_t j = k + 1;
        while (j < format.size() && std::strchr("-+ #0123456789.lhzjt", format[j]) != nullptr) ++j;
        pieces.emplace_back(true, text);
        pieces.emplace_back(false, std::string());
        text.clear();
        k = j;
    }
    pieces.emplace_back(true, text);
    return {pieces};
}

void Sources::FollowFunction(std::size_t index, const std::string& origin, int depth)
{
    if (!followedFunctions.insert(index).second) return;
    const Function& function = functions[index];
    const int f = function.file;
    for (int k = function.bodyBegin + 1; k < function.bodyEnd; ++k)
        if (Is(f, k, "return")) AddMessage(Pieces({f, k + 1, ExpressionEnd(f, k + 1, false)}, origin, depth), origin);
}

void Sources::FollowField(int file, int k, const std::string& origin, int depth)
{
    // The struct the object is declared as must hold the field as a text.
    int base = k - 2;
    while (base >= 2 && IsWord(file, base) && (Is(file, base - 1, ".") || Is(file, base - 1, "->"))) base -= 2;
    TypeOf type;
    Range scope{};
    if (!IsWord(file, base) || !Declaration(file, base, type, scope)) return;
    const std::string& field = At(file, k).text;
    const auto holds = [&](const Struct& s) {
        return std::any_of(s.fields.begin(), s.fields.end(),
                           [&](const auto& x) { return x.first == field && x.second; });
    };
    if (std::none_of(structs.begin(), structs.end(),
                     [&](const Struct& s) { return s.name == type.word && holds(s); }) ||
        !followedFields.insert(field).second)
        return;
    for (const Struct& s : structs) {
        if (!holds(s)) continue;
        const auto at = std::find_if(s.fields.begin(), s.fields.end(), [&](const auto& x) { return x.first == field; });
        const std::size_t index = static_cast<std::size_t>(at - s.fields.begin());
        for (int f = 0; f < static_cast<int>(files.size()); ++f) {
            const auto& tokens = files[f].tokens;
            if (!s.owner.empty() && std::none_of(tokens.begin(), tokens.end(), [&](const Token& t) {
                    return t.kind == Kind::Word && t.text == s.owner;
                }))
                continue;
            for (int q = 0; q < Size(f); ++q) {
                if (!Is(f, q, s.name)) continue;
                // "S{...}", "S name{...}", "S name = {...}", "std::vector<S> name = {{...}, ...}".
                int j = q + 1;
                if (Is(f, j, ">")) ++j;
                if (IsWord(f, j)) ++j;
                if (Is(f, j, "[") && Opens(f, j)) j = Match(f, j) + 1;
                if (Is(f, j, "=")) ++j;
                if (!Is(f, j, "{") || !Opens(f, j)) continue;
                std::vector<int> rows;
                const std::vector<Range> elements = Split({f, j + 1, Match(f, j)}, ",");
                if (elements.front().begin < elements.front().end && Is(f, elements.front().begin, "{")) {
                    for (const Range& e : elements)
                        if (e.begin < e.end && Is(f, e.begin, "{")) rows.push_back(e.begin);
                } else {
                    rows.push_back(j);
                }
                for (int row : rows) {
                    const std::vector<Range> values = Split({f, row + 1, Match(f, row)}, ",");
                    if (values.size() == s.fields.size()) AddMessage(Pieces(values[index], origin, depth), origin);
                }
            }
        }
    }
}

void Sources::FollowHelper(const std::string& name, int index)
{
    if (kOperations.count(name) != 0 || !helpers.emplace(name, index).second) return;
    for (int f = 0; f < static_cast<int>(files.size()); ++f)
        for (int k = 0; k + 1 < Size(f); ++k) {
            if (!Is(f, k, name) || !Is(f, k + 1, "(") || !Opens(f, k + 1) || Declared(f, k)) continue;
            const std::vector<Range> arguments = Split({f, k + 2, Match(f, k + 1)}, ",");
            if (index < static_cast<int>(arguments.size()))
                AddMessage(Pieces(arguments[static_cast<std::size_t>(index)], Place(f, k), 0), Place(f, k));
        }
}

void Sources::AddMessage(const Forms& forms, const std::string& origin)
{
    std::string line;
    auto end = [&] {
        std::string text;
        bool blank = false;
        for (const char c : line) {
            if (c != kHole && (std::isspace(static_cast<unsigned char>(c)) != 0 ||
                               std::iscntrl(static_cast<unsigned char>(c)) != 0)) {
                blank = !text.empty();
                continue;
            }
            if (blank) text += ' ';
            blank = false;
            text += c;
        }
        // Blank-separated words holding a letter, holes counting as blanks.
        int words = 0;
        bool letter = false;
        for (std::size_t k = 0; k <= text.size(); ++k) {
            if (k == text.size() || text[k] == ' ' || text[k] == kHole) {
                words += letter ? 1 : 0;
                letter = false;
            } else if (std::isalpha(static_cast<unsigned char>(text[k])) != 0) {
                letter = true;
            }
        }
        if (!text.empty()) {
            auto& entry = lines.emplace(text, std::make_pair(origin, false)).first->second;
            entry.second = entry.second || words >= 2;
        }
        line.clear();
    };
    for (const Text& pieces : forms) {
        for (const Piece& piece : pieces) {
            if (!piece.first) {
                line += kHole;
                continue;
            }
            for (const char c : piece.second) {
                if (c == '\n')
                    end();
                else
                    line += c;
            }
        }
        end();
    }
}

void Sources::AddArguments(const std::vector<Range>& arguments, const std::string& origin)
{
    Forms forms = {Text{}};
    for (const Range& argument : arguments) forms = Join(std::move(forms), Pieces(argument, origin, 0));
    AddMessage(forms, origin);
}

std::vector<Line> Sources::Collect()
{
    for (int f = 0; f < static_cast<int>(files.size()); ++f)
        for (int k = 0; k + 3 < Size(f); ++k) {
            if (!IsWord(f, k)) continue;
            const std::string& word = At(f, k).text;
            if ((word == "Err" || word == "Out") && Is(f, k + 1, "(") && Is(f, k + 2, ")") && Is(f, k + 3, "<<")) {
                AddArguments(Split({f, k + 4, ExpressionEnd(f, k + 4, false)}, "<<"), Place(f, k));
                continue;
            }
            const bool call = kOperations.count(word) != 0 && Is(f, k + 1, "(");
            const bool detail = word == "Detail" && Is(f, k + 1, "{");
            if ((call || detail) && Opens(f, k + 1) && !Declared(f, k))
                AddArguments(Split({f, k + 2, Match(f, k + 1)}, ","), Place(f, k));
        }
    // A function's own name for a console stream ("std::ostream& out = Console::Out();"): what it
    // writes there with << is a message too.
    for (const Function& function : functions) {
        const int f = function.file;
        for (int k = function.bodyBegin + 1; k + 6 < function.bodyEnd; ++k) {
            if (!(Is(f, k, "&") && IsWord(f, k + 1) && Is(f, k + 2, "=") && Is(f, k + 3, "Console") &&
                  Is(f, k + 4, "::") && (Is(f, k + 5, "Out") || Is(f, k + 5, "Err"))))
                continue;
            const std::string& stream = At(f, k + 1).text;
            for (int j = k + 6; j + 1 < function.bodyEnd; ++j)
                if (Is(f, j, stream) && Is(f, j + 1, "<<") && !Is(f, j - 1, ".") && !Is(f, j - 1, "->"))
                    AddArguments(Split({f, j + 2, ExpressionEnd(f, j + 2, false)}, "<<"), Place(f, j));
        }
    }
    std::vector<Line> result;
    for (const auto& [text, found] : lines) result.push_back({text, found.first, found.second});
    return result;
}

}  // namespace

std::vector<Line> Lines(const std::filesystem::path& sourceFolder) { return Sources(sourceFolder).Collect(); }

}  // namespace SourceMessages
