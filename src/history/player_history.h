#pragma once
// One player's history in a league: every run of the run history whose
// change report lists him, his ratings before and after each, and its CSV.
#include <string>
#include <vector>

#include "history/change_report.h"

namespace tarvik {

// One run that trained him.
struct PlayerRun {
    std::string runId;
    std::string started;  // as the manifest records it (UTC)
    std::string runName;  // "Positional Training Camp"
    PlayerChange change;  // his row of the run's change report
};

struct PlayerHistory {
    int playerNumber = 0;
    std::vector<PlayerRun> runs;  // in the order they happened, oldest first
    // Camp runs whose change reports were written before reports kept the
    // player's number: he may be among their rows, but they cannot say.
    int unnumberedReports = 0;
    // What could not be read, one sentence each: a damaged run of the
    // history, a change report missing or not one this program writes.
    std::vector<std::string> problems;
};

// The history of player `playerNumber` (1..kMaxPlayerNumber) of the league
// file at `leaguePath`, as the run history in `programFolder` keeps it.
PlayerHistory playerHistory(const std::string& programFolder, const std::string& leaguePath,
                            int playerNumber);

// The history as CSV (RFC 4180, UTF-8, CRLF): one header line, one row per
// run, oldest first: Run ID, Started (local time, "13 Dec 2026 09:03"), Run,
// then his row of that run's change report, columns as changeReportColumns.
std::string playerHistoryCsv(const PlayerHistory& history);

// "No run in the history trained player 1234.", with the older reports that
// cannot say when there are any.
std::string noRunsText(const PlayerHistory& history);

}  // namespace tarvik
