/*
 * Helpers for fixed-width text fields and bounded number input, and a team's label in the team
 * list.
 */
#include "league/league.h"

namespace tarvik {

std::string fitWidth(const std::string& text, std::size_t width) {
    // Cuts, then pads: width 4 makes "Raiders" "Raid" and "QB" "QB  ".
    std::string result = text.substr(0, width);
    result.resize(width, ' ');
    return result;
}

std::string trimRight(const std::string& text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool parseBoundedNumber(const std::string& text, std::size_t maxDigits, int lo, int hi, int& out) {
    // Length is checked before any arithmetic, so with maxDigits up to 9 the value fits an int; on
    // failure out is left untouched.
    if (text.empty() || text.size() > maxDigits) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < lo || value > hi) return false;
    out = value;
    return true;
}

std::string League::teamListEntry(int team) const {
    const TeamRecord& record = teamTable.at(team);
    // A team without a team record shows as "Team 7" for team 7.
    if (!record.hasTeamRecord) return "Team " + std::to_string(team);
    return record.listName;
}

}  // namespace tarvik
