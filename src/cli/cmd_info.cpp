/*
 * Prints the loaded league's name, version, counts of teams and free agents, then one line per
 * team; it always exits 0.
 */
#include "cli/commands.h"
#include "league/league.h"
#include "league/paths.h"

namespace tarvik::cli {

int runInfo(Context& context) {
    const League& league = *context.session.league;
    std::ostream& out = context.out;
    out << "League: " << trimRight(league.leagueName) << '\n';
    out << "Version: " << league.leagueVersion << '\n';
    out << "Teams: " << league.teamCount << '\n';
    out << "Free agents: " << league.faCount() << '\n';
    // Rows 1 through teamCount are printed; row 0 of teamTable never is.
    for (int t = 1; t <= league.teamCount; ++t)
        out << twoDigits(t) << ' ' << league.teamTable[t].teamName << '\n';
    return kExitOk;
}

}  // namespace tarvik::cli
