#pragma once
// What the last run of a league changed, as the run history keeps it.
#include <optional>
#include <string>

#include "history/change_report.h"

namespace tarvik {

// The change report of the newest camp run of this league in the history (a
// TCUpdate trains nobody; a restore is no run of its own), with a note when a later restore
// put the league back as it was before it. Nothing when the history holds no
// run of this league.
std::optional<ChangeReport> lastRunChanges(const std::string& programFolder, const std::string& leaguePath);

}  // namespace tarvik
