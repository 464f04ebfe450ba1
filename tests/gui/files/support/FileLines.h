#pragma once

// Lines of a model file's text, found and edited as a user edits a file by hand, and the open's
// notes searched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// The file line (from 1) of the first line of text that begins with start; 0 when none does.
inline unsigned LineOf(const std::string& text, const std::string& start)
{
    unsigned number = 1;
    for (std::size_t at = 0; at < text.size(); ++number) {
        if (text.compare(at, start.size(), start) == 0) return number;
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return 0;
}

// The text with the whole line that begins with start replaced by line ("" takes the line out).
inline std::string Replaced(const std::string& text, const std::string& start, const std::string& line)
{
    const std::size_t at = text.find(start);
    EXPECT_NE(at, std::string::npos) << start;
    if (at == std::string::npos) return text;
    const std::size_t end = text.find('\n', at);
    if (line.empty()) return text.substr(0, at) + text.substr(end + 1);
    return text.substr(0, at) + line + text.substr(end);
}

// Whether some note of the open holds part.
inline bool HasNoteWith(const std::vector<std::string>& notes, const std::string& part)
{
    return std::any_of(notes.begin(), notes.end(),
                       [&](const std::string& note) { return note.find(part) != std::string::npos; });
}
