#pragma once
// Which run a restore undid, and how a list of a league's runs names it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "history/run_history.h"

namespace tarvik {

// How a list writes a manifest time ("YYYY-MM-DDTHH:MM:SSZ").
using RunTimeText = std::function<std::string(const std::string& utc)>;

// The run that the restore at `index` of a league's runs (newest first, as
// listGenerations gives them) undid: the run of its "--run ID", else, for a
// restore from the backups, the run listed after it (the one before it).
// nullptr when the list no longer holds that run, and for another command.
const Generation* undoneRun(const std::vector<Generation>& newestFirst, std::size_t index);

// The command of the run at `index` as a list of runs shows it. A restore
// names the run it undid: "restore: undid run-ptc of TIME" (TIME that run's
// start, written by `timeText`), "restore: undid the run ID" when the list
// no longer holds it, "restore: from the backups" when a restore from the
// backups has no run before it. Any other command as recorded (shownValue).
std::string listedCommand(const std::vector<Generation>& newestFirst, std::size_t index,
                          const RunTimeText& timeText);

}  // namespace tarvik
