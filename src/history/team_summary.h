#pragma once
// What a run did to each team, in a few numbers: for the changes window
// (above its player table) and the web page of a run's results alike.
#include <string>
#include <vector>

#include "history/change_report.h"

namespace tarvik {

// How many of a team's players are named as its largest changes.
inline constexpr std::size_t kLargestChangesShown = 3;

// One player among a team's largest changes.
struct PlayerTotal {
    std::string playerName;  // UTF-8, without leading or trailing blanks ("Carter, James")
    int totalChange = 0;     // after - before, summed over the eight ratings; never 0
};

struct TeamSummary {
    int team = 0;            // the team's number; 0 for the FA pool
    std::string teamName;    // UTF-8, without leading or trailing blanks; "FA Pool" for the FA pool
    int playersTrained = 0;  // the team's rows in the report
    int pointsGained = 0;    // after - before over every rating that went up (>= 0)
    int pointsLost = 0;      // before - after over every rating that went down (>= 0)
    std::vector<PlayerTotal> largestChanges;  // up to kLargestChangesShown, largest first
};

// One summary per team that has a row in the report, in team order with
// the FA pool last. The largest changes are the players whose total change
// is largest by its absolute value, in the order trained among equals; a
// player whose ratings add up to no change is not among them.
std::vector<TeamSummary> teamSummaries(const ChangeReport& report);

// The summary of one team (0: the FA pool), or nullptr when the report has
// no row of it.
const TeamSummary* findTeamSummary(const std::vector<TeamSummary>& summaries, int team);

// A change as it is shown, its sign as text: "+3", "−2" (a minus sign,
// U+2212), "0". UTF-8.
std::string signedChangeText(int change);

// A rating as it is shown: "52 → 55" (U+2192) when it changed, "60" when
// not. UTF-8.
std::string ratingChangeText(int before, int after);

// A team's points gained and lost as they are shown: "+12 / −3". UTF-8.
std::string pointsText(const TeamSummary& summary);

// A team's largest changes as they are shown, largest first, separated by
// semicolons (names hold commas): "Carter, James +7; Young, Sam −3"; "" for
// none. UTF-8.
std::string largestChangesText(const TeamSummary& summary);

}  // namespace tarvik
