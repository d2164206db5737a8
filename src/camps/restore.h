#pragma once
// Putting the league back as it was before a run: from the run history, or,
// while the history holds no run of any league of this file name (backups
// made before there was a history), from the backups of the last run.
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

inline constexpr const char* kRestoreTitle = "Restore League";

struct RestoreRequest {
    std::string leaguePath;   // empty: the loaded league
    std::string runId;        // empty: the newest run of this league
    bool force = false;       // Yes given beforehand to a warning (tarvik-cli --force)
    bool askWarnings = true;  // false: a warning is refused unless `force`, never asked
};

// Restores the league from the run history, holding the league's lock. It
// needs only the chosen generation, not the league: the current files may be
// damaged, short or gone. Refuses (an "Error" box) a run that is not there
// or whose copies are not as recorded. A run made on another league file, or
// a restore that would lose later work (another run since, or files changed
// outside the program), is asked about (Yes/No) unless `force` says Yes. The
// restore is itself kept as a generation; a loaded league is loaded again.
// With the preview option it checks everything and says what it would do,
// asking nothing and changing no file. Without any run of a league of this
// file name in the history it restores from the backups instead (below).
RestoreResult restoreLeague(Session& session, Report& report, const RestoreRequest& request = {});

// Shows which backups it will use and when they were made, asks Yes/No, then
// replaces the league file and the player file by them (each written beside
// its target first and renamed over it) and loads the league again. Refuses,
// changing nothing, when no league is loaded, a backup is missing, a run was
// killed while it made them, or they cannot belong to this league: they must
// load as a league of the same name, version and team count, each as long as
// the file it replaces (no run changes a file's length). With the preview
// option it checks the backups and says what it would do, but asks nothing
// and changes no file.
RestoreResult restoreFromBackups(Session& session, Report& report);

}  // namespace tarvik
