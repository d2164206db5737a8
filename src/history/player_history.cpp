/*
 * Collects one player's rows from every camp run of a league's history. playerHistory lists the
 * generations, walks them oldest first and has addRunsOf read each camp run's change report,
 * keeping the rows with the player's number and noting each report that is missing, unreadable or
 * damaged; playerHistoryCsv then writes the kept rows with their run's id, local start time and
 * name, and noRunsText words the result when none were kept.
 */
#include "history/player_history.h"

#include "history/run_commands.h"
#include "history/run_history.h"
#include "history/run_time.h"
#include "league/file_io.h"

namespace tarvik {

namespace {

std::string reportProblem(const std::string& runId, const std::string& why) {
    return "The change report of the run " + runId + " cannot be read: " + why + ".";
}

// Adds the run's rows of the player to the history, or says why its report
// cannot be read.
void addRunsOf(const Generation& run, PlayerHistory& history) {
    const std::string& id = run.manifest.id;
    const std::string path = run.changeReport();
    if (!fileExists(path)) {
        // A run killed before it ended keeps none; the copies still undo it.
        history.problems.push_back(reportProblem(id, run.manifest.outcome == RunOutcome::Running
                                                         ? "the run did not end, and kept none"
                                                         : "it is missing"));
        return;
    }
    Bytes bytes;
    if (const IoResult read = readRegularFile(path, kMaxChangeReportSize, bytes); !read) {
        history.problems.push_back(reportProblem(id, read.error));
        return;
    }
    ChangeReport report;
    if (!parseChangeReportCsv(std::string(bytes.begin(), bytes.end()), report)) {
        history.problems.push_back(reportProblem(id, "it is damaged"));
        return;
    }
    // An empty report counts as numbered; a report counts as unnumbered only when every row has
    // player number 0, so one numbered row is enough.
    bool numbered = report.rows.empty();
    for (const PlayerChange& row : report.rows) {
        numbered = numbered || row.playerNumber != 0;
        if (row.playerNumber == history.playerNumber)
            history.runs.push_back({id, run.manifest.started, runNameOf(run.manifest.command), row});
    }
    if (!numbered) ++history.unnumberedReports;
}

}  // namespace

PlayerHistory playerHistory(const std::string& programFolder, const std::string& leaguePath,
                            int playerNumber) {
    PlayerHistory history;
    history.playerNumber = playerNumber;
    const HistoryListing listing = listGenerations(programFolder, leaguePath);
    // Damaged generations are reported even when the player number is out of range and no report
    // is read.
    history.problems = listing.damaged;
    if (playerNumber < 1 || playerNumber > kMaxPlayerNumber) return history;
    // The listing is newest first; the history reads from the first run on.
    for (auto run = listing.generations.rbegin(); run != listing.generations.rend(); ++run)
        if (isCampRun(run->manifest.command)) addRunsOf(*run, history);
    return history;
}

std::string playerHistoryCsv(const PlayerHistory& history) {
    std::string csv = std::string("Run ID,Started,Run,") + changeReportColumns() + kCsvLineEnd;
    for (const PlayerRun& run : history.runs) {
        // Each row writes its three run fields in the header's order, each quoted, before the
        // change report's row.
        appendQuoted(csv, run.runId);
        csv += ',';
        appendQuoted(csv, localRunTime(run.started));
        csv += ',';
        appendQuoted(csv, run.runName);
        csv += ',';
        appendChangeRow(csv, run.change);
        csv += kCsvLineEnd;
    }
    return csv;
}

std::string noRunsText(const PlayerHistory& history) {
    std::string text = "No run in the history trained player " + std::to_string(history.playerNumber);
    // With 2 such reports and player 1234 this gives "No run in the history trained player 1234 (2
    // older change reports do not record player numbers)."
    if (history.unnumberedReports == 1)
        text += " (1 older change report does not record player numbers)";
    else if (history.unnumberedReports > 1)
        text += " (" + std::to_string(history.unnumberedReports) +
                " older change reports do not record player numbers)";
    return text + ".";
}

}  // namespace tarvik
