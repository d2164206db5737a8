#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "cli/commands.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik::cli {

namespace {
// The change report goes out whether or not the run went through: it holds
// the players written before a stop.
int finish(Context& context, const RunResult& result) {
    if (context.options.reportCsv) {
        const std::string& path = *context.options.reportCsv;
        const std::string csv = changeReportCsv(context.session.lastChanges);
        IoResult written = replaceFile(path, Bytes(csv.begin(), csv.end()));
        if (!written)
            return context.fail("could not write the change report " + nativePath(path) + ": " +
                                written.error);
    }
    if (result == RunResult::Stopped) return context.fail(result.reason);
    return kExitOk;
}
}  // namespace

int runItcCommand(Context& context) { return finish(context, runItc(context.session, context.report)); }
int runPtcCommand(Context& context) { return finish(context, runPtc(context.session, context.report)); }
int runFaCommand(Context& context) { return finish(context, runFa(context.session, context.report)); }

}  // namespace tarvik::cli
