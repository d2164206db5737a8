#pragma once
// The commissioner's Positional Training Camp and Free Agent mini-camp runs:
// percentages by position code from a 128-byte camp data file.
#include "camps/camp_run.h"
#include "camps/session.h"
#include "league/report.h"

namespace tarvik {

// Applies every team's PTC camp data file in the data folder.
RunResult runPtc(Session& session, Report& report);

// Applies the league's FA camp data file to the free-agent pool.
RunResult runFa(Session& session, Report& report);

}  // namespace tarvik
