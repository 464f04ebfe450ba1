// The model's lists find a name through an index: the answer must always be the one a scan from
// the front gives (the first non-null entry whose name equals the given one without regard to
// case, or the list's size), through appends, replacements and removals.

#include "Model/NamedList.h"
#include "Model/Seeker.h"
#include "Utility/NameText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Named {
    explicit Named(std::string n) : name(std::move(n)) {}
    const std::string& GetName() const { return name; }
    std::string name;
};

// Elements are named by their tag.
struct Tagged {
    explicit Tagged(std::string t) : tag(std::move(t)) {}
    const std::string& GetTag() const { return tag; }
    std::string tag;
};

// The definition: a scan from the front.
template <class T>
int FirstByScan(const std::vector<T*>& items, const std::string& name)
{
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k] != nullptr && NameText::Same(NamedList<T>::NameOf(*items[k]), name)) return static_cast<int>(k);
    return static_cast<int>(items.size());
}

const std::vector<std::string> kProbes = {"a", "A", "b1", "B1", "node_7", "NODE_7", "Node_7 ", "c", "", "zz"};

template <class T>
void ExpectSameAsScan(const NamedList<T>& list, const std::string& when)
{
    for (const std::string& probe : kProbes)
        EXPECT_EQ(list.Find(probe), FirstByScan(list.Items(), probe)) << when << ", name \"" << probe << "\"";
}

}  // namespace

TEST(NamedList, FindsTheFirstNamesakeWithoutRegardToCaseThroughReplacementAndRemoval)
{
    std::vector<std::unique_ptr<Named>> pool;
    auto make = [&](const char* name) {
        pool.push_back(std::make_unique<Named>(name));
        return pool.back().get();
    };
    NamedList<Named> list;
    EXPECT_EQ(list.Find("A"), 0);  // empty: the size, so absent

    list.push_back(make("A"));
    list.push_back(nullptr);
    list.push_back(make("b1"));
    list.push_back(make("a"));  // a later namesake
    EXPECT_EQ(list.Find("a"), 0);
    EXPECT_EQ(list.Find("B1"), 2);
    EXPECT_EQ(list.Find("c"), 4);

    // Replaced by an object of the same name: the first namesake stays where it was.
    list.Replace(0, make("A"));
    EXPECT_EQ(list.Find("A"), 0);
    // Replaced by another name: the later namesake comes forward and the new name is found.
    list.Replace(0, make("C"));
    EXPECT_EQ(list.Find("a"), 3);
    EXPECT_EQ(list.Find("c"), 0);
    // A null entry in place of a named one hides it; a name in place of a null is found.
    list.Replace(1, make("B1"));
    EXPECT_EQ(list.Find("b1"), 1);
    list.Replace(1, nullptr);
    EXPECT_EQ(list.Find("b1"), 2);
    // Removal moves the later entries up.
    list.Erase(0);
    EXPECT_EQ(list.Find("a"), 2);
    EXPECT_EQ(list.Find("c"), 3);
    EXPECT_EQ(list.size(), 3u);
    list.clear();
    EXPECT_EQ(list.Find("a"), 0);
}

TEST(NamedList, AgreesWithAScanFromTheFrontAfterEveryOperationOfALongMixedSequence)
{
    const std::vector<std::string> names = {"a", "A", "b1", "B1", "node_7", "NODE_7", "Node_7 ", ""};
    std::vector<std::unique_ptr<Named>> pool;
    NamedList<Named> list;
    std::uint32_t state = 12345u;
    auto next = [&](std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    for (int step = 0; step < 3000; ++step) {
        const std::uint32_t what = next(10);
        Named* item = nullptr;
        if (next(8) != 0) {
            pool.push_back(std::make_unique<Named>(names[next(static_cast<std::uint32_t>(names.size()))]));
            item = pool.back().get();
        }
        if (what < 5 || list.empty()) {
            list.push_back(item);
        } else if (what < 8) {
            list.Replace(next(static_cast<std::uint32_t>(list.size())), item);
        } else {
            list.Erase(next(static_cast<std::uint32_t>(list.size())));
        }
        ExpectSameAsScan(list, "after operation " + std::to_string(step));
        if (HasFailure()) return;
    }
}

// Thousands of names (the index grows many times over and its probes run through neighbours):
// every name is found at its first entry in any case, namesakes added later change nothing, and
// after a removal at the front every position moves up by one.
TEST(NamedList, FindsEveryNameOfALargeListAtItsFirstEntry)
{
    constexpr int kCount = 5000;
    std::vector<std::unique_ptr<Named>> pool;
    NamedList<Named> list;
    for (int k = 0; k < kCount; ++k) {
        pool.push_back(std::make_unique<Named>("N" + std::to_string(k) + "_x"));
        list.push_back(pool.back().get());
    }
    for (int k = 0; k < kCount; k += 7) {
        pool.push_back(std::make_unique<Named>("n" + std::to_string(k) + "_X"));  // a later namesake
        list.push_back(pool.back().get());
    }
    for (int k = 0; k < kCount; ++k) {
        ASSERT_EQ(list.Find("n" + std::to_string(k) + "_x"), k);
        ASSERT_EQ(list.Find("N" + std::to_string(k) + "_X"), k);
    }
    EXPECT_EQ(list.Find("N5000_x"), static_cast<int>(list.size()));
    EXPECT_EQ(list.Find("N1_"), static_cast<int>(list.size()));
    list.Erase(0);
    EXPECT_EQ(list.Find("N0_x"), kCount - 1);  // the first later namesake, moved up
    for (int k = 1; k < kCount; ++k) ASSERT_EQ(list.Find("N" + std::to_string(k) + "_x"), k - 1);
}

TEST(NamedList, NamesElementsByTheirTag)
{
    Tagged e1("E1"), e2("e2"), again("E1");
    NamedList<Tagged> list;
    list.push_back(&e1);
    list.push_back(&e2);
    list.push_back(&again);
    EXPECT_EQ(list.Find("e1"), 0);
    EXPECT_EQ(list.Find("E2"), 1);
    EXPECT_EQ(list.Find("E3"), 3);
}

TEST(Seeker, GivesTheSameAnswerOnAModelListAsOnItsPlainEntries)
{
    Named a("A"), b("b"), a2("a");
    NamedList<Named> list;
    for (Named* n : {&a, &b, &a2}) list.push_back(n);
    const std::vector<Named*>& plain = list.Items();
    const Seeker seeker;
    for (const char* name : {"a", "B", "x"}) {
        EXPECT_EQ(seeker.Search(name, list), seeker.Search(name, plain)) << name;
        EXPECT_EQ(seeker.SearchFromEnd(name, list), seeker.SearchFromEnd(name, plain)) << name;
    }
    EXPECT_EQ(seeker.Search("a", list), 0);
    EXPECT_EQ(seeker.SearchFromEnd("a", list), 2);
    EXPECT_EQ(seeker.Search("x", list), 3);
    EXPECT_EQ(seeker.SearchFromEnd("x", list), -1);
}
