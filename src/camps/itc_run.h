#pragma once
// The commissioner's Individual Training Camp run.
#include "camps/camp_run.h"
#include "camps/session.h"
#include "league/report.h"

namespace tarvik {

// Applies every team's ITC camp data file in the data folder to the league.
RunResult runItc(Session& session, Report& report);

}  // namespace tarvik
