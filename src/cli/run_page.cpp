/*
 * Checks the history command's --team option and writes a run's change report as a web page. The
 * run's stored CSV report is read and parsed, checked against the requested team, given the
 * league's note for that run, headed with the league and run details, and written to the requested
 * page path.
 */
#include "cli/run_page.h"

#include "cli/report_file.h"
#include "history/change_report_html.h"
#include "history/history_changes.h"
#include "history/run_commands.h"
#include "history/run_league_name.h"
#include "history/run_time.h"
#include "history/team_summary.h"
#include "league/file_writes.h"

namespace tarvik::cli {

std::string runPageOptionProblem(const Options& options) {
    // An empty string means no problem: --team is refused only when no web page was asked for.
    if (!options.has(Option::Team) || options.runPage) return "";
    return optionEntry(Option::Team).flag +
           (" works with history only with " + optionSynopsis(Option::Html)) +
           ": the web page of that team's players";
}

int writeRunPage(Context& context, const Generation& run) {
    // Expects options.runPage to be set; each failure below exits 1 before the page is written.
    const std::string& page = *context.options.runPage;
    const std::string& id = run.manifest.id;
    if (!fileExists(run.changeReport()))
        return context.fail(writeProblem(kRunPageWhat, page, keptNoChangeReportText(id)));
    Bytes csv;
    ChangeReport report;
    const IoResult read = readRegularFile(run.changeReport(), kMaxChangeReportSize, csv);
    if (!read) return context.fail(writeProblem(kRunPageWhat, page, read.error));
    if (!parseChangeReportCsv(std::string(csv.begin(), csv.end()), report))
        return context.fail(writeProblem(
            kRunPageWhat, page, "the change report of the run " + id + " in the history cannot be read"));
    const std::optional<int> team = context.options.team;
    // A team with no trained player in the report fails here, before any page is made.
    if (team && !findTeamSummary(teamSummaries(report), *team))
        return context.fail("the run " + id + " trained no player of team " + std::to_string(*team));
    // A camp run of this league whose changes the files no longer hold says so.
    for (const CampRunEntry& entry :
         campRunsOf(context.session.programFolder, leagueArgument(context.options)).runs)
        if (entry.generation.manifest.id == id) report.note = campRunChanges(entry).note;
    RunPageHeading heading;
    heading.leagueName = runLeagueName(leagueArgument(context.options), run);
    heading.runName = shownValue(runNameOf(run.manifest.command));
    heading.command = shownValue(run.manifest.command);
    heading.timeText = shownValue(localRunTime(run.manifest.started));
    const std::string html = changeReportHtml(report, heading, team);
    const IoResult written = writeDataFile(page, Bytes(html.begin(), html.end()), LongerFile::Cut);
    if (!written) return context.fail(writeProblem(kRunPageWhat, page, written.error));
    return kExitOk;
}

}  // namespace tarvik::cli
