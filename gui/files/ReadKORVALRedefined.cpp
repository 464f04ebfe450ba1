// Elements redefined in a model file: the engine warns that a later element line of a name
// redefines the element and keeps the last one; the reader does the same.
#include "files/ReadKORVAL.h"

#include "model/ElementDB.h"

#include <string>
#include <unordered_set>

void ReadKORVAL::DropRedefinedElements()
{
    if (elementDB->DropRedefinedJoints().empty()) return;
    // The engine's warning, filed at each joint line (of the kind the element step read) whose
    // name an earlier one had.
    const std::vector<unsigned>& guiLines = GuiElementLinesOf("JOINT");
    const std::vector<unsigned>& lines = guiLines.empty() ? ElementLinesOf("JOINT") : guiLines;
    std::unordered_set<std::string> seen;
    seen.reserve(lines.size());
    for (unsigned line : lines) {
        if (TokenCount(line) < 8) continue;  // no joint was made of it
        const std::string& name = Token(line, 2);
        if (!seen.insert(name).second)
            AddError("ReadElementDB()", line,
                     "Warning: Element " + name + " is redefined! The previous element " + name +
                         " would be replaced!");
    }
}
