#pragma once

#include "Utility/NameText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One of the model's lists of named objects (owned pointers; the model deletes them). Reads like
// a vector and finds a name in constant time: an index maps every case-folded name to the
// position of its first entry, so Find gives what a scan from the front would give. Only the
// operations below change the list, and each keeps the index right; null entries are skipped,
// as a scan skips them. The objects' names must not change while they are in the list.
//
// The index keeps no names of its own: it is one open-addressed table of positions (linear
// probing, at most half full), and a probe compares the name of the entry at a position.
template <class T>
class NamedList {
public:
    using value_type = T*;
    using const_iterator = typename std::vector<T*>::const_iterator;

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    T* operator[](std::size_t k) const { return items[k]; }
    T* front() const { return items.front(); }
    T* back() const { return items.back(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

    // The entries themselves, for the operations that take a plain list.
    const std::vector<T*>& Items() const { return items; }
    operator const std::vector<T*>&() const { return items; }

    // Appends an entry; a name not yet in the list is indexed at the new position.
    void push_back(T* item)
    {
        items.push_back(item);
        if (item != nullptr) Index(static_cast<int>(items.size()) - 1);
    }

    // Puts item at position k in place of the entry there and returns that entry (not deleted).
    T* Replace(std::size_t k, T* item)
    {
        T* previous = items[k];
        items[k] = item;
        const bool sameName =
            previous != nullptr && item != nullptr && NameText::Same(NameOf(*previous), NameOf(*item));
        if (!sameName) Rebuild();
        return previous;
    }

    // Removes the entry at position k (not deleted); the later entries move up by one.
    T* Erase(std::size_t k)
    {
        T* previous = items[k];
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(k));
        Rebuild();
        return previous;
    }

    void clear()
    {
        items.clear();
        slots.clear();
        indexed = 0;
    }

    // Position of the first entry whose name equals the given one without regard to case; the
    // list's size when there is none.
    int Find(std::string_view name) const
    {
        if (slots.empty()) return static_cast<int>(items.size());
        const int position = slots[Probe(name)];
        return position >= 0 ? position : static_cast<int>(items.size());
    }

    // Elements are named by their tag, every other model object by its name.
    static const std::string& NameOf(const T& object)
    {
        if constexpr (requires { object.GetName(); })
            return object.GetName();
        else
            return object.GetTag();
    }

private:
    void Rebuild()
    {
        slots.clear();
        indexed = 0;
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k] != nullptr) Index(static_cast<int>(k));
    }

    // The slot that holds the position of name, or the empty slot where it would go.
    std::size_t Probe(std::string_view name) const
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t h = NameText::FoldedHash{}(name);
        h ^= h >> 32;
        std::size_t k = h & mask;
        while (slots[k] >= 0 && !NameText::Same(NameOf(*items[static_cast<std::size_t>(slots[k])]), name))
            k = (k + 1) & mask;
        return k;
    }

    // Indexes the entry at position unless an earlier entry has its name.
    void Index(int position)
    {
        if (2 * (indexed + 1) > slots.size()) Grow();
        const std::size_t k = Probe(NameOf(*items[static_cast<std::size_t>(position)]));
        if (slots[k] >= 0) return;
        slots[k] = position;
        ++indexed;
    }

    // Doubles the table (16 slots at first) and places the indexed positions anew.
    void Grow()
    {
        std::vector<int> old(slots.size() < 8 ? 16 : 2 * slots.size(), -1);
        old.swap(slots);
        for (const int position : old)
            if (position >= 0) slots[Probe(NameOf(*items[static_cast<std::size_t>(position)]))] = position;
    }

    std::vector<T*> items;
    // Positions in items, -1 for an empty slot; the size is a power of two.
    std::vector<int> slots;
    std::size_t indexed = 0;
};
