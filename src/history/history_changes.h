#pragma once
// What the camp runs of a league changed, as the run history keeps it: the
// runs to choose from, newest first, and each one's change report, with a
// note when the files no longer hold its changes.
#include <optional>
#include <string>
#include <vector>

#include "history/change_report.h"
#include "history/run_history.h"

namespace tarvik {

// A camp run of the history (a TCUpdate trains nobody; a restore is no run
// of its own).
struct CampRunEntry {
    Generation generation;
    // Its changes are in the league's files now (see runs_in_effect.h).
    bool inEffect = true;
    // The restore listed after it that put the league back as it was before
    // it, when one did: its start time ("" when the files went back another way).
    std::string restoredBy;
};

struct CampRunList {
    std::vector<CampRunEntry> runs;    // newest first
    std::vector<std::string> damaged;  // generations that cannot be read
};

// The league's camp runs in the history.
CampRunList campRunsOf(const std::string& programFolder, const std::string& leaguePath);

// Whether the history holds a camp run of this league: read from the
// manifests alone, without putting them in order or reading the league.
bool hasCampRuns(const std::string& programFolder, const std::string& leaguePath);

// "13 Dec 2026 09:03  Positional Training Camp  90 players changed", and
// "  (restored away)" when its changes are no longer in the files.
std::string campRunTitle(const CampRunEntry& run);

// A run's change report, named by its run; its note says when the report
// cannot be read and when the run was restored away.
ChangeReport campRunChanges(const CampRunEntry& run);

// The change report of the newest camp run of this league, or nothing when
// the history holds none.
std::optional<ChangeReport> lastRunChanges(const std::string& programFolder, const std::string& leaguePath);

}  // namespace tarvik
