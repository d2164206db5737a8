#include <vector>

#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "camps/run_history.h"
#include "cli/commands.h"
#include "league/file_io.h"
#include "league/paths.h"
#include "league/ratings_writer.h"
#include "league/resolved_path.h"

namespace tarvik::cli {

namespace {

// Whether the resolved path `path` is the resolved folder `folder` or lies in it.
bool withinFolder(const std::string& path, std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == kSeparator)) folder.pop_back();
    if (path.size() < folder.size() || !samePath(path.substr(0, folder.size()), folder)) return false;
    return path.size() == folder.size() || path[folder.size()] == '/' || path[folder.size()] == kSeparator;
}

// Why the change report may not go to the path given, or "". The report
// replaces the file it is written to (in another case too, as a data file
// is), so it must not be one of the files the run works on or keeps.
std::string reportPathProblem(const Context& context, const std::string& path) {
    const FoundFile existing = findAnyCase(path);
    const std::string target = resolvedPath(existing.found() ? existing.path : path);
    const League& league = *context.session.league;
    const std::string& program = context.session.programFolder;
    const std::vector<std::pair<std::string, const char*>> kept = {
        {league.leaguePath, "the league file"},
        {league.playerFilePath, "the player file"},
        {league.faFilePath, "the free-agent file"},
        {leagueBackupPath(league, program), "the league file's backup"},
        {playerBackupPath(league, program), "the player file's backup"},
    };
    const std::string refused = "the change report cannot be written to " + nativePath(path) + ": ";
    for (const auto& [file, what] : kept)
        if (!file.empty() && samePath(target, resolvedPath(file)))
            return refused + "it is " + what + " (" + nativePath(file) + ")";
    const std::string history = historyFolder(program);
    if (withinFolder(target, resolvedPath(history)))
        return refused + "it lies in the run history (" + nativePath(history) + ")";
    return "";
}

using Run = RunResult (*)(Session&, Report&);

// The change report goes out whether or not the run went through: it holds
// the players written before a stop. A run that went through but whose
// report could not be written has its own exit status, so that a script does
// not run the camp again.
int runWithReport(Context& context, Run run) {
    const std::optional<std::string>& path = context.options.reportCsv;
    if (path) {
        const std::string problem = reportPathProblem(context, *path);
        if (!problem.empty()) return context.fail(problem);
    }
    const RunResult result = run(context.session, context.report);
    std::string reportProblem;
    if (path) {
        const std::string csv = changeReportCsv(context.session.lastChanges);
        const IoResult written = writeDataFile(*path, Bytes(csv.begin(), csv.end()), LongerFile::Cut);
        if (!written)
            reportProblem = "could not write the change report " + nativePath(*path) + ": " + written.error;
    }
    if (result == RunResult::Stopped) {
        if (!reportProblem.empty()) context.fail(reportProblem);
        return context.fail(result.reason);
    }
    if (!reportProblem.empty()) {
        context.fail(reportProblem);
        return kExitReportFailed;
    }
    return kExitOk;
}

}  // namespace

int runItcCommand(Context& context) { return runWithReport(context, runItc); }
int runPtcCommand(Context& context) { return runWithReport(context, runPtc); }
int runFaCommand(Context& context) { return runWithReport(context, runFa); }

}  // namespace tarvik::cli
