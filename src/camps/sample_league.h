#pragma once
// A believable sample league (and sample camp files) for trying the program.
#include <string>
#include <vector>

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

// The files of the sample (its league, player and free-agent files and its
// camp files) that `folder` holds already, by their names there (any case).
std::vector<std::string> sampleFilesIn(const std::string& folder);

}  // namespace tarvik
