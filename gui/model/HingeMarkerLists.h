#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

// The nine outlines of a line element's hinge markers (list 0 an axial element's, lists 1 to 8 a
// beam-column's, see LineElement::ComputeHingeMarkers), made at the first outline written: most
// elements of a model never show a hinge and then hold a null pointer instead of nine empty lists.
//
// Reading (the const operator[], a range for) never makes them: a list not made reads as empty.
// Make(k) gives list k to write, making the nine; clear() lets them all go.
template <typename Point>
class HingeMarkerLists {
public:
    using List = std::vector<Point>;
    static constexpr std::size_t kLists = 9;

    const List& operator[](std::size_t k) const { return lists_ ? (*lists_)[k] : None()[k]; }
    List& Make(std::size_t k)
    {
        if (!lists_) lists_ = std::make_unique<std::array<List, kLists>>();
        return (*lists_)[k];
    }
    // Empties list k, without making the lists when they are not made.
    void Clear(std::size_t k)
    {
        if (lists_) (*lists_)[k].clear();
    }
    void clear() { lists_.reset(); }
    bool Made() const { return lists_ != nullptr; }

    auto begin() const { return lists_ ? lists_->cbegin() : None().cbegin(); }
    auto end() const { return lists_ ? lists_->cend() : None().cend(); }
    static constexpr std::size_t size() { return kLists; }

private:
    static const std::array<List, kLists>& None()
    {
        static const std::array<List, kLists> none{};
        return none;
    }

    std::unique_ptr<std::array<List, kLists>> lists_;
};
