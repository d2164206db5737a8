#include "cli/commands.h"
#include "cli/report_file.h"
#include "cli/run_page.h"
#include "history/player_history.h"
#include "history/run_history.h"
#include "history/undone_run.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik::cli {

namespace {

// The line of the run at `index` of a league's runs, newest first: a restore
// names the run it undid by its time as these lines show it.
std::string historyLine(const std::vector<Generation>& newestFirst, std::size_t index) {
    const RunManifest& m = newestFirst[index].manifest;
    const auto asRecorded = [](const std::string& utc) { return utc; };
    return m.id + "  " + m.started + "  " + listedCommand(newestFirst, index, asRecorded) + "  " +
           runOutcomeName(m.outcome) + "  " + std::to_string(m.playersChanged) + " players changed";
}

// The line of one run, among its league's runs when they hold it.
std::string historyLine(const Generation& run, const std::vector<Generation>& leagueRuns) {
    for (std::size_t i = 0; i < leagueRuns.size(); ++i)
        if (leagueRuns[i].manifest.id == run.manifest.id) return historyLine(leagueRuns, i);
    return historyLine({run}, 0);
}

// The camp files a run read, as the history keeps them: one line each.
std::string campFileLine(const CampFileRecord& record) {
    const char* use = record.use == CampFileUse::Deleted   ? "applied and deleted by the run"
                      : record.use == CampFileUse::Applied ? "applied"
                                                           : "read, not applied";
    return "  camp file " + shownValue(record.name) + "  " + std::to_string(record.state.size) + " bytes  " +
           use + "  SHA-256 " + record.state.sha256;
}

// The runs that trained one player as CSV on standard output, oldest first;
// what could not be read, and a player no run trained, on standard error.
int printPlayerHistory(Context& context) {
    const Options& options = context.options;
    for (Option other : {Option::Run, Option::Report, Option::Html}) {
        if (!options.has(other)) continue;
        return usageError(context.err, std::string(optionEntry(Option::Player).flag) +
                                           " does not work with " + optionEntry(other).flag);
    }
    const PlayerHistory history =
        playerHistory(context.session.programFolder, leagueArgument(options), *options.playerNumber);
    for (const std::string& problem : history.problems) context.err << "tarvik-cli: " << problem << '\n';
    context.out << playerHistoryCsv(history);
    if (history.runs.empty()) context.err << "tarvik-cli: " << noRunsText(history) << '\n';
    return kExitOk;
}

}  // namespace

// One line per run of this league, newest first; with --run only that run,
// and with --report its change report written to a file, with --html its
// web page; with --player the runs that trained that player, as CSV.
int runHistory(Context& context) {
    if (context.options.playerNumber) return printPlayerHistory(context);
    if (const std::string problem = runPageOptionProblem(context.options); !problem.empty())
        return context.fail(problem);
    const std::string path = leagueArgument(context.options);
    const std::string& programFolder = context.session.programFolder;
    if (!context.options.runId) {
        const HistoryListing listing = listGenerations(programFolder, path);
        for (const std::string& damaged : listing.damaged) context.report.message(kWarningTitle, damaged);
        for (std::size_t i = 0; i < listing.generations.size(); ++i)
            context.out << historyLine(listing.generations, i) << '\n';
        for (Option write : {Option::Report, Option::Html})
            if (context.options.has(write))
                return context.fail(std::string(optionEntry(write).flag) + " needs " +
                                    optionSynopsis(Option::Run) + ": the run whose changes to write");
        return kExitOk;
    }
    // The report must not replace the league's own files, as with a run's --report.
    if (context.options.reportCsv) {
        const std::string problem =
            requestedPathProblem(context, *context.options.reportCsv, kChangeReportWhat);
        if (!problem.empty()) return context.fail(problem);
    }
    if (context.options.runPage) {
        const std::string problem = requestedPathProblem(context, *context.options.runPage, kRunPageWhat);
        if (!problem.empty()) return context.fail(problem);
    }
    std::string error;
    const std::optional<Generation> generation = readGeneration(programFolder, *context.options.runId, error);
    if (!generation) return context.fail(error);
    context.out << historyLine(*generation, listGenerations(programFolder, path).generations) << '\n';
    for (const CampFileRecord& record : generation->manifest.campFiles)
        context.out << campFileLine(record) << '\n';
    if (context.options.reportCsv) {
        // Copied a block at a time: a long run's report may be larger than the memory at hand.
        const std::string& report = *context.options.reportCsv;
        const IoResult copied = fileExists(generation->changeReport())
                                    ? copyToDataFile(generation->changeReport(), report)
                                    : IoResult::failure(keptNoChangeReportText(generation->manifest.id));
        if (!copied) return context.fail(reportWriteProblem(report, copied.error));
    }
    if (context.options.runPage) return writeRunPage(context, *generation);
    return kExitOk;
}

}  // namespace tarvik::cli
