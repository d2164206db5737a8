#pragma once
// The free-agent pool: the .pyf list read into PlayerRecords and sorted by position.
#include <optional>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/player_reader.h"
#include "league/report.h"

namespace tarvik {

// The largest free-agent file read: the 10 bytes before the list and the
// most entries its 16-bit signed count can give (32767 of 2 bytes each).
inline constexpr std::uint64_t kMaxFreeAgentFileSize = 10 + 2 * std::uint64_t{32767};

// Fills league.faPool from the free-agent file's bytes (none: empty pool).
// Status lines for player numbers the player file lacks go to `lines`.
void loadFreeAgents(League& league, const PlayerFileView& file, const std::optional<Bytes>& faFile,
                    Report& report, std::vector<std::string>& lines);

}  // namespace tarvik
