/*
 * Decides which of an element's lines a save writes, and reads running numbers out of element
 * names. SavedLines asks WritesRecordOnly, which filters the lines through RecordLines and
 * compares the result with recordAsRead.
 */
#include "AbsElement.h"

#include <charconv>
#include <string_view>

bool AbsElement::NumberAfterLetter(const std::string& name, char letter, std::int32_t& number)
{
    if (name.size() < 2 || name[0] != letter) return false;
    const char* first = name.data() + 1;
    const char* last = name.data() + name.size();
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The number must reach the end of the name and fit 32 bits: "J12a" and "J99999999999" are
    // both refused, with number left untouched.
    if (error != std::errc() || end != last) return false;
    number = value;
    return true;
}

std::int32_t AbsElement::HighestNumber(const std::vector<std::string>& names, char letter)
{
    std::int32_t highest = 0;
    for (const std::string& n : names) {
        std::int32_t value = 0;
        // For 'J', the names "J3", "J12" and "K40" give 12.
        if (NumberAfterLetter(n, letter, value) && value > highest) highest = value;
    }
    return highest;
}

std::string AbsElement::RecordLines(const std::string& lines)
{
    std::string record;
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        // A last line without a line feed still counts, and kept lines retain theirs.
        const std::size_t next = end == std::string::npos ? lines.size() : end + 1;
        if (std::string_view(lines).substr(at, 4) == "GUI_") record.append(lines, at, next - at);
        at = next;
    }
    return record;
}

bool AbsElement::WritesRecordOnly(const std::string& lines) const
{
    // The match is exact to the character, so even a changed space brings the engine line back.
    return !recordAsRead.empty() && RecordLines(lines) == recordAsRead;
}

std::string AbsElement::SavedLines(const std::string& lines) const
{
    return WritesRecordOnly(lines) ? recordAsRead : lines;
}
