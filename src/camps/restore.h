#pragma once
// Putting the league back as the backups of the last run hold it.
#include <string>

#include "camps/itc_run.h"
#include "camps/session.h"
#include "league/report.h"

namespace tarvik {

enum class RestoreResult { Restored, Declined, Refused };

// Shows which backups it will use and when they were made, asks Yes/No, then
// replaces the league file and the player file by them (each written beside
// its target first and renamed over it) and loads the league again. Refuses,
// changing nothing, when a backup is missing or cannot belong to this league.
RestoreResult restoreLeague(Session& session, Report& report);

}  // namespace tarvik
