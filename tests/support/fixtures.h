#pragma once
// Small leagues for tests, built with the league writer.
#include <string>
#include <vector>

#include "league/league_writer.h"

namespace tarvik::test {

// A player with every potential at `potential` and every actual at `actual`.
PlayerSpec makePlayer(std::int32_t id, int position, int potential, int actual,
                      const std::string& last = "Smith", const std::string& first = "Joe");

// A league of `sizeCode` (default 8 teams), every team with a record and a
// roster of the given players per team (team k gets rosters[k - 1]).
LeagueSpec smallLeague(int version = 3, int sizeCode = 0);

// Puts the player on team `team` in roster slot `slot` (1-based) and adds his record.
void addRostered(LeagueSpec& blueprint, int team, int slot, const PlayerSpec& player);

std::string readText(const std::string& path);

// The lines of a text whose lines end in CRLF (a CSV); an unended last line is left out.
std::vector<std::string> crlfLines(const std::string& text);

// Whether `text` holds `part` (an output line, a message).
inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace tarvik::test
