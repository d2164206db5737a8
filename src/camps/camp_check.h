#pragma once
// The camp-file check: what the next runs would do with every file in the
// data folder, under the loaded league and the limits and options in force,
// seen before a run can apply, reject or delete anything. It reads each file
// once through the runs' own judging and changes, converts, deletes or
// creates nothing.
#include <array>
#include <string>
#include <vector>

#include "camps/camp_file_verdict.h"
#include "camps/session.h"

namespace tarvik {

// The per-team kinds, in the order the check shows them.
inline constexpr std::array<CampKind, 3> kTeamCampKinds = {CampKind::Itc, CampKind::Ptc, CampKind::TcUpdate};
inline constexpr std::array<const char*, 3> kTeamCampKindNames = {"ITC", "PTC", "TCUpdate"};

enum class CheckState {
    None,            // no file
    Ready,           // applied by the run
    ReadyConverted,  // applied after the ITC run converts it (1268 bytes)
    Rejected,        // refused by the min/max check
    WrongSize,       // skipped for its size
    Unreadable,      // cannot be read: the run says so and takes nothing
    NoRoster,        // a TCUpdate file of a team the league file holds no roster for
    DuplicateNames,  // several files whose names differ only in case: all taken
    SeveralFiles,    // several files for the team ("07" and "7x"): all taken
};

// How a state is to be shown: nothing to do, fine, look at it, will not be applied.
enum class CheckTone { Neutral, Good, Warning, Bad };

struct CheckCell {
    CheckState state = CheckState::None;
    CheckTone tone = CheckTone::Neutral;
    std::string text = "none";
    std::vector<CampFileVerdict> files;  // in the order the run takes them
};

// OwnersFileAgain: the owner's file, whose exact bytes a run still in effect
// has applied already.
enum class NextAction { OwnersFile, OwnersFileAgain, ComputerTraining, Nothing };

struct TeamCheck {
    int team = 0;
    std::string teamName;              // trimmed, UTF-8
    std::array<CheckCell, 3> cells;    // ITC, PTC, TCUpdate
    std::array<NextAction, 3> next{};  // what the next run of each kind does for the team
};

// A file no run would take up for a team of this league.
struct OtherFile {
    std::string name;
    std::string reason;
    // A name the runs take up and then skip (number 00 or above the team
    // count, a second FA file): it makes the check fail. Another league's
    // file does not.
    bool skippedByRun = false;
};

struct CampCheck {
    std::string error;       // why the check could not run; empty when it ran
    std::string leagueName;  // trimmed
    std::string dataFolder;
    int minCampPct = 0;
    int maxCampPct = 100;
    CampOptions options;
    std::vector<TeamCheck> teams;  // teams 1..teamCount
    CheckCell fa;
    std::vector<OtherFile> others;  // in name order

    bool ran() const { return error.empty(); }
    // Every camp file of this league would be applied: none rejected or skipped.
    bool allApplied() const;
};

// Whether a check may take the folder's names from a check a moment ago (an
// update for a changed limit or option) or must list the folder again (the
// user asked for the check).
enum class FolderNames { MayReuse, ListAgain };

// Checks the session's data folder. Without a league, or with a data folder
// that is missing or cannot be listed, `error` says why.
CampCheck checkCampFiles(const Session& session, FolderNames names = FolderNames::MayReuse);

// "Limits in force: MIN–MAX %" (an en dash): the limits the runs check
// against; "Limits not checked (Verify Camp Percentages is off)" while the
// runs check nothing.
std::string limitsInForceText(int minCampPct, int maxCampPct, bool verify);
// "MIN–MAX" (an en dash), as every text naming the limits shows them.
std::string limitsText(int minCampPct, int maxCampPct);

// "owner's file", "owner's file again", "computer training", "nothing".
const char* nextActionText(NextAction action);

// The check as a plain table: a heading, one line per team, the FA file, then
// the other files with their reasons.
std::vector<std::string> campCheckLines(const CampCheck& check);
// The same as CSV (one row per team, then the FA file and the other files;
// the last column names the files applied already).
std::string campCheckCsv(const CampCheck& check);

}  // namespace tarvik
