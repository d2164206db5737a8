/*
 * Builds league blueprints in memory for the league writer, with players whose ratings are all one
 * value, and reads back text output split into CRLF lines.
 */
#include "support/fixtures.h"

#include <fstream>
#include <sstream>

namespace tarvik::test {

// Potential and actual are cast to a byte, so 300 wraps to 44. Contract years are always 3.
PlayerSpec makePlayer(std::int32_t id, int position, int potential, int actual, const std::string& last,
                      const std::string& first) {
    PlayerSpec p;
    p.id = id;
    p.firstName = first;
    p.lastName = last;
    p.positionCode = position;
    p.potential.fill(static_cast<std::uint8_t>(potential));
    p.actual.fill(static_cast<std::uint8_t>(actual));
    p.years = 3;
    return p;
}

// The team count comes from kCounts indexed by sizeCode, e.g. code 0 gives teams 1 to 8. Key bytes
// are t * 37 cut to a byte, so team 7 gets 259 - 256 = 3.
LeagueSpec smallLeague(int version, int sizeCode) {
    static const int kCounts[] = {8, 10, 12, 18, 28, 30};
    LeagueSpec blueprint;
    blueprint.version = version;
    blueprint.sizeCode = sizeCode;
    blueprint.name = "Test League";
    blueprint.headerCount16 = 1000;
    for (int t = 1; t <= kCounts[sizeCode]; ++t) {
        TeamSpec team;
        team.number = t;
        team.name = "Team Number " + std::to_string(t);
        team.keyByte = static_cast<std::uint8_t>(t * 37);
        blueprint.teams.push_back(team);
    }
    return blueprint;
}

// Slot is 1-based, so slot 1 fills roster[0]. The player's record is added even when no team has
// that number.
void addRostered(LeagueSpec& blueprint, int team, int slot, const PlayerSpec& player) {
    for (TeamSpec& t : blueprint.teams)
        if (t.number == team) t.roster[slot - 1] = player.id;
    blueprint.players.push_back(player);
}

// The whole file is read in binary mode. A file that cannot be opened gives an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// For "a\r\nb\r\nc" the result is {"a", "b"}. A lone LF stays inside its line.
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

}  // namespace tarvik::test
