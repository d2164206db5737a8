#pragma once
// Putting a league back as a generation of the run history holds it. Needs
// only the generation: the current league file and player file may be
// damaged, short or gone.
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
    Ready,       // every check passed: the plan can be carried out
    NeedsForce,  // ready, but only with a Yes: another league's run, or later work would be lost
    Refused      // cannot be restored, force or not: no such run, or its copies are damaged
};

struct HistoryRestoreRequest {
    std::string leaguePath;     // the league file as the user names it
    std::string playerPath;     // its player file as loading finds it; empty: none there (BASE.pyr is made)
    std::string programFolder;  // holds the history folder
    std::string runId;          // empty: the newest generation of this league
};

// What a restore from the history would do, decided once: the generation,
// its copies (read and checked against their SHA-256), the files they go
// to (links resolved) and what a Yes must be given for.
struct HistoryRestorePlan {
    HistoryRestoreStatus status = HistoryRestoreStatus::Refused;
    std::string reason;                    // why it is refused, or the warning a Yes answers
    std::string since;                     // what happened since the chosen run, when anything did
    bool currentFilesDamaged = false;      // a current file was missing or does not load
    std::optional<Generation> generation;  // the chosen one, when found
    std::string leagueTarget;
    std::string playerTarget;
    Bytes leagueCopy;
    Bytes playerCopy;
    // The camp files the run deleted, to go back into the data folder, and
    // why any of them cannot.
    std::vector<CampFileCopy> campFiles;
    std::vector<std::string> campProblems;
};

// Checks everything and reads the copies; writes nothing.
HistoryRestorePlan planHistoryRestore(const HistoryRestoreRequest& request);

// Puts both copies of a plan that is not refused in place (see
// replaceLeagueFiles); the lock held for the restore covers the new league file.
IoResult applyHistoryRestore(const HistoryRestorePlan& plan, LeagueLock* lock);

}  // namespace tarvik
