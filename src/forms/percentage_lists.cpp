#include "forms/percentage_lists.h"

#include <algorithm>
#include <cmath>

#include "league/paths.h"

namespace tarvik {

std::vector<std::string> percentageListEntries(int minimum, int maximum) {
    std::vector<std::string> entries;
    for (int value = minimum; value <= maximum; value += 5) entries.push_back(' ' + std::to_string(value));
    return entries;
}

int nearestEntryIndex(int value, int minimum, int entryCount) {
    if (entryCount <= 0) return -1;
    const double steps = (value - minimum) / 5.0;
    return std::clamp(static_cast<int>(std::nearbyint(steps)), 0, entryCount - 1);
}

std::string campFileErrorText(const std::string& path, const char* what, const std::string& reason) {
    return "The camp file " + nativePath(path) + " could not be " + what + ": " + reason;
}

}  // namespace tarvik
