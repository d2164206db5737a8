#pragma once
// The position camp table: per team (1..30) and row (1..15, row n is position
// code n - 1) a 40-character name, a completeness mark and eight percentages.
// One table lives for as long as the program runs (it is part of the
// Session); the Positional Training Camp form and the Free Agent mini-camp
// form both work on it, so values left by one show in the other.
#include <array>
#include <string>

#include "league/league.h"

namespace tarvik {

inline constexpr std::size_t kPositionRowNameWidth = 40;

struct PositionCampEntry {
    std::string name = std::string(kPositionRowNameWidth, ' ');  // padded with blanks
    char mark = 0;  // 0 until the row's total is first worked out, then '*' or ' '
    Ratings pct{};  // SP AC AG ST HA EN IN DI
};

int rowTotal(const PositionCampEntry& entry);

class PositionCampTable {
public:
    using TeamRows = std::array<PositionCampEntry, kPositions>;  // index row - 1

    // Team 1..30, row 1..15; anything else throws std::out_of_range.
    PositionCampEntry& at(int team, int row);
    const PositionCampEntry& at(int team, int row) const;
    TeamRows& rows(int team);
    const TeamRows& rows(int team) const;

private:
    std::array<TeamRows, kMaxTeams> teams_{};  // index team - 1
};

}  // namespace tarvik
