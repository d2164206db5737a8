#pragma once
// What one running program holds: the loaded league, the shell state, the
// commissioner options and the program folder. The GUI owns one; the
// command-line tool builds one per call.
#include <memory>
#include <string>

#include "campfiles/position_camp_table.h"
#include "camps/change_report.h"
#include "league/league.h"
#include "league/report.h"

namespace tarvik {

// The commissioner options, as their check marks start.
struct CampOptions {
    bool verify = true;        // "&Verify Camp Percentages"
    bool computer = false;     // "&Computer Training Allowed"
    bool deleteFiles = true;   // "&Delete Processed Data Files"
    bool faZero = false;       // "FA stat reduction for 0%"
    bool preview = false;      // "Pre&view Runs (Change No Files)"
};

enum class OpenOutcome { Loaded, AlreadyLoaded, Failed };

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
    ChangeReport lastChanges;  // the players the last camp run trained
    PositionCampTable positionCampTable;  // shared by the PTC and FA forms, never cleared

    bool hasLeague() const { return league != nullptr; }
    // The camp runs are allowed: a league is loaded and its potentials are not masked.
    bool runsAllowed() const { return league && !league->potentialsMasked; }

    // Opens a league as the "&Open..." command does. On failure the loaded
    // league stays exactly as it was and an "Error" message is shown.
    OpenOutcome openLeague(const std::string& leagueFilePath, Report& report);
    // Reads the loaded league's files again (after they were replaced).
    OpenOutcome reloadLeague(Report& report);

    // "Current League: " and the league's 25-character name.
    std::string currentLeagueStatus() const;

    void setDataFolder(const std::string& folder);

private:
    OpenOutcome load(const std::string& leagueFilePath, Report& report);
};

// The main window's camp limits. Index rules of the three lists and the
// FA camp % rule, kept here so both faces agree.
struct LimitsView {
    int combo2Index;  // -1: no item selected
    int combo3Index;
};
int maxCampPctOfIndex(int index);   // Combo2: 15..100
int minCampPctOfIndex(int index);   // Combo3: 0, 5, 10
int faCampPctOfIndex(int index);    // Combo4: 0..100
// Applies a new FA camp % (Combo4 index) to the session's limits and says
// what Combo2 and Combo3 must show afterwards.
LimitsView applyFaCampPct(Session& session, int combo4Index, int currentCombo2Index,
                          int currentCombo3Index);

}  // namespace tarvik
