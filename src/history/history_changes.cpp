#include "history/history_changes.h"

#include "history/run_commands.h"
#include "history/run_history.h"
#include "league/file_io.h"

namespace tarvik {


std::optional<ChangeReport> lastRunChanges(const std::string& programFolder, const std::string& leaguePath) {
    const HistoryListing listing = listGenerations(programFolder, leaguePath);
    // Positions in the listing, which is in the order things happened.
    const std::vector<Generation>& runs = listing.generations;
    std::size_t at = 0;
    while (at < runs.size() && !isCampRun(runs[at].manifest.command)) ++at;
    if (at == runs.size()) return std::nullopt;
    const Generation* run = &runs[at];
    auto positionOf = [&runs](const std::string& id) {
        for (std::size_t i = 0; i < runs.size(); ++i)
            if (runs[i].manifest.id == id) return i;
        return runs.size();
    };
    const Generation* undoneBy = nullptr;
    for (std::size_t i = 0; i < at; ++i) {  // the restores after it
        const Generation& g = runs[i];
        if (g.manifest.command != kRestoreCommand || g.manifest.outcome != RunOutcome::Finished) continue;
        const std::string undone = restoredRunId(g.manifest);
        // A restore of it or of a run before it; one from the backups undid the run before it.
        if (undone.empty() || (positionOf(undone) >= at && positionOf(undone) < runs.size())) undoneBy = &g;
    }
    ChangeReport report;
    report.runName = runNameOf(run->manifest.command);
    Bytes csv;
    if (fileExists(run->changeReport()) && readFile(run->changeReport(), csv) &&
        !parseChangeReportCsv(std::string(csv.begin(), csv.end()), report))
        report.note = "Its change report in the history cannot be read.";
    if (undoneBy) {
        if (!report.note.empty()) report.note += " ";
        report.note += "This run was restored away: the restore of " + undoneBy->manifest.started +
                       " put the league back as it was before it.";
    }
    return report;
}

}  // namespace tarvik
