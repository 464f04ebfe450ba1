#pragma once

#include <cstdint>

// Selection of one output signal by a path through the output-signal tree: the number of
// levels, then one category index and one label index per level.
struct OSigSel {
    static constexpr int kLevels = 10;

    std::int32_t levelCount = 0;
    std::int32_t index[kLevels] = {};
    std::int32_t label[kLevels] = {};

    void Copy(const OSigSel& other)
    {
        levelCount = other.levelCount;
        for (int k = 0; k < levelCount && k < kLevels; ++k) {
            index[k] = other.index[k];
            label[k] = other.label[k];
        }
    }

    void SetLevel(int level, int categoryIndex, int labelIndex)
    {
        index[level] = categoryIndex;
        label[level] = labelIndex;
        levelCount = level + 1;
    }
};
