/*
 * Lists every player whose actual rating is above its potential, going through each team's roster
 * slots in order and then the free-agent pool. verifyRatings drives the walk and keeps a running
 * counter. verificationProgress turns that counter into a bar value and a percent against
 * verificationMaximum. checkPlayer appends one text line for each offending rating, in a fixed
 * rating order. When nothing is found, the single all-fine line is returned instead.
 */
#include "camps/ratings_verification.h"

#include <algorithm>
#include <string_view>

#include "history/change_report.h"

namespace tarvik {

namespace {

// Ratings in the order they are checked: ST, SP, AC, AG, HA, EN, IN, DI.
constexpr Rating kCheckOrder[kRatings] = {ST, SP, AC, AG, HA, EN, IN, DI};

// One line per rating above its potential, each built in one buffer: the
// check runs over every player of the league.
void checkPlayer(const PlayerRecord& player, std::string_view owner, std::vector<std::string>& lines) {
    std::string_view name;  // trimmed at the first finding: most players have none
    for (Rating rating : kCheckOrder) {
        const int i = kFileIndex[rating];
        // Equal ratings pass: only an actual strictly above its potential counts as a finding.
        if (player.potential[i] >= player.actual[i]) continue;
        if (name.empty()) {
            name = player.displayName.view();
            while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        }
        const std::string_view ratingName = kRatingNames[rating];
        std::string& line = lines.emplace_back();
        line.reserve(name.size() + owner.size() + 2 * ratingName.size() + 33);
        line.append(name).append(", ").append(owner).append("  Actual ").append(ratingName);
        line.append(" higher than Potential ").append(ratingName);
    }
}

}  // namespace

int verificationMaximum(const League& league) {
    // A positive header count is used as the maximum as it stands. Otherwise the computed count is
    // used, kept at least 1 so the percent division never divides by zero.
    if (league.headerCount16 > 0) return league.headerCount16;
    return std::max(1, league.teamCount * kSlots + league.faCount());
}

VerificationProgress verificationProgress(const League& league, int counter) {
    const int maximum = verificationMaximum(league);
    const int value = std::min(counter, maximum);
    // The 64-bit product avoids int overflow. The percent is capped, so a counter past the maximum
    // still shows 100%. For example, counter 50 of maximum 200 gives 25%.
    const long long percent = std::min<long long>(100, 100LL * counter / maximum);
    return {maximum, value, std::to_string(percent) + "%"};
}

std::vector<std::string> verifyRatings(const League& league,
                                       const std::function<void(const VerificationProgress&)>& progress) {
    std::vector<std::string> lines;
    int counter = 0;
    auto tick = [&] {
        ++counter;
        if (progress) progress(verificationProgress(league, counter));
    };
    for (int t = 1; t <= league.teamCount; ++t) {
        const std::string owner = trimRight(league.teamTable[t].teamName);
        for (int s = 1; s <= kSlots; ++s) {
            // Ticks for empty slots too, so the counter reaches teamCount times kSlots before the
            // pool starts.
            tick();
            const PlayerRecord& player = league.player(t, s);
            if (player.occupied()) checkPlayer(player, owner, lines);
        }
    }
    for (const PlayerRecord& player : league.faPool) {
        tick();
        if (player.occupied()) checkPlayer(player, kFaPoolOwner, lines);
    }
    if (lines.empty()) lines.push_back(kAllRatingsFineText);
    return lines;
}

}  // namespace tarvik
