#include "camps/session.h"

#include "league/league_loader.h"
#include "league/paths.h"

namespace tarvik {

Session::Session(std::string folder)
    : dataFolder(withTrailingSeparator(folder)), programFolder(withTrailingSeparator(folder)) {}

void Session::setDataFolder(const std::string& folder) { dataFolder = withTrailingSeparator(folder); }

std::string Session::currentLeagueStatus() const {
    return league ? "Current League: " + league->leagueName : std::string(kStartStatus);
}

OpenOutcome Session::openLeague(const std::string& leagueFilePath, Report& report) {
    if (league && leagueFilePath == league->leaguePath) return OpenOutcome::AlreadyLoaded;
    return load(leagueFilePath, report);
}

OpenOutcome Session::reloadLeague(Report& report) {
    if (!league) return OpenOutcome::Failed;
    return load(league->leaguePath, report);
}

OpenOutcome Session::load(const std::string& leagueFilePath, Report& report) {
    report.setStatus(kLoadingStatus);
    LoadResult result = loadLeague(leagueFilePath, report);
    if (!result.league) {
        report.setStatus(currentLeagueStatus());
        report.message(kErrorTitle, result.error);
        return OpenOutcome::Failed;
    }
    // The owners' ITC percentages stay in their slots across loads.
    if (league) {
        for (int t = 1; t <= kMaxTeams; ++t)
            for (int s = 1; s <= kSlots; ++s)
                result.league->player(t, s).campPct = league->player(t, s).campPct;
    }
    league = std::move(result.league);
    selectedTeam = 1;
    for (const std::string& line : result.lines) report.addLine(line);
    report.setStatus(currentLeagueStatus());
    report.addLine("Loaded " + league->leagueName);
    if (league->potentialsMasked) report.message(kWarningTitle, kMaskedWarningText);
    return OpenOutcome::Loaded;
}

int maxCampPctOfIndex(int index) { return index * 5 + 15; }
int minCampPctOfIndex(int index) { return index * 5; }
int faCampPctOfIndex(int index) { return index * 5; }

LimitsView applyFaCampPct(Session& session, int combo4Index, int currentCombo2Index,
                          int currentCombo3Index) {
    LimitsView view{currentCombo2Index, currentCombo3Index};
    const int fa = faCampPctOfIndex(combo4Index);
    session.faCampPct = fa;
    if (fa > 5 && fa < session.maxCampPct) {
        session.maxCampPct = fa;
        view.combo2Index = fa >= 15 ? (fa - 15) / 5 : -1;  // 10 is not one of its items
    } else if (fa <= 5 && fa < session.maxCampPct) {
        // Combo2 moves to "15" first (its handler sets 15), then the maximum becomes the FA value.
        view.combo2Index = 0;
        session.maxCampPct = fa;
    }
    if (fa < 40) {
        session.minCampPct = 0;
        view.combo3Index = 0;
    }
    return view;
}

}  // namespace tarvik
