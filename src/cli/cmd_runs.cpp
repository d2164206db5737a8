#include <vector>

#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "cli/commands.h"
#include "cli/report_file.h"
#include "history/run_history.h"
#include "league/file_io.h"
#include "league/paths.h"
#include "league/ratings_writer.h"
#include "league/resolved_path.h"

namespace tarvik::cli {

namespace {

using Run = RunResult (*)(Session&, Report&);

// The change report goes out whether or not the run went through: it holds
// the players written before a stop. A run that went through but whose
// report could not be written has its own exit status, so that a script does
// not run the camp again.
int runWithReport(Context& context, Run run) {
    const std::optional<std::string>& path = context.options.reportCsv;
    if (path) {
        const std::string problem = requestedPathProblem(context, *path, kChangeReportWhat);
        if (!problem.empty()) return context.fail(problem);
    }
    const RunResult result = run(context.session, context.report);
    std::string reportProblem;
    if (path) {
        reportProblem = writeReportFile(*path, changeReportCsv(context.session.lastChanges));
    }
    // Stopped, or applied nothing because its camp files could not be read.
    if (result != RunResult::Finished) {
        if (!reportProblem.empty()) context.fail(reportProblem);
        return context.fail(result.reason);
    }
    if (!reportProblem.empty()) {
        context.fail(reportProblem);
        return kExitNotAllKept;
    }
    return kExitOk;
}

}  // namespace

int runItcCommand(Context& context) { return runWithReport(context, runItc); }
int runPtcCommand(Context& context) { return runWithReport(context, runPtc); }
int runFaCommand(Context& context) { return runWithReport(context, runFa); }

}  // namespace tarvik::cli
