/*
 * Builds and reads the history's CSV text in place: appendUtf8 widens each Latin-1 byte to one or
 * two UTF-8 bytes for latin1ToUtf8 and appendQuoted, utf8ToLatin1 narrows them back,
 * appendNumberField writes a decimal field after its comma, and splitCsvLine undoes appendQuoted's
 * quoting field by field.
 */
#include "history/csv_text.h"

namespace tarvik {

namespace {

// Appends a Latin-1 character in UTF-8.
void appendUtf8(std::string& out, unsigned char c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        // Bytes 0x80..0xFF take two bytes: 0xE9 gives 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29).
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string latin1ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) appendUtf8(out, c);
    return out;
}

bool utf8ToLatin1(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // Undoes appendUtf8: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9; only 0xC2 and 0xC3 may
            // lead, so only U+0080..U+00FF come back and any longer sequence fails.
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            return false;
        }
    }
    return true;
}

void appendQuoted(std::string& out, std::string_view latin1) {
    std::size_t first = 0, last = latin1.size();
    while (first < last && latin1[first] == ' ') ++first;
    while (last > first && latin1[last - 1] == ' ') --last;
    out += '"';
    for (std::size_t i = first; i < last; ++i) {
        // A quote is doubled by writing one here and its own copy just after.
        if (latin1[i] == '"') out += '"';
        appendUtf8(out, static_cast<unsigned char>(latin1[i]));
    }
    out += '"';
}

void appendNumberField(std::string& out, unsigned value) {
    char digits[6];
    std::size_t n = sizeof digits;
    do {
        digits[--n] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n > 1);
    out += ',';
    out.append(digits + n, sizeof digits - n);
}

bool splitCsvLine(const std::string& line, std::vector<std::string>& fields) {
    fields.assign(1, "");
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return !quoted;
}

}  // namespace tarvik
