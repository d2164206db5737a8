/*
 * Reads a league's camp runs from the run history and turns each into something to show.
 * campRunsOf takes the listing newest first, keeps only camp runs, marks whether each is still in
 * effect and, for each that is not, looks for the restore that undid it; campRunTitle and
 * campRunChanges build a one-line title and a change report from an entry, and lastRunChanges does
 * both for the newest run. hasCampRuns answers from the manifests alone, unordered.
 */
#include "history/history_changes.h"

#include "history/run_commands.h"
#include "history/run_time.h"
#include "history/runs_in_effect.h"
#include "league/file_io.h"
#include "league/file_system.h"

namespace tarvik {

CampRunList campRunsOf(const std::string& programFolder, const std::string& leaguePath) {
    // One FileStatesNow serves both the listing's order and runsInEffect; it caches each file's
    // state by path, so both see the same state.
    FileStatesNow now;
    HistoryListing listing = listGenerations(programFolder, leaguePath, now);
    const std::vector<bool> inEffect = runsInEffect(listing.generations, now);
    CampRunList list;
    list.damaged = std::move(listing.damaged);
    const std::vector<Generation>& all = listing.generations;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!isCampRun(all[i].manifest.command)) continue;
        CampRunEntry entry{all[i], inEffect[i], {}};
        if (!entry.inEffect) {
            // The oldest restore after it that went back to its "before" or earlier.
            for (std::size_t r = i; r-- > 0;) {
                const RunManifest& m = all[r].manifest;
                // A restore counts only when it finished and left both files exactly as this run
                // found them.
                if (m.command == kRestoreCommand && m.outcome == RunOutcome::Finished &&
                    m.leagueAfter == all[i].manifest.leagueBefore &&
                    m.playerAfter == all[i].manifest.playerBefore) {
                    entry.restoredBy = m.started;
                    break;
                }
            }
        }
        list.runs.push_back(std::move(entry));
    }
    return list;
}

bool hasCampRuns(const std::string& programFolder, const std::string& leaguePath) {
    for (const Generation& generation : leagueGenerationsInAnyOrder(programFolder, leaguePath).generations)
        if (isCampRun(generation.manifest.command)) return true;
    return false;
}

std::string campRunTitle(const CampRunEntry& run) {
    const RunManifest& m = run.generation.manifest;
    // Exactly one player takes the singular; 0 reads "0 players changed".
    std::string title = localRunTime(m.started) + "  " + runNameOf(m.command) + "  " +
                        std::to_string(m.playersChanged) + (m.playersChanged == 1 ? " player" : " players") +
                        " changed";
    if (m.outcome == RunOutcome::Stopped) title += "  (stopped)";
    if (!run.inEffect) title += "  (restored away)";
    return title;
}

ChangeReport campRunChanges(const CampRunEntry& run) {
    ChangeReport report;
    report.runName = runNameOf(run.generation.manifest.command);
    const std::string path = run.generation.changeReport();
    Bytes csv;
    // A missing report and one that cannot be read or parsed get different notes.
    if (!fileExists(path))
        report.note = "The history kept no change report of this run.";
    else if (!readRegularFile(path, kMaxChangeReportSize, csv) ||
             !parseChangeReportCsv(std::string(csv.begin(), csv.end()), report))
        report.note = "Its change report in the history cannot be read.";
    if (!run.inEffect) {
        // The restore sentence follows any earlier note after one space, so both can show at once.
        if (!report.note.empty()) report.note += " ";
        report.note += run.restoredBy.empty()
                           ? "This run was restored away: the league's files no longer hold its changes."
                           : "This run was restored away: the restore of " + localRunTime(run.restoredBy) +
                                 " put the league back as it was before it.";
    }
    return report;
}

std::optional<ChangeReport> lastRunChanges(const std::string& programFolder, const std::string& leaguePath) {
    const CampRunList list = campRunsOf(programFolder, leaguePath);
    // The runs are newest first, so the front is the latest camp run, whether or not it is still
    // in effect.
    if (list.runs.empty()) return std::nullopt;
    return campRunChanges(list.runs.front());
}

}  // namespace tarvik
