#pragma once
// Putting a league back as a generation of the run history holds it. Needs
// only the generation: the current league file and player file may be
// damaged, short or gone.
#include <functional>
#include <optional>
#include <string>

#include "history/run_history.h"
#include "league/file_io.h"
#include "league/league_lock.h"

namespace tarvik {

// How a restore that could not go ahead begins; the reason follows.
inline constexpr const char* kRestoreFailedText = "The league could not be restored: ";
inline constexpr const char* kNoLeagueToRestoreText = "The league cannot be restored: no league is open.";

enum class HistoryRestoreStatus {
    Restored,    // both files are back as they were before the chosen run
    Checked,     // dry run: everything checked, would restore, nothing written
    NeedsForce,  // refused unless forced: another league's run, or later work would be lost
    Refused      // refused, force or not: no such run, or its copies are damaged
};

struct HistoryRestoreRequest {
    std::string leaguePath;     // the league file as the user names it
    std::string playerPath;     // its player file (links are followed when written)
    std::string programFolder;  // holds the history folder
    std::string runId;          // empty: the newest generation of this league
    bool force = false;
    bool dryRun = false;
    // Called once every check has passed, just before the first byte is
    // written (to keep the restore itself as a generation); a failure stops
    // the restore with nothing written.
    std::function<IoResult(const Generation&)> beforeWrite;
    // The league's lock the restore holds: it is made to cover the new
    // league file before that is renamed into place.
    LeagueLock* lock = nullptr;
};

struct HistoryRestoreOutcome {
    HistoryRestoreStatus status = HistoryRestoreStatus::Refused;
    std::string reason;                    // the message when not restored
    std::string since;                     // what happened since the chosen run, when anything did
    bool currentFilesDamaged = false;      // a current file was missing or does not load
    std::optional<Generation> generation;  // the chosen one, when found
};

HistoryRestoreOutcome restoreFromHistory(const HistoryRestoreRequest& request);

}  // namespace tarvik
