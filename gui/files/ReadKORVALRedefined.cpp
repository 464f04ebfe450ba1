// Elements redefined in a model file: the engine warns that a later element line of a name
// redefines the element and keeps the last one; the reader does the same.
#include "files/ReadKORVAL.h"

#include "Format/EngineLine.h"
#include "Format/InputText.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace {

// The elements another element of their name replaces, by kind.
struct Replaced {
    std::vector<LineElement*> lines;
    std::vector<PanelElement*> panels;
    std::vector<JointElement*> joints;

    void Add(const std::variant<LineElement*, PanelElement*, JointElement*>& element)
    {
        std::visit(
            [this](auto* earlier) {
                using Element = std::remove_pointer_t<decltype(earlier)>;
                // Each instantiation compiles only the branch of its own pointer type; with a
                // plain if, pushing a PanelElement* into lines would not compile. The last branch
                // takes whatever is neither line nor panel, which is the joint.
                if constexpr (std::is_same_v<Element, LineElement>)
                    lines.push_back(earlier);
                else if constexpr (std::is_same_v<Element, PanelElement>)
                    panels.push_back(earlier);
                else
                    joints.push_back(earlier);
            },
            element);
    }
    bool Empty() const { return lines.empty() && panels.empty() && joints.empty(); }
};

}  // namespace

const std::string& ReadKORVAL::MadeAt::Name() const
{
    // The return type is spelled out because a plain lambda would return a copy of the name, and
    // the reference handed on would dangle. The result refers to the string inside the element, so
    // it is valid only while the element lives.
    return std::visit([](auto* made) -> const std::string& { return made->name; }, element);
}

// Both line arguments are indexes of token lines; FileLineNumber turns them into the numbers the
// user sees in the file.
void ReadKORVAL::NoteDefinedAgain(const std::string& keyword, const std::string& what, const std::string& tag,
                                  unsigned line, const std::string& earlierTag, unsigned earlierLine)
{
    AddNote(keyword + " " + tag + " of line " + std::to_string(FileLineNumber(line)) + ": it defines " + what + " " +
            earlierTag + " of line " + std::to_string(FileLineNumber(earlierLine)) +
            " again; the later line holds, as the analysis program takes it");
}

std::string ReadKORVAL::RedefinedWarning(const std::string& name)
{
    return "Warning: Element " + name + " is redefined! The previous element " + name + " would be replaced!";
}

void ReadKORVAL::ReadNumbersOfAReplacedLine(unsigned line)
{
    const Format::EngineLine engine(tokenLines[line]);
    for (unsigned k = 0; k < TokenCount(line) && k < engine.Extent(); ++k) {
        switch (engine.KindAt(k)) {
        case Format::TokenKind::Real: try { ToDouble(Token(line, k));
            } catch (const NumberOutOfRange&) {
            }
            break;
        case Format::TokenKind::Integer:
        case Format::TokenKind::SwitchAtOne:
        case Format::TokenKind::SwitchAtAnyButZero:
        case Format::TokenKind::Magnitude: ToInt(Token(line, k)); break;
        default: break;
        }
    }
}

void ReadKORVAL::DropRedefinedElements()
{
    if (!elementNamesMayRepeat_) {
        madeElements_.clear();
        return;
    }
    std::sort(madeElements_.begin(), madeElements_.end(),
              [](const MadeAt& a, const MadeAt& b) { return a.line < b.line; });
    // The keys are views of the names inside the elements, so no element may go while names are
    // looked up; DropReplaced waits until the loop is done.
    std::unordered_map<std::string_view, std::size_t, Format::NameHash, Format::NameEqual> lastOfName;
    lastOfName.reserve(madeElements_.size());
    Replaced replaced;
    for (std::size_t k = 0; k < madeElements_.size(); ++k) {
        const std::string& name = madeElements_[k].Name();
        // When the name is there already, try_emplace leaves the entry alone, so it still gives
        // the index of the previous holder.
        const auto [entry, added] = lastOfName.try_emplace(name, k);
        if (added) continue;
        const MadeAt& earlier = madeElements_[entry->second];
        RefuseAnEarlierLineTheEngineStopsOn(earlier.line, madeElements_[k].line);
        replaced.Add(earlier.element);
        AddError("ReadElementDB()", madeElements_[k].line, RedefinedWarning(name));
        NoteDefinedAgain("Element", "element", name, madeElements_[k].line, earlier.Name(), earlier.line);
        entry->second = k;
    }
    // Cleared before the drop, so the list keeps no pointer to an element that DropReplaced takes
    // out.
    madeElements_.clear();
    if (!replaced.Empty()) elementDB->DropReplaced(replaced.lines, replaced.panels, replaced.joints);
}

