/*
 * Picks the league's name for a run from three sources in turn: the league as it loads now, then
 * the header of the run's copy of the league file, then the league file's base name. A blank name
 * at one source falls through to the next.
 */
#include "history/run_league_name.h"

#include "league/league_format.h"
#include "league/league_loader.h"
#include "league/league_paths.h"

namespace tarvik {

std::string runLeagueName(const std::string& leaguePath, const Generation& run) {
    RecordingReport quiet;
    const LoadResult loaded = loadLeague(leaguePath, quiet);
    if (loaded.league && !trimmed(loaded.league->leagueName).empty())
        return trimmed(loaded.league->leagueName);
    // The copy has no player file beside it: its header alone.
    Bytes header;
    if (readRegularFileHead(run.leagueCopy(), kLeagueHeaderSize, header)) {
        const std::string name = trimmed(leagueNameInHeader(header).value_or(""));
        if (!name.empty()) return name;
    }
    return lastComponent(leagueBaseOf(leaguePath));
}

}  // namespace tarvik
