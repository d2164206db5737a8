/*
 * Maps the 1-based team and row numbers that callers use onto the table's zero-based arrays, and
 * throws std::out_of_range for anything outside 1..kMaxTeams or 1..kPositions.
 */
#include "campfiles/position_camp_table.h"

#include <stdexcept>

namespace tarvik {

namespace {

std::size_t teamIndex(int team) {
    if (team < 1 || team > kMaxTeams)
        throw std::out_of_range("position camp table: no team " + std::to_string(team));
    return static_cast<std::size_t>(team - 1);
}

std::size_t rowIndex(int row) {
    if (row < 1 || row > kPositions)
        throw std::out_of_range("position camp table: no row " + std::to_string(row));
    return static_cast<std::size_t>(row - 1);
}

}  // namespace

// Adds up in an int, so eight values of 255 give 2040, a total that a byte could not hold.
int rowTotal(const PositionCampEntry& entry) {
    int total = 0;
    for (std::uint8_t value : entry.pct) total += value;
    return total;
}

PositionCampTable::TeamRows& PositionCampTable::rows(int team) { return teams_[teamIndex(team)]; }
const PositionCampTable::TeamRows& PositionCampTable::rows(int team) const { return teams_[teamIndex(team)]; }

PositionCampEntry& PositionCampTable::at(int team, int row) { return rows(team)[rowIndex(row)]; }
const PositionCampEntry& PositionCampTable::at(int team, int row) const { return rows(team)[rowIndex(row)]; }

}  // namespace tarvik
