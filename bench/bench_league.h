#pragma once
// The benchmarks' leagues, with the camp files of a commissioner's week in
// their data folders. The largest the files can describe has 30 teams of 63
// players and as free agents every other player number a roster entry can
// hold (30,778).
#include <string>

#include "league/league.h"

namespace tarvik::bench {

inline constexpr int kLargestPool = 32767 - 99 - kMaxTeams * kSlots;

struct BenchLeague {
    std::string leaguePath;  // the .lge file
    std::string dataFolder;  // with a trailing separator
};

// Writes league `name` with 30 full teams and `pool` free agents into
// `folder` (which exists), its data folder beside it: ITC files for teams 1
// to 15, PTC files for teams 16 to 30 (so that computer training has half
// the league to train in either run), the FA file and every team's TCUpdate
// file. One player in 40 has a rating above its potential, for the
// verification to list. Ends the program when a file cannot be written.
BenchLeague writeBenchLeague(const std::string& folder, const std::string& name, int pool = kLargestPool);

}  // namespace tarvik::bench
