#include "cli/commands.h"
#include "cli/report_file.h"
#include "history/run_history.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik::cli {

namespace {

std::string historyLine(const RunManifest& m) {
    return m.id + "  " + m.started + "  " + shownValue(m.command) + "  " + runOutcomeName(m.outcome) + "  " +
           std::to_string(m.playersChanged) + " players changed";
}

// The camp files a run read, as the history keeps them: one line each.
std::string campFileLine(const CampFileRecord& record) {
    const char* use = record.use == CampFileUse::Deleted   ? "applied and deleted by the run"
                      : record.use == CampFileUse::Applied ? "applied"
                                                           : "read, not applied";
    return "  camp file " + shownValue(record.name) + "  " + std::to_string(record.state.size) + " bytes  " +
           use + "  SHA-256 " + record.state.sha256;
}

}  // namespace

// One line per run of this league, newest first; with --run only that run,
// and with --report its change report written to a file.
int runHistory(Context& context) {
    const std::string path = leagueArgument(context.options);
    const std::string& programFolder = context.session.programFolder;
    if (!context.options.runId) {
        const HistoryListing listing = listGenerations(programFolder, path);
        for (const std::string& damaged : listing.damaged) context.report.message(kWarningTitle, damaged);
        for (const Generation& generation : listing.generations)
            context.out << historyLine(generation.manifest) << '\n';
        if (context.options.reportCsv)
            return context.fail(std::string(optionEntry(Option::Report).flag) + " needs " +
                                optionSynopsis(Option::Run) + ": the run whose changes to write");
        return kExitOk;
    }
    // The report must not replace the league's own files, as with a run's --report.
    if (context.options.reportCsv) {
        const std::string problem =
            requestedPathProblem(context, *context.options.reportCsv, kChangeReportWhat);
        if (!problem.empty()) return context.fail(problem);
    }
    std::string error;
    const std::optional<Generation> generation = readGeneration(programFolder, *context.options.runId, error);
    if (!generation) return context.fail(error);
    context.out << historyLine(generation->manifest) << '\n';
    for (const CampFileRecord& record : generation->manifest.campFiles)
        context.out << campFileLine(record) << '\n';
    if (context.options.reportCsv) {
        // Copied a block at a time: a long run's report may be larger than the memory at hand.
        const std::string& report = *context.options.reportCsv;
        const IoResult copied =
            fileExists(generation->changeReport())
                ? copyToDataFile(generation->changeReport(), report)
                : IoResult::failure("the run " + generation->manifest.id + " kept no change report");
        if (!copied) return context.fail(reportWriteProblem(report, copied.error));
    }
    return kExitOk;
}

}  // namespace tarvik::cli
