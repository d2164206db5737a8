/*
 * Keeps short text inside the object: up to N characters and a terminating zero in a char array,
 * with the length in one byte. Every way in (constructors, assignment and fill) cuts at N and
 * writes the zero after the last character, so c_str() is always terminated. Comparing and joining
 * work on the characters through view() or str().
 */
#pragma once
// Short text held in place: names and labels of players and teams. The
// league holds tens of thousands of players; a std::string each would cost a
// heap block per name. Longer text is cut at the capacity.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace tarvik {

template <std::size_t N>
class FixedText {
    // N at most 255 keeps the cut length within std::uint8_t's range.
    static_assert(N < 256, "the length is kept in one byte");

public:
    FixedText() = default;
    FixedText(const char* text) { assign(text, std::strlen(text)); }
    FixedText(const std::string& text) { assign(text.data(), text.size()); }
    FixedText(const char* text, std::size_t count) { assign(text, count); }

    FixedText& operator=(const char* text) { return assign(text, std::strlen(text)); }
    FixedText& operator=(const std::string& text) { return assign(text.data(), text.size()); }

    FixedText& assign(const char* text, std::size_t count) {
        // Longer input is cut, not refused: FixedText<4> given "Linebacker" keeps "Line" with
        // length 4.
        length_ = static_cast<std::uint8_t>(std::min(count, N));
        std::memcpy(text_, text, length_);
        // length_ is at most N, the array's last index, so the zero always fits.
        text_[length_] = '\0';
        return *this;
    }

    // Writes the text in place: `write` puts up to N characters at the pointer
    // it is given and returns how many it put.
    template <class Write>
    FixedText& fill(Write write) {
        // A count above N is clamped to N, and the zero written next replaces whatever stood at
        // that index.
        length_ = static_cast<std::uint8_t>(std::min<std::size_t>(write(text_), N));
        text_[length_] = '\0';
        return *this;
    }

    std::size_t size() const { return length_; }
    std::size_t length() const { return length_; }
    bool empty() const { return length_ == 0; }
    static constexpr std::size_t capacity() { return N; }
    const char* data() const { return text_; }
    const char* c_str() const { return text_; }
    const char* begin() const { return text_; }
    const char* end() const { return text_ + length_; }
    // Unchecked: indexes up to N stay in the array, and index size() reads the terminating zero.
    char operator[](std::size_t i) const { return text_[i]; }

    std::string_view view() const { return {text_, length_}; }
    std::string str() const { return std::string(text_, length_); }
    // Implicit, so a FixedText passes where a std::string is wanted, and each use builds a new
    // string.
    operator std::string() const { return str(); }

    // Only the characters count, so padding blanks matter: "QB" does not equal "QB  ".
    friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
    friend bool operator!=(const FixedText& a, const FixedText& b) { return !(a == b); }
    friend bool operator==(const FixedText& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const std::string& a, const FixedText& b) { return b.view() == a; }
    friend bool operator!=(const FixedText& a, const std::string& b) { return !(a == b); }
    friend bool operator!=(const std::string& a, const FixedText& b) { return !(a == b); }
    friend bool operator==(const FixedText& a, const char* b) { return a.view() == b; }
    friend bool operator==(const char* a, const FixedText& b) { return b.view() == a; }
    friend bool operator!=(const FixedText& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const FixedText& b) { return !(a == b); }

    friend std::string operator+(std::string a, const FixedText& b) { return a.append(b.text_, b.length_); }
    friend std::string operator+(const char* a, const FixedText& b) {
        return std::string(a).append(b.text_, b.length_);
    }
    friend std::string operator+(const FixedText& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const FixedText& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const FixedText& a, char b) { return a.str() + b; }
    friend std::string& operator+=(std::string& a, const FixedText& b) {
        return a.append(b.text_, b.length_);
    }

    friend std::ostream& operator<<(std::ostream& out, const FixedText& text) { return out << text.view(); }

private:
    // Zeroed, so a default FixedText reads as the empty string; with the one-byte length the
    // object takes N + 2 bytes, 28 for FixedText<26>.
    char text_[N + 1] = {};
    std::uint8_t length_ = 0;
};

}  // namespace tarvik