void ReadKORVAL::KeepTheLaterOfOneName(std::vector<unsigned>& keptLines)
{
    std::unordered_map<std::string_view, std::vector<std::size_t>, Format::NameHash, Format::NameEqual> madeOfName;
    // The map holds indexes shared with dropped, so madeElements_ must keep its order until the
    // loop ends.
    for (std::size_t k = 0; k < madeElements_.size(); ++k) madeOfName[madeElements_[k].Name()].push_back(k);
    Replaced replaced;
    std::vector<bool> dropped(madeElements_.size(), false);
    std::vector<unsigned> staying;
    staying.reserve(keptLines.size());
    for (const unsigned kept : keptLines) {
        // A record of the program kept as text (a kind word it does not know) defines nothing for
        // the engine, which never reads it, and an engine line of a type the engine refuses stops
        // it before any element is made: neither replaces an element, and no element replaces it.
        const bool record = Format::BeginsWithWord(Token(kept, 0), "GUI_");
        const bool definesNothing = record || !EngineTakesElementLine(kept);
        const auto found = TokenCount(kept) > 2 && !definesNothing ? madeOfName.find(Token(kept, 2)) : madeOfName.end();
        if (found == madeOfName.end()) {
            staying.push_back(kept);
            continue;
        }
        unsigned later = NoLine;         // the first line after it of an element that replaces it
        unsigned replacedLine = NoLine;  // the last line before it of an element it replaces
        for (const std::size_t k : found->second) {
            if (dropped[k]) continue;
            const MadeAt& made = madeElements_[k];
            if (made.line > kept) {
                // The smallest line is sought because the indexes need not be in line order here.
                later = std::min(later, made.line);
                continue;
            }
            // The kept line replaces the element of the earlier line.
            RefuseAnEarlierLineTheEngineStopsOn(made.line, kept);
            dropped[k] = true;
            // NoLine must be tested first: it stands above the line indexes, which suits the min
            // for later but would win every max.
            replacedLine = replacedLine == NoLine ? made.line : std::max(replacedLine, made.line);
            replaced.Add(made.element);
        }
        if (replacedLine != NoLine) {
            AddError("ReadElementDB()", kept, RedefinedWarning(Token(kept, 2)));
            NoteDefinedAgain("Element", "element", Token(kept, 2), kept, Token(replacedLine, 2), replacedLine);
        }
        if (later == NoLine) {
            staying.push_back(kept);
        } else {
            RefuseAnEarlierLineTheEngineStopsOn(kept, later);
            AddError("ReadElementDB()", later, RedefinedWarning(Token(later, 2)));
            NoteDefinedAgain("Element", "element", Token(later, 2), later, Token(kept, 2), kept);
        }
    }
    // Done before the early return, since a kept line can be replaced without replacing any
    // element itself.
    keptLines = std::move(staying);
    if (replaced.Empty()) return;
    std::vector<MadeAt> remaining;
    remaining.reserve(madeElements_.size());
    for (std::size_t k = 0; k < madeElements_.size(); ++k)
        if (!dropped[k]) remaining.push_back(madeElements_[k]);
    madeElements_ = std::move(remaining);
    elementDB->DropReplaced(replaced.lines, replaced.panels, replaced.joints);
}
