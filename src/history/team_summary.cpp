/*
 * Builds one summary per team from a change report and formats those summaries as text. The first
 * pass groups rows in a map whose key puts team 0 last. For each team it counts players, adds up
 * the points gained and lost, and keeps a short ranked list of row pointers to the largest total
 * changes. The second pass turns those pointers into shown names and moves each summary out in map
 * order. The pointers point into report.rows, so the report must outlive the call only while
 * teamSummaries runs.
 */
#include "history/team_summary.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

namespace tarvik {

namespace {

constexpr const char* kMinusSign = "\xE2\x88\x92";  // U+2212

// Names are held as the game stores them: Latin-1, padded; shown as the CSV report shows them.
std::string shownName(std::string_view latin1) { return latin1ToUtf8(trimmed(std::string(latin1))); }

// Sums the signed change over every rating, so one rating up 3 and another down 3 gives a total of
// 0.
int totalChange(const PlayerChange& row) {
    int total = 0;
    for (int r = 0; r < kRatings; ++r) total += row.after[r] - row.before[r];
    return total;
}

}  // namespace

std::vector<TeamSummary> teamSummaries(const ChangeReport& report) {
    struct Team {
        TeamSummary summary;
        // The largest changes so far, largest first; a later player of the
        // same size goes after the earlier one. Names are made at the end:
        // the FA pool has tens of thousands of rows.
        std::vector<std::pair<int, const PlayerChange*>> largest;
    };
    // By team, the FA pool (team 0) last.
    auto place = [](int team) { return team == 0 ? std::numeric_limits<int>::max() : team; };
    std::map<int, Team> teams;
    for (const PlayerChange& row : report.rows) {
        // operator[] makes an empty Team for a team's first row; its playersTrained of 0 is what
        // lets the next lines set the number and name once, from that first row.
        Team& team = teams[place(row.team)];
        TeamSummary& summary = team.summary;
        if (summary.playersTrained == 0) {
            summary.team = row.team;
            summary.teamName = shownName(row.teamName.view());
        }
        ++summary.playersTrained;
        // Each rating's change goes by its sign to gained or lost, as an absolute value; a change
        // of 0 adds 0 to lost.
        for (int r = 0; r < kRatings; ++r) {
            const int change = row.after[r] - row.before[r];
            (change > 0 ? summary.pointsGained : summary.pointsLost) += std::abs(change);
        }
        const int total = totalChange(row);
        auto& largest = team.largest;
        // The new total goes before the first kept total whose absolute value is strictly smaller,
        // so an equal earlier one stays ahead; kept {+7, −3}, total −5: it goes between them.
        auto after = std::find_if(largest.begin(), largest.end(), [total](const auto& kept) {
            return std::abs(kept.first) < std::abs(total);
        });
        // With kLargestChangesShown 3, kept {7, 5, 4} and total −4, nothing is strictly smaller,
        // `after` is the end and the list is full, so the row is skipped.
        if (total == 0 || (after == largest.end() && largest.size() == kLargestChangesShown)) continue;
        largest.insert(after, {total, &row});
        // An insert into a full list pushes the smallest, the last one, out.
        if (largest.size() > kLargestChangesShown) largest.pop_back();
    }
    std::vector<TeamSummary> summaries;
    summaries.reserve(teams.size());
    for (auto& [at, team] : teams) {
        for (const auto& [total, row] : team.largest)
            team.summary.largestChanges.push_back({shownName(row->displayName.view()), total});
        summaries.push_back(std::move(team.summary));
    }
    return summaries;
}

const TeamSummary* findTeamSummary(const std::vector<TeamSummary>& summaries, int team) {
    for (const TeamSummary& summary : summaries)
        if (summary.team == team) return &summary;
    return nullptr;
}

std::string ratingChangeText(int before, int after) {
    // An unchanged rating shows only its value, with no arrow.
    if (before == after) return std::to_string(after);
    return std::to_string(before) + " \xE2\x86\x92 " + std::to_string(after);
}

std::string signedChangeText(int change) {
    if (change > 0) return "+" + std::to_string(change);
    if (change < 0) return kMinusSign + std::to_string(-static_cast<long>(change));
    return "0";
}

std::string pointsText(const TeamSummary& summary) {
    return "+" + std::to_string(summary.pointsGained) + " / " + kMinusSign +
           std::to_string(summary.pointsLost);
}

std::string largestChangesText(const TeamSummary& summary) {
    std::string text;
    for (const PlayerTotal& player : summary.largestChanges)
        text += (text.empty() ? "" : "; ") + player.playerName + " " + signedChangeText(player.totalChange);
    return text;
}

}  // namespace tarvik
