#pragma once
// Putting the league back as it was before a run: from the run history, or,
// while the history holds no run of any league of this file name (backups
// made before there was a history), from the backups of the last run.
//
// A restore is planned once (planRestore: which run or backup pair, what it
// warns of, what it writes where), shown and asked about, then carried out
// (applyRestore), all under the league's lock.
#include <optional>
#include <string>

#include "camps/outcome.h"
#include "camps/session.h"
#include "history/history_restore.h"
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
    bool askPlan = true;      // false: what it does is said, not asked (tarvik-cli: running it is the Yes)
};

// Whether a restore of this league takes the `.tbf` backups: only while the
// history holds no run of any league of its file name (once it does, a
// backup pair may be another copy's and is never taken).
bool restoresFromBackups(const Session& session, const std::string& leaguePath);

enum class RestoreSource { History, Backups };

// What a restore would do, decided once.
struct RestorePlan {
    RestoreSource source = RestoreSource::History;
    std::string leaguePath;      // the league file as the user names it
    std::string warning;         // what a Yes must be given for ("" for none)
    std::string previewText;     // what a preview says it would do
    std::string question;        // the Yes/No question before it is done
    std::string statement;       // what it does, said where nothing is asked
    HistoryRestorePlan history;  // from the history: the run, its copies, the targets
    std::string leagueBackup;    // from the backups: the pair,
    std::string playerBackup;
    Bytes leagueBackupBytes;  // as read and checked,
    Bytes playerBackupBytes;
    std::string leagueTarget;  // and the files they replace
    std::string playerTarget;
    std::string historyOptions;  // how the restore is recorded in the history
};

struct RestorePlanResult {
    std::optional<RestorePlan> plan;  // none: refused
    std::string refusal;              // the "Error" text when refused
};

// Checks everything a restore needs and reads what it would put back;
// changes no file. The caller holds the league's lock.
RestorePlanResult planRestore(const Session& session, const RestoreRequest& request);

// Carries a plan out: the restore kept as a generation of its own first (so
// a second restore undoes it), both files replaced together, the generation
// finished with the player records the restore changed (or dropped when
// nothing changed), the loaded league read again and the closing box. The
// caller holds the league's lock.
RestoreResult applyRestore(Session& session, Report& report, const RestorePlan& plan);

// The whole restore as the window and tarvik-cli run it: the lock, the
// plan, a warning asked about (Yes/No) unless `force` says Yes, the plan
// shown and asked about, then applied. With the preview option it checks
// everything and says what it would do, asking nothing and changing no file.
// It needs only the chosen generation, not the league: the current files may
// be damaged, short or gone. The backups are refused, changing nothing, when
// no league is loaded, a backup is missing, a run was killed while it made
// them, or they cannot belong to this league (they must load as a league of
// the same name, version and team count, each as long as the file it
// replaces: no run changes a file's length).
RestoreResult restoreLeague(Session& session, Report& report, const RestoreRequest& request = {});

}  // namespace tarvik
