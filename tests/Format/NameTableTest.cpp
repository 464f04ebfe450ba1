#include "Format/NameTable.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A name is found in any ASCII case, and only so; the entries keep the order their names were
// first added, a later value of a name replacing the earlier in its place.
TEST(NameTable, FindsANameInAnyAsciiCaseAndKeepsTheOrderAdded)
{
    const std::vector<std::string> names = {"E12", "n1", "Steel", "\xc3\xa4x", "", "E12_DL"};
    Format::NameTable<unsigned> table;
    for (unsigned k = 0; k < names.size(); ++k) table[names[k]] = k;
    table["STEEL"] = 9;
    const struct {
        const char* name;
        bool found;
        unsigned value;
    } rows[] = {
        {"e12", true, 0},       {"E12", true, 0},        {"N1", true, 1},    {"steel", true, 9},
        {"\xc3\xa4X", true, 3}, {"\xc3\x84x", false, 0}, {"", true, 4},      {"e12_dl", true, 5},
        {"E12_DL ", false, 0},  {"E1", false, 0},        {"E120", false, 0}, {"N", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto found = table.find(row.name);
        ASSERT_EQ(found != table.end(), row.found);
        EXPECT_EQ(table.count(row.name), row.found ? 1U : 0U);
        if (row.found) {
            EXPECT_EQ(found->second, row.value);
        }
    }
    ASSERT_EQ(table.size(), names.size());
    std::vector<std::string> order;
    for (const auto& [name, value] : table) order.emplace_back(name);
    EXPECT_EQ(order, names);
    EXPECT_FALSE(table.try_emplace("n1", 7).second);
    EXPECT_EQ(table.at("N1"), 1U);
    EXPECT_THROW(table.at("N2"), std::out_of_range);
}

// Against a hash map of names (NameHash, NameEqual): the same names found with the same values,
// reserved or not, through every growth of the table.
TEST(NameTable, AgreesWithAHashMapOfNames)
{
    std::mt19937 random(2011);
    const std::string alphabet = "aAbBzZ_09-@[`{\x7f\xe1\xc1";
    std::deque<std::string> texts;  // the names the views refer to stay where they are
    for (const bool reserved : {false, true}) {
        Format::NameTable<int> table;
        if (reserved) table.reserve(3000);
        std::unordered_map<std::string, int, Format::NameHash, Format::NameEqual> model;
        for (int k = 0; k < 6000; ++k) {
            std::string name;
            const int length = static_cast<int>(random() % 18);
            for (int j = 0; j < length; ++j) name += alphabet[random() % alphabet.size()];
            const std::string& text = texts.emplace_back(name);
            if (random() % 3 == 0) {
                EXPECT_EQ(table.count(text), model.count(text)) << text;
                const auto found = table.find(text);
                if (found != table.end()) {
                    EXPECT_EQ(found->second, model.at(text)) << text;
                }
                continue;
            }
            table[text] = k;
            model[text] = k;
        }
        ASSERT_EQ(table.size(), model.size());
        for (const auto& [name, value] : table) EXPECT_EQ(model.at(std::string(name)), value) << name;
    }
}

}  // namespace
