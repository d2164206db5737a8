#pragma once
// Putting the league back as the backups of the last run hold it.
#include <string>

#include "camps/outcome.h"
#include "camps/session.h"
#include "league/report.h"

namespace tarvik {

struct RestoreStatuses {
    enum Status { Restored, Declined, Refused, Previewed };
};
// A refusal carries the text of its "Error" message.
using RestoreResult = Outcome<RestoreStatuses>;

// Shows which backups it will use and when they were made, asks Yes/No, then
// replaces the league file and the player file by them (each written beside
// its target first and renamed over it) and loads the league again. Refuses,
// changing nothing, when no league is loaded, a backup is missing, a run was
// killed while it made them, or they cannot belong to this league: they must
// load as a league of the same name, version and team count, each as long as
// the file it replaces (no run changes a file's length). With the preview
// option it checks the backups and says what it would do, but asks nothing
// and changes no file.
RestoreResult restoreLeague(Session& session, Report& report);

}  // namespace tarvik
