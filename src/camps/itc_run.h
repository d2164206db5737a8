#pragma once
// The commissioner's Individual Training Camp run.
#include "camps/session.h"
#include "league/report.h"

namespace tarvik {

enum class RunResult {
    Finished,  // the run went through (files rejected or none found included)
    Stopped,   // it could not go on (backups, player file); the reason was shown
};

// Applies every team's ITC camp data file in the data folder to the league.
RunResult runItc(Session& session, Report& report);

}  // namespace tarvik
