#pragma once
// What the entry forms share: their percentage lists and the error text for
// a camp file they cannot read or write.
#include <string>
#include <vector>

namespace tarvik {

// The entries of List2..List9: " " and the number, from the minimum in steps
// of 5 while not above the maximum (none when the minimum is above it).
std::vector<std::string> percentageListEntries(int minimum, int maximum);

// Index of the list entry for a value: (value - minimum) / 5 rounded to the
// nearest whole number (halves to even), clamped to the entries there are;
// -1 when there are none.
int nearestEntryIndex(int value, int minimum, int entryCount);

// "The camp file PATH could not be WHAT: REASON".
std::string campFileErrorText(const std::string& path, const char* what, const std::string& reason);

}  // namespace tarvik
