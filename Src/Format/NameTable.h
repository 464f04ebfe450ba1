#pragma once

#include "Format/InputText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace Format {

// A table of names to values, the names compared as the engine compares them (SameName): the
// entries stand in one array in the order their names were first added, and an open-addressed
// array of slots finds them by a hash of the case-folded name taken eight bytes at a time, so that
// adding a name allocates nothing once the table is reserved and finding one reads two arrays and
// the name. The names are views: the
// texts they refer to outlive the table. Adding a name may move the entries (an iterator or a
// reference to one holds until the next name is added); iteration gives them in the order added.
//
//   Format::NameTable<unsigned> lineOf;
//   lineOf.reserve(lines.size());
//   for (unsigned line : lines) lineOf[reader.Token(line, 2)] = line;     // the last line of a name
//   if (const auto found = lineOf.find(name); found != lineOf.end()) use(found->second);
template <class Value>
class NameTable {
public:
    using value_type = std::pair<std::string_view, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    void reserve(std::size_t count)
    {
        entries_.reserve(count);
        hashes_.reserve(count);
        if (SlotsFor(count) > slots_.size()) Rehash(SlotsFor(count));
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    iterator find(std::string_view name)
    {
        const std::size_t at = Find(name, Hash(name));
        return at == kNone ? end() : begin() + static_cast<std::ptrdiff_t>(at);
    }
    const_iterator find(std::string_view name) const
    {
        const std::size_t at = Find(name, Hash(name));
        return at == kNone ? end() : begin() + static_cast<std::ptrdiff_t>(at);
    }
    std::size_t count(std::string_view name) const { return find(name) != end() ? 1 : 0; }

    // The entry of the name, added with value when the table has none (true).
    std::pair<iterator, bool> try_emplace(std::string_view name, const Value& value = Value())
    {
        const std::size_t hash = Hash(name);
        if (const std::size_t at = Find(name, hash); at != kNone)
            return {begin() + static_cast<std::ptrdiff_t>(at), false};
        if (SlotsFor(entries_.size() + 1) > slots_.size())
            Rehash(SlotsFor(std::max<std::size_t>(entries_.size() + 1, 2 * entries_.size())));
        entries_.emplace_back(name, value);
        hashes_.push_back(hash);
        Place(entries_.size() - 1, hash);
        return {end() - 1, true};
    }
    std::pair<iterator, bool> emplace(std::string_view name, const Value& value) { return try_emplace(name, value); }
    Value& operator[](std::string_view name) { return try_emplace(name).first->second; }
    // A table of names alone: the name added with a value of its own.
    std::pair<iterator, bool> insert(std::string_view name) { return try_emplace(name); }
    const Value& at(std::string_view name) const
    {
        const auto found = find(name);
        if (found == end()) throw std::out_of_range("NameTable::at");
        return found->second;
    }

private:
    static constexpr std::size_t kNone = ~std::size_t{0};
    // A slot holds its entry's index plus one (0: empty) and the upper half of its name's hash.
    struct Slot {
        std::uint32_t entry = 0;
        std::uint32_t tag = 0;
    };
    static std::uint32_t Tag(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    // Eight bytes with their ASCII lower-case letters upper-cased (FoldCase), all at once.
    static std::uint64_t Fold(std::uint64_t bytes)
    {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        const std::uint64_t low = bytes & ~highs;
        const std::uint64_t fromA = low + ones * (0x80 - 'a');
        const std::uint64_t pastZ = low + ones * (0x80 - 'z' - 1);
        const std::uint64_t lower = fromA & ~pastZ & ~bytes & highs;
        return bytes - (lower >> 2);
    }
    static std::size_t Mix(std::uint64_t hash, std::uint64_t bytes)
    {
        hash = (hash ^ Fold(bytes)) * 0xff51afd7ed558ccdULL;
        return hash ^ (hash >> 32);
    }
    // Names equal as SameName compares them hash alike.
    static std::size_t Hash(std::string_view name)
    {
        std::uint64_t hash = name.size() * 0x9e3779b97f4a7c15ULL;
        std::size_t k = 0;
        for (; k + 8 <= name.size(); k += 8) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, name.data() + k, 8);
            hash = Mix(hash, bytes);
        }
        if (k < name.size()) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, name.data() + k, name.size() - k);
            hash = Mix(hash, bytes);
        }
        hash = (hash ^ (hash >> 29)) * 0xc4ceb9fe1a85ec53ULL;
        return hash ^ (hash >> 32);
    }
    // At most half the slots taken; a power of two.
    static std::size_t SlotsFor(std::size_t count)
    {
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        return size;
    }

    std::size_t Find(std::string_view name, std::size_t hash) const
    {
        if (slots_.empty()) return kNone;
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t tag = Tag(hash);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot slot = slots_[i];
            if (slot.entry == 0) return kNone;
            if (slot.tag == tag && SameName(entries_[slot.entry - 1].first, name)) return slot.entry - 1;
        }
    }
    void Place(std::size_t entry, std::size_t hash)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        while (slots_[i].entry != 0) i = (i + 1) & mask;
        slots_[i] = {static_cast<std::uint32_t>(entry + 1), Tag(hash)};
    }
    void Rehash(std::size_t size)
    {
        slots_.assign(size, Slot{});
        for (std::size_t k = 0; k < entries_.size(); ++k) Place(k, hashes_[k]);
    }

    std::vector<value_type> entries_;
    std::vector<std::size_t> hashes_;
    std::vector<Slot> slots_;
};

}  // namespace Format
