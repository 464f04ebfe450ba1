// Elements redefined in a model file: the engine warns that a later element line of a name
// redefines the element and keeps the last one; the reader does the same.
#include "files/ReadKORVAL.h"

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

std::string ReadKORVAL::RedefinedWarning(const std::string& name)
{
    return "Warning: Element " + name + " is redefined! The previous element " + name + " would be replaced!";
}

void ReadKORVAL::DropRedefinedElements()
{
    if (!elementNamesMayRepeat_) {
        madeElements_.clear();
        return;
    }
    std::sort(madeElements_.begin(), madeElements_.end(),
              [](const MadeAt& a, const MadeAt& b) { return a.line < b.line; });
    std::unordered_map<std::string_view, std::size_t, Format::NameHash, Format::NameEqual> lastOfName;
    lastOfName.reserve(madeElements_.size());
    std::vector<LineElement*> lines;
    std::vector<PanelElement*> panels;
    std::vector<JointElement*> joints;
    for (std::size_t k = 0; k < madeElements_.size(); ++k) {
        const std::string& name =
            std::visit([](auto* element) -> const std::string& { return element->name; }, madeElements_[k].element);
        const auto [entry, added] = lastOfName.try_emplace(name, k);
        if (added) continue;
        std::visit(
            [&](auto* earlier) {
                using Element = std::remove_pointer_t<decltype(earlier)>;
                if constexpr (std::is_same_v<Element, LineElement>)
                    lines.push_back(earlier);
                else if constexpr (std::is_same_v<Element, PanelElement>)
                    panels.push_back(earlier);
                else
                    joints.push_back(earlier);
            },
            madeElements_[entry->second].element);
        AddError("ReadElementDB()", madeElements_[k].line, RedefinedWarning(name));
        entry->second = k;
    }
    madeElements_.clear();
    if (!lines.empty() || !panels.empty() || !joints.empty()) elementDB->DropReplaced(lines, panels, joints);
}
