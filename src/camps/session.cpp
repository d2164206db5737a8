/*
 * Keeps one loaded league and decides when opening a path must read it again. openLeague and
 * openLoaded return AlreadyLoaded when holds() finds the same path with unchanged file
 * fingerprints. Otherwise load reads the league, passing the held lock if there is one, and
 * install swaps the result in. On failure install leaves the old league untouched.
 * takeFilesAsLoaded refreshes the stored fingerprints after the program's own writes, so
 * filesAsLoaded and holds then see the files as unchanged.
 */
#include "camps/session.h"

#include "league/league_loader.h"
#include "league/paths.h"

namespace tarvik {

// Both folders start as the same folder; setDataFolder later moves only the data folder.
Session::Session(std::string folder)
    : dataFolder(withTrailingSeparator(folder)), programFolder(withTrailingSeparator(folder)) {}

void Session::setDataFolder(const std::string& folder) { dataFolder = withTrailingSeparator(folder); }

std::string Session::currentLeagueStatus() const {
    return league ? "Current League: " + league->leagueName : std::string(kStartStatus);
}

bool Session::holds(const std::string& leagueFilePath) const {
    // Opening the same league again reads it again when its files changed.
    std::string why;
    // The paths are compared as plain strings, so another spelling of the same file reads the
    // league again.
    return league && leagueFilePath == league->leaguePath && filesAsLoaded(why);
}

bool Session::filesAsLoaded(std::string& why) const {
    why.clear();
    if (!league) return false;
    const struct {
        const std::string& path;
        const FileFingerprint& read;
    } files[] = {{league->leaguePath, league->leagueFileRead},
                 {league->playerFilePath, league->playerFileRead}};
    // The league file is checked before the player file, and the first one that is unreadable or
    // changed decides `why`.
    for (const auto& file : files) {
        FileFingerprint now;
        const IoResult state = fingerprintFile(file.path, now);
        if (!state) {
            why = nativePath(file.path) + " could not be read: " + state.error;
            return false;
        }
        if (now != file.read) {
            why = nativePath(file.path) + " has changed";
            return false;
        }
    }
    return true;
}

void Session::takeFilesAsLoaded() {
    if (!league) return;
    fingerprintFile(league->leaguePath, league->leagueFileRead);
    fingerprintFile(league->playerFilePath, league->playerFileRead);
}

OpenOutcome Session::openLeague(const std::string& leagueFilePath, Report& report) {
    if (holds(leagueFilePath)) return OpenOutcome::AlreadyLoaded;
    return load(leagueFilePath, report);
}

OpenOutcome Session::reloadLeague(Report& report) {
    if (!league) return {OpenOutcome::Failed, "No league is open."};
    return load(league->leaguePath, report);
}

OpenOutcome Session::openLoaded(const std::string& leagueFilePath, LoadResult result, Report& report) {
    if (holds(leagueFilePath)) return OpenOutcome::AlreadyLoaded;
    report.setStatus(kLoadingStatus);
    return install(std::move(result), report);
}

OpenOutcome Session::load(const std::string& leagueFilePath, Report& report) {
    report.setStatus(kLoadingStatus);
    return install(loadLeague(leagueFilePath, report, lock ? &*lock : nullptr), report);
}

OpenOutcome Session::install(LoadResult result, Report& report) {
    // The status goes back to the current league's, or to "Status" when none is loaded.
    if (!result.league) {
        report.setStatus(currentLeagueStatus());
        report.message(kErrorTitle, result.error);
        return {OpenOutcome::Failed, result.error};
    }
    // The owners' ITC percentages stay in their slots across loads.
    if (league) {
        // Percentages are copied by team and slot index over all kMaxTeams teams, not matched by
        // player, so a reordered roster keeps them by position.
        for (int t = 1; t <= kMaxTeams; ++t)
            for (int s = 1; s <= kSlots; ++s)
                result.league->player(t, s).campPct = league->player(t, s).campPct;
    }
    league = std::move(result.league);
    // Each successful load selects team 1 again.
    selectedTeam = 1;
    for (const std::string& line : result.lines) report.addLine(line);
    report.setStatus(currentLeagueStatus());
    report.addLine("Loaded " + league->leagueName);
    if (league->potentialsMasked) report.message(kWarningTitle, kMaskedWarningText);
    return OpenOutcome::Loaded;
}

ShownLimits applyFaCampPct(Session& session, int faCampPct) {
    ShownLimits shown;
    const int fa = faCampPct;
    session.faCampPct = fa;
    // With the maximum at 100: FA 50 sets the maximum and the shown maximum to 50. FA 5 shows 15
    // but sets the maximum to 5. FA 60 under a maximum of 40 changes nothing.
    if (fa > 5 && fa < session.maxCampPct) {
        session.maxCampPct = fa;
        shown.maxCampPct = fa;  // 10 is not one of the maximum list's items
    } else if (fa <= 5 && fa < session.maxCampPct) {
        // The list moves to its lowest item first (which sets that maximum),
        // then the maximum becomes the FA value.
        shown.maxCampPct = kLowestMaxCampPct;
        session.maxCampPct = fa;
    }
    if (fa < 40) {
        session.minCampPct = 0;
        shown.minCampPct = 0;
    }
    return shown;
}

}  // namespace tarvik
