#pragma once

#include "Model/NamedList.h"
#include "Utility/NameText.h"
#include "Utility/Utility.h"

#include <cassert>
#include <string_view>
#include <vector>

// Case-insensitive search of a named object in one of the model's lists. Components create a
// short-lived Seeker where they look a name up. The model's own lists answer through their name
// index in constant time; a plain list is scanned.
class Seeker : public Utility {
public:
    // Position of the first entry whose name equals the given one without regard to case; the
    // list's size when none does.
    template <class T>
    int Search(std::string_view name, const NamedList<T>& list) const
    {
        return list.Find(name);
    }

    // Position of the last entry whose name equals the given one without regard to case, or -1.
    template <class T>
    int SearchFromEnd(std::string_view name, const NamedList<T>& list) const
    {
        return SearchFromEnd(name, list.Items());
    }

    // Position of the first entry, from the front, whose name equals the given one without regard
    // to case; the list's size when none does (so a result above size - 1 means absent).
    template <class T>
    int Search(std::string_view name, const std::vector<T*>& list) const
    {
        for (int k = 0; k < static_cast<int>(list.size()); ++k)
            if (list[k] != nullptr && NameText::Same(NameOf(*list[k]), name)) return k;
        return static_cast<int>(list.size());
    }

    // Position of the last entry whose name equals the given one without regard to case, or -1.
    template <class T>
    int SearchFromEnd(std::string_view name, const std::vector<T*>& list) const
    {
        for (int k = static_cast<int>(list.size()) - 1; k >= 0; --k)
            if (list[k] != nullptr && NameText::Same(NameOf(*list[k]), name)) return k;
        return -1;
    }

private:
    // Elements are named by their tag, every other model object by its name.
    template <class T>
    static const auto& NameOf(const T& object)
    {
        if constexpr (requires { object.GetName(); })
            return object.GetName();
        else
            return object.GetTag();
    }
};
