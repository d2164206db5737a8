#pragma once
// A believable sample league (and sample camp files) for trying the program.
#include <string>

#include "league/file_io.h"
#include "league/league_writer.h"

namespace tarvik {

inline constexpr const char* kSampleLeagueFileName = "Metro";

// The sample league's description: version 3, 30 teams of about 45 players,
// about 150 free agents, some actual ratings above their potentials.
LeagueSpec sampleLeagueSpec();

// Writes Metro.lge/.pyr/.pyf into `folder` and camp data files of each kind
// for a few teams. `leaguePath` receives the league file's path.
IoResult writeSampleLeague(const std::string& folder, std::string& leaguePath);

}  // namespace tarvik
