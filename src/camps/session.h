#pragma once
// What one running program holds: the loaded league, the shell state, the
// commissioner options and the program folder. The GUI owns one; the
// command-line tool builds one per call.
#include <memory>
#include <optional>
#include <string>

#include "campfiles/position_camp_table.h"
#include "camps/outcome.h"
#include "history/change_report.h"
#include "history/run_history.h"
#include "league/league.h"
#include "league/league_loader.h"
#include "league/league_lock.h"
#include "league/report.h"

namespace tarvik {

// The commissioner options, as their check marks start.
struct CampOptions {
    bool verify = true;       // "&Verify Camp Percentages"
    bool computer = false;    // "&Computer Training Allowed"
    bool deleteFiles = true;  // "&Delete Processed Data Files"
    bool faZero = false;      // "FA stat reduction for 0%"
    bool preview = false;     // "Pre&view Runs (Change No Files)"
};

struct OpenStatuses {
    enum Status { Loaded, AlreadyLoaded, Failed };
};
// Opening a league; a failure carries the text of its "Error" message.
using OpenOutcome = Outcome<OpenStatuses>;

inline constexpr const char* kStartStatus = "Status";
inline constexpr const char* kErrorTitle = "Error";
inline constexpr const char* kWarningTitle = "Warning";
inline constexpr const char* kFinishedTitle = "Finished";

class Session {
public:
    explicit Session(std::string programFolder);

    std::unique_ptr<League> league;
    int selectedTeam = 1;
    int minCampPct = 0;
    int maxCampPct = 100;
    int faCampPct = 100;
    std::string dataFolder;     // always ends with a separator
    std::string programFolder;  // always ends with a separator
    CampOptions options;
    int keepRuns = kDefaultKeepRuns;  // generations kept per league in the run history (0: all)
    ChangeReport lastChanges;         // the players the last camp run trained
    // Why the last writing command's record in the run history could not be
    // completed ("" when it was): the command was done all the same.
    std::string historyProblem;
    PositionCampTable positionCampTable;  // shared by the PTC and FA forms, never cleared
    // The league's lock while a writing command holds it. tarvik-cli takes
    // it before it loads the league; the desktop program for each run.
    std::optional<LeagueLock> lock;

    bool hasLeague() const { return league != nullptr; }
    // The camp runs are allowed: a league is loaded and its potentials are not masked.
    bool runsAllowed() const { return league && !league->potentialsMasked; }

    // Opens a league as the "&Open..." command does. On failure the loaded
    // league stays exactly as it was and an "Error" message is shown.
    OpenOutcome openLeague(const std::string& leagueFilePath, Report& report);
    // Opens a league read beforehand (the desktop program reads the league
    // named at start while its window is built), as openLeague does.
    OpenOutcome openLoaded(const std::string& leagueFilePath, LoadResult result, Report& report);
    // Reads the loaded league's files again (after they were replaced).
    OpenOutcome reloadLeague(Report& report);
    // Whether the league file and the player file on disk are still those
    // the loaded league was read from; `why` says how they are not.
    bool filesAsLoaded(std::string& why) const;
    // After the program's own run changed them: the files as they are now
    // are those the loaded league stands for.
    void takeFilesAsLoaded();

    // "Current League: " and the league's 25-character name.
    std::string currentLeagueStatus() const;

    void setDataFolder(const std::string& folder);

    // The league at that path is the one open: opening it again reads nothing.
    bool holds(const std::string& leagueFilePath) const;

private:
    OpenOutcome load(const std::string& leagueFilePath, Report& report);
    OpenOutcome install(LoadResult result, Report& report);
};

// The lowest maximum camp percentage the program offers.
inline constexpr int kLowestMaxCampPct = 15;

// What the camp limit lists show after a change; an empty value keeps what
// the list shows. A value that is not one of the list's items shows none.
struct ShownLimits {
    std::optional<int> maxCampPct;
    std::optional<int> minCampPct;
};
// Applies a new FA camp % to the session's limits: a lower FA camp % lowers
// the maximum to it, and one below 40 puts the minimum back to 0. Says what
// the maximum and minimum lists must show afterwards; at 0 or 5 the maximum
// list shows the lowest maximum it offers, below the maximum now in force.
ShownLimits applyFaCampPct(Session& session, int faCampPct);

}  // namespace tarvik
