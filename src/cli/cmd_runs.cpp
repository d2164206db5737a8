#include "camps/itc_run.h"
#include "camps/position_runs.h"
#include "cli/commands.h"

namespace tarvik::cli {

namespace {
int finish(Context& context, RunResult result) {
    if (result == RunResult::Stopped) return context.fail(context.report.lastError);
    return kExitOk;
}
}  // namespace

int runItcCommand(Context& context) { return finish(context, runItc(context.session, context.report)); }
int runPtcCommand(Context& context) { return finish(context, runPtc(context.session, context.report)); }
int runFaCommand(Context& context) { return finish(context, runFa(context.session, context.report)); }

}  // namespace tarvik::cli
