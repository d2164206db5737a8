#pragma once
// The pieces of the history's CSV files (RFC 4180, UTF-8, CRLF): names as the
// game stores them (Latin-1) quoted in UTF-8, numbers as fields, and lines
// split back into fields. Built in place: a report can have tens of
// thousands of rows.
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

inline constexpr const char* kCsvLineEnd = "\r\n";

// Latin-1 text (as the game stores names) in UTF-8.
std::string latin1ToUtf8(const std::string& text);

// UTF-8 of Latin-1 text back to Latin-1; false for anything else.
bool utf8ToLatin1(const std::string& text, std::string& out);

// Appends the Latin-1 text quoted, without leading or trailing spaces, in
// UTF-8, quotes doubled.
void appendQuoted(std::string& out, std::string_view latin1);

// Appends ",N" for a number from 0 to 65535.
void appendNumberField(std::string& out, unsigned value);

// The fields of one CSV line (without its line end): quoted ones with
// doubled quotes inside. False when a quote is left open.
bool splitCsvLine(const std::string& line, std::vector<std::string>& fields);

}  // namespace tarvik
