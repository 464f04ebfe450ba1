#pragma once

#include <compare>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

// A token of the lines a reader holds: a view of its text, which the reader keeps (TokenLines)
// until it lets its lines go. It reads as a std::string_view and gives a std::string where one is
// asked for (a copy), so that a read step treats it as a text. Its address is the token's own, and
// AbsReader::NumberFaultLog names a token by it: a step that converts a token (ToInt, ToDouble) or
// keeps it as written holds it as a TokenText or a std::string_view, never as a std::string (a
// `const std::string&` bound to a token is a copy, and so is its address).
//
// The text of a token of the stored lines is followed by a NUL byte, so c_str() may be taken.
class TokenText {
public:
    constexpr TokenText() = default;
    // A view of text that is followed by a NUL byte (a token of the stored lines, a literal).
    constexpr explicit TokenText(std::string_view text) : text_(text) {}

    constexpr operator std::string_view() const noexcept { return text_; }
    operator std::string() const { return std::string(text_); }
    constexpr std::string_view View() const noexcept { return text_; }

    constexpr const char* data() const noexcept { return text_.data(); }
    constexpr const char* c_str() const noexcept { return text_.data(); }
    constexpr std::size_t size() const noexcept { return text_.size(); }
    constexpr std::size_t length() const noexcept { return text_.size(); }
    constexpr bool empty() const noexcept { return text_.empty(); }
    constexpr char operator[](std::size_t k) const { return text_[k]; }
    constexpr char front() const { return text_.front(); }
    constexpr char back() const { return text_.back(); }
    constexpr std::string_view::const_iterator begin() const noexcept { return text_.begin(); }
    constexpr std::string_view::const_iterator end() const noexcept { return text_.end(); }
    constexpr std::string_view substr(std::size_t pos, std::size_t count = std::string_view::npos) const
    {
        return text_.substr(pos, count);
    }
    constexpr std::size_t find(std::string_view what, std::size_t pos = 0) const noexcept
    {
        return text_.find(what, pos);
    }
    constexpr std::size_t find(char what, std::size_t pos = 0) const noexcept { return text_.find(what, pos); }
    constexpr std::size_t rfind(char what, std::size_t pos = std::string_view::npos) const noexcept
    {
        return text_.rfind(what, pos);
    }
    constexpr bool starts_with(std::string_view what) const noexcept { return text_.starts_with(what); }
    constexpr bool ends_with(std::string_view what) const noexcept { return text_.ends_with(what); }
    constexpr int compare(std::string_view other) const noexcept { return text_.compare(other); }

    friend constexpr bool operator==(TokenText a, TokenText b) noexcept { return a.text_ == b.text_; }
    friend constexpr bool operator==(TokenText a, std::string_view b) noexcept { return a.text_ == b; }
    friend constexpr std::strong_ordering operator<=>(TokenText a, TokenText b) noexcept { return a.text_ <=> b.text_; }
    friend constexpr std::strong_ordering operator<=>(TokenText a, std::string_view b) noexcept
    {
        return a.text_ <=> b;
    }
    // Joined with other texts as a std::string is.
    friend std::string operator+(TokenText a, std::string_view b) { return Join(a.text_, b); }
    friend std::string operator+(TokenText a, const char* b) { return Join(a.text_, b); }
    friend std::string operator+(TokenText a, const std::string& b) { return Join(a.text_, b); }
    friend std::string operator+(TokenText a, TokenText b) { return Join(a.text_, b.text_); }
    friend std::string operator+(TokenText a, char b) { return Join(a.text_, std::string_view(&b, 1)); }
    friend std::string operator+(std::string_view a, TokenText b) { return Join(a, b.text_); }
    friend std::string operator+(const char* a, TokenText b) { return Join(a, b.text_); }
    friend std::string operator+(const std::string& a, TokenText b) { return Join(a, b.text_); }
    friend std::string operator+(std::string&& a, TokenText b) { return std::move(a.append(b.text_)); }
    friend std::string operator+(char a, TokenText b) { return Join(std::string_view(&a, 1), b.text_); }
    friend std::ostream& operator<<(std::ostream& out, TokenText a) { return out << a.text_; }

private:
    static std::string Join(std::string_view a, std::string_view b)
    {
        std::string text;
        text.reserve(a.size() + b.size());
        text.append(a).append(b);
        return text;
    }

    std::string_view text_;
};
