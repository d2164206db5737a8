#include "league/league.h"

namespace tarvik {

std::string fitWidth(const std::string& text, std::size_t width) {
    std::string result = text.substr(0, width);
    result.resize(width, ' ');
    return result;
}

std::string trimRight(const std::string& text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string League::teamListEntry(int team) const {
    const TeamRecord& record = teamTable.at(team);
    if (!record.hasTeamRecord) return "Team " + std::to_string(team);
    return record.listName;
}

}  // namespace tarvik
