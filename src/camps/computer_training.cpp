/*
 * Chooses a player's camp percentages from his position for teams that sent no camp file, and
 * trains those teams. computerPercentages hands out steps of 5, first to the position's priority
 * ratings and then to the rest, using sweep and allAtMaximum. trainTeamsByComputer applies the
 * result to each occupied slot through CampRun::writePlayer.
 */
#include "camps/computer_training.h"

#include <vector>

namespace tarvik {

namespace {

struct PositionGroups {
    std::vector<Rating> priority;
    std::vector<Rating> remaining;
};

// Priority and remaining ratings per position code, in the order they get their steps.
const PositionGroups kGroups[kPositions] = {
    {{ST, IN, HA, DI}, {SP, AC, AG, EN}},  // QB
    {{ST, SP, HA}, {AC, AG, EN, IN, DI}},  // FB
    {{SP, HA, ST}, {AC, AG, EN, IN, DI}},  // HB
    {{HA, ST, AG}, {SP, AC, EN, IN, DI}},  // TE
    {{HA, SP, AG}, {AC, ST, EN, IN, DI}},  // WR
    {{HA, ST, AG}, {SP, AC, EN, IN, DI}},  // C
    {{ST, AG}, {SP, AC, HA, EN, IN, DI}},  // G
    {{ST, AC}, {SP, AG, HA, EN, IN, DI}},  // T
    {{AC, ST, AG}, {SP, HA, EN, IN, DI}},  // DE
    {{AG, ST}, {SP, AC, HA, EN, IN, DI}},  // DT
    {{SP, ST, HA, IN}, {AC, AG, EN, DI}},  // LB
    {{SP, AG, IN, HA}, {AC, ST, EN, DI}},  // CB
    {{SP, HA, AG, IN}, {AC, ST, EN, DI}},  // S
    {{ST, DI}, {SP, AC, AG, HA, EN, IN}},  // K
    {{ST, DI}, {SP, AC, AG, HA, EN, IN}},  // P
};

constexpr int kTargetTotal = 100;

// One sweep over a group; true when it raised anything.
bool sweep(const std::vector<Rating>& group, CampPercentages& pct, int& total, int maxCampPct) {
    bool raised = false;
    for (Rating r : group) {
        // A rating already at the maximum is passed over, and nothing rises once the total has
        // reached 100.
        if (pct[r] < maxCampPct && total < kTargetTotal) {
            pct[r] += 5;
            total += 5;
            raised = true;
        }
    }
    return raised;
}

bool allAtMaximum(const std::vector<Rating>& group, const CampPercentages& pct, int maxCampPct) {
    for (Rating r : group)
        if (pct[r] != maxCampPct) return false;
    return true;
}

}  // namespace

CampPercentages computerPercentages(int positionCode, int minCampPct, int maxCampPct) {
    CampPercentages pct;
    pct.fill(minCampPct == 0 ? 5 : minCampPct);
    // An unknown position code keeps only the starting values.
    if (positionCode < 0 || positionCode >= kPositions) return pct;
    int total = 0;
    for (int p : pct) total += p;
    const PositionGroups& groups = kGroups[positionCode];
    // Each pass also ends when a sweep raises nothing, so it ends for any limits.
    for (;;) {
        const bool raised = sweep(groups.priority, pct, total, maxCampPct);
        // Example, QB with limits 5 and 15: the start totals 8 × 5 = 40. Two priority sweeps bring
        // ST, IN, HA and DI to 15 (total 80) and stop, since all are at the maximum. Then one
        // sweep brings SP, AC, AG and EN to 10, for a total of 100.
        if (!raised || allAtMaximum(groups.priority, pct, maxCampPct) || total == kTargetTotal) break;
    }
    if (total < kTargetTotal) {
        for (;;) {
            const bool raised = sweep(groups.remaining, pct, total, maxCampPct);
            if (!raised || total == kTargetTotal) break;
        }
    }
    return pct;
}

void trainTeamsByComputer(CampRun& run) {
    League& league = run.league();
    const Session& session = run.session();
    for (int t = 1; t <= league.teamCount; ++t) {
        if (run.handled(t)) continue;
        // The team is counted and named before any of its players is written.
        run.countTeam();
        run.report().addLine("Computer handled camp for " + run.teamName(t));
        for (int s = 1; s <= kSlots; ++s) {
            PlayerRecord& player = league.player(t, s);
            if (!player.occupied()) continue;
            const CampPercentages pct =
                computerPercentages(player.positionCode, session.minCampPct, session.maxCampPct);
            // A failed write has stopped the run, so the teams after this one stay untrained.
            if (!run.writePlayer(player, t, trainedRatings(player, pct, ZeroRule::Reduce))) return;
        }
    }
}

}  // namespace tarvik
