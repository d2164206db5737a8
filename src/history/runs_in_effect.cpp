/*
 * Marks which runs the current files still carry by walking a chain of file states backwards. From
 * a starting after-state, the newest finished run that is not a restore and left that state is
 * marked, and its before-state becomes the next state to match. The start is the newest run that
 * FileStatesNow accepts, or else the newest finished run.
 */
#include "history/runs_in_effect.h"

#include "history/run_commands.h"

namespace tarvik {

namespace {

struct FilePair {
    FileState league, player;
    bool operator==(const FilePair& other) const { return league == other.league && player == other.player; }
};

FilePair afterOf(const RunManifest& m) { return {m.leagueAfter, m.playerAfter}; }
FilePair beforeOf(const RunManifest& m) { return {m.leagueBefore, m.playerBefore}; }
bool finished(const RunManifest& m) { return m.outcome != RunOutcome::Running; }

}  // namespace

std::vector<bool> runsInEffect(const std::vector<Generation>& newestFirst, FileStatesNow& now) {
    std::vector<bool> inEffect(newestFirst.size(), false);
    const RunManifest* start = nullptr;
    for (const Generation& g : newestFirst)
        if (now.showAfter(g.manifest)) {
            start = &g.manifest;
            break;
        }
    for (const Generation& g : newestFirst)
        if (!start && finished(g.manifest)) start = &g.manifest;
    if (!start) return inEffect;
    FilePair state = afterOf(*start);
    for (bool found = true; found;) {
        found = false;
        // The newest run that left this state: an older one that left the
        // same was undone before the newer one ran again.
        for (std::size_t i = 0; i < newestFirst.size(); ++i) {
            const RunManifest& m = newestFirst[i].manifest;
            // Runs already marked are skipped, so each run is marked at most once and the walk
            // ends after at most one step per run, even when states repeat.
            if (inEffect[i] || !finished(m) || m.command == kRestoreCommand || !(afterOf(m) == state))
                continue;
            inEffect[i] = true;
            state = beforeOf(m);
            found = true;
            break;
        }
    }
    return inEffect;
}

}  // namespace tarvik
